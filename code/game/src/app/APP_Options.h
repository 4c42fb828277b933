// The player's options: named values kept as text in "config.txt" in the
// user folder, read as numbers (most of them) or as text (the language).
// Every option the game knows has a default, so the file is complete after
// the first start. A change lives in memory until a screen calls Save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class APP_Options {
 public:
  // A value keeps this many characters when it is read from the file.
  static constexpr size_t kValueCharacters = 31;
  // The "Missing Global variable" line is built in a buffer of this size.
  static constexpr size_t kMessageBytes = 2048;
  // Significant digits of a number written to the file.
  static constexpr int32_t kNumberDigits = 9;
  static constexpr const char* kFileName = "config.txt";
  static constexpr const char* kSection = "config";

  // One setting. Names compare exactly (case and all).
  struct SIM_GVAR {
    std::string Name;
    std::string Value;
  };

  // The store of the file at path; nothing is read until the first lookup.
  explicit APP_Options(const std::string& path);
  APP_Options(const APP_Options&) = delete;
  APP_Options& operator=(const APP_Options&) = delete;

  // Rereads the file, adds the missing defaults and writes the file back.
  void Load();
  // Writes the whole list; false (and a warning) when the file could not be
  // replaced, which leaves the old file as it was.
  bool Save();

  bool Has(const std::string& name);
  // The value as a number; 0 for a missing setting (warned each time) or
  // a value that is no number (warned once per name).
  float Get(const std::string& name);
  // True when the value as a number is above 0; false, silently, for a
  // missing setting.
  bool GetBool(const std::string& name);
  // The value text; empty, with the warning, for a missing setting.
  std::string GetString(const std::string& name);
  // Replaces the first setting of the name, or appends one.
  void Set(const std::string& name, const std::string& value);
  void Set(const std::string& name, float value);
  // Appends without looking for the name.
  void Add(const std::string& name, const std::string& value);
  void Add(const std::string& name, float value);
  void EnsureDefault(const char* name, float value);
  void EnsureDefaults();

  const std::vector<SIM_GVAR>& GetSettings() const { return settings_; }
  const std::string& GetPath() const { return path_; }

  // The file's number text: up to nine significant digits in the C locale,
  // "nan" and "inf" (with "-" when negative) for what is no finite number.
  static std::string FormatNumber(float value);
  // Reads the whole text as a number in the C locale: an optional sign,
  // digits with an optional point and exponent, or "nan", "inf" or
  // "infinity" in any letter case. False for anything else (blanks, hex,
  // a decimal comma).
  static bool ParseNumber(const std::string& text, float* value);

 private:
  // The first setting of the name, or null; reads the file first when the
  // list is still empty.
  SIM_GVAR* Find(const std::string& name);
  // The number of a found setting, or 0 with one warning per name.
  float NumberOf(const SIM_GVAR& setting);
  void WarnMissing(const std::string& name) const;

  std::string path_;
  std::vector<SIM_GVAR> settings_;
  bool loading_ = false;
  std::set<std::string> warnedNotNumber_;
};

// The single store, built on first use with the user folder's "config.txt".
APP_Options* APP_GetOptions();
// Lets the store go, so the next use reads the file of the user folder then
// in force (the shell's exit path, and tests).
void APP_ReleaseOptions();
