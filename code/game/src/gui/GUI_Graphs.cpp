/*
 * Draws the graph parts: a ruled grid, a history line, a thick polyline and a pie slice. A neuron
 * graph needs SetNeuron before Draw; its DrawLine then scales the history into screen points and
 * hands them to GUI_SpriteLine, which paints dots and turned strips from an atlas. A pie slice
 * works in two stages, with Init building a triangle fan that Draw submits unchanged each time.
 */
#include "GUI_Graphs.h"

#include <algorithm>
#include <cmath>

#include "BaseSprite.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

// Shared by all neuron graphs, so the latest SetNeuron on one sets the turns shown by every other.
// It is zero until then, and DrawLine draws nothing.
int32_t GUI_NeuronGraph::HistoryLength = 0;

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// The share of the range, kept inside it; a value with no share (an empty
// range, a NaN) sits on the bottom edge.
float ShareOfRange(float value, float low, float high) {
  const float share = (value - low) / (high - low);
  if (!(share > 0.0f)) return 0.0f;
  return share > 1.0f ? 1.0f : share;
}

}  // namespace

// --- Grid --------------------------------------------------------------------

void GUI_GraphBase::DrawGrid(RECT area, float spacing) {
  // A spacing below a pixel would never advance.
  if (!(spacing >= 1.0f)) spacing = 1.0f;
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&area, kFillColour);
  const float left = static_cast<float>(area.left);
  const float right = static_cast<float>(area.right);
  const float top = static_cast<float>(area.top);
  const float bottom = static_cast<float>(area.bottom);
  float y = bottom;
  while (y > top) {
    engine->RenderLine(left, y, right, y, kLineColour);
    // Truncating keeps the lines on whole pixels: from 100 with a spacing of 7.5 they fall at 92
    // and 84. The least spacing of 1 still moves y on each pass.
    y = std::trunc(y - spacing);
  }
  engine->RenderLine(left, y, right, y, kLineColour);
  for (float x = left; x <= right; x = std::trunc(x + spacing))
    engine->RenderLine(x, top, x, bottom, kLineColour);
}

// --- Neuron graph ------------------------------------------------------------

GUI_NeuronGraph::GUI_NeuronGraph() { BClaimsMouse = false; }

// The neuron is kept by pointer and read at each draw, so it must outlive its use here. A length
// of -1 asks for the full store; other negative lengths pass through and are stopped in DrawLine.
void GUI_NeuronGraph::SetNeuron(SIM_Neuron* neuron, int32_t historyLength) {
  TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
  PNeuron = neuron;
  // The point store holds a whole history and no more.
  HistoryLength = historyLength == -1 ? kMaxPoints : std::min(historyLength, kMaxPoints);
}

void GUI_NeuronGraph::Draw() {
  DrawGrid(Rect, kGridSpacing);
  DrawLine(kLineColour, Rect);
}

void GUI_NeuronGraph::DrawLine(LibColor colour, RECT area) const {
  DrawLine(colour, area, PNeuron, kLineWidth, -1);
}

// Entry 0 stands at the right edge and later entries go left. The spacing follows HistoryLength,
// not points, so a shorter line keeps the same time scale: with 11 turns on 200 pixels dx is 20,
// and 4 points cover the rightmost 60. The cap in SetNeuron keeps the loop inside the line array.
void GUI_NeuronGraph::DrawLine(LibColor colour, RECT area, const SIM_Neuron* neuron, float width,
                               int32_t points) const {
  TalmericAssert(HistoryLength > 0, __FILE__, __LINE__, "HistoryLength > 0");
  if (HistoryLength <= 0 || !neuron) return;
  const int32_t shown = points == -1 ? HistoryLength : std::min(points, HistoryLength);
  const float left = static_cast<float>(area.left);
  const float right = static_cast<float>(area.right);
  const float bottom = static_cast<float>(area.bottom);
  const float height = bottom - static_cast<float>(area.top);
  // One turn shown stands at the right edge.
  const float dx =
      HistoryLength > 1 ? (right - left) / static_cast<float>(HistoryLength - 1) : 0.0f;
  V2 line[kMaxPoints];
  for (int32_t i = 0; i < HistoryLength; ++i) {
    line[i].x = right - static_cast<float>(i) * dx;
    line[i].y = bottom - height * ShareOfRange(neuron->GetHistory(i), MinValue, MaxValue);
  }
  GUI_SpriteLine::Draw(line, shown, BaseSprite::PackColour(colour), width);
}

