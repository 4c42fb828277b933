/*
 * Builds, lays out and draws one row for a neural effect: a neuron's name, a bar for the current
 * value, a second bar for the value it is heading for, and an inertia label. The constructor reads
 * the effect and settles values, colours, texts and icon. Initialise then works out the places
 * from the strip's rectangle, so PlaceRow sets the rectangle before calling it. Current and Final
 * are the shared state: SetValues clamps them and refreshes colours and tooltip, and the layout
 * functions turn them into sprite pieces. Two-sided bars are laid out at every draw, multiplier
 * bars in Initialise.
 */
#include "GUI_EffectStrip.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_Transitions.h"
#include "SIM_DilemmaManager.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_MinisterManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The bar area inside the strip: it starts at half the strip's width (at
// most this far in), leaves room on the right for the inertia label and
// sits this far inside the strip's top and bottom.
constexpr int32_t kBarMaxStart = 250;
constexpr int32_t kBarRightRoom = 55;
constexpr int32_t kBarInset = 6;
// The background's caps and height.
constexpr float kCapWidth = 32.0f;
constexpr float kBackgroundHeight = 26.0f;
constexpr float kBarHeight = 21.0f;
// The inertia label's place, from the strip's right edge and its top and
// bottom.
constexpr int32_t kInertiaLeft = 50;
constexpr int32_t kInertiaRight = 4;
constexpr int32_t kInertiaInset = 4;
// The kind icon: its size, its centre from the strip's corner, and the room
// the name keeps before the bar with and without it.
constexpr float kIconSize = 22.0f;
// Equals kIconSize / 32 (22 / 32), so the two should change together.
constexpr float kIconUV = 0.6875f;
constexpr int32_t kIconCentreX = 21;
constexpr int32_t kIconCentreY = 14;
// The room and the text's left offset belong together: 42 + (bar start - 52) and 10 + (bar start -
// 20) both end the name 10 pixels before the bar.
constexpr int32_t kNameRoomWithIcon = 52;
constexpr int32_t kNameRoomPlain = 20;
constexpr float kNameLeftWithIcon = 42.0f;
constexpr float kNameLeftPlain = 10.0f;
constexpr float kNameTop = 3.0f;
// The two-sided bar: a start piece only once the bar is this long, and the
// widths of the start and end pieces.
constexpr float kStartPieceFrom = 20.0f;
constexpr float kStartPieceWidth = 4.0f;
constexpr float kEndPieceWidth = 16.0f;
// The multiplier bar's caps, and the texture width a cap covers.
constexpr float kMultiplyCap = 16.0f;
constexpr float kMultiplyTexels = 32.0f;
// The two V limits equal kBarHeight / 32 and kBackgroundHeight / 32 (21 / 32 and 26 / 32), so a
// new height needs a new limit.
constexpr float kBarV = 0.65625f;
constexpr float kBackgroundV = 0.8125f;
constexpr uint32_t kTextColour = 0xFF3D3D3D;

constexpr LibColor kWhite = {255, 255, 255, 255};
constexpr LibColor kHighlight = {0, 0, 0, 32};
constexpr LibColor kIconColour = {0, 0, 0, 255};
// The gradients: gains green, losses red, multipliers grey; the final bar
// lighter than the current one.
constexpr LibColor kGainTop = {118, 218, 63, 255};
constexpr LibColor kGainBottom = {92, 157, 32, 255};
constexpr LibColor kLossTop = {234, 39, 39, 255};
constexpr LibColor kLossBottom = {157, 32, 32, 255};
constexpr LibColor kMultiplyTop = {118, 118, 118, 255};
constexpr LibColor kMultiplyBottom = {92, 92, 92, 255};
constexpr LibColor kFinalGainTop = {168, 255, 113, 255};
constexpr LibColor kFinalGainBottom = {142, 207, 82, 255};
constexpr LibColor kFinalLossTop = {255, 89, 89, 255};
constexpr LibColor kFinalLossBottom = {207, 82, 82, 255};
constexpr LibColor kFinalMultiplyTop = {168, 168, 168, 255};
constexpr LibColor kFinalMultiplyBottom = {142, 142, 142, 255};

constexpr float kMouseOverVolume = 0.25f;

