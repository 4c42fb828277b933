// The manifesto in the real shell, on the shipped content with its campaign
// add-on, played to the turn before an election: the campaign dialog opened
// at its parties tab leaves the manifesto's mark until the manifesto tab is
// drawn; a pledge made by a click on its card's button opens the pledge-made
// dialog over a rebuilt column and pays its capital; a second pledge
// replaces the dialog; the card's target icon leaves the dialog for the
// target's own window, which shows the pledge's panel, and the dialog comes
// back at the manifesto when that window closes. A column longer than the
// tab scrolls a card per wheel step. A pledge to cut the income tax shows
// its figures in the policy window as the tax's slider writes them.
// A pledge to change a policy by half reads a point or more for the groups
// it touches most. Pictures: screens/campaign-manifesto.png,
// screens/pledge-made.png, screens/pledge-by-half.png and
// screens/pledge-details-policy.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Elect_ManifestoTab.h"
#include "GUI_Elect_PledgeMade.h"
#include "GUI_Host.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_NextTurn.h"
#include "GUI_PledgeDetails.h"
#include "GUI_PledgeEffect.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Stumpora.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_TutorialPresenter.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Tab = GUI_Elect_ManifestoTab;
using Card = GUI_ManifestoPledge;

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

RECT SpriteBox(const BaseSprite& s) {
  return {static_cast<int32_t>(s.Verts[BaseSprite::TOP_LEFT].x + 0.5f),
          static_cast<int32_t>(s.Verts[BaseSprite::TOP_LEFT].y + 0.5f),
          static_cast<int32_t>(s.Verts[BaseSprite::BOTTOM_RIGHT].x + 0.5f),
          static_cast<int32_t>(s.Verts[BaseSprite::BOTTOM_RIGHT].y + 0.5f)};
}

// Every neuron's value and every effect's output, in the network's order.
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

// The tutorial events the screens start.
class TutorialTap : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

class ManifestoWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(true, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    // Two turns before the election: the next turn is the last before it,
    // and the manifesto offers its pledges.
    SIM_GetElections()->SetTurnsUntilElection(2);
    Tab::BPendingView = false;
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->SettleTransition();
    ASSERT_EQ(SIM_GetElections()->GetTurnsUntilElection(), 1);
    ASSERT_FALSE(SIM_GetManifesto()->GetOffered().empty());
    SIM_GetPoliticalCapital()->SetPoints(20);
    ASSERT_TRUE(guidrive::MoveMouse(game_->Width() / 2, 5));
    game_->Frame(2);
  }
  void TearDown() override {
    GUI_GetWindowManager()->DropWaysBack();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void MoveTo(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    MoveTo(at);
    game_->ClickThroughTheLoop();
    game_->SettleTransition();
    game_->Frame(2);
  }
  void Escape() {
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->SettleTransition();
    game_->Frame(2);
  }
  // The dialog at the manifesto, as its tab button opens it.
  Tab* OpenManifesto() {
    GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_PARTIES);
    game_->Frame(2);
    if (!GUI_Stumpora::PTheWindow) return nullptr;
    ClickAt(Centre(GUI_Stumpora::PTheWindow->PTabButtons[GUI_Stumpora::TAB_MANIFESTO]->Rect));
    return Tab::PTheWindow;
  }
  // Frames until every row has run its animation (three seconds at most).
  void FinishAnimations() {
    for (int32_t i = 0; i < 150; ++i) {
      const GUI_Elect_PledgeMade* dialog = GUI_Elect_PledgeMade::PTheWindow;
      bool running = false;
      if (dialog)
        for (const GUI_PledgeEffect* row : dialog->Effects) running = running || row->BAnimating;
      if (!running) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      game_->Frame();
    }
  }
  Card* FirstOffered(Tab* tab) {
    for (Card* card : tab->Shown())
      if (card->BOffered) return card;
    return nullptr;
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(ManifestoWindowTest, APledgeMadeByClicksOpensItsDialogAndTheIconLeavesAndComesBack) {
  // Opened at the parties, the tab is not drawn: the mark stays and its
  // tutorial waits.
  ASSERT_TRUE(Tab::BPendingView);
  SIM_TutorialPresenter* area = SIM_GetTutorialPresenter();
  TutorialTap tutorial;
  SIM_SetTutorialPresenter(&tutorial);
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_PARTIES);
  game_->Frame(2);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_TRUE(Tab::BPendingView);
  EXPECT_EQ(std::count(tutorial.started.begin(), tutorial.started.end(), Tab::kTutorial), 0);
  ClickAt(Centre(GUI_Stumpora::PTheWindow->PTabButtons[GUI_Stumpora::TAB_MANIFESTO]->Rect));
  game_->Frame(2);
  SIM_SetTutorialPresenter(area);
  EXPECT_EQ(std::count(tutorial.started.begin(), tutorial.started.end(), Tab::kTutorial), 1);
  Tab* tab = Tab::PTheWindow;
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(Tab::BPendingView);
  EXPECT_EQ(tab->InnerRect.bottom - tab->InnerRect.top, 622);

  // Offered only: nothing is made yet, and every card can be made.
  const SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  ASSERT_EQ(tab->Cards().size(), manifesto->GetOffered().size());
  Card* card = FirstOffered(tab);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->PButton->BVisible);
  EXPECT_TRUE(card->PButton->BEnabled);
  EXPECT_TRUE(Inside(card->PButton->Rect, SpriteBox(card->CapitalIcon)));

  SIM_ManifestoPledge* pledge = card->PPledge;
  const int32_t points = SIM_GetPoliticalCapital()->GetPoints();
  const size_t offered = manifesto->GetOffered().size();
  ClickAt(Centre(card->PButton->Rect));
  EXPECT_EQ(pledge->GetStatus(), SIM_ManifestoPledge::STATUS_MADE);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), points - SIM_ManifestoPledge::GetCost());
  EXPECT_EQ(pledge->GetTurns(), 1 + SIM_GetElections()->GetTermLength());
  ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow->PPledge, pledge);
  // The column is new: the made pledge first, then the rest of the offer.
  ASSERT_EQ(tab, Tab::PTheWindow);
  ASSERT_EQ(tab->Cards().size(), offered);
  EXPECT_EQ(tab->Cards().front()->PPledge, pledge);
  EXPECT_FALSE(tab->Cards().front()->BOffered);
  for (size_t i = 1; i < tab->Cards().size(); ++i)
    EXPECT_EQ(tab->Cards()[i]->PPledge->GetStatus(), SIM_ManifestoPledge::STATUS_OFFERED);

  FinishAnimations();
  const GUI_Elect_PledgeMade* dialog = GUI_Elect_PledgeMade::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Rect.bottom - dialog->Rect.top,
            GUI_Elect_PledgeMade::HeightFor(dialog->Effects.size()));
  const std::vector<gltest::Pixel> made = game_->Look();
  EXPECT_TRUE(game_->SavePicture("pledge-made", made));
  // A finished row's bar shows in its colour.
  for (const GUI_PledgeEffect* row : dialog->Effects) {
    SCOPED_TRACE(row->Label);
    EXPECT_FALSE(row->BAnimating);
    if (row->Places.bar.right - row->Places.bar.left < 4) continue;
    const POINT at = Centre(row->Places.bar);
    const gltest::Pixel p = made[static_cast<size_t>(at.y * game_->Width() + at.x)];
    const uint32_t c = row->Colour;
    EXPECT_NEAR(p.r, c & 0xff, 12);
    EXPECT_NEAR(p.g, (c >> 8) & 0xff, 12);
    EXPECT_NEAR(p.b, (c >> 16) & 0xff, 12);
  }

  // Opening it again for the same pledge predicts without moving the game.
  const std::vector<float> before = Figures();
  GUI_Elect_PledgeMade::Create(pledge);
  game_->Frame();
  EXPECT_EQ(Figures(), before);

  // A second pledge replaces the dialog.
  Escape();
  EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow, nullptr);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  Card* second = FirstOffered(tab);
  ASSERT_NE(second, nullptr);
  ClickAt(Centre(second->PButton->Rect));
  ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
  const uint64_t first = GUI_Elect_PledgeMade::PTheWindow->Serial;
  SIM_ManifestoPledge* secondPledge = GUI_Elect_PledgeMade::PTheWindow->PPledge;
  Card* third = FirstOffered(tab);
  ASSERT_NE(third, nullptr);
  GUI_ManifestoPledge::MakePledge(reinterpret_cast<uintptr_t>(third));
  game_->Frame(2);
  ASSERT_NE(GUI_Elect_PledgeMade::PTheWindow, nullptr);
  EXPECT_NE(GUI_Elect_PledgeMade::PTheWindow->Serial, first);
  EXPECT_NE(GUI_Elect_PledgeMade::PTheWindow->PPledge, secondPledge);
  Escape();
  EXPECT_EQ(GUI_Elect_PledgeMade::PTheWindow, nullptr);

  // With no capital left every offered button is grey.
  SIM_GetPoliticalCapital()->SetPoints(0);
  tab->ArrangeIcons();
  game_->Frame(2);
  for (const Card* c : tab->Shown()) {
    if (c->BOffered) {
      EXPECT_FALSE(c->PButton->BEnabled);
    }
  }
  MoveTo({game_->Width() / 2, 5});
  EXPECT_TRUE(game_->SavePicture("campaign-manifesto", game_->Look()));

  // The made card's icon leaves for its target's window.
  Card* madeCard = tab->Cards().front();
  ASSERT_FALSE(madeCard->BOffered);
  const SIM_Neuron* target = SIM_Neuron::FindFirstNamed(pledge->GetTarget());
  ASSERT_NE(target, nullptr);
  const POINT icon = {static_cast<int32_t>(madeCard->IconBase.GetCenterX()),
                      static_cast<int32_t>(madeCard->IconBase.GetCenterY())};
  MoveTo(icon);
  game_->ClickThroughTheLoop();
  game_->Frame();
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(Tab::PTheWindow, nullptr);
  const GUI_WindowBase* panel = nullptr;
  if (target->GetType() == SIM_Neuron::NEURON_SIMVALUE) {
    ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
    panel = GUI_SimValueDetails::PTheWindow->PPledgePanel;
  } else {
    ASSERT_EQ(target->GetType(), SIM_Neuron::NEURON_POLICY);
    ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
    ASSERT_NE(GUI_PolicyDetails::PTheWindow->PSlider, nullptr);
    panel = GUI_PolicyDetails::PTheWindow->PSlider->PPledgePanel;
  }
  // The pledge's panel, white until the election it was made for is held.
  const auto* details = dynamic_cast<const GUI_PledgeDetails*>(panel);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->PPledge, pledge);
  EXPECT_EQ(details->Tint.g, 255);
  EXPECT_EQ(details->Tint.r, 255);
  EXPECT_EQ(details->Tint.b, 255);
  game_->SettleTransition();
  MoveTo({game_->Width() / 2, 5});
  EXPECT_TRUE(game_->SavePicture("pledge-details", game_->Look()));

  // The window closes and the dialog comes back at the manifesto.
  game_->SettleTransition();
  Escape();
  game_->Frame(3);
  EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
  EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Stumpora::CurrentTab, static_cast<uint32_t>(GUI_Stumpora::TAB_MANIFESTO));
  ASSERT_NE(Tab::PTheWindow, nullptr);
  EXPECT_TRUE(Tab::PTheWindow->BVisible);
}

