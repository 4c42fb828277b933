#include "GUI_MainMenu.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Credits.h"
#include "GUI_Cursor.h"
#include "GUI_DLCBar.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "NonWindowsUtils.h"
#include "PlatformUtils.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

constexpr uint32_t kEscapeScancode = 41;

// The menu once it was made.
GUI_MainMenu* gMade = nullptr;

// The social page's icon within the title art, from the title's top-left
// corner.
constexpr int32_t kSocialLeft = 901;
constexpr int32_t kSocialTop = 91;
constexpr int32_t kSocialRight = 974;
constexpr int32_t kSocialBottom = 162;
// The maker's logo is centred this far above the bottom of the screen.
constexpr int32_t kLogoRise = 94;
// The credits line: a box this wide, along the bottom, centred.
constexpr int32_t kCreditsWidth = 200;
constexpr int32_t kCreditsHeight = 30;
// The buttons' row starts this far above the screen's middle.
constexpr int32_t kButtonsRise = 32;
// The spacers start this far below the title's top.
constexpr int32_t kSpacerTop = 223;
// Labels and texts are cut to this many bytes, at a character boundary.
constexpr size_t kTextBytes = 255;
constexpr uint32_t kBackground = 0xffffffff;
// A pale plate under the credits line, so its black text reads on the
// backdrop's dark ground. It stops this far above the screen's bottom edge:
// a plate that runs into the edge reads as a button cut off by it.
constexpr uint32_t kCreditsPlate = 0xd8ffffff;
constexpr int32_t kCreditsPlateGap = 6;

// The atlas's parts: its upper half is the title, the maker's mark a strip
// of the lower half; the spacer's picture is used down to this row.
constexpr float kTitleUV[4] = {0.0f, 0.0f, 1.0f, 0.5f};
constexpr float kLogoUV[4] = {0.0f, 0.75f, 0.25f, 0.875f};
constexpr float kSpacerUV[4] = {0.0f, 0.0f, 1.0f, 0.609375f};

struct ButtonArt {
  const char* key;
  int32_t normalCell, hoverCell;
};
// By id.
const ButtonArt kButtons[GUI_MainMenu::kButtonCount] = {
    {"MAINMENU_NEWGAME", 42, 43}, {"MAINMENU_LOADGAME", 36, 37}, {"MAINMENU_OPTIONS", 40, 41},
    {"MAINMENU_WEB", 46, 47},     {"MAINMENU_COMPASS", 32, 33},  {"MAINMENU_ACHIEVEMENTS", 50, 51},
    {"MAINMENU_MODS", 38, 39},    {"MAINMENU_HELP", 34, 35},     {"MAINMENU_QUIT", 44, 45},
};

// The menu's add-on bar. There is one at most, and the window manager may
// delete it behind the menu's back (a release of every window), so the
// menu follows it through the single-instance helper rather than a pointer
// of its own.
class MenuDLCBar : public GUI_DLCBar, public GUI_SingleInstance<MenuDLCBar> {
 public:
  MenuDLCBar() : GUI_SingleInstance(this) {}
};

std::string Cut(const char* text) {
  const std::string whole = text ? text : "";
  return whole.substr(0, Utf8CutBytes(whole, kTextBytes));
}

