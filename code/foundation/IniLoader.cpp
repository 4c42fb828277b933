/*
 * Holds one section of an INI file as an ordered list of entries, which can be read from a file,
 * changed in memory and written back. Reading and adding both end in AddEntryAt, which drops
 * comment keys and strips quotes; lookups by key go through Find, and the GetNext methods step one
 * shared cursor through the list. The writers all send out what SectionText builds, which adds the
 * quotes and indents that let the reader restore the same entries. Nothing here takes a lock, so a
 * loader that is being changed or stepped through must not be used by two threads at once.
 */
#include "IniLoader.h"

#include "GBufferedFile.h"
#include "GFile.h"
#include "Utils.h"
#include "app_assert.h"

#include <cstdlib>
#include <cstring>

namespace {

// Plain comparisons do not depend on the locale and accept the negative char values that bytes of
// UTF-8 text can have, for which isspace is undefined.
bool IsIniSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsIniSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

// Returns text.size() when only blanks are left, which substr still accepts as a start.
size_t SkipSpaces(const std::string& text, size_t pos) {
  while (pos < text.size() && IsIniSpace(text[pos])) ++pos;
  return pos;
}

// A value the reader would change (blanks it trims at either end, or a
// leading quote it would take as quoting) goes out in quotes; the reader
// keeps what lies between the first and the last quote, so it comes back
// exactly.
bool NeedsQuotes(const std::string& value) {
  // front and back are undefined on an empty string, and SectionText writes an empty value as the
  // bare key anyway.
  if (value.empty()) return false;
  return value.front() == '"' || IsIniSpace(value.front()) || IsIniSpace(value.back());
}

// Copies at most length - 1 bytes, never splitting a character, and
// terminates the buffer.
void CopyBounded(char* buffer, int length, const std::string& text) {
  // For "café" (5 bytes in UTF-8) a length of 5 leaves room for 4, which would split the last
  // character, so "caf" is copied.
  if (!buffer || length <= 0) return;
  const size_t bytes = Utf8CutBytes(text, static_cast<size_t>(length) - 1);
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
}

void ReportSaveFailure(const std::string& path) {
  const std::string message = "IniLoader could not save " + path;
  TalmericWarning(message.c_str(), __FILE__, __LINE__);
}

}  // namespace

IniLoader::IniLoader() = default;

IniLoader::~IniLoader() = default;

const char* IniLoader::GetValue(const char* key) const {
  const KeyValue* entry = Find(key);
  return entry ? entry->value.c_str() : "";
}

bool IniLoader::LoadSection(const std::string& section, const std::string& path) {
  return LoadSection(section.c_str(), path.c_str());
}

bool IniLoader::LoadSection(const char* section, const char* path) {
  // The old entries go, and the new names are set, before the file is opened: after a failed load
  // the loader is empty but still says what was asked for, which GTranslation::GetLoader relies on
  // to find it in its cache.
  entries_.clear();
  sectionName_ = section ? section : "";
  filePath_ = path ? path : "";
  readCursor_ = 0;

  GBufferedFile file;
  if (!path || !file.Load(path)) return false;

  const std::string header = "[" + sectionName_ + "]";
  // One byte more than a line may keep, so a line that filled it was longer
  // and is known to have been cut.
  std::vector<char> buffer(LINE_BUFFER_SIZE + 1);
  bool inside = false;
  for (int32_t number = 1; !file.end; ++number) {
    // Emptied first, so a read that delivers nothing gives an empty line and not the previous one
    // again.
    buffer[0] = '\0';
    file.FGets(buffer.data(), LINE_BUFFER_SIZE + 1);
    std::string line(buffer.data());
    const bool cut = line.size() >= static_cast<size_t>(LINE_BUFFER_SIZE);
    if (cut) line.resize(Utf8CutBytes(line, LINE_BUFFER_SIZE - 1));
    // Only a line whose first character is "[" counts as a header, so only that is trimmed before
    // the comparison; "  [video]" with leading blanks is an ordinary key.
    if (!line.empty() && line[0] == '[') line = TrimRight(line);

    if (!inside) {
      inside = line == header;
      continue;
    }
    // Any header ends the section, even a repeat of its own; a later repeat
    // after another section starts collecting again.
    if (!line.empty() && line[0] == '[') {
      inside = false;
      continue;
    }
    // Lines outside the wanted section have been skipped by now, so an overlong line elsewhere in
    // the file raises no warning.
    if (cut) {
      GContentScope where(filePath_, number);
      TalmericWarningF(__FILE__, __LINE__, "IniLoader line longer than %d bytes, cut",
                       LINE_BUFFER_SIZE - 1);
    }

    const size_t start = SkipSpaces(line, 0);
    // The first "=" splits the line, so "path = a=b" gives the key "path" and the value "a=b".
    const size_t equals = line.find('=', start);
    std::string key;
    std::string value;
    // A key on its own is trimmed as a key before "=" is: trailing blanks or
    // a stray carriage return must not make "FLAG" a different key.
    if (equals == std::string::npos) {
      key = TrimRight(line.substr(start));
    } else {
      key = TrimRight(line.substr(start, equals - start));
      const std::string rest = line.substr(equals + 1);
      value = TrimRight(rest.substr(SkipSpaces(rest, 0)));
    }
    // Blank lines end up here, as do lines that begin with "=".
    if (key.empty()) continue;
    AddEntryAt(key.c_str(), value.c_str(), number);
  }
  readCursor_ = 0;
  return !entries_.empty();
}

