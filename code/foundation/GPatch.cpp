/*
 * Checks an Ed25519 signature over a patch script and starts the script with the shell, or starts
 * the game's own executable again. Apply gathers the key, the signature, the script and the user
 * folder before it writes anything, so a failure among these leaves nothing to remove. It then
 * writes a copy, reads it back and verifies the bytes read back, not the ones first loaded.
 */
#include "GPatch.h"

#include "GFile.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "app_assert.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

const char kPatchShell[] = "/bin/sh";
const char kPatchesFolder[] = "/patches";
constexpr std::size_t kEd25519KeyBytes = 32;

// Takes both letter cases and refuses an odd length. After a bad digit the output holds the bytes
// decoded so far, so it counts only when the answer is true; an empty text gives true and no
// bytes.
bool DecodeHex(const std::string& text, std::vector<unsigned char>* bytes) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return false;
  bytes->clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = value(text[i]);
    int low = value(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // "4f" gives 4 * 16 + 15 = 79.
    bytes->push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return true;
}

bool SignatureMatches(const std::vector<unsigned char>& key, const std::string& signature,
                      const std::string& bytes) {
  EVP_PKEY* publicKey =
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
  if (!publicKey) return false;
  bool matches = false;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // No digest is named because Ed25519 does its own hashing; OpenSSL wants null here and the whole
  // message in one call.
  if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, publicKey) == 1) {
    // Just 1 means a match: a mismatch and an error give other values, so both count as a refusal.
    matches =
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size()) == 1;
  }
  // Takes null too, so a failed allocation can share this clean-up.
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(publicKey);
  return matches;
}

// The copy keeps the script's own name when it has a usable one.
std::string CopyName(const std::string& script) {
  std::size_t slash = script.rfind('/');
  std::string name = slash == std::string::npos ? script : script.substr(slash + 1);
  // Joined to the private folder, these would name that folder or its parent, not a file inside
  // it.
  if (name.empty() || name == "." || name == "..") return "patch.sh";
  return name;
}

// The file goes first, since rmdir removes only an empty folder. A copy that was never written
// just makes unlink fail, which is ignored.
void RemoveCopy(const std::string& copy, const std::string& folder) {
  unlink(copy.c_str());
  rmdir(folder.c_str());
}

}  // namespace

bool GPatch::Apply(const std::string& script) {
  std::string keyText = GetSettings()->PatchPublicKey();
  if (keyText.empty()) {
    TalmericWarning("patch public key", __FILE__, __LINE__);
    return false;
  }
  std::vector<unsigned char> key;
  if (!DecodeHex(keyText, &key) || key.size() != kEd25519KeyBytes) {
    TalmericError("patch public key", __FILE__, __LINE__);
    return false;
  }
  std::string signature;
  if (!GFile::ReadWholeFile(script + kSignatureSuffix, &signature, nullptr) ||
      signature.size() != kSignatureBytes) {
    TalmericError("patch signature", __FILE__, __LINE__);
    return false;
  }
  std::string bytes;
  if (!GFile::ReadWholeFile(script, &bytes, nullptr)) {
    TalmericError("patch script", __FILE__, __LINE__);
    return false;
  }
  std::string userFolder = GetSettings()->UserFolder();
  if (userFolder.empty()) {
    TalmericError("patches folder", __FILE__, __LINE__);
    return false;
  }

  // The script runs from a private copy: a folder only we can write to, so
  // the bytes checked are the bytes that run.
  std::string patches = userFolder + kPatchesFolder;
  // mkdtemp creates the last folder only, so its parent has to be there first.
  EnsureDirectoryExists(patches.c_str());
  std::string pattern = patches + "/patch-XXXXXX";
  // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer with a
  // closing zero.
  std::vector<char> folderName(pattern.begin(), pattern.end());
  folderName.push_back('\0');
  if (mkdtemp(folderName.data()) == nullptr) {
    TalmericError("patches folder", __FILE__, __LINE__);
    return false;
  }
  std::string folder = folderName.data();
  std::string copy = folder + "/" + CopyName(script);
  std::string copied;
  if (!GFile::WriteAtomically(copy, bytes) || !GFile::ReadWholeFile(copy, &copied, nullptr)) {
    RemoveCopy(copy, folder);
    TalmericError("patch copy", __FILE__, __LINE__);
    return false;
  }
  if (!SignatureMatches(key, signature, copied)) {
    RemoveCopy(copy, folder);
    TalmericError("patch signature", __FILE__, __LINE__);
    return false;
  }

  // The shell takes its first operand as the script; what follows, "--" included, reaches the
  // script as its own arguments.
  int pid = PlatformUtils::LaunchApplication(kPatchShell, {copy, "--", "--silent", "--destination",
                                                           PlatformUtils::GetResourceDirectory()});
  // Tells only that the process started; the script's exit status is not read here.
  return pid > 0;
}

int GPatch::RelaunchSilent() {
  std::string executable = PlatformUtils::GetSelfExecutable();
  if (executable.empty()) {
    TalmericError("executable path", __FILE__, __LINE__);
    return -1;
  }
  return PlatformUtils::RelaunchSilent(executable);
}