void SizeSpriteTo(BaseSprite* sprite, const RECT& rect) {
  sprite->Width = static_cast<float>(rect.right - rect.left);
  sprite->Height = static_cast<float>(rect.bottom - rect.top);
  sprite->PlaceVerts(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

void Transition(SIM_Presenter::GAMEMODE mode) {
  SIM_Presenter* presenter = SIM_GetPresenter();
  presenter->InitiateTransition();
  presenter->SetGameMode(mode);
}

// A page this build names, in the desktop's browser; a development build
// names none, and then nothing opens.
void OpenPage(const std::string& address, const char* what) {
  if (address.empty()) {
    std::string line = std::string("Main menu: this build names no ") + what;
    GetDebug()->DebugOut(line.c_str());
    return;
  }
  PlatformUtils::LaunchWebPage(address, "");
}

}  // namespace

// --- Button --------------------------------------------------------------------------

GUI_MainMenuButton::GUI_MainMenuButton(const char* labelKey, Callback callback,
                                       const std::string& normalTexture,
                                       const std::string& hoverTexture, uintptr_t id)
    : GUI_ButtonBase(callback, id), normalTexture_(normalTexture), hoverTexture_(hoverTexture) {
  Label = Cut(GTranslation::GetString(labelKey));
  SetTooltip((std::string(labelKey) + "_TT").c_str(), GUI_MainMenu::kTooltipDelay);
  SoundID = SOUND_HEAVYCLICK;
}

GUI_MainMenuButton::~GUI_MainMenuButton() = default;

void GUI_MainMenuButton::BindArt() {
  NormalImage.ForceTexture(normalTexture_);
  HoverImage.ForceTexture(hoverTexture_);
}

void GUI_MainMenuButton::ReleaseArt() {
  NormalImage.Texture = SmartTexture();
  HoverImage.Texture = SmartTexture();
}

// A modal window (the update check's progress) has the player's attention:
// nothing below it may look clickable.
bool GUI_MainMenuButton::ShowsHover() const {
  return GUI_GetWindowManager()->ModalWindows.empty() && MouseInside();
}

void GUI_MainMenuButton::Draw() {
  CTexturedSprite& image = ShowsHover() ? HoverImage : NormalImage;
  image.Width = static_cast<float>(Width);
  image.Height = static_cast<float>(Height);
  image.PlaceLocal(static_cast<float>(Rect.left) + image.Width / 2.0f,
                   static_cast<float>(Rect.top) + image.Height / 2.0f);
  image.Draw();
  if (!Label.empty())
    GetTextEngine()->AddQueueString(
        Label, static_cast<float>(Rect.left), static_cast<float>(Rect.bottom) - kLabelRise,
        GUI_Host::TextColourBlack, static_cast<float>(Width), LibTextEngine::ALIGN_CENTRE);
  GUI_ButtonBase::Draw();
}

// --- Menu ----------------------------------------------------------------------------

GUI_MainMenu::Layout GUI_MainMenu::LayoutFor(int32_t width, int32_t height) {
  Layout layout;
  const int32_t midX = width / 2, midY = height / 2;
  const int32_t x0 = midX - kTitleWidth / 2, y0 = midY - kTitleHeight / 2;
  layout.Title = RECT{x0, y0, x0 + kTitleWidth, y0 + kTitleHeight};
  const int32_t logoTop = height - kLogoRise - kLogoHeight / 2;
  layout.MakerLogo =
      RECT{midX - kLogoWidth / 2, logoTop, midX + kLogoWidth / 2, logoTop + kLogoHeight};
  layout.SocialLink =
      RECT{x0 + kSocialLeft, y0 + kSocialTop, x0 + kSocialRight, y0 + kSocialBottom};
  layout.Credits =
      RECT{midX - kCreditsWidth / 2, height - kCreditsHeight, midX + kCreditsWidth / 2, height};
  layout.CreditsPlate = layout.Credits;
  layout.CreditsPlate.bottom -= kCreditsPlateGap;
  for (int32_t i = 0; i < kButtonCount; ++i) {
    const float left = static_cast<float>(x0) + static_cast<float>(i) * kColumnWidth - kButtonInset;
    // Cut towards zero, as a button holds its rectangle.
    layout.Buttons[i] = RECT{static_cast<int32_t>(left), midY - kButtonsRise,
                             static_cast<int32_t>(left + static_cast<float>(kButtonSize)),
                             midY - kButtonsRise + kButtonSize};
  }
  const float spacerTop = static_cast<float>(y0 + kSpacerTop);
  for (int32_t i = 0; i < kSpacerCount; ++i) {
    const float centre = static_cast<float>(x0) + static_cast<float>(i + 1) * kColumnWidth;
    const float half = static_cast<float>(kSpacerWidth) / 2.0f;
    layout.Spacers[i] =
        Box{centre - half, spacerTop, centre + half, spacerTop + static_cast<float>(kSpacerHeight)};
  }
  return layout;
}

GUI_MainMenu::GUI_MainMenu() {
  for (int32_t id = 0; id < kButtonCount; ++id) {
    const ButtonArt& art = kButtons[id];
    auto* button =
        new GUI_MainMenuButton(art.key, OnClick, kAtlas, kAtlas, static_cast<uintptr_t>(id));
    button->NormalImage.SetUV(kAtlasCells, art.normalCell);
    button->HoverImage.SetUV(kAtlasCells, art.hoverCell);
    AddButton(button);
    buttons_[id] = button;
  }
  for (BaseSprite& spacer : Spacers)
    spacer.SetUV(kSpacerUV[0], kSpacerUV[1], kSpacerUV[2], kSpacerUV[3]);
  Title.SetUV(kTitleUV[0], kTitleUV[1], kTitleUV[2], kTitleUV[3]);
  MakerLogo.SetUV(kLogoUV[0], kLogoUV[1], kLogoUV[2], kLogoUV[3]);
  CreditsText = Cut(GTranslation::GetString("MAINMENU_CREDITS"));
  Resize();
}

// The buttons go with the list; the bar went as the menu was left (or
// with every window at the end).
GUI_MainMenu::~GUI_MainMenu() = default;

void GUI_MainMenu::Initialize() { Initialised = true; }

void GUI_MainMenu::BindArt() {
  SpacerTexture.SetTexture(kSpacerTexture);
  Title.ForceTexture(kAtlas);
  MakerLogo.ForceTexture(kAtlas);
  for (GUI_MainMenuButton* button : buttons_) button->BindArt();
}

void GUI_MainMenu::ReleaseArt() {
  SpacerTexture = SmartTexture();
  Title.Texture = SmartTexture();
  MakerLogo.Texture = SmartTexture();
  for (GUI_MainMenuButton* button : buttons_) button->ReleaseArt();
}

// The shell activates a mode under the renderer lock.
void GUI_MainMenu::Activate() {
  if (!Initialised) Initialize();
  GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
  BindArt();
  LoadDLCBar();
}

void GUI_MainMenu::Deactivate() {
  GUI_GameModeBase::Deactivate();
  MenuDLCBar::Replace();
  ReleaseArt();
}

// The lock is re-entrant: the shell holds it already when it switches to
// the menu.
void GUI_MainMenu::LoadDLCBar() {
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer(__FILE__, __LINE__);
  MenuDLCBar::Replace();
  new MenuDLCBar();
  engine->UnlockRenderer();
}

GUI_DLCBar* GUI_MainMenu::DLCBar() const { return MenuDLCBar::PTheWindow; }

void GUI_MainMenu::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth(), height = engine->GetHeight();
  GUI_BaseElement::SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  const Layout layout = LayoutFor(width, height);
  SizeSpriteTo(&Title, layout.Title);
  SizeSpriteTo(&MakerLogo, layout.MakerLogo);
  SocialLinkRect = layout.SocialLink;
  CreditsRect = layout.Credits;
  for (int32_t i = 0; i < kButtonCount; ++i) {
    const RECT& r = layout.Buttons[i];
    screenkit::Place(buttons_[i], r);
  }
  for (int32_t i = 0; i < kSpacerCount; ++i) {
    const Box& box = layout.Spacers[i];
    Spacers[i].Width = box.Right - box.Left;
    Spacers[i].Height = box.Bottom - box.Top;
    Spacers[i].PlaceVerts(box.Left, box.Top, box.Right, box.Bottom);
  }
}

