// Every screen area's windows live through a change of game: opened on a
// headless game, then a load, a new game and a turn read back from its
// autosave, each followed by a frame and Escape (tests/support/
// WindowLifetimes.h). A window that may point into the game is closed by the
// flow first; one that holds nothing of it stays until Escape. Run under
// ./test --asan, a window left with a stale pointer fails here. One row per
// area: the shared windows of gui/, the front end's (the new game's
// briefing and the achievement pop-ups among them), the options dialog,
// election night, the cabinet and its candidates, the campaign dialog on
// each tab and the parties dialog, the pledges' windows, a speech's
// reception, the perception and spin dialogs, the main screen's map, the
// policy window, the finance window, the events' dialogs, the intelligence
// window, the voter-group window, the polls window on each tab, the voting
// intentions and the tutorial's advisor and spotlight.
#include <memory>
// election night, the main screen's map, the policy window, the finance window, the events'
// dialogs, the intelligence window, the voter-group window, the polls window on each tab, the
// voting intentions and the tutorial's advisor and spotlight.
#include <string>
#include <vector>

#include "CampaignScreens.h"
#include "ChromeTestSupport.h"
#include "GSettings.h"
#include "GUIDriver.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_Achievements.h"
#include "GUI_AttackDialog.h"
#include "GUI_Cabinet.h"
#include "GUI_CompassDialog.h"
#include "GUI_Credits.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_DLCBar.h"
#include "GUI_DebugControls.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_Dilemma.h"
#include "GUI_Donors.h"
#include "GUI_ElectFundraisingTab.h"
#include "GUI_Elect_PledgeMade.h"
#include "GUI_ElectionResults.h"
#include "GUI_Event.h"
#include "GUI_FilePicker.h"
#include "GUI_Finance.h"
#include "GUI_GameOver.h"
#include "GUI_Graphs.h"
#include "GUI_GrudgeList.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_InGameOptions.h"
#include "GUI_Intel.h"
#include "GUI_LanguageList.h"
#include "GUI_LoadGame.h"
#include "GUI_MainMenu.h"
#include "GUI_Message.h"
#include "GUI_Minister.h"
#include "GUI_MinisterWarning.h"
#include "GUI_MissionBrowser.h"
#include "GUI_ModsDialog.h"
#include "GUI_NewPolicies.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_NextTurn.h"
#include "GUI_OptionsDialog.h"
#include "GUI_PartyManager.h"
#include "GUI_PerceptionInputs.h"
#include "GUI_PleaseWait.h"
#include "GUI_PledgeDetails.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyFinances.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_PolicySlider.h"
#include "GUI_Polls.h"
#include "GUI_PotentialMinisters.h"
#include "GUI_ResolutionPicker.h"
#include "GUI_SaveGame.h"
#include "GUI_SelectedMinister.h"
#include "GUI_SoundByte.h"
#include "GUI_SoundbyteList.h"
#include "GUI_SpeechEffects.h"
#include "GUI_SpeechProgress.h"
#include "GUI_SpinDialog.h"
#include "GUI_SpinResultsDialog.h"
#include "GUI_StartScreen.h"
#include "GUI_Stumpora.h"
#include "GUI_TextEditWindow.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VotingIntentions.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "MainScreens.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_DilemmaManager.h"
#include "SIM_EventManager.h"
#include "SIM_Fundraising.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_Perceptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SituationManager.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "VotersScreens.h"
#include "WindowLifetimes.h"

using chrometest::ChromeTest;

namespace {

void Nothing(uintptr_t) {}
void NoFile(std::string) {}

// Today's windows of gui/, each opened as a screen opens it.
void OpenMessage() { GUI_Message::Create("Note", "Not enough political capital."); }
void OpenConfirmation() {
  GUI_ConfirmDialog::Create("Cut the fuel duty?", "Fuel duty", Nothing, Nothing);
}
void OpenPictureMessage() {
  // One of the shared interface pictures the fixture loads.
  GUI_ImageMessage::Create("19px_grey.dds", "General Strike", "Strike!", "CONFIRM_OK", Nothing);
}
void OpenFileDialog() {
  GUI_OpenFileDialog::Create("data/*.ini", "FILE_OPEN", NoFile, GUI_OpenFileDialog::STYLE_FILES);
}
void OpenPleaseWait() { GUI_PleaseWait::Create(); }
// A chart's graph of a neuron of the game in memory.
void OpenNeuronGraph() {
  auto* graph = new GUI_NeuronGraph();
  graph->SetPosition(40.0f, 40.0f, 340.0f, 240.0f);
  graph->SetNeuron(SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING), -1);
  graph->AddToGUI();
}

