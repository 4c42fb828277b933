/*
 * Turns mouse and arrow keys into a policy setting and draws the result. The constructor reads the
 * setting from the policy's input neuron, then Initialise adds the power panel and runs the first
 * Resize; Bar and Track are empty until then. From there each visible Draw runs Process, which
 * updates Position and writes it with SetSlider before the panel is painted. Position is the
 * snapped setting, while KeyPosition carries the unsnapped progress of held keys. DrawBar places
 * the blue handle by the policy's own value, so that is where the next frame's hit tests find it.
 */
#include "GUI_PolicySlider.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyFinances.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_ScreenKit.h"
#include "GUI_Tooltip.h"
#include "PlatformCore.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The handles.
const char kHandleTexture[] = "ui_policy_slider.dds";
// 0.7265625 is 93/128 and 0.96875 is 62/64, the same 93 and 62 as the handle's size below; change
// them together or the picture is stretched.
constexpr float kHandleU = 0.7265625f;
constexpr float kHandleV = 0.96875f;
constexpr float kHandleWidth = 93.0f;
constexpr float kHandleHeight = 62.0f;
constexpr LibColor kSolidTop = {44, 158, 255, 255};
constexpr LibColor kSolidBottom = {4, 110, 160, 255};
constexpr LibColor kTargetColour = {146, 146, 146, 117};
// The handles' centres stand this far below the bar's top.
constexpr float kHandleDrop = 4.0f;

// The bar: its pieces, its place in the panel, the track inside it.
const char kBarTexture[] = "slider_bar.dds";
// Taller than the bar's rectangle, which is 8 high (42 to 50): the pieces are centred on it and
// stand out 4 above and 4 below.
constexpr float kBarPieceHeight = 16.0f;
constexpr float kCapWidth = 4.0f;
constexpr float kCapInset = 2.0f;
constexpr float kBarLeft = 20.0f;
constexpr int32_t kBarTop = 42;
constexpr int32_t kBarBottom = 50;
constexpr int32_t kBarRightGap = 200;
constexpr float kTrackLeftInset = 46.0f;  // half the handle's width, whole
constexpr float kTrackRightInset = 42.0f;

// The notch marks.
constexpr float kNotchWidth = 4.0f;
constexpr int32_t kNotchReach = 4;
constexpr uint32_t kNotchFill = 0xc0e0e0e0;
constexpr uint32_t kNotchFrame = 0xc0000000;

// The pledge: its panel on the left, its marker on the bar.
constexpr int32_t kPledgeRoom = 180;
constexpr int32_t kPledgePanelLeft = 20;
constexpr int32_t kPledgePanelTop = 10;
constexpr int32_t kPledgePanelBottomGap = 10;
const char kMarkerTexture[] = "ui_atlas1.dds";
constexpr int32_t kMarkerRows = 4;
constexpr int32_t kMarkerColumns = 8;
constexpr int32_t kMarkerCell = 14;
constexpr float kMarkerSize = 62.0f;

// The money panel below the bar, the power panel at the bottom right.
constexpr int32_t kFinancesLeft = 20;
constexpr int32_t kFinancesTop = 85;
constexpr int32_t kFinancesRightGap = 260;
constexpr int32_t kPowerHeight = 100;
constexpr int32_t kPowerRightGap = 10;

// The dividers.
const char kDividerTexture[] = "divider.bmp";
constexpr float kDividerThickness = 2.0f;
constexpr float kFirstDividerInset = 16.0f;
constexpr float kFirstDividerAbove = 5.0f;
constexpr float kSecondDividerInset = 20.0f;
constexpr float kSecondDividerRise = 8.0f;
constexpr float kThirdDividerRise = 6.0f;

// The frame.
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;

// The description beside the bar.
constexpr float kTextGap = 10.0f;
constexpr float kTextRise = 6.0f;
constexpr int32_t kTextLines = 3;

// The tooltip's anchor from the mouse.
constexpr float kTooltipOffset = 30.0f;

// Stores the size as well as the corners, so Width and Height agree with the rectangle the sprite
// was last placed in.
void SetRect(CTexturedSprite& sprite, float left, float top, float right, float bottom) {
  sprite.Width = right - left;
  sprite.Height = bottom - top;
  sprite.PlaceVerts(left, top, right, bottom);
}

