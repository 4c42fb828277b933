/*
 * Draws the lines and moving arrows that join map icons whose neurons affect one another.
 * CreateTargets turns a neuron's outputs and inputs into lines, and each line picks up the icons
 * at its ends as it is built, so those icons must exist first. Highlight then lights the connector
 * and both ends of its lines, and Draw fades each line by that flag, stages its strip and arrows
 * in the global vertex buffer and sends them off together. The lines share two static sprites, so
 * whatever differs between lines is set again before staging.
 */
#include "GUI_IconConnector.h"

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GUI_Game.h"
#include "GUI_IconBase.h"
#include "GVertexBuffer.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// The line strip: the soft white strip of the atlas's cell 24.
constexpr float kStripU0 = 0.0f;
constexpr float kStripV0 = 0.9375f;
constexpr float kStripU1 = 0.03125f;
constexpr float kStripV1 = 1.0f;

// 0..1, with no defined value counting as nothing.
float Unit(float value) {
  // The negated test also catches NaN, for which every comparison is false.
  if (!(value > 0.0f)) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

// Both sprites go through the shared batch, so a lit icon's lines and their
// arrows cost one draw, in the order they would be drawn one by one.
void Stage(CTexturedSprite& sprite) {
  GVertexBuffer& batch = GVertexBuffer::GlobalVB;
  batch.SetLazyTexture(&sprite.Texture);
  // The vertices are copied into the batch here, so the same sprite can be placed and staged again
  // for the next arrow.
  sprite.DrawToVB();
}

}  // namespace

// --- The list ------------------------------------------------------------------

GUI_IconConnectionManager* GUI_GetIconConnectionManager() {
  static GUI_IconConnectionManager list;
  return &list;
}

void GUI_IconConnectionManager::AddConnector(GUI_IconConnector* connector) {
  AllConnectors.push_back(connector);
}

void GUI_IconConnectionManager::RemoveConnector(GUI_IconConnector* connector) {
  AllConnectors.erase(std::remove(AllConnectors.begin(), AllConnectors.end(), connector),
                      AllConnectors.end());
}

// By position: drawing adds and removes no connector.
void GUI_IconConnectionManager::Draw() {
  for (size_t i = 0; i < AllConnectors.size(); ++i) AllConnectors[i]->Draw();
}

// Lines take their ends from the neurons' icon pointers, so every icon needs its neuron before
// this runs; one added later stays absent from the others' lines until the next rebuild.
void GUI_IconConnectionManager::CreateAllTargets() {
  for (size_t i = 0; i < AllConnectors.size(); ++i) AllConnectors[i]->CreateTargets();
}

void GUI_IconConnectionManager::Open() { CreateAllTargets(); }

void GUI_IconConnectionManager::RefreshTargets() { CreateAllTargets(); }

void GUI_IconConnectionManager::NextTurn() { CreateAllTargets(); }

// The same leak is not reported again at every turn.
void GUI_IconConnectionManager::Close() {
  if (AllConnectors.empty()) {
    closeReported_ = false;
    return;
  }
  if (closeReported_) return;
  closeReported_ = true;
  TalmericAssert(false, __FILE__, __LINE__, "AllConnectors.empty()");
}

// --- A line ----------------------------------------------------------------------

CTexturedSprite GUI_NeuralEffect::LineSprite;
CTexturedSprite GUI_NeuralEffect::ArrowSprite;
bool GUI_NeuralEffect::BOpen = false;

// Sets only what all lines have in common. Height and angle of the strip come from DrawLine, the
// arrow's cell from SetColors.
void GUI_NeuralEffect::Open() {
  LineSprite.SetTexture(kAtlas);
  LineSprite.SetUV(kStripU0, kStripV0, kStripU1, kStripV1);
  LineSprite.Width = kLineWidth;
  ArrowSprite.SetTexture(kAtlas);
  ArrowSprite.Width = kArrowSize;
  ArrowSprite.Height = kArrowSize;
  BOpen = true;
}

GUI_NeuralEffect::GUI_NeuralEffect(SIM_NeuralEffect* effect) : PEffect(effect) {
  // The game loads its textures once; a program that lets them all go and
  // opens the engine again (the window tests) gets the atlas afresh.
  const CLoadedTexture* atlas = LineSprite.Texture.PEntry;
  if (!BOpen || !atlas || !atlas->IsListed()) Open();
  TalmericAssert(effect != nullptr, __FILE__, __LINE__, "PEffect");
  if (effect) {
    if (const SIM_Neuron* host = effect->GetHost()) PSourceIcon = host->GetMapIcon();
    if (const SIM_Neuron* target = effect->GetTarget()) PTargetIcon = target->GetMapIcon();
  }
  Timer.StartTimer();
}

