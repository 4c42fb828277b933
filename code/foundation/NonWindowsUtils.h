// Stand-ins for the Windows calls the game was written against: the
// rectangle helpers the window code uses everywhere, the colour word, and the
// private-profile functions (small INI reads and writes on plain disk files).
#pragma once

#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 32-bit colour word 0xAABBGGRR (red in the low byte). Each channel is
// masked to its byte.
uint32_t PackColourWord(int32_t r, int32_t g, int32_t b, int32_t a);
uint32_t PackColourWord(const LibColor& colour);

// --- Rectangles ----------------------------------------------------------
// Each returns false for a null rectangle and writes nothing then.
bool SetRect(RECT* rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool SetRectEmpty(RECT* rect);
bool CopyRect(RECT* to, const RECT* from);
bool EqualRect(const RECT* a, const RECT* b);
bool PtInRect(const RECT* rect, POINT point);
bool InflateRect(RECT* rect, int32_t dx, int32_t dy);
// The overlap of a and b. An empty overlap (touching edges included) sets
// out to all zeros and answers false.
bool IntersectRect(RECT* out, const RECT* a, const RECT* b);

// --- Private-profile functions -------------------------------------------
// Plain disk files only (the path is case-corrected; archive paths are not
// supported). A file that cannot be opened or parsed writes "Error Opening
// INI File: <path>" to the standard error stream and gives 0 or false.

// Keys are matched exactly (case-sensitive, so keys differing only in case
// stay apart); section names without regard to case.

// Every entry of the section as "key=value" followed by a zero byte, in the
// library's key order, until the buffer is full; an entry that does not fit
// whole is left out with all after it. Returns the bytes written.
int GetPrivateProfileSection(const char* section, char* buffer, size_t size, const char* path);
// The same text with no limit; empty for a missing section. False when the
// file cannot be read.
bool GetPrivateProfileSectionText(const char* section, const char* path, std::string* text);
// The same entries one by one, each with the line of the file (counted from
// 1) its value was read from, so a reader can name it in a report. A key that
// appears twice keeps its first place and its last value and line.
struct ProfileEntry {
  std::string key;
  std::string value;
  int32_t line;
};
bool GetPrivateProfileSectionEntries(const char* section, const char* path,
                                     std::vector<ProfileEntry>* entries);
// The value (or the default when the key is missing), cut to size - 1 bytes
// at a character boundary; returns its length. When the file cannot be read
// the buffer holds the default and 0 comes back.
int GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                            char* buffer, size_t size, const char* path);
// The value as a number (C locale). A missing key reads as 0; the fallback
// when the text is empty or the file cannot be read.
float GetPrivateProfileFloat(const char* section, const char* key, float fallback,
                             const char* path);
// The value (default "0,0,0,0") as red, green, blue, alpha packed into a
// colour word; missing cells count 0.
uint32_t GetPrivateProfileRGBA(const char* section, const char* key, const char* path);
// Loads the file, sets the key (adding it or replacing its value) and saves
// the file through a temporary file renamed into place. False when the file
// cannot be read or the save fails.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path);
bool WritePrivateProfileInt(const char* section, const char* key, int32_t value, const char* path);
bool WritePrivateProfileFloat(const char* section, const char* key, float value, const char* path);
// False when the text holds no "="; otherwise the key is the text before the
// first "=" and the value the text after it with leading blanks skipped, each
// with trailing blanks, carriage returns and line feeds removed.
bool SplitKeyValue(const char* text, std::string* key, std::string* value);
