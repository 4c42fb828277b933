// The small panel a policy's slider and a statistic's window show for a
// pledge made on them: the pledge's title, an emblem, the target's value
// when the panel was built, the promised value and the turns until the
// pledge is judged, on a background that turns light green or light red
// once the election it was made for has passed, as the pledge stands.
//
// The host window owns the panel and gives it its rectangle before
// Initialise. The panel holds the pledge as a plain pointer: its host is
// closed before the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SIM_ManifestoPledge;
class SIM_Neuron;

class GUI_PledgeDetails : public GUI_WindowBase {
 public:
  static constexpr const char* kIconTexture = "ui_atlas1.dds";
  static constexpr int32_t kIconRows = 4;
  static constexpr int32_t kIconColumns = 8;
  static constexpr int32_t kIconCell = 14;
  static constexpr float kIconSize = 64.0f;
  static constexpr int32_t kIconTop = 40;
  static constexpr int32_t kTitleTop = 5;
  static constexpr int32_t kRowGap = 20;
  static constexpr int32_t kLabelLeft = 10;
  static constexpr int32_t kValueRoom = 10;
  static constexpr const char* kTitleKey = "ELECT_PLEDGE_TITLE";
  static constexpr const char* kCurrentKey = "ELECT_PLEDGE_CURRENT";
  static constexpr const char* kTargetKey = "ELECT_PLEDGE_TARGET";
  static constexpr const char* kTurnsKey = "ELECT_POLICY_TURNS";
  // Texts are cut to this many bytes, at a character boundary.
  static constexpr size_t kTextLimit = 255;
  static constexpr LibColor kWhite = {255, 255, 255, 255};
  static constexpr LibColor kKept = {200, 255, 200, 255};
  static constexpr LibColor kBroken = {255, 200, 200, 255};

  // The background for a pledge with that many turns left in a term of
  // that length: white until the election it was made for has been held,
  // then as the pledge stands.
  static LibColor TintFor(int32_t turnsRemaining, int32_t termLength, bool met);
  // A fraction as a whole percent, rounded to the nearest: "52%". Every
  // pledge figure is rounded this one way.
  static std::string PercentText(float fraction);
  // A pledge's target at that value as the player reads it elsewhere: a
  // policy as its slider writes the setting ("31%", "Generous"), anything
  // else (or a policy without a slider text) as a whole percent.
  static std::string FigureText(const SIM_Neuron* target, float value);

  // The target must exist; a missing one is reported once per name and
  // its figures read 0.
  explicit GUI_PledgeDetails(SIM_ManifestoPledge* pledge);
  ~GUI_PledgeDetails() override;

  // The tint, then the layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  CTexturedSprite Icon;
  std::string CurrentLabel;
  std::string CurrentValue;
  std::string TargetLabel;
  std::string TargetValue;
  std::string TurnsLabel;
  std::string TurnsValue;
  std::string Title;
  SIM_ManifestoPledge* PPledge = nullptr;  // not owned
  LibColor Tint = kWhite;
};
