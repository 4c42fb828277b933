// The campaign dialog: the run-up to an election in one framed dialog of five
// tabs (the parties, the manifesto, speeches, fundraising, perceptions), one
// panel shown at a time. It exists only with the campaign add-on; the
// parties button and the campaign's own features open it.
//
// The player who leaves it for a details window (an effect row, a donor's
// group, a pledge's target) takes its way back along: the dialog closes
// (LeaveForDetails), the details window carries the way back, and once the
// last window opened from there is gone and no dialog stands, the dialog
// comes back at the tab it showed, the perception inputs on top as they
// were.
#pragma once

#include <cstdint>

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

class GUI_ButtonText;

class GUI_Stumpora : public GUI_Dialog, public GUI_SingleInstance<GUI_Stumpora> {
 public:
  enum TAB : uint32_t {
    TAB_PARTIES = 0,
    TAB_MANIFESTO,
    TAB_SPEECHES,
    TAB_FUNDRAISING,
    TAB_PERCEPTIONS,
  };
  static constexpr int32_t kTabs = 5;
  static constexpr int32_t kWidth = 1000;
  static constexpr int32_t kHeight = 760;
  static constexpr const char* kTabKeys[kTabs] = {"ELECT_PARTIES", "ELECT_MANIFESTO",
                                                  "ELECT_SPEECHES", "ELECT_FUNDRAISING_TAB",
                                                  "ELECT_PERCEPTIONS_TAB"};
  static constexpr const char* kTitleKey = "ELECT_TITLE";
  static constexpr const char* kElementName = "PARTIES";
  static constexpr const char* kTutorial = "Stumpora";

  // The tab last chosen; it outlives the dialog.
  static uint32_t CurrentTab;

  // Replaces the open dialog with a new one at tab 0; no transition.
  static void Create();
  // The open dialog, if any, goes (late); CurrentTab stays.
  static void Close();
  // The tab buttons' callback and the callers' entry: nothing without an
  // open dialog.
  static void SetTab(uintptr_t tab);
  // The way back: the dialog at CurrentTab, and over it the perception's
  // inputs when they were open (value: the SIM_Perception, or 0).
  static void ComeBack(uintptr_t perception);

  GUI_Stumpora();
  ~GUI_Stumpora() override;

  void Draw() override;
  void Resize() override;
  // The dialog and its perception inputs close; the answer brings both back.
  GUI_WayBack LeaveForDetails() override;

  GUI_ButtonText* PTabButtons[kTabs] = {};  // owned by the button list
  GUI_WindowBase* PPanels[kTabs] = {};      // children
};
