// Graphs on a real window: the grid by its pixels, a neuron's history as
// dots and segments (how many turns, values outside the range), the thick
// line's draws, and pie slices by triangles and pixels.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DdsPictures.h"
#include "GUITestSupport.h"
#include "GUI_Graphs.h"
#include "SIM_Neuron.h"
#include "SmartTexture.h"

using gltest::ScopedRendererLock;
using guitest::GUIWindowTest;
using guitest::Pixel;

namespace {

const Pixel kBackground = {243, 243, 243, 255};
const Pixel kGridLine = {211, 211, 211, 255};
const Pixel kLineBlue = {1, 139, 221, 255};

class GraphTest : public GUIWindowTest {
 protected:
  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The atlas, opaque white: the dots and segments show their colour.
    ASSERT_TRUE(
        testsupport::WriteDds(UseBitmapFolder() + "/ui_atlas1.dds", 255, 255, 255, 255, 64, 32));
  }
  void TearDown() override {
    GUI_NeuronGraph::HistoryLength = 0;
    GUIWindowTest::TearDown();
  }

  // Runs the drawing inside a frame on a black screen; the back buffer
  // stays to be read.
  template <class Draw>
  void Paint(Draw draw) {
    ScopedRendererLock hold;
    engine_->BeginRender();
    engine_->ClearScreen(0xFF000000);
    draw();
    engine_->EndRender();
  }

  // The rows of a column that hold the colour, between two rows.
  std::set<int> RowsOf(const Pixel& colour, int x, int from, int to) {
    std::set<int> rows;
    for (int y = from; y <= to; ++y)
      if (At(x, y) == colour) rows.insert(y);
    return rows;
  }
};

}  // namespace

// Rows up from the bottom edge every spacing pixels, one more at or above
// the top; columns from the left edge. An area lower on the screen moves
// every line with it.
TEST_F(GraphTest, TheGridDrawsItsLinesFromTheBottomEdgeUp) {
  // clang-format off
  const struct { float spacing; std::set<int> rows; std::set<int> columns; } kCases[] = {
    // spacing  rows (area 200..300, one above it)   columns (area 100..190; a line at a
    //                                                whole x lights the pixel left of it)
    {30.0f,     {180, 210, 240, 270, 300},          { 99, 129, 159, 189}},
    {25.0f,     {200, 225, 250, 275, 300},          { 99, 124, 149, 174}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.spacing);
    const RECT area = {100, 200, 190, 300};
    Paint([&] { GUI_GraphBase::DrawGrid(area, c.spacing); });
    EXPECT_EQ(RowsOf(kGridLine, 143, 150, 320), c.rows);
    std::set<int> columns;
    for (int x = 90; x <= 200; ++x)
      if (At(x, 257) == kGridLine) columns.insert(x);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(At(143, 257), kBackground);
  }
  // A spacing below a pixel is a pixel: the grid ends, every row a line.
  Paint([] { GUI_GraphBase::DrawGrid(RECT{10, 10, 20, 20}, 0.0f); });
  EXPECT_EQ(RowsOf(kGridLine, 15, 10, 20).size(), 11u);
}

// A graph shows HistoryLength turns, latest at the right edge; the last
// SetNeuron of any graph sets it for all. Values above the range sit on the
// top edge, below it on the bottom edge.
TEST_F(GraphTest, ANeuronGraphShowsTheSharedNumberOfTurns) {
  SIM_Neuron neuron;
  // Turns 0-9 in the middle, older ones above the range.
  for (int i = 0; i < SIM_Neuron::kHistorySize; ++i) neuron.SetHistory(i, i < 10 ? 0.5f : 3.0f);
  SIM_Neuron other;
  GUI_NeuronGraph graph, second;
  graph.SetPosition(100.0f, 400.0f, 424.0f, 500.0f);
  graph.SetNeuron(&neuron, 10);
  EXPECT_EQ(GUI_NeuronGraph::HistoryLength, 10);
  EXPECT_FALSE(graph.BClaimsMouse);

  Paint([&] { graph.Draw(); });
  // Ten points over the width: dots every 36 pixels on the middle row.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(424 - 36 * i, 450), kLineBlue) << i;
  EXPECT_EQ(At(110, 402), kBackground) << "no older turn shows";
  EXPECT_TRUE(SaveScreen("gui-graphs"));

  second.SetNeuron(&other, -1);
  EXPECT_EQ(GUI_NeuronGraph::HistoryLength, 33);
  Paint([&] { graph.Draw(); });
  // Thirty-three turns: the older ones, above the range, lie on the top edge.
  EXPECT_EQ(At(110, 400), kLineBlue);
  EXPECT_EQ(At(424, 450), kLineBlue);

  // Below the range: the bottom edge.
  for (int i = 0; i < SIM_Neuron::kHistorySize; ++i) neuron.SetHistory(i, -2.0f);
  Paint([&] { graph.Draw(); });
  EXPECT_EQ(At(262, 499), kLineBlue);
  EXPECT_EQ(At(262, 455), kBackground);
}

