// The speeches tab in the real shell, on the shipped game with its campaign
// add-on (the default mission, seed 1), played to a turn that allows a
// speech, driven by events: the campaign dialog opened at its speeches tab
// offers a card per soundbyte; the button's state, label, list and capital
// icon follow the capital, the can-speak flag and the ticks; the wheel
// scrolls the list a row of two cards at a time; cards are
// ticked by clicks, at most four (a fifth click silent and unchanged, the
// unticked cards hidden but still taking their clicks, and back as one is
// unticked); the button gives the speech of the ticked soundbytes in list
// order, and the dialog goes for good.
// Pictures: screens/campaign-speeches.png (three soundbytes chosen),
// campaign-speeches-face.png (a group's tooltip) and
// campaign-speeches-given.png (reopened after the speech: no speech now).
#include <gtest/gtest.h>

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
#include "GUI_ElectSpeechesTab.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SoundByte.h"
#include "GUI_SoundbyteList.h"
#include "GUI_Sounds.h"
#include "GUI_Stumpora.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SpeechManager.h"
#include "SIM_TutorialPresenter.h"
#include "SIM_VoterType.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using headless::WindowedGame;
using Tab = GUI_ElectSpeechesTab;

constexpr const char* kClickSound = "vq_gui_click.ogg";

void ResetCaches() {
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  GTranslation::Close();
  SIM_GetSimConfig()->Reset();
}

// The tutorial events the screens start, passed on to the area's own.
class TutorialTap : public SIM_TutorialPresenter {
 public:
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

bool ClickPlays() {
  for (const GUI_Sounds::GUI_PlayingSound& sound : GUI_GetSounds()->GetPlayingSounds())
    if (sound.Name == kClickSound) return true;
  return false;
}

// A point on a card's banner, clear of the microphone in its middle.
POINT OnBanner(const GUI_SoundByte* card) {
  return {static_cast<int32_t>(card->Places.bannerX - card->Places.bannerWidth / 2.0f + 10.0f),
          static_cast<int32_t>(card->Places.bannerY)};
}

bool Blue(const Pixel& p) { return p.b > p.r + 80 && p.b > 150; }
bool Grey(const Pixel& p) { return std::abs(p.r - p.b) < 24 && p.r < 150 && p.r > 50; }

class SpeechesTabWindowTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<WindowedGame>(true, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    // To the last turns before the election, where a speech may be given.
    for (int32_t turn = 0; turn < 64 && !SIM_GetSpeechManager()->CanSpeak(); ++turn) {
      ASSERT_TRUE(game_->NextTurn());
      GUI_NextTurn::Close();
    }
    ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());
    game_->SettleTransition();
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_CAMPAIGN));
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(3);
  }
  void TearDown() override {
    GUI_Stumpora::Close();
    GUI_GetWindowManager()->DropWaysBack();
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    ResetCaches();
    EngineStartTest::TearDown();
  }

  void PointAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
  }
  void ClickAt(POINT at) {
    PointAt(at);
    game_->ClickThroughTheLoop();
    game_->Frame();
  }
  // A card's banner clicked; whether the click sound started. Asked before
  // the next frame, which forgets a sound that has ended: on a busy machine
  // the short click may be over by then.
  bool ClickCard(const GUI_SoundByte* card) {
    const guitest::SoundClockStopped soundClock;
    GUI_GetSounds()->StopSounds(kClickSound);
    PointAt(OnBanner(card));
    game_->ClickThroughTheLoop();
    const bool started = ClickPlays();
    game_->Frame();
    return started;
  }
  Pixel At(const std::vector<Pixel>& picture, POINT p) const {
    return picture[static_cast<size_t>(p.y) * static_cast<size_t>(game_->Width()) +
                   static_cast<size_t>(p.x)];
  }

  std::unique_ptr<WindowedGame> game_;
};