// True for a key with an empty value too, which GetValue cannot tell from a missing key.
bool IniLoader::HasValue(const char* key) const { return Find(key) != nullptr; }

int32_t IniLoader::GetValueI(const char* key) const {
  const std::string value = std::string(GetValue(key)).substr(0, NUMBER_TEXT_LIMIT);
  return StringToIntC(value.c_str());
}

float IniLoader::GetValueF(const char* key, float fallback) const {
  const KeyValue* entry = Find(key);
  if (!entry || entry->value.empty()) return fallback;
  const std::string value = entry->value.substr(0, NUMBER_TEXT_LIMIT);
  return static_cast<float>(StringToDoubleC(value.c_str()));
}

// "10,20,30" gives alpha 255, but "10,20" leaves both blue and alpha at 0, because the opaque
// default applies to exactly three cells. Cells past the fourth are ignored.
LibColor IniLoader::GetColor(const char* key) const {
  const std::string value = GetValue(key);
  std::vector<std::string> cells;
  size_t from = 0;
  while (true) {
    const size_t comma = value.find(',', from);
    cells.push_back(
        value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  auto cell = [&cells](size_t i) { return i < cells.size() ? StringToIntC(cells[i].c_str()) : 0; };
  LibColor colour{cell(0), cell(1), cell(2), cell(3)};
  if (cells.size() == 3) colour.a = 255;
  return colour;
}

// Shares its cursor with GetNextKey and GetNextValue, and each call moves on by one entry:
// GetNextKey followed by GetNextValue gives the key of one entry and the value of the next. Use
// GetNextLine to get both from the same entry.
bool IniLoader::GetNextLine(char* key, int keyLength, char* value, int valueLength) {
  const KeyValue* entry = nullptr;
  if (!Advance(&entry)) {
    CopyBounded(key, keyLength, std::string());
    CopyBounded(value, valueLength, std::string());
    return false;
  }
  CopyBounded(key, keyLength, entry->key);
  CopyBounded(value, valueLength, entry->value);
  return true;
}

bool IniLoader::GetNextKey(std::string* key) {
  const KeyValue* entry = nullptr;
  if (!Advance(&entry)) return false;
  if (key) *key = entry->key;
  return true;
}

bool IniLoader::GetNextValue(std::string* value) {
  const KeyValue* entry = nullptr;
  if (!Advance(&entry)) return false;
  if (value) *value = entry->value;
  return true;
}

std::string IniLoader::GetRandomValue() const {
  // Without this the remainder below would divide by zero.
  if (entries_.empty()) return std::string();
  return entries_[static_cast<size_t>(rand()) % entries_.size()]->value;
}

void IniLoader::AddEntry(const char* key, const char* value) { AddEntryAt(key, value, 0); }

void IniLoader::AddEntry(const std::string& key, const std::string& value) {
  AddEntry(key.c_str(), value.c_str());
}

void IniLoader::AddEntry(const char* key, int32_t value) {
  AddEntry(key, std::to_string(value).c_str());
}

void IniLoader::AddEntry(const char* key, float value) {
  AddEntry(key, FormatFloatC(value, FLOAT_DECIMALS).c_str());
}

void IniLoader::AddEntry(const char* key, const RECT& rect) {
  const std::string text = std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
  AddEntry(key, text.c_str());
}

void IniLoader::AddEntry(const char* key) { AddEntry(key, ""); }

// The entry moves to the end of the list. The value must not point into the entry being replaced,
// for example a pointer from GetValue for the same key, because that entry is freed before the
// value is read. With duplicates "a=1" and "a=2", setting 3 leaves "a=2" and "a=3", and a lookup
// then answers 2.
void IniLoader::SetValue(const char* key, const char* value) {
  RemoveEntry(key);
  AddEntry(key, value);
}

void IniLoader::SetValue(const std::string& key, const std::string& value) {
  SetValue(key.c_str(), value.c_str());
}

void IniLoader::SetValueF(const char* key, float value) {
  SetValue(key, FormatFloatC(value, FLOAT_DECIMALS).c_str());
}

void IniLoader::SetValueI(const char* key, int32_t value) {
  SetValue(key, std::to_string(value).c_str());
}

void IniLoader::RemoveEntry(const char* key) {
  if (!key) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->key == key) {
      // Erasing makes the iterator invalid, so the loop must end here. Entries behind this one
      // move up a place while the read cursor keeps its number, so removing during a GetNext loop
      // can skip an entry.
      entries_.erase(it);
      return;
    }
  }
}