// NoNaN has to come first: std::min(1.0f, NaN) returns 1.0f, which would show as a full gain.
float Clamp(float v) { return std::max(-1.0f, std::min(1.0f, NoNaN(v))); }

// Expects left <= right, while uL may be larger than uR to mirror the art. A piece of no width is
// marked as not shown.
GUI_EffectStrip::Piece MakePiece(float left, float right, float uL, float uR) {
  GUI_EffectStrip::Piece piece;
  piece.left = left;
  piece.right = right;
  piece.uL = uL;
  piece.uR = uR;
  piece.vT = 0.0f;
  piece.vB = kBarV;
  piece.shown = right > left;
  return piece;
}

// Turns edges into a size and a centre: a piece from 200 to 204 becomes 4 wide around 202. Pieces
// of no width are written too, so that DrawBar does not find a width left from an earlier value.
void PlaceSprite(BaseSprite* sprite, const GUI_EffectStrip::Piece& piece, float cy) {
  sprite->SetUV(piece.uL, piece.vT, piece.uR, piece.vB);
  sprite->Width = piece.right - piece.left;
  sprite->Height = kBarHeight;
  sprite->PlaceLocal((piece.left + piece.right) / 2.0f, cy);
  sprite->ClampTexelsToPixels();
}

void PlaceCentred(BaseSprite* sprite, float width, float height, float x, float y) {
  sprite->Width = width;
  sprite->Height = height;
  sprite->PlaceLocal(x, y);
  sprite->ClampTexelsToPixels();
}

bool IsGrudge(const SIM_Neuron* neuron) {
  return neuron && neuron->GetType() == SIM_Neuron::NEURON_GRUDGE;
}

// The policy whose income the neuron is, or null: a cost neuron has none
// to ask, so a "_cost" target never multiplies.
SIM_Policy* IncomePolicy(const SIM_Neuron* target) {
  // The target must not be null. A name made of the suffix alone is turned away as well, since
  // nothing would be left to look up.
  const std::string& name = target->GetName();
  const std::string suffix = GUI_EffectStrip::kIncomeSuffix;
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return nullptr;
  return SIM_GetPolicyManager()->GetPolicy(name.substr(0, name.size() - suffix.size()));
}

// The policy that drives the effect, when it is an active policy.
SIM_Policy* ActivePolicyHost(const SIM_NeuralEffect* effect) {
  // The type test is what permits the cast. It also guards PredictFinal, which casts the same host
  // without asking.
  SIM_Neuron* host = effect->GetHost();
  if (!host || host->GetType() != SIM_Neuron::NEURON_POLICY || !host->IsActive()) return nullptr;
  return static_cast<SIM_Policy*>(host);
}

}  // namespace

// A hook asked by CheckClick before it opens details. Null means there is nothing to ask, and an
// answer of false calls the opening off.
GUI_EffectStrip::PolicyWindowCloser GUI_EffectStrip::PClosePolicyWindow = nullptr;

// --- The inertia label ----------------------------------------------------------------

std::string GUI_Inertia::TextFor(int32_t turns) { return "(" + std::to_string(turns) + ")"; }

GUI_Inertia::GUI_Inertia(int32_t turns)
    : Text(TextFor(turns)),
      PTooltip(std::make_unique<GUI_Tooltip>(GTranslation::GetString(kTooltipKey),
                                             GUI_EffectStrip::kTooltipDelay)) {
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

GUI_Inertia::~GUI_Inertia() = default;

void GUI_Inertia::Draw() {
  if (!BVisible) return;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Text, static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                                  GUI_Host::TextColourBlack, static_cast<float>(Width),
                                  LibTextEngine::ALIGN_CENTRE);
  GetTextEngine()->ProcessTextQueue(-1);
  // Renewed at each draw while the mouse is over the label. The tooltip is drawn after the text
  // has been flushed, so it lies on top.
  if (MouseInside()) PTooltip->Ping(false);
  PTooltip->Draw();
}

// --- The strip ------------------------------------------------------------------------

bool GUI_EffectStrip::IsPledgeGrudge(const SIM_Neuron* neuron) {
  // CalculateClickable and CheckClick both use this test, so a row made clickable as a pledge is
  // also opened as one.
  return IsGrudge(neuron) && neuron->GetName().find(kPledgeMark) != std::string::npos;
}

