// The campaign dialog: the run-up to an election in one framed dialog of five
// tabs (the parties, the manifesto, speeches, fundraising, perceptions), one
// panel shown at a time. It exists only with the campaign add-on; the
// parties button and the campaign's own features open it.
//
// A panel that leaves for a details window closes the dialog and raises
// BRecover; the main screen calls Recover every frame, and the dialog comes
// back at the tab it showed on the first frame with no dialog and no
// full-screen window open, the perception inputs with it.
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
  // Reopen the dialog at CurrentTab as soon as nothing is in the way.
  static bool BRecover;

  // Replaces the open dialog with a new one at tab 0; no transition.
  static void Create();
  // The open dialog, if any, goes (late); BRecover and CurrentTab stay.
  static void Close();
  // The tab buttons' callback and the callers' entry: nothing without an
  // open dialog.
  static void SetTab(uintptr_t tab);
  // The main screen's per-frame hook.
  static void Recover();

  GUI_Stumpora();
  ~GUI_Stumpora() override;

  void Draw() override;
  void Resize() override;

  GUI_ButtonText* PTabButtons[kTabs] = {};  // owned by the button list
  GUI_WindowBase* PPanels[kTabs] = {};      // children
};
