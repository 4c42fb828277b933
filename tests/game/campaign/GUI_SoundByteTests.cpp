// The soundbyte cards and their list without a window on screen: where a
// card's headshots, arrows and banner lie for its groups and effects (the
// arrows stacked on the middle line, the banner cropped to its middle on a
// narrow card, a one-sided card's banner room reaching 10 px from the
// edge), the arrows' colours and mirroring, an empty card's grey frame,
// the headshot's texture and tooltip lines (an electorate of nobody reads
// 0 %, not "nan %"), and which cards a scroll position of the list shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_SoundByte.h"
#include "GUI_SoundbyteList.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "RectExpect.h"
#include "SIM_SpeechManager.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using Card = GUI_SoundByte;
using List = GUI_SoundbyteList;

bool Same(uint32_t packed, const LibColor& b) { return packed == BaseSprite::PackColour(b); }

bool Tinted(const BaseSprite& sprite, const LibColor& colour) {
  for (const _D3DTLVERTEX& corner : sprite.Verts)
    if (!Same(corner.colour, colour)) return false;
  return true;
}

// Two groups of their own, outside any voter manager.
struct Groups {
  Groups() {
    poor.SetName("Poor");
    poor.SetGUIName("The poor");
    wealthy.SetName("Wealthy");
    wealthy.SetGUIName("The wealthy");
  }
  SIM_VoterType poor, wealthy;
};

class SoundByteCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    GUI_GetWindowManager();
  }
  void TearDown() override {
    GUI_GetWindowManager()->Release();
    GTranslation::Close();
    GetDebug()->Shutdown();
  }

  testsupport::TempDir logs_;
  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
};

}  // namespace

// --- A card's layout ------------------------------------------------------------------

// A card of the list's left column at 1920 x 1080 (448 x 70): the headshot
// is the window's height less 12 high, from 10 px in; a stack of arrows is
// centred on the card's middle line, 16 px apart; the banner sits 4 px
// below the middle, between the arrows.
TEST(SoundByteLayoutTest, HeadshotsArrowsAndBannerLieByTheGroupsAndEffects) {
  const RECT window = {476, 282, 924, 352};  // middle line 317, card right 914
  // clang-format off
  const struct { const char* what; bool favoured; int32_t up; bool opposite; int32_t down; float top0, top1, left, right, width; } kCases[] = {
    //                                              fav  up  opp   down  top0   top1   left   right  width
    {"effect 1: one arrow on the middle line",      true, 1, false, 0,  317.0f,  0.0f, 570.0f, 904.0f, 200.0f},
    {"effect 3: three arrows, the middle one on it", true, 3, false, 0,  301.0f,  0.0f, 570.0f, 904.0f, 200.0f},
    {"two sides, 2 up and 3 down",                  true, 2, true,  3,  309.0f, 301.0f, 570.0f, 810.0f, 200.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Card::Layout l = Card::LayoutFor(window, c.favoured, c.up, c.opposite, c.down);
    EXPECT_RECT(l.card, {476, 282, 914, 352});
    EXPECT_RECT(l.favoured, {486, 288, 534, 346});
    EXPECT_FLOAT_EQ(l.arrowX[0], 552.0f);
    EXPECT_FLOAT_EQ(l.arrowTop[0], c.top0);
    // The stack's middle is the card's middle.
    EXPECT_FLOAT_EQ(l.arrowTop[0] + static_cast<float>(c.up - 1) * 16.0f / 2.0f, 317.0f);
    if (c.opposite) {
      EXPECT_RECT(l.opposite, {846, 288, 914, 346});
      EXPECT_FLOAT_EQ(l.arrowX[1], 828.0f);
      EXPECT_FLOAT_EQ(l.arrowTop[1], c.top1);
    }
    EXPECT_FLOAT_EQ(l.bannerLeft, c.left);
    EXPECT_FLOAT_EQ(l.bannerRight, c.right);
    EXPECT_FLOAT_EQ(l.bannerWidth, c.width);
    EXPECT_FLOAT_EQ(l.bannerX, (c.left + c.right) / 2.0f);
    EXPECT_FLOAT_EQ(l.bannerY, 321.0f);
    EXPECT_FLOAT_EQ(l.bannerU0, 0.0f);
    EXPECT_FLOAT_EQ(l.bannerU1, 1.0f);
  }
}

// A one-sided card's banner may reach 10 px from the card's right edge; a
// card too narrow for the whole banner shows its middle at its own scale,
// cut the same on both sides; a card with no room at all shows none.
TEST(SoundByteLayoutTest, TheBannerKeepsItsMiddleWhenTheCardIsNarrow) {
  // clang-format off
  const struct { const char* what; int32_t width; bool opposite; float left, right, shown; } kCases[] = {
    //                                             width opp    left   right  shown
    {"one-sided: room to 10 px from the edge",     448, false, 94.0f, 428.0f, 200.0f},
    {"one-sided, narrow",                          290, false, 94.0f, 270.0f, 176.0f},
    {"two-sided, narrow",                          360, true,  94.0f, 246.0f, 152.0f},
    {"two-sided, no room",                         180, true,  94.0f,  66.0f,   0.0f},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const RECT window = {0, 0, c.width, 70};
    const Card::Layout l = Card::LayoutFor(window, true, 2, c.opposite, 1);
    EXPECT_FLOAT_EQ(l.bannerLeft, c.left);
    EXPECT_FLOAT_EQ(l.bannerRight, c.right);
    if (!c.opposite) {
      EXPECT_FLOAT_EQ(l.bannerRight, static_cast<float>(l.card.right - 10));
    }
    EXPECT_FLOAT_EQ(l.bannerWidth, c.shown);
    // The picture's middle, cropped evenly: u from 0.5 - d/400 to 0.5 + d/400.
    EXPECT_FLOAT_EQ(l.bannerU0, 0.5f - c.shown / 400.0f);
    EXPECT_FLOAT_EQ(l.bannerU1, 0.5f + c.shown / 400.0f);
    EXPECT_FLOAT_EQ(l.bannerU0 + l.bannerU1, 1.0f);
  }
}

TEST(SoundByteLayoutTest, AnEffectShowsItsWholePartAsArrows) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { float effect; int32_t arrows; } kCases[] = {
    {1.0f, 1}, {2.0f, 2}, {3.0f, 3}, {2.9f, 2}, {0.0f, 0}, {-1.0f, 0}, {7.0f, 3}, {nan, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.effect);
    EXPECT_EQ(Card::ArrowsFor(c.effect), c.arrows);
  }
}

