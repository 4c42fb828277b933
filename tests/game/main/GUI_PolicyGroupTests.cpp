// The ring of sectors without a window: where a sector's icons may stand
// (screen edges, top strip, the cluster, the wedge's borders, a wedge across
// 0 degrees), the re-layout's choice among equal candidates, the shrinking
// of a crowded sector, the ring's neighbours, the sector under the mouse on
// a border ray, and the map's layout leaving the game's random sequence
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterTypeCluster.h"
#include "MainScreens.h"
#include "NonWindowsUtils.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "Utils.h"

namespace {

constexpr int32_t kWide = 1920;
constexpr int32_t kTall = 1080;
constexpr float kH = GUI_PolicyGroup::DEFAULT_ICON_SIZE;

// A list on its own: its own neighbour, the cluster nowhere near, on a
// 1920 x 1080 screen.
struct LoneList {
  LoneList(float start, float end, int32_t width = kWide, int32_t height = kTall) : list(nullptr) {
    list.StartAngle = start;
    list.EndAngle = end;
    list.SetAdjacent(&list, &list);
    list.SetScreenSize(width, height);
  }
  GUI_IconsList list;
};

float Degrees(double radians) { return static_cast<float>(radians * 180.0 / 3.14159265358979); }

// Points are compared to a tenth of a pixel.
void ExpectNear(V2 actual, V2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.1f);
  EXPECT_NEAR(actual.y, expected.y, 0.1f);
}

TEST(IconsListGeometry, PositionsGrowClockwiseFromUpAboutTheHalvedCentre) {
  // clang-format off
  const struct { float angle, distance; int32_t width, height; V2 point; } kCases[] = {
    //  angle distance  width height   point
    {     0, 100,      1920, 1080, { 960,  440}},
    {    90, 100,      1920, 1080, {1060,  540}},
    {   180, 100,      1920, 1080, { 960,  640}},
    {   270, 100,      1920, 1080, { 860,  540}},
    {   360, 100,      1920, 1080, { 960,  440}},
    // An odd screen's centre is halved in whole pixels.
    {    90,  10,      1025,  769, { 522,  384}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " at " << c.distance);
    LoneList lone(0.0f, 90.0f, c.width, c.height);
    const V2 point = lone.list.GetPosition(c.angle, c.distance);
    ExpectNear(point, c.point);
    if (c.distance >= 100.0f) {
      EXPECT_NEAR(AngleToObject(c.width / 2, c.height / 2, point.x, point.y),
                  std::fmod(c.angle, 360.0f), 0.01f);
    }
  }
}