// The bar grows from the middle of the area. For an area from 100 to 300 and a value of 0.5, the
// length is 50 and the pieces run 200 to 204, 204 to 234 and 234 to 250. For -0.5 they run the
// other way and end at 150.
GUI_EffectStrip::Bar GUI_EffectStrip::LayOutTwoSided(const RECT& area, float value) {
  const int32_t half = (area.right - area.left) / 2;
  const float x0 = static_cast<float>(area.left + half);
  const float length = static_cast<float>(half) * std::fabs(value);
  // The limit of 20 is the start piece plus the end piece (4 + 16), so at exactly 20 the middle is
  // empty. A bar of 19 has no start piece and splits into 3 and 16. Below 16 the end piece is the
  // whole bar and its art is squeezed, as the U range stays the same.
  const float start = length >= kStartPieceFrom ? kStartPieceWidth : 0.0f;
  const float end = std::min(length, kEndPieceWidth);
  const float middle = std::max(0.0f, length - (end + start));
  const float widths[3] = {start, middle, end};
  const float uv[3][2] = {{0.0f, 0.125f}, {0.25f, 0.5f}, {0.5f, 1.0f}};
  const bool loss = value < 0.0f;
  Bar bar;
  float at = x0;
  for (int32_t k = 0; k < 3; ++k) {
    // A loss grows to the left with the art mirrored.
    const float next = loss ? at - widths[k] : at + widths[k];
    const float uL = loss ? uv[k][1] : uv[k][0];
    const float uR = loss ? uv[k][0] : uv[k][1];
    // MakePiece wants its edges in ascending order, whichever way the bar grows.
    bar.pieces[k] = MakePiece(std::min(at, next), std::max(at, next), uL, uR);
    at = next;
  }
  return bar;
}

// The bar grows from the left edge, in whole pixels. In an area 200 wide, 0.05 gives 10 pixels and
// one piece, 0.1 gives 20 and two pieces (16 + 4), and 0.5 gives 100 and three (16 + 68 + 16).
GUI_EffectStrip::Bar GUI_EffectStrip::LayOutMultiply(const RECT& area, float value) {
  const float left = static_cast<float>(area.left);
  const float length = std::round(static_cast<float>(area.right - area.left) * value);
  Bar bar;
  // Written as a negation so that NaN is caught along with zero and negative lengths.
  if (!(length > 0.0f)) return bar;
  if (length < kMultiplyCap) {
    // A short cap shows less of the art instead of squeezing it: 10 pixels take U from 1 to 1 - 10
    // / 32 = 0.6875.
    bar.pieces[0] = MakePiece(left, left + length, 1.0f, 1.0f - length / kMultiplyTexels);
    return bar;
  }
  // The left cap is the right cap's art mirrored, hence U running from 1 down to 0.5.
  bar.pieces[0] = MakePiece(left, left + kMultiplyCap, 1.0f, 0.5f);
  if (length < 2.0f * kMultiplyCap) {
    const float end = length - kMultiplyCap;
    bar.pieces[2] =
        MakePiece(left + kMultiplyCap, left + length, 0.5f, 0.5f + end / kMultiplyTexels);
    return bar;
  }
  bar.pieces[1] = MakePiece(left + kMultiplyCap, left + length - kMultiplyCap, 0.25f, 0.5f);
  bar.pieces[2] = MakePiece(left + length - kMultiplyCap, left + length, 0.5f, 1.0f);
  return bar;
}

// The longer bar goes underneath so that the shorter one stays visible: 0.2 now and 0.5 later puts
// the final bar under. Equal lengths on opposite sides, such as 0.3 and -0.3, count as final
// under.
GUI_EffectStrip::BARORDER GUI_EffectStrip::OrderOf(float current, float final) {
  if (final == current) return BARS_CURRENT_ONLY;
  return std::fabs(current) <= std::fabs(final) ? BARS_FINAL_UNDER : BARS_CURRENT_UNDER;
}

std::string GUI_EffectStrip::ValueText(float value, bool multiply) {
  // The percent sign belongs to the second form alone: a multiplier of 0.5 is shown as itself
  // after "X ", while a plain 0.25 is scaled to 25 percent. A multiplier of zero or less takes the
  // percent form.
  const std::string text = multiply && value > 0.0f ? "X " + FormatFloatC(value, 2)
                                                    : FormatSignedC(value * 100.0f, 2).text + "%";
  return text.substr(0, Utf8CutBytes(text, kValueTextLimit - 1));
}

