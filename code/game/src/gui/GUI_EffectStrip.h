// One row of neural effects: the name of the neuron at the other end of an
// effect, an optional icon for the kind of effect, a bar with the effect's
// strength now and in the long run, two tooltips, and a click that opens
// the other neuron's detail window. Lists of inputs or outputs build them
// (GUI_EffectsList), and so does the policy window's effects panel, which
// refreshes them every frame through UpdateEffect.
//
// The strip keeps its effect as a plain pointer: the window that owns the
// strip closes before the network is let go.
#pragma once

#include "BaseSprite.h"
#include "GCachedString.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ScrollingWindow;
class GUI_Tooltip;
class SIM_NeuralEffect;
class SIM_Neuron;

// The strip's inertia label, "(n)": how many turns the effect takes to
// reach its full strength, with a tooltip that says so.
class GUI_Inertia : public GUI_WindowBase {
 public:
  static constexpr const char* kTooltipKey = "GUI_INERTIA_TOOLTIP";
  static std::string TextFor(int32_t turns);

  // The effect's inertia in turns.
  explicit GUI_Inertia(int32_t turns);
  ~GUI_Inertia() override;

  void Draw() override;

  std::string Text;
  std::unique_ptr<GUI_Tooltip> PTooltip;
};

class GUI_EffectStrip : public GUI_WindowBase {
 public:
  static constexpr const char* kNamePrefix = "EFFECTSTRIP_";
  static constexpr const char* kCurrentLabelKey = "EFFECTSRIP_CURRENT";
  static constexpr const char* kFinalLabelKey = "EFFECTSTRIP_FINAL";
  static constexpr const char* kBackgroundTexture = "ui_effect_bar_bg.dds";
  static constexpr const char* kBarTexture = "ui_effect_bar.dds";
  static constexpr const char* kIncomeIcon = "effect_icon_income.dds";
  static constexpr const char* kMembershipIcon = "effect_icon_membership.dds";
  static constexpr const char* kMinisterIcon = "effect_icon_minister.dds";
  static constexpr const char* kDilemmaIcon = "effect_icon_dilemma.dds";
  static constexpr const char* kEventIcon = "effect_icon_event.dds";
  static constexpr const char* kIncomeSuffix = "_income";
  static constexpr const char* kMultiplyFlag = "MULTIPLYINCOME";
  static constexpr const char* kPledgeMark = "manifesto_pledge";
  static constexpr int32_t kTooltipDelay = 20;
  // A value's tooltip text, and the tooltip with both values and labels,
  // each with room for its end mark.
  static constexpr size_t kValueTextLimit = 32;
  static constexpr size_t kTooltipLimit = 256;
  // The global that counts the years: it has no detail window.
  static constexpr int32_t kYearGlobalSlot = 8;
  // What a click hands the details entry (GUI_Host::OPENER_DETAILS) with
  // the neuron: the sign of the effect, which picks between paired voter
  // groups.
  static constexpr int32_t kLoss = 0;
  static constexpr int32_t kGain = 1;

  // What Draw shows of the two bars, and in which order: the shorter on top.
  enum BARORDER : int32_t { BARS_CURRENT_ONLY = 0, BARS_FINAL_UNDER = 1, BARS_CURRENT_UNDER = 2 };

  // One piece of a bar: its span on the x axis, its texture rectangle, and
  // whether it is drawn at all (a piece of no width is not).
  struct Piece {
    float left = 0.0f;
    float right = 0.0f;
    float uL = 0.0f, vT = 0.0f, uR = 0.0f, vB = 0.0f;
    bool shown = false;
  };
  // The start piece, the middle and the end piece, in that order.
  struct Bar {
    Piece pieces[3];
  };
  // A bar growing out of the middle of the bar area: right for a gain,
  // left (the art mirrored) for a loss.
  static Bar LayOutTwoSided(const RECT& area, float value);
  // A bar growing from the left edge, as long as the multiplier says.
  static Bar LayOutMultiply(const RECT& area, float value);
  // Which bar is drawn first.
  static BARORDER OrderOf(float current, float final);
  // A value as its tooltip writes it.
  static std::string ValueText(float value, bool multiply);

