// The manifesto's screens on the default game without a window: a pledge
// whose target is gone has no card, no panel and no predicted rows, and is
// reported once; the prediction leaves the network as it found it; a
// pledge can be made only while it is offered, paid for, and fewer than
// four are made for the coming election; and the card, the dialog and the
// panel write a pledge's figures alike, a policy as its slider does. On the
// shipped game with the add-on, a pledge's sentence names the figure its
// "Promised:" reads, offered, made, and after a load.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../main/MapTestSupport.h"
#include "CampaignScreens.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Elect_ManifestoTab.h"
#include "GUI_Elect_PledgeMade.h"
#include "GUI_Host.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_PledgeDetails.h"
#include "GUI_PledgeEffect.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Stumpora.h"
#include "GUI_WindowManager.h"
#include "HeadlessGame.h"
#include "SIM_ElectionManager.h"
#include "SIM_LoadGame.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SaveGame.h"
#include "ShippedGame.h"
#include "TestSupport.h"

namespace {

using P = SIM_ManifestoPledge;
using Tab = GUI_Elect_ManifestoTab;

int Occurrences(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++n;
  return n;
}

// Every neuron's value and every effect's output and inputs.
std::vector<float> Figures() {
  std::vector<float> figures;
  for (const SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    figures.push_back(neuron->GetValue());
    for (const SIM_NeuralEffect* effect : neuron->GetOutputs()) {
      figures.push_back(effect->GetEffect());
      figures.push_back(effect->GetInput());
      figures.push_back(effect->GetDesiredInput());
    }
  }
  return figures;
}

// A policy of the game that moves at least one voter group directly.
SIM_Policy* PolicyWithGroups() {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    for (const SIM_NeuralEffect* effect : policy->GetOutputs())
      if (effect->GetTarget() && effect->GetTarget()->GetType() == SIM_Neuron::NEURON_VOTERTYPE)
        return policy;
  return nullptr;
}

std::unique_ptr<P> Pledge(const std::string& target, int32_t status, int32_t turns) {
  auto pledge = std::make_unique<P>();
  pledge->SetTarget(target);
  pledge->SetType(P::PLEDGE_RAISE);
  pledge->SetAmount(0.2f);
  pledge->SetStatus(status);
  pledge->SetTurns(turns);
  pledge->SetTargetValue(0.5f);
  return pledge;
}

class ManifestoGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    maptest::SuiteGame::Start();
    started_ = maptest::SuiteGame::started;
  }
  static void TearDownTestSuite() { maptest::SuiteGame::Stop(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    GUI_GetWindowManager();
    SIM_GetManifesto()->Initialise();
    SIM_GetElections()->SetTurnsUntilElection(1);
    RegisterCampaignScreens(nullptr);
  }
  void TearDown() override {
    GUI_Elect_PledgeMade::Close();
    GUI_GetWindowManager()->Release();
    ReleaseCampaignScreens();
    GUI_Host::ClearOpeners();
    SIM_GetManifesto()->Initialise();
  }
  static std::string Log() {
    const testsupport::TempDir& logs = *maptest::SuiteGame::logs;
    return testsupport::ReadFile(logs / "debug/errors.txt") +
           testsupport::ReadFile(logs / "debug/debug.txt");
  }

  static inline bool started_ = false;
};