TEST_F(SpeechesTabWindowTest, TicksCardsAndGivesTheSpeechOfThemInListOrder) {
  // Enough capital for the speech before the tab first looks.
  const int32_t cost = Tab::SpeechCost();
  ASSERT_GT(cost, 0);
  SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
  capital->SetPoints(cost);
  SIM_TutorialPresenter* area = SIM_GetTutorialPresenter();
  TutorialTap tutorial;
  SIM_SetTutorialPresenter(&tutorial);
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_SPEECHES, nullptr);
  game_->Frame(2);
  SIM_SetTutorialPresenter(area);
  ASSERT_NE(GUI_Stumpora::PTheWindow, nullptr);
  Tab* tab = Tab::PTheWindow;
  GUI_SoundbyteList* list = GUI_SoundbyteList::PTheWindow;
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(tab->BVisible);
  EXPECT_NE(std::find(tutorial.started.begin(), tutorial.started.end(), Tab::kTutorial),
            tutorial.started.end());

  // The offer: a card per soundbyte, in the manager's order, each with its
  // group's face.
  const auto& offered = SIM_GetSpeechManager()->GetSoundbytes();
  ASSERT_GE(offered.size(), 6u);
  ASSERT_EQ(list->Cards().size(), offered.size());
  for (size_t k = 0; k < offered.size(); ++k) {
    EXPECT_EQ(list->Cards()[k]->PSoundbyte, offered[k].get());
    EXPECT_NE(list->Cards()[k]->PFavoured, nullptr);
  }
  // The standard panel: the list 936 x 416, five whole rows.
  EXPECT_EQ(list->Rect.right - list->Rect.left, 936);
  EXPECT_EQ(list->Rect.bottom - list->Rect.top, 416);
  EXPECT_EQ(list->WholeRows, 5);

  // The state table on the game: the price against the capital, the
  // can-speak flag and the ticks.
  const std::string priced = Tab::PricedLabel(GTranslation::GetString(Tab::kGiveKey), cost);
  const std::string short_ = Tab::PricedLabel(GTranslation::GetString(Tab::kCapitalKey), cost);
  const std::string select = GTranslation::GetString(Tab::kSelectKey);
  const std::string made = GTranslation::GetString(Tab::kMadeKey);
  GUI_SoundByte* first = list->Cards()[0].get();
  // clang-format off
  const struct { const char* what; int32_t capital; bool canSpeak; bool ticked; Tab::BUTTONSTATUS status; const std::string* label; bool enabled, listShown; int32_t alpha; } kRows[] = {
    //                                           capital   speak  ticked status                  label     enabled list   alpha
    {"capital equal to the price, nothing ticked", cost,     true,  false, Tab::STATUS_NOTHING,    &select,  false,  true,  0},
    {"a card ticked",                              cost,     true,  true,  Tab::STATUS_READY,      &priced,  true,   true,  255},
    {"one point below the price",                  cost - 1, true,  true,  Tab::STATUS_NO_CAPITAL, &short_,  false,  false, 255},
    {"the price again",                            cost,     true,  true,  Tab::STATUS_READY,      &priced,  true,   true,  255},
    {"no speech now",                              cost,     false, true,  Tab::STATUS_NO_SPEECH,  &made,    false,  false, 0},
    {"no speech, and below the price",             cost - 1, false, true,  Tab::STATUS_NO_CAPITAL, &short_,  false,  false, 255},
    {"a speech again",                             cost,     true,  true,  Tab::STATUS_READY,      &priced,  true,   true,  255},
    {"the card unticked: the list stays",          cost,     true,  false, Tab::STATUS_NOTHING,    &select,  false,  true,  0},
  };
  // clang-format on
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    capital->SetPoints(row.capital);
    SIM_GetSpeechManager()->SetCanSpeak(row.canSpeak);
    if (first->BSelected != row.ticked) {
      // By a click while the list shows, as a player ticks it.
      ASSERT_TRUE(list->BVisible);
      EXPECT_TRUE(ClickCard(first));
    }
    game_->Frame();
    EXPECT_EQ(first->BSelected, row.ticked);
    EXPECT_EQ(tab->Status, row.status);
    EXPECT_EQ(tab->PButton->LabelText, *row.label);
    EXPECT_EQ(tab->PButton->BEnabled, row.enabled);
    EXPECT_EQ(list->BVisible, row.listShown);
    EXPECT_EQ(tab->CapitalIcon.Verts[0].colour, BaseSprite::PackColour({0, 0, 0, row.alpha}));
  }
  const int32_t before = cost + 5;
  capital->SetPoints(before);
  game_->Frame();

  // Resting on a face shows its group's tooltip.
  const GUI_SoundByteVoter* face = list->Cards()[0]->PFavoured;
  PointAt({(face->Rect.left + face->Rect.right) / 2, (face->Rect.top + face->Rect.bottom) / 2});
  game_->Frame(12);
  EXPECT_GT(face->PTooltip->Alpha, 0.0f);
  ASSERT_EQ(face->PTooltip->Lines.size(), 3u);
  EXPECT_EQ(face->PTooltip->Lines[0], list->Cards()[0]->PSoundbyte->group->GetGUIName());
  EXPECT_TRUE(game_->SavePicture("campaign-speeches-face", game_->Look()));
  PointAt({5, game_->Height() - 5});

  // The wheel over the list scrolls a row: two cards out, two in.
  ASSERT_EQ(list->PScrollBar->MaxScrollPos,
            static_cast<int32_t>((list->Cards().size() + 1) / 2) - 5);
  PointAt({(list->Rect.left + list->Rect.right) / 2, list->Rect.top + 100});
  guidrive::Wheel(-1);
  game_->Frame(2);
  EXPECT_EQ(list->PScrollBar->ScrollPos, 1);
  EXPECT_EQ(list->Shown().front(), list->Cards()[2].get());
  EXPECT_EQ(list->Cards()[0]->PParent, nullptr);
  guidrive::Wheel(1);
  game_->Frame(2);
  ASSERT_EQ(list->PScrollBar->ScrollPos, 0);
  EXPECT_EQ(list->Shown().front(), list->Cards()[0].get());

  // Ticked in the order 5, 1, 2, 8: the speech takes them as the list
  // orders them. A fifth click is silent and changes nothing; with four
  // ticked the others step aside, still taking their clicks.
  GUI_SoundByte* cards[6];
  for (size_t k = 0; k < 6; ++k) cards[k] = list->Cards()[k].get();
  const std::vector<Pixel> untouched = game_->Look();
  const Pixel plain = At(untouched, OnBanner(cards[3]));
  EXPECT_TRUE(Grey(plain)) << plain;
  for (size_t k : {5, 1, 2}) EXPECT_TRUE(ClickCard(cards[k]));
  EXPECT_EQ(list->CountSelected(), 3);
  PointAt({5, game_->Height() - 5});
  const std::vector<Pixel> three = game_->Look();
  EXPECT_TRUE(game_->SavePicture("campaign-speeches", three));
  EXPECT_TRUE(Blue(At(three, OnBanner(cards[1])))) << At(three, OnBanner(cards[1]));
  EXPECT_EQ(At(three, OnBanner(cards[3])), plain);
  GUI_SoundByte* fourth = list->Cards()[8].get();
  ASSERT_TRUE(std::find(list->Shown().begin(), list->Shown().end(), fourth) != list->Shown().end());
  EXPECT_TRUE(ClickCard(fourth));
  EXPECT_EQ(list->CountSelected(), 4);
  EXPECT_FALSE(ClickCard(cards[3])) << "a fifth click plays no sound";
  EXPECT_FALSE(cards[3]->BSelected);
  EXPECT_EQ(list->CountSelected(), 4);
  PointAt({5, game_->Height() - 5});
  const std::vector<Pixel> four = game_->Look();
  EXPECT_FALSE(Grey(At(four, OnBanner(cards[3])))) << "the unticked card stands aside";
  EXPECT_TRUE(Blue(At(four, OnBanner(cards[5]))));
  // Unticking one brings the others back at once.
  EXPECT_TRUE(ClickCard(cards[2]));
  EXPECT_EQ(list->CountSelected(), 3);
  PointAt({5, game_->Height() - 5});
  EXPECT_EQ(At(game_->Look(), OnBanner(cards[3])), plain);
  EXPECT_TRUE(ClickCard(cards[2]));
  ASSERT_EQ(list->CountSelected(), 4);
  EXPECT_EQ(tab->Status, Tab::STATUS_READY);

  // The button: the speech of cards 1, 2, 5 and 8, in that order.
  std::vector<SIM_Soundbyte*> expected;
  for (size_t k : {1, 2, 5, 8}) expected.push_back(list->Cards()[k]->PSoundbyte);
  const RECT button = tab->PButton->Rect;
  ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  EXPECT_EQ(speeches->Chosen(), expected);
  EXPECT_FALSE(speeches->CanSpeak());
  EXPECT_FALSE(speeches->GetEffects().empty());
  EXPECT_EQ(capital->GetPoints(), before - cost);
  // The dialog went with the click's frame, and stays gone.
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);
  EXPECT_EQ(Tab::PTheWindow, nullptr);
  EXPECT_EQ(GUI_SoundbyteList::PTheWindow, nullptr);
  game_->Frame(3);
  EXPECT_EQ(GUI_Stumpora::PTheWindow, nullptr);

  // Opened again in the same turn: only the text that no speech can be
  // given, the button in its "given" state.
  GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, GUI_Stumpora::TAB_SPEECHES, nullptr);
  game_->Frame(2);
  ASSERT_NE(Tab::PTheWindow, nullptr);
  EXPECT_EQ(Tab::PTheWindow->Status, Tab::STATUS_NO_SPEECH);
  EXPECT_FALSE(GUI_SoundbyteList::PTheWindow->BVisible);
  // A new offer came with the new tab: nothing of the speech is chosen.
  EXPECT_TRUE(speeches->Chosen().empty());
  EXPECT_EQ(GUI_SoundbyteList::PTheWindow->CountSelected(), 0);
  EXPECT_TRUE(game_->SavePicture("campaign-speeches-given", game_->Look()));
}

}  // namespace
