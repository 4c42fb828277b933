// A whole game played without a screen, as the screens would play it: the
// customise dialog sets a game up and asks for a new game, the loading
// screen waits for each job and ends it, the election-night screen counts
// the votes, and the player clicks on. The screens do not exist, so a
// recorder stands in for them and writes down what the game flow asks of
// them. The working folder is the install folder of the game played (the
// caller makes it so).
//
// The driver's window mode, headless::WindowedGame (WindowedGame.h), plays
// the same steps in front of the real shell and the real screens in a real
// window; this header is all the simulation's tests and the benchmarks need.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GSettings.h"
#include "RecordingPresenter.h"

namespace headless {

// The options and mods of a player, as the shell would answer them; an
// option not set here has the shell's default.
class PlayerSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override;
  bool HasOption(const std::string& key) const override {
    return options.count(key) != 0 || GSettings::HasOption(key);
  }
  std::vector<std::string> ModFolders() const override { return modFolders; }
  bool IsModEnabled(const std::string& name) const override { return mods.count(name) != 0; }
  // The per-user folder (saves, logs of the player) when set, else the
  // shell's.
  std::string UserFolder() const override {
    return userFolder.empty() ? GSettings::UserFolder() : userFolder;
  }

  std::map<std::string, float> options;
  std::set<std::string> mods;
  std::vector<std::string> modFolders;
  std::string userFolder;
};

// What the player chooses in the customise dialog.
struct GameSetup {
  std::string mission;
  std::string playerParty = "Unity";
  std::string oppositionParty = "Reform";
  // The options the player ticks, besides the mission's own.
  std::vector<std::string> ticked;
  // The sliders as the player leaves them (0 to 1); apathy left unset is
  // the mission's own.
  float difficulty = 0.5f;
  float socialism = 0.5f;
  float liberalism = 0.5f;
  std::optional<float> apathy;
};

// The customise dialog's part of a new game: the mission current, its
// options, its term length and term limit, the party names, the ticked
// options and the sliders. False when no mission has the name.
bool SetUpGame(const GameSetup& setup);

class HeadlessGame {
 public:
  // The longest a job may take before the driver gives up on it.
  static constexpr int32_t kJobSeconds = 300;

  // Installs the recorder, the player's settings (autosave off) and the
  // saved games' autosave for the life of the object.
  HeadlessGame();
  // Waits for a job still running, lets the game go and puts the silent
  // screens and the default settings back.
  virtual ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Sets the game up as the customise dialog does, asks for a new game and
  // plays the loading screen. False when the mission is missing or the job
  // did not run.
  bool NewGame(const GameSetup& setup);
  // Asks for the next turn and plays the loading screen (and the election
  // night in an election turn). False when the job did not run.
  bool NextTurn();
  // Asks for a save, or a load, of the name as the save and load screens do
  // and plays the loading screen. False when the job did not run.
  bool SaveGame(const std::string& name);
  bool LoadGame(const std::string& name);
  // Waits for the running job's finished flag and ends the job as the
  // loading screen does; when the flow opened the election results, plays
  // the election night; then clicks on. False when no job finished in time.
  virtual bool PlayLoadingScreen();

  // The share of all voters counted by each frame of the election night;
  // by default the whole count at once.
  void SetCountSteps(const std::vector<float>& steps) { countSteps_ = steps; }
  // Election nights played so far.
  int32_t ElectionsCounted() const { return electionsCounted_; }

  // The player's options and mods. In window mode the shell has its own
  // settings: the options set here are handed to them before every job,
  // and the mods are the shell's.
  PlayerSettings& Settings() { return settings_; }
  // The recorder standing in for the screens; headless only (in window
  // mode the real screens answer and nothing records them).
  simtest::RecordingPresenter& Screens() { return *screens_; }

 protected:
  // For the window mode: no recorder, the shell installs its own
  // presenters and settings.
  struct WithoutRecorder {};
  explicit HeadlessGame(WithoutRecorder);
  // Called as each job is asked for, before the flow hears of it.
  virtual void StartingJob() {}
  void PlayElectionNight();

 private:
  PlayerSettings settings_;
  std::unique_ptr<simtest::RecordingPresenter> screens_;
  std::vector<float> countSteps_{1.0f};
  int32_t electionsCounted_ = 0;
};

}  // namespace headless
