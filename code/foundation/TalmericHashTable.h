// The string table behind translation: one section of a file (normally
// "strings" of "data/strings.ini"), read through the private-profile
// reader and kept in buckets for fast lookup by exact key.
//
// Its rules differ from the game's own INI reader on purpose: every white
// space in a key is dropped ("MENU TITLE" is found as "MENUTITLE"), and in
// a value double quotes, "=" and line feeds are dropped unless a backslash
// before them asks to keep them; a backslash itself is never shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TalmericHashTable {
 public:
  // Bucket index: first plus last character of the key, a letter counting
  // 0 to 25 and anything else 26; indexes 0 to 52 are reachable.
  static constexpr int32_t BUCKET_COUNT = 54;
  // Longest key and value kept; longer ones are cut at a character boundary
  // and reported once when read.
  static constexpr size_t MAX_KEY_BYTES = 255;
  static constexpr size_t MAX_VALUE_BYTES = 2047;

  struct KeyValue {
    std::string key;
    std::string value;
  };

  TalmericHashTable();
  virtual ~TalmericHashTable();
  TalmericHashTable(const TalmericHashTable&) = delete;
  TalmericHashTable& operator=(const TalmericHashTable&) = delete;

  // Unless keep is true, empties every bucket first; then reads the whole
  // section and adds its entries. Marks the table loaded, also when the file
  // or section is missing.
  void LoadSection(const char* section, const char* path, bool keep);
  // The value of the first entry with exactly that key; "" when none. The
  // pointer stays valid until Clear.
  const char* GetValue(const char* key) const;
  // Appends a copy to the key's bucket.
  void AddEntry(const char* key, const char* value);
  // Frees every entry and clears the loaded flag.
  void Clear();

  bool IsLoaded() const { return loaded_; }
  // Entries in all buckets.
  int32_t GetCount() const;
  const std::string& GetSectionName() const { return sectionName_; }
  const std::string& GetFilePath() const { return filePath_; }

  static int32_t BucketOf(const std::string& key);

 private:
  std::array<std::vector<std::unique_ptr<KeyValue>>, BUCKET_COUNT> buckets_;
  std::string sectionName_;
  std::string filePath_;
  bool loaded_ = false;
};
