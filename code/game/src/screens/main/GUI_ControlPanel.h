// The row of buttons at the right end of the top strip: nine that open the
// game's screens and, apart from them, the next-turn button, the only way to
// end a turn. Before it lets a turn end the next-turn button sends the
// player to what must be dealt with first: a pending dilemma, the manifesto
// just before an election, an empty cabinet post. Its picture and tooltip
// say which one waits; the report button stays grey until a first report
// exists.
//
// Every window a button opens goes through the opener table. A step of the
// gate whose window's entry is still empty does not hold the turn: it is
// skipped (one debug line) and the next step decides, and the button's
// picture follows the same rule, so it always announces what a click does.
//
// The panel lives as long as the top strip, which owns it; it reads the
// simulation at Refresh and again at each click, and keeps nothing of it.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonTypes.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_ControlPanelButton : public GUI_IconButton {
 public:
  GUI_ControlPanelButton(uintptr_t value, int32_t cell, const char* tooltipKey);
  ~GUI_ControlPanelButton() override;

  // The light grey under the mouse (not behind the next-turn button), then
  // the icon, greyed while disabled.
  void Draw() override;
};

class GUI_ControlPanel : public GUI_WindowBase {
 public:
  // The buttons' click values, left to right.
  enum BUTTON : int32_t {
    BUTTON_INTELLIGENCE = 0,
    BUTTON_POLLS,
    BUTTON_FINANCE,
    BUTTON_NEWPOLICIES,
    BUTTON_ACHIEVEMENTS,
    BUTTON_CABINET,
    BUTTON_OPTIONS,
    BUTTON_PARTIES,
    BUTTON_REPORT,
    BUTTON_NEXTTURN,
  };
  static constexpr int32_t kButtonCount = BUTTON_NEXTTURN + 1;
  static constexpr int32_t kDividerCount = 8;

  // What a click on the next-turn button does now, in the order the gate
  // asks.
  enum NEXTTURNSTEP : int32_t { STEP_DILEMMA = 0, STEP_MANIFESTO, STEP_CABINET, STEP_READY };

  static constexpr const char* kAtlas = "ui_atlas1.dds";
  static constexpr int32_t kAtlasRows = 4;
  static constexpr int32_t kAtlasColumns = 8;
  static constexpr const char* kSpacerTexture = "ui_topstrip_spacer.bmp";
  static constexpr int32_t kTooltipDelay = 60;
  // The room right of the nine buttons, and the next-turn button's centre
  // this far left of the right edge.
  static constexpr int32_t kEndWidth = 70;
  static constexpr int32_t kNextTurnInset = 45;
  // The buttons stand this far below the top; the dividers are this tall
  // at full scale.
  static constexpr int32_t kButtonTop = 2;
  static constexpr float kDividerHeight = 48.0f;
  static constexpr float kDividerWidth = 4.0f;
  // The fill under a hovered button, narrower than it at each side.
  static constexpr uint32_t kHoverFill = 0xffd2d2d2;
  static constexpr int32_t kHoverInset = 2;
  // Campaign tab 1 is the manifesto.
  static constexpr int32_t kManifestoTab = 1;

  // A button's picture and tooltip.
  struct Look {
    int32_t cell;
    int32_t hoverCell;
    const char* tooltip;
  };
  // The next-turn button's for each step.
  static Look LookOf(NEXTTURNSTEP step);
  // The step a click takes now. A step whose window has no entry in the
  // opener table is passed over; `explain` writes one debug line for each.
  static NEXTTURNSTEP NextTurnStep(bool explain);

  GUI_ControlPanel();
  ~GUI_ControlPanel() override;

  // The buttons join the panel's list, the dividers get their picture.
  void Initialise();
  // The report button's state and the next-turn button's picture and
  // tooltip, from the game now.
  void Refresh();
  void Resize() override;
  void Draw() override;

  // Every button's callback, with its click value; values past the
  // next-turn button do nothing. Opening a window or starting the turn may
  // rebuild the strip, so nothing of the panel is touched after either.
  static void CPClick(uintptr_t value);

  // By click value; not owned: the panel's button list owns them once
  // Initialise ran, the panel itself until then.
  GUI_ControlPanelButton* PButtons[kButtonCount] = {};
  CTexturedSprite Dividers[kDividerCount];
  NEXTTURNSTEP Step = STEP_READY;

 private:
  // The side of every button, from the last layout.
  int32_t buttonSize_ = 0;
  // The buttons built and not yet in the list.
  std::vector<std::unique_ptr<GUI_ControlPanelButton>> unlisted_;
};
