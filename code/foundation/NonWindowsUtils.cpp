#include "NonWindowsUtils.h"

#include "GFile.h"
#include "PlatformUtils.h"
#include "Utils.h"

// The INI text is taken as bytes (no character conversion), and the
// library's template bodies are compiled here, in its only user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using IniFile = CSimpleIniCaseA;
using Entry = std::pair<std::string, std::string>;

// Decimals of WritePrivateProfileFloat, as "%f" writes them.
constexpr int kProfileFloatDecimals = 6;

void ReportUnreadable(const char* path) {
  fprintf(stderr, "Error Opening INI File: %s\n", path ? path : "");
}

// Repeated keys and multi-line values are off and the text is taken as
// bytes; keys are case-sensitive.
bool LoadIni(const char* path, IniFile* ini) {
  ini->SetUnicode(false);
  ini->SetMultiKey(false);
  ini->SetMultiLine(false);
  if (!path) {
    ReportUnreadable(path);
    return false;
  }
  const std::string corrected = PlatformUtils::CorrectFileName(path);
  if (ini->LoadFile(corrected.c_str()) < 0) {
    ReportUnreadable(path);
    return false;
  }
  return true;
}

// The file's sections whose names equal the wanted one without regard to
// case, in the library's order.
std::vector<const char*> MatchingSections(const IniFile& ini, const char* section) {
  std::vector<const char*> found;
  if (!section) return found;
  IniFile::TNamesDepend sections;
  ini.GetAllSections(sections);
  sections.sort(IniFile::Entry::KeyOrder());
  for (const IniFile::Entry& name : sections) {
    if (strcasecmp(name.pItem, section) == 0) found.push_back(name.pItem);
  }
  return found;
}

std::vector<Entry> SectionEntries(const IniFile& ini, const char* section) {
  std::vector<Entry> entries;
  for (const char* name : MatchingSections(ini, section)) {
    IniFile::TNamesDepend keys;
    ini.GetAllKeys(name, keys);
    keys.sort(IniFile::Entry::KeyOrder());
    for (const IniFile::Entry& key : keys) {
      const char* value = ini.GetValue(name, key.pItem, "");
      entries.emplace_back(key.pItem, value ? value : "");
    }
  }
  return entries;
}

// The value of the key, searched in every matching section; null when none
// has it.
const char* FindValue(const IniFile& ini, const char* section, const char* key) {
  if (!key) return nullptr;
  for (const char* name : MatchingSections(ini, section)) {
    const char* value = ini.GetValue(name, key, nullptr);
    if (value) return value;
  }
  return nullptr;
}

}  // namespace

uint32_t PackColourWord(int32_t r, int32_t g, int32_t b, int32_t a) {
  return (static_cast<uint32_t>(r) & 0xFFu) | ((static_cast<uint32_t>(g) & 0xFFu) << 8) |
         ((static_cast<uint32_t>(b) & 0xFFu) << 16) | ((static_cast<uint32_t>(a) & 0xFFu) << 24);
}

uint32_t PackColourWord(const LibColor& colour) {
  return PackColourWord(colour.r, colour.g, colour.b, colour.a);
}

// --- Rectangles ------------------------------------------------------------

bool SetRect(RECT* rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!rect) return false;
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
  return true;
}

bool SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

bool CopyRect(RECT* to, const RECT* from) {
  if (!to || !from) return false;
  *to = *from;
  return true;
}

bool EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return false;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

bool PtInRect(const RECT* rect, POINT point) {
  if (!rect) return false;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

bool InflateRect(RECT* rect, int32_t dx, int32_t dy) {
  if (!rect) return false;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return true;
}

bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return false;
  RECT overlap;
  overlap.left = a->left > b->left ? a->left : b->left;
  overlap.top = a->top > b->top ? a->top : b->top;
  overlap.right = a->right < b->right ? a->right : b->right;
  overlap.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
  if (overlap.right > overlap.left && overlap.bottom > overlap.top) {
    *out = overlap;
    return true;
  }
  SetRectEmpty(out);
  return false;
}

