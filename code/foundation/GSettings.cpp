#include "GSettings.h"

#include <cstring>

#include "PlatformUtils.h"

namespace {

// The shell's defaults for every option it knows, in its own order.
const GOptionDefault kOptionDefaults[kOptionDefaultCount] = {
    {"OPTIONS_SFX", 0.5f},
    {"OPTIONS_MUSIC", 1.0f},
    {"OPTIONS_MASTERVOLUME", 1.0f},
    {"OPTIONS_TRANSITIONS", 1.0f},
    {"OPTIONS_DILEMMAS", 1.0f},
    {"OPTIONS_POLITICAL_CAPITAL", 1.0f},
    {"OPTIONS_MANIFESTOS", 1.0f},
    {"OPTIONS_HONEYMOON", 1.0f},
    {"OPTIONS_AUTOSAVE", 1.0f},
    {"OPTIONS_LEADERBOARDS", 1.0f},
    {"OPTIONS_ASSASSINATIONS", 1.0f},
    {"OPTIONS_RANDOMSTART", 0.0f},
    {"EDUCATION_VOTE_LINK", 1.0f},
    {"MAXIMUM_THREADS", 1.0f},
};

GSettings gDefaultSettings;
GSettings* gInstalled = nullptr;

}  // namespace

float GSettings::GetOption(const std::string& key) const {
  for (const GOptionDefault& option : kOptionDefaults)
    if (key == option.Key) return option.Value;
  return 0.0f;
}

bool GSettings::GetBool(const std::string& key) const { return GetOption(key) > 0.0f; }

bool GSettings::HasOption(const std::string& key) const {
  for (const GOptionDefault& option : kOptionDefaults)
    if (key == option.Key) return true;
  return false;
}

void GSettings::SetOption(const std::string&, float) {}

void GSettings::SetOptionText(const std::string&, const std::string&) {}

bool GSettings::SaveOptions() { return false; }

std::string GSettings::UserFolder() const {
  std::string base = PlatformUtils::GetUserPersonalDirectory();
  if (base.empty()) return std::string();
  return base + "/velmorant3";
}

// Without a per-user folder there is no overrides folder either (never
// "/overrides" at the file system's root).
std::string GSettings::OverridesFolder() const {
  std::string user = UserFolder();
  if (user.empty()) return std::string();
  return user + "/overrides";
}

std::string GSettings::SaveGameFolder() const {
  std::string user = UserFolder();
  if (user.empty()) return std::string();
  return user + "/savegames";
}

std::vector<std::string> GSettings::ModFolders() const { return {}; }

bool GSettings::IsModEnabled(const std::string&) const { return false; }

std::string GSettings::VersionText() const { return "1.30.1"; }

std::string GSettings::SupportAddress() const { return "support@velmorant.example"; }

// The release build's key (see code/foundation/CMakeLists.txt); empty in
// development builds, so no downloaded script ever runs there.
std::string GSettings::PatchPublicKey() const { return VELMORANT_PATCH_PUBLIC_KEY; }
// Likewise the update server: development builds name none.
std::string GSettings::UpdateHost() const { return VELMORANT_UPDATE_HOST; }
// And the pages the main menu opens.
std::string GSettings::HomePage() const { return VELMORANT_HOME_PAGE; }
std::string GSettings::SocialPage() const { return VELMORANT_SOCIAL_PAGE; }
std::string GSettings::ModsPage() const { return VELMORANT_MODS_PAGE; }

const GOptionDefault* GetOptionDefaults() { return kOptionDefaults; }

GSettings* GetSettings() { return gInstalled ? gInstalled : &gDefaultSettings; }

void SetSettings(GSettings* settings) { gInstalled = settings; }
