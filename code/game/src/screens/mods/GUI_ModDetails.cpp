/*
 * Fills and draws the panel for one chosen mod and carries out its buttons. SetMod reads the
 * description file into the text fields and picks the enabled or disabled look; Resize computes
 * the rectangles, and Draw paints from both. The button callbacks are static and get the panel
 * back from their value; they change the mod through the host or on disk, then refresh the
 * browser's list and set ModsChanged. An uninstall deletes only what has passed a comparison of
 * resolved paths with the host's mod folders.
 */
#include "GUI_ModDetails.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_FrontEndModes.h"
#include "GUI_Host.h"
#include "GUI_Mod.h"
#include "GUI_ModsBrowser.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <unistd.h>

#include <memory>

namespace {

// Each text keeps at most this many bytes; the description more.
constexpr size_t kTextBytes = 255;
constexpr size_t kDescriptionBytes = 8192;

// The buttons, either side of the panel's middle, above its bottom.
constexpr int32_t kButtonGap = 10;
constexpr int32_t kButtonWidth = 200;
constexpr int32_t kButtonTop = 65;
constexpr int32_t kButtonBottom = 35;
// The description, inside the panel.
constexpr int32_t kDescriptionSide = 20;
constexpr int32_t kDescriptionTop = 80;
constexpr int32_t kDescriptionBottom = 95;
// The texts: the name, the author's line and the status's line.
constexpr float kTextLeft = 20.0f;
constexpr float kNameTop = 10.0f;
constexpr float kAuthorTop = 50.0f;
constexpr float kAuthorRight = 310.0f;
constexpr float kAuthorWidth = 300.0f;
constexpr float kStatusRight = 200.0f;
constexpr float kStatusWidth = 180.0f;

std::string Cut(const std::string& text, size_t bytes = kTextBytes) {
  return text.substr(0, Utf8CutBytes(text, bytes));
}

// Red in the low byte, alpha in the high one.
uint32_t ColourWord(int32_t r, int32_t g, int32_t b, int32_t a) {
  // A channel must be 0 to 255, or it would spill into its neighbour. The casts come before the
  // shifts because 255 << 24 does not fit a signed 32-bit int. The enabled tint 200, 255, 200, 255
  // gives 0xFFC8FFC8.
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// --- Where an uninstall may delete ------------------------------------------------

std::string WorkingFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

// The path made absolute against the working folder, its "." and ".."
// steps and doubled separators taken out by the text alone: no link is
// followed, so a link stays the name it is.
std::string Resolve(const std::string& path) {
  // A leading slash marks the path as absolute already. With the working folder /game,
  // mods/./a//b/.. becomes /game/mods/./a//b/.. here and /game/mods/a at the end.
  const std::string full = !path.empty() && path[0] == '/' ? path : WorkingFolder() + "/" + path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= full.size()) {
    size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing left to remove stays at the root, so /../a resolves to /a.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string resolved;
  for (const std::string& part : parts) resolved += "/" + part;
  return resolved.empty() ? "/" : resolved;
}

// True when the path, resolved, names an entry directly inside one of the
// folders (resolved the same way).
bool IsDirectChild(const std::string& path, const std::vector<std::string>& folders) {
  // Only the immediate parent counts. With the folder /game/mods, the path /game/mods/a passes,
  // while /game/mods/a/b and /game/mods itself do not; nor does /game/mods/../a, which resolves to
  // /game/a.
  const std::string resolved = Resolve(path);
  const size_t slash = resolved.rfind('/');
  if (slash == std::string::npos || slash + 1 >= resolved.size()) return false;
  const std::string parent = slash == 0 ? "/" : resolved.substr(0, slash);
  // An empty folder name is skipped because Resolve would turn it into the working folder, and
  // whatever lies directly in that would then pass.
  for (const std::string& folder : folders)
    if (!folder.empty() && Resolve(folder) == parent) return true;
  return false;
}

}  // namespace

ModRemoval GUI_UninstallMod(const std::string& configPath,
                            const std::vector<std::string>& modFolders) {
  IniLoader ini;
  ini.LoadSection("config", configPath);
  const std::string path = ini.GetValue("path");
  if (path.empty()) return ModRemoval::kNothing;

  std::string archive;
  std::string member;
  if (PlatformUtils::SplitArchivePath(configPath, &archive, &member)) {
    // The mod goes with its archive.
    const std::string file = PlatformUtils::CorrectFileName(archive);
    if (!IsDirectChild(file, modFolders)) {
      GetDebug()->Debug("Uninstall: %s lies outside the mods folders and stays", file.c_str());
      return ModRemoval::kRefused;
    }
    PlatformUtils::RemoveFile(file);
    return ModRemoval::kArchive;
  }

  // The description itself must lie directly in a mods folder. If it does not, its "path" is not
  // looked at and no folder is deleted.
  if (!IsDirectChild(configPath, modFolders)) {
    GetDebug()->Debug("Uninstall: %s lies outside the mods folders and stays", configPath.c_str());
    return ModRemoval::kRefused;
  }
  // Starts from the smaller result and raises it only if the folder qualifies. With the working
  // folder /game and the mods folder /game/mods, a "path" of mods/a qualifies; mods/a/data does
  // not, and only the description goes.
  ModRemoval removal = ModRemoval::kDescriptionOnly;
  if (IsDirectChild(path, modFolders)) {
    // A folder that cannot all go stays in part; the removal logs why.
    GFile::DeleteDirectory(Resolve(path));
    removal = ModRemoval::kFolder;
  } else {
    GetDebug()->Debug("Uninstall: the folder \"%s\" of %s is not in a mods folder and stays",
                      path.c_str(), configPath.c_str());
  }
  // The description goes last, after the folder it names, and goes whether or not the folder did.
  PlatformUtils::RemoveFile(configPath);
  return removal;
}

// --- The panel ----------------------------------------------------------------------

GUI_ModDetails::Layout GUI_ModDetails::LayoutFor(const RECT& p) {
  // In a panel from 0, 0 to 600, 400 the middle is 300: uninstall gets 90 to 290 and the toggle
  // 310 to 510 across, both 335 to 365 down, and the description 20, 80 to 580, 305.
  Layout at;
  const int32_t cx = (p.left + p.right) / 2;
  at.uninstall = {cx - kButtonGap - kButtonWidth, p.bottom - kButtonTop, cx - kButtonGap,
                  p.bottom - kButtonBottom};
  at.toggle = {cx + kButtonGap, p.bottom - kButtonTop, cx + kButtonGap + kButtonWidth,
               p.bottom - kButtonBottom};
  at.description = {p.left + kDescriptionSide, p.top + kDescriptionTop, p.right - kDescriptionSide,
                    p.bottom - kDescriptionBottom};
  return at;
}

GUI_ModDetails::GUI_ModDetails() : GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  AuthorLabel = Cut(GTranslation::GetString(kAuthorKey));
  StatusLabel = Cut(GTranslation::GetString(kStatusKey));
  PDescription = new GUI_TextContainer();
  PDescription->TextColour = GUI_Host::TextColourBlack;
  AddChild(PDescription);

