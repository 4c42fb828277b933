/*
 * Keeps the player's options as an ordered list of name and text pairs, and turns them into
 * numbers only when asked. Lookups go through Find, which reads the file when it meets an empty
 * list; Load then cuts long values, appends the defaults the file lacks and writes the result
 * back. Numbers pass through FormatNumber on the way in and ParseNumber on the way out. One store
 * serves the program, built by APP_GetOptions and dropped by APP_ReleaseOptions.
 */
#include "APP_Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "GFile.h"
#include "GSettings.h"
#include "IniLoader.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the word must be given in lower case. The match must reach the end
// of the text: "nano" is not "nan".
bool EqualsIgnoringCase(const std::string& text, size_t from, const char* word) {
  size_t i = from;
  for (; *word != '\0'; ++word, ++i)
    if (i >= text.size() || Lower(text[i]) != *word) return false;
  return i == text.size();
}

// Digits with an optional point (at least one digit on either side), then
// an optional exponent with its own sign and at least one digit; nothing
// after it.
bool IsDecimalShape(const std::string& text, size_t i) {
  // Counts the digits on both sides of the point together: "5." and ".5" pass with 1, "." and "e5"
  // fail with 0.
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

std::unique_ptr<APP_Options>& TheStore() {
  static std::unique_ptr<APP_Options> store;
  return store;
}

}  // namespace

APP_Options::APP_Options(const std::string& path) : path_(path) {}

void APP_Options::Load() {
  // Keeps Find from calling Load again while EnsureDefaults looks names up in a list that is still
  // empty, as on the first start.
  loading_ = true;
  settings_.clear();
  if (!path_.empty() && GFile::FileExists(path_)) {
    IniLoader ini;
    ini.LoadSection(kSection, path_);
    for (const std::unique_ptr<IniLoader::KeyValue>& entry : ini.GetEntries()) {
      const std::string& value = entry->value;
      // The limit is in characters but substr counts bytes, and an accented letter takes more than
      // one.
      settings_.push_back({entry->key, value.substr(0, Utf8PrefixBytes(value, kValueCharacters))});
    }
  }
  EnsureDefaults();
  Save();
  loading_ = false;
}

// The file is replaced whole through a temporary file, so a full disk or a
// crash never leaves half an options file behind.
bool APP_Options::Save() {
  std::string text = std::string("[") + kSection + "]\n";
  for (const SIM_GVAR& setting : settings_) text += setting.Name + " = " + setting.Value + "\n";
  if (path_.empty() || !GFile::WriteAtomically(path_, text)) {
    TalmericWarning("Failed to save variables", __FILE__, __LINE__);
    return false;
  }
  return true;
}

// The pointer goes into settings_, so an Add may leave it dangling: use it before the list grows.
// Of two settings with one name the first wins.
APP_Options::SIM_GVAR* APP_Options::Find(const std::string& name) {
  if (settings_.empty() && !loading_) Load();
  for (SIM_GVAR& setting : settings_)
    if (setting.Name == name) return &setting;
  return nullptr;
}

void APP_Options::WarnMissing(const std::string& name) const {
  char message[kMessageBytes];
  std::snprintf(message, sizeof(message), "Missing Global variable [%s]", name.c_str());
  TalmericWarning(message, __FILE__, __LINE__);
}

// A hand-edited word in place of a number reads as 0, and says so once; a
// "nan" would poison every sum it enters, so it reads as 0 too.
float APP_Options::NumberOf(const SIM_GVAR& setting) {
  float value = 0.0f;
  if (ParseNumber(setting.Value, &value) && !std::isnan(value)) return value;
  // The insert succeeds only for a name not yet in the set, so a value read again and again warns
  // once; Set takes the name out, and a new bad value is reported afresh.
  if (warnedNotNumber_.insert(setting.Name).second) {
    char message[kMessageBytes];
    std::snprintf(message, sizeof(message), "Global variable [%s] is not a number: [%s]",
                  setting.Name.c_str(), setting.Value.c_str());
    TalmericWarning(message, __FILE__, __LINE__);
  }
  return 0.0f;
}

bool APP_Options::Has(const std::string& name) { return Find(name) != nullptr; }

float APP_Options::Get(const std::string& name) {
  const SIM_GVAR* setting = Find(name);
  if (!setting) {
    WarnMissing(name);
    return 0.0f;
  }
  return NumberOf(*setting);
}

bool APP_Options::GetBool(const std::string& name) {
  const SIM_GVAR* setting = Find(name);
  return setting && NumberOf(*setting) > 0.0f;
}

std::string APP_Options::GetString(const std::string& name) {
  const SIM_GVAR* setting = Find(name);
  if (!setting) {
    WarnMissing(name);
    return std::string();
  }
  return setting->Value;
}

void APP_Options::Set(const std::string& name, const std::string& value) {
  SIM_GVAR* setting = Find(name);
  if (setting) {
    setting->Value = value;
    warnedNotNumber_.erase(name);
  } else {
    Add(name, value);
  }
}

void APP_Options::Set(const std::string& name, float value) { Set(name, FormatNumber(value)); }

// Does not read the file itself: Set and EnsureDefault call Find first, so the file's entries are
// in the list before anything is appended.
void APP_Options::Add(const std::string& name, const std::string& value) {
  settings_.push_back({name, value});
}

void APP_Options::Add(const std::string& name, float value) { Add(name, FormatNumber(value)); }

void APP_Options::EnsureDefault(const char* name, float value) {
  if (!Find(name)) Add(name, value);
}

void APP_Options::EnsureDefaults() {
  const GOptionDefault* defaults = GetOptionDefaults();
  for (int i = 0; i < kOptionDefaultCount; ++i) EnsureDefault(defaults[i].Key, defaults[i].Value);
}

std::string APP_Options::FormatNumber(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  // Nine significant digits bring any finite float back exactly: 0.1f is written as 0.100000001.
  // Even a long result such as -1.17549435e-38 is far shorter than the buffer.
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                                    std::chars_format::general, kNumberDigits);
  return std::string(buffer, result.ptr);
}

bool APP_Options::ParseNumber(const std::string& text, float* value) {
  size_t i = 0;
  bool negative = false;
  // The sign is stepped over for the checks below, and negative serves only the nan and inf
  // branches; a decimal is converted from the whole text, sign included.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (EqualsIgnoringCase(text, i, "nan")) {
    *value = negative ? -std::numeric_limits<float>::quiet_NaN()
                      : std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (EqualsIgnoringCase(text, i, "inf") || EqualsIgnoringCase(text, i, "infinity")) {
    *value =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (!IsDecimalShape(text, i)) return false;
  // The double is compared with the float's range before the cast, since casting one beyond it is
  // undefined: "1e39" is past about 3.4e38 and becomes infinity.
  const double number = StringToDoubleC(text.c_str());
  // Past the float's range the number is infinite, as the file writes it.
  if (std::fabs(number) > std::numeric_limits<float>::max())
    *value = number < 0 ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
  else
    *value = static_cast<float>(number);
  return true;
}

APP_Options* APP_GetOptions() {
  std::unique_ptr<APP_Options>& store = TheStore();
  if (!store) {
    // With no user folder the path stays empty: Load then holds just the defaults, and Save warns
    // and returns false.
    const std::string folder = GetSettings()->UserFolder();
    store.reset(
        new APP_Options(folder.empty() ? std::string() : folder + "/" + APP_Options::kFileName));
  }
  return store.get();
}

// Pointers from APP_GetOptions die here, and changes not saved are lost.
void APP_ReleaseOptions() { TheStore().reset(); }
