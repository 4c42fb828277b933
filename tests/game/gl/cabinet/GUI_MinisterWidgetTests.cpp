// The minister widget and the loyalty warning in the real shell at
// 1920 x 1080 on the shipped default content after a new game: the
// widget's tooltip for a free and a serving minister, a widget re-pointed
// from a minister to none and back, the warning's text on either side of
// the supporters' line with its four tokens, a second warning replacing
// the first, and a warning for no minister opening nothing. Picture:
// screens/minister-warning.png, the warning over the main screen, and
// screens/minister-widget-empty.png, the empty post.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CabinetWindowTest.h"
#include "GEngine.h"
#include "GUI_Minister.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_MinisterWarning.h"
#include "GUI_TextContainer.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBars.h"
#include "GUI_WindowManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"

namespace {

using cabinettest::CabinetWindowTest;
using cabinettest::Count;
using gltest::Pixel;
using W = GUI_MinisterWarning;

SIM_Minister* FirstWith(SIM_Minister::STATUS status, const SIM_Minister* other = nullptr) {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters())
    if (minister->GetStatus() == status && minister.get() != other) return minister.get();
  return nullptr;
}

// A plain parent for widgets, as the policy and voter-group windows are.
class Holder : public GUI_WindowBase {
 public:
  Holder() { BCloseOnRestart = false; }
};

std::string Replaced(std::string text, const SIM_Minister& m) {
  GTranslation::ReplaceToken(&text, "<NAME>", m.GetFullName().c_str());
  GTranslation::ReplaceToken(&text, "<JOB>", m.GetCurrentJob()->GetCabinetName().c_str());
  GTranslation::ReplaceToken(&text, "<GROUP1>", m.GetSympathyGroup1()->GetInSentenceName().c_str());
  GTranslation::ReplaceToken(&text, "<GROUP2>", m.GetSympathyGroup2()->GetInSentenceName().c_str());
  return text;
}

class MinisterWidgetTest : public CabinetWindowTest {
 protected:
  void TearDown() override {
    if (game_) W::Replace();
    CabinetWindowTest::TearDown();
  }
};

TEST_F(MinisterWidgetTest, TheTooltipNamesTheMinisterAndAServingMinistersPost) {
  SIM_Minister* free = FirstWith(SIM_Minister::STATUS_AVAILABLE);
  SIM_Minister* serving = FirstWith(SIM_Minister::STATUS_IN_OFFICE);
  ASSERT_TRUE(free && serving);
  gltest::ScopedRendererLock hold;
  Holder parent;
  // clang-format off
  const struct { const char* what; SIM_Minister* minister; std::string tooltip; } kCases[] = {
    {"a free minister: the name alone", free,    free->GetFullName()},
    {"a serving one: name (post)",      serving, serving->GetFullName() + " (" +
                                                 serving->GetCurrentJob()->GetCabinetName() + ")"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_WindowBase* opened = GUI_Host::OpenWindow(
        GUI_Host::OPENER_MINISTERWIDGET, reinterpret_cast<uintptr_t>(c.minister), 0, &parent);
    auto* widget = dynamic_cast<GUI_Minister*>(opened);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->PParent, &parent) << "the opener adds the widget to its parent";
    ASSERT_NE(widget->PTooltip, nullptr);
    EXPECT_EQ(widget->PTooltip->Lines, std::vector<std::string>{c.tooltip});
    EXPECT_EQ(widget->PTooltip->Delay, 0);
    ASSERT_NE(widget->PPortrait, nullptr);
    EXPECT_EQ(widget->PPortrait->PPortrait, &c.minister->GetPortrait());
  }
}

// Minister, none, minister again, each drawn: the face, then the empty
// post's picture with no tooltip, then the face once more.
TEST_F(MinisterWidgetTest, AWidgetGoesFromAMinisterToNoneAndBack) {
  SIM_Minister* minister = FirstWith(SIM_Minister::STATUS_IN_OFFICE);
  ASSERT_NE(minister, nullptr);
  gltest::ScopedRendererLock hold;
  GEngine* engine = GEngine::GetEngine();
  GUI_Minister widget(minister);
  widget.SetPosition(300.0f, 200.0f, 480.0f, 380.0f);
  widget.Resize();
  auto drawn = [&widget, engine]() {
    engine->BeginRender();
    engine->ClearScreen(0xffffffffu);
    widget.Draw();
    engine->EndRender();
    return gltest::ReadPixel(390, 378, engine->GetHeight());
  };
  const Pixel face = drawn();
  // clang-format off
  const struct { const char* what; SIM_Minister* minister; bool tooltip; bool unknown; } kCases[] = {
    {"none",           nullptr,  false, true },
    {"minister again", minister, true,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    widget.SetMinister(c.minister);
    EXPECT_EQ(widget.PMinister, c.minister);
    EXPECT_EQ(widget.PTooltip != nullptr, c.tooltip);
    const Pixel p = drawn();
    if (c.unknown) {
      // The empty post's picture alone on white: screens/minister-widget-empty.png.
      EXPECT_TRUE(
          game_->SavePicture("minister-widget-empty",
                             gltest::ReadPixels(game_->Width(), game_->Height(), game_->Height())));
      EXPECT_EQ(widget.EmptyPost.Texture.GetTextureName(), GUI_Minister::kUnknownTexture);
      EXPECT_FALSE(p == face) << p;
      // The empty post's figure is grey.
      EXPECT_NEAR(p.r, p.b, 20);
    } else {
      EXPECT_EQ(p, face);
    }
  }
  EXPECT_EQ(Count(GameErrorLog(), "Failed"), 0) << GameErrorLog();
}

// One sympathy group at -0.41 is unhappy; both at -0.40 are not (the line
// is strictly below -0.4, in single precision).
TEST_F(MinisterWidgetTest, TheWarningsTextFollowsTheSupportersWithItsFourTokens) {
  SIM_Minister* minister = FirstWith(SIM_Minister::STATUS_IN_OFFICE);
  ASSERT_NE(minister, nullptr);
  SIM_VoterType* first = minister->GetSympathyGroup1();
  SIM_VoterType* second = minister->GetSympathyGroup2();
  ASSERT_TRUE(first && second);
  // clang-format off
  const struct { float first, second; const char* key; } kCases[] = {
    {-0.41f, 0.0f,  W::kUnhappyKey},
    {0.0f,  -0.41f, W::kUnhappyKey},
    {-0.40f, -0.40f, W::kHappyKey},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.first);
    first->SetValue(c.first);
    second->SetValue(c.second);
    {
      gltest::ScopedRendererLock hold;
      GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(minister));
    }
    ASSERT_NE(W::PTheWindow, nullptr);
    const std::string expected = Replaced(GTranslation::GetString(c.key), *minister);
    EXPECT_EQ(W::PTheWindow->Text, expected);
    EXPECT_EQ(W::PTheWindow->Text.find('<'), std::string::npos);
    EXPECT_NE(W::PTheWindow->Text.find(minister->GetFullName()), std::string::npos);
    EXPECT_EQ(W::PTheWindow->PTextBox->Text, expected);
    EXPECT_EQ(W::PTheWindow->PTextBox->TextColour, GUI_Host::TextColourDark);
    game_->Frame(1);
  }
}

