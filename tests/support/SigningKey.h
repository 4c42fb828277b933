// An Ed25519 key pair of a test's own, for signing patch scripts the way
// the game's release key does.
#pragma once

#include <openssl/evp.h>

#include <cstddef>
#include <string>

namespace testsupport {

class SigningKey {
 public:
  SigningKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1) EVP_PKEY_keygen(context, &key_);
    EVP_PKEY_CTX_free(context);
  }
  ~SigningKey() { EVP_PKEY_free(key_); }
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  // The public key as hex text, as the settings give it.
  std::string PublicHex() const {
    unsigned char raw[32];
    size_t length = sizeof(raw);
    if (!key_ || EVP_PKEY_get_raw_public_key(key_, raw, &length) != 1) return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
      hex += kHex[raw[i] >> 4];
      hex += kHex[raw[i] & 15];
    }
    return hex;
  }
  // The raw signature of the bytes; empty on failure.
  std::string Sign(const std::string& bytes) const {
    unsigned char signature[64];
    size_t length = sizeof(signature);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok =
        key_ && context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_) == 1 &&
        EVP_DigestSign(context, signature, &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok ? std::string(reinterpret_cast<char*>(signature), length) : std::string();
  }

 private:
  EVP_PKEY* key_ = nullptr;
};

}  // namespace testsupport
