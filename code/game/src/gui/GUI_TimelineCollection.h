// The change markers under a history chart: for one turn, a small stack of
// round markers, one per decision or happening of that turn in the change
// log (a policy moved, a minister gone, an event, a dilemma answered, a
// situation begun or ended). The stack lies as a tight pile and fans out
// upwards while the mouse rests on it; each marker names its change in a
// tooltip. A column with no marker is hidden.
//
// The chart window places the column, adds it as a child and calls
// Initialise; the column reads the change log and the managers only there,
// and keeps copies of what it shows, so it outlives nothing of the game's
// but holds no pointer into it either.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_ChangeEvent;
class SIM_Neuron;

class GUI_TimelinePopup : public GUI_WindowBase {
 public:
  static constexpr const char* kBaseTexture = "ui_icon_base.dds";
  static constexpr const char* kEventTexture = "ui_popup_event.dds";
  static constexpr const char* kAtlasTexture = "ui_atlas1.dds";
  static constexpr int32_t kAtlasRows = 4;
  static constexpr int32_t kAtlasColumns = 8;
  static constexpr int32_t kDilemmaCell = 4;
  // The disc behind and the picture on it, as shares of the marker's width.
  static constexpr float kBaseScale = 1.2f;
  static constexpr float kIconScale = 0.75f;
  static constexpr int32_t kTooltipDelay = 20;
  static const LibColor kWhite;
  static const LibColor kBlack;
  static const LibColor kGoodTop;
  static const LibColor kGoodBottom;
  static const LibColor kBadTop;
  static const LibColor kBadBottom;

  // What a marker shows for one log entry.
  struct Content {
    bool base = false;  // the disc
    LibColor baseTop = {255, 255, 255, 255};
    LibColor baseBottom = {255, 255, 255, 255};
    std::string icon;        // texture; empty: no picture
    int32_t atlasCell = -1;  // -1: the whole texture
    LibColor iconColour = {0, 0, 0, 255};
    std::string text;  // the tooltip's; empty: no tooltip
  };
  // Looks the entry's name up in the manager of its kind. A failed look-up
  // is reported once per name ("ppol", "pmin", "pev", "pdil", "psit") and
  // leaves the disc alone; so does a minister whose face is not composed
  // yet (no checkerboard in its place).
  static Content ContentFor(const SIM_ChangeEvent& entry);
  // Every name is owed its report again (tests, and a new game).
  static void ForgetReports();

  explicit GUI_TimelinePopup(const SIM_ChangeEvent* entry);
  ~GUI_TimelinePopup() override;

  void Draw() override;
  // Pings the tooltip while the mouse is over the marker; passes nothing on.
  void ProcessInput() override;
  // A marker takes no click.
  bool CheckClick(float x, float y) override;

  const Content& Shows() const { return content_; }
  const GUI_Tooltip* Tooltip() const { return tooltip_.get(); }

 private:
  Content content_;
  CTexturedSprite base_;
  CTexturedSprite icon_;
  std::unique_ptr<GUI_Tooltip> tooltip_;
};

class GUI_TimelineCollection : public GUI_WindowBase {
 public:
  enum FANSTATE : int32_t { CLOSED = 0, CLOSING = 1, OPEN = 2, OPENING = 3 };
  // The fan's opening and closing take this long.
  static constexpr double kAnimationMs = 250.0;
  // The pile's step, and the share of the width the fan adds to it.
  static constexpr float kClosedStep = 4.0f;
  static constexpr float kSpread = 0.7f;

  // Whether the change log's entry gets a marker at all.
  static bool ValidEvent(const SIM_ChangeEvent* entry);
  // The step between markers for the state, p the animation's share done
  // (0 to 1) and the column's width.
  static float StepFor(FANSTATE state, float p, float width);

  GUI_TimelineCollection();
  ~GUI_TimelineCollection() override;

  // One marker per entry of the turn, in log order, that is shown and,
  // with a neuron given, that touched it.
  void Initialise(int32_t turn, SIM_Neuron* neuron);
  // One marker for the entry, if it is shown.
  void AddEvent(const SIM_ChangeEvent* entry);

  void Draw() override;
  void Resize() override;

  // Moves the state on with the mouse inside or not and lays the markers
  // out; what Draw does before it draws.
  void Update(bool mouseInside);

  FANSTATE State() const { return state_; }
  const std::vector<GUI_TimelinePopup*>& Markers() const { return markers_; }
  const RECT& BaseRect() const { return base_; }

 private:
  void LayOut(float step);

  std::vector<GUI_TimelinePopup*> markers_;  // children, owned through them
  FANSTATE state_ = CLOSED;
  TalmericTimer timer_;
  RECT base_ = {0, 0, 0, 0};
  int32_t grownTop_ = 0;  // the top the fan last gave the column
};
