// A presenter that writes down what the game rules ask of the screens, one
// line per call in the order of the calls, and on which thread each came.
// Install it for the life of a test; the silent presenter comes back after.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "SIM_Presenter.h"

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
  void LockRenderer(const char*, int) override { Called("LockRenderer()"); }
  void UnlockRenderer() override { Called("UnlockRenderer()"); }

  // Every call so far, and how many calls of the presenter came from
  // another thread than the installer's.
  const std::vector<std::string>& Calls() const { return calls_; }
  int OffMainThread() const { return offMainThread_; }

  // A test's own mark between the calls (a script function, a callback), on
  // whichever thread the test runs it.
  void Note(const std::string& mark) { calls_.push_back(mark); }

 private:
  void Called(const std::string& call) {
    if (std::this_thread::get_id() != mainThread_) ++offMainThread_;
    calls_.push_back(call);
  }

  std::thread::id mainThread_;
  std::vector<std::string> calls_;
  int offMainThread_ = 0;
};

}  // namespace simtest
