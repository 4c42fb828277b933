#include "GUI_DLCBar.h"

#include "CSV.h"
#include "GEngine.h"
#include "GFile.h"
#include "GUI_Host.h"
#include "GUI_RendererLockCheck.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "Utils.h"

namespace {

// Each icon is a square of this side, the bar one icon high.
constexpr int32_t kIconSize = 120;
// The bar's top stands this far above the screen's bottom (it ends 70
// pixels above it).
constexpr int32_t kTopFromBottom = 190;
constexpr const char* kBackgroundTexture = "window_background.dds";

// The archive part of a mod's description-file path ("data/mods/x.zip" of
// "data/mods/x.zip/data/mods/x.txt"); empty for a mod in a folder. The
// folders take the letters the disk has; the extension stays in the lower
// case the file layer knows an archive path by.
std::string ModArchive(const std::string& configFile) {
  size_t extensionLength = 0;
  const size_t at = PlatformUtils::FindArchiveExtension(configFile, &extensionLength);
  if (at == std::string::npos) return std::string();
  const size_t end = at + extensionLength;
  std::string archive = PlatformUtils::CorrectFileName(configFile.substr(0, end));
  if (archive.size() != end) return configFile.substr(0, end);
  archive.replace(at, extensionLength, configFile, at, extensionLength);
  return archive;
}

}  // namespace

GUI_DLCBar::GUI_DLCBar() {
  GUI_ExpectRendererLock(__FILE__, __LINE__);
  // The main menu owns the bar and deletes it as it leaves; it holds
  // nothing of a game.
  BCloseOnRestart = false;
  BuildDLCList();
  AddToGUI();
}

GUI_DLCBar::~GUI_DLCBar() = default;

void GUI_DLCBar::Draw() {
  if (!BVisible) return;
  DrawChildren();
  GUI_WindowBase::Draw();
}

void GUI_DLCBar::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t count = static_cast<int32_t>(Icons.size());
  const int32_t left = engine->GetWidth() - count * kIconSize;
  const int32_t top = engine->GetHeight() - kTopFromBottom;
  SetPosition(static_cast<float>(left), static_cast<float>(top),
              static_cast<float>(left + count * kIconSize), static_cast<float>(top + kIconSize));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = left + i * kIconSize;
    Icons[static_cast<size_t>(i)]->SetPosition(static_cast<float>(x), static_cast<float>(top),
                                               static_cast<float>(x + kIconSize),
                                               static_cast<float>(top + kIconSize));
  }
  GUI_WindowBase::Resize();
}

void GUI_DLCBar::BuildDLCList() {
  KillChildren();
  Icons.clear();
  Packages = ReadDLCList();
  if (Packages.empty()) return;
  for (const SIM_DLCPackage& package : Packages) {
    auto* icon = new GUI_DLC_Icon(package);
    AddChild(icon);
    Icons.push_back(icon);
    icon->Background.SetTexture(kBackgroundTexture);
  }
  Resize();
}

bool GUI_DLCBar::FindZIPDLC(const std::string& path) {
  for (const std::string& configFile : GUI_GetHost()->ModConfigFiles()) {
    const std::string archive = ModArchive(configFile);
    if (!archive.empty() && GFile::FileExists(archive + "/" + path)) return true;
  }
  return false;
}

std::vector<SIM_DLCPackage> GUI_DLCBar::ReadDLCList() {
  std::vector<SIM_DLCPackage> packages;
  IniLoader list;
  list.LoadSection(kListSection, kListFile);
  for (const auto& entry : list.GetEntries()) {
    SIM_DLCPackage package = ParsePackage(entry->value);
    package.Installed = IsInstalled(package.Id);
    packages.push_back(std::move(package));
  }
  return packages;
}

SIM_DLCPackage GUI_DLCBar::ParsePackage(const std::string& value) {
  CSV fields;
  fields.Initialise(value.substr(0, Utf8CutBytes(value, kValueBytes)).c_str(), ',');
  SIM_DLCPackage package;
  package.Id = fields.GetNextString();
  package.Name = fields.GetNextString();
  package.IconTexture = fields.GetNextString();
  package.StoreAddress = fields.GetNextString();
  package.Extra = fields.GetNextString();
  package.ExtraNumber = fields.GetNextInt();
  return package;
}

bool GUI_DLCBar::IsInstalled(const std::string& id) {
  const std::string marker = std::string(kInstallsFolder) + id + ".txt";
  // The id comes from a data file: it names a file in the installs folder
  // and nowhere else.
  if (!GFile::IsContainedPath(marker)) return false;
  return GFile::FileExists(marker) || FindZIPDLC(marker);
}
