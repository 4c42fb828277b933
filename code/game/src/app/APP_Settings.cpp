/*
 * Passes each question on to the options store or to the game object, keeping nothing itself. The
 * store is fetched anew on every call, so one that was released and built again is picked up.
 */
#include "APP_Settings.h"

#include "APP_Game.h"
#include "APP_Options.h"

float APP_Settings::GetOption(const std::string& key) const {
  APP_Options* options = APP_GetOptions();
  return options->Has(key) ? options->Get(key) : 0.0f;
}

bool APP_Settings::GetBool(const std::string& key) const { return APP_GetOptions()->GetBool(key); }

bool APP_Settings::HasOption(const std::string& key) const { return APP_GetOptions()->Has(key); }

void APP_Settings::SetOption(const std::string& key, float value) {
  APP_GetOptions()->Set(key, value);
}

void APP_Settings::SetOptionText(const std::string& key, const std::string& text) {
  APP_GetOptions()->Set(key, text);
}

bool APP_Settings::SaveOptions() { return APP_GetOptions()->Save(); }

// Comes from the game, not the options: APP_GetOptions asks for this folder while it builds the
// store.
std::string APP_Settings::UserFolder() const { return GetGame()->UserFolder; }

std::string APP_Settings::OverridesFolder() const { return GetGame()->OverridesFolder; }

std::string APP_Settings::SaveGameFolder() const { return GetGame()->SaveGameFolder; }

std::string APP_Settings::VersionText() const { return GetGame()->VersionText; }
