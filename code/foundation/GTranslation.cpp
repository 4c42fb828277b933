/*
 * Looks up the player's texts by key and fills in their tokens. Plain lookups go through one
 * shared string table that the first reader loads; value names and random wordings go through
 * cached loaders, one for each section and file asked for, whose entries are keyed by number.
 * Table and cache live in one process-wide state, while the result buffer and the token list
 * belong to each thread. GetTokenisedString builds the token list first, then walks the translated
 * text and asks GetToken for each name. Close drops table and loaders, so no thread may still be
 * using pointers from either.
 */
#include "GTranslation.h"

#include "GDebugEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "IniLoader.h"
#include "TalmericHashTable.h"
#include "Utils.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

const char* const kStringsFile = "data/strings.ini";
const char* const kStringsSection = "strings";

// The string table is loaded by its first reader; the worker only reads it
// afterwards, so lookups take no lock once it is ready.
struct TranslationState {
  // Guards the loading, extending and clearing of the table, and the loader list. It is not
  // recursive, so GetLoader, AddStrings and EnsureTable must not be called while it is held.
  std::mutex lock;
  std::atomic<bool> ready{false};
  TalmericHashTable table;
  std::vector<std::unique_ptr<IniLoader>> loaders;
  // The keys asked for that had no text; a lookup that misses takes this
  // lock, one that finds its text takes none.
  std::mutex missingLock;
  std::set<std::string> missing;
};

// Built on the first call rather than at program start, so static initialisers elsewhere can
// already ask for a text.
TranslationState& State() {
  static TranslationState state;
  return state;
}

thread_local std::string tResult;
thread_local std::vector<GStringToken> tTokens;

std::string CutToLimit(const std::string& text, size_t limit) {
  return text.substr(0, Utf8CutBytes(text, limit));
}

// The pointer leads into this thread's string, which the next call may move or overwrite; a caller
// that needs two results at once must copy the first.
const char* SetResult(const std::string& text) {
  tResult = CutToLimit(text, GTranslation::RESULT_LIMIT);
  return tResult.c_str();
}

// Called with the lock held.
void LoadTableLocked(TranslationState& state) {
  // Tested again under the lock: a thread that waited in EnsureTable while another one loaded must
  // not load a second time.
  if (state.ready.load()) return;
  const std::string path = GLanguageSpecificFilenames::GetLanguageSpecificFilename(kStringsFile);
  state.table.LoadSection(kStringsSection, path.c_str(), false);
  // Set last, so a thread that sees true without the lock also sees the filled table. The result
  // of LoadSection is not looked at, so a failed load is not tried again until Close.
  state.ready.store(true);
}

void EnsureTable() {
  TranslationState& state = State();
  if (state.ready.load()) return;
  std::lock_guard<std::mutex> hold(state.lock);
  LoadTableLocked(state);
}

// One byte is kept for the terminator: a size of 8 leaves room for 7 bytes of text. False means
// the text was cut or there was no buffer to write to.
bool CopyToBuffer(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  const size_t bytes = Utf8CutBytes(text, size - 1);
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
  return bytes == text.size();
}

}  // namespace

const char* GTranslation::GetString(const char* key) {
  if (!key || key[0] == '\0') return "";
  EnsureTable();
  const char* text = State().table.GetValue(key);
  if (text[0] != '\0') return text;
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.missingLock);
  state.missing.insert(key);
  // This is the caller's own pointer, so it lives as long as the caller's key does, whatever
  // happens to the table.
  return key;
}

// With 4 entries, 0.5 picks entry 2 and 0.99 picks entry 3 (3.96 truncated); 1.0 would give 4 and
// is held to 3.
const char* GTranslation::GetValueName(float value, const char* section) {
  const std::string path = GLanguageSpecificFilenames::GetLanguageSpecificFilename(kStringsFile);
  IniLoader* loader = GetLoader(section, path.c_str());
  const int32_t count = loader ? loader->GetCount() : 0;
  if (count == 0) return SetResult(std::string());
  // Truncated toward zero, then held to the entries; NaN picks the first.
  double scaled = std::isnan(value) ? 0.0 : std::trunc(static_cast<double>(count) * value);
  if (scaled < 0.0) scaled = 0.0;
  if (scaled >= count) scaled = count - 1;
  // The entry is found by its number as a key, not by its position, so a gap in the numbering
  // answers with empty text.
  const std::string key = std::to_string(static_cast<int32_t>(scaled));
  return SetResult(loader->GetValue(key.c_str()));
}

const char* GTranslation::GetRandomString(const char* section) {
  const std::string path = GLanguageSpecificFilenames::GetLanguageSpecificFilename(kStringsFile);
  return GetRandomString(section, path.c_str());
}

const char* GTranslation::GetRandomString(const char* section, const char* path) {
  IniLoader* loader = GetLoader(section, path);
  const int32_t count = loader ? loader->GetCount() : 0;
  if (count == 0) {
    GetDebug()->DebugOut("WARNING - No random translation keys found");
    return SetResult(std::string());
  }
  // A wording is only read: it draws nothing the game draws.
  const std::string key = std::to_string(GRandom::PresentationChoice(count));
  return SetResult(loader->GetValue(key.c_str()));
}

