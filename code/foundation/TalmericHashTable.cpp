/*
 * Turns one profile section into cleaned key and value pairs and answers exact-key lookups.
 * Loading strips and cuts each raw entry, then appends it to the bucket its key selects; a lookup
 * scans that same bucket from the front, so the earliest of several equal keys wins, even across
 * loads that keep old entries. Lookup keys are not stripped or cut, so callers pass the stored
 * form.
 */
#include "TalmericHashTable.h"

#include "NonWindowsUtils.h"
#include "Utils.h"
#include "app_assert.h"

#include <vector>

namespace {

bool IsTableSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t LetterIndex(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return c >= 'a' && c <= 'z' ? c - 'a' : 26;
}

// Cuts an over-long key or value at a character boundary and says so, once
// for each entry read, naming the line it was read from.
void CutToLimit(std::string* text, size_t limit, const char* what, const std::string& key,
                const std::string& path, int32_t line) {
  if (text->size() <= limit) return;
  text->resize(Utf8CutBytes(*text, limit));
  GContentScope where(path, line);
  // For a long key, key and text are the same string, already cut here; for a long value the key
  // is still uncut, hence its own cut.
  const std::string message = std::string("String table ") + what + " too long, cut: " +
                              key.substr(0, Utf8CutBytes(key, TalmericHashTable::MAX_KEY_BYTES)) +
                              " in " + path;
  TalmericWarning(message.c_str(), __FILE__, __LINE__);
}

}  // namespace

TalmericHashTable::TalmericHashTable() = default;

TalmericHashTable::~TalmericHashTable() { Clear(); }

// Letter case does not change the bucket, though GetValue compares case exactly. "MENUTITLE" gives
// 12 + 4 = 16; a one-character key counts twice, so "b" gives 2.
int32_t TalmericHashTable::BucketOf(const std::string& key) {
  if (key.empty()) return 26 + 26;
  return LetterIndex(key.front()) + LetterIndex(key.back());
}

void TalmericHashTable::LoadSection(const char* section, const char* path, bool keep) {
  if (!keep) Clear();
  sectionName_ = section ? section : "";
  filePath_ = path ? path : "";

  std::vector<ProfileEntry> entries;
  GetPrivateProfileSectionEntries(section, path, &entries);
  for (const ProfileEntry& entry : entries) {
    // The key without any white space.
    std::string key;
    for (char c : entry.key) {
      if (!IsTableSpace(c)) key += c;
    }
    // A backslash is never copied; it arms an escape that lets the next
    // quote, "=" or line feed through, wherever that comes.
    std::string value;
    // For example, a\b=c=d becomes ab=cd: the first "=" uses up the escape, the second is dropped.
    bool escaped = false;
    for (char c : entry.value) {
      if (c == '\\') {
        escaped = true;
      } else if (c == '"' || c == '=' || c == '\n') {
        if (escaped) {
          value += c;
          escaped = false;
        }
      } else {
        value += c;
      }
    }
    CutToLimit(&value, MAX_VALUE_BYTES, "value", key, filePath_, entry.line);
    CutToLimit(&key, MAX_KEY_BYTES, "key", key, filePath_, entry.line);
    AddEntry(key.c_str(), value.c_str());
  }
  loaded_ = true;
}

const char* TalmericHashTable::GetValue(const char* key) const {
  if (!key) return "";
  const std::string wanted = key;
  for (const std::unique_ptr<KeyValue>& entry : buckets_[BucketOf(wanted)]) {
    if (entry->key == wanted) return entry->value.c_str();
  }
  return "";
}

void TalmericHashTable::AddEntry(const char* key, const char* value) {
  if (!key) return;
  // Each entry has its own allocation, so pointers from GetValue survive when the bucket's vector
  // grows.
  auto entry = std::make_unique<KeyValue>(KeyValue{key, value ? value : ""});
  buckets_[BucketOf(entry->key)].push_back(std::move(entry));
}

int32_t TalmericHashTable::GetCount() const {
  size_t count = 0;
  for (const auto& bucket : buckets_) count += bucket.size();
  return static_cast<int32_t>(count);
}

// Invalidates pointers from GetValue; the section name and path stay.
void TalmericHashTable::Clear() {
  for (auto& bucket : buckets_) bucket.clear();
  loaded_ = false;
}
