/*
 * Runs the election-night window from the start button to the way out. StartCount sets the count
 * panel going; at the end FinishCount reads the figures into an Outcome, ReactionTo turns that
 * into a Reaction without touching the window, and ShowOutcome carries it out. The button
 * callbacks are static and reach the window through PTheWindow, which they check for null. Both
 * ways out replace the window first and from then on use only the results object and the host.
 */
#include "GUI_ElectionResults.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_MusicManager.h"
#include "GUI_Particles.h"
#include "GUI_PollsChanges.h"
#include "GUI_ResultsByType.h"
#include "GUI_ResultsProgress.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_WindowManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_GameState.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cstdio>

namespace {

// Below the title: the tabs' panels, and the tab buttons' row.
constexpr int32_t kPanelsTop = 90;
// The classic count tab ends higher, leaving room for the turnout lines;
// the campaign one reaches down to the buttons.
constexpr int32_t kPanelsBottom = 90;
constexpr int32_t kCampaignCountBottom = 50;
constexpr int32_t kTabsInset = 20;
// The tab buttons end 80 below the panel's top, 10 above the point where the tabs' panels begin.
constexpr int32_t kTabsTop = 50;
constexpr int32_t kTabsBottom = 80;
// Start, continue and main menu share one place at the bottom.
constexpr int32_t kButtonWidth = 300;
// Measured up from the panel's bottom: from 45 to 15 makes the buttons 30 high. The campaign count
// tab ends at 50, so 5 pixels stay free between them.
constexpr int32_t kButtonTop = 45;
constexpr int32_t kButtonBottom = 15;
constexpr float kTitleTop = 12.0f;
// The activist and turnout lines: two rows above the count tab's bottom,
// one column from the panel's left, one from the screen's centre.
constexpr float kLinesLeft = 30.0f;
constexpr float kLinesCentreGap = 20.0f;
constexpr float kActivistRow = 93.0f;
constexpr float kTurnoutRow = 73.0f;

// In the order of ELECTION_TAB: the same index picks the label here and is the value the button
// hands to SetCurrentTab.
constexpr const char* kTabKeys[GUI_ElectionResults::kTabCount] = {
    "ELECTION_COUNT", "ELECTION_BREAKDOWN", "POLLS_BUT_CHANGES"};

void ShowButton(GUI_ButtonText* button, bool shown) {
  button->BVisible = shown;
  button->BEnabled = shown;
}

// What the party's activists add to its supporters' chance to vote.
float ActivistPull(const SIM_Party* party) { return party ? party->GetTurnoutPull() : 0.0f; }

}  // namespace

// ---- Opening and closing -----------------------------------------------------

void GUI_ElectionResults::Create() {
  Replace();
  new GUI_ElectionResults();
}

void GUI_ElectionResults::Close(uintptr_t) { Replace(); }

// ---- The buttons -------------------------------------------------------------

void GUI_ElectionResults::SetCurrentTab(uintptr_t tab) {
  GUI_ElectionResults* screen = PTheWindow;
  // Clicking the tab already shown changes nothing. This holds from the start, because the
  // constructor leaves the count panel visible and CurrentTab begins as TAB_COUNT.
  if (!screen || static_cast<uintptr_t>(screen->CurrentTab) == tab) return;
  screen->CurrentTab = static_cast<int32_t>(tab);
  for (int32_t t = 0; t < kTabCount; ++t)
    if (GUI_WindowBase* panel = screen->TabPanel(t)) panel->BVisible = false;
  // Compared at full width before narrowing: where uintptr_t has 64 bits, a value such as
  // 0x100000001 would otherwise shrink to 1 and show the breakdown.
  if (tab < static_cast<uintptr_t>(kTabCount))
    if (GUI_WindowBase* panel = screen->TabPanel(static_cast<int32_t>(tab))) panel->BVisible = true;
}

void GUI_ElectionResults::StartCount(uintptr_t) {
  GUI_ElectionResults* screen = PTheWindow;
  if (!screen) return;
  // The button goes as the count begins, so a second click cannot start the count or its sound
  // again.
  ShowButton(screen->PStartButton, false);
  if (screen->PCountPanel) screen->PCountPanel->StartCount();
  // The handle is kept so that ShowOutcome, or the destructor if the window goes during the count,
  // can stop the sound.
  screen->CountSound = GUI_GetSounds()->Play2DSound(kCountSound, kSoundGain, false, false);
}

// The screen goes before the report opens and before an achievement's
// pop-up may stand over it; nothing of it is touched afterwards.
void GUI_ElectionResults::Continue(uintptr_t) {
  if (!PTheWindow) return;
  Replace();
  GUI_Host::OpenWindow(GUI_Host::OPENER_REPORT);
  SIM_GetElectionResults()->CheckElectionAchievements();
}