TEST(IconsListGeometry, PositionTestKeepsHFromEveryEdgeBelowTheStripAndDiscsOffThePanel) {
  // The panel's frame on a 1920 x 1080 screen: its 480 x 321 block about
  // the centre and 15 px of frame. A disc of half-size h reaches 1.2 h.
  const RECT frame = {705, 364, 1215, 715};
  const RECT drawn = GUI_VoterTypeCluster::FrameFor(kWide, kTall);
  ASSERT_TRUE(EqualRect(&drawn, &frame)) << "the frame the game draws there";
  // clang-format off
  const struct { const char* what; int32_t width; float h, x, y; bool valid; } kCases[] = {
    {"exactly h from the left edge",            1920, 60,   60.0f,   600, true},
    {"a fraction closer to the left edge",      1920, 60,   59.99f,  600, false},
    {"exactly h from the right edge",           1920, 60, 1860.0f,   600, true},
    {"a fraction past that",                    1920, 60, 1860.01f,  600, false},
    {"h below the top strip",                   1920, 60,  300,  122.0f,  true},
    {"a fraction into it",                      1920, 60,  300,  121.99f, false},
    {"h below the compact strip",               1024, 60,  300,  112.0f,  true},
    {"a fraction into the compact strip",       1024, 60,  300,  111.99f, false},
    {"exactly h above the bottom",              1920, 60,  300, 1020.0f,  true},
    {"a fraction below that",                   1920, 60,  300, 1020.01f, false},
    {"a disc's reach off the frame's corner",   1920, 60,  633,  292,     false},
    {"a pixel further, in whole pixels",        1920, 60,  632.9f, 292,   true},
    {"the disc's edge on the frame's right",    1920, 60, 1287,  540,     true},
    {"a pixel nearer",                          1920, 60, 1286.9f, 540,   false},
    {"a disc's reach below the frame",          1920, 60,  960,  787,     true},
    {"a pixel nearer",                          1920, 60,  960,  786.9f,  false},
    // A smaller disc may stand nearer: 1.2 x 30 = 36, 1.2 x 29 = 34.8
    // rounded up to 35.
    {"a small disc's reach off the frame",      1920, 30, 1251,  540,     true},
    {"a pixel nearer",                          1920, 30, 1250.9f, 540,   false},
    {"a fractional reach, rounded up",          1920, 29, 1250,  540,     true},
    {"a pixel nearer",                          1920, 29, 1249.9f, 540,   false},
  };
  // clang-format on
  const int32_t stripHeight = GUI_TopStrip::TOPSTRIPHEIGHT;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoneList lone(0.0f, 90.0f, c.width, kTall);
    lone.list.H = c.h;
    lone.list.SetPeoplesRect(frame);
    // The strip laid out on that screen, as the game flow builds it first.
    GUI_TopStrip::TOPSTRIPHEIGHT = GUI_TopStrip::HeightFor(c.width);
    EXPECT_EQ(lone.list.PosValid({c.x, c.y}), c.valid);
  }
  GUI_TopStrip::TOPSTRIPHEIGHT = stripHeight;
}

TEST(IconsListGeometry, AngleTestKeepsAboutHInsideBothBordersAtTheIconsDistance) {
  // At 300 px from the centre, h = 60 takes atan(60 / 300) off each border.
  const float inset = Degrees(std::atan(60.0 / 300.0));
  // clang-format off
  const struct { const char* what; float start, end, angle; bool valid; } kCases[] = {
    {"the middle of a plain sector",        30,  90, 60,              true},
    {"just inside the start's inset",       30,  90, 30 + inset + 0.1f, true},
    {"just outside it",                     30,  90, 30 + inset - 0.1f, false},
    {"just inside the end's inset",         30,  90, 90 - inset - 0.1f, true},
    {"just outside it",                     30,  90, 90 - inset + 0.1f, false},
    {"across 0: just right of the start",  300,  60, 300 + inset + 0.1f, true},
    {"across 0: just left of the end",     300,  60, 60 - inset - 0.1f,  true},
    {"across 0: on 0 itself",              300,  60, 0,               true},
    {"across 0: inside the start's inset", 300,  60, 300 + inset - 0.1f, false},
    {"across 0: inside the end's inset",   300,  60, 60 - inset + 0.1f,  false},
    {"across 0: the far side",             300,  60, 180,             false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoneList lone(c.start, c.end);
    lone.list.H = kH;
    EXPECT_EQ(lone.list.AngleValid(lone.list.GetPosition(c.angle, 300.0f)), c.valid);
  }
}

// Icons of no kind, registered as every map icon is.
class SectorTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GUI_GetIconManager()->All.empty()); }
  void TearDown() override {
    icons_.clear();
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
  }
  GUI_IconBase* MakeIcon(V2 centre = {0, 0}, float h = kH) {
    icons_.push_back(std::make_unique<GUI_IconBase>());
    icons_.back()->SetPosition(centre.x - h, centre.y - h, centre.x + h, centre.y + h);
    return icons_.back().get();
  }
  std::vector<std::unique_ptr<GUI_IconBase>> icons_;
};