// The caller passes the result back as last the next time. With the mouse on no strip, last is
// returned unchanged, so leaving a row and coming back to it makes no second sound. The pointer
// last is compared but not read through.
const GUI_EffectStrip* GUI_EffectStrip::SoundMouseOver(const std::vector<GUI_EffectStrip*>& shown,
                                                       const GUI_EffectStrip* last) {
  for (const GUI_EffectStrip* strip : shown) {
    if (!strip->MouseInside()) continue;
    if (strip != last) GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    return strip;
  }
  return last;
}

void GUI_EffectStrip::SetUpScrollBar(GUI_ScrollingWindow* bar, int32_t total, int32_t whole) {
  if (!bar) return;
  bar->Setup(static_cast<float>(total), static_cast<float>(whole));
  // Rows of 300 in a window of 200 leave 100 to scroll. When everything fits, the result is zero
  // or less and the bar is hidden.
  bar->SetMaxScrollPos(total - whole);
  bar->BVisible = bar->MaxScrollPos > 0;
}

GUI_EffectStrip::GUI_EffectStrip(SIM_NeuralEffect* effect, bool inputs, bool invert)
    : PEffect(effect), BInputs(inputs), BInvert(invert) {
  // The row shows the far end of the effect: where it comes from in a list of inputs, where it
  // goes in a list of outputs. A null effect has neither and ends the constructor just below.
  PTargetNeuron = effect ? (inputs ? effect->GetHost() : effect->GetTarget()) : nullptr;
  TalmericAssert(PTargetNeuron != nullptr, __FILE__, __LINE__, "PTargetNeuron");
  if (!PTargetNeuron) return;
  const SIM_Neuron* target = effect->GetTarget();
  // The multiplier tests come before the first SetValues, which picks its colours by BMultiply.
  if (PTargetNeuron->GetCombineMode() == SIM_Neuron::COMBINE_PRODUCT) BMultiply = true;
  if (target && target->GetType() == SIM_Neuron::NEURON_POLICY_FINANCE) {
    const SIM_Policy* policy = IncomePolicy(target);
    if (policy && policy->IsFlagSet(kMultiplyFlag)) BMultiply = true;
  }
  // CheckClick asks the feature manager about this name.
  SetName(kNamePrefix + PTargetNeuron->GetName());
  // The first tooltip carries the full name, which the row itself may show cropped. The second is
  // filled by UpdateTooltips and must exist before SetValues runs.
  PTooltips[0] = std::make_unique<GUI_Tooltip>(PTargetNeuron->GetGUIName().c_str(), kTooltipDelay);
  PTooltips[1] = std::make_unique<GUI_Tooltip>("", kTooltipDelay);
  for (std::unique_ptr<GUI_Tooltip>& tooltip : PTooltips)
    tooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;

  const float v = BInvert ? -effect->GetEffect() : effect->GetEffect();
  // Forced, so that colours and tooltip are set even when the value equals what the members
  // started with.
  SetValues(v, v, true);

  backgroundTexture_.SetTexture(kBackgroundTexture);
  barTexture_.SetTexture(kBarTexture);
  BaseSprite* background[3] = {&BackgroundLeft, &BackgroundMiddle, &BackgroundRight};
  BaseSprite* highlight[3] = {&HighlightLeft, &HighlightMiddle, &HighlightRight};
  // The highlight uses the same texture parts as the background, so Draw can paint both from one
  // texture.
  const float uL[3] = {0.0f, 0.25f, 0.75f};
  const float uR[3] = {0.25f, 0.5f, 1.0f};
  for (int32_t k = 0; k < 3; ++k) {
    background[k]->SetUV(uL[k], 0.0f, uR[k], kBackgroundV);
    background[k]->Width = kCapWidth;
    background[k]->Height = kBackgroundHeight;
    background[k]->SetVertexColor(kWhite);
    highlight[k]->SetUV(uL[k], 0.0f, uR[k], kBackgroundV);
    highlight[k]->SetVertexColor(kHighlight);
  }
  Icon.SetUV(0.0f, 0.0f, kIconUV, kIconUV);
  Icon.Width = kIconSize;
  Icon.Height = kIconSize;
  Icon.SetVertexColor(kIconColour);
  // Initialise puts every child in the label's place, so a further child would land on top of this
  // one.
  AddChild(new GUI_Inertia(effect->GetInertia()));

  CalculateClickable();
  CurrentLabel = GTranslation::GetString(kCurrentLabelKey);
  FinalLabel = GTranslation::GetString(kFinalLabelKey);
  UpdateTooltips();

  // A policy's effect heads for what the slider now asks, at full
  // implementation and with no inertia left.
  if (ActivePolicyHost(effect)) {
    // The effect and the host's outputs are worked out before the prediction and again after it,
    // in reverse order. Current is passed back as it was, so Final is the only value that can
    // change here.
    effect->CalculateCurrentEffect();
    effect->GetHost()->UpdateOutputs();
    SetValues(Current, PredictFinal(), false);
    effect->GetHost()->UpdateOutputs();
    effect->CalculateCurrentEffect();
  }
  // Has to be done before Initialise, which reads BIcon to decide how much room the name gets.
  ChooseIcon();
}