void GUI_MainMenu::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(kBackground);
  GUI_GetGameBackground()->Draw();
  Title.Draw();
  SpacerTexture.Set();
  for (BaseSprite& spacer : Spacers) spacer.Draw();
  MakerLogo.Draw();
  const RECT plate = LayoutFor(engine->GetWidth(), engine->GetHeight()).CreditsPlate;
  engine->FillRect(&plate, kCreditsPlate);

  GUI_Host* host = GUI_GetHost();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawButtons();
  LibTextEngineUTF8* text = GetTextEngine();
  const float width = static_cast<float>(engine->GetWidth());
  text->AddQueueString(GetSettings()->VersionText(), width - GUI_Host::kVersionBoxRight,
                       GUI_Host::kVersionBoxTop, GUI_Host::TextColourBlack,
                       GUI_Host::kVersionBoxWidth, LibTextEngine::ALIGN_RIGHT);
  if (!CreditsText.empty())
    text->AddQueueString(CreditsText, static_cast<float>(CreditsRect.left),
                         static_cast<float>(CreditsRect.top), GUI_Host::TextColourBlack,
                         static_cast<float>(kCreditsWidth), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
  GUI_GetWindowManager()->Draw();
  GUI_Tooltip::DrawAll(false);
  GUI_GetCursor()->Draw();
}

