// The polls' changes since the player took office: a grid of strips
// (GUI_PollsChangeStrip), one for every statistic tracked when the game
// began, in the order they were recorded, under a title and a line of
// description, with a scroll bar that moves the grid a row at a time. Tab 3
// of the polls window, and the election results screen's changes tab.
//
// The owner builds the panel, calls Initialise once and places it; the
// strips read the statistics then and never again. The panel owns every
// strip; only those laid out for the scroll position are its children.
#pragma once

#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_PollsChangeStrip;
class GUI_ScrollingWindow;

class GUI_PollsChanges : public GUI_WindowBase {
 public:
  static constexpr const char* kTitleKey = "GUI_POLLS_CHANGES_TITLE";
  static constexpr const char* kDescriptionKey = "GUI_POLLS_CHANGES_DESC";
  static constexpr int32_t kStripHeight = 95;
  // The grid starts this far below the panel's top and this far in from
  // its left; its columns share the width less kGridRoom.
  static constexpr int32_t kGridTop = 60;
  static constexpr int32_t kGridLeft = 20;
  static constexpr int32_t kGridRoom = 60;
  // Four columns from this width, five from the next.
  static constexpr int32_t kFourColumns = 1200;
  static constexpr int32_t kFiveColumns = 1480;
  static constexpr float kMouseOverVolume = 0.25f;

  // The number of columns in a panel of that width.
  static int32_t ColumnsFor(int32_t width);

  GUI_PollsChanges();
  ~GUI_PollsChanges() override;

  // Builds the strips, then lays the panel out.
  void Initialise();
  // The strips built again from the statistics as they are now.
  void Refresh();
  // Every strip anew, one per tracked statistic the game still has.
  void Populate();
  // The strips of the scroll position as children, placed in the grid, and
  // the scroll bar's range.
  void ArrangeIcons();
  // The mouse-over sound as the pointer comes onto another strip.
  void UpdateMouseover();

  void Draw() override;
  void Resize() override;
  // A row up or down.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  std::string Title;
  std::string Description;
  std::vector<GUI_PollsChangeStrip*> Strips;           // owned, shown or not
  std::vector<GUI_PollsChangeStrip*> Shown;            // children while shown
  const GUI_PollsChangeStrip* PLastHovered = nullptr;  // compared only
  int32_t Columns = 3;
  int32_t FittingRows = 0;

 private:
  void ClearStrips();
};
