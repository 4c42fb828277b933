// The mission browser, the one window of the choose-mission mode: every
// mission the game found, as icons in a strip along the bottom of a centred
// panel in order of their GUIDs, and above the strip the details of the one
// chosen, whose Play starts the road to a new game. The mode's entry opens
// it and its leaving closes it; at most one exists (PTheWindow).
//
// It reads the mission manager's missions, which outlive it, and keeps
// pointers to them: the game flow closes it with the game's windows.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_Mission;
class GUI_MissionDetails;
class GUI_ScrollingWindow;
class SIM_Mission;

// The strip's order: true when the first icon's mission has the smaller
// GUID (equal GUIDs come in no set order).
bool SortMission(const GUI_Mission* first, const GUI_Mission* second);

class GUI_MissionBrowser : public GUI_WindowBase, public GUI_SingleInstance<GUI_MissionBrowser> {
 public:
  // The panel: this far either side of the centre and above and below it.
  static constexpr int32_t kHalfWidth = 512;
  static constexpr int32_t kHalfHeight = 370;
  // The strip's height from the panel's bottom, and its inset.
  static constexpr int32_t kStripHeight = 210;
  static constexpr int32_t kInset = 25;
  // The icons stand this far inside the strip's sides.
  static constexpr int32_t kIconMargin = 20;
  static constexpr float kCornerSize = 32.0f;

  // Where everything lies on a back buffer of that size.
  struct Layout {
    RECT panel = {0, 0, 0, 0};
    RECT strip = {0, 0, 0, 0};
    RECT details = {0, 0, 0, 0};
    RECT clip = {0, 0, 0, 0};
    RECT scrollBar = {0, 0, 0, 0};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // The places of the icons shown from the scroll position on, and how many
  // of them stand whole inside the clip.
  struct IconPlaces {
    std::vector<RECT> places;
    int32_t fullyVisible = 0;
  };
  static IconPlaces PlaceIcons(const RECT& strip, int32_t shown);

  // The open browser goes (late, through the window manager) and a new one
  // opens on the missions; no transition.
  static void Create();
  // The open browser goes, if any.
  static void Close();

  GUI_MissionBrowser();
  ~GUI_MissionBrowser() override;

  // Arranges the icons again first when the scroll bar moved or the screen
  // changed.
  void Draw() override;
  void Resize() override;
  // Over the strip the wheel moves it an icon; elsewhere the description
  // scrolls.
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // The mission goes to the details panel.
  void SelectMission(SIM_Mission* mission);
  // One icon per mission of the manager, in GUID order, the first shown.
  void Populate();
  // The icons from the scroll position on become children in their places.
  void ArrangeIcons();
  // The first icon's mission in the details; an icon without one is
  // reported ("pm") and nothing is chosen.
  void ShowFirstMission();

  Layout Places;
  GUI_ScrollingWindow* PScrollBar = nullptr;  // owned as a child
  GUI_MissionDetails* PDetails = nullptr;     // owned as a child
  // Every icon, in the strip's order; each is a child only while shown.
  std::vector<std::unique_ptr<GUI_Mission>> AllIcons;
  std::vector<GUI_Mission*> ShownIcons;  // of AllIcons
  GUI_WindowBackground Background;
};