TEST_F(ManifestoGameTest, APledgeWhoseTargetIsGoneHasNoCardNoPanelNoRowsAndOneReport) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  const int32_t term = SIM_GetElections()->GetTermLength();
  manifesto->AddMade(Pledge(policy->GetName(), P::STATUS_MADE, term + 1));
  P* lostMade = manifesto->AddMade(Pledge("pledge_target_gone", P::STATUS_MADE, term + 1));
  manifesto->AddOffered(Pledge("pledge_target_gone", P::STATUS_OFFERED, 0));
  manifesto->AddOffered(Pledge(policy->GetName(), P::STATUS_OFFERED, 0));
  const int before = Occurrences(Log(), "Failed to find neuron");

  {
    GUI_Elect_ManifestoTab tab;
    tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
    tab.Initialise();
    ASSERT_EQ(tab.Cards().size(), 2u);
    EXPECT_EQ(tab.Cards()[0]->PPledge->GetTarget(), policy->GetName());
    EXPECT_EQ(tab.Cards()[1]->PPledge->GetTarget(), policy->GetName());
    tab.Refresh();
    EXPECT_EQ(tab.Cards().size(), 2u);
  }
  EXPECT_TRUE(GUI_Elect_PledgeMade::Predict(*lostMade).empty());
  GUI_WindowBase host;
  EXPECT_EQ(GUI_Host::OpenWindow(GUI_Host::OPENER_PLEDGE, reinterpret_cast<uintptr_t>(lostMade), 0,
                                 &host),
            nullptr);
  EXPECT_TRUE(host.Children.empty());
  EXPECT_EQ(Occurrences(Log(), "Failed to find neuron") - before, 1);

  // The pledge on the policy has its panel, a child of its host.
  P* kept = manifesto->GetMade().front().get();
  GUI_WindowBase* panel =
      GUI_Host::OpenWindow(GUI_Host::OPENER_PLEDGE, reinterpret_cast<uintptr_t>(kept), 0, &host);
  ASSERT_NE(dynamic_cast<GUI_PledgeDetails*>(panel), nullptr);
  EXPECT_EQ(panel->PParent, &host);
}

// Beside a policy's slider the panel reads as the slider does: a tax as the
// rate it sets (the slider runs from 5 % to 55 %), a service by its
// notch; a statistic as a whole percent. All three screens round the same
// way, to the nearest (truncating made 0.519 read 51 % on one and 52 % on
// another).
TEST_F(ManifestoGameTest, EveryPledgeScreenWritesAPolicyAsItsSliderAndRoundsToTheNearest) {
  // clang-format off
  const struct { const char* target; float now, promised; const char* nowText; const char* promisedText; } kCases[] = {
    //  target          now     promised  now         promised
    {"IncomeTax",       0.52f,  0.38f,    "31%",      "24%"     },
    {"PublicHealth",    0.5f,   0.75f,    "Moderate", "Generous"},
    {"Health",          0.516f, 0.519f,   "52%",      "52%"     },
  };
  // clang-format on
  const std::string nowLabel = GTranslation::GetString(GUI_PledgeDetails::kCurrentKey);
  const std::string promisedLabel = GTranslation::GetString(GUI_PledgeDetails::kTargetKey);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    SIM_Neuron* target = SIM_Neuron::FindFirstNamed(c.target);
    ASSERT_NE(target, nullptr);
    const float kept = target->GetValue();
    target->SetValue(c.now);
    std::unique_ptr<P> pledge = Pledge(c.target, P::STATUS_MADE, 17);
    pledge->SetTargetValue(c.promised);

    GUI_PledgeDetails panel(pledge.get());
    EXPECT_EQ(panel.CurrentValue, c.nowText);
    EXPECT_EQ(panel.TargetValue, c.promisedText);
    GUI_ManifestoPledge card(pledge.get(), target);
    card.Initialise();
    EXPECT_EQ(card.CurrentText, nowLabel + " " + c.nowText);
    EXPECT_EQ(card.TargetText, promisedLabel + " " + c.promisedText);
    GUI_Elect_PledgeMade::Create(pledge.get());
    ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow->CurrentText, nowLabel + " " + c.nowText);
    EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow->TargetText, promisedLabel + " " + c.promisedText);
    GUI_Elect_PledgeMade::Close();
    target->SetValue(kept);
  }
}