GUI_EffectStrip::~GUI_EffectStrip() = default;

// Call this only when ActivePolicyHost has accepted the effect, as the host is cast unchecked. A
// policy without an input neuron is predicted from its own value. The result is inverted like
// Current, so the two can be compared.
float GUI_EffectStrip::PredictFinal() const {
  const SIM_Policy* policy = static_cast<const SIM_Policy*>(PEffect->GetHost());
  const SIM_Neuron* slider = policy->GetInputNeuron();
  const float input = slider ? slider->GetValue() : policy->GetValue();
  const float final = PEffect->PredictEffectFromInput(input);
  return BInvert ? -final : final;
}

// The first match wins. The target's kind is looked at before the host, so a grudge that acts on
// an income gets the income icon. If nothing matches, the row has no icon.
void GUI_EffectStrip::ChooseIcon() {
  const SIM_Neuron* target = PEffect->GetTarget();
  const SIM_Neuron* host = PEffect->GetHost();
  iconTexture_.clear();
  const int32_t targetType = target ? target->GetType() : SIM_Neuron::NEURON_NONE;
  if (targetType == SIM_Neuron::NEURON_POLICY_FINANCE ||
      targetType == SIM_Neuron::NEURON_VOTERTYPE_INCOME) {
    iconTexture_ = kIncomeIcon;
  } else if (targetType == SIM_Neuron::NEURON_VOTERTYPE_FREQ ||
             (target && (target->GetName() == "_global_socialism" ||
                         target->GetName() == "_global_liberalism"))) {
    iconTexture_ = kMembershipIcon;
  } else if (IsGrudge(host)) {
    // Within grudges, ministers are tried before dilemmas and dilemmas before events, the last two
    // by the grudge's name.
    if (SIM_GetMinisters()->IsMinisterialGrudge(static_cast<const SIM_Grudge*>(host)))
      iconTexture_ = kMinisterIcon;
    else if (SIM_GetDilemmaManager()->GetDilemma(host->GetName()))
      iconTexture_ = kDilemmaIcon;
    else if (SIM_GetEventManager()->GetEvent(host->GetName()))
      iconTexture_ = kEventIcon;
  }
  BIcon = !iconTexture_.empty();
  if (BIcon) Icon.SetTexture(iconTexture_);
}