// --- A card built -------------------------------------------------------------------------

// Green arrows up for the favoured group, red mirrored ones for the
// opposite group, a grey banner 200 x 50 until chosen; the headshots are
// children placed by the layout.
TEST_F(SoundByteCardTest, ACardBuildsItsHeadshotsArrowsAndBanner) {
  Groups groups;
  SIM_Soundbyte soundbyte;
  soundbyte.group = &groups.poor;
  soundbyte.opposite = &groups.wealthy;
  soundbyte.effect = 3.0f;
  soundbyte.oppositeEffect = 1.0f;
  Card card(&soundbyte, Card::STYLE_SELECTABLE);
  card.SetPosition(476.0f, 282.0f, 924.0f, 352.0f);
  card.Initialise();
  EXPECT_FALSE(card.BSelected);
  EXPECT_EQ(card.FavouredArrows, 3);
  EXPECT_EQ(card.OppositeArrows, 1);
  ASSERT_NE(card.PFavoured, nullptr);
  ASSERT_NE(card.POpposite, nullptr);
  EXPECT_EQ(card.Children.size(), 2u);
  EXPECT_RECT(card.PFavoured->Rect, {486, 288, 534, 346});
  EXPECT_RECT(card.POpposite->Rect, {846, 288, 914, 346});
  EXPECT_RECT(card.CardRect, {476, 282, 914, 352});
  // The headshot is a square of the window's height, centred on it.
  EXPECT_FLOAT_EQ(card.PFavoured->Headshot.Width, 58.0f);
  EXPECT_FLOAT_EQ(card.PFavoured->Headshot.GetCenterX(), 510.0f);
  EXPECT_FLOAT_EQ(card.PFavoured->Headshot.GetCenterY(), 317.0f);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const CTexturedSprite& up = card.Arrows[k];
    EXPECT_TRUE(Tinted(up, Card::kFavouredArrow));
    EXPECT_FLOAT_EQ(up.Angle, 270.0f);
    EXPECT_NEAR(up.GetCenterX(), 552.0f, 1e-3f);
    EXPECT_NEAR(up.GetCenterY(), 301.0f + 16.0f * static_cast<float>(k), 1e-3f);
    EXPECT_FLOAT_EQ(up.Verts[BaseSprite::TOP_LEFT].u, 0.0f);
    EXPECT_FLOAT_EQ(up.Verts[BaseSprite::TOP_RIGHT].u, 1.0f);
  }
  const CTexturedSprite& down = card.Arrows[Card::kMaxArrows];
  EXPECT_TRUE(Tinted(down, Card::kOppositeArrow));
  EXPECT_NEAR(down.GetCenterY(), 317.0f, 1e-3f);
  EXPECT_FLOAT_EQ(down.Verts[BaseSprite::TOP_LEFT].u, 1.0f) << "mirrored";
  EXPECT_FLOAT_EQ(down.Verts[BaseSprite::TOP_RIGHT].u, 0.0f);
  EXPECT_TRUE(Tinted(card.Banner, Card::kBannerPlain));
  EXPECT_FLOAT_EQ(card.Banner.Width, 200.0f);
  EXPECT_FLOAT_EQ(card.Banner.Height, 50.0f);
  EXPECT_NEAR(card.Banner.GetCenterY(), 321.0f, 1e-3f);
  EXPECT_EQ(card.PFavoured->Headshot.Texture.GetTextureName(), "headshot_poor.dds");
  EXPECT_EQ(card.POpposite->Headshot.Texture.GetTextureName(), "headshot_wealthy.dds");
}