TEST_F(ManifestoGameTest, ThePredictionLeavesTheNetworkAsItFoundIt) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  for (const float amount : {-0.5f, 0.25f, 4.0f}) {
    SCOPED_TRACE(amount);
    std::unique_ptr<P> pledge = Pledge(policy->GetName(), P::STATUS_MADE, 17);
    pledge->SetAmount(amount);
    const std::vector<float> before = Figures();
    const std::vector<GUI_Elect_PledgeMade::Prediction> rows =
        GUI_Elect_PledgeMade::Predict(*pledge);
    EXPECT_FALSE(rows.empty());
    GUI_Elect_PledgeMade::Create(pledge.get());
    ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow->Effects.size(), rows.size());
    EXPECT_EQ(
        GUI_Elect_PledgeMade::PTheWindow->Rect.bottom - GUI_Elect_PledgeMade::PTheWindow->Rect.top,
        GUI_Elect_PledgeMade::HeightFor(rows.size()));
    GUI_Elect_PledgeMade::Close();
    EXPECT_EQ(Figures(), before);
  }
}

TEST_F(ManifestoGameTest, ATargetThatMovesNoGroupGivesTheBareDialog) {
  const SIM_Neuron* quiet = nullptr;
  for (const SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    if (neuron->GetType() != SIM_Neuron::NEURON_SIMVALUE) continue;
    bool moves = false;
    for (const SIM_NeuralEffect* effect : neuron->GetOutputs())
      moves = moves || (effect->GetTarget() &&
                        effect->GetTarget()->GetType() == SIM_Neuron::NEURON_VOTERTYPE);
    if (!moves) {
      quiet = neuron;
      break;
    }
  }
  ASSERT_NE(quiet, nullptr);
  std::unique_ptr<P> pledge = Pledge(quiet->GetName(), P::STATUS_MADE, 17);
  EXPECT_TRUE(GUI_Elect_PledgeMade::Predict(*pledge).empty());
  GUI_Elect_PledgeMade::Create(pledge.get());
  const GUI_Elect_PledgeMade* dialog = GUI_Elect_PledgeMade::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Effects.empty());
  EXPECT_EQ(dialog->Rect.right - dialog->Rect.left, 800);
  EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top, 217);
  EXPECT_EQ(dialog->Title, quiet->GetGUIName());
  GUI_Elect_PledgeMade::Close();
}

TEST_F(ManifestoGameTest, APledgeIsMadeOnlyWhileOfferedPaidForAndUnderFour) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  const int32_t cost = P::GetCost();
  const int32_t term = SIM_GetElections()->GetTermLength();
  struct Given {
    int32_t status, points, madeThisElection;
  };
  // clang-format off
  const struct { const char* what; Given given; bool can; } kCases[] = {
    {"offered, points equal to the cost", {P::STATUS_OFFERED, cost,     0}, true },
    {"offered, one point short",          {P::STATUS_OFFERED, cost - 1, 0}, false},
    {"offered, three made already",       {P::STATUS_OFFERED, cost,     3}, true },
    {"offered, four made already",        {P::STATUS_OFFERED, cost,     4}, false},
    {"made already",                      {P::STATUS_MADE,    cost,     0}, false},
  };
  // clang-format on
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    manifesto->Initialise();
    for (int32_t i = 0; i < c.given.madeThisElection; ++i)
      manifesto->AddMade(Pledge(policy->GetName(), P::STATUS_MADE, term + 1));
    P* pledge = c.given.status == P::STATUS_OFFERED
                    ? manifesto->AddOffered(Pledge(policy->GetName(), c.given.status, 0))
                    : manifesto->AddMade(Pledge(policy->GetName(), c.given.status, term + 1));
    capital->SetPoints(c.given.points);
    EXPECT_EQ(GUI_ManifestoPledge::CanMake(*pledge), c.can);
    const size_t made = manifesto->GetMade().size();
    EXPECT_EQ(GUI_ManifestoPledge::Pledge(pledge), c.can);
    EXPECT_EQ(manifesto->GetMade().size(), made + (c.can ? 1u : 0u));
  }
}

