// The achievements window: the player's achievements as a scrolling grid
// of tiles over the national flag, with the overall progress. Opened from
// the main screen's control panel (behind a transition) and as the
// achievements game mode (without one); closing it takes a transition's
// picture either way, as it is asked to go (its close button, Escape, the
// mode's way out), while it still shows.
//
// Full screen and modal; at most one exists (PTheWindow). It reads the
// achievements list when it opens: each tile keeps its achievement's
// pointer and copies of what it shows, and no destructor reads them. The
// list lives across games, but the window is one of the game's windows all
// the same and the flow closes it before a load, a new game or a turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

class GUI_AchievementProgress;
class GUI_IconButton;
class GUI_ScrollingWindow;
class GUI_TextContainer;
class SIM_Achievement;

// One achievement's tile: its picture, its name and its description. A
// locked one shows its picture in grey and its texts faint, and its
// description does not scroll.
class GUI_Achievement : public GUI_WindowBase {
 public:
  static constexpr int32_t kIconSize = 128;
  static constexpr const char* kLockedEffect = "locked_achievement.fx";
  // A locked tile's texts: black at alpha 32.
  static constexpr uint32_t kLockedTextColour = 0x20000000;

  // Where a tile's pieces lie.
  struct Places {
    RECT icon = {0, 0, 0, 0};
    float nameX = 0.0f;
    float nameY = 0.0f;
    RECT description = {0, 0, 0, 0};
  };
  static Places PlacesFor(const RECT& tile);

  explicit GUI_Achievement(SIM_Achievement* achievement);
  ~GUI_Achievement() override;

  // The tile on its rectangle, its description filled in again; nothing of
  // it takes the mouse outside the clip.
  void Place(const RECT& rect, const RECT& clip);
  void Draw() override;

  SIM_Achievement* PAchievement = nullptr;  // not owned
  CTexturedSprite Icon;
  uint32_t TextColour;
  // Copied from the achievement when the tile is made.
  bool BUnlocked = false;
  GUI_TextContainer* PDescription = nullptr;  // a child
  std::string Name;
  std::string Description;
  // The name as it fits beside the picture, set when the tile is placed.
  std::string ShownName;
};

class GUI_Achievements : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_Achievements> {
 public:
  // Three columns from this screen width on; once set, the window keeps
  // them whatever size the screen takes later.
  static constexpr int32_t kWideFrom = 1680;
  static constexpr int32_t kRowHeight = 160;
  static constexpr const char* kTitleKey = "ACHIEVEMENTS_TITLE";
  // The title is cut at this many bytes, on a character boundary.
  static constexpr size_t kTitleBytes = 255;

  // Where everything lies on a screen of that size; `wide` stays set once
  // it was.
  struct Layout {
    bool wide = false;
    RECT panel = {0, 0, 0, 0};
    RECT progress = {0, 0, 0, 0};
    RECT client = {0, 0, 0, 0};  // the tiles' room, and their clip
    RECT scrollBar = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height, bool wide);

  // The tiles a scroll position shows: from the position's row on, as long
  // as a row starts above the client's bottom. A row counts as visible only
  // when it fits whole. A position past the last rows is brought back so
  // that the grid ends with its last row.
  struct Tile {
    int32_t index = 0;
    RECT rect = {0, 0, 0, 0};
  };
  struct Grid {
    int32_t columns = 0;
    int32_t columnWidth = 0;
    int32_t rows = 0;
    int32_t visibleRows = 0;
    int32_t maxScroll = 0;
    int32_t position = 0;  // the row shown first
    std::vector<Tile> tiles;
  };
  static Grid GridFor(const RECT& client, int32_t tiles, bool wide, int32_t position);

  // From the control panel: behind a transition (leaving the achievements
  // mode for the main menu first when it is the current one).
  static void Create();
  // The achievements mode's own window, opened and closed with the mode.
  static void CreateScreen();
  static void CloseScreen();
  // The close button: the window goes, and the achievements mode, when it
  // is the current one, gives way to the main menu.
  static void Close(uintptr_t value);

  GUI_Achievements();
  ~GUI_Achievements() override;

  void Draw() override;
  void Resize() override;
  // The grid, a row a step.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // One tile per achievement, in the list's order, then the grid.
  void Populate();
  // The tiles of the scroll position become children in their places; the
  // others are detached (neither drawn nor offered the mouse).
  void ArrangeIcons();

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  // Every tile, in the list's order; each is a child only while shown.
  std::vector<std::unique_ptr<GUI_Achievement>> Tiles;
  RECT PanelRect = {0, 0, 0, 0};
  GUI_IconButton* PCloseButton = nullptr;  // one of the buttons
  GUI_WindowBackground Background;
  std::unique_ptr<GUI_AchievementProgress> PProgress;  // not a child
  RECT ClientRect = {0, 0, 0, 0};
  std::string Title;
  bool BWide = false;
  std::vector<GUI_Achievement*> Shown;  // of Tiles, in grid order
};