TEST_F(SectorTest, ReLayoutGivesEqualCandidatesToTheInnerRingThenTheSmallerAngle) {
  // With nothing within 999 px every candidate ties at the far value, so
  // the first scanned wins: the innermost ring at its first angle, which
  // across 0 is the start's inset, not 0. An icon of the neighbour's within
  // reach breaks the tie.
  const float inset100 = Degrees(std::atan(60.0 / 100.0));
  // clang-format off
  const struct { const char* what; float start, end; bool neighbour; V2 at; bool first; } kCases[] = {
    {"a plain sector, alone",               30, 150, false, {0, 0},        true},
    {"across 0, alone",                    300,  60, false, {0, 0},        true},
    {"a neighbour's icon 999 px off",       30, 150, true,  {-1000, -1000}, true},
    {"a neighbour's icon on the first one", 30, 150, true,  {0, 0},        false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoneList lone(c.start, c.end);
    lone.list.H = kH;
    const V2 first = lone.list.GetPosition(c.start + inset100, 100.0f);
    GUI_IconsList neighbour(nullptr);
    if (c.neighbour) {
      const V2 at = c.at.x == 0 ? first : V2{first.x + c.at.x, first.y + c.at.y};
      neighbour.AddIcon(MakeIcon(at));
      lone.list.SetAdjacent(&neighbour, &neighbour);
    }
    GUI_IconBase* icon = MakeIcon();
    lone.list.AddIcon(icon);
    lone.list.RepositionAllIcons(c.start, c.end);
    const V2 centre = GUI_IconsList::Centre(icon);
    const bool atFirst = std::fabs(centre.x - first.x) < 1 && std::fabs(centre.y - first.y) < 1;
    EXPECT_EQ(atFirst, c.first) << centre.x << ", " << centre.y;
    EXPECT_EQ(icon->Rect.right - icon->Rect.left, 120);
    icons_.clear();
  }
}

// The re-layout as written out plainly: every candidate of the grid measured
// in full against the three lists, the first strictly farthest kept.
V2 PlainChoice(const GUI_IconsList& list, const GUI_IconBase* icon, float start, float end,
               int32_t width, int32_t height) {
  if (start > end) end += 360.0f;
  const int32_t reach = static_cast<int32_t>(
      std::sqrt(static_cast<double>((width / 2 * width) / 2 + (height / 2 * height) / 2)));
  V2 chosen = {0, 0};
  float best = 0;
  for (int32_t ring = 100; ring == 100 || ring < reach; ring += 32) {
    const float d = static_cast<float>(ring);
    const V2 centre = list.GetPosition(0, 0);
    const V2 s0 = list.GetPosition(start, d);
    const V2 e0 = list.GetPosition(end, d);
    const float a = (start + 90) * 3.14159265358979f / 180;
    const float b = (end - 90) * 3.14159265358979f / 180;
    float first =
        AngleToObject(centre.x, centre.y, s0.x + list.H * std::sin(a), s0.y - list.H * std::cos(a));
    float last =
        AngleToObject(centre.x, centre.y, e0.x + list.H * std::sin(b), e0.y - list.H * std::cos(b));
    if (last < first) last += 360;
    for (float angle = first; angle < last; angle += 2) {
      const V2 p = list.GetPosition(angle > 360 ? angle - 360 : angle, d);
      if (!list.PosValid(p)) continue;
      const float separation = list.NewGetSeparation(p, icon);
      if (separation > best) {
        best = separation;
        chosen = p;
      }
    }
  }
  return chosen;
}

TEST_F(SectorTest, ReLayoutChoosesWhatAFullMeasureOfEveryCandidateChooses) {
  // Three sectors' worth of icons scattered at random (the interface table,
  // seeded), the middle one re-laid out icon by icon; each icon's place is
  // checked against the plain scan made just before it moves.
  GRandom::Init(GRandom::TABLE_SIZE, 5);
  // clang-format off
  const struct { const char* what; float start, end; int32_t icons; float h; bool alone; } kCases[] = {
    {"roomy",                   30, 110,  8, 60, false},
    {"crowded",                 30,  80, 40, 14, false},
    {"across 0",               330,  30, 25, 20, false},
    {"its own neighbour",        0, 360, 40, 10, true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LoneList middle(c.start, c.end);
    GUI_IconsList before(nullptr), after(nullptr);
    if (!c.alone) middle.list.SetAdjacent(&before, &after);
    middle.list.H = c.h;
    middle.list.SetPeoplesRect(RECT{705, 364, 1215, 715});
    auto scatter = [&](GUI_IconsList* list, int32_t count) {
      for (int32_t i = 0; i < count; ++i)
        list->AddIcon(
            MakeIcon({GRandom::UIRandReal(0, kWide), GRandom::UIRandReal(0, kTall)}, c.h));
    };
    scatter(&before, c.icons);
    scatter(&middle.list, c.icons);
    scatter(&after, c.icons);
    // The order the icons are placed in is the list's: each sees the new
    // places of those before it and the old places of those after.
    std::vector<RECT> expected;
    std::vector<RECT> kept;
    for (GUI_IconBase* icon : middle.list.Icons) kept.push_back(icon->Rect);
    for (GUI_IconBase* icon : middle.list.Icons) {
      middle.list.Place(icon, PlainChoice(middle.list, icon, c.start, c.end, kWide, kTall));
      expected.push_back(icon->Rect);
    }
    for (size_t i = 0; i < kept.size(); ++i) middle.list.Icons[i]->Rect = kept[i];
    middle.list.RepositionAllIcons(c.start, c.end);
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const RECT& got = middle.list.Icons[i]->Rect;
      EXPECT_TRUE(EqualRect(&got, &expected[i]))
          << got.left << "," << got.top << " for " << expected[i].left << "," << expected[i].top;
    }
    icons_.clear();
  }
  GRandom::Close();
}

// The nearest other registered icon, measured plainly.
float PlainNearest(V2 point, const GUI_IconBase* icon) {
  float nearest = GUI_IconsList::kFarSq;
  for (const GUI_IconBase* other : GUI_GetIconManager()->All) {
    if (other == icon) continue;
    const V2 c = GUI_IconsList::Centre(other);
    nearest = std::min(nearest, GetDistSq(point.x, point.y, c.x, c.y));
  }
  return nearest;
}

TEST_F(SectorTest, NudgesAndTheOverlapCountMeasureAgainstEveryRegisteredIcon) {
  // A sector's icons and others registered elsewhere (a neighbour, the
  // strips), close together: each nudge is replayed plainly from the same
  // seed, each icon seeing the moves of those before it.
  LoneList lone(20.0f, 160.0f);
  lone.list.H = 20.0f;
  GRandom::Init(GRandom::TABLE_SIZE, 9);
  for (int32_t i = 0; i < 30; ++i)
    lone.list.AddIcon(
        MakeIcon({GRandom::UIRandReal(1000, 1500), GRandom::UIRandReal(300, 800)}, 20));
  for (int32_t i = 0; i < 30; ++i)
    MakeIcon({GRandom::UIRandReal(1000, 1500), GRandom::UIRandReal(300, 800)}, 20);
  std::vector<RECT> kept;
  for (GUI_IconBase* icon : lone.list.Icons) kept.push_back(icon->Rect);

  GRandom::Init(GRandom::TABLE_SIZE, 11);
  std::vector<RECT> expected;
  for (GUI_IconBase* icon : lone.list.Icons) {
    const V2 c = GUI_IconsList::Centre(icon);
    float best = PlainNearest(c, icon);
    V2 chosen = c;
    for (int i = 0; i < GUI_IconsList::kNudgeTries; ++i) {
      const float angle = GRandom::UIRandReal(0, 360) * 3.14159265358979f / 180;
      const float distance = GRandom::UIRandReal(2, 12);
      const V2 p = {c.x + distance * std::sin(angle), c.y - distance * std::cos(angle)};
      if (!lone.list.PosValid(p) || !lone.list.AngleValid(p)) continue;
      if (PlainNearest(p, icon) > best) {
        best = PlainNearest(p, icon);
        chosen = p;
      }
    }
    lone.list.Place(icon, chosen);
    expected.push_back(icon->Rect);
  }
  int32_t moved = 0;
  for (size_t i = 0; i < kept.size(); ++i) moved += !EqualRect(&kept[i], &expected[i]);
  ASSERT_GT(moved, 5) << "the case must move icons to show anything";
  for (size_t i = 0; i < kept.size(); ++i) lone.list.Icons[i]->Rect = kept[i];

  GRandom::Init(GRandom::TABLE_SIZE, 11);
  lone.list.JiggleAll();
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(EqualRect(&lone.list.Icons[i]->Rect, &expected[i]));
  }
  // The overlap count at a few sizes, against the plain count.
  for (float h : {2.0f, 10.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE(h);
    int32_t plain = 0;
    for (GUI_IconBase* icon : lone.list.Icons)
      plain += PlainNearest(GUI_IconsList::Centre(icon), icon) < (2.2f * h) * (2.2f * h);
    EXPECT_EQ(lone.list.GetOverlapCount(h), plain);
  }
  GRandom::Close();
}

TEST_F(SectorTest, AScreenWithHalfADiagonalOf100OrLessPutsEveryIconAtTheCorner) {
  // clang-format off
  const struct { int32_t width, height; float h; bool atCorner; } kCases[] = {
    // width height   h   corner
    {  142,   142,   60,  true},   // half-diagonal 100
    {  100,    60,    1,  true},   // 61
    {  400,    60,    2,  false},  // 202: one ring, a few valid points
  };
  // clang-format on
  const int32_t stripHeight = GUI_TopStrip::TOPSTRIPHEIGHT;
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    // The compact strip of a narrow screen, as the game flow lays it out
    // before the sectors.
    GUI_TopStrip::TOPSTRIPHEIGHT = GUI_TopStrip::HeightFor(c.width);
    LoneList lone(90.0f, 180.0f, c.width, c.height);
    lone.list.H = c.h;
    GUI_IconBase* icon = MakeIcon({50, 50});
    lone.list.AddIcon(icon);
    lone.list.RepositionAllIcons(90.0f, 180.0f);
    const V2 centre = GUI_IconsList::Centre(icon);
    EXPECT_EQ(centre.x == 0.0f && centre.y == 0.0f, c.atCorner) << centre.x << ", " << centre.y;
    icons_.clear();
  }
  GUI_TopStrip::TOPSTRIPHEIGHT = stripHeight;
}

