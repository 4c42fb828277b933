// A presenter that writes down what the game rules ask of the shell and of
// the screens, one line per call in the order of the calls, and on which
// thread each came. One recorder stands behind each presenter interface
// (the shell's and each screen area's); all of them write into the one log
// of the RecordingPresenter, so a test sees the order across areas. It
// keeps what a screen would keep (the game mode, the loading screen's
// functions) so the game flow can be driven as the screens would drive it.
// Install it for the life of a test; the silent presenters come back after.
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_CabinetPresenter.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionPresenter.h"
#include "SIM_EventsPresenter.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_MenusPresenter.h"
#include "SIM_MinisterPortrait.h"
#include "SIM_Presenter.h"
#include "SIM_SavesPresenter.h"
#include "SIM_Spin.h"
#include "SIM_TutorialPresenter.h"

namespace simtest {

class RecordingPresenter : public SIM_Presenter {
 public:
  using ScreenFunction = SIM_MenusPresenter::ScreenFunction;

  // The recorder of one screen area's interface, writing into this log.
  template <class Presenter>
  class Recorder : public Presenter {
   public:
    explicit Recorder(RecordingPresenter* log) : log_(log) {}

   protected:
    RecordingPresenter* log_;
  };

  // The front end: the loading screen keeps its functions.
  class Menus : public Recorder<SIM_MenusPresenter> {
   public:
    using Recorder::Recorder;
    void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
      log_->Called("InitialiseLoadingScreen()");
      log_->loadingEnd_ = end;
      log_->loadingClick_ = click;
    }
    void OpenStartScreen() override { log_->Called("OpenStartScreen()"); }
    void ShowAchievementUnlocked(SIM_Achievement* achievement) override {
      log_->Called("ShowAchievementUnlocked(" +
                   (achievement ? achievement->GetName() : std::string()) + ")");
    }
  };

  // The main screen: the map icons are the test's to set.
  class MainScreen : public Recorder<SIM_MainScreenPresenter> {
   public:
    using Recorder::Recorder;
    void OpenWidget(MAINSCREENWIDGET widget) override {
      log_->Called("OpenWidget(" + WidgetName(widget) + ")");
    }
    void CloseWidget(MAINSCREENWIDGET widget) override {
      log_->Called("CloseWidget(" + WidgetName(widget) + ")");
    }
    void ClearPolicyGroupIcons() override { log_->Called("ClearPolicyGroupIcons()"); }
    int32_t CountMapIcons() const override { return log_->mapIcons; }
    void RefreshIconTargets() override { log_->Called("RefreshIconTargets()"); }
    void OpenQuarterlyReport() override { log_->Called("OpenQuarterlyReport()"); }
    void RefreshQuarterlyReport() override { log_->Called("RefreshQuarterlyReport()"); }

   private:
    static std::string WidgetName(MAINSCREENWIDGET widget) {
      switch (widget) {
        case WIDGET_TOPSTRIP:
          return "topstrip";
        case WIDGET_VOTERTYPECLUSTER:
          return "votertypes";
        case WIDGET_POLICYGROUPS:
          return "policygroups";
        case WIDGET_ICONCONNECTIONS:
          return "connections";
      }
      return "?";
    }
  };

  class Election : public Recorder<SIM_ElectionPresenter> {
   public:
    using Recorder::Recorder;
    void OpenElectionResults() override { log_->Called("OpenElectionResults()"); }
    void CloseElectionResults() override { log_->Called("CloseElectionResults()"); }
  };

  // The events: whether the game-over window is open is the test's to set.
  class Events : public Recorder<SIM_EventsPresenter> {
   public:
    using Recorder::Recorder;
    bool IsGameOverOpen() const override { return log_->gameOverOpen; }
    void ShowGameOver(SIM_Attack*) override { log_->Called("ShowGameOver()"); }
    void ShowAttackReport(SIM_Attack* attack) override {
      log_->Called("ShowAttackReport(" + (attack ? attack->GetName() : std::string()) + ")");
    }
  };