void IniLoader::Clear() { entries_.clear(); }

bool IniLoader::SaveAsFile(const std::string& path) const { return SaveAsFile(path.c_str()); }

bool IniLoader::SaveAsFile(const char* path) const {
  if (!path) return false;
  if (!GFile::WriteAtomically(path, SectionText())) {
    ReportSaveFailure(path);
    return false;
  }
  return true;
}

bool IniLoader::AddToFile(const std::string& path) const { return AddToFile(path.c_str()); }

// The section is appended as it stands and not merged, even when the file already has one of the
// same name. The whole file is held in memory for this.
bool IniLoader::AddToFile(const char* path) const {
  if (!path) return false;
  std::string bytes;
  bool missing = false;
  // A file that exists but cannot be read is never replaced by the section
  // alone.
  if (!GFile::ReadWholeFile(path, &bytes, &missing) && !missing) {
    ReportSaveFailure(path);
    return false;
  }
  // A last line without its line feed would swallow the new header.
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += SectionText();
  if (!GFile::WriteAtomically(path, bytes)) {
    ReportSaveFailure(path);
    return false;
  }
  return true;
}

bool IniLoader::WriteToFile(FILE* stream) const {
  if (!stream) return false;
  const std::string text = SectionText();
  // True means the stream took every byte; with a buffered stream, errors can still show up when
  // it is flushed or closed.
  return fwrite(text.data(), 1, text.size(), stream) == text.size();
}

// An entry "name" with the value " Bob" becomes the line name = " Bob" in quotes, while "FLAG"
// without a value becomes just FLAG, which reads back with an empty value. The blank line at the
// end separates the section from the next one.
std::string IniLoader::SectionText() const {
  std::string text = "[" + sectionName_ + "]\n";
  for (const std::unique_ptr<KeyValue>& entry : entries_) {
    // Only a line that starts with "[" is a header; the reader skips the
    // blank before a key, so the key comes back whole.
    if (!entry->key.empty() && entry->key[0] == '[') text += ' ';
    text += entry->key;
    if (!entry->value.empty()) {
      text += " = ";
      text += NeedsQuotes(entry->value) ? "\"" + entry->value + "\"" : entry->value;
    }
    text += '\n';
  }
  text += '\n';
  return text;
}

// Independent of the loaded section: the entries, section name and path stay as they were. Names
// are kept in file order, repeats included.
void IniLoader::LoadAllSectionNames(const char* path) {
  sectionNames_.clear();
  GBufferedFile file;
  if (!path || !file.Load(path)) return;
  std::vector<char> buffer(SECTION_LINE_BUFFER_SIZE);
  while (!file.end) {
    buffer[0] = '\0';
    file.FGets(buffer.data(), SECTION_LINE_BUFFER_SIZE);
    if (buffer[0] != '[') continue;
    const std::string line = TrimEnd(buffer.data());
    // Takes off the first and last characters: "[video]" has 7, so 5 are taken from index 1. The
    // length test keeps size() - 2 from wrapping around on a lone "[".
    sectionNames_.push_back(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string());
  }
}

// The count returned includes entries with an empty value, so it can exceed the number of strings
// appended: "a=1", "b", "c=3" appends two and returns 3. What was already in the vector stays.
int32_t IniLoader::FillVectorFromSection(std::vector<std::string>* out, const std::string& section,
                                         const std::string& path) {
  LoadSection(section, path);
  if (out) {
    for (const std::unique_ptr<KeyValue>& entry : entries_) {
      if (!entry->value.empty()) out->push_back(entry->value);
    }
  }
  return GetCount();
}

void IniLoader::AddEntryAt(const char* key, const char* value, int32_t line) {
  if (!key || key[0] == '/') return;
  std::string text = value ? value : "";
  if (!text.empty() && text[0] == '"') {
    const size_t last = text.rfind('"');
    // A last quote at index 0 is the opening one, so everything after it is kept. Otherwise the
    // text between the outer two stays, inner quotes included: "a"b" gives a"b.
    text = last > 0 ? text.substr(1, last - 1) : text.substr(1);
  }
  // Each entry has its own allocation, so a pointer from GetValue survives the list growing.
  entries_.push_back(std::make_unique<KeyValue>(KeyValue{key, std::move(text), line}));
}

const IniLoader::KeyValue* IniLoader::Find(const char* key) const {
  if (!key) return nullptr;
  // A linear search from the front, so the earliest of several entries with the same key answers.
  for (const std::unique_ptr<KeyValue>& entry : entries_) {
    if (entry->key == key) return entry.get();
  }
  return nullptr;
}

// Leaves the caller's pointer untouched at the end. The cursor is an index, so entries appended
// after the end was reached are still delivered by the next call.
bool IniLoader::Advance(const KeyValue** entry) {
  if (readCursor_ >= entries_.size()) return false;
  *entry = entries_[readCursor_++].get();
  return true;
}
