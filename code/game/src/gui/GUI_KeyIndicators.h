// The six key indicators that head the quarterly report: each statistic's
// icon on a blue disc, its value as a bar and, when it moved since the last
// turn, an arrow of its trend. What they show is read once, when they are
// built, so the report keeps the state it opened on.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <string>

class GUI_ValueBar;
class SIM_SimValue;

class GUI_KeyIndicator : public GUI_WindowBase {
 public:
  static constexpr float ICONGFXSIZE = 60.0f;
  static constexpr float kDiscSide = 96.0f;
  static constexpr float kRingSide = 84.0f;
  static constexpr float kArrowSide = 10.0f;
  static constexpr float kArrowTurn = 270.0f;
  // A change of at most this much since the last turn shows no arrow.
  static constexpr float kTrendThreshold = 0.03f;
  static constexpr float kDiscCentre = 60.0f;
  static constexpr float kBarGap = 10.0f;
  static constexpr float kBarRightRoom = 20.0f;
  static constexpr float kArrowRightRoom = 10.0f;
  static constexpr float kNameRise = 30.0f;
  // A name may run past its cell up to where the next tile's disc starts.
  static constexpr float kNameOverhang = kDiscCentre - kDiscSide / 2.0f;
  static constexpr uint32_t kCellColour = 0x80C8C8C8;
  static constexpr LibColor kDiscTop = {94, 193, 255, 255};
  static constexpr LibColor kDiscBottom = {30, 142, 223, 255};
  static constexpr uint32_t kRiseColour = 0xE006C006;  // (6, 192, 6, 224)
  static constexpr uint32_t kFallColour = 0xE0C00606;  // (192, 6, 6, 224)
  static constexpr float kClickVolume = 1.0f;

  // Null: an empty cell that opens nothing.
  explicit GUI_KeyIndicator(SIM_SimValue* value);
  ~GUI_KeyIndicator() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  CTexturedSprite Arrow;
  bool BShowArrow = false;
  // The arrow points up the screen for a rise, and is mirrored for a fall.
  bool BRising = false;
  CTexturedSprite Disc;
  CTexturedSprite Icon;
  // The statistic's name as it fits the cell.
  std::string ShownName;
  CTexturedSprite Ring;
  GUI_ValueBar* PBar = nullptr;    // a child
  SIM_SimValue* PValue = nullptr;  // not owned
};

class GUI_KeyIndicators : public GUI_WindowBase {
 public:
  static constexpr int32_t kCount = 6;
  static constexpr const char* kNames[kCount] = {"GDP",          "Health",    "Education",
                                                 "Unemployment", "CrimeRate", "PovertyRate"};
  static constexpr int32_t kColumns = 3;
  static constexpr int32_t kSideRoom = 30;
  static constexpr int32_t kTop = 10;
  static constexpr int32_t kRowStep = 84;
  static constexpr int32_t kCellHeight = 64;

  GUI_KeyIndicators();
  ~GUI_KeyIndicators() override;

  // One indicator per name, in order. A statistic the game lacks is
  // reported ("pval") and leaves its cell empty.
  void Initialise();
  void Draw() override;
  void Resize() override;

  GUI_KeyIndicator* Indicators[kCount] = {};  // children
};