// The map as the game flow opens it after a job: the top strip with its
// control panel, the cluster, then the ring with its icons, then the lines
// between them, through the area's own presenter, which from then on
// answers the flow's closing and opening as the shell's does.
void OpenMap() {
  RegisterMainScreens(nullptr);
  SIM_MainScreenPresenter* map = SIM_GetMainScreenPresenter();
  map->OpenWidget(SIM_MainScreenPresenter::WIDGET_TOPSTRIP);
  map->OpenWidget(SIM_MainScreenPresenter::WIDGET_VOTERTYPECLUSTER);
  map->OpenWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  map->OpenWidget(SIM_MainScreenPresenter::WIDGET_ICONCONNECTIONS);
  // The quarterly report over it, with the items the game holds.
  map->OpenQuarterlyReport();
  // A statistic's and a situation's window over that, as their icons open
  // them, each with its history's markers and its lists.
  GUI_Host::OpenWindow(
      GUI_Host::OPENER_STATISTIC,
      reinterpret_cast<uintptr_t>(SIM_GetSimValueManager()->GetSimValues().front()));
  GUI_Host::OpenWindow(
      GUI_Host::OPENER_SITUATION,
      reinterpret_cast<uintptr_t>(SIM_GetSituationsManager()->GetSituations().front()));
}

// The map's layers under its icons, every line lit at full strength as if
// every icon were rested on: each line reads the icons at both its ends.
void DrawMap() {
  for (GUI_IconConnector* connector : GUI_GetIconConnectionManager()->AllConnectors) {
    connector->BHighlighted = true;
    for (const auto& line : connector->Lines) line->Alpha = 1.0f;
  }
  if (GUI_PolicyGroupManager::PTheWindow) GUI_PolicyGroupManager::PTheWindow->Draw();
  if (GUI_VoterTypeCluster::PTheWindow) GUI_VoterTypeCluster::PTheWindow->DrawBackground();
  GUI_GetIconConnectionManager()->Draw();
}

// The front end's windows, opened as the main menu opens them: the credits
// from their line; the add-on bar as the menu builds it at each activation
// (the one before replaced). The menu owns the bar: neither the flow nor
// Escape closes it, the menu's leaving does.
void OpenCredits() { GUI_Credits::Create(); }
// The achievements window as the control panel opens it: its tiles hold the
// achievements of the list (three, the test's own table), which outlive a
// game; it is one of the game's windows all the same, so the flow closes it.
void OpenAchievements() {
  GUI_Achievements::Create();
  ASSERT_NE(GUI_Achievements::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Achievements::PTheWindow->Tiles.size(), 3u);
}
// The mission browser as its mode opens it: its icons and details read the
// mission manager's missions.
void OpenMissionBrowser() { GUI_MissionBrowser::Create(); }
void OpenAddOnBar() {
  GUI_GetMainMenu()->LoadDLCBar();
  EXPECT_EQ(GUI_GetMainMenu()->DLCBar()->Icons.size(), 2u);
}
void LeaveTheMenu() {
  GUI_GetWindowManager()->DeleteWindow(GUI_GetMainMenu()->DLCBar());
  guidrive::Frame();
}

// The customise dialog as its mode opens it and the browser fills it, on
// the game's mission: the mode owns it, so neither the flow nor Escape
// closes it; leaving the mode does. Every frame it reads the mission.
void OpenCustomiseDialog() {
  GUI_CustomiseDialog::Create();
  GUI_CustomiseDialog::SetMissionOfOpen(SIM_GetMissions()->GetCurrent());
  EXPECT_NE(GUI_CustomiseDialog::PTheWindow->PMission, nullptr);
}
void LeaveTheCustomisation() {
  GUI_CustomiseDialog::Close();
  guidrive::Frame();
}
// The compass as its mode opens it: it holds only the stored results, so
// it outlives every game until its mode goes.
void OpenCompassDialog() {
  GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_GAMEMODE);
  ASSERT_NE(GUI_CompassDialog::PTheWindow, nullptr);
}
void LeaveTheCompass() {
  GUI_CompassDialog::Close();
  guidrive::Frame();
}
// The mods dialog as its mode opens it: it holds file names only, and
// stays until its mode goes.
void OpenModsDialog() { GUI_ModsDialog::Create(); }
void LeaveTheMods() { GUI_ModsDialog::Close(); }

// The options dialog as its mode opens it, the language list's pop-up
// open over it: both hold only options and names.
void OpenOptionsDialog() {
  GUI_OptionsDialog::Create();
  GUI_OptionsDialog::PTheWindow->PLanguageList->Expand();
}
void LeaveTheOptions() {
  GUI_OptionsDialog::Close();
  guidrive::Frame();
}
// The load-game screen as its mode opens it, on the walk's saves folder
// (its one save listed): the list holds file names and dates only, so it
// outlives every game until its mode goes.
void OpenLoadScreen() {
  GUI_LoadGame* mode = GUI_GetLoadGame();
  mode->Resize();
  mode->Activate();
  ASSERT_NE(GUI_LoadGameList::PTheWindow, nullptr);
  EXPECT_FALSE(GUI_LoadGameList::PTheWindow->Strips.empty());
}
void LeaveTheLoadScreen() {
  GUI_GetLoadGame()->Deactivate();
  GUI_ReleaseLoadGame();
  guidrive::Frame();
}
// The save dialog as the in-game options open it, a name typed: its strips
// hold the saves folder's file names and dates, nothing of the game.
void OpenSaveDialog() {
  GUI_SaveGame::Create();
  ASSERT_NE(GUI_SaveGame::PTheWindow, nullptr);
  GUI_SaveGame::PTheWindow->PNameField->SetText("walk");
  EXPECT_FALSE(GUI_SaveGame::PTheWindow->PList->Strips.empty());
}
// The in-game options as Escape on the map opens them: their sliders hold
// the volumes, nothing of the game.
void OpenInGameOptions() {
  GUI_InGameOptions::Create();
  ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr);
}
// The new game's briefing as the new game's end opens it: its indicators
// read their statistics in every frame.
void OpenBriefing() { GUI_StartScreen::Create(); }

