// One row of the key beside a budget pie: a colour swatch in a small frame,
// the slice's name, its amount and share when it has an amount, and a bar
// behind the row that grows to its fraction over half a second each time
// the chart is shown. A click opens what the slice stands for through the
// host's table of openers: a policy's window, a situation's window, or the
// finance window's chart for the debt.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonList.h"
#include "TalmericTimer.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GUI_PieSegment;

class GUI_ChartKey : public GUI_ButtonBase {
 public:
  static constexpr const char* kFrameTexture = "chartkey.dds";
  static constexpr float kFrameSize = 22.0f;
  static constexpr float kSwatchSize = 20.0f;
  static constexpr float kSwatchCentreX = 20.0f;
  // The bar grows over this long.
  static constexpr double kGrowMs = 500.0;
  // The amount text is held to this many bytes, less one.
  static constexpr size_t kAmountBytes = 64;
  static constexpr uint32_t kRowColour = 0x10ffffff;
  static constexpr uint32_t kRowHoverColour = 0x20ffffff;
  static constexpr uint32_t kBarColour = 0x40000000;
  static constexpr uint32_t kBarHoverColour = 0x80000000;
  static constexpr uint32_t kOutlineColour = 0x40ffffff;
  // The finance window's chart tab.
  static constexpr int32_t kFinanceChartTab = 2;
  static constexpr const char* kDebtNeuron = "_effectivedebt_";

  // A key needs its segment: without one it is reported ("psegment"),
  // draws nothing and ignores clicks.
  GUI_ChartKey(GUI_PieSegment* segment, float amount, float barFraction);
  ~GUI_ChartKey() override;

  // Places the swatch and the frame and fits the label, once the row is
  // placed.
  void Initialise();
  // The bar grows again from nothing from the next Draw on.
  void ReAnimate();
  void Draw() override;
  // Opens what the segment stands for; no gate, tutorial or callback. A
  // statistic's slice only clicks.
  void Click() override;

  GUI_PieSegment* PSegment;  // not owned; outlives the key
  CTexturedSprite KeyFrame;
  BaseSprite Swatch;
  std::string AmountText;
  std::string Label;
  float BarFraction;
  RECT Row = {0, 0, 0, 0};
  TalmericTimer AnimationTimer;
};
