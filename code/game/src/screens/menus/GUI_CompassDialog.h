// The political compass: every election the player has won, in any game,
// as a marker on the grid of economic left and right against social
// conservatism and liberalism, with a button that clears them. It reads the
// stored results ("compass.ini" in the user folder) and the mission list;
// it holds nothing of the game being played. The compass game mode opens it
// and closes it as it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

struct SIM_CompassEntry;
class GUI_ButtonText;
class GUI_CompassGrid;
class GUI_IconButton;
class GUI_Tooltip;

// A friend's result, as an online friends list would give it. Nothing on
// this platform fills the list, so the dialog's friends view stays empty
// and its button hidden.
struct GUI_CompassFriend {
  std::string Name;
  // The friend's picture.
  std::string PictureName;
  float Socialism = 0.5f;
  float Liberalism = 0.5f;
  // The position is known.
  bool BReady = false;
};

// The friends the friends view shows, and whether they changed since the
// view last read them. Empty here.
struct GUI_CompassFriends {
  std::vector<GUI_CompassFriend> Friends;
  bool BChanged = false;
};
GUI_CompassFriends* GUI_GetCompassFriends();

// One stored result (or one friend's) on the grid. Its element name is its
// tooltip's heading.
class GUI_CompassEntry : public GUI_WindowBase {
 public:
  enum KIND : int32_t { KIND_RESULT = 0, KIND_FRIEND = 1 };
  // The picture of a result whose mission is no longer known.
  static constexpr const char* kUnknownTexture = "ui_icon_base.dds";
  static constexpr LibColor kUnknownColour = {150, 150, 150, 255};
  static constexpr const char* kFrameTexture = "window_background.dds";
  // A friend's frame is this much larger than the picture.
  static constexpr float kFrameScale = 1.35f;
  // Icons are a fifteenth of the grid's side, kept within these.
  static constexpr int32_t kIconDivisor = 15;
  static constexpr int32_t kMinIcon = 32;
  static constexpr int32_t kMaxIcon = 128;
  // Frames the mouse must rest on a result before its tooltip shows.
  static constexpr int32_t kTooltipDelay = 20;

  // A stored result, plotted on the grid at once. A result whose mission
  // is not known shows the plain marker in grey under its stored name; the
  // missing mission is reported once per name.
  GUI_CompassEntry(const SIM_CompassEntry* entry, const GUI_CompassGrid* grid);
  // A friend, plotted once the friend's position is known.
  GUI_CompassEntry(const GUI_CompassFriend* friendEntry, const GUI_CompassGrid* grid);
  ~GUI_CompassEntry() override;

  // The icon's side for a grid's side.
  static int32_t IconSizeFor(int32_t side);
  // Names already reported as missing missions (kept for the process).
  static std::set<std::string>& ReportedMissing();

  // Plots the marker and makes its tooltip (once: a second call is a fault).
  void SetValues(float liberalism, float socialism);
  void Draw() override;
  void ProcessInput() override;

  CTexturedSprite Icon;
  CTexturedSprite FrameSprite;
  KIND Kind = KIND_RESULT;
  bool BPositioned = false;
  float PlottedX = 0.0f;
  float PlottedY = 0.0f;
  const GUI_CompassFriend* PFriend = nullptr;  // not owned
  std::unique_ptr<GUI_Tooltip> PTooltip;
  // The result's date, the tooltip's third line.
  std::string DateText;
  // The tooltip's heading: the mission as the player knows it (its name
  // when it has no other).
  std::string Heading;
  // The mission was not found.
  bool BUnknownMission = false;
  // The top marker under the pointer (GUI_MarkTopMarker).
  bool BOnTop = false;

 private:
  const GUI_CompassGrid* grid_;  // the dialog's painter, not owned
};

class GUI_CompassDialog : public GUI_WindowBase, public GUI_SingleInstance<GUI_CompassDialog> {
 public:
  // Where it was opened from: over another screen (Quit closes only the
  // dialog) or as the compass game mode (Quit returns to the main menu).
  enum ORIGIN : int32_t { ORIGIN_DIALOG = 0, ORIGIN_GAMEMODE = 1 };

  // The window's height is the screen's less this; its width the height
  // plus kExtraWidth, or the screen's when that is no less.
  static constexpr int32_t kHeightRoom = 50;
  static constexpr int32_t kExtraWidth = 400;
  static constexpr float kCornerSize = 32.0f;
  static constexpr int32_t kGridInset = 100;

  // Where everything stands for a screen size.
  struct Layout {
    RECT window, grid, quit, clear, local, friends;
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // Closes an open compass and opens a new one.
  static void Create(ORIGIN origin);
  // Closes the open one, if any.
  static void Close();
  // The buttons' callbacks, on the open dialog.
  static void Quit(uintptr_t value);
  static void Clear(uintptr_t value);
  static void ReallyClear(uintptr_t value);
  static void ShowLocal(uintptr_t value);
  static void ShowSteam(uintptr_t value);

  explicit GUI_CompassDialog(ORIGIN origin);
  ~GUI_CompassDialog() override;

  void Resize() override;
  void Draw() override;
  void ProcessInput() override;
  // The markers made again: the stored results, or nothing in the friends
  // view (its markers come with the friend list).
  void Populate();

  Layout Places{};
  GUI_IconButton* PQuitButton = nullptr;  // one of the buttons
  GUI_WindowBackground Background;
  std::string Title;
  GUI_CompassGrid* PGrid = nullptr;  // a child
  std::string Descriptions[2];
  ORIGIN Origin;
  bool BFriendsMode = false;
  GUI_ButtonText* PClearButton = nullptr;    // one of the buttons
  GUI_ButtonText* PLocalButton = nullptr;    // one of the buttons
  GUI_ButtonText* PFriendsButton = nullptr;  // one of the buttons
  std::vector<GUI_CompassEntry*> Markers;    // children

 private:
  void DeleteMarkers();
  void AddFriendMarkers();
};