// A sector of a group of its own, with plain icons handed to it.
class OwnSectorTest : public SectorTest {
 protected:
  GUI_PolicyGroup* MakeSector(float start, float end, int32_t icons) {
    group_ = std::make_unique<SIM_PolicyGroup>();
    group_->Initialise("Test", start, end, "", 64, 64);
    sector_ = std::make_unique<GUI_PolicyGroup>(group_.get());
    sector_->ResizeTo(kWide, kTall);
    sector_->PIconsList->SetAdjacent(sector_->PIconsList.get(), sector_->PIconsList.get());
    for (int32_t i = 0; i < icons; ++i) sector_->AddIcon(std::make_unique<GUI_IconBase>());
    return sector_.get();
  }
  void TearDown() override {
    sector_.reset();
    group_.reset();
    SectorTest::TearDown();
  }
  std::unique_ptr<SIM_PolicyGroup> group_;
  std::unique_ptr<GUI_PolicyGroup> sector_;
};

TEST_F(OwnSectorTest, LayoutKeepsFullSizeWhenAllFitAndShrinksByTwoUntilNoneIsTooClose) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  // clang-format off
  const struct { const char* what; float start, end; int32_t icons; bool full; } kCases[] = {
    {"a few icons in a wide sector",   0, 120,   4, true},
    {"a few across 0",               300,  60,   4, true},
    {"a crowd in a narrow sector",    30,  80,  40, false},
    {"a crowd across 0",             340,  20,  40, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_PolicyGroup* sector = MakeSector(c.start, c.end, c.icons);
    GUI_GetIconManager()->BIconsCached = true;
    sector->Draw();
    EXPECT_FALSE(sector->BDirty);
    EXPECT_FALSE(GUI_GetIconManager()->BIconsCached) << "the cache is stale after a layout";
    const float h = sector->H;
    EXPECT_EQ(h == kH, c.full) << h;
    EXPECT_EQ(std::fmod(kH - h, GUI_PolicyGroup::kShrinkStep), 0.0f) << h;
    EXPECT_EQ(sector->PIconsList->H, h);
    EXPECT_EQ(sector->PIconsList->GetOverlapCount(h), 0);
    const float reach = GUI_IconsList::kOverlapFactor * h;
    for (const auto& icon : sector->Icons) {
      const V2 centre = GUI_IconsList::Centre(icon.get());
      EXPECT_EQ(icon->Rect.right - icon->Rect.left, static_cast<int32_t>(2 * h));
      EXPECT_TRUE(sector->PIconsList->PosValid(centre));
      EXPECT_TRUE(sector->HoldsAngle(AngleToObject(kWide / 2, kTall / 2, centre.x, centre.y)));
      for (const auto& other : sector->Icons) {
        if (other == icon) continue;
        const V2 o = GUI_IconsList::Centre(other.get());
        EXPECT_GE(GetDistSq(centre.x, centre.y, o.x, o.y), reach * reach);
      }
    }
    sector_.reset();
  }
  GRandom::Close();
}

