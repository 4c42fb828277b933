// The finance window's pie: a textured disc of coloured slices that grow
// from the centre whenever the tab is shown. The slice under the mouse is
// drawn at the full radius with a white outline and shows its tooltip (the
// others at 95 % of it); a click on it opens the policy or situation behind
// it, or the finance chart for the interest on the debt. The tabs add the
// items' slices and close the circle with the filler, "other".
#pragma once

#include "GEngine.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SmartTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUI_PieSegment;
class SIM_Neuron;

class GUI_PieChart : public GUI_WindowBase {
 public:
  static constexpr const char* kTexture = "money_pie.dds";
  static constexpr int32_t kColours = 60;
  static constexpr int32_t kColourAlpha = 160;
  // Slices from the 61st on.
  static constexpr LibColor kOverflowColour = {255, 0, 0, 128};
  static constexpr int32_t kVertices = 128;
  // A slice's outline takes its steps + 3 vertices.
  static constexpr int32_t kMaxSteps = kVertices - 3;
  static constexpr float kDegreesPerStep = 5.0f;
  static constexpr double kGrowMs = 500.0;
  static constexpr float kRestingScale = 0.95f;
  static constexpr float kGrowMultiplierLow = 0.8f;
  static constexpr float kGrowMultiplierHigh = 1.2f;

  // The colour of the n-th slice added (from 0, the filler counted).
  static LibColor ColourFor(int32_t n);
  // The triangles a slice of that span is drawn with: one per 5 degrees,
  // at least one and at most kMaxSteps; none for a slice going backwards.
  static int32_t StepsFor(float span);

  GUI_PieChart();
  ~GUI_PieChart() override;

  void SetRadius(float radius);
  void SetPosition(float x, float y);
  // Deletes every slice and starts again from 0 degrees.
  void Clear();
  // The next slice, share x 360 degrees on from the last one.
  GUI_PieSegment* AddSegment(void* user, float share, const char* name, const char* tooltipText,
                             SIM_Neuron* neuron);
  // The rest of the circle after the slices added; a span below 0 when
  // they passed the whole.
  GUI_PieSegment* AddFiller(const char* name);
  // Every slice grows again from the centre from the next draw on.
  void ReAnimate();

  void Draw() override;
  // The disc, at its full radius.
  void AddDrawnContent(std::vector<RECT>* content) const override;
  // Lights the slice under the mouse and pings its tooltip.
  void ProcessInput() override;
  // A click on a slice with a neuron opens it (the position comes from the
  // input object); anything else is left to other elements.
  bool CheckClick(float x, float y) override;

  // The slice that holds the point: the last one added that has a tooltip
  // and the angle strictly inside it, within the radius; null otherwise.
  GUI_PieSegment* SegmentAt(float x, float y) const;

  const std::vector<std::unique_ptr<GUI_PieSegment>>& Segments() const { return segments_; }
  float Radius() const { return radius_; }
  float CentreX() const { return centreX_; }
  float CentreY() const { return centreY_; }
  float RunningAngle() const { return runningAngle_; }
  // Triangles drawn by the last Draw.
  int32_t LastTriangles = 0;

 private:
  std::unique_ptr<GUI_PieSegment> NewSegment();
  void DrawSegment(GUI_PieSegment* segment);
  void DrawHighlighted(const GUI_PieSegment* segment);

  std::vector<std::unique_ptr<GUI_PieSegment>> segments_;
  float radius_ = 0.0f;
  float centreX_ = 0.0f;
  float centreY_ = 0.0f;
  float runningAngle_ = 0.0f;
  LibColor colours_[kColours];
  SmartTexture texture_;
  _D3DTLVERTEX vertices_[kVertices] = {};
};
