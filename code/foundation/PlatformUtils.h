// What the game needs of the operating system: folders, message boxes, file
// opening with letter-case correction, and starting programs. Its trouble
// goes to the logs (and WindowsError's own box), never through the three
// reports of app_assert.h: they show their boxes and mail through this layer.
//
// The functions are split over three units:
//   PlatformUtils.cpp      folders, message boxes, WindowsError
//   PlatformUtilsUnix.cpp  file names, openers and archive-aware opening
//   PlatformUtilsLinux.cpp the executable's path and starting programs
// The clock, the date and the making of folders lie below, in PlatformCore.h.
#pragma once

#include "PlatformCore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct zzip_file;
typedef struct zzip_file ZZIP_FILE;
struct zzip_dir;
typedef struct zzip_dir ZZIP_DIR;

namespace PlatformUtils {

enum IconType { ICON_INFORMATION = 0, ICON_WARNING = 1, ICON_ERROR = 2 };

// --- Message boxes -------------------------------------------------------
// Shows a modal box and returns the chosen button (0 or 1), or -1 when no
// box can be shown. Button 0 is the Return default, button 1 (only when its
// text is not empty) the Escape default. In non-interactive mode no box is
// shown and -1 comes back at once.
int MessageBox(IconType icon, const std::string& title, const std::string& message,
               const std::string& firstButton, const std::string& secondButton);

// Non-interactive mode: on when switched on here, when the environment has
// VELMORANT3_NONINTERACTIVE set to a non-empty value other than "0", when CI
// is set, or when no display is available. Boxes are then never shown.
// SetNonInteractive overrides the environment either way until
// ResetNonInteractive makes it follow the environment again.
void SetNonInteractive(bool on);
void ResetNonInteractive();
bool IsNonInteractive();

// --- Folders -------------------------------------------------------------
std::string GetResourceDirectory();  // install folder, also made the working directory
std::string GetSelfExecutable();     // full path of the running executable
// The per-user data folder: XDG_DATA_HOME, else HOME + ".local/share"; no
// trailing "/".
std::string GetUserPersonalDirectory();
int SetWorkingDir(const std::string& folder);
// Forgets the cached folders, so tests can change the environment.
void ResetFolderCache();

// --- Files (PlatformUtilsUnix.cpp) ---------------------------------------
std::string CorrectFileName(const std::string& path);
void CorrectFileNameCase(const std::string& in, std::string& out);
FILE* OpenFile(const std::string& path, const char* mode);
ZZIP_FILE* OpenFileZIP(const std::string& path, const char* mode);
int RemoveFile(const std::string& path);
int zzip_fwrite(const void* data, unsigned size, unsigned count, ZZIP_FILE* file);

// The archive extensions every archive opener tries, in order: ".zip",
// ".ZIP", ".vqmod", ".VQMOD". Null-terminated, in the form zziplib takes.
// Foundation keeps the list itself, so it is in place before the first
// archive is opened, whoever opens it.
const char* const* ArchiveExtensions();
// Where a path runs through an archive: the index of its archive extension
// (the first ".zip" followed by a separator, failing that the first
// ".vqmod" followed by one; lower case only) or std::string::npos. An
// extension that ends the text names the archive itself, a disk file.
size_t FindArchiveExtension(const std::string& path, size_t* extensionLength);
// Splits an archive path into the archive (up to and including the
// extension) and the member path inside it (slashes only, no leading or
// doubled slash). False, with both emptied, for a plain disk path.
bool SplitArchivePath(const std::string& path, std::string* archive, std::string* member);
// Opens an archive's table of contents (the exact path, no case
// correction); null when it cannot be read. Close with zzip_dir_close.
ZZIP_DIR* OpenArchive(const std::string& archive);

// --- Starting programs (PlatformUtilsLinux.cpp) --------------------------
// None of these waits for the program it starts, and none leaves a zombie
// behind: the program is started from a short-lived middle process that is
// reaped at once.
//
// Starts program (searched on the PATH when it has no "/") with the program
// as argument zero, then the arguments; no shell is involved. Returns the
// program's process id, or -1 (and a debug line). A program that cannot
// start ends with status 1.
int LaunchApplication(const std::string& program, const std::vector<std::string>& arguments);
// The desktop's opener ("xdg-open" from an absolute folder of the PATH) gets
// the target as its one argument; without an opener a debug line says so.
// A web page opens only at an "http://" or "https://" address (any letter
// case); any other text is left unopened, with a debug line.
void LaunchWebPage(const std::string& url, const std::string& other);
void LaunchFile(const std::string& path, bool relativeToInstall);
// Opens "mailto:" + address + "?subject=" + subject + "&body=" + body with
// all three parts percent-encoded (a blank becomes "%20").
void LaunchEmail(const std::string& subject, const std::string& body, const std::string& address);

// The restart: the executable again, with the one argument "-silent".
constexpr const char* kSilentArgument = "-silent";
int RelaunchSilent(const std::string& executable);

}  // namespace PlatformUtils

// MakeFolderPath with every folder that cannot be made reported through
// WindowsError.
void EnsureDirectoryExists(const char* path);
void WindowsError(const char* context);
std::string G_GetCurrentDirectory();
bool IsVista();
bool IsWindows7();
bool IsWindowsXP();
void CheckDebugHeap(bool on);

// Free wrappers with C texts.
void LaunchWebPage(const char* url, const char* other);
void LaunchFile(const char* path, bool relativeToInstall);
void LaunchEmail(const char* subject, const char* body, const char* address);