TEST_F(OwnSectorTest, LayingOutTheMapLeavesTheSimulationTableAndTheCLibraryAlone) {
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  const int32_t position = GRandom::GetSimulationPosition();
  srand(7);
  const int expected = rand();
  srand(7);
  GUI_PolicyGroup* sector = MakeSector(20, 100, 30);
  sector->Jiggle();
  sector->PIconsList->JiggleAll();
  sector->AddIcon(std::make_unique<GUI_IconBase>());
  EXPECT_EQ(rand(), expected);
  EXPECT_EQ(GRandom::GetSimulationPosition(), position);
  GRandom::Close();
}

TEST_F(OwnSectorTest, RemovingAnIconDropsItFromTheLayoutAndAsksForAnother) {
  GUI_PolicyGroup* sector = MakeSector(0, 90, 3);
  sector->BDirty = false;
  GUI_IconBase* dropped = sector->Icons[1].get();
  sector->RemoveIcon(dropped);
  EXPECT_TRUE(sector->BDirty);
  EXPECT_EQ(sector->PIconsList->Icons.size(), 2u);
  EXPECT_EQ(sector->Icons.size(), 3u) << "the sector still owns it";
  sector->ClearIcons();
  EXPECT_TRUE(sector->PIconsList->Icons.empty());
  EXPECT_TRUE(GUI_GetIconManager()->All.empty());
}

