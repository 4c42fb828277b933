// The polls window: five tabs over the menu backdrop (voter-group lines,
// a focus group, policy popularity, changes since taking office and the
// compass track). The tab panels read the window's layout through
// PTheWindow.
//
// Full screen; at most one exists (PTheWindow), opened through the host's
// POLLS entry on the tab asked for. Every new window starts on tab 0. The
// panels build what they show when the window opens; they hold the game's
// groups and policies as plain pointers, so the window is closed before a
// load, a new game or a turn lets them go (BCloseOnRestart). The only
// thing it writes is the options that remember which lines are shown.
#pragma once

#include "GUI_ScreenKit.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_PollsChanges;
class GUI_PollsFocusGroup;
class GUI_PollsPolicies;
class GUI_PollsVoterTypes;

class GUI_Polls : public GUI_FullScreenWindow, public GUI_SingleInstance<GUI_Polls> {
 public:
  enum TAB : int32_t { TAB_VOTERTYPES = 0, TAB_FOCUSGROUP, TAB_POLICIES, TAB_CHANGES, TAB_COMPASS };
  static constexpr int32_t kTabs = 5;
  // The wide layouts apply from this screen width on.
  static constexpr int32_t kWideFrom = 1280;
  static constexpr const char* kTutorial = "Polling";

  // Where everything lies on a screen of that size.
  struct Layout {
    bool wide = false;
    RECT frame = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
    RECT panel = {0, 0, 0, 0};  // every tab's panel
    int32_t tabWidth = 0;
    RECT tabs[kTabs] = {};
  };
  static Layout LayoutFor(int32_t width, int32_t height);

  // Opens a new window on tab 0, replacing an open one, after a screen
  // transition.
  static void Create();
  // The close cross; nothing without a window.
  static void Close(uintptr_t value);
  // The tab buttons: shows the tab on the open window (anything past the
  // last shows tab 0); nothing without a window.
  static void ClickTab(uintptr_t tab);

  GUI_Polls();
  ~GUI_Polls() override;

  void SetCurrentTab(TAB tab);
  // The policy tab built again (a policy was cancelled), whichever tab
  // shows.
  void RefreshPolicies();
  // The policies' popularity: built again when one goes.
  void OnGameChanged(uint32_t what) override;
  void Draw() override;
  void Resize() override;

  GUI_WindowBase* Panel(TAB tab) const { return panels_[tab]; }

  // The frame the tabs are drawn in; the panels share its rectangle.
  RECT Frame = {0, 0, 0, 0};
  // Set by Resize from 1280 px of screen width: the panels' wide layouts.
  bool BWideLayout = false;
  TAB CurrentTab = TAB_VOTERTYPES;
  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_ButtonText* PTabButtons[kTabs] = {};
  GUI_PollsVoterTypes* PVoterTypes = nullptr;  // children
  GUI_PollsFocusGroup* PFocusGroup = nullptr;
  GUI_PollsPolicies* PPolicies = nullptr;
  GUI_PollsChanges* PChanges = nullptr;
  GUI_WindowBase* PCompass = nullptr;
  Layout Places;

 private:
  GUI_WindowBase* panels_[kTabs] = {};
  GUI_WindowBackground frame_;
};
