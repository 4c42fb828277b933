// Every text the player reads comes from here by key: section "strings" of
// the language's "data/strings.ini" (the string table), numbered phrases of
// its other sections, and the filling of tokens such as "<NAME>".
//
// The "result buffer" of GetValueName, GetRandomString and Crop belongs to
// the calling thread: a result stays valid until that thread's next such
// call. The token list is the calling thread's too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IniLoader;

struct GStringToken {
  std::string name;  // without the angle brackets
  std::string value;
};

class GTranslation {
 public:
  // Longest text of the result buffer and of tokenised strings; longer texts
  // are cut at a character boundary.
  static constexpr size_t RESULT_LIMIT = 1023;
  // Longest buffer ClearTokens works on; longer ones are left unchanged.
  static constexpr size_t CLEAR_TOKENS_LIMIT = 512;

  // The translated text; the key itself when it is missing or its text is
  // empty; "" for an empty key. Valid until Close.
  static const char* GetString(const char* key);
  // The entry of the section (numbered "0", "1", ...) that a value from 0 to
  // 1 picks. Result buffer.
  static const char* GetValueName(float value, const char* section);
  // A random entry (C library generator) of the section of the language's
  // "data/strings.ini", or of the given file. Result buffer.
  static const char* GetRandomString(const char* section);
  static const char* GetRandomString(const char* section, const char* path);
  // The cached loader of that section of that file, loaded on first request
  // (a failed load is cached too). Owned by the cache; valid until Close.
  static IniLoader* GetLoader(const char* section, const char* path);

  // Every occurrence of the token replaced, going on after each inserted
  // replacement (a replacement holding the token is not replaced again).
  static void ReplaceToken(std::string* text, const char* token, const char* replacement);
  // The number written with thousands separators.
  static void ReplaceToken(std::string* text, const char* token, int32_t number);
  // The same in a caller's buffer of `size` bytes: a result too long for it
  // is cut at a character boundary (false then).
  static bool ReplaceToken(char* buffer, size_t size, const char* token, const char* replacement);
  static bool ReplaceToken(char* buffer, size_t size, const char* token, int32_t number);

  // The translated text of the key with its "<NAME>" tokens filled from a
  // text of pairs "NAME=value," (a last pair without "," is ignored).
  static std::string GetTokenisedString(const char* key, const char* tokens);
  // Replaces this thread's token list from a text of pairs.
  static void BuildTokenList(const char* tokens);
  // The value of the first token of that name; "" (and a debug line) for a
  // name not in the list.
  static std::string GetToken(const char* name);
  // Removes every "<...>" token (an unclosed "<" removes the rest). Texts
  // longer than CLEAR_TOKENS_LIMIT are left unchanged.
  static void ClearTokens(char* buffer);
  static void ClearTokens(std::string* text);

  // The text cut to `length` characters ending in "..." when it is longer
  // (a length under 3 counts as 3). Result buffer.
  static const char* Crop(const std::string& text, int length);

  // Loads the string table if needed, then adds another section's entries
  // (entries already there win a lookup).
  static void AddStrings(const char* section, const char* path);
  // Empties the token list and the loader cache and clears the string table,
  // so the next lookup reads "data/strings.ini" again.
  static void Close();

  // Every key GetString was asked for and had no text for (missing or
  // empty), sorted, since the start or the last ForgetMissingKeys. Nothing
  // is reported when a key is missed: tests hold the content to the code
  // with this.
  static std::vector<std::string> GetMissingKeys();
  static void ForgetMissingKeys();
};
