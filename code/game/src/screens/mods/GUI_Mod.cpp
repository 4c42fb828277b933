#include "GUI_Mod.h"

#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ModsDialog.h"
#include "GUI_Sounds.h"
#include "IniLoader.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

const char kBackgroundTexture[] = "window_background.dds";
// Each text keeps at most this many bytes.
constexpr size_t kTextBytes = 255;
// The texts' places inside the entry, and the status's box from the right.
constexpr float kTextLeft = 20.0f;
constexpr float kNameTop = 10.0f;
constexpr float kAuthorTop = 30.0f;
constexpr float kStatusTop = 50.0f;
constexpr float kStatusRight = 220.0f;
constexpr float kStatusWidth = 200.0f;
constexpr float kClickVolume = 1.0f;

std::string Cut(const std::string& text) { return text.substr(0, Utf8CutBytes(text, kTextBytes)); }

}  // namespace

GUI_Mod::GUI_Mod(const std::string& configPath) : ConfigPath(configPath) {
  Background.SetTexture(kBackgroundTexture);
  IniLoader ini;
  ini.LoadSection("config", configPath);
  Author = Cut(ini.GetValue("author"));
  GUIName = Cut(ini.GetValue("guiname"));
  Name = ini.GetValue("name");
  RefreshStatus();
}

GUI_Mod::~GUI_Mod() = default;

void GUI_Mod::RefreshStatus() {
  BEnabled = GetSettings()->IsModEnabled(Name);
  StatusText = Cut(GTranslation::GetString(BEnabled ? kEnabledKey : kDisabledKey));
  Background.SetColor(BEnabled ? kEnabledTint : kDisabledTint);
}

void GUI_Mod::Resize() {
  Background.SetPosition(Rect, kCornerSize, true);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  // The part of the name that fits on one line, with no dots.
  ShownName = GetTextEngine()->GetCroppedString(Rect.right - Rect.left - kNameRoom, GUIName);
  GUI_WindowBase::Resize();
}

void GUI_Mod::Draw() {
  if (!BVisible) return;
  Background.Draw();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Rect.left);
  const float top = static_cast<float>(Rect.top);
  text->AddQueueString(ShownName, left + kTextLeft, top + kNameTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(Author, left + kTextLeft, top + kAuthorTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(StatusText, static_cast<float>(Rect.right) - kStatusRight, top + kStatusTop,
                       GUI_Host::TextColourBlack, kStatusWidth, LibTextEngine::ALIGN_RIGHT);
}

void GUI_Mod::ProcessInput() {
  if (BVisible && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

// The path is copied first: showing it rebuilds nothing, but the entry is
// the browser's to replace.
bool GUI_Mod::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  const std::string path = ConfigPath;
  if (GUI_ModsDialog* dialog = GUI_ModsDialog::PTheWindow) {
    dialog->ShowDetails(path);
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  }
  return true;
}