  // Cast from GUI_ModDetails* and cast back to the same type in the callbacks. The class has two
  // bases, so a pointer to one of them passed here could come back as a wrong address.
  const uintptr_t self = reinterpret_cast<uintptr_t>(this);
  auto disable = std::make_unique<GUI_ButtonText>(kDisableKey, Disable, self);
  auto enable = std::make_unique<GUI_ButtonText>(kEnableKey, Enable, self);
  for (GUI_ButtonText* button : {disable.get(), enable.get()}) {
    button->BVisible = false;
    button->BEnabled = false;
  }
  PDisableButton = disable.get();
  PEnableButton = enable.get();
  AddButton(disable.release());
  AddButton(enable.release());
  auto uninstall = std::make_unique<GUI_ButtonText>(kUninstallKey, Uninstall, self);
  PUninstallButton = uninstall.get();
  AddButton(uninstall.release());
}

GUI_ModDetails::~GUI_ModDetails() = default;

void GUI_ModDetails::Initialise() { Resize(); }

// The two toggle buttons share one rectangle, as at most one of them is visible. DescriptionRect
// must be set before LayOutDescription, which lays the text out in it.
void GUI_ModDetails::Resize() {
  const Layout at = LayoutFor(Rect);
  screenkit::Place(PUninstallButton, at.uninstall);
  screenkit::Place(PEnableButton, at.toggle);
  screenkit::Place(PDisableButton, at.toggle);
  DescriptionRect = at.description;
  LayOutDescription();
  GUI_WindowBase::Resize();
}

void GUI_ModDetails::LayOutDescription() {
  // Before the panel has a size there is no room for text: a Rect of all zeros gives a left of 20
  // and a right of -20. The next Resize lays the stored Description out.
  if (DescriptionRect.right > DescriptionRect.left)
    PDescription->Initialise(Description, DescriptionRect);
}

