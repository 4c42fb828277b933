/*
 * Keeps one language choice for the whole process and turns a text file's path into that of its
 * translated copy. The setters and getters copy strings in and out of a shared state under its
 * lock; the lookup copies what it needs the same way, then goes to the disk with the lock
 * released. Whether the language is the default is worked out only when a language id is set, so
 * the default id has to be set first.
 */
#include "GLanguageSpecificFilenames.h"

#include "GFile.h"
#include "PlatformUtils.h"
#include "app_assert.h"

#include <mutex>

namespace {

// Set once at start on the main thread, read by every file reader on any
// thread; the lock keeps a late change from tearing a text.
struct LanguageState {
  std::mutex lock;
  std::string languagesFolder = "translations";
  std::string languageId;
  std::string defaultId;
  bool isDefault = true;
};

// Built on the first call; C++ lets one thread build it while others wait, so no caller finds it
// half made.
LanguageState& State() {
  static LanguageState state;
  return state;
}

// An empty id passes, and the lookup then gives every path back unchanged.
bool IsSafeFolderName(const std::string& id) {
  return id != "." && id != ".." && id.find('/') == std::string::npos &&
         id.find('\\') == std::string::npos;
}

}  // namespace

void GLanguageSpecificFilenames::SetLanguagesFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().languagesFolder = folder;
}

std::string GLanguageSpecificFilenames::GetLanguagesFolder() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().languagesFolder;
}

void GLanguageSpecificFilenames::SetDefaultLanguageId(const std::string& id) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().defaultId = id;
}

void GLanguageSpecificFilenames::SetLanguageId(const std::string& id) {
  std::string chosen = id;
  if (!IsSafeFolderName(id)) {
    const std::string message = "Language id refused: " + id;
    TalmericWarning(message.c_str(), __FILE__, __LINE__);
    // This getter takes the same lock, which is not recursive, so it has to run before the lock
    // below is held.
    chosen = GetDefaultLanguageId();
  }
  std::lock_guard<std::mutex> hold(State().lock);
  State().languageId = chosen;
  State().isDefault = chosen == State().defaultId;
}

std::string GLanguageSpecificFilenames::GetDefaultLanguageId() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().defaultId;
}

std::string GLanguageSpecificFilenames::GetLanguageId() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().languageId;
}

bool GLanguageSpecificFilenames::IsLanguageDefault() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().isDefault;
}

std::string GLanguageSpecificFilenames::GetLanguageSpecificFilename(const std::string& path) {
  std::string folder;
  std::string id;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    if (State().languageId.empty() || State().isDefault) return path;
    folder = State().languagesFolder;
    id = State().languageId;
  }
  std::string archive;
  std::string member;
  std::string candidate;
  // A copy of an archive member lives in the same archive.
  if (PlatformUtils::SplitArchivePath(path, &archive, &member)) {
    candidate = PlatformUtils::CorrectFileName(archive) + "/" + folder + "/" + id + "/" + member;
  } else {
    // With the id "French" and the starting folder, "texts/a.txt" becomes
    // "translations/French/texts/a.txt".
    candidate = folder + "/" + id + "/" + path;
  }
  return GFile::FileExists(candidate) ? candidate : path;
}