// A one-sided soundbyte has no opposite headshot and no red arrows.
TEST_F(SoundByteCardTest, AOneSidedCardHasOneHeadshot) {
  Groups groups;
  SIM_Soundbyte soundbyte;
  soundbyte.group = &groups.poor;
  soundbyte.effect = 2.0f;
  Card card(&soundbyte, Card::STYLE_SELECTABLE);
  card.SetPosition(0.0f, 0.0f, 448.0f, 70.0f);
  card.Initialise();
  EXPECT_NE(card.PFavoured, nullptr);
  EXPECT_EQ(card.POpposite, nullptr);
  EXPECT_EQ(card.FavouredArrows, 2);
  EXPECT_EQ(card.OppositeArrows, 0);
  EXPECT_EQ(card.Children.size(), 1u);
  EXPECT_FLOAT_EQ(card.Places.bannerRight, 428.0f);
}

// No soundbyte: an empty card in a translucent grey frame, nothing else.
TEST_F(SoundByteCardTest, ANullSoundbyteGivesAnEmptyGreyCard) {
  Card card(nullptr, Card::STYLE_SELECTABLE);
  card.SetPosition(0.0f, 0.0f, 448.0f, 70.0f);
  card.Initialise();
  EXPECT_TRUE(card.Children.empty());
  EXPECT_EQ(card.PFavoured, nullptr);
  EXPECT_EQ(card.POpposite, nullptr);
  EXPECT_EQ(card.FavouredArrows + card.OppositeArrows, 0);
  for (const BaseSprite& slice : card.Frame.Slices) EXPECT_TRUE(Tinted(slice, Card::kEmptyFrame));
  EXPECT_RECT(card.CardRect, {0, 0, 438, 70});
}

// The face's tooltip: the group's name, its mood as a share and its share
// of the electorate. With nobody in the electorate, the share is 0 %.
TEST_F(SoundByteCardTest, TheHeadshotTellsTheGroupsMoodAndMembership) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct { float value; float percent; const char* text; } kCases[] = {
    { 0.0f,  50.0f, "Mood : 50%"},
    { 1.0f, 100.0f, "Mood : 100%"},
    {-1.0f,   0.0f, "Mood : 0%"},
    { 0.5f,  75.0f, "Mood : 75%"},
    { 3.0f, 100.0f, "Mood : 100%"},
    { nan,   50.0f, "Mood : 50%"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(GUI_SoundByteVoter::HappinessPercent(c.value), c.percent);
    EXPECT_EQ(GUI_SoundByteVoter::Line("Mood", GUI_SoundByteVoter::HappinessPercent(c.value)),
              c.text);
  }
  EXPECT_EQ(GUI_SoundByteVoter::Line("Members", nan), "Members : 0%");
  Groups groups;
  GUI_SoundByteVoter face(&groups.poor);
  ASSERT_NE(face.PTooltip, nullptr);
  ASSERT_EQ(face.PTooltip->Lines.size(), 3u);
  EXPECT_EQ(face.PTooltip->Lines[0], "The poor");
  EXPECT_EQ(face.PTooltip->Lines[1],
            std::string(GTranslation::GetString(GUI_SoundByteVoter::kHappinessKey)) + " : 50%");
  EXPECT_EQ(face.PTooltip->Lines[2],
            std::string(GTranslation::GetString(GUI_SoundByteVoter::kMembershipKey)) + " : 0%");
  EXPECT_EQ(face.PTooltip->Delay, 5);
  EXPECT_EQ(GUI_SoundByteVoter::TextureFor(&groups.wealthy), "headshot_wealthy.dds");
}

