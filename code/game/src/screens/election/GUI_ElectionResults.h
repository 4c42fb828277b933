// Election night: the one full-screen, modal window in which an election is
// counted and decided. The game flow opens it in an election turn (and after
// a load whose countdown has run out); building its count tab arms a fresh
// count. The player starts the count, watches it run for eight seconds, and
// then reads the outcome: a crowd, a sting of music and, on a win,
// fireworks. Three tabs follow the count: the count itself, the result per
// voter group and the changes of the tracked values. A win goes on into the
// next term by way of the quarterly report; a defeat, or a win at the term
// limit, goes back to the main menu and lets the game go.
//
// Reads the count, the parties, the term and the mission options while it
// stands; the flow closes it (Close) whenever the game is let go.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;
class GUI_ElectionProgressBase;
class GUI_PollsChanges;
class GUI_ResultsByType;

class GUI_ElectionResults : public GUI_WindowBase, public GUI_SingleInstance<GUI_ElectionResults> {
 public:
  enum ELECTION_TAB : int32_t { TAB_COUNT = 0, TAB_BREAKDOWN = 1, TAB_POLLSCHANGES = 2 };
  static constexpr int32_t kTabCount = 3;

  static constexpr int32_t kPanelWidth = 1024;
  static constexpr int32_t kPanelHeight = 740;
  static constexpr float kFrameCorner = 32.0f;
  static constexpr const char* kBackgroundTexture = "window_background.dds";
  // Count sound, the cheer of a win, the anger of a defeat.
  static constexpr const char* kCountSound = "vq_votecount.ogg";
  static constexpr const char* kWinSound = "vq_crowd_cheer.ogg";
  static constexpr const char* kLossSound = "vq_crowd_angry_2.ogg";
  static constexpr float kSoundGain = 1.0f;
  // A win's fireworks: this long for every voter who voted for us, on top
  // of a base that even a win of no votes gets.
  static constexpr float kFireworksPerShareMs = 30000.0f;
  static constexpr float kFireworksBaseMs = 4000.0f;
  // At least this share of all voters staying at home is an apathetic win.
  static constexpr float kApathyShare = 0.5f;
  static constexpr const char* kApathyStatistic = "ELECTIONS_APATHY";
  // With this option everyone votes: the turnout lines would say nothing,
  // and the activists' row says the activists add nothing.
  static constexpr const char* kCompulsoryVoting = "COMPULSORY_VOTING";
  static constexpr const char* kCompulsoryKey = "PARTY_TURNOUT_COMPULSORY";
  static constexpr int32_t kNoLimit = -1;

  // What the end of the count found, as the screen reads it.
  struct Outcome {
    int32_t result;  // SIM_ElectionResults::RESULT
    int32_t playerVotes;
    int32_t abstentions;
    int32_t voters;        // the whole electorate
    int32_t termLimit;     // kNoLimit: none
    int32_t electionsWon;  // this one included
  };

  // Replaces an open screen with a new one; no transition. Off the main
  // thread the caller holds the renderer lock.
  static void Create();
  // The open screen goes (late, while input or drawing is dispatched).
  static void Close(uintptr_t value);
  // The tab buttons: shows the tab's panel alone (any other value: none).
  static void SetCurrentTab(uintptr_t tab);
  // The start button: the count begins, with its sound.
  static void StartCount(uintptr_t value);
  // The continue button: the screen goes, the quarterly report opens and
  // the election's achievements are awarded.
  static void Continue(uintptr_t value);
  // The main-menu button: the screen goes and the achievements are
  // awarded; then back to the menu, the game let go, unless an
  // achievement's pop-up is still open (it does it when the last closes).
  static void MainMenu(uintptr_t value);

  // How the screen answers an outcome.
  enum LEAVE : int32_t { LEAVE_NONE = 0, LEAVE_CONTINUE = 1, LEAVE_MAINMENU = 2 };
  struct Reaction {
    const char* sound = nullptr;          // the crowd, or none
    int32_t music = 0;                    // GUI_MusicManager::MUSICMODE; MUSIC_NONE: unchanged
    int32_t leave = LEAVE_NONE;           // the one way out shown
    const char* mainMenuLabel = nullptr;  // the main-menu button's new key, or none
    float fireworksMs = 0.0f;             // 0: no fireworks
    bool apathy = false;                  // one more apathetic win
  };

  // The count's figures as the end of the count leaves them.
  static Outcome ReadOutcome();
  static Reaction ReactionTo(const Outcome& outcome);
  // How long a win's fireworks last, by our share of all voters.
  static float FireworksMsFor(int32_t playerVotes, int32_t voters);
  // True when half or more of all voters stayed at home.
  static bool IsApathetic(int32_t abstentions, int32_t voters);
  // "<label>: <share x 100>%" with the key's text, whole unless asked for
  // decimals (C locale).
  static std::string ShareLine(const char* key, float share, int32_t decimals = 0);

  GUI_ElectionResults();
  // Fireworks end at once and the count sound stops.
  ~GUI_ElectionResults() override;

  // Called by the count graph once, in the frame after the last voter.
  void FinishCount();
  // The tabs, the sounds, the music, the button and the fireworks for the
  // outcome, and the apathy statistic.
  void ShowOutcome(const Outcome& outcome);

  void Draw() override;
  void Resize() override;
  // Left only by its own buttons: Escape closes nothing while it stands.
  bool AskToClose() override { return true; }
  bool HoldsEscape() const override { return true; }
  // The turnout lines: the classic layout's, unless voting is compulsory
  // (then they would say nothing). The activists' row above them is the
  // classic layout's whenever it has a text.
  bool ShowsTurnoutLines() const;

  int32_t CurrentTab = TAB_COUNT;
  RECT Panel = {0, 0, 0, 0};
  std::string Title;
  // Children.
  GUI_ResultsByType* PBreakdownPanel = nullptr;
  GUI_ElectionProgressBase* PCountPanel = nullptr;
  GUI_PollsChanges* PPollsChangesPanel = nullptr;
  // Buttons, owned by the window's list.
  GUI_ButtonText* PTabButtons[kTabCount] = {nullptr, nullptr, nullptr};
  GUI_ButtonText* PStartButton = nullptr;
  GUI_ButtonText* PContinueButton = nullptr;
  GUI_ButtonText* PMainMenuButton = nullptr;
  GUI_WindowBackground Frame;
  bool BFireworksOn = false;
  int32_t CountSound = -1;  // the count sound's handle; -1 when none plays
  std::string PlayerActivistText;
  std::string OppositionActivistText;
  bool BCampaignLayout = false;

 private:
  // The panel of a tab, or null.
  GUI_WindowBase* TabPanel(int32_t tab) const;
};