// One turn shown stands at the right edge (there is no step between turns
// to divide by).
TEST_F(GraphTest, AGraphOfOneTurnDrawsItsPointAtTheRightEdge) {
  SIM_Neuron neuron;
  neuron.SetHistory(0, 0.5f);
  GUI_NeuronGraph graph;
  graph.SetPosition(100.0f, 400.0f, 424.0f, 500.0f);
  graph.SetNeuron(&neuron, 1);
  Paint([&] { graph.Draw(); });
  EXPECT_EQ(At(424, 450), kLineBlue);
  EXPECT_EQ(At(262, 455), kBackground);
}

// A dot on every point, then a segment between each pair: one point is one
// dot; the segments run from point to point.
TEST_F(GraphTest, TheThickLineDrawsDotsThenSegments) {
  const V2 points[] = {{100, 100}, {300, 100}, {300, 300}};
  // clang-format off
  const struct { int count; int64_t draws; } kCases[] = {
    {0, 0},
    {1, 1},
    {2, 3},
    {3, 5},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    int64_t draws = 0;
    Paint([&] {
      engine_->ResetCounters();
      GUI_SpriteLine::Draw(points, c.count, 0xFF00FF00, 2.0f);
      draws = engine_->GetCounters().DrawCalls;
    });
    EXPECT_EQ(draws, c.draws);
  }
  // The three points: along the top segment and down the right one.
  EXPECT_EQ(At(200, 100), guitest::PixelOf(0xFF00FF00));
  EXPECT_EQ(At(300, 200), guitest::PixelOf(0xFF00FF00));
  EXPECT_TRUE(At(200, 200).IsBlack());
  EXPECT_EQ(At(96, 96), guitest::PixelOf(0xFF00FF00)) << "a dot 8 px on a side";
  EXPECT_TRUE(At(93, 93).IsBlack());
}

// One triangle per 5 degrees, at least one and no more than the store's
// 126; 0 degrees points up and angles grow clockwise.
TEST_F(GraphTest, PieSlicesByTrianglesAndPixels) {
  // clang-format off
  const struct { float start, end; int triangles; } kCases[] = {
    {  0.0f,   4.0f,   1},
    {  0.0f, 360.0f,  72},
    {  0.0f, 700.0f, 126},
    { 90.0f,  30.0f,   1},  // backwards: one triangle
    {  0.0f, NAN,      1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    GUI_SimplePieChartSegment slice;
    slice.Init(V2{500, 300}, c.start, c.end, LibColor{255, 0, 0, 255}, 100.0f);
    EXPECT_EQ(slice.TriangleCount, c.triangles) << c.start << " to " << c.end;
    int64_t draws = 0;
    Paint([&] {
      engine_->ResetCounters();
      slice.Draw();
      draws = engine_->GetCounters().DrawCalls;
    });
    EXPECT_EQ(draws, 1);
  }
  GUI_SimplePieChartSegment unset;
  int64_t draws = -1;
  Paint([&] {
    engine_->ResetCounters();
    unset.Draw();
    draws = engine_->GetCounters().DrawCalls;
  });
  EXPECT_EQ(draws, 0) << "nothing before Init";

  GUI_SimplePieChartSegment quarter, rest;
  quarter.Init(V2{500, 300}, 0.0f, 90.0f, LibColor{255, 0, 0, 255}, 100.0f);
  rest.Init(V2{500, 300}, 90.0f, 360.0f, LibColor{0, 0, 255, 255}, 100.0f);
  EXPECT_FLOAT_EQ(quarter.Vertices[1].x, 500.0f);
  EXPECT_FLOAT_EQ(quarter.Vertices[1].y, 200.0f);
  EXPECT_NEAR(quarter.Vertices[19].x, 600.0f, 1e-3);
  EXPECT_NEAR(quarter.Vertices[19].y, 300.0f, 1e-3);
  Paint([&] {
    quarter.Draw();
    rest.Draw();
  });
  // clang-format off
  const struct { const char* what; int x, y; Pixel expect; } kPoints[] = {
    {"up and right: the first quarter", 540, 250, {255, 0, 0, 255}},
    {"up and left",                     460, 250, {0, 0, 255, 255}},
    {"down and right",                  540, 350, {0, 0, 255, 255}},
    {"outside the radius",              590, 210, {0, 0, 0, 255}},
  };
  // clang-format on
  for (const auto& p : kPoints) EXPECT_EQ(At(p.x, p.y), p.expect) << p.what;
}
