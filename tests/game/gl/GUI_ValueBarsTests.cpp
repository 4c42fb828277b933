// The value bars drawn on a real window with a fixture atlas: the fill in
// the colour of its third, hidden at zero when asked, the rounded bar in its
// owner's colour and the signed bar leftwards in red.
#include <string>

#include "DdsPictures.h"
#include "GUITestSupport.h"
#include "GUI_ValueBars.h"
#include "SmartTexture.h"

using gltest::ScopedRendererLock;
using guitest::GUIWindowTest;
using guitest::Pixel;

namespace {

const Pixel kWhite = {255, 255, 255, 255};
const Pixel kGrey = {128, 128, 128, 255};

class ValueBarDrawTest : public GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Opaque white fills under the vertex colours; grey backgrounds, white
    // for the common bar's atlas.
    const std::string bitmaps = UseBitmapFolder();
    for (const char* white :
         {GUI_ValueBar::kAtlas, GUI_RoundedValueBar::kFillTexture, GUI_PlusMinusBar::kFillTexture})
      ASSERT_TRUE(testsupport::WriteDds(bitmaps + "/" + white, 255, 255, 255, 255, 64, 32));
    for (const char* grey : {GUI_RoundedValueBar::kBackTexture, GUI_PlusMinusBar::kBackTexture})
      ASSERT_TRUE(testsupport::WriteDds(bitmaps + "/" + grey, 128, 128, 128, 255, 64, 32));
  }
};

}  // namespace

TEST_F(ValueBarDrawTest, BarsShowTheirFillInItsColour) {
  // Widgets are made in frame code, which holds the lock their textures
  // load under.
  ScopedRendererLock frame;
  GUI_ValueBar half, zero, hidden;
  GUI_RoundedValueBar rounded;
  GUI_PlusMinusBar signedBar;
  half.SetPosition(100.0f, 100.0f, 300.0f, 116.0f);
  half.SetPercentage(0.5f, false);
  zero.SetPosition(100.0f, 140.0f, 300.0f, 156.0f);
  zero.SetPercentage(0.0f, false);
  hidden.SetPosition(100.0f, 180.0f, 300.0f, 196.0f);
  hidden.BHideAtZero = true;
  hidden.SetPercentage(0.0f, false);
  rounded.SetPosition(100.0f, 220.0f, 300.0f, 246.0f);
  rounded.SetPercentage(0.5f);
  rounded.SetColor(LibColor{40, 200, 40, 255}, LibColor{40, 200, 40, 255});
  rounded.Resize();
  signedBar.SetPosition(100.0f, 280.0f, 300.0f, 306.0f);
  signedBar.SetValue(-0.5f);
  signedBar.Initialise();

  {
    ScopedRendererLock hold;
    engine_->BeginRender();
    engine_->ClearScreen(0xFF000000);
    for (GUI_WindowBase* bar :
         std::initializer_list<GUI_WindowBase*>{&half, &zero, &hidden, &rounded, &signedBar})
      bar->Draw();
    engine_->EndRender();
  }
  auto at = [this](int x, int y) { return At(x, y); };
  // Yellow in the half bar's fill (its gradient runs from 197 to 132 green),
  // the white background beyond it.
  const Pixel yellow = at(150, 108);
  EXPECT_EQ(yellow.r, 255);
  EXPECT_GT(yellow.g, 132);
  EXPECT_LT(yellow.g, 197);
  EXPECT_LT(yellow.b, 41);
  EXPECT_EQ(at(250, 108), kWhite);
  // At 0 the caps' 16 pixels show red, unless hidden.
  const Pixel red = at(110, 148);
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 40);
  EXPECT_EQ(at(120, 148), kWhite);
  EXPECT_EQ(at(110, 188), kWhite);
  // The rounded bar: its colour over half the length, the grey behind.
  EXPECT_EQ(at(150, 233), (Pixel{40, 200, 40, 255}));
  EXPECT_EQ(at(250, 233), kGrey);
  // The signed bar: 50 px leftwards of its centre in red, 3 px low.
  const Pixel left = at(170, 296);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 100);
  EXPECT_EQ(at(230, 296), kGrey);
  EXPECT_EQ(at(140, 296), kGrey);
  EXPECT_EQ(engine_->GetBlendMode(), GEngine::RENDERMODE_NORMAL);
  EXPECT_TRUE(SaveScreen("gui-bars"));
}