// A pledge to change a policy by half is worth making: the dialog made for
// it reads at least a point, up or down, for each of the (at most) three
// groups it touches most.
TEST_F(ManifestoWindowTest, APledgeByHalfReadsAPointOrMoreForTheGroupsItTouchesMost) {
  Tab* tab = OpenManifesto();
  ASSERT_NE(tab, nullptr);
  Card* half = nullptr;
  for (Card* card : tab->Shown()) {
    const SIM_ManifestoPledge* pledge = card->PPledge;
    const SIM_Neuron* target = SIM_Neuron::FindFirstNamed(pledge->GetTarget());
    if (card->BOffered && !half && target && target->GetType() == SIM_Neuron::NEURON_POLICY &&
        std::fabs(pledge->GetAmount()) == 0.5f)
      half = card;
  }
  ASSERT_NE(half, nullptr) << "the offer holds a pledge to change a policy by half";
  ClickAt(Centre(half->PButton->Rect));
  FinishAnimations();
  const GUI_Elect_PledgeMade* dialog = GUI_Elect_PledgeMade::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  std::vector<const GUI_PledgeEffect*> rows(dialog->Effects.begin(), dialog->Effects.end());
  ASSERT_FALSE(rows.empty());
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
    return std::fabs(a->Target) > std::fabs(b->Target);
  });
  rows.resize(std::min<size_t>(rows.size(), 3));
  for (const GUI_PledgeEffect* row : rows) {
    SCOPED_TRACE(row->Label);
    ASSERT_GE(row->Value.size(), 2u);
    EXPECT_EQ(row->Value.back(), '%');
    const int points = std::abs(std::atoi(row->Value.c_str() + (row->Value[0] == '+' ? 1 : 0)));
    EXPECT_GE(points, 1) << row->Value;
  }
  MoveTo({game_->Width() / 2, 5});
  EXPECT_TRUE(game_->SavePicture("pledge-by-half", game_->Look()));
}