TEST_F(ManifestoGameTest, MakingAPledgeDeletesTheOldCardsAfterTheClickAndBuildsTheNewAtOnce) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  P* first = manifesto->AddOffered(Pledge(policy->GetName(), P::STATUS_OFFERED, 0));
  manifesto->AddOffered(Pledge(policy->GetName(), P::STATUS_OFFERED, 0));
  SIM_GetPoliticalCapital()->SetPoints(10);
  // Open, as in the campaign dialog: the change notice finds it there.
  auto* tab = new GUI_Elect_ManifestoTab();
  tab->AddToGUI();
  tab->SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
  tab->Initialise();
  ASSERT_EQ(tab->Shown().size(), 2u);
  GUI_ManifestoPledge* clicked = tab->Shown().front();
  ASSERT_EQ(clicked->PPledge, first);
  ASSERT_TRUE(clicked->PButton->BEnabled);
  {
    // As the button's click is handled.
    GUI_WindowManager::Dispatch click;
    GUI_ManifestoPledge::MakePledge(clicked->PButton->Value);
    // The old card waits for the end of the click: hidden, off the tab.
    EXPECT_FALSE(clicked->BVisible);
    EXPECT_EQ(clicked->PParent, nullptr);
    EXPECT_EQ(clicked->BKilled, 1);
    ASSERT_EQ(tab->Cards().size(), 2u);
    for (const GUI_ManifestoPledge* card : tab->Cards()) EXPECT_NE(card, clicked);
    EXPECT_EQ(tab->Cards().front()->PPledge, first);
    EXPECT_FALSE(tab->Cards().front()->BOffered);
    EXPECT_EQ(tab->Shown().front()->PParent, tab);
    ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow->PPledge, first);
  }
  EXPECT_EQ(first->GetStatus(), P::STATUS_MADE);
  delete tab;
}

TEST_F(ManifestoGameTest, OfferedPledgesShowOnlyBelowTwoTurnsAfterTheMadeOnes) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  const int32_t term = SIM_GetElections()->GetTermLength();
  // Offered first, made after: the column turns the order round.
  manifesto->AddOffered(Pledge(policy->GetName(), P::STATUS_OFFERED, 0));
  manifesto->AddMade(Pledge(policy->GetName(), P::STATUS_MADE, term + 1));
  // clang-format off
  const struct { int32_t turns; size_t cards; } kCases[] = {
    {0, 2}, {1, 2}, {2, 1}, {5, 1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.turns);
    SIM_GetElections()->SetTurnsUntilElection(c.turns);
    GUI_Elect_ManifestoTab tab;
    tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
    tab.Initialise();
    ASSERT_EQ(tab.Cards().size(), c.cards);
    EXPECT_EQ(tab.Cards().front()->PPledge->GetStatus(), P::STATUS_MADE);
    EXPECT_FALSE(tab.PScrollBar->BVisible);
  }
}

TEST_F(ManifestoGameTest, AMadeCardIsTintedByItsStandingOnceItsElectionHasPassed) {
  SIM_Policy* policy = PolicyWithGroups();
  ASSERT_NE(policy, nullptr);
  const int32_t term = SIM_GetElections()->GetTermLength();
  const float value = policy->GetValue();
  // A raise is kept once the policy stands at or above its target.
  // clang-format off
  const struct { const char* what; int32_t turns; float target; LibColor tint; } kCases[] = {
    {"election ahead",      term + 1, value + 0.5f, GUI_ManifestoPledge::kPlainTint },
    {"passed and kept",     term,     value - 0.1f, GUI_ManifestoPledge::kKeptTint  },
    {"passed and not kept", term,     value + 0.5f, GUI_ManifestoPledge::kBrokenTint},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetManifesto()->Initialise();
    P* pledge = SIM_GetManifesto()->AddMade(Pledge(policy->GetName(), P::STATUS_MADE, c.turns));
    pledge->SetTargetValue(c.target);
    Tab tab;
    tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
    tab.Initialise();
    ASSERT_EQ(tab.Cards().size(), 1u);
    const GUI_ManifestoPledge* card = tab.Cards().front();
    EXPECT_FALSE(card->BOffered);
    EXPECT_FALSE(card->PButton->BVisible);
    EXPECT_EQ(card->Frame.Slices[GUI_WindowBackground::SLICE_CENTRE].Verts[0].colour,
              BaseSprite::PackColour(c.tint));
  }
}

