// The bar across the top of the map while a game is played. From left to
// right: the player's political capital (only while the option is on), the
// money box, the time line that fills towards the next election, and the
// control panel with the next-turn button. Its height is the margin the
// map's icons keep free at the top.
//
// The game flow builds the strip first whenever it builds the map's widgets
// (a new game, each turn, a load, a cancelled policy) and closes it when a
// game ends or before a saved game is read, so it holds nothing of the game
// beyond that: what it shows is read at each draw (capital, election
// progress, the turns left in the time line's tooltip) or at each Refresh
// (the panel's buttons, the money figures).
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_ControlPanel;
class GUI_FinanceSummary;
class GUI_Tooltip;
class GUI_ValueBar;

// How far the term has run, as a bar, with the turns left in its tooltip.
// A click on it is taken and does nothing.
class GUI_TimeLine : public GUI_WindowBase {
 public:
  static constexpr int32_t kTooltipDelay = 20;
  // The tooltip stands this far right of and above the mouse.
  static constexpr float kTooltipOffset = 30.0f;
  static constexpr float kIconSize = 32.0f;
  // The icon's centre from the left edge, and the gaps around the bar.
  static constexpr float kIconCentre = 26.0f;
  static constexpr float kBarGap = 10.0f;
  static constexpr float kBarHalfHeight = 10.0f;
  // The bar is always this blue, full or empty.
  static constexpr LibColor kFillTop = {44, 158, 255, 255};
  static constexpr LibColor kFillBottom = {4, 110, 160, 255};

  GUI_TimeLine();
  ~GUI_TimeLine() override;

  void Initialise();
  // Nothing to reset: everything shown is read at each draw.
  void Reset() {}
  void Resize() override;
  void Draw() override;
  // The tooltip's count is read again whenever it is shown.
  void ProcessInput() override;

  // "Time left until the next election (N quarters)".
  static std::string TooltipText(int32_t turnsLeft);

  CTexturedSprite Icon;
  GUI_ValueBar* PBar = nullptr;  // a child: the window owns it
  std::unique_ptr<GUI_Tooltip> PTooltip;

 private:
  // The count the tooltip's text was written for.
  int32_t shownTurns_ = 0;
};

// The player's political capital; a click opens the cabinet.
class GUI_PoliticalCapital : public GUI_WindowBase {
 public:
  static constexpr const char* kElementName = "TOPSTRIP_POLITICAL_CAPITAL";
  static constexpr const char* kTooltipKey = "POLITICAL_CAPITAL_TOOLTIP";
  static constexpr int32_t kTooltipDelay = 20;
  static constexpr int32_t kIconCell = 22;
  static constexpr uint32_t kTextColour = 0xff3d3d3d;

  GUI_PoliticalCapital();
  ~GUI_PoliticalCapital() override;

  void Initialise();
  bool CheckClick(float x, float y) override;
  void Resize() override;
  void Draw() override;

  // The texts the box shows for the points: at full scale a "+" and the
  // number apart, in the compact strip one "+<n>" (and no number apart).
  struct Texts {
    std::string plus;
    std::string number;
  };
  static Texts TextsFor(int32_t points, bool compact);

  CTexturedSprite Icon;
  std::unique_ptr<GUI_Tooltip> PTooltip;

 private:
  // The width of the text that ends the box, measured again only when the
  // points or the strip's size change, not in every frame.
  std::string measuredText_;
  float measuredWidth_ = 0.0f;
};

class GUI_TopStrip : public GUI_WindowBase, public GUI_SingleInstance<GUI_TopStrip> {
 public:
  // The strip's height at program start and on back buffers wider than
  // kCompactWidth, and the compact strip's on the others.
  static constexpr int32_t kFullHeight = 62;
  static constexpr int32_t kCompactHeight = 52;
  static constexpr int32_t kCompactWidth = 1024;
  static constexpr float kCompactScale = 0.85f;
  // The strip reaches this far past both screen edges.
  static constexpr int32_t kOverhang = 15;
  // The pictures: the left cap, the stretched middle and the right end.
  static constexpr const char* kBackTexture = "ui_topstrip_bg.dds";
  static constexpr const char* kRightTexture = "ui_topstrip_rightmost.dds";
  static constexpr const char* kSpacerTexture = "ui_topstrip_spacer.bmp";
  static constexpr float kLeftCapWidth = 32.0f;
  static constexpr float kRightEndWidth = 70.0f;
  static constexpr float kRightEndU = 0.453125f;
  static constexpr float kBackHeight = 128.0f;
  // The backgrounds start this far above the screen.
  static constexpr float kBackRise = 20.0f;
  static constexpr float kDividerWidth = 4.0f;
  static constexpr float kDividerHeightShare = 0.91f;
  // The boxes: the first starts this far in, they are this far from the
  // middle up and down (the time line less), the capital this wide.
  static constexpr int32_t kFirstBoxLeft = 20;
  static constexpr int32_t kBoxHalfHeight = 24;
  static constexpr int32_t kTimeLineHalfHeight = 10;
  static constexpr float kCapitalWidth = 90.0f;
  // The control panel: its nine buttons' room at full scale, and the room
  // of the next-turn button beside them.
  static constexpr float kPanelButtonsWidth = 486.0f;
  static constexpr int32_t kPanelEndWidth = 70;

  // The three dividers: after the capital box, and at both ends of the
  // time line.
  enum DIVIDER : int32_t { DIVIDER_CAPITAL = 0, DIVIDER_TIMELINE_LEFT, DIVIDER_TIMELINE_RIGHT };
  static constexpr int32_t kDividerCount = 3;

  // The bar's height in pixels: the icon layout reads it. Rewritten by
  // every layout.
  static inline int32_t TOPSTRIPHEIGHT = kFullHeight;

  // The money box's width and columns for a strip of that width.
  struct SummaryLayout {
    int32_t width;
    int32_t columns;
  };
  static SummaryLayout SummaryFor(int32_t stripWidth);
  // The scale and height for a back buffer of that width.
  static float ScaleFor(int32_t backBufferWidth);
  static int32_t HeightFor(int32_t backBufferWidth);

  // A new strip, the open one deleted first.
  static void Open();
  // The open strip deleted with its children; nothing when none is open.
  static void Close();

  GUI_TopStrip();
  ~GUI_TopStrip() override;

  // Lays the strip out for the engine's back buffer.
  void Resize() override;
  // The same for a back buffer of that width.
  void Layout(int32_t backBufferWidth);
  void Draw() override;
  // The control panel's buttons and the money figures read again.
  void Refresh();
  // What waits before the turn can end (a dilemma, new pledges, a post),
  // the capital spent on the cabinet and the budget after a policy comes,
  // goes or takes its first setting show at once.
  void OnGameChanged(uint32_t what) override;

  float Scale = 1.0f;
  CTexturedSprite LeftCap;
  CTexturedSprite Middle;
  CTexturedSprite RightEnd;
  CTexturedSprite Dividers[kDividerCount];
  bool DividerShown[kDividerCount] = {false, false, false};
  // Children: the window owns them. No capital box while the option is off.
  GUI_PoliticalCapital* PCapital = nullptr;
  GUI_FinanceSummary* PFinanceSummary = nullptr;
  GUI_ControlPanel* PControlPanel = nullptr;
  GUI_TimeLine* PTimeLine = nullptr;
};
