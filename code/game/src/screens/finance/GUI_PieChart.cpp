/*
 * Builds, draws and hit-tests a pie made of slices laid end to end from a running angle. Adding a
 * slice starts it where the last one ended, and the filler takes what is left of 360 degrees, so
 * it belongs after the other slices. Drawing drives the growth timers and stores the tooltip
 * anchors. Angles run clockwise from the top, and mouse input, clicks and drawing share the same
 * centre and radius.
 */
#include "GUI_PieChart.h"

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GRandom.h"
#include "GUI_PieSegment.h"
#include "GUI_Tooltip.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The first thirty colours; the next thirty repeat them.
constexpr uint8_t kPalette[30][3] = {
    {128, 0, 0},     {128, 128, 0},  {128, 0, 128},  {128, 64, 64},  {32, 32, 255}, {0, 88, 0},
    {0, 128, 128},   {128, 32, 64},  {0, 64, 128},   {64, 128, 32},  {200, 0, 0},   {188, 77, 77},
    {32, 0, 200},    {32, 64, 4},    {32, 200, 4},   {221, 64, 67},  {0, 200, 32},  {32, 32, 64},
    {122, 255, 222}, {200, 32, 200}, {32, 200, 200}, {200, 200, 32}, {64, 32, 128}, {32, 64, 255},
    {96, 32, 220},   {16, 166, 64},  {255, 64, 255}, {128, 128, 64}, {54, 32, 222}, {155, 100, 50},
};

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kFullCircle = 360.0f;
constexpr uint32_t kOutlineColour = 0xffffffff;

}  // namespace

LibColor GUI_PieChart::ColourFor(int32_t n) {
  if (n < 0 || n >= kColours) return kOverflowColour;
  const uint8_t* c = kPalette[n % 30];
  return {c[0], c[1], c[2], static_cast<uint8_t>(kColourAlpha)};
}

// The negated test sends NaN the same way as a negative span. A span of 0 still gives one step; 12
// degrees gives 2 steps of 6 degrees, a full circle 72. The cap is tested before the cast, so a
// huge span can't overflow the integer or the vertex array.
int32_t GUI_PieChart::StepsFor(float span) {
  if (!(span >= 0.0f)) return 0;
  const float wanted = span / kDegreesPerStep;
  if (wanted >= static_cast<float>(kMaxSteps)) return kMaxSteps;
  return std::max(1, static_cast<int32_t>(wanted));
}

GUI_PieChart::GUI_PieChart() {
  for (int32_t n = 0; n < kColours; ++n) colours_[n] = ColourFor(n);
  texture_.SetTexture(kTexture);
  // Only a slice takes the mouse or a click; the rest of the square is the
  // tab's.
  BClaimsMouse = false;
  BConsumesClicks = false;
  BTopOnClick = false;
}

GUI_PieChart::~GUI_PieChart() { Clear(); }

// The rectangle is derived from the radius, so it is rebuilt around the unchanged centre.
void GUI_PieChart::SetRadius(float radius) {
  radius_ = radius;
  SetPosition(centreX_, centreY_);
}

void GUI_PieChart::SetPosition(float x, float y) {
  centreX_ = x;
  centreY_ = y;
  GUI_WindowBase::SetPosition(x - radius_, y - radius_, x + radius_, y + radius_);
}

// Slices are owned here, so pointers returned earlier by AddSegment or AddFiller dangle after
// this.
void GUI_PieChart::Clear() {
  segments_.clear();
  runningAngle_ = 0.0f;
}

std::unique_ptr<GUI_PieSegment> GUI_PieChart::NewSegment() {
  auto segment = std::make_unique<GUI_PieSegment>();
  // A random rate per slice keeps them from growing in lockstep.
  segment->GrowTimer.SetMultiplier(GRandom::UIRandReal(kGrowMultiplierLow, kGrowMultiplierHigh));
  // The count before the new slice is stored is its index, which picks the colour.
  const int32_t n = static_cast<int32_t>(segments_.size());
  segment->SegmentColour = n < kColours ? colours_[n] : kOverflowColour;
  return segment;
}

GUI_PieSegment* GUI_PieChart::AddSegment(void* user, float share, const char* name,
                                         const char* tooltipText, SIM_Neuron* neuron) {
  std::unique_ptr<GUI_PieSegment> segment = NewSegment();
  const float start = runningAngle_;
  // With the running angle at 90, a share of 0.25 makes a slice from 90 to 180 degrees.
  segment->Init(start, start + share * kFullCircle, name, tooltipText, neuron, share);
  runningAngle_ = segment->EndAngle;
  segment->PUserData = user;
  segments_.push_back(std::move(segment));
  // The chart keeps ownership. Later additions may move the vector's unique_ptrs but not the slice
  // itself, so the pointer holds until Clear.
  return segments_.back().get();
}

GUI_PieSegment* GUI_PieChart::AddFiller(const char* name) {
  std::unique_ptr<GUI_PieSegment> segment = NewSegment();
  // Shares of 0.5 and 0.3 use 288 degrees, which leaves the filler 72 and a share of 0.2. With no
  // slices it takes the whole circle.
  float used = 0.0f;
  for (const auto& s : segments_) used += s->Span;
  const float span = kFullCircle - used;
  const float start = runningAngle_;
  segment->Init(start, start + span, name, name, nullptr, span / kFullCircle);
  runningAngle_ = segment->EndAngle;
  segments_.push_back(std::move(segment));
  return segments_.back().get();
}

void GUI_PieChart::ReAnimate() {
  for (const auto& segment : segments_) {
    // Started and at once paused, the timer waits for DrawSegment to release it, so time spent
    // before the first draw doesn't eat into the growth.
    segment->GrowTimer.StartTimer();
    segment->GrowTimer.PauseTimer();
  }
}