  // Asks an open policy window to close before a click opens anything:
  // true when it went (or none was open), false when it stays. The policy
  // window's area installs it; without it nothing is asked.
  using PolicyWindowCloser = bool (*)();
  static PolicyWindowCloser PClosePolicyWindow;
  // A grudge the player's manifesto pledge made: its row always leads to
  // the manifesto.
  static bool IsPledgeGrudge(const SIM_Neuron* neuron);

  // For the windows that list strips. The first shown strip under the
  // mouse sounds once as the mouse comes onto it, not again until another
  // strip has sounded; the answer is the strip to remember.
  static const GUI_EffectStrip* SoundMouseOver(const std::vector<GUI_EffectStrip*>& shown,
                                               const GUI_EffectStrip* last);
  // A list of total rows of which `whole` show whole: the bar scrolls
  // through the rest, and shows only when there is a rest.
  static void SetUpScrollBar(GUI_ScrollingWindow* bar, int32_t total, int32_t whole);

  GUI_EffectStrip(SIM_NeuralEffect* effect, bool inputs, bool invert);
  ~GUI_EffectStrip() override;

  // Lays the strip out inside the rectangle its owner has just given it.
  void Initialise();
  // The rectangle, then the layout.
  void PlaceRow(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Values clamped to -1..1; unless forced, only changes rebuild the
  // colours and the tooltip.
  void SetValues(float current, float final, bool force);
  // The effect again now, and its final strength at the policy's current
  // slider setting.
  void UpdateEffect();
  void UpdateTooltips();
  void CalculateClickable();
  void PrepareSpriteBar(float value, BaseSprite* start, BaseSprite* middle, BaseSprite* end) const;
  void PositionMultiply(float value, BaseSprite* start, BaseSprite* middle, BaseSprite* end) const;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  // The texture of the kind icon, or empty for none.
  const std::string& IconTexture() const { return iconTexture_; }
  const std::string& ValueTooltipText() const;
  SIM_Neuron* GetShownNeuron() const { return PTargetNeuron; }

  SIM_NeuralEffect* PEffect = nullptr;  // not owned
  SIM_Neuron* PTargetNeuron = nullptr;  // the shown neuron, not owned
  bool BInputs = false;
  bool BInvert = false;
  bool BMultiply = false;
  bool BClickable = false;
  bool BHover = false;
  float Current = 0.0f;
  float Final = 0.0f;
  RECT BarRect = {0, 0, 0, 0};
  RECT NameArea = {0, 0, 0, 0};
  RECT BarArea = {0, 0, 0, 0};
  GCachedString DisplayName;
  std::string CurrentLabel;
  std::string FinalLabel;
  std::unique_ptr<GUI_Tooltip> PTooltips[2];  // the name's, the value's
  LibColor CurrentTop, CurrentBottom, FinalTop, FinalBottom;
  BaseSprite BackgroundLeft, BackgroundMiddle, BackgroundRight;
  BaseSprite CurrentStart, CurrentMiddle, CurrentEnd;
  BaseSprite FinalStart, FinalMiddle, FinalEnd;
  BaseSprite HighlightLeft, HighlightMiddle, HighlightRight;
  CTexturedSprite Icon;
  bool BIcon = false;

 private:
  void ChooseIcon();
  void ApplyGradients();
  // The long-run output at the policy's slider setting, as the strip shows it.
  float PredictFinal() const;
  void DrawBar(BaseSprite& start, BaseSprite& middle, BaseSprite& end);

  std::string iconTexture_;
  SmartTexture backgroundTexture_;
  SmartTexture barTexture_;
};
