// The perceptions tab, the perception inputs and spin in the real shell, on
// the shipped content with its campaign add-on (the first mission, seed 1)
// after a turn, driven by events: the tab's three panels and bars, a bar's
// click opening the inputs, a row of the inputs leaving for a details
// window and both dialogs coming back together; the inputs hidden and
// recovered through the campaign dialog's hook; the dialogs' heights on a
// 1024 x 768 screen and the inputs that count; the spin rows' states, a
// launch and its results, and a stunt used until a new game. Pictures:
// screens/campaign-perceptions.png, perception-inputs.png, spin.png and
// spin-results.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_ElectPerceptionsTab.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PerceptionInputs.h"
#include "GUI_PerceptionValue.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Sounds.h"
#include "GUI_SpinDialog.h"
#include "GUI_SpinResultsDialog.h"
#include "GUI_Stumpora.h"
#include "GUI_WindowManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Perceptions.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Spin.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using Inputs = GUI_PerceptionInputs;
using Tab = GUI_ElectPerceptionsTab;
using Spin = GUI_SpinDialog;
using Results = GUI_SpinResultsDialog;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

SIM_Perception* Perception(int32_t index) { return SIM_GetPerceptions()->GetPerception(index); }

// The stunts aimed at the perception, in the stunts' order.
std::vector<SIM_SpinEvent*> StuntsFor(int32_t index) {
  std::vector<SIM_SpinEvent*> stunts;
  for (const auto& event : SIM_GetSpinManager()->GetEvents())
    if (event->GetTarget() == index) stunts.push_back(event.get());
  return stunts;
}

// Where the window sits in the manager's stack of windows (-1: not there).
int32_t StackPlace(const GUI_WindowBase* window) {
  const auto& windows = GUI_GetWindowManager()->Windows;
  const auto at = std::find(windows.begin(), windows.end(), window);
  return at == windows.end() ? -1 : static_cast<int32_t>(at - windows.begin());
}

bool Playing(const std::string& name) {
  for (const auto& sound : GUI_GetSounds()->GetPlayingSounds())
    if (sound.Name == name) return true;
  return false;
}

bool Near(const gltest::Pixel& p, uint32_t colour, int32_t tolerance) {
  const int32_t r = static_cast<int32_t>(colour & 0xff);
  const int32_t g = static_cast<int32_t>((colour >> 8) & 0xff);
  const int32_t b = static_cast<int32_t>((colour >> 16) & 0xff);
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

// The shipped content moves the perceptions only by grudges, whose rows lead
// nowhere: the test connects a statistic to the perception, a steady push
// of that size, so a row leads to the statistic's window.
SIM_SimValue* ConnectStatistic(SIM_Perception* perception, const char* push) {
  SIM_SimValue* statistic = nullptr;
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues())
    if (value->IsActive() && !value->IsHidden()) {
      statistic = value;
      break;
    }
  if (!statistic) return nullptr;
  perception->AddInputFromString(statistic->GetName() + "," + push);
  return statistic;
}

class PerceptionsWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(true, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(game_->NextTurn());
    // The stunts of the campaign this game plays, whatever an earlier test
    // of the program read.
    SIM_GetSpinManager()->Unload();
    SIM_GetSpinManager()->Initialise();
    ASSERT_FALSE(SIM_GetSpinManager()->GetEvents().empty());
    ParkMouse();
    game_->SettleTransition();
    // The turn's report put away, as the player does: nothing stands in the
    // way of the campaign dialog's return.
    GUI_NextTurn::Close();
    game_->SettleTransition();
    game_->Frame(2);
    ASSERT_FALSE(GUI_GetWindowManager()->HasFullscreen());
    ASSERT_FALSE(GUI_GetWindowManager()->DialogActive());
  }
  void TearDown() override {
    if (game_) {
      Results::Close();
      Spin::Close();
      Inputs::Close();
      GUI_Stumpora::Close();
      GUI_GetWindowManager()->DropWaysBack();
      game_->Frame(2);
    }
    game_.reset();
    SIM_GetSpinManager()->Unload();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ParkMouse() { ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5)); }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    game_->ClickThroughTheLoop();
    game_->Frame();
  }

  // The campaign dialog on its perceptions tab, as the opener opens it.
  Tab* OpenTab() {
    GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_PERCEPTIONS);
    game_->Frame(2);
    return Tab::PTheWindow;
  }

  std::vector<gltest::Pixel> Picture(const char* name) {
    ParkMouse();
    game_->Frame(2);
    std::vector<gltest::Pixel> look = game_->Look();
    EXPECT_TRUE(game_->SavePicture(name, look));
    return look;
  }

  gltest::Pixel At(const std::vector<gltest::Pixel>& look, int32_t x, int32_t y) const {
    return look[static_cast<size_t>(y) * static_cast<size_t>(game_->Width()) +
                static_cast<size_t>(x)];
  }

  std::unique_ptr<WindowedGame> game_;
};