// Election night as the flow opens it, its count started: every frame of
// the walk counts on, reading the voters and the count.
void OpenElectionNight() {
  GUI_ElectionResults::Create();
  GUI_ElectionResults::StartCount(0);
}

// The campaign's mod as the walk's game sees it, on or off.
void SetCampaign(bool on) {
  auto* settings = dynamic_cast<headless::PlayerSettings*>(GetSettings());
  ASSERT_NE(settings, nullptr);
  if (on) {
    settings->mods.insert("stumpora");
  } else {
    settings->mods.erase("stumpora");
  }
}

// The campaign layout counting: its sidebar reads the parties, the
// fundraising and the count, its queue's figures hold voters.
void OpenCampaignNight() {
  SetCampaign(true);
  OpenElectionNight();
  EXPECT_TRUE(GUI_ElectionResults::PTheWindow->BCampaignLayout);
}
void LeaveTheCampaign() { SetCampaign(false); }

// The campaign dialog with the tests' campaign mod, built with its five
// panels and left on one tab: its panels hold the parties, the pledges, the
// soundbytes, the donors and the perceptions, so the flow closes it.
void OpenCampaignOnTab(uint32_t tab) {
  SetCampaign(true);
  auto* settings = dynamic_cast<headless::PlayerSettings*>(GetSettings());
  ASSERT_NE(settings, nullptr);
  settings->modFolders = {testsupport::FixturePath("campaign/stumpora")};
  GUI_Stumpora::Create();
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  GUI_Stumpora::SetTab(tab);
  EXPECT_EQ(GUI_Stumpora::CurrentTab, tab);
}
void OpenCampaignParties() { OpenCampaignOnTab(GUI_Stumpora::TAB_PARTIES); }
void OpenCampaignManifesto() { OpenCampaignOnTab(GUI_Stumpora::TAB_MANIFESTO); }
void OpenCampaignSpeeches() { OpenCampaignOnTab(GUI_Stumpora::TAB_SPEECHES); }
void OpenCampaignFundraising() { OpenCampaignOnTab(GUI_Stumpora::TAB_FUNDRAISING); }
void OpenCampaignPerceptions() { OpenCampaignOnTab(GUI_Stumpora::TAB_PERCEPTIONS); }
void LeaveTheCampaignDialog() {
  GUI_Stumpora::Close();
  auto* settings = dynamic_cast<headless::PlayerSettings*>(GetSettings());
  if (settings) settings->modFolders.clear();
  SetCampaign(false);
  guidrive::Frame();
}
// The parties dialog of a game without the campaign: its panels hold the
// two parties, so the flow closes it.
void OpenPartiesDialog() {
  GUI_PartyManager::Create();
  ASSERT_NE(GUI_PartyManager::PTheWindow, nullptr);
}

// A speech's reception with its effects shown: every frame the worm reads
// its points and the reception's progress, the strips hold their voter
// groups.
void OpenSpeechReception() {
  SetCampaign(true);
  // A fresh offer for this game, as the speeches tab draws one: the
  // manager keeps an earlier game's offer until then.
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  speeches->GenerateSoundbytes();
  speeches->Chosen().clear();
  for (size_t k = 0; k < 4 && k < speeches->GetSoundbytes().size(); ++k)
    speeches->Chosen().push_back(speeches->GetSoundbytes()[k].get());
  speeches->GiveSpeech();
  if (speeches->GetEffects().empty()) {
    SIM_VoterManager* voters = SIM_GetVoterManager();
    for (int32_t g = 0; g < voters->GetVoterTypeCount() && g < 6; ++g)
      speeches->AddEffect(voters->GetVoterType(g), 2.0f, g % 2 == 0);
  }
  GUI_SpeechProgress::Create();
  ASSERT_NE(GUI_SpeechProgress::PTheWindow, nullptr);
  GUI_SpeechProgress::PTheWindow->PEffects->ShowData();
  EXPECT_FALSE(GUI_SpeechProgress::PTheWindow->PEffects->Icons.empty());
  speeches->Chosen().clear();
}