// --- Private-profile functions -----------------------------------------------

int GetPrivateProfileSection(const char* section, char* buffer, size_t size, const char* path) {
  IniFile ini;
  if (!LoadIni(path, &ini)) return 0;
  if (!buffer || size == 0) return 0;
  size_t used = 0;
  for (const Entry& entry : SectionEntries(ini, section)) {
    const std::string text = entry.first + "=" + entry.second;
    if (used + text.size() + 1 > size) break;
    std::memcpy(buffer + used, text.data(), text.size());
    used += text.size();
    buffer[used++] = '\0';
  }
  return static_cast<int>(used);
}

bool GetPrivateProfileSectionText(const char* section, const char* path, std::string* text) {
  if (text) text->clear();
  IniFile ini;
  if (!LoadIni(path, &ini)) return false;
  if (!text) return true;
  for (const Entry& entry : SectionEntries(ini, section)) {
    *text += entry.first;
    *text += '=';
    *text += entry.second;
    *text += '\0';
  }
  return true;
}

int GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                            char* buffer, size_t size, const char* path) {
  IniFile ini;
  const bool loaded = LoadIni(path, &ini);
  const char* value = loaded ? FindValue(ini, section, key) : nullptr;
  const std::string text = value ? value : (fallback ? fallback : "");
  if (!buffer || size == 0) return 0;
  const size_t bytes = Utf8CutBytes(text, size - 1);
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
  return loaded ? static_cast<int>(bytes) : 0;
}

float GetPrivateProfileFloat(const char* section, const char* key, float fallback,
                             const char* path) {
  IniFile ini;
  if (!LoadIni(path, &ini)) return fallback;
  const char* value = FindValue(ini, section, key);
  const std::string text = value ? value : "0";
  if (text.empty()) return fallback;
  return static_cast<float>(StringToDoubleC(text.c_str()));
}

uint32_t GetPrivateProfileRGBA(const char* section, const char* key, const char* path) {
  IniFile ini;
  if (!LoadIni(path, &ini)) return 0;
  const char* value = FindValue(ini, section, key);
  const std::string text = value ? value : "0,0,0,0";
  int32_t cells[4] = {0, 0, 0, 0};
  size_t from = 0;
  for (int i = 0; i < 4 && from <= text.size(); ++i) {
    const size_t comma = text.find(',', from);
    cells[i] = StringToIntC(text.substr(from, comma - from).c_str());
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return PackColourWord(cells[0], cells[1], cells[2], cells[3]);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path) {
  IniFile ini;
  if (!LoadIni(path, &ini) || !section || !key) return false;
  const std::vector<const char*> sections = MatchingSections(ini, section);
  const char* target = sections.empty() ? section : sections.front();
  if (ini.SetValue(target, key, value ? value : "") < 0) return false;
  std::string bytes;
  if (ini.Save(bytes) < 0) return false;
  return GFile::WriteAtomically(path, bytes);
}

bool WritePrivateProfileInt(const char* section, const char* key, int32_t value, const char* path) {
  return WritePrivateProfileString(section, key, std::to_string(value).c_str(), path);
}

bool WritePrivateProfileFloat(const char* section, const char* key, float value, const char* path) {
  return WritePrivateProfileString(section, key, FormatFloatC(value, kProfileFloatDecimals).c_str(),
                                   path);
}

bool SplitKeyValue(const char* text, std::string* key, std::string* value) {
  if (!text) return false;
  const char* equals = std::strchr(text, '=');
  if (!equals) return false;
  const char* start = equals + 1;
  while (*start == ' ') ++start;
  if (key) *key = TrimEnd(std::string(text, equals));
  if (value) *value = TrimEnd(std::string(start));
  return true;
}