// A name without a definition is reported the first time a slider meets
// it, not once per window opened.
void ReportMissing(const std::string& name) {
  // The set lives as long as the program and is shared by all sliders; insert returns false in
  // second for a name it already holds.
  static std::set<std::string> reported;
  if (!reported.insert(name).second) return;
  TalmericAssert(false, __FILE__, __LINE__, "Slider definition missing: %s", name.c_str());
}

// A slider may be built without an owning window, so null is accepted here.
void TellOwner(GUI_PolicyDetails* window) {
  if (window) window->SetChangesMade(true);
}

// The window parameter is unused and only there to match PanelMaker. The panel is initialised
// before it is returned, as the slider's constructor does no more than add it as a child.
GUI_WindowBase* MoneyPanel(SIM_Policy* policy, const GUI_PolicyDetails* /*window*/) {
  auto* panel = new GUI_PolicyFinances(policy);
  panel->Initialise();
  return panel;
}

// A policy introduced a moment ago has been paid for: its costs show as free.
GUI_WindowBase* PowerPanel(SIM_Policy* policy, const GUI_PolicyDetails* window) {
  // Without a window the policy counts as an existing one, and its normal costs are shown.
  return new GUI_PolicyPower(policy, window && window->BNewPolicy);
}

}  // namespace

// These three are shared by all sliders. A replacement must be set in time: MakeFinances is read
// in the constructor, MakePower in Initialise, and ChangesMade at each change.
GUI_PolicySlider::ChangeHook GUI_PolicySlider::ChangesMade = TellOwner;
GUI_PolicySlider::PanelMaker GUI_PolicySlider::MakeFinances = MoneyPanel;
GUI_PolicySlider::PanelMaker GUI_PolicySlider::MakePower = PowerPanel;

// The policy must not be null, as it is read here; the window may be. Nothing is laid out yet, so
// Initialise has to follow before the first Draw.
GUI_PolicySlider::GUI_PolicySlider(SIM_Policy* policy, GUI_PolicyDetails* window)
    : PPolicy(policy),
      PWindow(window),
      PTooltip(std::make_unique<GUI_Tooltip>(GTranslation::GetString(kTooltipKey), kTooltipDelay)) {
  for (CTexturedSprite* handle : {&SolidHandle, &TargetHandle}) {
    handle->SetTexture(kHandleTexture);
    handle->SetUV(0.0f, 0.0f, kHandleU, kHandleV);
    handle->Width = kHandleWidth;
    handle->Height = kHandleHeight;
  }
  SolidHandle.SetColorGradient(kSolidTop, kSolidBottom);
  TargetHandle.SetVertexColor(kTargetColour);
  for (CTexturedSprite& piece : BarPieces) {
    piece.SetTexture(kBarTexture);
    piece.Height = kBarPieceHeight;
  }
  // The end caps use the first and last quarter of the texture. The middle piece takes the second
  // quarter and is stretched to the bar's length.
  BarPieces[0].SetUV(0.0f, 0.0f, 0.25f, 1.0f);
  BarPieces[1].SetUV(0.25f, 0.0f, 0.5f, 1.0f);
  BarPieces[2].SetUV(0.75f, 0.0f, 1.0f, 1.0f);
  for (CTexturedSprite& divider : Dividers) divider.SetTexture(kDividerTexture);
  Background.SetTexture(kBackgroundTexture);
  Background.AddShadow();
  PledgeMarker.SetTexture(kMarkerTexture);
  PledgeMarker.SetUV(kMarkerRows, kMarkerColumns, kMarkerCell);
  PledgeMarker.Width = kMarkerSize;
  PledgeMarker.Height = kMarkerSize;

  if (MakeFinances) {
    PFinances = MakeFinances(policy, window);
    if (PFinances) AddChild(PFinances);
  }
  const std::string& sliderName = policy->GetSliderName();
  PConfig = GUI_GetPolicySliders()->GetConfig(sliderName);
  if (!PConfig) ReportMissing(sliderName);
  SetName(kElementName);
  // Fixed for the life of the slider, because it decides whether room is kept on the left. The
  // pledge itself is fetched again at each use, and both are tested, since it may be gone by then.
  BHasPledge = policy->GetPledge() != nullptr;
  // Started at the present time so that the first Process counts only the time since construction
  // as key time.
  LastTick = static_cast<float>(PlatformUtils::GetTicks());
  // This is the setting the player last chose, not the policy's present value; without an input
  // neuron it starts at 0. Resize clamps it later through SetValue.
  const SIM_Neuron* input = policy->GetInputNeuron();
  Position = input ? input->GetValue() : 0.0f;
  KeyPosition = Position;
}