// --- The list -----------------------------------------------------------------------------

// The speeches tab's list at 1920 x 1080 is 936 x 416: rows every 70 px
// from its top, five whole and a sixth cut by the clip; the left column is
// 20 px narrower, the last 20 px hold the scroll bar.
TEST(SoundbyteListLayoutTest, TheListShowsTwoCardsARowFromItsScrollPosition) {
  const RECT list = {492, 354, 1428, 770};
  // clang-format off
  const struct { const char* what; int32_t cards, position; size_t placed; int32_t first, rows, whole, maxScroll; } kCases[] = {
    //                                                 cards pos placed first rows whole max
    {"no cards",                                        0,    0,   0,    -1,   0,    0,   0},
    {"one card",                                        1,    0,   1,     0,   1,    1,   0},
    {"ten cards fill five whole rows",                  10,   0,  10,     0,   5,    5,   0},
    {"twelve cards: a sixth row cut by the list",       12,   0,  12,     0,   6,    5,   1},
    {"twelve cards scrolled a row: two out, two in",    12,   1,  10,     2,   6,    5,   1},
    {"thirteen cards",                                  13,   0,  12,     0,   7,    5,   2},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const List::Arrangement a = List::ArrangementFor(list, c.cards, c.position);
    ASSERT_EQ(a.cards.size(), c.placed);
    EXPECT_EQ(a.rows, c.rows);
    EXPECT_EQ(a.whole, c.whole);
    EXPECT_EQ(a.maxScroll, c.maxScroll);
    EXPECT_RECT(a.bar, {1408, 354, 1428, 770});
    for (size_t k = 0; k < a.cards.size(); ++k) {
      SCOPED_TRACE(k);
      const List::Placement& p = a.cards[k];
      EXPECT_EQ(p.index, c.first + static_cast<int32_t>(k));
      const int32_t top = 354 + 70 * static_cast<int32_t>(k / 2);
      if (k % 2 == 0) {
        EXPECT_RECT(p.rect, {492, top, 940, top + 70});
      } else {
        EXPECT_RECT(p.rect, {940, top, 1408, top + 70});
      }
    }
  }
}

// An empty list has no cards, nothing to scroll and nothing chosen.
TEST_F(SoundByteCardTest, AListOwnsACardPerSoundbyteAndCountsTheChosen) {
  Groups groups;
  std::vector<SIM_Soundbyte> made(12);
  std::vector<SIM_Soundbyte*> offered;
  for (size_t k = 0; k < made.size(); ++k) {
    made[k].group = k % 2 ? &groups.poor : &groups.wealthy;
    made[k].effect = static_cast<float>(1 + k % 3);
    offered.push_back(&made[k]);
  }
  auto* list = new List();
  EXPECT_EQ(List::PTheWindow, list);
  list->SetPosition(492.0f, 354.0f, 1428.0f, 770.0f);
  list->Populate({});
  list->Resize();
  EXPECT_TRUE(list->Cards().empty());
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 0);
  EXPECT_EQ(list->CountSelected(), 0);
  list->Populate(offered);
  list->Resize();
  ASSERT_EQ(list->Cards().size(), 12u);
  for (size_t k = 0; k < made.size(); ++k) {
    EXPECT_EQ(list->Cards()[k]->PSoundbyte, &made[k]);
    EXPECT_EQ(list->Cards()[k]->Style, Card::STYLE_SELECTABLE);
  }
  EXPECT_EQ(list->Shown().size(), 12u);
  EXPECT_EQ(list->PScrollBar->MaxScrollPos, 1);
  EXPECT_EQ(list->WholeRows, 5);
  list->Cards()[3]->BSelected = true;
  list->Cards()[7]->BSelected = true;
  EXPECT_EQ(list->CountSelected(), 2);
  // A scroll of a row leaves the first two cards detached, still owned.
  list->PScrollBar->SetScrollPos(1);
  list->ArrangeIcons();
  EXPECT_EQ(list->Shown().size(), 10u);
  EXPECT_EQ(list->Shown().front(), list->Cards()[2].get());
  EXPECT_EQ(list->Cards()[0]->PParent, nullptr);
  EXPECT_EQ(list->Cards()[2]->Rect.top, 354);
  EXPECT_EQ(list->CountSelected(), 2);
  // The list deletes every card once, shown or not.
  GUI_GetWindowManager()->DeleteWindow(list);
  EXPECT_EQ(List::PTheWindow, nullptr);
}