// A pledge made on a policy in force: the pledge-made dialog reads the
// pledge, and the policy window's slider shows the pledge's panel, which
// holds it too; the manifesto lets its pledges go with the game, so the
// flow closes both.
void OpenPledgeWindows() {
  RegisterCampaignScreens(nullptr);
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive() || !policy->GetInputNeuron()) continue;
    auto made = std::make_unique<SIM_ManifestoPledge>();
    made->SetTarget(policy->GetName());
    made->SetType(SIM_ManifestoPledge::PLEDGE_RAISE);
    made->SetAmount(0.2f);
    made->SetStatus(SIM_ManifestoPledge::STATUS_MADE);
    made->SetTurns(3);
    SIM_ManifestoPledge* pledge = SIM_GetManifesto()->AddMade(std::move(made));
    GUI_PolicyDetails::Create(policy, false);
    ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
    ASSERT_NE(GUI_PolicyDetails::PTheWindow->PSlider, nullptr);
    EXPECT_NE(
        dynamic_cast<GUI_PledgeDetails*>(GUI_PolicyDetails::PTheWindow->PSlider->PPledgePanel),
        nullptr);
    GUI_Elect_PledgeMade::Create(pledge);
    ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
    return;
  }
  ADD_FAILURE() << "no policy in force";
}
void LeaveThePledges() { ReleaseCampaignScreens(); }

// The breakdown tab shown: every frame its cards read their voter groups.
void OpenElectionBreakdown() {
  GUI_ElectionResults::Create();
  GUI_ElectionResults::SetCurrentTab(GUI_ElectionResults::TAB_BREAKDOWN);
}

// The perception inputs over the strength, the spin dialog for trust and
// the results of a fixture stunt: each holds a perception of the game (the
// stunt lives for the program), so the flow closes all three. The inputs'
// rows hold effects, the results' bar slides on every frame.
void OpenPerceptionDialogs() {
  static SIM_SpinEvent stunt;
  static const bool read =
      stunt.Initialise(testsupport::FixturePath("campaign/stumpora/data/spin/tour.txt"));
  ASSERT_TRUE(read);
  const SIM_Perceptions* perceptions = SIM_GetPerceptions();
  GUI_PerceptionInputs::Create(perceptions->GetPerception(SIM_Perceptions::PERCEPT_STRENGTH));
  GUI_SpinDialog::Create(SIM_Perceptions::PERCEPT_TRUST);
  GUI_SpinResultsDialog::Create(&stunt, false, 0.5f);
  ASSERT_NE(GUI_PerceptionInputs::PTheWindow, nullptr);
  ASSERT_NE(GUI_SpinDialog::PTheWindow, nullptr);
  ASSERT_NE(GUI_SpinResultsDialog::PTheWindow, nullptr);
}

// The campaign dialog on its speeches tab while a speech may be given, two
// soundbytes ticked: every frame its cards read their soundbytes, and
// their faces their voter groups.
void OpenSpeechesTab() {
  SIM_GetSpeechManager()->SetCanSpeak(true);
  GUI_Stumpora::Create();
  GUI_Stumpora::SetTab(GUI_Stumpora::TAB_SPEECHES);
  GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow;
  ASSERT_NE(list, nullptr);
  for (size_t k = 0; k < 2 && k < list->Cards().size(); ++k) list->Cards()[k]->BSelected = true;
}

class WindowLifetimeTest : public ChromeTest {
 protected:
  void TearDown() override {
    GUI_ReleaseMainMenu();
    ChromeTest::TearDown();
  }
};

// The new-policies screen on the last ministry with every policy of the
// list shown in turn, under the policy window on the first policy in force,
// its slider moved and a cancellation asked for, with the history of the
// policy's cost over it: a window the flow deletes was never closed, and
// touches neither the policy nor the map as it goes; the history goes with
// it or before it.
void OpenPolicyWindow() {
  GUI_NewPolicies::Create();
  GUI_NewPolicies* screen = GUI_NewPolicies::PTheWindow;
  ASSERT_NE(screen, nullptr);
  const auto& groups = SIM_GetPolicyGroupManager()->GetGroups();
  if (!groups.empty()) screen->SetCurrentGroup(groups.back().get());
  for (const auto& strip : screen->PPolicyList->Strips())
    screen->PDetails->SetPolicy(strip->PPolicy);
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    if (!policy->IsActive() || !policy->GetInputNeuron()) continue;
    GUI_PolicyDetails::Create(policy, false);
    GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
    window->SetChangesMade(true);
    window->BCancelRequested = true;
    GUI_PolicyFinanceHistory::Create(policy, GUI_PolicyFinanceHistory::HISTORY_COST);
    return;
  }
}

// The finance window on each of its tabs: its pies and key rows hold the
// game's policies and situations, so the flow closes it.
void OpenFinanceOnTab(uintptr_t tab) {
  GUI_Finance::Create();
  ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
  GUI_Finance::SetTab(tab);
}
void OpenFinanceExpenses() { OpenFinanceOnTab(GUI_Finance::TAB_EXPENSES); }
void OpenFinanceIncome() { OpenFinanceOnTab(GUI_Finance::TAB_INCOME); }
void OpenFinanceChart() { OpenFinanceOnTab(GUI_Finance::TAB_CHART); }