void GUI_ModDetails::SetMod(const std::string& configPath) {
  ConfigPath = configPath;
  if (configPath.empty()) {
    Name.clear();
    GUIName.clear();
    ShownName.clear();
    Author.clear();
    Description.clear();
    LayOutDescription();
    SetDisabled();
    PUninstallButton->BVisible = true;
    PUninstallButton->BEnabled = true;
    return;
  }
  IniLoader ini;
  ini.LoadSection("config", configPath);
  Author = Cut(ini.GetValue("author"));
  GUIName = Cut(ini.GetValue("guiname"));
  Description = Cut(ini.GetValue("description"), kDescriptionBytes);
  // Name stays uncut, unlike the texts around it: it is the key handed to IsModEnabled, IsDLC,
  // EnableMod and DisableMod, and a shortened one could miss its mod.
  Name = ini.GetValue("name");
  LayOutDescription();
  // The font is set before measuring and is the one Draw uses for the name, so the width measured
  // is the width drawn.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  ShownName =
      GetTextEngine()->GetCroppedString(DescriptionRect.right - DescriptionRect.left, GUIName);
  if (GetSettings()->IsModEnabled(Name))
    SetEnabled();
  else
    SetDisabled();
  // Add-on packs stay installed.
  const bool pack = GUI_GetHost()->IsDLC(Name);
  PUninstallButton->BVisible = !pack;
  PUninstallButton->BEnabled = !pack;
}

void GUI_ModDetails::ShowColour(const LibColor& colour) {
  Red = colour.r;
  Green = colour.g;
  Blue = colour.b;
  Alpha = colour.a;
}

// Sets the look without asking the settings, so Enable can call it before the host has switched
// the mod. Both buttons are set, to leave just one visible whatever was shown before.
void GUI_ModDetails::SetEnabled() {
  StatusText = Cut(GTranslation::GetString(GUI_Mod::kEnabledKey));
  PDisableButton->BVisible = true;
  PDisableButton->BEnabled = true;
  PEnableButton->BVisible = false;
  PEnableButton->BEnabled = false;
  ShowColour(GUI_Mod::kEnabledTint);
}

void GUI_ModDetails::SetDisabled() {
  StatusText = Cut(GTranslation::GetString(GUI_Mod::kDisabledKey));
  PEnableButton->BVisible = true;
  PEnableButton->BEnabled = true;
  PDisableButton->BVisible = false;
  PDisableButton->BEnabled = false;
  ShowColour(GUI_Mod::kDisabledTint);
}

void GUI_ModDetails::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&Rect, ColourWord(Red, Green, Blue, Alpha));
  DrawChildren();
  DrawButtons();
  engine->FillRect(&DescriptionRect, kDescriptionShade);
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float right = static_cast<float>(Rect.right);
  const float top = static_cast<float>(Rect.top);
  const float lower = static_cast<float>(Rect.bottom - kDescriptionBottom);
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(ShownName, left + kTextLeft, top + kNameTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  // The name is flushed before the font changes, so that it is drawn in its own font.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(AuthorLabel, left + kTextLeft, top + kAuthorTop, GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(Author, right - kAuthorRight, top + kAuthorTop, GUI_Host::TextColourBlack,
                       kAuthorWidth, LibTextEngine::ALIGN_RIGHT);
  text->AddQueueString(StatusLabel, left + kTextLeft, lower, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(StatusText, right - kStatusRight, lower, GUI_Host::TextColourBlack,
                       kStatusWidth, LibTextEngine::ALIGN_RIGHT);
  text->ProcessTextQueue(-1);
}

// --- The switches -----------------------------------------------------------------------

void GUI_ModDetails::Enable(uintptr_t value) {
  auto* panel = reinterpret_cast<GUI_ModDetails*>(value);
  if (!panel) return;
  const std::string name = panel->Name;
  panel->SetEnabled();
  GUI_GetHost()->EnableMod(name);
  if (GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow) browser->RefreshStatus();
  GUI_GetMods()->ModsChanged = true;
}

void GUI_ModDetails::Disable(uintptr_t value) {
  auto* panel = reinterpret_cast<GUI_ModDetails*>(value);
  if (!panel) return;
  const std::string name = panel->Name;
  panel->SetDisabled();
  GUI_GetHost()->DisableMod(name);
  if (GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow) browser->RefreshStatus();
  GUI_GetMods()->ModsChanged = true;
}

// The browser's rebuild hands its entries to the window manager and shows
// the first mod left in this panel; nothing of the old mod is read after.
void GUI_ModDetails::Uninstall(uintptr_t value) {
  const auto* panel = reinterpret_cast<const GUI_ModDetails*>(value);
  if (!panel || panel->ConfigPath.empty()) return;
  const std::string config = panel->ConfigPath;
  GUI_Host* host = GUI_GetHost();
  // Add-on packs stay installed, whoever asks.
  if (host->IsDLC(panel->Name)) return;
  const ModRemoval removal = GUI_UninstallMod(config, host->ModInstallFolders());
  // With nothing removed the list is still right, so there is no rescan and ModsChanged is left
  // alone.
  if (removal == ModRemoval::kNothing || removal == ModRemoval::kRefused) return;
  // The host's rescan comes before the browser's Refresh, which builds its entries from the host's
  // list of description files.
  host->RefreshMods();
  if (GUI_ModsBrowser* browser = GUI_ModsBrowser::PTheWindow) browser->Refresh();
  GUI_GetMods()->ModsChanged = true;
}
