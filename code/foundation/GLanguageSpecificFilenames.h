// Where the translated copy of a text file lives. When the player has chosen
// a language other than the default, a reader asks for the copy of a path:
// the same path under the languages folder and the language's own folder
// (inside the same archive for an archive path), or the path itself when
// there is no copy.
#pragma once

#include <string>

class GLanguageSpecificFilenames {
 public:
  // The shell sets the languages folder ("translations", also the starting
  // value) and the default id ("English") first, then the player's language.
  static void SetLanguagesFolder(const std::string& folder);
  static std::string GetLanguagesFolder();
  static void SetDefaultLanguageId(const std::string& id);
  // Stores the id and whether it equals the default id (exactly). An id that
  // could leave the languages folder (a "/", a "\" or a "." or ".." alone)
  // is refused with a warning, and the default id is used in its place.
  static void SetLanguageId(const std::string& id);

  static std::string GetDefaultLanguageId();
  static std::string GetLanguageId();
  static bool IsLanguageDefault();

  // The translated copy's path when it exists, else the path unchanged.
  static std::string GetLanguageSpecificFilename(const std::string& path);
};
