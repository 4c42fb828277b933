// The mods browser's details panel: the chosen mod's name, author and
// description on a ground of its state's colour, and its switches: enable
// or disable (one shown at a time) and uninstall (not for an add-on pack).
// A child of the browser; at most one exists (PTheWindow).
//
// A switch goes to the shell (GUI_Host: the list of mods switched off is
// written and the mods scanned again) and marks the mods mode changed, so
// leaving it restarts the game with the new set. There is no confirmation
// before an uninstall.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_TextContainer;

// What an uninstall removed.
enum class ModRemoval : int32_t {
  kNothing,          // the description names no "path": nothing happens
  kArchive,          // the mod's archive, in a mods folder
  kFolder,           // the mod's folder, a direct child of a mods folder, and its description
  kDescriptionOnly,  // the folder lies elsewhere and stays; the description went
  kRefused,          // an archive or a description outside the mods folders: nothing went
};

// Removes the mod of the description file. Only what lies in one of the
// mods folders goes: an archive directly in one; a folder only when its
// "path" (relative to the working folder), resolved without following a
// link, is a direct child of one, and then its description too; otherwise
// only the description, with one debug line. The shell is not asked to scan
// again here.
ModRemoval GUI_UninstallMod(const std::string& configPath,
                            const std::vector<std::string>& modFolders);

class GUI_ModDetails : public GUI_WindowBase, public GUI_SingleInstance<GUI_ModDetails> {
 public:
  static constexpr const char* kAuthorKey = "MODDETAILS_AUTHOR";
  static constexpr const char* kStatusKey = "MODDETAILS_STATUS";
  static constexpr const char* kEnableKey = "MOD_ENABLE";
  static constexpr const char* kDisableKey = "MOD_DISABLE";
  static constexpr const char* kUninstallKey = "MOD_UNINSTALL";
  // The description's shade: black at alpha 16.
  static constexpr uint32_t kDescriptionShade = 0x10000000;

  // Where the parts lie inside a panel of that rectangle.
  struct Layout {
    RECT uninstall = {0, 0, 0, 0};
    RECT toggle = {0, 0, 0, 0};  // enable or disable
    RECT description = {0, 0, 0, 0};
  };
  static Layout LayoutFor(const RECT& panel);

  GUI_ModDetails();
  ~GUI_ModDetails() override;

  // Places the parts (as Resize).
  void Initialise();
  // Shows the description file's mod and its state; an empty path empties
  // the panel and gives it the disabled look. Nothing changes in the mods.
  void SetMod(const std::string& configPath);
  // The enabled or disabled look: status, buttons, colour.
  void SetEnabled();
  void SetDisabled();

  void Draw() override;
  void Resize() override;
  // The wheel scrolls nothing here.
  void MouseWheelUp() override {}
  void MouseWheelDown() override {}

  // The buttons' callbacks; the value is the panel. Each takes the mod's
  // name first: the rebuilds they start may replace the list's entries.
  static void Enable(uintptr_t value);
  static void Disable(uintptr_t value);
  static void Uninstall(uintptr_t value);

  std::string ConfigPath;
  std::string Name;
  std::string GUIName;
  std::string ShownName;
  std::string Author;
  std::string Description;
  std::string AuthorLabel;
  std::string StatusLabel;
  std::string StatusText;
  GUI_TextContainer* PDescription = nullptr;  // owned as a child
  RECT DescriptionRect = {0, 0, 0, 0};
  GUI_ButtonText* PEnableButton = nullptr;     // owned by the button list
  GUI_ButtonText* PDisableButton = nullptr;    // owned by the button list
  GUI_ButtonText* PUninstallButton = nullptr;  // owned by the button list
  int32_t Red = 255;
  int32_t Green = 255;
  int32_t Blue = 255;
  int32_t Alpha = 255;

 private:
  void ShowColour(const LibColor& colour);
  void LayOutDescription();
};
