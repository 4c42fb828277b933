// The few options and folders that the lower rooms need from the application
// shell. The shell installs its own answer at start; until then (and in
// tests and tools) the defaults below answer: the shell's option defaults,
// the per-user folder from the environment, no mods.
#pragma once

#include <string>
#include <vector>

class GSettings {
 public:
  virtual ~GSettings() = default;

  // An option's value; 0 for an option the game does not know.
  virtual float GetOption(const std::string& key) const;
  // True when the option's value is above 0.
  virtual bool GetBool(const std::string& key) const;
  // True when the option has a value, even one that is no number (a
  // screen that keeps options of its own creates them when missing).
  // Without a shell: the options with a default.
  virtual bool HasOption(const std::string& key) const;
  // The options screens change: a value lives in memory until SaveOptions
  // writes the options file. Set on the main thread while no job runs (a
  // worker reads options as it plays). Without a shell nothing is kept or
  // written (SaveOptions answers false).
  virtual void SetOption(const std::string& key, float value);
  virtual void SetOptionText(const std::string& key, const std::string& text);
  virtual bool SaveOptions();

  // The per-user data folder ("velmorant3" under the user's data folder).
  virtual std::string UserFolder() const;
  // UserFolder() + "/overrides"; empty when there is no per-user folder.
  virtual std::string OverridesFolder() const;
  // UserFolder() + "/savegames": where saved games live; empty when there
  // is no per-user folder.
  virtual std::string SaveGameFolder() const;

  // The enabled mods' folders in load order; empty when no mod is enabled.
  virtual std::vector<std::string> ModFolders() const;
  // True when an installed, enabled mod has exactly this configured name.
  virtual bool IsModEnabled(const std::string& name) const;

  // The program's version text, quoted in error reports.
  virtual std::string VersionText() const;
  // Where "Send Bug Report" mails go.
  virtual std::string SupportAddress() const;
  // The public key (hex text) that downloaded patch scripts must be signed
  // with; empty means no patch may run.
  virtual std::string PatchPublicKey() const;
  // The update server's host ("name" or "name:port"); empty means the game
  // never asks for updates.
  virtual std::string UpdateHost() const;
  // The maker's home page and the game's page on social media, opened from
  // the main menu; empty (nothing opens) unless the build names them.
  virtual std::string HomePage() const;
  virtual std::string SocialPage() const;
  // The maker's page of mods, opened from the mods screen; empty (nothing
  // opens) unless the build names it.
  virtual std::string ModsPage() const;
};

// An option the game knows, with its default.
struct GOptionDefault {
  const char* Key;
  float Value;
};
// Every option with a default, in the order a new options file lists them;
// kOptionDefaultCount entries.
constexpr int kOptionDefaultCount = 14;
const GOptionDefault* GetOptionDefaults();

// The installed settings, or the defaults when none is installed.
GSettings* GetSettings();
// Installs the shell's settings (not owned); null restores the defaults.
void SetSettings(GSettings* settings);