  class Tutorial : public Recorder<SIM_TutorialPresenter> {
   public:
    using Recorder::Recorder;
    void StartTutorial(const std::string& name) override {
      log_->Called("StartTutorial(" + name + ")");
    }
    void Highlight(const std::string& text) override { log_->Called("Highlight(" + text + ")"); }
    void ClearHighlights() override { log_->Called("ClearHighlights()"); }
    void WaitForAction(const std::string& name) override {
      log_->Called("WaitForAction(" + name + ")");
    }
    void WaitForButton(const std::string& name) override {
      log_->Called("WaitForButton(" + name + ")");
    }
    void QuitTutorial() override { log_->Called("QuitTutorial()"); }
  };

  // Portraits: composing a face makes its texture (among the shell's
  // textures) and marks the face cached, as the portrait widget does (a
  // face already cached is only shown).
  class Cabinet : public Recorder<SIM_CabinetPresenter> {
   public:
    using Recorder::Recorder;
    void ComposePortrait(SIM_MinisterPortrait* portrait) override {
      log_->Called("ComposePortrait(" + (portrait ? portrait->GetCachedFilename() : std::string()) +
                   (portrait && portrait->IsCached() ? "|cached)" : ")"));
      if (portrait == nullptr) return;
      std::lock_guard<std::mutex> hold(log_->lock_);
      log_->textures.insert(portrait->GetCachedFilename());
      portrait->MarkComposed();
    }
  };

  // The campaign: the manifesto's mark, the donor pictures the screens
  // would hand out (in turn, "" once they run out; a question, so counted
  // apart from the calls), the spin results.
  class Campaign : public Recorder<SIM_CampaignPresenter> {
   public:
    using Recorder::Recorder;
    void SetManifestoPendingView() override { log_->Called("SetManifestoPendingView()"); }
    std::string GetNewDonorPortrait(int32_t /*gender*/) override {
      std::lock_guard<std::mutex> hold(log_->lock_);
      ++log_->donorPortraitRequests;
      if (log_->donorPortraits.empty()) return std::string();
      const std::string portrait = log_->donorPortraits.front();
      log_->donorPortraits.erase(log_->donorPortraits.begin());
      return portrait;
    }
    void ShowSpinResults(SIM_SpinEvent* event, bool worked, float oldValue) override {
      log_->Called("ShowSpinResults(" + (event ? event->GetName() : std::string()) +
                   (worked ? "|worked|" : "|failed|") + std::to_string(oldValue).substr(0, 4) +
                   ")");
    }
  };

  class Saves : public Recorder<SIM_SavesPresenter> {
   public:
    using Recorder::Recorder;
    void ShowCampaignLeftOut() override { log_->Called("ShowCampaignLeftOut()"); }
  };