void GUI_EffectStrip::Initialise() {
  const int32_t left = Rect.left;
  const int32_t top = Rect.top;
  const int32_t right = Rect.right;
  const int32_t bottom = Rect.bottom;
  // A strip 600 wide starting at 0 has its bar from 250 to 545, since half the width exceeds the
  // limit. One 400 wide has it from 200 to 345.
  const int32_t barLeft = left + std::min(Width / 2, kBarMaxStart);
  BarRect = {barLeft, top + kBarInset, right - kBarRightRoom, bottom - kBarInset};

  const float cy = static_cast<float>((top + bottom) / 2);
  const float barWidth = static_cast<float>(BarRect.right - BarRect.left);
  // The 16 is half of kCapWidth, which brings the caps' outer edges onto the bar's ends.
  PlaceCentred(&BackgroundLeft, kCapWidth, kBackgroundHeight, static_cast<float>(barLeft) + 16.0f,
               cy);
  PlaceCentred(&BackgroundRight, kCapWidth, kBackgroundHeight,
               static_cast<float>(BarRect.right) - 16.0f, cy);
  // One pixel wider than the gap between the caps, so it overlaps them: a bar 295 wide gets a
  // middle of 295 - 64 + 1 = 232.
  PlaceCentred(&BackgroundMiddle, barWidth - 2.0f * kCapWidth + 1.0f, kBackgroundHeight,
               static_cast<float>(BarRect.left + BarRect.right) / 2.0f, cy);

  for (GUI_WindowBase* child : Children)
    child->SetPosition(
        static_cast<float>(right - kInertiaLeft), static_cast<float>(top + kInertiaInset),
        static_cast<float>(right - kInertiaRight), static_cast<float>(bottom - kInertiaInset));

  const float h = static_cast<float>(Height);
  const float w = static_cast<float>(Width);
  const float middleY = static_cast<float>(top) + h / 2.0f;
  // The highlight's caps are squares as high as the strip. At 600 by 28 they are 28 wide and the
  // middle fills the other 544.
  PlaceCentred(&HighlightLeft, h, h, static_cast<float>(left) + h / 2.0f, middleY);
  PlaceCentred(&HighlightMiddle, w - 2.0f * h, h, static_cast<float>(left) + w / 2.0f, middleY);
  PlaceCentred(&HighlightRight, h, h, static_cast<float>(right) - h / 2.0f, middleY);

  int32_t room = barLeft - kNameRoomPlain - left;
  if (BIcon) {
    PlaceCentred(&Icon, kIconSize, kIconSize, static_cast<float>(left + kIconCentreX),
                 static_cast<float>(top + kIconCentreY));
    room = barLeft - kNameRoomWithIcon - left;
  }
  std::string name = PTargetNeuron ? PTargetNeuron->GetGUIName() : std::string();
  // Selected before cropping so that the name is measured in the font that Draw uses.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  name = GetTextEngine()->GetCroppedToDots(room, name);
  DisplayName.AddQueueString(
      name, static_cast<float>(left) + (BIcon ? kNameLeftWithIcon : kNameLeftPlain),
      static_cast<float>(top) + kNameTop, kTextColour, 0.0f, LibTextEngine::ALIGN_LEFT);

  // The two hover areas meet at the bar's left edge and use the strip's full height. ProcessInput
  // counts left and top edges as inside, right and bottom edges as outside, so a point is in one
  // area at most.
  NameArea = {left, top, barLeft, bottom};
  BarArea = {barLeft, top, BarRect.right, bottom};

  // Draw lays out the two-sided bars itself but leaves multiplier bars alone, so they get their
  // places here. The final value comes first, because the pieces are cut from the clamped results.
  if (BMultiply && PEffect) {
    const float final = PEffect->PredictInertialessEffect();
    SetValues(Current, BInvert ? -final : final, false);
    PositionMultiply(Current, &CurrentStart, &CurrentMiddle, &CurrentEnd);
    PositionMultiply(Final, &FinalStart, &FinalMiddle, &FinalEnd);
  }
}

void GUI_EffectStrip::PlaceRow(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
              static_cast<float>(bottom));
  Initialise();
}

void GUI_EffectStrip::SetValues(float current, float final, bool force) {
  current = Clamp(current);
  final = Clamp(final);
  bool changed = false;
  // Compared after clamping, so going from 1.3 to 1.8 counts as no change. A value of zero takes
  // the loss colours, but its bar has no length.
  if (force || current != Current) {
    Current = current;
    CurrentTop = BMultiply ? kMultiplyTop : (current > 0.0f ? kGainTop : kLossTop);
    CurrentBottom = BMultiply ? kMultiplyBottom : (current > 0.0f ? kGainBottom : kLossBottom);
    changed = true;
  }
  if (force || final != Final) {
    Final = final;
    FinalTop = BMultiply ? kFinalMultiplyTop : (final > 0.0f ? kFinalGainTop : kFinalLossTop);
    FinalBottom =
        BMultiply ? kFinalMultiplyBottom : (final > 0.0f ? kFinalGainBottom : kFinalLossBottom);
    changed = true;
  }
  // The text is rebuilt only on a change, which spares work when UpdateEffect calls this every
  // frame.
  if (changed) UpdateTooltips();
  ApplyGradients();
}