GUI_PolicySlider::~GUI_PolicySlider() = default;

// Call once, after construction: each call would make another power panel. The panel is added
// before Resize so that the first layout places it too.
void GUI_PolicySlider::Initialise() {
  if (GetSettings()->GetBool(kCapitalOption) && MakePower) {
    PPower = MakePower(PPolicy, PWindow);
    if (PPower) AddChild(PPower);
  }
  Resize();
}

// Moves only the slider's own state; the caller writes the policy with SetSlider. KeyPosition is
// reset as well, so callers that need the keys' progress must put it back. On a track from 66 to
// 558, 0.5 puts the handle at 66 + 0.5 * 492 = 312.
void GUI_PolicySlider::SetValue(float v) {
  Position = Clamp01(v);
  KeyPosition = Position;
  SolidHandle.PlaceLocal(static_cast<float>(Track.left) + Position * (Track.right - Track.left),
                         static_cast<float>(Bar.top) + kHandleDrop);
}

float GUI_PolicySlider::Snap(float v) const { return PConfig ? PConfig->GetNotchSnap(v) : v; }

std::string GUI_PolicySlider::Description(float v) const {
  return PConfig ? PConfig->GetString(Clamp01(v)) : std::string();
}

// The guard avoids a division by zero before the first layout or in a very narrow panel. On a
// track from 66 to 558, x = 189 gives 123 / 492 = 0.25, which is then snapped.
float GUI_PolicySlider::ValueAtMouse(float x) const {
  const float width = static_cast<float>(Track.right - Track.left);
  if (width <= 0.0f) return Snap(0.0f);
  return Snap(Clamp01((x - static_cast<float>(Track.left)) / width));
}

uint32_t GUI_PolicySlider::PledgeColour(int32_t pledgeType, float target, float position,
                                        uint32_t current) {
  if (pledgeType == SIM_ManifestoPledge::PLEDGE_LOWER)
    return target < position ? kPledgeMissed : kPledgeKept;
  if (pledgeType == SIM_ManifestoPledge::PLEDGE_RAISE)
    return target > position ? kPledgeMissed : kPledgeKept;
  return current;
}