// Search and load happen under one lock, so two threads asking for the same pair share one loader.
// A loader notes its section and path even when the file could not be read, which is how a failed
// load is found here again.
IniLoader* GTranslation::GetLoader(const char* section, const char* path) {
  const std::string wantedSection = section ? section : "";
  const std::string wantedPath = path ? path : "";
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  for (const std::unique_ptr<IniLoader>& loader : state.loaders) {
    if (loader->GetFilePath() == wantedPath && loader->GetSectionName() == wantedSection) {
      return loader.get();
    }
  }
  auto loader = std::make_unique<IniLoader>();
  loader->LoadSection(wantedSection, wantedPath);
  state.loaders.push_back(std::move(loader));
  // The vector may move its unique_ptrs as it grows, but the loaders stay where they are, so
  // pointers handed out earlier remain good.
  return state.loaders.back().get();
}

void GTranslation::ReplaceToken(std::string* text, const char* token, const char* replacement) {
  if (!text || !token) return;
  *text = ReplaceWith(*text, token, replacement ? replacement : "");
}

void GTranslation::ReplaceToken(std::string* text, const char* token, int32_t number) {
  ReplaceToken(text, token, NumToDelimitedChar(number).c_str());
}

bool GTranslation::ReplaceToken(char* buffer, size_t size, const char* token,
                                const char* replacement) {
  if (!buffer || size == 0) return false;
  // The length is bounded by the buffer's size, so a buffer without a terminator is not read past
  // its end.
  std::string text(buffer, strnlen(buffer, size));
  ReplaceToken(&text, token, replacement);
  return CopyToBuffer(text, buffer, size);
}

bool GTranslation::ReplaceToken(char* buffer, size_t size, const char* token, int32_t number) {
  return ReplaceToken(buffer, size, token, NumToDelimitedChar(number).c_str());
}

// "Dear <NAME>!" with the tokens "NAME=Ann," gives "Dear Ann!". Values go straight to the output
// and are not scanned, so a "<" inside a value stays as text. The first cut comes before the
// filling, so a token that loses its ">" to it is dropped as unclosed.
std::string GTranslation::GetTokenisedString(const char* key, const char* tokens) {
  BuildTokenList(tokens);
  const std::string text = CutToLimit(GetString(key), RESULT_LIMIT);
  std::string out;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '<') {
      out += text[pos];
      continue;
    }
    const size_t close = text.find('>', pos + 1);
    if (close == std::string::npos) break;  // an unclosed token drops the rest
    out += GetToken(text.substr(pos + 1, close - pos - 1).c_str());
    pos = close;
  }
  return CutToLimit(out, RESULT_LIMIT);
}

// Characters go to the name up to the first "=", then to the value up to the next ",":
// "A=1,B=x=y," gives A the value "1" and B the value "x=y". A value therefore cannot hold a comma,
// and blanks count as part of the name or value.
void GTranslation::BuildTokenList(const char* tokens) {
  tTokens.clear();
  if (!tokens) return;
  GStringToken token;
  bool inName = true;
  for (const char* c = tokens; *c != '\0'; ++c) {
    if (inName) {
      if (*c == '=') {
        inName = false;
      } else {
        token.name += *c;
      }
    } else if (*c == ',') {
      tTokens.push_back(token);
      token = GStringToken();
      inName = true;
    } else {
      token.value += *c;
    }
  }
}

std::string GTranslation::GetToken(const char* name) {
  const std::string wanted = name ? name : "";
  for (const GStringToken& token : tTokens) {
    if (token.name == wanted) return token.value;
  }
  GetDebug()->Debug("failed to find token:%s", wanted.c_str());
  return std::string();
}

void GTranslation::ClearTokens(char* buffer) {
  if (!buffer) return;
  std::string text = buffer;
  if (text.size() > CLEAR_TOKENS_LIMIT) {
    GetDebug()->DebugOut("clearing tokens from oversized buffer");
    return;
  }
  ClearTokens(&text);
  // The result is never longer than the text it came from.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

// Tokens do not nest: a "<" is matched with the next ">", so "a<b<c>d" becomes "ad".
void GTranslation::ClearTokens(std::string* text) {
  if (!text) return;
  if (text->size() > CLEAR_TOKENS_LIMIT) {
    GetDebug()->DebugOut("clearing tokens from oversized buffer");
    return;
  }
  std::string out;
  for (size_t pos = 0; pos < text->size(); ++pos) {
    if ((*text)[pos] != '<') {
      out += (*text)[pos];
      continue;
    }
    const size_t close = text->find('>', pos + 1);
    if (close == std::string::npos) break;
    pos = close;
  }
  *text = out;
}

// The dots count toward the length, which is in characters and not bytes: "Hello world" cropped to
// 8 gives "Hello...", while a text of exactly 8 characters comes back whole.
const char* GTranslation::Crop(const std::string& text, int length) {
  const std::string copy = CutToLimit(text, RESULT_LIMIT);
  const size_t limit = length > 3 ? static_cast<size_t>(length) : 3;
  if (Utf8Length(copy) <= limit) return SetResult(copy);
  return SetResult(copy.substr(0, Utf8PrefixBytes(copy, limit - 3)) + "...");
}

void GTranslation::AddStrings(const char* section, const char* path) {
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  // The language's own strings go in first, so they are the entries already there when the added
  // section is merged. Close discards the additions too; they must then be added again.
  LoadTableLocked(state);
  state.table.LoadSection(section, path, true);
}

std::vector<std::string> GTranslation::GetMissingKeys() {
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.missingLock);
  return std::vector<std::string>(state.missing.begin(), state.missing.end());
}

void GTranslation::ForgetMissingKeys() {
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.missingLock);
  state.missing.clear();
}

void GTranslation::Close() {
  // Other threads keep their token lists, and the missing keys stay until ForgetMissingKeys.
  tTokens.clear();
  TranslationState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.loaders.clear();
  state.table.Clear();
  state.ready.store(false);
}