// --- The tab, the inputs and back ------------------------------------------

TEST_F(PerceptionsWindowTest, ABarLeadsToTheInputsAndARowLeavesAndComesBackWithBothDialogs) {
  Tab* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Stumpora::CurrentTab, GUI_Stumpora::TAB_PERCEPTIONS);
  EXPECT_TRUE(tab->BVisible);
  EXPECT_FALSE(tab->BFirstDraw) << "the tutorial hears of the tab once it is drawn";
  ASSERT_EQ(tab->Icons.size(), 3u);
  // At the dialog's standard panel, 968 x 638, each perception gets
  // 952 x 174 px and a picture 108 px square.
  EXPECT_EQ(tab->Rect.right - tab->Rect.left, 968);
  EXPECT_EQ(tab->Rect.bottom - tab->Rect.top, 638);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const GUI_Perception* panel = tab->Icons[static_cast<size_t>(k)];
    EXPECT_EQ(panel->PPerception, Perception(k));
    EXPECT_EQ(panel->Rect.right - panel->Rect.left, 952);
    EXPECT_EQ(panel->Rect.bottom - panel->Rect.top, 174);
    EXPECT_FLOAT_EQ(panel->Picture.Verts[1].x - panel->Picture.Verts[0].x, 108.0f);
    EXPECT_EQ(panel->PValue->ValueString,
              GUI_PerceptionValue::ValueText(Perception(k)->GetValue()));
  }
  EXPECT_EQ(tab->PTrust, tab->Icons[0]);
  EXPECT_EQ(tab->PCompassion, tab->Icons[2]);

  const std::vector<gltest::Pixel> look = Picture("campaign-perceptions");
  for (const GUI_Perception* panel : tab->Icons) {
    SCOPED_TRACE(panel->PPerception->GetName());
    const GUI_PerceptionValue* bar = panel->PValue;
    // The centre mark stands above and below the trough, near black.
    EXPECT_TRUE(Near(At(look, bar->CentreRect.left, bar->BarRect.top - 2), 0xff080808, 12));
    // The fill, where there is room to see it, in its colour.
    if (bar->FillRect.right - bar->FillRect.left >= 4) {
      const POINT in = Centre(bar->FillRect);
      const int32_t x = bar->Shown < 0.0f ? bar->FillRect.left + 1 : bar->FillRect.right - 2;
      EXPECT_TRUE(Near(At(look, x, in.y), bar->FillColour, 12)) << At(look, x, in.y);
    }
  }

  // A bar's click: the inputs of that perception over the campaign dialog.
  const int32_t chosen = SIM_Perceptions::PERCEPT_COMPASSION;
  ASSERT_NE(ConnectStatistic(Perception(chosen), "0.05+(0*x)"), nullptr);
  ClickAt(Centre(tab->Icons[static_cast<size_t>(chosen)]->PValue->Rect));
  Inputs* inputs = Inputs::PTheWindow;
  ASSERT_NE(inputs, nullptr);
  EXPECT_EQ(inputs->PPerception, Perception(chosen));
  EXPECT_GT(StackPlace(inputs), StackPlace(GUI_Stumpora::PTheWindow));
  EXPECT_EQ(inputs->Width, 800);
  EXPECT_EQ(inputs->Height,
            Inputs::HeightFor(Inputs::CountInputs(Perception(chosen)), game_->Height()));
  EXPECT_EQ(inputs->Title,
            Perception(chosen)->GetGUIName() + " " + GTranslation::GetString(Inputs::kHistoryKey));
  const std::vector<gltest::Pixel> inputsLook = Picture("perception-inputs");
  // The neutral line crosses the graph at its middle, black.
  const RECT graph = inputs->PGraph->Rect;
  const int32_t middle = (graph.top + graph.bottom) / 2;
  EXPECT_TRUE(Near(At(inputsLook, graph.left + 3, middle), 0xff000000, 24))
      << At(inputsLook, graph.left + 3, middle);

  // A row leaves for its details: both dialogs go, and the details window
  // carries their way back.
  ASSERT_FALSE(inputs->PInputs->Shown().empty());
  ClickAt(Centre(inputs->PInputs->Shown().front()->Rect));
  ParkMouse();
  game_->SettleTransition();
  game_->Frame(2);
  EXPECT_EQ(Inputs::PTheWindow, nullptr);
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  const GUI_WindowManager* windows = GUI_GetWindowManager();
  ASSERT_TRUE(windows->HasFullscreen() || windows->DialogActive()) << "no details opened";

  // Closing the details brings the campaign dialog back at its tab with the
  // inputs on top, in the same frame.
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  for (int32_t frame = 0; frame < 200 && !GUI_Stumpora::PTheWindow; ++frame) {
    EXPECT_EQ(Inputs::PTheWindow, nullptr);
    game_->Frame();
  }
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  ASSERT_NE(Inputs::PTheWindow, nullptr);
  EXPECT_EQ(Inputs::PTheWindow->PPerception, Perception(chosen));
  EXPECT_EQ(GUI_Stumpora::CurrentTab, GUI_Stumpora::TAB_PERCEPTIONS);
  EXPECT_GT(StackPlace(Inputs::PTheWindow), StackPlace(GUI_Stumpora::PTheWindow));
}

