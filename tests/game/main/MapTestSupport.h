// What the map's tests share: an icon placed on a rectangle, an icon that
// counts the clicks reaching it, the windows the map asks the opener table
// for written down (by name, or every entry by value and tab), what may
// wait before a turn can end, and (without a window) the mouse, the rest counter, the covering
// window, the feature gate, the pointer and the registry's fade as a quiet frame leaves them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "HeadlessGame.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_Situation.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace maptest {

// The default game's first mission, one new game for a whole suite, with
// its own debug log and user folder, run from the source tree.
struct SuiteGame {
  static void Start() {
    logs = new testsupport::TempDir();
    user = new testsupport::TempDir();
    GetDebug()->Initialise(logs->Path());
    root = new testsupport::ScopedWorkingDir(VELMORANT_SOURCE_DIR);
    game = new headless::HeadlessGame();
    game->Settings().userFolder = user->Path();
    game->Settings().options["OPTIONS_RANDOMSTART"] = 0.0f;
    headless::GameSetup setup;
    setup.mission = "ostreval";
    started = game->NewGame(setup);
  }
  static void Stop() {
    delete game;
    delete root;
    GetDebug()->Shutdown();
    delete user;
    delete logs;
    game = nullptr;
    root = nullptr;
    user = nullptr;
    logs = nullptr;
  }
  static inline testsupport::TempDir* logs = nullptr;
  static inline testsupport::TempDir* user = nullptr;
  static inline testsupport::ScopedWorkingDir* root = nullptr;
  static inline headless::HeadlessGame* game = nullptr;
  static inline bool started = false;
};

// A map icon that counts the clicks reaching it.
class CountingIcon : public GUI_IconBase {
 public:
  void Click() override { ++clicks; }
  int clicks = 0;
};