TEST_F(ManifestoGameTest, AnIconOfAnotherKindIsConsumedAndOpensNothing) {
  // A pledge on a voter group, which no pledge is offered on.
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  const SIM_Neuron* group = nullptr;
  for (const SIM_Neuron* neuron : SIM_Neuron::GetAll())
    if (neuron->GetType() == SIM_Neuron::NEURON_VOTERTYPE) group = neuron;
  ASSERT_NE(group, nullptr);
  manifesto->AddMade(Pledge(group->GetName(), P::STATUS_MADE, 30));
  GUI_Elect_ManifestoTab tab;
  tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
  tab.Initialise();
  ASSERT_EQ(tab.Shown().size(), 1u);
  GUI_ManifestoPledge* card = tab.Shown().front();
  const size_t windows = GUI_GetWindowManager()->Windows.size();
  const size_t screens = GUI_GetWindowManager()->FullScreenWindows.size();
  EXPECT_TRUE(card->CheckClick(card->IconBase.GetCenterX(), card->IconBase.GetCenterY()));
  EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), windows);
  EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), screens);
  EXPECT_EQ(Tab::PTheWindow, &tab);
}

TEST_F(ManifestoGameTest, LongLabelsAreCutAtACharacterBoundary) {
  // 200 two-byte characters: cut to 127 of them, 254 bytes.
  std::string name;
  for (int32_t i = 0; i < 200; ++i) name += "\xc3\xa9";
  GUI_PledgeEffect row(name, 0.0f, 0.1f);
  EXPECT_EQ(row.Label.size(), 254u);
  EXPECT_EQ(row.Label, name.substr(0, 254));
}

// The pledges-to-see mark belongs to one game: a game read from the load
// screen and a new game start without the mark the game before left, while
// the turn's autosave read back keeps its own turn's mark. Last of the
// suite: it replaces the suite's game.
TEST_F(ManifestoGameTest, ANewGameAndALoadStartWithNoPledgesToSee) {
  headless::HeadlessGame* game = maptest::SuiteGame::game;
  ASSERT_TRUE(game->SaveGame(SIM_SaveGame::kAutoSaveName));
  Tab::BPendingView = true;
  ASSERT_TRUE(SIM_LoadGame::AutoLoad());
  EXPECT_TRUE(Tab::BPendingView) << "the turn's autosave read back";
  ASSERT_TRUE(game->LoadGame(SIM_SaveGame::kAutoSaveName));
  ASSERT_TRUE(SIM_GetLoadGame()->LastLoadSucceeded());
  EXPECT_FALSE(Tab::BPendingView) << "a game loaded";
  Tab::BPendingView = true;
  headless::GameSetup setup;
  setup.mission = "ostreval";
  ASSERT_TRUE(game->NewGame(setup));
  EXPECT_FALSE(Tab::BPendingView) << "a new game";
}

// The figure a "<label> <figure>" line names.
std::string FigureAfter(const std::string& line, const char* key) {
  const std::string label = std::string(GTranslation::GetString(key)) + " ";
  return line.rfind(label, 0) == 0 ? line.substr(label.size()) : "(not \"" + label + "\")";
}