void GUI_ElectionResults::MainMenu(uintptr_t) {
  if (!PTheWindow) return;
  Replace();
  // Done before quitting, while the results it works on still stand.
  SIM_GetElectionResults()->CheckElectionAchievements();
  // The achievements just awarded are seen before the game goes.
  GUI_Host::QuitToMainMenu();
}

// ---- The outcome -------------------------------------------------------------

GUI_ElectionResults::Outcome GUI_ElectionResults::ReadOutcome() {
  const SIM_ElectionResults* results = SIM_GetElectionResults();
  const SIM_ElectionManager* elections = SIM_GetElections();
  // Filled by position, and all the fields are int32_t, so two values in the wrong order would
  // still compile. Keep this list in step with the struct.
  return Outcome{
      results->GetResult(),      results->GetPlayerVotes(),
      results->GetAbstentions(), static_cast<int32_t>(SIM_GetVoterManager()->GetVoters().size()),
      elections->GetTermLimit(), elections->GetCurrentTerm()};
}

// An electorate of nobody gives the base display, not a division by zero.
float GUI_ElectionResults::FireworksMsFor(int32_t playerVotes, int32_t voters) {
  const float share =
      voters > 0 ? static_cast<float>(playerVotes) / static_cast<float>(voters) : 0.0f;
  // 6000 of 10000 voters give 0.6 x 30000 + 4000 = 22000 ms. The base keeps the result above 0 for
  // a win, which ShowOutcome needs, as it takes 0 to mean no fireworks.
  return share * kFireworksPerShareMs + kFireworksBaseMs;
}

bool GUI_ElectionResults::IsApathetic(int32_t abstentions, int32_t voters) {
  // With no voters there is nobody to be apathetic, and the division below is avoided. Otherwise
  // exactly half counts: 5000 of 10000 is 0.5 and gives true.
  if (voters <= 0) return false;
  return static_cast<float>(abstentions) / static_cast<float>(voters) >= kApathyShare;
}

std::string GUI_ElectionResults::ShareLine(const char* key, float share, int32_t decimals) {
  // The share is a fraction: 0.625 with one decimal ends the line in "62.5%".
  return std::string(GTranslation::GetString(key)) + ": " + FormatFloatC(share * 100.0f, decimals) +
         "%";
}

void GUI_ElectionResults::FinishCount() { ShowOutcome(ReadOutcome()); }

// The win was recorded as the last vote was counted, so the elections won
// include this one when the term limit is checked. A tie is a defeat.
GUI_ElectionResults::Reaction GUI_ElectionResults::ReactionTo(const Outcome& outcome) {
  // The defaults stand for doing nothing. A result that is neither won nor lost returns them, with
  // no sound, no fireworks and no way out shown.
  Reaction reaction;
  if (outcome.result == SIM_ElectionResults::RESULT_WON) {
    reaction.sound = kWinSound;
    reaction.music = GUI_MusicManager::MUSIC_ELECTION_WIN;
    // kNoLimit is -1, which any number of wins would reach, so it has to be ruled out first. With
    // a limit of 2, the first win offers the continue button and the second the main menu.
    if (outcome.termLimit != kNoLimit && outcome.electionsWon >= outcome.termLimit) {
      reaction.leave = LEAVE_MAINMENU;
      reaction.mainMenuLabel = "ELECTION_WON_LAST_TERM";
    } else {
      reaction.leave = LEAVE_CONTINUE;
    }
    // Applies to every win, also one that ends the game at the term limit.
    reaction.fireworksMs = FireworksMsFor(outcome.playerVotes, outcome.voters);
    reaction.apathy = IsApathetic(outcome.abstentions, outcome.voters);
  } else if (outcome.result == SIM_ElectionResults::RESULT_LOST) {
    reaction.sound = kLossSound;
    reaction.music = GUI_MusicManager::MUSIC_FAILURE;
    reaction.leave = LEAVE_MAINMENU;
  }
  return reaction;
}

