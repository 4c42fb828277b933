// The main menu, game mode 3: the hub of the front end. The title art with a
// row of nine buttons over it (new game, load game, options, the maker's
// home page, the political compass, achievements, mods, the manual, quit),
// the version text, the credits line, the maker's logo and the social page's
// icon, and the add-on bar. It reads no simulation data; the only windows it
// opens are the credits and the add-on bar, which hold nothing of a game.
//
// The update check is the shell's: it polls it every frame whatever the
// screen, so the menu's Draw does not.
#pragma once

#include <cstdint>
#include <string>

#include "BaseSprite.h"
#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"
#include "SmartTexture.h"

class GUI_DLCBar;

// One of the nine: a cell of the menu's atlas, another while the mouse is
// over it, and its label under the picture.
class GUI_MainMenuButton : public GUI_ButtonBase {
 public:
  // The label's top, this far above the button's bottom edge.
  static constexpr float kLabelRise = 20.0f;

  // The label and the tooltip ("<key>_TT") are translated once, here; the
  // pictures load with the menu's art (BindArt).
  GUI_MainMenuButton(const char* labelKey, Callback callback, const std::string& normalTexture,
                     const std::string& hoverTexture, uintptr_t id);
  ~GUI_MainMenuButton() override;

  // Under the renderer lock: both pictures' textures looked up afresh.
  void BindArt();
  void ReleaseArt();

  // The hover picture shows only while no modal window is open.
  void Draw() override;
  // True when the hover picture shows this frame.
  bool ShowsHover() const;

  CTexturedSprite NormalImage;
  CTexturedSprite HoverImage;
  std::string Label;

 private:
  std::string normalTexture_;
  std::string hoverTexture_;
};

class GUI_MainMenu : public GUI_GameModeBase, public GUIButtonList {
 public:
  // The nine buttons' ids, in the row's order.
  enum BUTTON : uint32_t {
    BUTTON_NEWGAME = 0,
    BUTTON_LOADGAME = 1,
    BUTTON_OPTIONS = 2,
    BUTTON_WEB = 3,
    BUTTON_COMPASS = 4,
    BUTTON_ACHIEVEMENTS = 5,
    BUTTON_MODS = 6,
    BUTTON_HELP = 7,
    BUTTON_QUIT = 8,
  };
  static constexpr int32_t kButtonCount = 9;
  static constexpr int32_t kSpacerCount = kButtonCount - 1;

  // The art.
  static constexpr const char* kAtlas = "mainmenu_atlas.dds";
  static constexpr const char* kSpacerTexture = "mainmenu_spacer.dds";
  // The manual, in the install folder.
  static constexpr const char* kManual = "DUVozidi.zaz";
  // The atlas is an 8 x 8 grid of cells for the buttons' pictures.
  static constexpr int32_t kAtlasCells = 64;
  static constexpr int32_t kTitleWidth = 1024;
  static constexpr int32_t kTitleHeight = 512;
  static constexpr int32_t kLogoWidth = 256;
  static constexpr int32_t kLogoHeight = 128;
  static constexpr int32_t kSpacerWidth = 4;
  static constexpr int32_t kSpacerHeight = 156;
  static constexpr int32_t kButtonSize = 128;
  // The row: nine columns across the title, each button centred in its own.
  static constexpr float kColumnWidth = 113.77778f;
  static constexpr float kButtonInset = 7.1111107f;
  // The tooltips wait this many frames.
  static constexpr int32_t kTooltipDelay = 60;

  // A box of sprite corners, which may fall between pixels.
  struct Box {
    float Left, Top, Right, Bottom;
  };
  // Where everything lies on a screen of width x height.
  struct Layout {
    RECT Title;
    RECT MakerLogo;
    RECT SocialLink;
    RECT Credits;
    // The pale plate drawn under the credits line, clear of the screen's edge.
    RECT CreditsPlate;
    RECT Buttons[kButtonCount];  // as the buttons hold them, cut to whole pixels
    Box Spacers[kSpacerCount];
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  GUI_MainMenu();
  ~GUI_MainMenu() override;

  void Draw() override;
  // The keyboard handler first; then Escape closes the top dialog or, with
  // none open, asks the shell to end the program once the frame is over.
  void HandleKey(uint32_t scancode) override;
  void ProcessInput() override;
  void CheckClick() override;
  // The theme, the art, then a new add-on bar (the installed states read
  // afresh). A first activation also initialises the menu: the shell cannot
  // name this screen, so it is the menu's own first step.
  void Activate() override;
  // The add-on bar and the art go.
  void Deactivate() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  void Initialize();
  // The textures are held only while the menu is active: they load under
  // the renderer lock as it becomes current, found afresh after the engine
  // started again, and go as it is left.
  void BindArt();
  void ReleaseArt();
  // Under the renderer lock: the old bar goes, a new one reads the list.
  void LoadDLCBar();
  void RefreshDLC() {}

  // The buttons' callback, by id.
  static void OnClick(uintptr_t id);
  // The maker's home page, when this build names one.
  static void VisitTalmeric(uintptr_t);
  // The product's social page, likewise.
  static void VisitSocialPage();

  // The add-on bar while the menu is active, else null; deleted through
  // the window manager (which may also have deleted it: then null).
  GUI_DLCBar* DLCBar() const;
  // The nine buttons, by id (the button list owns them).
  GUI_MainMenuButton* Button(int32_t id) const { return buttons_[id]; }

  bool Initialised = false;
  SmartTexture SpacerTexture;
  BaseSprite Spacers[kSpacerCount];
  CTexturedSprite Title;
  CTexturedSprite MakerLogo;
  RECT SocialLinkRect = {0, 0, 0, 0};
  RECT CreditsRect = {0, 0, 0, 0};
  std::string CreditsText;

 private:
  GUI_MainMenuButton* buttons_[kButtonCount] = {};  // held by the button list
};

// The single main menu, made on first use and kept to the end.
GUI_MainMenu* GUI_GetMainMenu();
// As the shell lets go of everything: the menu's bar and art, if the menu
// was ever made (it is not made for this).
void GUI_ReleaseMainMenu();