// The offered pledges of the shipped game's first campaign, each card's
// sentence naming the figure it promises; made on the cards, the sentence
// stays and its figure is the one the card's, the made dialog's and the
// panel's "Promised:" read; saved and loaded, the same. The sentence once
// named the amount on the slider's own scale ("cut this by 50%" for a
// tax the card promised at 15%).
TEST(ManifestoOnTheShippedGame, APledgeNamesTheFigureItsPromisedLineReads) {
  testsupport::TempDir user;
  headless::HeadlessGame game;
  simtest::ShippedGame shipped(&game);
  // Without capital every pledge offered can be made, four at most.
  ASSERT_TRUE(shipped.NewGame(true, user.Path(), false));
  GUI_GetWindowManager();
  for (int32_t turn = 0; turn < 40 && SIM_GetElections()->GetTurnsUntilElection() != 1; ++turn)
    ASSERT_TRUE(game.NextTurn());
  ASSERT_EQ(SIM_GetElections()->GetTurnsUntilElection(), 1);
  ASSERT_GE(SIM_GetManifesto()->GetOffered().size(), 4u);

  // The words each card gives its pledge, made or offered.
  const auto sentences = [] {
    std::vector<std::pair<const P*, std::string>> said;
    Tab tab;
    tab.SetPosition(0.0f, 0.0f, 968.0f, 638.0f);
    tab.Initialise();
    for (const GUI_ManifestoPledge* card : tab.Cards())
      said.emplace_back(card->PPledge, card->PledgeTextShown);
    return said;
  };
  const auto keyOf = [](const P& pledge) {
    return pledge.GetType() == P::PLEDGE_LOWER ? GUI_ManifestoPledge::kCutKey
                                               : GUI_ManifestoPledge::kRaiseKey;
  };
  std::vector<std::pair<std::string, std::string>> offered;  // target, sentence
  for (const auto& [pledge, sentence] : sentences()) {
    ASSERT_EQ(pledge->GetStatus(), P::STATUS_OFFERED);
    offered.emplace_back(pledge->GetTarget(), sentence);
  }
  for (size_t k = 0; k < 4; ++k) {
    P* pledge = SIM_GetManifesto()->GetOffered().front().get();
    ASSERT_TRUE(GUI_ManifestoPledge::Pledge(pledge)) << k;
  }

  const auto expectMadeSaysWhatItPromises = [&](const std::string& when) {
    SCOPED_TRACE(when);
    std::vector<std::pair<const P*, std::string>> said;
    for (const auto& card : sentences())
      if (card.first->GetStatus() == P::STATUS_MADE) said.push_back(card);
    ASSERT_EQ(said.size(), 4u);
    for (size_t k = 0; k < said.size(); ++k) {
      P* pledge = SIM_GetManifesto()->GetMade()[k].get();
      ASSERT_EQ(said[k].first, pledge);
      SCOPED_TRACE(pledge->GetTarget() + ": " + said[k].second);
      EXPECT_EQ(pledge->GetTarget(), offered[k].first);
      EXPECT_EQ(said[k].second, offered[k].second) << "the words of the offer";
      const std::string promised = FigureAfter(said[k].second, keyOf(*pledge));
      SIM_Neuron* target = SIM_Neuron::FindFirstNamed(pledge->GetTarget());
      ASSERT_NE(target, nullptr);
      GUI_ManifestoPledge card(pledge, target);
      card.Initialise();
      EXPECT_EQ(FigureAfter(card.TargetText, GUI_PledgeDetails::kTargetKey), promised);
      GUI_PledgeDetails panel(pledge);
      EXPECT_EQ(panel.TargetValue, promised);
      GUI_Elect_PledgeMade::Create(pledge);
      ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
      EXPECT_EQ(FigureAfter(GUI_Elect_PledgeMade::PTheWindow->TargetText,
                            GUI_Elect_PledgeMade::kTargetKey),
                promised);
      GUI_Elect_PledgeMade::Close();
    }
  };
  expectMadeSaysWhatItPromises("made");
  ASSERT_TRUE(game.SaveGame("pledges"));
  ASSERT_TRUE(game.LoadGame("pledges"));
  expectMadeSaysWhatItPromises("saved and loaded");
  GUI_GetWindowManager()->Release();
}

}  // namespace