void GUI_EffectStrip::ApplyGradients() {
  for (BaseSprite* piece : {&CurrentStart, &CurrentMiddle, &CurrentEnd})
    piece->SetColorGradient(CurrentTop, CurrentBottom);
  for (BaseSprite* piece : {&FinalStart, &FinalMiddle, &FinalEnd})
    piece->SetColorGradient(FinalTop, FinalBottom);
}

// Called every frame by the policy window's effects panel, so the bars
// follow the slider while it is dragged.
void GUI_EffectStrip::UpdateEffect() {
  if (!PEffect) return;
  PEffect->CalculateCurrentEffect();
  SIM_Neuron* host = PEffect->GetHost();
  if (host) host->UpdateOutputs();
  // Passing Current back leaves the present bar alone and moves the final one. For a host that is
  // not an active policy, the strip's values stay as they are.
  if (ActivePolicyHost(PEffect)) SetValues(Current, PredictFinal(), false);
  PEffect->CalculateCurrentEffect();
}

void GUI_EffectStrip::UpdateTooltips() {
  TalmericAssert(PTooltips[1] != nullptr, __FILE__, __LINE__, "PTooltips[1]");
  if (!PTooltips[1]) return;
  const std::string current = ValueText(Current, BMultiply);
  std::string text = current;
  // The labels appear only when the two values differ; otherwise the tooltip holds the bare value.
  if (Final != Current)
    text = CurrentLabel + ": " + current + " " + FinalLabel + ": " + ValueText(Final, BMultiply);
  PTooltips[1]->SetText(text.substr(0, Utf8CutBytes(text, kTooltipLimit - 1)).c_str());
}

const std::string& GUI_EffectStrip::ValueTooltipText() const {
  // Static, so that the returned reference stays valid when there is no tooltip text to refer to.
  static const std::string kNone;
  return PTooltips[1] && !PTooltips[1]->Lines.empty() ? PTooltips[1]->Lines.front() : kNone;
}

// Only the kinds of neuron listed here lead to details, and only while active. The global in the
// year's slot is an ordinary value by type and has to be excluded by identity.
void GUI_EffectStrip::CalculateClickable() {
  BClickable = false;
  if (PTargetNeuron) {
    switch (PTargetNeuron->GetType()) {
      case SIM_Neuron::NEURON_SITUATION:
      case SIM_Neuron::NEURON_SIMVALUE:
      case SIM_Neuron::NEURON_VOTERTYPE:
      case SIM_Neuron::NEURON_POLICY:
      case SIM_Neuron::NEURON_PERCEPTION: {
        const SIM_Simulation* simulation = SIM_GetSimulation();
        const bool year = simulation && simulation->GetGlobal(kYearGlobalSlot) == PTargetNeuron;
        BClickable = PTargetNeuron->IsActive() && !year;
        break;
      }
      default:
        break;
    }
  }
  // Comes after the switch on purpose: it makes a pledge's row clickable whatever the shown
  // neuron's type or state decided above.
  if (PEffect && IsPledgeGrudge(PEffect->GetHost())) BClickable = true;
}

// Needs BarRect, so Initialise must have run. It works from the value alone, which lets Draw call
// it afresh each time.
void GUI_EffectStrip::PrepareSpriteBar(float value, BaseSprite* start, BaseSprite* middle,
                                       BaseSprite* end) const {
  const Bar bar = LayOutTwoSided(BarRect, value);
  const float cy = static_cast<float>(BarRect.top + BarRect.bottom) / 2.0f;
  BaseSprite* sprites[3] = {start, middle, end};
  for (int32_t k = 0; k < 3; ++k) PlaceSprite(sprites[k], bar.pieces[k], cy);
}

void GUI_EffectStrip::PositionMultiply(float value, BaseSprite* start, BaseSprite* middle,
                                       BaseSprite* end) const {
  const Bar bar = LayOutMultiply(BarRect, value);
  const float cy = static_cast<float>(BarRect.top + BarRect.bottom) / 2.0f;
  BaseSprite* sprites[3] = {start, middle, end};
  for (int32_t k = 0; k < 3; ++k) PlaceSprite(sprites[k], bar.pieces[k], cy);
}

// A piece of no width is left out.
void GUI_EffectStrip::DrawBar(BaseSprite& start, BaseSprite& middle, BaseSprite& end) {
  for (BaseSprite* piece : {&start, &middle, &end})
    if (piece->Width > 0.0f) piece->Draw();
}

