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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Decimals of WritePrivateProfileFloat, as "%f" writes them.
constexpr int kProfileFloatDecimals = 6;
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// Where the library keeps its copy of the text it parses. Its keys and values
// point into that copy, so their distance from its start is their place in
// the file, and so their line. The library makes the copy through its
// converter: this one converts nothing (the text is taken as bytes) and notes
// where the copy lies.
thread_local const char* tParsedCopy = nullptr;

class LocatingConverter : public SI_ConvertA<char> {
 public:
  explicit LocatingConverter(bool storeIsUtf8) : SI_ConvertA<char>(storeIsUtf8) {}
  bool ConvertFromStore(const char* in, size_t inLength, char* out, size_t outSize) {
    tParsedCopy = out;
    return SI_ConvertA<char>::ConvertFromStore(in, inLength, out, outSize);
  }
};

// Keys are case-sensitive, section names are matched here without regard to
// case.
using IniFile = CSimpleIniTempl<char, SI_Case<char>, LocatingConverter>;

struct Entry {
  std::string key;
  std::string value;
  int32_t line;
};

// A file as the library read it, with the bytes it was read from, so that an
// entry can be traced back to its line.
class LoadedIni {
 public:
  IniFile ini;

  // Repeated keys and multi-line values are off and the text is taken as
  // bytes.
  bool Load(const char* path) {
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    if (!path || !GFile::ReadWholeFile(path, &bytes_, nullptr)) {
      ReportUnreadable(path);
      return false;
    }
    tParsedCopy = nullptr;
    if (ini.LoadData(bytes_) < 0) {
      ReportUnreadable(path);
      return false;
    }
    copy_ = tParsedCopy;
    // The library steps over a UTF-8 mark before it copies the text.
    if (bytes_.compare(0, 3, kUtf8Mark) == 0) skipped_ = 3;
    return true;
  }

  // The line (from 1) of the text the library handed out; 0 for text that
  // does not lie in its copy of the file.
  int32_t LineOf(const char* text) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    const uintptr_t start = reinterpret_cast<uintptr_t>(copy_);
    if (copy_ == nullptr || at < start || at - start > bytes_.size() - skipped_) return 0;
    if (lineStarts_.empty()) {
      lineStarts_.push_back(0);
      for (size_t i = 0; i < bytes_.size(); ++i) {
        if (bytes_[i] == '\n') lineStarts_.push_back(i + 1);
      }
    }
    const size_t offset = (at - start) + skipped_;
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int32_t>(after - lineStarts_.begin());
  }

 private:
  static void ReportUnreadable(const char* path) {
    fprintf(stderr, "Error Opening INI File: %s\n", path ? path : "");
  }

  std::string bytes_;
  const char* copy_ = nullptr;
  size_t skipped_ = 0;
  mutable std::vector<size_t> lineStarts_;
};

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

// A repeated key keeps its first place and its last value; the line is the
// value's.
std::vector<Entry> SectionEntries(const LoadedIni& file, const char* section) {
  std::vector<Entry> entries;
  for (const char* name : MatchingSections(file.ini, section)) {
    IniFile::TNamesDepend keys;
    file.ini.GetAllKeys(name, keys);
    keys.sort(IniFile::Entry::KeyOrder());
    for (const IniFile::Entry& key : keys) {
      const char* value = file.ini.GetValue(name, key.pItem, "");
      entries.push_back(Entry{key.pItem, value ? value : "", file.LineOf(value)});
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
  LoadedIni file;
  if (!file.Load(path)) return 0;
  if (!buffer || size == 0) return 0;
  size_t used = 0;
  for (const Entry& entry : SectionEntries(file, section)) {
    const std::string text = entry.key + "=" + entry.value;
    if (used + text.size() + 1 > size) break;
    std::memcpy(buffer + used, text.data(), text.size());
    used += text.size();
    buffer[used++] = '\0';
  }
  return static_cast<int>(used);
}

bool GetPrivateProfileSectionText(const char* section, const char* path, std::string* text) {
  if (text) text->clear();
  LoadedIni file;
  if (!file.Load(path)) return false;
  if (!text) return true;
  for (const Entry& entry : SectionEntries(file, section)) {
    *text += entry.key;
    *text += '=';
    *text += entry.value;
    *text += '\0';
  }
  return true;
}

bool GetPrivateProfileSectionEntries(const char* section, const char* path,
                                     std::vector<ProfileEntry>* entries) {
  if (entries) entries->clear();
  LoadedIni file;
  if (!file.Load(path)) return false;
  if (!entries) return true;
  for (const Entry& entry : SectionEntries(file, section)) {
    entries->push_back(ProfileEntry{entry.key, entry.value, entry.line});
  }
  return true;
}

int GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                            char* buffer, size_t size, const char* path) {
  LoadedIni file;
  const bool loaded = file.Load(path);
  const char* value = loaded ? FindValue(file.ini, section, key) : nullptr;
  const std::string text = value ? value : (fallback ? fallback : "");
  if (!buffer || size == 0) return 0;
  const size_t bytes = Utf8CutBytes(text, size - 1);
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
  return loaded ? static_cast<int>(bytes) : 0;
}

float GetPrivateProfileFloat(const char* section, const char* key, float fallback,
                             const char* path) {
  LoadedIni file;
  if (!file.Load(path)) return fallback;
  const char* value = FindValue(file.ini, section, key);
  const std::string text = value ? value : "0";
  if (text.empty()) return fallback;
  return static_cast<float>(StringToDoubleC(text.c_str()));
}

uint32_t GetPrivateProfileRGBA(const char* section, const char* key, const char* path) {
  LoadedIni file;
  if (!file.Load(path)) return 0;
  const char* value = FindValue(file.ini, section, key);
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
  LoadedIni file;
  if (!file.Load(path) || !section || !key) return false;
  const std::vector<const char*> sections = MatchingSections(file.ini, section);
  const char* target = sections.empty() ? section : sections.front();
  if (file.ini.SetValue(target, key, value ? value : "") < 0) return false;
  std::string bytes;
  if (file.ini.Save(bytes) < 0) return false;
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