TEST_F(MinisterWidgetTest, ASecondWarningReplacesTheFirstAndNoMinisterOpensNothing) {
  SIM_Minister* a = FirstWith(SIM_Minister::STATUS_IN_OFFICE);
  SIM_Minister* b = FirstWith(SIM_Minister::STATUS_IN_OFFICE, a);
  ASSERT_TRUE(a && b);
  {
    gltest::ScopedRendererLock hold;
    W::Create(a);
  }
  W* firstWarning = W::PTheWindow;
  ASSERT_NE(firstWarning, nullptr);
  const uint64_t firstSerial = firstWarning->Serial;
  EXPECT_TRUE(firstWarning->BModal);
  EXPECT_EQ(firstWarning->Rect.right - firstWarning->Rect.left, W::kWidth);
  {
    gltest::ScopedRendererLock hold;
    W::Create(b);
  }
  ASSERT_NE(W::PTheWindow, nullptr);
  EXPECT_NE(W::PTheWindow->Serial, firstSerial);
  EXPECT_EQ(W::PTheWindow->PMinister, b);
  game_->Frame(2);

  // No minister: reported once, and the open warning stays.
  W* open = W::PTheWindow;
  {
    gltest::ScopedRendererLock hold;
    EXPECT_EQ(GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWARNING, 0), open);
    W::Create(nullptr);
  }
  EXPECT_EQ(W::PTheWindow, open);
  EXPECT_EQ(Count(GameErrorLog(), " -- pmin"), 1) << GameErrorLog();

  // Its close cross closes it, through the window manager.
  const RECT r = open->Rect;
  ASSERT_TRUE(guidrive::MoveMouse(r.right - 42, r.top + 42));
  game_->Frame(2);
  game_->ClickThroughTheLoop();
  game_->Frame(2);
  EXPECT_EQ(W::PTheWindow, nullptr);
}

TEST_F(MinisterWidgetTest, TheWarningOverTheMainScreen) {
  SIM_Minister* minister = FirstWith(SIM_Minister::STATUS_IN_OFFICE);
  ASSERT_NE(minister, nullptr);
  minister->GetSympathyGroup1()->SetValue(-0.6f);
  {
    gltest::ScopedRendererLock hold;
    GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWARNING, reinterpret_cast<uintptr_t>(minister));
  }
  ASSERT_NE(W::PTheWindow, nullptr);
  // The pointer rests on the warning's text, away from the map's icons.
  const RECT& text = W::PTheWindow->TextRect;
  ASSERT_TRUE(guidrive::MoveMouse(text.right - 10, text.bottom - 10));
  game_->Frame(2);
  const std::vector<Pixel> pixels = game_->Look();
  EXPECT_TRUE(game_->SavePicture("minister-warning", pixels));
  const W::Layout& l = W::PTheWindow->Places;
  const RECT dialog = W::PTheWindow->Rect;
  EXPECT_EQ(dialog.right - dialog.left, W::kWidth);
  EXPECT_EQ(dialog.bottom - dialog.top, W::kHeight);
  EXPECT_EQ((dialog.left + dialog.right) / 2, game_->Width() / 2);
  auto at = [&pixels, this](int32_t x, int32_t y) {
    return pixels[static_cast<size_t>(y) * game_->Width() + static_cast<size_t>(x)];
  };
  // The face fills the middle of its square with the minister's skin or
  // suit, not the dialog's paper.
  const Pixel paper = at(dialog.left + 20, dialog.bottom - 15);
  EXPECT_FALSE(at((l.portrait.left + l.portrait.right) / 2,
                  (l.portrait.top + l.portrait.bottom) / 2) == paper);
  // The loyalty bar has its fill.
  EXPECT_FALSE(at(l.loyaltyBar.left + 4, (l.loyaltyBar.top + l.loyaltyBar.bottom) / 2) == paper);
  EXPECT_EQ(Count(GameErrorLog(), "Assertion"), 0) << GameErrorLog();
}

}  // namespace