const GUI_NeuralEffect::Look& GUI_NeuralEffect::LookOf(float effect) {
  if (effect < 0.0f) return kBadLook;
  if (effect > 0.0f) return kGoodLook;
  return kNoneLook;
}

void GUI_NeuralEffect::Update(bool highlighted) {
  const float frames = GUI_GetGame()->FrameFactor;
  // At a frame factor of 1 a full fade in takes about 50 frames and a full fade out about 13.
  Alpha = Unit(highlighted ? Alpha + kFadeInStep * frames : Alpha - kFadeOutStep * frames);
}

int32_t GUI_NeuralEffect::Level() const { return static_cast<int32_t>(Alpha * 255.0f); }

void GUI_NeuralEffect::SetColors() {
  const Look& look = LookOf(PEffect ? PEffect->GetEffect() : 0.0f);
  const int32_t level = Level();
  Colour = BaseSprite::PackColour(LibColor{look.r, look.g, look.b, level});
  ArrowSprite.SetUV(look.u0, look.v0, look.u1, look.v1);
  // The arrow's sign shows through its atlas cell, not its tint, so the vertex colour is white and
  // carries only the fade.
  ArrowSprite.SetVertexColor(LibColor{255, 255, 255, level});
}

void GUI_NeuralEffect::Draw() {
  if (!(Alpha > 0.0f)) return;
  if (!PSourceIcon || !PTargetIcon) {
    if (!endsReported_) {
      endsReported_ = true;
      TalmericAssert(PSourceIcon != nullptr, __FILE__, __LINE__, "PSourceIcon");
      TalmericAssert(PTargetIcon != nullptr, __FILE__, __LINE__, "PTargetIcon");
    }
    return;
  }
  // The rectangles are read afresh each frame, so a line follows an icon that has been moved.
  const RECT& source = PSourceIcon->Rect;
  const RECT& target = PTargetIcon->Rect;
  SourceX = static_cast<float>(source.left + source.right) / 2.0f;
  SourceY = static_cast<float>(source.top + source.bottom) / 2.0f;
  TargetX = static_cast<float>(target.left + target.right) / 2.0f;
  TargetY = static_cast<float>(target.top + target.bottom) / 2.0f;
  Length = GetDist(SourceX, SourceY, TargetX, TargetY);
  Angle = AngleToObject(SourceX, SourceY, TargetX, TargetY);
  Radians = Angle * kDegreesToRadians;
  // Must come before the two drawing steps: DrawLine uses Colour, and the shared arrow sprite
  // still holds the previous line's cell.
  SetColors();
  DrawLine();
  // Both names show while the line does.
  PTargetIcon->Touch();
  PSourceIcon->Touch();
  DrawSprites();
}

void GUI_NeuralEffect::DrawLine() {
  // The strip is as tall as the line is long, centred on the midpoint and turned. From (100, 100)
  // to (100, 300) it is 200 high around (100, 200).
  LineSprite.Height = Length;
  LineSprite.Angle = Angle;
  LineSprite.SetVertexColor(Colour);
  LineSprite.PlaceLocal((SourceX + TargetX) / 2.0f, (SourceY + TargetY) / 2.0f);
  Stage(LineSprite);
}

float GUI_NeuralEffect::ArrowGap() const {
  const float strength = PEffect ? std::fabs(PEffect->GetEffect()) : 0.0f;
  const float m = std::max(strength, kWeakestEffect);
  // Stronger effects pack the arrows closer: with a spacing of 24, strength 1 gives 24 pixels, 0.5
  // gives 60, and anything at or below 0.1 gives 88.8.
  return ArrowSpacing * (4.0f - 3.0f * m);
}

void GUI_NeuralEffect::MoveArrows(float frameMs) {
  // The timer is not updated while a line is faded out, so its first frame back can be long; the
  // cap counts it as 60 ms at most.
  const float steps = std::min(frameMs / kArrowStepMs, kMaxArrowSteps);
  const float strength = PEffect ? std::fabs(PEffect->GetEffect()) : 0.0f;
  const float m = std::max(strength, kWeakestEffect);
  const float gap = ArrowGap();
  ArrowOffset += kArrowSpeed * steps * m;
  // Taking off one gap instead of resetting to zero leaves the visible arrows in step while a new
  // one appears near the source.
  if (ArrowOffset > gap) ArrowOffset -= gap;
}