// --- The ring ------------------------------------------------------------------

// Policy groups of the test's own in the game's list, the ring over them.
class RingTest : public SectorTest {
 protected:
  struct Wedge {
    const char* name;
    float start, end;
  };
  void Open(const std::vector<Wedge>& wedges) {
    for (const Wedge& w : wedges) {
      auto group = std::make_unique<SIM_PolicyGroup>();
      group->Initialise(w.name, w.start, w.end, "", 64, 64);
      SIM_GetPolicyGroupManager()->AddGroup(std::move(group));
    }
    GUI_PolicyGroupManager::Open();
    ASSERT_NE(GUI_PolicyGroupManager::PTheWindow, nullptr);
    GUI_PolicyGroupManager::PTheWindow->ResizeTo(kWide, kTall);
  }
  void TearDown() override {
    GUI_PolicyGroupManager::Close();
    EXPECT_EQ(GUI_PolicyGroupManager::PTheWindow, nullptr);
    SIM_GetPolicyGroupManager()->Release();
    SectorTest::TearDown();
  }
  GUI_PolicyGroupManager* Ring() const { return GUI_PolicyGroupManager::PTheWindow; }
};

TEST_F(RingTest, EachSectorSeesTheOnesBeforeAndAfterItAroundTheRing) {
  Open({{"a", 0, 120}, {"b", 120, 240}, {"c", 240, 360}});
  const auto& sectors = Ring()->PolicyGroups;
  ASSERT_EQ(sectors.size(), 3u);
  // clang-format off
  const struct { size_t sector, previous, next; } kCases[] = {
    {0, 2, 1},
    {1, 0, 2},
    {2, 1, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sector);
    EXPECT_EQ(sectors[c.sector]->PIconsList->PPrevious, sectors[c.previous]->PIconsList.get());
    EXPECT_EQ(sectors[c.sector]->PIconsList->PNext, sectors[c.next]->PIconsList.get());
  }
  EXPECT_EQ(Ring()->GetGroup(sectors[1]->PGroup), sectors[1].get());
  SIM_PolicyGroup stranger;
  EXPECT_EQ(Ring()->GetGroup(&stranger), nullptr);
}