// A view a sliver either side of neutral, as a turn's grudges leave it,
// reads a plain "0%" in grey on both bars: no red "-0%" beside a green
// "+0%". A loss that shows keeps its minus and its red.
TEST_F(PerceptionsWindowTest, AViewASliverFromNeutralReadsAGreyZeroEitherSide) {
  // clang-format off
  const struct { int32_t perception; float value; const char* text; uint32_t colour; } kBars[] = {
    // perception                           value     text    colour
    {SIM_Perceptions::PERCEPT_TRUST,        0.4996f,  "0%",   GUI_PerceptionValue::kGrey},
    {SIM_Perceptions::PERCEPT_STRENGTH,     0.5004f,  "0%",   GUI_PerceptionValue::kGrey},
    {SIM_Perceptions::PERCEPT_COMPASSION,   0.49f,    "-1%",  GUI_PerceptionValue::kRed},
  };
  // clang-format on
  for (const auto& bar : kBars) Perception(bar.perception)->SetValue(bar.value);
  Tab* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Icons.size(), std::size(kBars));
  ASSERT_TRUE(game_->SettleTransition());
  const std::vector<gltest::Pixel> look = Picture("campaign-perceptions-even");
  for (const auto& bar : kBars) {
    SCOPED_TRACE(bar.text);
    const GUI_PerceptionValue* value = tab->Icons[static_cast<size_t>(bar.perception)]->PValue;
    EXPECT_EQ(value->ValueString, bar.text);
    EXPECT_EQ(value->FillColour, bar.colour);
    // The written figure, wherever it stands in the bar, is in its colour
    // alone: no pixel of the bar's window is the gain's green, and only a
    // loss that shows has the loss's red.
    int32_t green = 0, red = 0;
    for (int32_t y = value->Rect.top; y < value->Rect.bottom; ++y) {
      for (int32_t x = value->Rect.left; x < value->Rect.right; ++x) {
        green += Near(At(look, x, y), GUI_PerceptionValue::kGreen, 40) ? 1 : 0;
        red += Near(At(look, x, y), GUI_PerceptionValue::kRed, 40) ? 1 : 0;
      }
    }
    EXPECT_EQ(green, 0);
    EXPECT_EQ(red > 0, bar.colour == GUI_PerceptionValue::kRed);
  }
}

