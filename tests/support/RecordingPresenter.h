// A presenter that writes down what the game rules ask of the screens, one
// line per call in the order of the calls, and on which thread each came.
// It keeps what a screen would keep (the game mode, the loading screen's
// functions) so the game flow can be driven as the screens would drive it.
// Install it for the life of a test; the silent presenter comes back after.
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
#include "SIM_MinisterPortrait.h"
#include "SIM_Presenter.h"
#include "SIM_Spin.h"

namespace simtest {

class RecordingPresenter : public SIM_Presenter {
 public:
  // Calls are expected on the thread that installs the recorder.
  RecordingPresenter() : mainThread_(std::this_thread::get_id()) { SIM_SetPresenter(this); }
  ~RecordingPresenter() override { SIM_SetPresenter(nullptr); }
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  void RefreshIconTargets() override { Called("RefreshIconTargets()"); }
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
  void Highlight(const std::string& text) override { Called("Highlight(" + text + ")"); }
  void ClearHighlights() override { Called("ClearHighlights()"); }
  void WaitForAction(const std::string& name) override { Called("WaitForAction(" + name + ")"); }
  void WaitForButton(const std::string& name) override { Called("WaitForButton(" + name + ")"); }
  void QuitTutorial() override { Called("QuitTutorial()"); }
  void ShowGameOver(SIM_Attack*) override { Called("ShowGameOver()"); }
  void ShowAchievementUnlocked(SIM_Achievement* achievement) override {
    Called("ShowAchievementUnlocked(" + (achievement ? achievement->GetName() : std::string()) +
           ")");
  }
  void ShowAttackReport(SIM_Attack* attack) override {
    Called("ShowAttackReport(" + (attack ? attack->GetName() : std::string()) + ")");
  }
  void LockRenderer(const char*, int) override { Called("LockRenderer()"); }
  void UnlockRenderer() override { Called("UnlockRenderer()"); }

  void SetGameMode(GAMEMODE mode) override {
    Called("SetGameMode(" + std::to_string(mode) + ")");
    gameMode_ = mode;
  }
  GAMEMODE GetGameMode() const override { return gameMode_; }
  void InitialiseLoadingScreen(ScreenFunction end, ScreenFunction click) override {
    Called("InitialiseLoadingScreen()");
    loadingEnd_ = end;
    loadingClick_ = click;
  }
  void InitiateTransition() override { Called("InitiateTransition()"); }
  void OpenWidget(MAINSCREENWIDGET widget) override {
    Called("OpenWidget(" + WidgetName(widget) + ")");
  }
  void CloseWidget(MAINSCREENWIDGET widget) override {
    Called("CloseWidget(" + WidgetName(widget) + ")");
  }
  void ClearPolicyGroupIcons() override { Called("ClearPolicyGroupIcons()"); }
  int32_t CountMapIcons() const override { return mapIcons; }
  void SetFlag(const std::string& texture) override { Called("SetFlag(" + texture + ")"); }
  void OpenStartScreen() override { Called("OpenStartScreen()"); }
  void OpenQuarterlyReport() override { Called("OpenQuarterlyReport()"); }
  void RefreshQuarterlyReport() override { Called("RefreshQuarterlyReport()"); }
  void OpenElectionResults() override { Called("OpenElectionResults()"); }
  void CloseElectionResults() override { Called("CloseElectionResults()"); }
  bool IsGameOverOpen() const override { return gameOverOpen; }
  void StartTutorial(const std::string& name) override { Called("StartTutorial(" + name + ")"); }
  void UpdateMusicMood() override { Called("UpdateMusicMood()"); }

  // Portraits: the textures held are the screens' own; composing a face
  // makes its texture and marks the face cached, as the portrait widget
  // does (a face already cached is only shown).
  bool HasTexture(const std::string& name) const override {
    std::lock_guard<std::mutex> hold(lock_);
    return textures.count(name) != 0;
  }
  void ComposePortrait(SIM_MinisterPortrait* portrait) override {
    Called("ComposePortrait(" + (portrait ? portrait->GetCachedFilename() : std::string()) +
           (portrait && portrait->IsCached() ? "|cached)" : ")"));
    if (portrait == nullptr) return;
    std::lock_guard<std::mutex> hold(lock_);
    textures.insert(portrait->GetCachedFilename());
    portrait->SetCached(true);
  }
  void ReleaseTexture(const std::string& name) override {
    Called("ReleaseTexture(" + name + ")");
    std::lock_guard<std::mutex> hold(lock_);
    textures.erase(name);
  }

  // The campaign: the manifesto's mark, the donor pictures the screens
  // would hand out (in turn, "" once they run out; a question, so counted
  // apart from the calls), the spin results.
  void SetManifestoPendingView() override { Called("SetManifestoPendingView()"); }
  std::string GetNewDonorPortrait(int32_t /*gender*/) override {
    std::lock_guard<std::mutex> hold(lock_);
    ++donorPortraitRequests;
    if (donorPortraits.empty()) return std::string();
    const std::string portrait = donorPortraits.front();
    donorPortraits.erase(donorPortraits.begin());
    return portrait;
  }
  void ShowSpinResults(SIM_SpinEvent* event, bool worked, float oldValue) override {
    Called("ShowSpinResults(" + (event ? event->GetName() : std::string()) +
           (worked ? "|worked|" : "|failed|") + std::to_string(oldValue).substr(0, 4) + ")");
  }
  // Every job but a save asks the shell to close the game's windows, so the
  // calls leave it out; a test that cares hooks it (the window tests close
  // real windows).
  void CloseGameWindows() override {
    if (OnCloseGameWindows) OnCloseGameWindows();
  }
  std::function<void()> OnCloseGameWindows;

  // Every call so far, and how many calls of the presenter came from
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
};

}  // namespace simtest