void GUI_ElectionResults::ShowOutcome(const Outcome& outcome) {
  // Hidden since the constructor: the breakdown and the changes can be opened only once the count
  // is over.
  for (GUI_ButtonText* tab : PTabButtons) ShowButton(tab, true);
  GUI_Sounds* sounds = GUI_GetSounds();
  // The count sound stops before the crowd is heard. Setting the handle back to -1 keeps the
  // destructor from stopping it a second time.
  if (CountSound != -1) {
    sounds->StopSound(CountSound);
    CountSound = -1;
  }
  const Reaction reaction = ReactionTo(outcome);
  if (outcome.result == SIM_ElectionResults::RESULT_WON)
    GetDebug()->DebugOut("OUTCOME_REELECTED detected");
  if (reaction.sound) sounds->Play2DSound(reaction.sound, kSoundGain, false, false);
  if (reaction.music != GUI_MusicManager::MUSIC_NONE)
    GUI_GetMusic()->ForceMusicMode(static_cast<GUI_MusicManager::MUSICMODE>(reaction.music));
  if (reaction.mainMenuLabel) PMainMenuButton->SetText(reaction.mainMenuLabel);
  // The two buttons share one place on the screen, and a reaction names one way out, so at most
  // one of them appears.
  if (reaction.leave == LEAVE_CONTINUE) ShowButton(PContinueButton, true);
  if (reaction.leave == LEAVE_MAINMENU) ShowButton(PMainMenuButton, true);
  if (reaction.fireworksMs > 0.0f) {
    BFireworksOn = true;
    GUI_GetFireworks()->Start(reaction.fireworksMs);
  }
  // Adds one each time it runs, so calling this twice for the same election would count an
  // apathetic win twice.
  if (reaction.apathy) SIM_GetStatistics()->ChangeStatistic(kApathyStatistic, 1.0f);
}

// ---- The window --------------------------------------------------------------

GUI_ElectionResults::GUI_ElectionResults() : GUI_SingleInstance(this) {
  SetModal(true);
  BFullScreen = true;
  AddToGUI();
  Title = GTranslation::GetString("ELECTION_RESULTS");

  // Read once and kept, so that Resize and Draw go on matching the kind of count panel built here.
  BCampaignLayout = SIM_GameState::IsCampaignOn();
  if (BCampaignLayout) {
    PCountPanel = new GUI_NewElectionScreen();
  } else {
    PCountPanel = new GUI_ResultsProgress();
  }
  AddChild(PCountPanel);
  PCountPanel->Initialise();
  PBreakdownPanel = new GUI_ResultsByType();
  AddChild(PBreakdownPanel);
  // The count tab is the one open at first. The other two panels are built and initialised now but
  // stay hidden until SetCurrentTab shows them.
  PBreakdownPanel->BVisible = false;
  PBreakdownPanel->Initialise();
  // The changes since taking office, as the polls show them.
  PPollsChangesPanel = new GUI_PollsChanges();
  AddChild(PPollsChangesPanel);
  PPollsChangesPanel->BVisible = false;
  PPollsChangesPanel->Initialise();

  for (int32_t t = 0; t < kTabCount; ++t) {
    PTabButtons[t] = new GUI_ButtonText(kTabKeys[t], SetCurrentTab, static_cast<uintptr_t>(t));
    ShowButton(PTabButtons[t], false);
    AddButton(PTabButtons[t]);
  }
  PContinueButton = new GUI_ButtonText("ELECTION_WON_BUTTON", Continue, 0);
  PMainMenuButton = new GUI_ButtonText("ELECTION_LOST_BUTTON", MainMenu, 0);
  PStartButton = new GUI_ButtonText("ELECTION_STARTCOUNT_BUTTON", StartCount, 0);
  // All three lie on the same spot, so only the start button may show now. ShowOutcome brings up
  // one of the others after StartCount has hidden this one.
  for (GUI_ButtonText* button : {PContinueButton, PMainMenuButton, PStartButton}) {
    button->SoundID = SOUND_HEAVYCLICK;
    ShowButton(button, button == PStartButton);
    AddButton(button);
  }

  Frame.AddShadow();
  Frame.SetTexture(kBackgroundTexture);
  // The activists' figures are made into text once, here, unlike the turnout lines, which Draw
  // makes anew each time. With compulsory voting the opposition's text stays empty; in the
  // campaign layout both do, and Draw leaves them out.
  if (!BCampaignLayout && SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting)) {
    // Everyone votes: the activists' row says why it has no figures.
    PlayerActivistText = GTranslation::GetString(kCompulsoryKey);
  } else if (!BCampaignLayout) {
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    PlayerActivistText =
        ShareLine("RESULTS_PLAYER_ACTIVIST", ActivistPull(parties->GetPlayerParty()), 1);
    OppositionActivistText =
        ShareLine("RESULTS_OPP_ACTIVIST", ActivistPull(parties->GetOpposition()), 1);
  }
  // Comes last, since it places the panels and buttons made above.
  Resize();
}