TEST_F(PerceptionsWindowTest, LeftInputsComeBackWithTheCampaignDialogOnlyOnceNothingIsInTheWay) {
  ASSERT_NE(OpenTab(), nullptr);
  SIM_Perception* strength = Perception(SIM_Perceptions::PERCEPT_STRENGTH);
  GUI_WindowManager* windows = GUI_GetWindowManager();

  // Opening another perception replaces the open dialog.
  Inputs::Create(Perception(SIM_Perceptions::PERCEPT_TRUST));
  Inputs::Create(strength);
  game_->Frame();
  const auto& stack = windows->Windows;
  EXPECT_EQ(std::count_if(
                stack.begin(), stack.end(),
                [](const GUI_WindowBase* w) { return dynamic_cast<const Inputs*>(w) != nullptr; }),
            1);
  ASSERT_NE(Inputs::PTheWindow, nullptr);
  EXPECT_EQ(Inputs::PTheWindow->PPerception, strength);

  // Both dialogs are left for a statistic's window; nothing comes back
  // while it is open.
  SIM_SimValue* statistic = SIM_GetSimValueManager()->GetSimValues().front();
  GUI_Host::OpenLeaving(GUI_Host::OPENER_STATISTIC, reinterpret_cast<uintptr_t>(statistic));
  game_->SettleTransition();
  game_->Frame(3);
  ASSERT_TRUE(windows->HasFullscreen());
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(Inputs::PTheWindow, nullptr);

  // The statistic closed, both come back at once, the inputs on top, at
  // the perceptions tab.
  GUI_SimValueDetails::Close(0);
  ASSERT_FALSE(windows->HasFullscreen());
  windows->ComeBackIfClear();
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  ASSERT_NE(Inputs::PTheWindow, nullptr);
  EXPECT_EQ(Inputs::PTheWindow->PPerception, strength);
  EXPECT_EQ(GUI_Stumpora::CurrentTab, GUI_Stumpora::TAB_PERCEPTIONS);
  EXPECT_TRUE(GUI_Stumpora::PTheWindow->PPanels[GUI_Stumpora::TAB_PERCEPTIONS]->BVisible);
  EXPECT_GT(StackPlace(Inputs::PTheWindow), StackPlace(GUI_Stumpora::PTheWindow));
  game_->Frame(2);

  // Left without the inputs open, the campaign dialog comes back alone.
  Inputs::Close();
  game_->Frame();
  windows->ComeBackWhenClear(GUI_Stumpora::PTheWindow->LeaveForDetails());
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  windows->ComeBackIfClear();
  EXPECT_NE(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(Inputs::PTheWindow, nullptr);
}

// --- Heights on a small screen ------------------------------------------------

TEST_F(PerceptionsWindowTest, OnA768PixelScreenTheDialogsKeepTheirHeightsAndTheGraphItsGrid) {
  // Left as a row leaves them, both dialogs come back while the window is
  // being resized, and are laid out for the new size.
  ASSERT_NE(OpenTab(), nullptr);
  Inputs::Create(Perception(SIM_Perceptions::PERCEPT_TRUST));
  game_->Frame();
  GUI_GetWindowManager()->ComeBackWhenClear(GUI_Stumpora::PTheWindow->LeaveForDetails());
  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(game_->Height(), 768);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  ASSERT_NE(Inputs::PTheWindow, nullptr);
  EXPECT_EQ(
      Inputs::PTheWindow->Height,
      Inputs::HeightFor(Inputs::CountInputs(Perception(SIM_Perceptions::PERCEPT_TRUST)), 768));
  EXPECT_EQ(Inputs::PTheWindow->Rect.top, (768 - Inputs::PTheWindow->Height) / 2);
  GUI_Stumpora::Close();
  Inputs::Close();
  game_->Frame();
  for (int32_t k = 0; k < SIM_Perceptions::PERCEPT_COUNT; ++k) {
    SCOPED_TRACE(k);
    Inputs::Create(Perception(k));
    game_->Frame();
    const Inputs* inputs = Inputs::PTheWindow;
    ASSERT_NE(inputs, nullptr);
    const int32_t counted = Inputs::CountInputs(Perception(k));
    EXPECT_EQ(inputs->Height, Inputs::HeightFor(counted, 768));
    EXPECT_GE(inputs->Height, 600);
    EXPECT_LE(inputs->Height, 728);
    // The 768-px client area holds a 760-px graph, 4 px in on each side.
    EXPECT_EQ(inputs->ClientRect.right - inputs->ClientRect.left, 768);
    EXPECT_EQ(inputs->PGraph->Rect.left, inputs->ClientRect.left + 4);
    EXPECT_EQ(inputs->PGraph->Rect.right - inputs->PGraph->Rect.left, 760);

    // Three stunts or more for each perception: two rows show, 622 px.
    Spin::Create(static_cast<SIM_Perceptions::PERCEPTIONS>(k));
    game_->Frame();
    const Spin* spin = Spin::PTheWindow;
    ASSERT_NE(spin, nullptr);
    const std::vector<SIM_SpinEvent*> stunts = StuntsFor(k);
    ASSERT_GE(stunts.size(), 3u);
    EXPECT_EQ(spin->Height, 622);
    EXPECT_EQ(spin->Shown, 2);
    EXPECT_TRUE(spin->PScrollBar->BVisible);
    EXPECT_EQ(spin->PScrollBar->MaxScrollPos, static_cast<int32_t>(stunts.size()) - 2);
    Spin::Close();
    Inputs::Close();
    game_->Frame();
  }
}

TEST_F(PerceptionsWindowTest, AnInputCountsOnlyWhenItsSourceIsShownActiveAndPushing) {
  SIM_Perception* perception = Perception(SIM_Perceptions::PERCEPT_TRUST);
  const int32_t before = Inputs::CountInputs(perception);
  // An input of nothing, now or later, does not count.
  ConnectStatistic(perception, "0+(0*x)");
  EXPECT_EQ(Inputs::CountInputs(perception), before);
  SIM_Neuron* host = ConnectStatistic(perception, "0.05+(0*x)");
  ASSERT_NE(host, nullptr);
  const int32_t most = before + 1;
  // clang-format off
  const struct { const char* what; bool hidden, active; int32_t counted; } kCases[] = {
    //                          hidden active counted
    {"shown and active",        false, true,  most},
    {"its source hidden",       true,  true,  most - 1},
    {"its source inactive",     false, false, most - 1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    host->SetHidden(c.hidden);
    host->SetActive(c.active);
    EXPECT_EQ(Inputs::CountInputs(perception), c.counted);
  }
  host->SetHidden(false);
  host->SetActive(true);
}

// --- Spin -------------------------------------------------------------------------

TEST_F(PerceptionsWindowTest, ARowIsAffordableAtItsCostAndUsedOnceUntilANewGame) {
  Tab* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  const int32_t target = SIM_Perceptions::PERCEPT_STRENGTH;
  ClickAt(Centre(tab->Icons[target]->PSpinButton->Rect));
  Spin* spin = Spin::PTheWindow;
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->Perception, target);
  const std::vector<SIM_SpinEvent*> stunts = StuntsFor(target);
  ASSERT_EQ(spin->Rows.size(), stunts.size());
  ASSERT_GE(spin->Rows.size(), 2u);
  for (size_t i = 0; i < stunts.size(); ++i) EXPECT_EQ(spin->Rows[i]->PEvent, stunts[i]);
  EXPECT_GT(StackPlace(spin), StackPlace(GUI_Stumpora::PTheWindow));

  GUI_SpinEvent* row = spin->Rows[0].get();
  SIM_SpinEvent* stunt = row->PEvent;
  const int32_t cost = stunt->GetPoliticalCapitalCost();
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  const std::string select = GTranslation::GetString(GUI_SpinEvent::kSelectKey);
  const std::string done = GTranslation::GetString(GUI_SpinEvent::kAlreadyDoneKey);
  // clang-format off
  const struct { const char* what; int32_t points; bool used; bool affordable, enabled; const std::string& label; uint32_t capital; } kCases[] = {
    //                                points     used   afford enabled label   capital colour
    {"exactly the cost",              cost,      false, true,  true,   select, GUI_Host::TextColourDark},
    {"one point short",               cost - 1,  false, false, false,  select, GUI_SpinEvent::kGreyedCapital},
    {"used, though affordable",       cost + 5,  true,  true,  false,  done,   GUI_SpinEvent::kGreyedCapital},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    capital->SetPoints(c.points);
    stunt->SetUsed(c.used);
    row->Initialise();
    EXPECT_EQ(row->BAffordable, c.affordable);
    EXPECT_EQ(row->PSelectButton->BEnabled, c.enabled);
    EXPECT_EQ(row->PSelectButton->LabelText, c.label);
    EXPECT_EQ(row->CapitalColour, c.capital);
    // However long, the label ends before the price tag on the button.
    const GUI_ButtonText* button = row->PSelectButton;
    EXPECT_LT((button->Rect.left + button->Rect.right) / 2 + button->ShownWidth / 2,
              static_cast<int32_t>(row->CapitalIcon.Verts[0].x));
    if (c.points == cost - 1) {
      // The cost line turns red.
      const std::vector<gltest::Pixel> look = Picture("spin-unaffordable");
      const int32_t x0 = static_cast<int32_t>(row->Picture.Verts[1].x) + 15;
      const int32_t y0 = row->InnerRect.top + 120;
      bool red = false;
      for (int32_t y = y0; y < y0 + 20 && !red; ++y)
        for (int32_t x = x0; x < row->InnerRect.right - 10 && !red; ++x) {
          const gltest::Pixel p = At(look, x, y);
          red = p.r > 150 && p.g < 90 && p.b < 90;
        }
      EXPECT_TRUE(red) << "no red in the capital line";
    }
  }
  stunt->SetUsed(false);
  capital->SetPoints(cost + 5);
  row->Initialise();
  // The picture shows a used stunt below the one about to be launched.
  GUI_SpinEvent* second = spin->Rows[1].get();
  second->PEvent->SetUsed(true);
  second->Initialise();
  Picture("spin");
  second->PEvent->SetUsed(false);
  second->Initialise();

  // Launched by its button: the dialog goes, the results come with the
  // outcome's crowd, the perception moves by the roll and the tab behind
  // shows it at once.
  SIM_Perception* perception = Perception(target);
  const float before = perception->GetValue();
  const guitest::SoundClockStopped soundClock;
  ClickAt(Centre(row->PSelectButton->Rect));
  EXPECT_EQ(Spin::PTheWindow, nullptr);
  Results* results = Results::PTheWindow;
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->PEvent, stunt);
  EXPECT_TRUE(stunt->IsUsed());
  EXPECT_EQ(capital->GetPoints(), 5);
  const float after = perception->GetValue();
  EXPECT_EQ(results->BWorked, after > before) << before << " -> " << after;
  EXPECT_NE(after, before);
  EXPECT_TRUE(Playing(results->BWorked ? Results::kWorkedSound : Results::kFailedSound));
  EXPECT_FALSE(Playing(results->BWorked ? Results::kFailedSound : Results::kWorkedSound));
  EXPECT_TRUE(stunt->GetSound().empty() || Playing(stunt->GetSound())) << stunt->GetSound();
  EXPECT_EQ(tab->Icons[target]->PValue->ValueString, GUI_PerceptionValue::ValueText(after));
  EXPECT_EQ(results->Title, GTranslation::GetString(results->BWorked ? "SPINRESULTS_WORKED"
                                                                     : "SPINRESULTS_FAILED"));
  EXPECT_EQ(results->PerceptionLabel, perception->GetGUIName());
  EXPECT_EQ(results->Width, 800);
  EXPECT_EQ(results->Height, 300);
  // The bar slides for two seconds from the value before to the value now
  // (a slow machine may have finished the slide by this line) and ends on
  // the value now.
  EXPECT_EQ(results->PValue->ChangeFrom, before);
  EXPECT_EQ(results->PValue->ChangeTo, after);
  for (int32_t frame = 0; frame < 2000 && results->PValue->BAnimating; ++frame) game_->Frame();
  EXPECT_FALSE(results->PValue->BAnimating);
  EXPECT_EQ(results->PValue->ValueString, GUI_PerceptionValue::ValueText(after));
  Picture("spin-results");

  // Reopened, the stunt shows as done.
  Results::Close();
  Spin::Create(static_cast<SIM_Perceptions::PERCEPTIONS>(target));
  game_->Frame();
  ASSERT_NE(Spin::PTheWindow, nullptr);
  EXPECT_EQ(Spin::PTheWindow->Rows[0]->PSelectButton->LabelText, done);
  EXPECT_FALSE(Spin::PTheWindow->Rows[0]->PSelectButton->BEnabled);
  Spin::Close();
  GUI_Stumpora::Close();
  game_->Frame();

  // Used through the turns of this game; free again in a new one.
  ASSERT_TRUE(game_->NextTurn());
  EXPECT_TRUE(stunt->IsUsed());
  ASSERT_TRUE(game_->NewDefaultGame());
  EXPECT_FALSE(stunt->IsUsed());
}