// The order matters: the bar follows from the panel, the track from the bar, and the marker and
// handle from the track.
void GUI_PolicySlider::Resize() {
  const int32_t left = Rect.left;
  const int32_t top = Rect.top;
  const int32_t right = Rect.right;
  const int32_t bottom = Rect.bottom;

  SIM_ManifestoPledge* pledge = PPolicy->GetPledge();
  if (BHasPledge && pledge) {
    // Made once; later layouts only move it. Without a panel (no campaign
    // screens, or a target that is gone) the room stays empty.
    if (!BPledgeAsked) {
      // Set before the result is known, so a null answer is not asked for again at each layout.
      BPledgeAsked = true;
      PPledgePanel = GUI_Host::OpenWindow(GUI_Host::OPENER_PLEDGE,
                                          reinterpret_cast<uintptr_t>(pledge), 0, this);
      // The opener may already have attached the panel to this slider; the parent test keeps it
      // from being added twice.
      if (PPledgePanel && PPledgePanel->PParent != this) AddChild(PPledgePanel);
    }
    if (PPledgePanel)
      PPledgePanel->SetPosition(static_cast<float>(left + kPledgePanelLeft),
                                static_cast<float>(top + kPledgePanelTop),
                                static_cast<float>(left + kPledgeRoom),
                                static_cast<float>(bottom - kPledgePanelBottomGap));
  }
  // Depends on BHasPledge alone, so the layout does not jump if the pledge disappears while the
  // slider is open.
  const int32_t x0 = BHasPledge ? left + kPledgeRoom : left;

  // For a panel from 0 to 800 without a pledge the bar runs from 20 to 600; with one it starts at
  // 200.
  Bar = {x0 + static_cast<int32_t>(kBarLeft), top + kBarTop, right - kBarRightGap,
         top + kBarBottom};
  const float barLeft = static_cast<float>(Bar.left);
  const float barRight = static_cast<float>(Bar.right);
  const float barMiddle = static_cast<float>(Bar.top + Bar.bottom) / 2.0f;
  const float pieceTop = barMiddle - kBarPieceHeight / 2.0f;
  const float pieceBottom = barMiddle + kBarPieceHeight / 2.0f;
  // The cap's centre lies 2 inside the bar's end and the cap is 4 wide, so it covers the first 4
  // pixels and meets the middle piece without overlap.
  SetRect(BarPieces[0], barLeft + kCapInset - kCapWidth / 2.0f, pieceTop,
          barLeft + kCapInset + kCapWidth / 2.0f, pieceBottom);
  SetRect(BarPieces[1], barLeft + kCapWidth, pieceTop, barRight - kCapWidth, pieceBottom);
  SetRect(BarPieces[2], barRight - kCapInset - kCapWidth / 2.0f, pieceTop,
          barRight - kCapInset + kCapWidth / 2.0f, pieceBottom);

  // The track is where the handles' centres may go. The insets are about half a handle, so at
  // either end the handle stays roughly within the bar: 20 to 600 gives 66 to 558.
  Track = {static_cast<int32_t>(barLeft + kTrackLeftInset), Bar.top,
           static_cast<int32_t>(barRight - kTrackRightInset), Bar.bottom};

  FinancesRect = {x0 + kFinancesLeft, top + kFinancesTop, right - kFinancesRightGap, bottom};
  screenkit::Place(PFinances, FinancesRect);
  // Its left edge is the money panel's right edge, where the third divider stands.
  PowerRect = {right - kFinancesRightGap, bottom - kPowerHeight, right - kPowerRightGap, bottom};
  screenkit::Place(PPower, PowerRect);

  // The dividers: above the money panel, across it, and down its right edge.
  const float half = kDividerThickness / 2.0f;
  // For a width of 800 the line is 784 long and centred at 400, leaving 8 on each side. With a
  // pledge it is 604 long and centred at 490, from 188 to 792.
  float firstWidth = static_cast<float>(Width) - kFirstDividerInset;
  float firstMiddle = static_cast<float>(left + right) / 2.0f;
  if (BHasPledge) {
    firstWidth -= static_cast<float>(kPledgeRoom);
    firstMiddle = static_cast<float>(x0 + right) / 2.0f;
  }
  const float firstY = static_cast<float>(FinancesRect.top) - kFirstDividerAbove;
  SetRect(Dividers[0], firstMiddle - firstWidth / 2.0f, firstY - half,
          firstMiddle + firstWidth / 2.0f, firstY + half);
  const float financesMiddleX = static_cast<float>(FinancesRect.left + FinancesRect.right) / 2.0f;
  const float financesMiddleY = static_cast<float>(FinancesRect.top + FinancesRect.bottom) / 2.0f;
  const float secondWidth =
      static_cast<float>(FinancesRect.right - FinancesRect.left) - kSecondDividerInset;
  const float secondY = financesMiddleY - kSecondDividerRise;
  SetRect(Dividers[1], financesMiddleX - secondWidth / 2.0f, secondY - half,
          financesMiddleX + secondWidth / 2.0f, secondY + half);
  CTexturedSprite& third = Dividers[2];
  // Built as a horizontal strip as long as the money panel is high, then turned upright. The angle
  // is cleared first so that each layout turns it from the same start.
  third.Width = static_cast<float>(FinancesRect.bottom - FinancesRect.top);
  third.Height = kDividerThickness;
  third.Angle = 0.0f;
  third.Rotate(90.0f);
  third.PlaceLocal(static_cast<float>(FinancesRect.right), financesMiddleY - kThirdDividerRise);

  Background.SetPosition(Rect, kBackgroundCorner, true);

  // The marker uses the same track mapping as the handles, but its target is not snapped to a
  // notch.
  if (BHasPledge && pledge)
    PledgeMarker.PlaceLocal(
        static_cast<float>(Track.left) + pledge->GetTargetValue() * (Track.right - Track.left),
        static_cast<float>(Track.top + Track.bottom) / 2.0f);
  // A layout while a key is held keeps the key's progress toward the next
  // notch.
  const float keyPosition = KeyPosition;
  SetValue(Position);
  KeyPosition = keyPosition;
  GUI_WindowBase::Resize();
}