void GUI_EffectStrip::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  // Point filtering covers the sprites; linear filtering is back on before the children and text
  // are drawn.
  engine->SetPointFilter();
  if (BHover) {
    backgroundTexture_.Set();
    HighlightLeft.Draw();
    HighlightMiddle.Draw();
    HighlightRight.Draw();
  }
  // Multiplier pieces keep the places that Initialise gave them.
  if (!BMultiply) {
    PrepareSpriteBar(Current, &CurrentStart, &CurrentMiddle, &CurrentEnd);
    PrepareSpriteBar(Final, &FinalStart, &FinalMiddle, &FinalEnd);
  }
  backgroundTexture_.Set();
  BackgroundLeft.Draw();
  BackgroundRight.Draw();
  BackgroundMiddle.Draw();
  barTexture_.Set();
  // Whatever is drawn second lies on top, which is how the order chosen by OrderOf takes effect.
  switch (OrderOf(Current, Final)) {
    case BARS_CURRENT_ONLY:
      DrawBar(CurrentStart, CurrentMiddle, CurrentEnd);
      break;
    case BARS_FINAL_UNDER:
      DrawBar(FinalStart, FinalMiddle, FinalEnd);
      DrawBar(CurrentStart, CurrentMiddle, CurrentEnd);
      break;
    case BARS_CURRENT_UNDER:
      DrawBar(CurrentStart, CurrentMiddle, CurrentEnd);
      DrawBar(FinalStart, FinalMiddle, FinalEnd);
      break;
  }
  if (BIcon) Icon.Draw();
  engine->SetLinearFilter();
  DrawChildren();
  // Set after DrawChildren, because the inertia label selects a font of its own.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  DisplayName.Draw();
  GetTextEngine()->ProcessTextQueue(-1);
  // Drawn last so that the tooltips cover the row.
  for (std::unique_ptr<GUI_Tooltip>& tooltip : PTooltips) tooltip->Draw();
}

void GUI_EffectStrip::ProcessInput() {
  // Decided anew on each call, and Draw reads it for the highlight. A mouse already taken by
  // something else gives no highlight, though the tooltips below do not ask about that.
  BHover = false;
  APP_Input* input = GetInput();
  if (BClickable && BVisible && MouseInside() && !input->MouseTaken) {
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
    BHover = true;
  }
  const int32_t x = RoundFloatToInt(input->MouseX);
  const int32_t y = RoundFloatToInt(input->MouseY);
  auto inside = [x, y](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  if (BVisible && inside(NameArea))
    PTooltips[0]->Ping(false);
  else if (BVisible && inside(BarArea))
    PTooltips[1]->Ping(false);
  GUI_WindowBase::ProcessInput();
}

bool GUI_EffectStrip::CheckClick(float x, float y) {
  if (!BClickable) return GUI_WindowBase::CheckClick(x, y);
  if (!BVisible || !GUI_BaseElement::PtInside(x, y)) return false;
  // A refused button reports the click as not handled.
  if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return false;
  // The policy window asked below may delete this strip's owner, and the
  // windows left for the details may be the ones that hold it: what the
  // click needs is copied first, and nothing of the strip is touched after.
  // A pledge's row leads to its grudge, whose details are the manifesto.
  const bool pledge = PEffect && IsPledgeGrudge(PEffect->GetHost());
  SIM_Neuron* shown = pledge ? PEffect->GetHost() : PTargetNeuron;
  // Taken from the effect itself, not from the shown value, so BInvert plays no part. An effect of
  // exactly zero counts as a loss.
  const int32_t sign = PEffect && PEffect->GetEffect() > 0.0f ? kGain : kLoss;
  Click();
  GUI_Transition* transition = GUI_GetTransition();
  transition->InitiateTransition();
  // Held while windows close and open. Each way out below has to clear it again.
  transition->BHold = true;
  if (PClosePolicyWindow && !PClosePolicyWindow()) {
    // The player stays where they were, but the click still counts as used.
    transition->BHold = false;
    return true;
  }
  GUI_Host::OpenWindow(GUI_Host::OPENER_DETAILS, reinterpret_cast<uintptr_t>(shown), sign);
  transition->BHold = false;
  return true;
}
