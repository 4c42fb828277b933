// The game's own INI reader and writer: one section of a file at a time,
// read into an ordered list of entries (duplicates kept), from disk or from
// inside a mod archive, and written back as a section.
//
// The dialect: a section starts after a line equal to "[name]" (trailing
// white space ignored, case-sensitive); a line beginning with "[" ends it.
// Inside, "key = value" lines, split at the first "="; a line without "="
// is a key with an empty value; keys and values lose their surrounding white
// space; keys beginning with "/" are dropped, so "//" starts a comment; a
// value in double quotes keeps its blanks. A key that begins with "[" is
// written indented, so it never reads back as a header.
#pragma once

#include "PlainTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class IniLoader {
 public:
  // Decimals of floats written by the float forms of AddEntry and SetValueF.
  static constexpr int FLOAT_DECIMALS = 4;
  // A line keeps at most LINE_BUFFER_SIZE - 1 bytes (cut at a character
  // boundary); the rest of a longer line is not read, and a warning names the
  // file and line.
  static constexpr int LINE_BUFFER_SIZE = 2048;
  // Longest line the section-name scan reads.
  static constexpr int SECTION_LINE_BUFFER_SIZE = 32000;
  // Characters of a value read by GetValueI and GetValueF.
  static constexpr size_t NUMBER_TEXT_LIMIT = 63;

  struct KeyValue {
    std::string key;
    std::string value;  // possibly empty
    // The line of the file the entry was read from (counted from 1), for
    // reports that name it; 0 for an entry added by code.
    int32_t line = 0;
  };

  IniLoader();
  virtual ~IniLoader();
  IniLoader(const IniLoader&) = delete;
  IniLoader& operator=(const IniLoader&) = delete;

  // The value of the first entry with exactly that key; "" when there is
  // none. The pointer stays valid until that entry is removed or replaced.
  virtual const char* GetValue(const char* key) const;

  // Frees the entries and reads the section from the file (an archive member
  // works too). True when at least one entry was read; a missing file reads
  // as an empty section.
  bool LoadSection(const char* section, const char* path);
  bool LoadSection(const std::string& section, const std::string& path);

  bool HasValue(const char* key) const;
  // The value's first 63 characters as a base-10 integer; 0 when missing or
  // not a number.
  int32_t GetValueI(const char* key) const;
  // The value's first 63 characters as a number (C locale); the fallback when
  // the key is missing or its value empty.
  float GetValueF(const char* key, float fallback) const;
  // "r,g,b" or "r,g,b,a"; alpha 255 when there are exactly three cells, any
  // other missing cell reads 0.
  LibColor GetColor(const char* key) const;

  // Read the entry at the read cursor and advance it. False at the end (and
  // GetNextLine then empties both buffers). GetNextLine copies at most
  // length - 1 bytes of each text, cut at a character boundary, and always
  // terminates a buffer of at least one byte.
  bool GetNextLine(char* key, int keyLength, char* value, int valueLength);
  bool GetNextKey(std::string* key);
  bool GetNextValue(std::string* value);

  // A value chosen with the C library generator; "" without entries.
  std::string GetRandomValue() const;

  // Appends an entry. A key beginning with "/" is dropped. A value beginning
  // with a double quote keeps the text between it and the value's last
  // double quote (or everything after it when there is no other).
  void AddEntry(const char* key, const char* value);
  void AddEntry(const std::string& key, const std::string& value);
  void AddEntry(const char* key, int32_t value);
  void AddEntry(const char* key, float value);
  void AddEntry(const char* key, const RECT& rect);  // "left,top,right,bottom"
  void AddEntry(const char* key);                    // empty value

  // Removes the first entry with that key, then appends the new one.
  void SetValue(const char* key, const char* value);
  void SetValue(const std::string& key, const std::string& value);
  void SetValueF(const char* key, float value);
  void SetValueI(const char* key, int32_t value);

  void RemoveEntry(const char* key);
  // Removes every entry; the read cursor stays.
  void Clear();

  // Replaces the file with the section. The text goes to a temporary file in
  // the same folder that is renamed into place, so a failed save leaves the
  // old file whole. Values that would not read back the same are written in
  // double quotes. False (and a warning) when the save fails.
  bool SaveAsFile(const char* path) const;
  bool SaveAsFile(const std::string& path) const;
  // Appends the section to the end of the file (created when missing), the
  // same safe way: the old file and the section go to a temporary file that
  // is renamed into place.
  bool AddToFile(const char* path) const;
  bool AddToFile(const std::string& path) const;
  // Writes the section to an open stream, which stays open.
  bool WriteToFile(FILE* stream) const;
  // The section as the writers write it.
  std::string SectionText() const;

  // Empties the section names and collects every section name of the file.
  void LoadAllSectionNames(const char* path);
  // Loads the section and appends every non-empty value, in order; returns
  // the number of entries of the section.
  int32_t FillVectorFromSection(std::vector<std::string>* out, const std::string& section,
                                const std::string& path);

  const std::vector<std::string>& GetSectionNames() const { return sectionNames_; }
  const std::vector<std::unique_ptr<KeyValue>>& GetEntries() const { return entries_; }
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  const std::string& GetSectionName() const { return sectionName_; }
  const std::string& GetFilePath() const { return filePath_; }
  // The section name the writers use as the header.
  void SetSectionName(const std::string& section) { sectionName_ = section; }

 private:
  // AddEntry for an entry read from the given line of the file.
  void AddEntryAt(const char* key, const char* value, int32_t line);
  const KeyValue* Find(const char* key) const;
  bool Advance(const KeyValue** entry);

  std::vector<std::string> sectionNames_;
  uint32_t readCursor_ = 0;
  std::vector<std::unique_ptr<KeyValue>> entries_;
  std::string sectionName_;
  std::string filePath_;
};