TEST_F(RingTest, ASingleSectorIsItsOwnNeighbour) {
  Open({{"all", 0, 360}});
  GUI_IconsList* list = Ring()->PolicyGroups[0]->PIconsList.get();
  EXPECT_EQ(list->PPrevious, list);
  EXPECT_EQ(list->PNext, list);
}

TEST_F(RingTest, TheSectorUnderTheMouseIsTheFirstInOrderWhoseWedgeHoldsItsAngle) {
  // Borders on the four axes, where the angle of a point is exact; the
  // first sector crosses none, the last crosses 0.
  Open({{"right-down", 90, 180}, {"left-down", 180, 270}, {"up", 270, 90}});
  // clang-format off
  const struct { const char* what; float x, y; const char* sector; } kCases[] = {
    {"on the ray at 90",             1260,  540, "right-down"},
    {"on the ray at 180",             960,  840, "right-down"},
    {"on the ray at 270",             660,  540, "left-down"},
    {"on the ray at 0, across 0",     960,  240, "up"},
    {"inside the wedge across 0",    1000,  100, "up"},
    {"just left of 0",                950,  100, "up"},
    {"inside the second",             700,  900, "left-down"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GetInput()->MouseX = c.x;
    GetInput()->MouseY = c.y;
    GUI_PolicyGroup* under = Ring()->GetGroupUnderMouse();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->PGroup->GetName(), c.sector);
  }
  // A gap in the ring holds no sector.
  GUI_PolicyGroupManager::Close();
  SIM_GetPolicyGroupManager()->Release();
  Open({{"narrow", 10, 20}});
  EXPECT_EQ(Ring()->GetGroupAtAngle(30.0f), nullptr);
}

TEST_F(RingTest, TheGameFlowOpensClearsCountsAndClosesTheRingThroughTheMainPresenter) {
  RegisterMainScreens(nullptr);
  SIM_MainScreenPresenter* screens = SIM_GetMainScreenPresenter();
  Open({{"a", 0, 180}, {"b", 180, 360}});
  for (const auto& sector : Ring()->PolicyGroups)
    for (int i = 0; i < 3; ++i) sector->AddIcon(std::make_unique<GUI_IconBase>());
  EXPECT_EQ(screens->CountMapIcons(), 6);
  EXPECT_EQ(Ring()->CountIcons(), 6);
  // Opening again makes a new ring of empty sectors (the groups have no
  // neurons): the old icons are gone at once.
  const uint64_t first = Ring()->Serial;
  screens->OpenWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  ASSERT_NE(Ring(), nullptr);
  EXPECT_NE(Ring()->Serial, first);
  EXPECT_EQ(screens->CountMapIcons(), 0);
  Ring()->PolicyGroups[0]->AddIcon(std::make_unique<GUI_IconBase>());
  EXPECT_EQ(screens->CountMapIcons(), 1);
  screens->ClearPolicyGroupIcons();
  EXPECT_EQ(screens->CountMapIcons(), 0);
  EXPECT_NE(Ring(), nullptr) << "clearing the icons leaves the ring";
  Ring()->PolicyGroups[1]->AddIcon(std::make_unique<GUI_IconBase>());
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  EXPECT_EQ(Ring(), nullptr);
  EXPECT_EQ(screens->CountMapIcons(), 0);
  // Closing what is closed does nothing.
  screens->CloseWidget(SIM_MainScreenPresenter::WIDGET_POLICYGROUPS);
  screens->ClearPolicyGroupIcons();
  ReleaseMainScreens();
}

}  // namespace