void GUI_PolicySlider::TellWindow() {
  if (ChangesMade) ChangesMade(PWindow);
}

void GUI_PolicySlider::Process() {
  const APP_Input* input = GetInput();
  const float now = static_cast<float>(PlatformUtils::GetTicks());
  const float mouseX = input->MouseX;
  const float mouseY = input->MouseY;
  // Gates the start of a drag and the keys; a drag already under way goes on until the button is
  // released.
  const bool allowed = GUI_GetFeatureManager()->IsButtonAllowed(kElementName);

  if (BSliding && !input->BLeftDown) {
    BSliding = false;
  } else if (!BSliding && input->BLeftDown && SolidHandle.IsPointInside(mouseX, mouseY) &&
             allowed) {
    BSliding = true;
    // The owner is told at the press, even if the drag then ends on the same notch.
    TellWindow();
  }

  if (BSliding) {
    // The handle's centre follows the mouse wherever the handle was gripped. The comparison below
    // keeps the policy from being written again while the mouse stays on one notch.
    const float v = ValueAtMouse(mouseX);
    if (v != Position) {
      SetValue(v);
      PPolicy->SetSlider(v);
    }
  } else {
    // The keys step an unsnapped position of their own and write its snap,
    // so a held key crosses a notch however short each frame is.
    const float steps = (now - LastTick) / kKeyStepMs;
    // A 24 ms frame gives 2 steps, a move of 0.02. With notches 0.25 apart and a snap to the
    // nearest, 16 ms frames move about 0.0133 each, so the tenth one passes the halfway point.
    if (allowed) {
      const bool keys[2] = {input->KeyDown(kLeftKey), input->KeyDown(kRightKey)};
      // With both keys down the left step is applied first and the right one undoes it, except
      // near 0, where the left step is clamped.
      for (int32_t k = 0; k < 2; ++k) {
        if (!keys[k]) continue;
        const float moved = k == 0 ? std::max(0.0f, KeyPosition - kKeyStep * steps)
                                   : std::min(1.0f, KeyPosition + kKeyStep * steps);
        // Stored before the snap is compared, so progress is kept in frames that cross no notch.
        KeyPosition = moved;
        const float v = Snap(moved);
        if (v == Position) continue;
        SetValue(v);
        // SetValue has just reset this to the snapped value; without restoring it, the part of the
        // step beyond the snap would be lost or added.
        KeyPosition = moved;
        PPolicy->SetSlider(v);
        TellWindow();
      }
    }
    // Reached only when no drag is under way, so dragging does not keep the tooltip up. It is
    // anchored 30 to the right of the mouse and 30 above it.
    if (SolidHandle.IsPointInside(mouseX, mouseY) || TargetHandle.IsPointInside(mouseX, mouseY)) {
      PTooltip->Ping(false);
      PTooltip->ReCalcPosition(mouseX + kTooltipOffset, mouseY - kTooltipOffset);
    }
  }
  // Queued every frame, so that the tooltip fades once the mouse has gone.
  PTooltip->Draw();
  // Updated during a drag too; otherwise the whole drag would count as key time once it ended.
  LastTick = now;
  if (SolidHandle.IsPointInside(mouseX, mouseY)) SetCursorClickable();
}

// A hidden slider returns before Process and so takes no input. Process runs ahead of the drawing
// so that text and marker show this frame's setting.
void GUI_PolicySlider::Draw() {
  if (!BVisible) return;
  Process();
  Background.Draw();
  for (CTexturedSprite& divider : Dividers) divider.Draw();
  DrawDescription();
  DrawBar();
  DrawChildren();
}