// The events' windows as the turn's gate, its report and its job open them.
// The dilemma dialog reads the dilemma and its options as it draws, so the
// flow closes it before they go; the small country has no dilemma: one of
// the fixtures joins the game's list, which the next game empties. The event
// dialog on the country's one event (written by the test), with rows on a
// voter group, a statistic and socialism's members, holds the event and the
// rows' targets, so the flow closes it too. The attack report and the game
// over keep copies of what they show and outlive every change, the attack
// they were made for included (the small country has none of its own).
const char kLifetimeEvent[] = "LifetimeFloodEvent";
void OpenEventsWindows() {
  SIM_DilemmaManager* dilemmas = SIM_GetDilemmaManager();
  dilemmas->LoadDilemmas(std::string(VELMORANT_FIXTURES) + "/dilemmas/two.txt");
  ASSERT_FALSE(dilemmas->GetDilemmas().empty());
  GUI_Dilemma::Create(dilemmas->GetDilemmas().back().get());
  GUI_Event::Create(SIM_GetEventManager()->GetEvent(kLifetimeEvent));
  SIM_Attack attack;
  GUI_AttackDialog::Create(&attack);
  GUI_GameOver::Create(&attack);
}
// Escape closes one of the last two: the walk's host has no game-over guard.
void CloseEventsWindows() {
  GUI_AttackDialog::Close(0);
  GUI_GameOver::Replace();
  guidrive::Frame();
}

// Two achievement pop-ups as a turn's unlocks make them: each keeps copies
// of its texts, so they stay through every change, and Escape leaves them
// to their buttons. The newer one comes alive at the walk's frames; the
// pair left from the change before is closed by its buttons first.
SIM_Achievement& LifetimeAchievement() {
  static SIM_Achievement achievement(
      "#,lifetime,A Long Life,ach_boomtime.dds,Live through every change of game.,"
      "\"GDP,>,0,0\"");
  return achievement;
}
void CloseAchievementPopups() {
  const std::vector<GUI_AchievementUnlocked*> open = GUI_AchievementUnlocked::ActiveWindows;
  for (GUI_AchievementUnlocked* popup : open)
    GUI_AchievementUnlocked::Close(reinterpret_cast<uintptr_t>(popup));
  guidrive::Frame();
}
void OpenAchievementPopups() {
  CloseAchievementPopups();
  GUI_AchievementUnlocked::Create(&LifetimeAchievement());
  GUI_AchievementUnlocked::Create(&LifetimeAchievement());
}

// The intelligence window as the control panel opens it: its rows hold the
// pressure groups, its gauges the policies that feed the security service,
// so the flow closes it before they go.
void OpenIntelligence() {
  GUI_Intel::Create();
  ASSERT_NE(GUI_Intel::PTheWindow, nullptr);
}

// The polls window on each of its tabs: its panels hold the groups, the
// policies and the change markers, so the flow closes it.
void OpenPollsOnTab(uintptr_t tab) {
  GUI_Polls::Create();
  ASSERT_NE(GUI_Polls::PTheWindow, nullptr);
  GUI_Polls::ClickTab(tab);
}
void OpenPollsVoterTypes() { OpenPollsOnTab(GUI_Polls::TAB_VOTERTYPES); }
void OpenPollsFocusGroup() { OpenPollsOnTab(GUI_Polls::TAB_FOCUSGROUP); }
void OpenPollsPolicies() { OpenPollsOnTab(GUI_Polls::TAB_POLICIES); }
void OpenPollsChanges() { OpenPollsOnTab(GUI_Polls::TAB_CHANGES); }
void OpenPollsCompass() { OpenPollsOnTab(GUI_Polls::TAB_COMPASS); }

// The voter-group window on the country's largest group, as a strip of the
// cluster opens it: its summary, graph, list and panels hold the group, its
// neurons, ministers, pressure groups and donors, so the flow closes it.
// Once on the summary's income, once on the focus group's tab.
SIM_VoterType* LargestGroup() {
  SIM_VoterType* largest = nullptr;
  for (int32_t k = 0; k < SIM_GetVoterManager()->GetVoterTypeCount(); ++k) {
    SIM_VoterType* group = SIM_GetVoterManager()->GetVoterType(k);
    if (group->IsAll()) continue;
    if (!largest || group->GetMemberCount() > largest->GetMemberCount()) largest = group;
  }
  return largest;
}
void OpenVoterWindowOnItsSummary() {
  SIM_VoterType* group = LargestGroup();
  ASSERT_NE(group, nullptr);
  GUI_VoterDetails::Create(group);
  ASSERT_NE(GUI_VoterDetailsSummary::PTheWindow, nullptr);
  GUI_VoterDetailsSummary::PTheWindow->SetTab(GUI_VoterDetailsSummary::TAB_MEMBERSHIP);
  GUI_VoterDetailsSummary::PTheWindow->SetTab(GUI_VoterDetailsSummary::TAB_INCOME);
}
void OpenVoterWindowOnItsFocusGroup() {
  SIM_VoterType* group = LargestGroup();
  ASSERT_NE(group, nullptr);
  GUI_VoterDetails::Create(group);
  GUI_VoterDetails::SetTab(1);
}