// The panel beside the tax's slider says "Now" in the slider's own words
// (the rate the setting stands for), not the setting's 0..1 value.
TEST_F(ManifestoWindowTest, ATaxPledgesPanelReadsAsTheTaxsSlider) {
  SIM_Policy* tax = SIM_GetPolicyManager()->GetPolicy("IncomeTax");
  ASSERT_NE(tax, nullptr);
  auto offer = std::make_unique<SIM_ManifestoPledge>();
  offer->SetTarget(tax->GetName());
  offer->SetType(SIM_ManifestoPledge::PLEDGE_LOWER);
  offer->SetAmount(-0.25f);
  offer->SetStatus(SIM_ManifestoPledge::STATUS_OFFERED);
  SIM_ManifestoPledge* pledge = SIM_GetManifesto()->AddOffered(std::move(offer));
  ASSERT_TRUE(GUI_ManifestoPledge::Pledge(pledge));
  GUI_Elect_PledgeMade::Close();

  GUI_Host::OpenWindow(GUI_Host::OPENER_POLICY, reinterpret_cast<uintptr_t>(tax));
  game_->SettleTransition();
  game_->Frame(2);
  ASSERT_NE(GUI_PolicyDetails::PTheWindow, nullptr);
  const GUI_PolicySlider* slider = GUI_PolicyDetails::PTheWindow->PSlider;
  ASSERT_NE(slider, nullptr);
  const auto* panel = dynamic_cast<const GUI_PledgeDetails*>(slider->PPledgePanel);
  ASSERT_NE(panel, nullptr);
  const std::string shown = slider->Description(tax->GetValue());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), '%');
  EXPECT_EQ(panel->CurrentValue, shown);
  EXPECT_EQ(panel->TargetValue, slider->Description(pledge->GetTargetValue()));
  MoveTo({game_->Width() / 2, 5});
  EXPECT_TRUE(game_->SavePicture("pledge-details-policy", game_->Look()));
}

TEST_F(ManifestoWindowTest, ALongColumnScrollsACardPerWheelStepAndAMissingTargetHasNoCard) {
  // Five made and ten offered, and one more whose target is gone.
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  const auto& values = SIM_GetSimValueManager()->GetSimValues();
  ASSERT_GE(values.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto made = std::make_unique<SIM_ManifestoPledge>();
    made->SetTarget(values[i]->GetName());
    made->SetType(SIM_ManifestoPledge::PLEDGE_RAISE);
    made->SetAmount(0.1f);
    made->SetTurns(17);
    made->SetStatus(SIM_ManifestoPledge::STATUS_MADE);
    manifesto->AddMade(std::move(made));
  }
  for (size_t i = manifesto->GetOffered().size(); i < SIM_ManifestoManager::kOfferedPledges; ++i) {
    auto offer = std::make_unique<SIM_ManifestoPledge>();
    offer->SetTarget(values[i % values.size()]->GetName());
    offer->SetType(SIM_ManifestoPledge::PLEDGE_LOWER);
    offer->SetAmount(-0.25f);
    manifesto->AddOffered(std::move(offer));
  }
  auto lost = std::make_unique<SIM_ManifestoPledge>();
  lost->SetTarget("a_statistic_long_gone");
  manifesto->AddOffered(std::move(lost));

  Tab* tab = OpenManifesto();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Cards().size(), 15u);
  for (size_t i = 0; i < 15; ++i)
    EXPECT_EQ(tab->Cards()[i]->PPledge->GetStatus(),
              i < 5 ? SIM_ManifestoPledge::STATUS_MADE : SIM_ManifestoPledge::STATUS_OFFERED);
  ASSERT_TRUE(tab->PScrollBar->BVisible);
  ASSERT_FALSE(tab->Shown().empty());
  EXPECT_EQ(tab->Shown().front(), tab->Cards().front());
  const int32_t firstTop = tab->Shown().front()->Rect.top;

  MoveTo(Centre(tab->InnerRect));
  guidrive::Wheel(-1);
  game_->Frame(2);
  ASSERT_EQ(tab->PScrollBar->ScrollPos, 1);
  EXPECT_EQ(tab->Shown().front(), tab->Cards()[1]);
  EXPECT_EQ(tab->Shown().front()->Rect.top, firstTop);
  // Scroll to the end: each offered card's emblem stays on its own button.
  for (int32_t i = 0; i < 20; ++i) {
    guidrive::Wheel(-1);
    game_->Frame();
  }
  game_->Frame();
  EXPECT_EQ(tab->PScrollBar->ScrollPos, tab->PScrollBar->MaxScrollPos);
  for (const Card* card : tab->Shown()) {
    if (!card->BOffered) continue;
    EXPECT_TRUE(Inside(card->PButton->Rect, SpriteBox(card->CapitalIcon)));
    EXPECT_TRUE(Inside(card->Rect, card->PButton->Rect));
  }
}

}  // namespace
