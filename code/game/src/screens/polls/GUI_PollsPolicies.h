// The polls window's policy-popularity tab: a scrolling grid of bubbles
// (GUI_PollsPopularity), one for every policy in force, most popular first.
// Three columns, four with the polls window's wide layout and five from a
// 1500-pixel screen; rows of 95 pixels from 40 below the tab's top.
//
// The tab owns every bubble it built; the bubbles of the current scroll
// position are also its children while they show. It builds them when the
// polls window opens (Initialise) and again when the policy window has
// cancelled a policy (Refresh, through the polls window); scrolling and
// resizing only lay them out again.
#pragma once

#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Polls;
class GUI_PollsPopularity;
class GUI_ScrollingWindow;

// True when a's policy is more popular than b's: the grid's order.
bool SortPoliciesByPopularity(const GUI_PollsPopularity* a, const GUI_PollsPopularity* b);

class GUI_PollsPolicies : public GUI_WindowBase {
 public:
  static constexpr const char* kTitleKey = "GUI_POLLS_POLICIES";
  // Columns: narrow, with the polls window's wide layout, and on a screen
  // at least kFiveColumnsFrom wide.
  static constexpr int32_t kNarrowColumns = 3;
  static constexpr int32_t kWideColumns = 4;
  static constexpr int32_t kMostColumns = 5;
  static constexpr int32_t kFiveColumnsFrom = 1500;
  // The grid starts kGridLeft in and kGridTop down; the columns share the
  // tab's width less kGridRoom (the margins and the scroll bar).
  static constexpr int32_t kGridLeft = 20;
  static constexpr int32_t kGridTop = 40;
  static constexpr int32_t kGridRoom = 60;
  static constexpr int32_t kRowHeight = 95;
  // The scroll bar, from the tab's right edge, top and bottom.
  static constexpr int32_t kBarLeft = 45;
  static constexpr int32_t kBarRight = 15;
  static constexpr int32_t kBarTop = 40;
  static constexpr int32_t kBarBottom = 10;
  // The title stands above the tab's rectangle.
  static constexpr int32_t kTitleLeft = 20;
  static constexpr int32_t kTitleRise = 10;
  static constexpr float kMouseOverVolume = 0.25f;

  // The columns for the polls window's layout flag and width (the screen's).
  static int32_t ColumnsFor(bool wideLayout, int32_t windowWidth);
  // The columns of the polls window the tab stands in; the narrow layout
  // in none.
  int32_t Columns() const;
  static int32_t ColumnsIn(const GUI_Polls* window);

  // The bubbles on screen for a tab rectangle, that many columns and
  // bubbles and a scroll position in rows: each placed bubble's index and
  // rectangle (the last row may be cut by the tab's bottom), the rows that
  // fit whole, every row, the scroll's largest position, and the position
  // shown (brought back when it would leave empty rows at the foot).
  struct Placement {
    int32_t index;
    RECT rect;
  };
  struct Arrangement {
    int32_t columnWidth = 0;
    std::vector<Placement> bubbles;
    int32_t fittingRows = 0;
    int32_t totalRows = 0;
    int32_t maxScroll = 0;
    int32_t position = 0;
  };
  static Arrangement ArrangementFor(const RECT& tab, int32_t columns, int32_t bubbles,
                                    int32_t scrollPos);
  // The scroll bar's rectangle in a tab's.
  static RECT BarFor(const RECT& tab);

  // The scroll bar (a child) and the title.
  GUI_PollsPolicies();
  ~GUI_PollsPolicies() override;

  // Populate, then Resize: once, right after the polls window made the tab.
  void Initialise();
  // The bubbles afresh, after a policy was cancelled.
  void Refresh();
  // One bubble per policy in force, in the policy manager's order, sorted
  // most popular first, then laid out.
  void Populate();
  // The bubbles of the scroll position that fit, placed, as the children.
  void ArrangeIcons();
  // The sound of a bubble the mouse has just entered.
  void UpdateMouseover();

  void Draw() override;
  void Resize() override;
  // One row a step.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  const std::vector<std::unique_ptr<GUI_PollsPopularity>>& Bubbles() const { return bubbles_; }
  const std::vector<GUI_PollsPopularity*>& Shown() const { return shown_; }

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  std::string Title;
  const GUI_PollsPopularity* PLastHovered = nullptr;  // into the bubbles, or null

 private:
  // The bubbles on screen leave the children without being deleted.
  void DetachShown();

  std::vector<std::unique_ptr<GUI_PollsPopularity>> bubbles_;
  std::vector<GUI_PollsPopularity*> shown_;  // into bubbles_
};