// The voting intentions as the polls bar opens it: its lines show one
// game's polls and its chart reads them, so the flow closes it.
// The cabinet holds the posts and their ministers, the candidates over it
// the free ministers and the post they would fill: the flow closes both.
void OpenCabinetAndCandidates() {
  GUI_Cabinet::Create();
  ASSERT_NE(GUI_Cabinet::PTheWindow, nullptr);
  GUI_PotentialMinisters::Create(GUI_Cabinet::PTheWindow->PSelectedMinister->PGroup);
  ASSERT_NE(GUI_PotentialMinisters::PTheWindow, nullptr);
}

void OpenVotingIntentions() {
  GUI_VotingIntentions::Create();
  ASSERT_NE(GUI_VotingIntentions::PTheWindow, nullptr);
}

// An advisor window of a step that restricts the buttons, with the
// spotlight on: the window keeps its own copy of the step and holds nothing
// of the game, but it is a dialog of the map, so the flow closes it (its
// finish script opening the gate again); the spotlight draws every frame.
GUI_TutorialEvent gLifetimeStep;
void OpenTutorialStep() {
  gLifetimeStep.ID = 1;
  gLifetimeStep.Name = "Lifetime";
  gLifetimeStep.Title = "A step";
  gLifetimeStep.Text = "A body for <PRESIDENT>.";
  gLifetimeStep.Width = 500;
  gLifetimeStep.FinishScript = "ClearAllowedButtons()";
  GUI_GetTutorialHighlighter()->Highlight("TUTORIAL");
  new GUI_TutorialWindow(&gLifetimeStep);
  ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr);
}
void DrawSpotlight() { GUI_GetTutorialHighlighter()->Draw(); }
void CloseTutorialStep() {
  GUI_GetTutorialHighlighter()->Clear();
  GUI_TutorialWindow::Close();
}

// The campaign dialog left through a donor's sympathy row on the
// fundraising tab: the row's click takes the dialog (and the row) away at
// once outside a dispatch and opens the voter-group window, which carries
// the dialog's way back. The way back waits while the group's window is
// open and, once the flow has closed it, builds the dialog again at the
// next frame on the game of the moment, its cards on the new donors
// (Escape then closes it).
void LeaveTheCampaignForAGroup() {
  // A game saved without the campaign comes back without donors: one joins.
  SIM_Fundraising* funds = SIM_GetFundraising();
  if (!funds->GetDonor(0)) funds->SetDonor(0, funds->CreateDonor());
  // The row asks the voters area's entry for the group's window.
  RegisterVotersScreens(nullptr);
  GUI_Stumpora::Create();
  GUI_Stumpora::SetTab(GUI_Stumpora::TAB_FUNDRAISING);
  ASSERT_NE(GUI_ElectFundraisingTab::PTheWindow, nullptr);
  GUI_DonorSympathy* row = nullptr;
  for (GUI_Donor* card : GUI_ElectFundraisingTab::PTheWindow->PDonors->PCards)
    if (!row && card->PSympathy[0]) row = card->PSympathy[0];
  ASSERT_NE(row, nullptr);
  const RECT at = row->Rect;
  EXPECT_TRUE(row->CheckClick(static_cast<float>(at.left + 1), static_cast<float>(at.top + 1)));
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_NE(GUI_VoterDetails::PTheWindow, nullptr);
}
void ForgetTheCampaign() {
  GUI_GetWindowManager()->DropWaysBack();
  GUI_Stumpora::Close();
  ReleaseVotersScreens();
  guidrive::Frame();
}

// The loyalty warning and a minister widget in a window of its own, as the
// policy window holds one: both hold a minister and its face, so the flow
// closes them.
class MinisterWidgetHolder : public GUI_WindowBase {
 public:
  MinisterWidgetHolder() {
    SetPosition(100.0f, 100.0f, 280.0f, 280.0f);
    AddToGUI();
  }
};
void OpenMinisterWindows() {
  SIM_Minister* serving = nullptr;
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == SIM_Minister::STATUS_IN_OFFICE) serving = minister.get();
  ASSERT_NE(serving, nullptr);
  GUI_MinisterWarning::Create(serving);
  ASSERT_NE(GUI_MinisterWarning::PTheWindow, nullptr);
  auto* holder = new MinisterWidgetHolder();
  auto* widget = new GUI_Minister(serving);
  holder->AddChild(widget);
  widget->SetPosition(100.0f, 100.0f, 280.0f, 280.0f);
}

