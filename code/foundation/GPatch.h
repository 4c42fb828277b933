// Downloaded patch scripts and the silent restart that follows them. A script
// runs only when it is signed with the game's key, and it runs from a private
// copy, so the bytes checked are the bytes that run.
#pragma once

#include <cstddef>
#include <string>

class GPatch {
 public:
  // The signature lies beside the script, named script + kSignatureSuffix:
  // the raw kSignatureBytes-byte Ed25519 signature of the script's exact
  // bytes under the game's public key (GSettings::PatchPublicKey, hex).
  static constexpr const char* kSignatureSuffix = ".sig";
  static constexpr std::size_t kSignatureBytes = 64;

  // Copies the script into a fresh private folder under the user's "patches"
  // folder, checks the copy and runs it as "/bin/sh copy -- --silent
  // --destination <install folder>". True once it is started; false (and
  // nothing runs, and no copy stays) with no key, a bad signature or any
  // failure on the way, each reported.
  static bool Apply(const std::string& script);
  // The running executable started again with "-silent"; its process id, or
  // -1 (reported) when the executable cannot be found.
  static int RelaunchSilent();
};