void GUI_NeuralEffect::DrawSprites() {
  Timer.Update();
  MoveArrows(Timer.LastFrame);
  const float gap = ArrowGap();
  // Angle 0 points up the screen and 90 to the right, hence sine for x and negated cosine for y,
  // which grows downwards.
  const float dx = std::sin(Radians);
  const float dy = -std::cos(Radians);
  ArrowSprite.Angle = Angle;
  // With an offset of 10, a gap of 24 and a length of 100, arrows stand at 10, 34, 58 and 82.
  for (float d = ArrowOffset; d < Length; d += gap) {
    ArrowSprite.PlaceLocal(SourceX + dx * d, SourceY + dy * d);
    Stage(ArrowSprite);
  }
}

void GUI_NeuralEffect::Highlight() {
  if (PTargetIcon) PTargetIcon->Highlight();
  if (PSourceIcon) PSourceIcon->Highlight();
  const bool good = !PEffect || PEffect->GetEffect() >= 0.0f;
  for (GUI_IconBase* end : {PTargetIcon, PSourceIcon}) {
    // An icon shared by several lines keeps the ring of the line lit last.
    if (end) end->CurrentRing = good ? end->PositiveRing : end->NegativeRing;
  }
}

// --- A connector -----------------------------------------------------------------

GUI_IconConnector::GUI_IconConnector(GUI_IconBase* icon) : PIcon(icon) {
  GUI_GetIconConnectionManager()->AddConnector(this);
}

GUI_IconConnector::~GUI_IconConnector() {
  GUI_GetIconConnectionManager()->RemoveConnector(this);
  Release();
}

void GUI_IconConnector::Release() { Lines.clear(); }

void GUI_IconConnector::AddTarget(SIM_NeuralEffect* effect) {
  if (!effect || !effect->GetHost() || !effect->GetHost()->GetMapIcon()) return;
  Lines.push_back(std::make_unique<GUI_NeuralEffect>(effect));
}

// Every effect between two map icons is a line in both ends' connectors,
// each shown while its own connector is lit. A voter group's strip shows
// what reaches the group, never what the group does to others.
void GUI_IconConnector::CreateTargets() {
  // Clearing first keeps a rebuild from doubling the lines. The new ones start at alpha 0, so a
  // lit connector fades in again.
  Release();
  SIM_Neuron* neuron = PIcon ? PIcon->PNeuron : nullptr;
  TalmericAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
  if (!neuron) return;
  if (neuron->GetType() != SIM_Neuron::NEURON_VOTERTYPE && neuron->GetMapIcon()) {
    for (SIM_NeuralEffect* effect : neuron->GetOutputs()) {
      const SIM_Neuron* target = effect ? effect->GetTarget() : nullptr;
      if (target && target->IsActive() && target->GetMapIcon())
        Lines.push_back(std::make_unique<GUI_NeuralEffect>(effect));
    }
  }
  for (SIM_NeuralEffect* effect : neuron->GetInputs()) {
    const SIM_Neuron* host = effect ? effect->GetHost() : nullptr;
    // The hidden test applies to causes only; the outputs loop asks just for an active target with
    // an icon.
    if (host && host->IsActive() && !host->IsHidden() && host->GetMapIcon())
      Lines.push_back(std::make_unique<GUI_NeuralEffect>(effect));
  }
}

void GUI_IconConnector::Highlight() {
  // GUI_IconBase::Update calls this only after more than 50 frames at rest, so this shorter wait
  // matters only to an earlier caller.
  if (GetInput()->RestCount < kRestFrames) return;
  for (const std::unique_ptr<GUI_NeuralEffect>& line : Lines) line->Highlight();
  BHighlighted = true;
}

// A lit icon's lines and arrows leave as one draw.
void GUI_IconConnector::Draw() {
  for (const std::unique_ptr<GUI_NeuralEffect>& line : Lines) {
    // Unlit lines are updated too, since this is what fades them out.
    line->Update(BHighlighted);
    line->Draw();
  }
  GVertexBuffer& batch = GVertexBuffer::GlobalVB;
  if (batch.HasCopiedIn()) batch.DrawCopiedInLazy();
  // Leaves no pointer to a sprite's texture handle in the shared buffer for later drawing to find.
  batch.SetLazyTexture(nullptr);
}