TEST_F(PerceptionsWindowTest, EachDialogClosesItselfByItsCross) {
  SIM_SpinEvent* stunt = StuntsFor(SIM_Perceptions::PERCEPT_TRUST).front();
  struct Case {
    const char* what;
    void (*open)(SIM_SpinEvent*);
    GUI_Dialog* (*openWindow)();
  };
  // clang-format off
  const Case kCases[] = {
    {"the inputs",  [](SIM_SpinEvent*) { Inputs::Create(Perception(0)); },
                    []() -> GUI_Dialog* { return Inputs::PTheWindow; }},
    {"the spin",    [](SIM_SpinEvent*) { Spin::Create(SIM_Perceptions::PERCEPT_TRUST); },
                    []() -> GUI_Dialog* { return Spin::PTheWindow; }},
    {"the results", [](SIM_SpinEvent* s) { Results::Create(s, true, 0.5f); },
                    []() -> GUI_Dialog* { return Results::PTheWindow; }},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.open(stunt);
    game_->Frame(2);
    GUI_Dialog* dialog = c.openWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->PCloseButton, nullptr);
    ClickAt(Centre(dialog->PCloseButton->Rect));
    EXPECT_EQ(c.openWindow(), nullptr);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    ParkMouse();
  }
}

TEST_F(PerceptionsWindowTest, LaunchRefusesAStuntThatIsUsedOrBeyondTheCapital) {
  SIM_SpinEvent* stunt = StuntsFor(SIM_Perceptions::PERCEPT_TRUST).front();
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  const int32_t cost = stunt->GetPoliticalCapitalCost();
  capital->SetPoints(cost - 1);
  EXPECT_FALSE(GUI_SpinEvent::Launch(stunt));
  EXPECT_EQ(capital->GetPoints(), cost - 1);
  EXPECT_EQ(Results::PTheWindow, nullptr);
  capital->SetPoints(cost);
  stunt->SetUsed(true);
  EXPECT_FALSE(GUI_SpinEvent::Launch(stunt));
  EXPECT_EQ(capital->GetPoints(), cost);
  stunt->SetUsed(false);
  EXPECT_FALSE(GUI_SpinEvent::Launch(nullptr));
  EXPECT_TRUE(GUI_SpinEvent::Launch(stunt));
  EXPECT_EQ(capital->GetPoints(), 0);
  EXPECT_NE(Results::PTheWindow, nullptr);
}

}  // namespace