void GUI_PieChart::Draw() {
  LastTriangles = 0;
  if (!BVisible || segments_.empty()) return;
  for (const auto& segment : segments_) DrawSegment(segment.get());
  // Outlines go in a second pass, or neighbouring slices drawn later would cover them.
  for (const auto& segment : segments_)
    if (segment->BHighlighted) DrawHighlighted(segment.get());
}

void GUI_PieChart::AddDrawnContent(std::vector<RECT>* content) const { content->push_back(Rect); }

void GUI_PieChart::DrawSegment(GUI_PieSegment* segment) {
  TalmericTimer& timer = segment->GrowTimer;
  if (timer.IsPaused()) timer.UnPauseTimer();
  timer.Update();
  // A filler whose span went below nothing (the items' live costs passed
  // the recorded total) is not drawn at all.
  const int32_t steps = StepsFor(segment->Span);
  if (steps == 0) return;
  const float step = segment->Span / static_cast<float>(steps);
  const float progress = static_cast<float>(std::clamp(timer.Total / kGrowMs, 0.0, 1.0));
  const float r = radius_ * progress * (segment->BHighlighted ? 1.0f : kRestingScale);
  const uint32_t colour = BaseSprite::PackColour(segment->SegmentColour);
  // A radius of 0 would divide by zero in the texture coordinates below.
  const float side = radius_ > 0.0f ? 2.0f * radius_ : 1.0f;
  const float left = centreX_ - radius_;
  const float top = centreY_ - radius_;
  vertices_[0] = {centreX_, centreY_, 0.0f, 1.0f, colour, 0.5f, 0.5f};
  float sumX = centreX_;
  float sumY = centreY_;
  // Steps triangles need steps + 1 rim points. Texture coordinates come from the place in the full
  // square, so one image spans the whole disc and growing slices uncover it rather than stretch
  // it.
  for (int32_t k = 0; k <= steps; ++k) {
    const float a = (segment->StartAngle + static_cast<float>(k) * step) * kDegreesToRadians;
    const float x = centreX_ + r * std::sin(a);
    const float y = centreY_ - r * std::cos(a);
    vertices_[k + 1] = {x, y, 0.0f, 1.0f, colour, (x - left) / side, (y - top) / side};
    sumX += x;
    sumY += y;
  }
  // The mean of the centre and the rim points, steps + 2 in all, puts the tooltip inside the slice
  // and moves it outwards as the slice grows.
  segment->TooltipX = sumX / static_cast<float>(steps + 2);
  segment->TooltipY = sumY / static_cast<float>(steps + 2);
  GEngine* engine = GEngine::GetEngine();
  texture_.Set();
  engine->DrawPrimitiveUP(GEngine::PT_TRIANGLEFAN, static_cast<uint32_t>(steps), vertices_,
                          sizeof(_D3DTLVERTEX));
  LastTriangles += steps;
  segment->DrawTooltip();
}

void GUI_PieChart::DrawHighlighted(const GUI_PieSegment* segment) {
  const int32_t steps = StepsFor(segment->Span);
  if (steps == 0) return;
  const float step = segment->Span / static_cast<float>(steps);
  vertices_[0] = {centreX_, centreY_, 0.0f, 1.0f, kOutlineColour, 0.0f, 0.0f};
  for (int32_t k = 0; k <= steps; ++k) {
    const float a = (segment->StartAngle + static_cast<float>(k) * step) * kDegreesToRadians;
    vertices_[k + 1] = {centreX_ + radius_ * std::sin(a),
                        centreY_ - radius_ * std::cos(a),
                        0.0f,
                        1.0f,
                        kOutlineColour,
                        0.0f,
                        0.0f};
  }
  // Repeating the centre closes the outline: steps + 3 vertices make steps + 2 lines.
  vertices_[steps + 2] = vertices_[0];
  GEngine* engine = GEngine::GetEngine();
  engine->SetTexture(nullptr);
  engine->DrawPrimitiveUP(GEngine::PT_LINESTRIP, static_cast<uint32_t>(steps + 2), vertices_,
                          sizeof(_D3DTLVERTEX));
}

void GUI_PieChart::ProcessInput() {
  if (!BVisible) return;
  const APP_Input* input = GetInput();
  const bool free = !input->MouseTaken;
  const float a = AngleToObject(centreX_, centreY_, input->MouseX, input->MouseY);
  const float d = GetDist(centreX_, centreY_, input->MouseX, input->MouseY);
  for (const auto& segment : segments_) {
    const bool was = segment->BHighlighted;
    // Cleared before the tests, so the light goes out even when another element has taken the
    // mouse.
    segment->BHighlighted = false;
    if (!free || !(d < radius_) || !segment->Covers(a)) continue;
    segment->PTooltip->Ping(was);
    segment->BHighlighted = true;
    if (segment->PNeuron) SetCursorClickable();
  }
}

GUI_PieSegment* GUI_PieChart::SegmentAt(float x, float y) const {
  if (segments_.empty()) return nullptr;
  if (!(GetDist(centreX_, centreY_, x, y) < radius_)) return nullptr;
  const float a = AngleToObject(centreX_, centreY_, x, y);
  // Searched backwards, so where slices overlap the later one wins.
  for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
    if ((*it)->Covers(a)) return it->get();
  return nullptr;
}

bool GUI_PieChart::CheckClick(float /*x*/, float /*y*/) {
  if (!BVisible) return false;
  const APP_Input* input = GetInput();
  GUI_PieSegment* segment = SegmentAt(input->MouseX, input->MouseY);
  return segment && segment->OpenTarget();
}