// Unlike ShareOfRange this does not clamp: 40 in a range of 0 to 20 gives 2.
float GUI_NeuronGraph::GetEffectiveHeight(float value) const {
  const float range = MaxValue - MinValue;
  return range != 0.0f ? (value - MinValue) / range : 0.0f;
}

// --- Thick polyline ----------------------------------------------------------

void GUI_SpriteLine::Draw(const V2* points, int32_t count, uint32_t colour, float width) {
  if (!points || count <= 0) return;
  GEngine* engine = GEngine::GetEngine();
  BaseSprite sprite;
  sprite.SetVertexColor(colour);
  // Dots: cell 29 of the atlas's 4 x 8 grid.
  engine->SetTextureByName(kAtlas);
  sprite.SetUV(4, 8, 29);
  sprite.Width = sprite.Height = 4.0f * width;
  for (int32_t i = 0; i < count; ++i) {
    sprite.PlaceLocal(points[i].x, points[i].y);
    sprite.DrawNoChecks();
  }
  // Segments over them, each turned from one point towards the next.
  engine->SetTextureByName(kAtlas);
  // Replaces the dots' cell, so it must follow their loop. A single point leaves just its dot, as
  // the loop below needs a pair.
  sprite.SetUV(0.0f, 0.9375f, 0.03125f, 1.0f);
  sprite.Width = width;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const V2& a = points[i];
    const V2& b = points[i + 1];
    sprite.Height = GetDist(a.x, a.y, b.x, b.y);
    sprite.Angle = AngleToObject(a.x, a.y, b.x, b.y);
    sprite.PlaceLocal((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
    sprite.DrawNoChecks();
  }
}

// --- Pie slice ---------------------------------------------------------------

void GUI_SimplePieChartSegment::Init(V2 centre, float startAngle, float endAngle, LibColor colour,
                                     float radius) {
  StartAngle = startAngle;
  EndAngle = endAngle;
  Colour = colour;
  CentreX = centre.x;
  CentreY = centre.y;
  Radius = radius;
  const float span = std::isfinite(endAngle - startAngle) ? endAngle - startAngle : 0.0f;
  const float wanted = span / kDegreesPerStep;
  // At least one triangle (a slice going back is one, anticlockwise), and
  // never more than the store holds.
  const int32_t steps = !(wanted >= 1.0f)                         ? 1
                        : wanted >= static_cast<float>(kMaxSteps) ? kMaxSteps
                                                                  : static_cast<int32_t>(wanted);
  // Dividing the span again makes the fan end on endAngle: a span of 14.5 steps gives 14 slightly
  // wider triangles, if kMaxSteps allows.
  const float step = span / static_cast<float>(steps);
  const uint32_t word = BaseSprite::PackColour(colour);
  const float side = radius != 0.0f ? 2.0f * radius : 1.0f;
  auto put = [&](_D3DTLVERTEX& vertex, float x, float y) {
    vertex = {x, y, 0.0f, 1.0f, word, 0.5f + (x - CentreX) / side, 0.5f + (y - CentreY) / side};
  };
  put(Vertices[0], CentreX, CentreY);
  float angle = startAngle;
  for (int32_t i = 1; i <= steps + 1; ++i) {
    // Angle 0 points up and angles grow clockwise, so 90 lies to the right of the centre. The fan
    // uses steps + 2 vertices: the centre and steps + 1 on the rim.
    put(Vertices[i], CentreX + std::sin(angle * kDegreesToRadians) * radius,
        CentreY - std::cos(angle * kDegreesToRadians) * radius);
    angle += step;
  }
  TriangleCount = steps;
}

void GUI_SimplePieChartSegment::Draw() {
  if (TriangleCount <= 0) return;
  GEngine* engine = GEngine::GetEngine();
  engine->SetTexture(nullptr);
  engine->DrawPrimitiveUP(GEngine::PT_TRIANGLEFAN, static_cast<uint32_t>(TriangleCount), Vertices,
                          sizeof(_D3DTLVERTEX));
}