void GUI_PolicySlider::DrawDescription() {
  const SIM_Neuron* input = PPolicy->GetInputNeuron();
  // Describes the setting rather than the policy's present value, so the text changes at once
  // while the player drags.
  const std::string text = Description(input ? input->GetValue() : Position);
  if (text.empty()) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* engine = GetTextEngine();
  const float boxLeft = static_cast<float>(Bar.right) + kTextGap;
  // The space between the bar's end and the panel's right edge, less a gap on both sides: 200 - 20
  // = 180 with the usual layout.
  const float boxWidth = static_cast<float>(Rect.right - Bar.right) - 2.0f * kTextGap;
  if (boxWidth <= 0.0f) return;
  // One wrapped letter measures a line. Capping the height at three lines keeps a longer text, cut
  // by the same limit below, centred beside the bar.
  const float lineHeight = engine->GetWrappedHeight("X", boxWidth);
  const float height =
      std::min(engine->GetWrappedHeight(text.c_str(), boxWidth), lineHeight * kTextLines);
  const float middle = static_cast<float>(Bar.top + Bar.bottom) / 2.0f - kTextRise;
  engine->AddWrappedString(text, boxLeft, middle - height / 2.0f, boxWidth,
                           GUI_Host::TextColourBlack, kTextLines, LibTextEngine::ALIGN_CENTRE);
  engine->ProcessTextQueue(-1);
}

void GUI_PolicySlider::DrawBar() {
  for (CTexturedSprite& piece : BarPieces) piece.Draw();

  GEngine* engine = GEngine::GetEngine();
  const int32_t notches = PConfig ? PConfig->GetNotches() : 0;
  // Two notches are the least that have a distance between them, and the test also keeps the
  // divisor below above zero. Five notches on a track of 492 stand 123 apart.
  if (notches >= 2) {
    const int32_t gap = (Track.right - Track.left) / (notches - 1);
    for (int32_t i = 0; i < notches; ++i) {
      const float x = static_cast<float>(Track.left + i * gap);
      const RECT mark = {static_cast<int32_t>(x - kNotchWidth / 2.0f), Bar.top - kNotchReach,
                         static_cast<int32_t>(x + kNotchWidth / 2.0f), Bar.bottom + kNotchReach};
      engine->FillRect(&mark, kNotchFill);
      engine->FrameRect(&mark, kNotchFrame);
    }
  }

  // The grey handle where the policy is heading, the blue one where it is.
  const float trackWidth = static_cast<float>(Track.right - Track.left);
  // Whole pixels, to suit the point filter set for the handles below.
  const float y = std::floor(static_cast<float>(Bar.top) + kHandleDrop);
  const SIM_Neuron* input = PPolicy->GetInputNeuron();
  float heading = Position;
  // The prediction comes from the input neuron's first output; without a neuron or an output the
  // grey handle falls back to Position.
  if (input && !input->GetOutputs().empty())
    heading = input->GetOutputs().front()->PredictFinalEffect();
  engine->SetPointFilter();
  TargetHandle.PlaceLocal(std::floor(Track.left + Snap(Clamp01(heading)) * trackWidth), y);
  TargetHandle.Draw();
  // Overrides the place SetValue gave the handle. During a drag the blue handle is therefore drawn
  // at the policy's present value, while Position follows the mouse.
  SolidHandle.PlaceLocal(std::floor(Track.left + Snap(Clamp01(PPolicy->GetValue())) * trackWidth),
                         y);
  SolidHandle.Draw();
  // Restored so that the point filter applies to the two handles and not to what is drawn next.
  engine->SetLinearFilter();

  const SIM_ManifestoPledge* pledge = PPolicy->GetPledge();
  if (BHasPledge && pledge) {
    // Read back from the sprite so that a pledge type with no colour rule keeps the marker as it
    // is. The colour is judged by Position, so it can change during a drag.
    const uint32_t current = PledgeMarker.Verts[BaseSprite::TOP_LEFT].colour;
    PledgeMarker.SetVertexColor(
        PledgeColour(pledge->GetType(), pledge->GetTargetValue(), Position, current));
    PledgeMarker.Draw();
  }
}