GUI_ElectionResults::~GUI_ElectionResults() {
  Leave();
  // The fireworks and the sound do not belong to this window and would go on after it if they were
  // not ended here.
  GUI_GetFireworks()->ForceEnd();
  if (CountSound != -1) GUI_GetSounds()->StopSound(CountSound);
}

GUI_WindowBase* GUI_ElectionResults::TabPanel(int32_t tab) const {
  switch (tab) {
    case TAB_COUNT:
      return PCountPanel;
    case TAB_BREAKDOWN:
      return PBreakdownPanel;
    case TAB_POLLSCHANGES:
      return PPollsChangesPanel;
    default:
      return nullptr;
  }
}

void GUI_ElectionResults::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t w = engine ? engine->GetWidth() : 0;
  const int32_t h = engine ? engine->GetHeight() : 0;
  SetPosition(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  // Centred on the screen: at 1920 x 1080 it runs from 448 to 1472 across and from 170 to 910
  // down. On a screen smaller than the panel the edges fall outside, so a width of 800 puts the
  // left at -112.
  Panel = RECT{w / 2 - kPanelWidth / 2, h / 2 - kPanelHeight / 2, w / 2 + kPanelWidth / 2,
               h / 2 + kPanelHeight / 2};
  const int32_t countBottom =
      Panel.bottom - (BCampaignLayout ? kCampaignCountBottom : kPanelsBottom);
  if (PCountPanel)
    screenkit::Place(PCountPanel, {Panel.left, Panel.top + kPanelsTop, Panel.right, countBottom});
  // The casts give the braced list a single element type, as the two panels are of different
  // classes.
  for (GUI_WindowBase* panel : {static_cast<GUI_WindowBase*>(PBreakdownPanel),
                                static_cast<GUI_WindowBase*>(PPollsChangesPanel)})
    if (panel)
      screenkit::Place(
          panel, {Panel.left, Panel.top + kPanelsTop, Panel.right, Panel.bottom - kPanelsBottom});
  // (1024 - 2 x 20) / 3 = 328 for each tab, with nothing left over.
  const int32_t tabWidth = (Panel.right - Panel.left - 2 * kTabsInset) / kTabCount;
  for (int32_t t = 0; t < kTabCount; ++t) {
    const int32_t left = Panel.left + kTabsInset + t * tabWidth;
    screenkit::Place(PTabButtons[t],
                     {left, Panel.top + kTabsTop, left + tabWidth, Panel.top + kTabsBottom});
  }
  const int32_t cx = w / 2;
  for (GUI_ButtonText* button : {PStartButton, PContinueButton, PMainMenuButton})
    screenkit::Place(button, {cx - kButtonWidth / 2, Panel.bottom - kButtonTop,
                              cx + kButtonWidth / 2, Panel.bottom - kButtonBottom});
  Frame.SetPosition(Panel, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

bool GUI_ElectionResults::ShowsTurnoutLines() const {
  return !BCampaignLayout && !SIM_GetMissionOptions()->IsOptionActive(kCompulsoryVoting);
}

void GUI_ElectionResults::Draw() {
  if (!BVisible) return;
  GUI_GetFlag()->Draw();
  Frame.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Panel.left);
  const float bottom = static_cast<float>(Panel.bottom);
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, left, static_cast<float>(Panel.top) + kTitleTop,
                       GUI_Host::TextColourBlack, static_cast<float>(Panel.right - Panel.left),
                       LibTextEngine::ALIGN_CENTRE);
  // Processed at once so that the title is out before the font changes for the lines below.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  // The second column starts 20 right of the screen's centre, at 980 on a screen 1920 wide, where
  // the first starts at 448 + 30 = 478.
  const float right = static_cast<float>(Rect.left + Rect.right) / 2.0f + kLinesCentreGap;
  if (!BCampaignLayout) {
    text->AddQueueString(PlayerActivistText, left + kLinesLeft, bottom - kActivistRow,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(OppositionActivistText, right, bottom - kActivistRow,
                         GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  }
  if (ShowsTurnoutLines()) {
    const SIM_ElectionResults* results = SIM_GetElectionResults();
    text->AddQueueString(ShareLine("RESULTS_PLAYER_TURNOUT", results->GetPlayerTurnout()),
                         left + kLinesLeft, bottom - kTurnoutRow, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(ShareLine("RESULTS_OPPOSITION_TURNOUT", results->GetOppositionTurnout()),
                         right, bottom - kTurnoutRow, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  }
  DrawChildren();
  DrawButtons();
  text->ProcessTextQueue(-1);
  // Drawn after the last text has been processed, so that the fireworks lie over the panels and
  // buttons.
  if (BFireworksOn) GUI_GetFireworks()->Draw();
}