  // Calls are expected on the thread that installs the recorders.
  RecordingPresenter() : mainThread_(std::this_thread::get_id()) {
    SIM_SetPresenter(this);
    SIM_SetMenusPresenter(&menus_);
    SIM_SetMainScreenPresenter(&mainScreen_);
    SIM_SetElectionPresenter(&election_);
    SIM_SetEventsPresenter(&events_);
    SIM_SetTutorialPresenter(&tutorial_);
    SIM_SetCabinetPresenter(&cabinet_);
    SIM_SetCampaignPresenter(&campaign_);
    SIM_SetSavesPresenter(&saves_);
  }
  ~RecordingPresenter() override {
    SIM_SetSavesPresenter(nullptr);
    SIM_SetCampaignPresenter(nullptr);
    SIM_SetCabinetPresenter(nullptr);
    SIM_SetTutorialPresenter(nullptr);
    SIM_SetEventsPresenter(nullptr);
    SIM_SetElectionPresenter(nullptr);
    SIM_SetMainScreenPresenter(nullptr);
    SIM_SetMenusPresenter(nullptr);
    SIM_SetPresenter(nullptr);
  }
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  // ---- The shell's part ------------------------------------------------------
  void PlaySound2D(const std::string& name, float volume) override {
    Called("PlaySound2D(" + name + "|" + std::to_string(volume).substr(0, 3) + ")");
  }
  void SetFeatureEnabled(const std::string& name, bool enabled) override {
    Called("SetFeatureEnabled(" + name + (enabled ? "|on)" : "|off)"));
  }
  void AddAllowedButton(const std::string& name) override {
    Called("AddAllowedButton(" + name + ")");
  }
  void ClearAllowedButtons() override { Called("ClearAllowedButtons()"); }
  void LockRenderer(const char*, int) override { Called("LockRenderer()"); }
  void UnlockRenderer() override { Called("UnlockRenderer()"); }
  void SetGameMode(GAMEMODE mode) override {
    Called("SetGameMode(" + std::to_string(mode) + ")");
    gameMode_ = mode;
    if (OnSetGameMode) OnSetGameMode(mode);
  }
  GAMEMODE GetGameMode() const override { return gameMode_; }
  void InitiateTransition() override { Called("InitiateTransition()"); }
  void SetFlag(const std::string& texture) override { Called("SetFlag(" + texture + ")"); }
  void UpdateMusicMood() override { Called("UpdateMusicMood()"); }
  // The textures held are the screens' own.
  bool HasTexture(const std::string& name) const override {
    std::lock_guard<std::mutex> hold(lock_);
    return textures.count(name) != 0;
  }
  void ReleaseTexture(const std::string& name) override {
    Called("ReleaseTexture(" + name + ")");
    std::lock_guard<std::mutex> hold(lock_);
    textures.erase(name);
  }

  // Every job but a save asks the shell to close the game's windows, so the
  // calls leave it out; a test that cares hooks it (the window tests close
  // real windows).
  void CloseGameWindows() override {
    if (OnCloseGameWindows) OnCloseGameWindows();
  }
  std::function<void()> OnCloseGameWindows;
  // Runs after each switch of game mode was written down (a test reads what
  // the game holds at the switch to the loading screen, before the job).
  std::function<void(GAMEMODE)> OnSetGameMode;

  // Every call so far, and how many calls of the presenters came from
  // another thread than the installer's.
  const std::vector<std::string>& Calls() const { return calls_; }
  int OffMainThread() const { return offMainThread_; }
  // How many calls so far were exactly this one.
  int Count(const std::string& call) const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
  }
  // Forgets the calls so far (not what the screens keep).
  void ClearCalls() {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.clear();
    offMainThread_ = 0;
  }

  // A test's own mark between the calls (a script function, a callback), on
  // whichever thread the test runs it.
  void Note(const std::string& mark) {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.push_back(mark);
  }

  // The loading screen's functions as the flow last set them (null when
  // none).
  ScreenFunction LoadingEnd() const { return loadingEnd_; }
  ScreenFunction LoadingClick() const { return loadingClick_; }

  // What the screens would answer: the game-over window is open, the map
  // icons still there.
  bool gameOverOpen = false;
  int32_t mapIcons = 0;
  // The textures the screens hold, by name.
  std::set<std::string> textures;
  // The donor pictures still to hand out, in order, and how often one was
  // asked for.
  std::vector<std::string> donorPortraits;
  int donorPortraitRequests = 0;

 private:
  void Called(const std::string& call) {
    std::lock_guard<std::mutex> hold(lock_);
    if (std::this_thread::get_id() != mainThread_) ++offMainThread_;
    calls_.push_back(call);
  }

  std::thread::id mainThread_;
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  int offMainThread_ = 0;
  GAMEMODE gameMode_ = GAMEMODE_SPLASH;
  ScreenFunction loadingEnd_ = nullptr;
  ScreenFunction loadingClick_ = nullptr;
  Menus menus_{this};
  MainScreen mainScreen_{this};
  Election election_{this};
  Events events_{this};
  Tutorial tutorial_{this};
  Cabinet cabinet_{this};
  Campaign campaign_{this};
  Saves saves_{this};
};

}  // namespace simtest
