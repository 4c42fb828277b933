// The block in the middle of the map: one strip per voter group (its name,
// its share of the electorate, its happiness and an arrow when that moved
// markedly since last turn) and, along the bottom, the polls bar with the
// player's vote share. A strip is a map icon, so it lights with the effect
// lines that reach its group; a click on a strip opens the group's window,
// a click on the polls bar the voting intentions.
//
// The game flow builds the cluster whenever the map's widgets are built
// (a new game, each turn, a load) and closes it before the groups go, so
// the values it shows are taken when it is built or resized. The policy
// icons keep clear of its rectangle.
#pragma once

#include "BaseSprite.h"
#include "GCachedString.h"
#include "GUI_IconBase.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Tooltip;
class GUI_ValueBar;
class SIM_VoterType;

class GUI_VoterTypeStrip : public GUI_IconBase {
 public:
  // The element name is this followed by the group's name.
  static constexpr const char* kElementPrefix = "VOTERSTRIP_";
  // A happiness that moved by more than this since last turn shows an arrow.
  static constexpr float kArrowChange = 0.1f;
  static constexpr float kArrowSize = 10.0f;
  // The arrow stands this far beyond the happiness bar's end.
  static constexpr float kArrowGap = 10.0f;
  static constexpr LibColor kRiseColour = {6, 192, 6, 255};
  static constexpr LibColor kFallColour = {192, 6, 6, 255};
  // The arrow is never fully opaque.
  static constexpr float kArrowAlpha = 244.0f;
  // A strip lights once the mouse has rested more frames than this, far
  // sooner than a map icon.
  static constexpr int32_t kStripRestFrames = 5;

  // Ties the strip to the group (not owned) and makes its happiness bar.
  explicit GUI_VoterTypeStrip(SIM_VoterType* voterType);
  ~GUI_VoterTypeStrip() override;

  // Lays the back, the bar, the frame and the name out on the strip's
  // rectangle and takes the group's values.
  void Resize() override;
  // The arrow, the share bar and the happiness bar from the group now.
  void Refresh();
  // Lights the strip and its lines after a short rest; sets no ring colour.
  void Update() override;
  void Draw() override;
  // The click sound, the tutorial and the group's window, when the gate
  // allows the strip.
  void Click() override;
  // The whole rectangle, not a disc.
  bool PointInside(float x, float y) const override;

  BaseSprite Back;
  BaseSprite ShareBar;
  CTexturedSprite Arrow;
  bool BArrowShown = false;
  LibColor ArrowColour = kRiseColour;
  RECT FrameRect = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  GCachedString NameString;
  std::string NameText;
  SIM_VoterType* PVoterType = nullptr;  // not owned
  std::unique_ptr<GUI_ValueBar> PHappinessBar;
};

class GUI_PollsBar : public GUI_WindowBase {
 public:
  static constexpr const char* kElementName = "POLLSBAR";
  // The tooltip waits this many resting frames.
  static constexpr int32_t kTooltipDelay = 20;

  // Registers with the window manager; the cluster then adopts it.
  GUI_PollsBar();
  ~GUI_PollsBar() override;

  // Pings the tooltip and asks for the hand while the mouse is on the bar.
  void ProcessInput() override;
  // The vote share's bar and the label, at the map's fade.
  void Draw() override;
  // Takes every click on the bar; a click the gate allows opens the voting
  // intentions.
  bool CheckClick(float x, float y) override;

  std::unique_ptr<GUI_Tooltip> PTooltip;
  GUI_ValueBar* PBar = nullptr;  // a child: the window owns it
  std::string Label;
};

class GUI_VoterTypeCluster : public GUI_WindowBase,
                             public GUI_SingleInstance<GUI_VoterTypeCluster> {
 public:
  // The block's size, centred on the screen.
  static constexpr float kWidth = 480.0f;
  static constexpr float kHeight = 321.0f;
  static constexpr int32_t kPollsBarHeight = 27;
  static constexpr int32_t kStripsPerRow = 3;
  static constexpr int32_t kCellWidth = 160;
  static constexpr int32_t kCellHeight = 42;
  static constexpr int32_t kStripInset = 2;
  static constexpr int32_t kFrameMargin = 15;
  static constexpr float kFrameCorner = 32.0f;

  // The block's rectangle on a screen of that size, and the frame drawn
  // around it.
  static RECT BlockFor(int32_t screenWidth, int32_t screenHeight);
  static RECT FrameFor(int32_t screenWidth, int32_t screenHeight);

  // A new cluster, the open one deleted first.
  static void Open();
  // The open cluster deleted, with its strips and polls bar.
  static void Close();

  GUI_VoterTypeCluster();
  ~GUI_VoterTypeCluster() override;

  // The block, the polls bar, the frame and the strips on the screen's
  // centre.
  void Resize() override;
  // The frame, at the map's fade; the main screen draws it under the icons.
  void DrawBackground();
  // The polls bar.
  void Draw() override;
  // A strip under the mouse takes the click; else the window's own
  // handling, which keeps any click inside the block from the map.
  bool CheckClick(float x, float y) override;
  // Every strip takes its group's values again.
  void Refresh();
  // The strips placed again, as Resize places them.
  void ArrangeStrips();

  // One per group, in the voter manager's order.
  std::vector<std::unique_ptr<GUI_VoterTypeStrip>> Strips;
  RECT FrameRect = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  GUI_PollsBar* PPollsBar = nullptr;  // a child: the window owns it

 private:
  void AddStrips();
};
