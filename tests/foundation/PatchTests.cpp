// Downloaded patch scripts run only when signed with the game's key. The
// tests make a key pair of their own and install it through the settings.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GDebugEngine.h"
#include "GPatch.h"
#include "GSettings.h"
#include "PlatformUtils.h"
#include "SigningKey.h"
#include "TestSupport.h"

namespace {

using KeyPair = testsupport::SigningKey;

// Answers from two plain fields, so a test can swap the key between calls to Apply without
// installing a new settings object.
class PatchSettings : public GSettings {
 public:
  std::string PatchPublicKey() const override { return key; }
  std::string UserFolder() const override { return userFolder; }
  std::string key;
  std::string userFolder;
};

// Lists a folder without "." and "..". A folder that can't be opened gives the same empty list as
// an empty one, so a test for "no copies" holds even if "patches" was not created.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

class PatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.key = gameKey_.PublicHex();
    settings_.userFolder = user_.Path();
    SetSettings(&settings_);
    GetDebug()->Initialise(user_.Path());
    install_ = PlatformUtils::GetResourceDirectory();
    script_ = download_ / "update.sh";
    // The script prints its arguments, one a line, to a ".part" file and then renames it. The
    // marker therefore shows up with its full text, and a test that sees it can read it at once.
    body_ = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Marker() + ".part' && mv '" + Marker() +
            ".part' '" + Marker() + "'\n";
  }
  void TearDown() override {
    // The log and the settings are detached here because settings_ and user_ are destroyed after
    // TearDown, and the installed pointer would otherwise outlive its object.
    GetDebug()->Initialise("");
    SetSettings(nullptr);
  }
  std::string Marker() const { return out_ / "ran"; }
  void Place(const std::string& body, const std::string& signature) const {
    testsupport::WriteFile(script_, body);
    testsupport::WriteFile(script_ + ".sig", signature);
  }
  // The script runs as a process of its own, so its result is polled for: 1000 tries of 5 ms give
  // it about five seconds.
  bool MarkerAppears() const {
    struct stat info;
    for (int i = 0; i < 1000; ++i) {
      if (stat(Marker().c_str(), &info) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Joins both log files, so a check does not depend on which of them holds the message.
  std::string Log() const {
    return testsupport::ReadFile(user_ / "debug/debug.txt") +
           testsupport::ReadFile(user_ / "debug/errors.txt");
  }

  KeyPair gameKey_;
  PatchSettings settings_;
  testsupport::TempDir user_;
  testsupport::TempDir download_;
  testsupport::TempDir out_;
  std::string install_;
  std::string script_;
  std::string body_;
};

TEST_F(PatchTest, SignedScriptRunsFromAPrivateCopy) {
  // 64 hex digits stand for 32 bytes. The malformed keys in the next test are built around this
  // length.
  ASSERT_EQ(settings_.key.size(), 64u);
  Place(body_, gameKey_.Sign(body_));
  ASSERT_TRUE(GPatch::Apply(script_));
  ASSERT_TRUE(MarkerAppears());
  EXPECT_EQ(testsupport::ReadFile(Marker()), "--\n--silent\n--destination\n" + install_ + "\n");

  // The copy's folder name is not known beforehand, so it is read from the disk; exactly one entry
  // must be there.
  std::vector<std::string> copies = Entries(user_ / "patches");
  ASSERT_EQ(copies.size(), 1u);
  std::string folder = user_ / ("patches/" + copies[0]);
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits. 0700 leaves the folder open to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(testsupport::ReadFile(folder + "/update.sh"), body_);
}

TEST_F(PatchTest, ScriptIsRefusedUnlessEverythingChecks) {
  KeyPair otherKey;
  const std::string key = settings_.key;
  const std::string good = gameKey_.Sign(body_);
  std::string flipped = good;
  // Flips a single bit and keeps the length, so the signature can't be refused for its size.
  flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
  const std::string foreign = otherKey.Sign(body_);
  // Still a working script that would write the marker, so a missing marker means it was not run.
  const std::string longer = body_ + "echo more\n";
  // Right length but no hex digits, while shortKey has good digits and is one byte short. Each
  // breaks one rule.
  const std::string notHex(64, 'z');
  const std::string shortKey = key.substr(0, 62);
  // clang-format off
  struct Given  { std::string key, body, signature; bool placed; };
  struct Expect { const char* reported; };
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                               key       body    signature  placed    reported
    {"bytes changed after signing", {key,      longer, good,      true},   {"patch signature"}},
    {"signature changed",           {key,      body_,  flipped,   true},   {"patch signature"}},
    {"signed with another key",     {key,      body_,  foreign,   true},   {"patch signature"}},
    {"signature as hex text",       {key,      body_,  "00ff",    true},   {"patch signature"}},
    {"no signature file",           {key,      body_,  good,      false},  {"patch signature"}},
    {"no key shipped",              {"",       body_,  good,      true},   {"patch public key"}},
    {"key not hex",                 {notHex,   body_,  good,      true},   {"patch public key"}},
    {"key too short",               {shortKey, body_,  good,      true},   {"patch public key"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    settings_.key = c.given.key;
    testsupport::WriteFile(script_, c.given.body);
    // Removes the signature left by the row before; without this the "no signature file" row would
    // find a good one.
    unlink((script_ + ".sig").c_str());
    if (c.given.placed) testsupport::WriteFile(script_ + ".sig", c.given.signature);
    GetDebug()->Initialise(user_.Path());
    EXPECT_FALSE(GPatch::Apply(script_)) << c.what;
    EXPECT_NE(Log().find(c.expect.reported), std::string::npos) << c.what;
    // Nothing was started, and no copy is left behind.
    struct stat info;
    EXPECT_NE(stat(Marker().c_str(), &info), 0) << c.what;
    EXPECT_TRUE(Entries(user_ / "patches").empty()) << c.what;
  }
}

TEST_F(PatchTest, MissingScriptIsRefused) {
  // The signature is genuine, but no script is written beside it, so the refusal must come from
  // the absent script.
  testsupport::WriteFile(script_ + ".sig", gameKey_.Sign(body_));
  EXPECT_FALSE(GPatch::Apply(script_));
  EXPECT_NE(Log().find("patch script"), std::string::npos);
}

}  // namespace