inline void Place(GUI_IconBase& icon, RECT rect) {
  icon.SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
                   static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

// Nothing covers the map, the mouse has not rested, every feature is on and
// every button allowed, the pointer is an arrow and nothing is lit.
inline void ResetMap() {
  APP_Input* input = GetInput();
  input->MouseTaken = false;
  input->RestCount = 0;
  GUI_GetFeatureManager()->EnableAll();
  GUI_GetFeatureManager()->ClearAllowedButtons();
  GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
  GUI_IconManager* registry = GUI_GetIconManager();
  registry->Fade = 1.0f;
  registry->BNoHighlight = true;
}

inline void MouseAt(float x, float y, int32_t rest) {
  GetInput()->MouseX = x;
  GetInput()->MouseY = y;
  GetInput()->RestCount = rest;
}

// The map's entries of the opener table, installed for the object's life
// (the table emptied before and after): each writes what it was asked for
// into the given list, "policy:<name>", "statistic:<name>",
// "situation:<name>", "votergroup:<name>/<tab>" and "votingintentions".
// The entries are plain functions, so one log at a time.
class OpenerLog {
 public:
  explicit OpenerLog(std::vector<std::string>* into) {
    GUI_Host::ClearOpeners();
    Sink() = into;
    GUI_Host::SetOpener(GUI_Host::OPENER_POLICY, [](uintptr_t value, int32_t, GUI_WindowBase*) {
      return Write("policy:" + reinterpret_cast<SIM_Policy*>(value)->GetName());
    });
    GUI_Host::SetOpener(GUI_Host::OPENER_STATISTIC, [](uintptr_t value, int32_t, GUI_WindowBase*) {
      return Write("statistic:" + reinterpret_cast<SIM_SimValue*>(value)->GetName());
    });
    GUI_Host::SetOpener(GUI_Host::OPENER_SITUATION, [](uintptr_t value, int32_t, GUI_WindowBase*) {
      return Write("situation:" + reinterpret_cast<SIM_Situation*>(value)->GetName());
    });
    GUI_Host::SetOpener(
        GUI_Host::OPENER_VOTERGROUP, [](uintptr_t value, int32_t tab, GUI_WindowBase*) {
          return Write("votergroup:" + reinterpret_cast<SIM_VoterType*>(value)->GetName() + "/" +
                       std::to_string(tab));
        });
    GUI_Host::SetOpener(GUI_Host::OPENER_VOTINGINTENTIONS, [](uintptr_t, int32_t, GUI_WindowBase*) {
      return Write("votingintentions");
    });
  }
  ~OpenerLog() {
    GUI_Host::ClearOpeners();
    Sink() = nullptr;
  }
  OpenerLog(const OpenerLog&) = delete;
  OpenerLog& operator=(const OpenerLog&) = delete;

 private:
  static std::vector<std::string>*& Sink() {
    static std::vector<std::string>* sink = nullptr;
    return sink;
  }
  static GUI_WindowBase* Write(const std::string& what) {
    if (Sink()) Sink()->push_back(what);
    return nullptr;
  }
};

// One window asked for through the opener table: the entry and its value
// and tab.
struct Opened {
  GUI_Host::OPENER opener;
  uintptr_t value;
  int32_t tab;
  bool operator==(const Opened& o) const {
    return opener == o.opener && value == o.value && tab == o.tab;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Opened& o) {
  return out << GUI_Host::kOpenerNames[o.opener] << "(" << o.value << ", " << o.tab << ")";
}

// Every entry of the table written down in one list, each entry installed
// only while the object lives (the table emptied before and after); an
// entry can be emptied again to see what happens without it. The entries
// are plain functions, so one recorder at a time.
class EntryRecorder {
 public:
  EntryRecorder() {
    GUI_Host::ClearOpeners();
    InstallAll();
    Log().clear();
  }
  ~EntryRecorder() {
    GUI_Host::ClearOpeners();
    Log().clear();
  }
  EntryRecorder(const EntryRecorder&) = delete;
  EntryRecorder& operator=(const EntryRecorder&) = delete;

  // Every entry recording again.
  void InstallAll() { Install(std::make_integer_sequence<int32_t, GUI_Host::kOpenerCount>{}); }
  static void Empty(GUI_Host::OPENER opener) { GUI_Host::SetOpener(opener, nullptr); }
  static std::vector<Opened>& Log() {
    static std::vector<Opened> log;
    return log;
  }

 private:
  template <int32_t Id>
  static GUI_WindowBase* Record(uintptr_t value, int32_t tab, GUI_WindowBase*) {
    Log().push_back({static_cast<GUI_Host::OPENER>(Id), value, tab});
    return nullptr;
  }
  template <int32_t... Ids>
  static void Install(std::integer_sequence<int32_t, Ids...>) {
    (GUI_Host::SetOpener(static_cast<GUI_Host::OPENER>(Ids), &Record<Ids>), ...);
  }
};

// What waits before the turn can end: a dilemma, new pledges with some
// turns left (the campaign's screens would answer that they wait), an
// empty post. Undone when the object goes.
class Waiting {
  class PledgesWaiting : public SIM_CampaignPresenter {
   public:
    bool IsManifestoPendingView() const override { return true; }
  };

 public:
  struct State {
    bool dilemma;
    int32_t turnsLeft;
    bool pledges;
    bool vacancy;
  };
  explicit Waiting(const State& state) {
    if (state.dilemma) {
      const auto& all = SIM_GetDilemmaManager()->GetDilemmas();
      if (!all.empty()) dilemma_ = all.front().get();
      if (dilemma_) SIM_GetIssueManager()->AddIssue(dilemma_, ISSUE_DILEMMA);
    }
    SIM_GetElections()->SetTurnsUntilElection(state.turnsLeft);
    if (state.pledges) {
      campaign_ = SIM_GetCampaignPresenter();
      SIM_SetCampaignPresenter(&pledges_);
    }
    if (state.vacancy) {
      group_ = SIM_GetPolicyGroupManager()->GetGroups().front().get();
      minister_ = group_->GetMinister();
      group_->SetMinister(nullptr);
    }
  }
  ~Waiting() {
    if (campaign_) SIM_SetCampaignPresenter(campaign_);
    if (dilemma_) SIM_GetIssueManager()->RemoveObject(dilemma_);
    if (group_) group_->SetMinister(minister_);
  }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

  SIM_Dilemma* dilemma_ = nullptr;  // not owned

 private:
  SIM_PolicyGroup* group_ = nullptr;  // not owned
  SIM_Minister* minister_ = nullptr;  // not owned
  PledgesWaiting pledges_;
  SIM_CampaignPresenter* campaign_ = nullptr;  // the one it stood in for, not owned
};

}  // namespace maptest
