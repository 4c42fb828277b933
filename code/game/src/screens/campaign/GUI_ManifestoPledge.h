// One card of the manifesto tab: a pledge's target with its icon, what is
// promised, and either the button that makes an offered pledge (with its
// price in political capital) or, for a pledge already made, the turns
// until it is judged and the target's value now and as promised. The
// target's icon leaves the campaign dialog for the target's own window;
// the dialog comes back when that closes.
//
// The manifesto tab owns the cards; a card is its child only while shown.
// A card holds its pledge as a plain pointer: the campaign dialog is closed
// before the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class GUI_ButtonText;
class GUI_Tooltip;
class SIM_ManifestoPledge;
class SIM_Neuron;

class GUI_ManifestoPledge : public GUI_WindowBase {
 public:
  static constexpr const char* kFrameTexture = "window_background.dds";
  static constexpr float kFrameCorner = 8.0f;
  static constexpr int32_t kInset = 8;
  static constexpr const char* kIconBaseTexture = "ui_icon_base.dds";
  static constexpr float kIconShare = 0.75f;
  static constexpr float kIconBaseShare = 1.2f;
  static constexpr int32_t kIconLeft = 10;
  static constexpr LibColor kIconTint = {24, 24, 24, 255};
  static constexpr LibColor kSimValueTop = {94, 193, 255, 255};
  static constexpr LibColor kSimValueBottom = {30, 142, 223, 255};
  static constexpr LibColor kPolicyTop = {255, 255, 255, 255};
  static constexpr LibColor kPolicyBottom = {212, 212, 212, 255};
  static constexpr LibColor kKeptTint = {200, 255, 200, 255};
  static constexpr LibColor kBrokenTint = {255, 200, 200, 255};
  static constexpr LibColor kPlainTint = {255, 255, 255, 255};
  // The capital's emblem on the button, from the shared atlas.
  static constexpr const char* kCapitalTexture = "ui_atlas1.dds";
  static constexpr float kCapitalWidth = 23.483871f;
  static constexpr float kCapitalHeight = 26.0f;
  static constexpr float kCapitalU0 = 0.75f, kCapitalV0 = 0.5f;
  static constexpr float kCapitalU1 = 0.859375f, kCapitalV1 = 0.7421875f;
  static constexpr float kCapitalRight = 10.0f;
  static constexpr int32_t kCostLeft = 14;
  static constexpr int32_t kCostRise = 13;
  static constexpr uint32_t kDisabledColour = 0x80808080u;
  // The button: the label's width, room for the emblem on both sides and
  // this much more; this tall, at the card's bottom right.
  static constexpr int32_t kButtonExtra = 78;
  static constexpr int32_t kButtonHeight = 30;
  static constexpr int32_t kNameTop = 10;
  static constexpr int32_t kTextTop = 30;
  static constexpr int32_t kTextGap = 10;
  static constexpr int32_t kFiguresBox = 300;
  static constexpr int32_t kFiguresRight = 310;
  static constexpr int32_t kFiguresRise = 30;
  static constexpr int32_t kFiguresGap = 20;
  static constexpr int32_t kTooltipDelay = 10;
  static constexpr const char* kButtonKey = "ELECT_MAKE_PLEDGE";
  static constexpr const char* kTooltipKey = "PLEDGE_CURRENT_VALUE";
  static constexpr const char* kTurnsKey = "ELECT_PLEDGE_TURNS_REMAINING";
  static constexpr const char* kCurrentKey = "ELECT_PLEDGE_CURRENT";
  static constexpr const char* kTargetKey = "ELECT_PLEDGE_TARGET";
  static constexpr const char* kKeepLevelKey = "ELECT_PLEDGE_DONOTLOWER";
  static constexpr const char* kHoldDownKey = "ELECT_PLEDGE_DONOTRAISE";
  static constexpr const char* kCutKey = "ELECT_PLEDGE_CUT";
  static constexpr const char* kRaiseKey = "ELECT_PLEDGE_RAISE";
  // Texts are cut to this many bytes, at a character boundary.
  static constexpr size_t kTextLimit = 255;

  // The value a pledge promises: a made one's own, an offered one's as
  // making it now would work it out from the target.
  static float PromisedValue(const SIM_ManifestoPledge& pledge, const SIM_Neuron* target);
  // What the card says the pledge promises: a raise or a cut names the
  // figure it promises, as the card's "Promised:" writes it.
  static std::string PledgeText(const SIM_ManifestoPledge& pledge, const SIM_Neuron* target);
  // A made pledge's frame: light green or red once the election it was
  // made for has passed, as it stands; otherwise (and for an offered one)
  // plain.
  static LibColor FrameTintFor(int32_t status, int32_t turnsRemaining, int32_t termLength,
                               bool met);
  // Whether the player can make an offered pledge: one not yet made, with
  // the points for it, while fewer than four are made for this election.
  static bool CanMake(const SIM_ManifestoPledge& pledge);
  // The player's pledge: made, paid for and moved to the manifesto; false
  // (nothing changed) when it cannot be made.
  static bool Pledge(SIM_ManifestoPledge* pledge);
  // The make-pledge button's callback; the value is the card. The pledge-made
  // dialog opens and the tab's cards are rebuilt, this one among them.
  static void MakePledge(uintptr_t value);

  // The target must exist.
  GUI_ManifestoPledge(SIM_ManifestoPledge* pledge, SIM_Neuron* target);
  ~GUI_ManifestoPledge() override;

  // The button and texts for the pledge's state, then the layout.
  void Initialise();
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  std::string PledgeTextShown;
  std::string TargetName;
  std::string TurnsText;
  std::string CurrentText;
  std::string TargetText;
  SIM_ManifestoPledge* PPledge = nullptr;  // not owned
  CTexturedSprite TargetIcon;
  CTexturedSprite IconBase;
  bool BOffered = false;
  RECT InnerRect = {0, 0, 0, 0};
  GUI_WindowBackground Frame;
  GUI_ButtonText* PButton = nullptr;  // one of the buttons
  std::string CostText;
  CTexturedSprite CapitalIcon;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  int32_t TargetType = 0;
};