// Nothing in the game opens the debug windows: the panel and both lists
// as a developer opens them. The lists hold grudges and neurons; the panel
// holds nothing and stays.
void OpenDebugLists() {
  GUI_DebugControls::Create();
  GUI_GrudgeList::Create();
  GUI_DebugNeuronList::Create(GUI_DebugNeuronList::CONTENT_SITUATIONS);
}
void CloseDebugPanel() {
  GUI_DebugControls::Close();
  guidrive::Frame();
}
// Nothing opens the resolution picker either: made as a caller would, in
// place of the one still open from the change before. It reads only the
// engine and stays.
void OpenResolutionPicker() {
  GUI_ResolutionPicker::Replace();
  auto* picker = new GUI_ResolutionPicker();
  picker->SetPosition(100.0f, 100.0f, 500.0f, 580.0f);
  picker->AddToGUI();
  picker->Initialise();
}
void CloseResolutionPicker() {
  GUI_ResolutionPicker::Replace();
  guidrive::Frame();
}

}  // namespace

TEST_F(WindowLifetimeTest, EachAreasWindowsLiveThroughALoadANewGameAndATurn) {
  struct Expect {
    int32_t opened, kept, escaped;
    // Kept after a new game, when it differs (-1: as kept).
    int32_t keptByNewGame = -1;
  };
  // clang-format off
  const struct { const char* what; void (*open)(); Expect expect; void (*close)() = nullptr; void (*draw)() = nullptr; } kRows[] = {
    //                                                                     opened kept escaped
    {"gui: a message holds only text",              OpenMessage,          {1,     1,   0}},
    {"gui: a confirmation acts on the game",        OpenConfirmation,     {1,     0,   0}},
    {"gui: a picture message tells of the game",    OpenPictureMessage,   {1,     0,   0}},
    {"gui: the open-file dialog holds file names",  OpenFileDialog,       {1,     1,   0}},
    {"gui: the please-wait dialog holds progress",  OpenPleaseWait,       {1,     1,   0}},
    {"gui: a neuron's graph holds the neuron",      OpenNeuronGraph,      {1,     0,   0}},
    {"menus: the credits hold only their texts",    OpenCredits,          {1,     1,   0}},
    {"menus: the add-on bar, the menu's own",       OpenAddOnBar,         {1,     1,   1}, LeaveTheMenu},
    {"menus: the mission browser holds missions",   OpenMissionBrowser,   {1,     0,   0}},
    {"menus: the achievements window holds achievements", OpenAchievements, {1,   0,   0}},
    {"menus: the customise dialog, its mode's own", OpenCustomiseDialog, {1,     1,   1}, LeaveTheCustomisation},
    {"menus: the compass, its mode's own",          OpenCompassDialog,    {1,     1,   1}, LeaveTheCompass},
    {"options: the options dialog and the language list, their mode's own", OpenOptionsDialog, {2, 2, 2}, LeaveTheOptions},
    {"saves: the save dialog holds file names",     OpenSaveDialog,       {1,     1,   0}},
    {"options: the in-game options",                OpenInGameOptions,    {1,     1,   0}},
    {"mods: the mods dialog, its mode's own",       OpenModsDialog,       {1,     1,   1}, LeaveTheMods},
    {"menus: the briefing reads the key statistics", OpenBriefing,        {1,     0,   0}},
    {"saves: the load screen holds file names",     OpenLoadScreen,       {1,     1,   1}, LeaveTheLoadScreen},
    {"menus: two achievement pop-ups keep their own texts", OpenAchievementPopups, {2, 2, 2}, CloseAchievementPopups},
    {"election: the night counting, classic layout", OpenElectionNight,   {1,     0,   0}},
    {"election: the night counting, campaign layout", OpenCampaignNight, {1,     0,   0}, LeaveTheCampaign},
    {"campaign: a speech's reception with its effects", OpenSpeechReception, {1, 0, 0}, LeaveTheCampaign},
    {"election: the night's breakdown tab",         OpenElectionBreakdown, {1,    0,   0}},
    {"campaign: the dialog on its parties",          OpenCampaignParties,     {1, 0, 0}, LeaveTheCampaignDialog},
    {"campaign: the dialog on its manifesto",        OpenCampaignManifesto,   {1, 0, 0}, LeaveTheCampaignDialog},
    {"campaign: the dialog on its speeches",         OpenCampaignSpeeches,    {1, 0, 0}, LeaveTheCampaignDialog},
    {"campaign: the dialog on its fundraising",      OpenCampaignFundraising, {1, 0, 0}, LeaveTheCampaignDialog},
    {"campaign: the dialog on its perceptions",      OpenCampaignPerceptions, {1, 0, 0}, LeaveTheCampaignDialog},
    {"campaign: the parties dialog holds the parties", OpenPartiesDialog,     {1, 0, 0}},
    {"campaign: the speeches tab's cards hold soundbytes and voter groups", OpenSpeechesTab, {1, 0, 0}},
    {"campaign: the pledge-made dialog and the policy window's pledge panel", OpenPledgeWindows, {2, 0, 0}, LeaveThePledges},
    // Game over refuses Escape: both it and the attack report stay.
    {"events: the dilemma, event, attack report and game over", OpenEventsWindows, {4, 2,   2}, CloseEventsWindows},
    {"finance: the window on its expenses tab",    OpenFinanceExpenses,  {1,     0,   0}},
    {"finance: the window on its income tab",      OpenFinanceIncome,    {1,     0,   0}},
    {"finance: the window on its chart tab",       OpenFinanceChart,     {1,     0,   0}},
    {"voters: the intelligence window holds groups and policies", OpenIntelligence, {1, 0, 0}},
    {"polls: the window on its voter-group lines",  OpenPollsVoterTypes,  {1,     0,   0}},
    {"polls: the window on its focus group",        OpenPollsFocusGroup,  {1,     0,   0}},
    {"polls: the window on its policy popularity",  OpenPollsPolicies,    {1,     0,   0}},
    {"polls: the window on its changes",            OpenPollsChanges,     {1,     0,   0}},
    {"polls: the window on its compass track",      OpenPollsCompass,     {1,     0,   0}},
    {"tutorial: the advisor window of a step and the spotlight", OpenTutorialStep, {1, 0, 0}, CloseTutorialStep, DrawSpotlight},
    {"debug: the grudge and neuron lists",           OpenDebugLists,       {3,     1,   1}, CloseDebugPanel},
    {"options: the resolution picker",               OpenResolutionPicker, {1,     1,   1}, CloseResolutionPicker},
    {"campaign: the perception inputs, spin and spin results hold perceptions", OpenPerceptionDialogs, {3, 0, 0}},
    // Before the map, whose presenter builds it again after every change.
    // The voter-group window holds its group: the flow closes it.
    {"voters: the voter-group window on its summary", OpenVoterWindowOnItsSummary, {1, 0, 0}},
    {"voters: the voter-group window on its focus group", OpenVoterWindowOnItsFocusGroup, {1, 0, 0}},
    {"campaign: the fundraising tab left for a donor's group, back after it", LeaveTheCampaignForAGroup, {1, 0, 0}, ForgetTheCampaign},
    {"policies: the new policies and the policy window act on policies", OpenPolicyWindow, {3, 0, 0}},
    {"polls: the voting intentions show one game's polls", OpenVotingIntentions, {1, 0, 0}},
    {"cabinet: the cabinet and the candidates hold posts and ministers", OpenCabinetAndCandidates, {2, 0, 0}},
    {"cabinet: the loyalty warning and a minister widget hold a minister", OpenMinisterWindows, {2, 0, 0}},
    // The flow closes the map and the report before the game goes and opens
    // a new map on the new game, and the report too after a load and a
    // turn; Escape closes the report and leaves the map. The statistic and
    // situation windows hold their neurons, so the flow closes them too.
    {"main: the map, its strip, cluster, ring, icons, lines, report, statistic and situation", OpenMap, {5, 3, 2, 2}, nullptr, DrawMap},
  };
  // clang-format on
  // Two add-ons for the bar, one of them installed.
  ASSERT_TRUE(testsupport::WriteFile(
      install_ / "data/dlc.txt",
      "[dlc]\n"
      "one = harbour,Harbour Lights,19px_grey.dds,https://example.org/store/harbour,x,1\n"
      "two = cantons,Twelve Cantons,19px_grey.dds,https://example.org/store/cantons,y,2\n"));
  ASSERT_TRUE(testsupport::WriteFile(install_ / "data/installs/cantons.txt", ""));
  // Three achievements for the achievements window's tiles.
  ASSERT_TRUE(testsupport::WriteFile(install_ / "data/simulation/achievements.csv",
                                     "Achievements of the walk.\n"
                                     "#,first,First,19px_grey.dds,The first.,\"*\"\n"
                                     "#,second,Second,19px_grey.dds,The second.,\"*\"\n"
                                     "#,third,Third,19px_grey.dds,The third.,\"*\"\n"));
  ASSERT_TRUE(testsupport::WriteFile(
      install_ / "data/simulation/events/lifetime_flood.txt",
      std::string("[config]\nName = ") + kLifetimeEvent +
          "\nGUIName = The river rises\nDescription = The lower town is under water.\n"
          "Type = SPECIAL\n"
          "OnImplement = CreateGrudge(Flood,flood_a,Wealthy,-0.05,0.8);"
          "CreateGrudge(Flood,flood_b,GDP,-0.02,0.8);"
          "CreateGrudge(Flood,flood_c,_global_socialism,0.03,0.8)\n"));
  lifetime::Walker walker(install_.Path());
  ASSERT_TRUE(walker.Ready());
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const lifetime::Walk walk = walker.Play({row.what, row.open, row.draw});
    if (row.close) row.close();
    ASSERT_TRUE(walk.played);
    const struct {
      const char* change;
      lifetime::Change counts;
    } kChanges[] = {{"load", walk.load}, {"new game", walk.newGame}, {"turn read back", walk.turn}};
    for (const auto& c : kChanges) {
      SCOPED_TRACE(c.change);
      EXPECT_EQ(c.counts.opened, row.expect.opened);
      const bool newGame = &c == &kChanges[1];
      EXPECT_EQ(c.counts.after, newGame && row.expect.keptByNewGame >= 0 ? row.expect.keptByNewGame
                                                                         : row.expect.kept);
      EXPECT_EQ(c.counts.escaped, row.expect.escaped);
    }
  }
}