void GUI_MainMenu::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  if (scancode != kEscapeScancode) return;
  GUI_WindowManager* windows = GUI_GetWindowManager();
  if (windows->DialogActive())
    windows->CloseTopDialog();
  else
    GUI_GetHost()->RequestQuit();
}

void GUI_MainMenu::ProcessInput() {
  GUI_GetWindowManager()->ProcessInput();
  GUIButtonList::ProcessInput();
  const APP_Input* input = GetInput();
  const POINT at{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)};
  if (MakerLogo.IsPointInside(static_cast<float>(at.x), static_cast<float>(at.y)) ||
      PtInRect(&SocialLinkRect, at) || PtInRect(&CreditsRect, at))
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

// A click on the maker's logo opens the home page and goes on to the areas
// below it, as it always has; none of them overlaps the logo.
void GUI_MainMenu::CheckClick() {
  if (GUI_GetWindowManager()->CheckClick()) return;
  const APP_Input* input = GetInput();
  const POINT at{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)};
  if (MakerLogo.IsPointInside(static_cast<float>(at.x), static_cast<float>(at.y))) VisitTalmeric(0);
  if (PtInRect(&CreditsRect, at))
    GUI_Credits::Create();
  else if (PtInRect(&SocialLinkRect, at))
    VisitSocialPage();
  else
    GUIButtonList::CheckClick();
}

void GUI_MainMenu::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void GUI_MainMenu::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

// Quitting only asks: the shell ends the loop once the frame is over, so
// nothing the click is still using goes from under it.
void GUI_MainMenu::OnClick(uintptr_t id) {
  switch (id) {
    case BUTTON_NEWGAME:
      Transition(SIM_Presenter::GAMEMODE_CHOOSEMISSION);
      break;
    case BUTTON_LOADGAME:
      // Never the shell's plain mode in its place: its Escape ends the game.
      if (GUI_GetHost()->HasMode(SIM_Presenter::GAMEMODE_LOADGAME))
        Transition(SIM_Presenter::GAMEMODE_LOADGAME);
      else
        GetDebug()->DebugOut("Main menu: there is no load-game screen yet; nothing opens");
      break;
    case BUTTON_OPTIONS:
      Transition(SIM_Presenter::GAMEMODE_OPTIONS);
      break;
    case BUTTON_WEB:
      VisitTalmeric(0);
      break;
    case BUTTON_COMPASS:
      Transition(SIM_Presenter::GAMEMODE_COMPASS);
      break;
    case BUTTON_ACHIEVEMENTS:
      Transition(SIM_Presenter::GAMEMODE_ACHIEVEMENTS);
      break;
    case BUTTON_MODS:
      Transition(SIM_Presenter::GAMEMODE_MODS);
      break;
    case BUTTON_HELP:
      PlatformUtils::LaunchFile(kManual, true);
      break;
    case BUTTON_QUIT:
      GUI_GetHost()->RequestQuit();
      break;
    default:
      break;
  }
}

void GUI_MainMenu::VisitTalmeric(uintptr_t) { OpenPage(GetSettings()->HomePage(), "home page"); }

void GUI_MainMenu::VisitSocialPage() { OpenPage(GetSettings()->SocialPage(), "social page"); }

GUI_MainMenu* GUI_GetMainMenu() {
  static GUI_MainMenu menu;
  gMade = &menu;
  return &menu;
}

void GUI_ReleaseMainMenu() {
  if (!gMade) return;
  MenuDLCBar::Replace();
  gMade->ReleaseArt();
}
