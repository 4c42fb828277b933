/*
 * Covers a change of screen by showing a snapshot of the old one over the new and taking it away
 * bit by bit. InitiateTransition draws the current game mode, copies the result into a render
 * target and arms the transition; Draw, called on later frames, turns elapsed time into a share t
 * and hands it to one of three styles until t reaches 1. The styles share the snapshot texture and
 * the scales from Resize, which map screen positions to the part of the target that the snapshot
 * fills.
 */
#include "GUI_Transitions.h"

#include <cmath>
#include <memory>

#include "GDebugEngine.h"
#include "GSettings.h"
#include "GUI_Host.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "app_assert.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// White like the opaque one, so a blend between the two changes the alpha alone.
constexpr uint32_t kClearWhite = 0x00FFFFFFu;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Held by pointer rather than as a plain static object, so that it can be destroyed on request and
// built anew later.
std::unique_ptr<GUI_Transition>& TheTransition() {
  static std::unique_ptr<GUI_Transition> transition;
  return transition;
}

void DefaultVertex(_D3DTLVERTEX& vertex, float u, float v) {
  vertex = {0.0f, 0.0f, 0.0f, 1.0f, kOpaqueWhite, u, v};
}

bool TransitionsOn() { return GetSettings()->GetOption("OPTIONS_TRANSITIONS") > 0.0f; }

// A world without the snapshot's target (the shell's 3D set-up makes it;
// shut-down, a bench or a test may have none) shows the change at once: a
// missing target is not the player's fault, so it is no error box.
bool SnapshotTargetMissing() {
  if (GEngine::GetEngine()->HasTexture(GUI_Transition::kSnapshotTarget)) return false;
  GetDebug()->Debug("Screen transition skipped: no render target \"%s\"",
                    GUI_Transition::kSnapshotTarget);
  return true;
}

void Place(BaseSprite& sprite, const float box[4]) {
  sprite.PlaceVerts(box[0], box[1], box[2], box[3]);
}

}  // namespace

// Splits the screen into four bands around a centred square whose half side is the radius. At 800
// by 600 the half diagonal is 500, so t = 0.5 gives a radius of 250: the top and bottom bands are
// 50 high, the side bands 150 wide, and the square runs from (150, 50) to (650, 550). At t = 0 the
// bands cover the whole screen.
GUI_Transition::CircleLayout GUI_Transition::LayoutCircle(float t, int32_t width, int32_t height) {
  const float halfW = static_cast<float>(width / 2);
  const float halfH = static_cast<float>(height / 2);
  const float w = static_cast<float>(width);
  const float hgt = static_cast<float>(height);
  CircleLayout layout;
  layout.radius = t * HalfDiagonal(width, height);
  // This turns negative once the radius passes half the height. At a radius of 400 on a height of
  // 600 it is -100, which puts the top band above the screen and the bottom band below it, so they
  // no longer show.
  const float h = halfH - layout.radius;     // the top and bottom bands' height
  const float side = halfW - layout.radius;  // the side bands' width
  // Each band as the sprite the design centres: its extent about its centre.
  const float top[4] = {halfW - w / 2, h / 2 - h / 2, halfW + w / 2, h / 2 + h / 2};
  const float bottom[4] = {halfW - w / 2, hgt - h / 2 - h / 2, halfW + w / 2, hgt - h / 2 + h / 2};
  const float bandH = hgt - 2 * h;
  const float left[4] = {side / 2 - side / 2, halfH - bandH / 2, side / 2 + side / 2,
                         halfH + bandH / 2};
  const float right[4] = {w - side / 2 - side / 2, halfH - bandH / 2, w - side / 2 + side / 2,
                          halfH + bandH / 2};
  for (int i = 0; i < 4; ++i) {
    layout.bands[BAND_TOP][i] = top[i];
    layout.bands[BAND_LEFT][i] = left[i];
    layout.bands[BAND_RIGHT][i] = right[i];
    layout.bands[BAND_BOTTOM][i] = bottom[i];
  }
  // The square between the bands: from the left band's right edge to the
  // right band's left edge, and the left band's height.
  layout.square[0] = left[2];
  layout.square[1] = left[1];
  layout.square[2] = right[0];
  layout.square[3] = left[3];
  return layout;
}

float GUI_Transition::HalfDiagonal(int32_t width, int32_t height) {
  // The integer halving matches the one in LayoutCircle, so both take the same centre for odd
  // sizes.
  const double halfW = width / 2;
  const double halfH = height / 2;
  return static_cast<float>(std::sqrt(halfW * halfW + halfH * halfH));
}

// Notes the thread that builds it as its owner and fills in the vertex values that stay the same;
// positions and snapshot coordinates are set at each draw.
GUI_Transition::GUI_Transition() : owner_(std::this_thread::get_id()) {
  DefaultVertex(WipeTriangle[0], 0.0f, 0.0f);
  DefaultVertex(WipeTriangle[1], 1.0f, 0.0f);
  DefaultVertex(WipeTriangle[2], 0.0f, 1.0f);
  DefaultVertex(WipeEdge[0], 0.0f, 0.0f);
  DefaultVertex(WipeEdge[1], 1.0f, 0.0f);
  DefaultVertex(WipeEdge[2], 0.0f, 1.0f);
  DefaultVertex(WipeEdge[3], 1.0f, 1.0f);
  // The second pair of coordinates spans the whole mask, so the mask stretches with the square as
  // it grows.
  const float mask[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  for (int i = 0; i < 4; ++i)
    CircleQuad[i] = {0.0f, 0.0f, 0.0f, 1.0f, kOpaqueWhite, 0.0f, 0.0f, mask[i][0], mask[i][1]};
  Mask.SetTexture(kMaskTexture);
  // Sets the scales for the current screen, without which the first draw would have no valid
  // mapping.
  Resize();
}

void GUI_Transition::InitiateTransition() {
  if (!IsOwnerThread()) return;
  // The snapshot of the first change of a held series stays.
  if (BArmed && BHold) return;
  // Leaving here also keeps the transition unarmed, which StartTransition would not see to, as it
  // checks just the option.
  if (TransitionsOn() && SnapshotTargetMissing()) return;
  GEngine* engine = GEngine::GetEngine();
  // A frame is begun here only if none is running, and only such a frame is ended below, so a
  // caller's own frame stays open.
  const bool beganFrame = !engine->IsInFrame();
  if (beganFrame) engine->BeginRender();
  GUI_GetHost()->DrawGameMode();
  CopyScreenToTransition();
  if (beganFrame) engine->EndRender();
  StartTransition();
}

// Copies the back buffer into the upper left part of the snapshot target, at screen size, and then
// clears the screen to black. The render targets and the texture fetched here are counted
// references, so each one obtained is released, after a failed copy too.
void GUI_Transition::CopyScreenToTransition() {
  if (!TransitionsOn() || SnapshotTargetMissing()) return;
  GEngine* engine = GEngine::GetEngine();
  engine->SetNormalBlendMode();
  GEngine::IRenderTarget* backbuffer = engine->GetCurrentRenderTarget(0);
  GEngine::ITexture* texture = engine->GetTexture(kSnapshotTarget);
  TalmericAssert(backbuffer != nullptr, __FILE__, __LINE__, "pbackbuffer");
  if (backbuffer && texture) {
    GEngine::IRenderTarget* snapshot = texture->GetRenderTarget();
    const RECT whole = {0, 0, engine->GetWidth(), engine->GetHeight()};
    if (!snapshot ||
        engine->StretchRect(backbuffer, nullptr, snapshot, &whole, GEngine::TEXF_LINEAR) < 0)
      engine->Error(0, "Failed copying transition buffer");
    if (snapshot) snapshot->Release();
  }
  if (texture) texture->Release();
  if (backbuffer) backbuffer->Release();
  engine->ClearScreen(kOpaqueBlack);
}

void GUI_Transition::StartTransition() {
  if (!TransitionsOn()) return;
  BArmed = true;
  Duration = kDurationMs;
  // The clock is left alone here: Draw starts it, so slow work between the snapshot and the first
  // frame uses up none of the transition.
  BFirstFrame = true;
}

void GUI_Transition::Draw() {
  if (!BArmed) return;
  // The time runs from the first frame that shows the transition.
  if (BFirstFrame) {
    GUI_GetSounds()->Play2DSound(kWhoosh, kWhooshVolume, false, false);
    Clock.StartTimer();
    BFirstFrame = false;
  }
  Clock.Update();
  // A duration of zero counts as finished and ends the transition on its first frame.
  float t = Duration > 0.0f ? static_cast<float>(Clock.Total / Duration) : 1.0f;
  // Written as a negated test so that a value that is not a number also becomes 0.
  if (!(t > 0.0f)) t = 0.0f;
  if (t >= 1.0f) {
    BArmed = false;
    // A style chosen by a caller holds for one transition, and the next is circular again unless
    // it is set anew.
    Style = STYLE_CIRCULAR;
    return;
  }
  switch (Style) {
    case STYLE_CIRCULAR:
      DrawCircular(t);
      break;
    case STYLE_DISSOLVE:
      DrawDissolve(t);
      break;
    default:
      DrawDiagonalWipe(t);
      break;
  }
}

// Works out which share of the target the snapshot fills: a screen 800 wide in a target of 1024
// gives a UScale of 0.78125. It has to run again when either size changes, or the snapshot would
// appear stretched or shifted.
void GUI_Transition::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const GUI_Host* host = GUI_GetHost();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  const int32_t targetW = host->RenderTargetWidth();
  const int32_t targetH = host->RenderTargetHeight();
  UScale = targetW > 0 ? static_cast<float>(width) / static_cast<float>(targetW) : 1.0f;
  VScale = targetH > 0 ? static_cast<float>(height) / static_cast<float>(targetH) : 1.0f;
  HalfDiagonalRadius = HalfDiagonal(width, height);
}

float GUI_Transition::UFromX(float x) const {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  // With that scale, x = 400 on a screen of 800 gives 0.5 times 0.78125, or 0.390625. A screen
  // without width gives 0 instead of a division by zero.
  return width > 0 ? x / static_cast<float>(width) * UScale : 0.0f;
}

float GUI_Transition::VFromY(float y) const {
  const int32_t height = GEngine::GetEngine()->GetHeight();
  return height > 0 ? y / static_cast<float>(height) * VScale : 0.0f;
}

void GUI_Transition::MapToSnapshot(_D3DTLVERTEX& vertex) const {
  vertex.u = UFromX(vertex.x);
  vertex.v = VFromY(vertex.y);
}

// Draws the four bands with the plain snapshot, then the square between them with the snapshot on
// stage 0 and the mask on stage 1, joined by the circle effect.
void GUI_Transition::DrawCircular(float t) {
  GEngine* engine = GEngine::GetEngine();
  engine->SetTextureByName(kSnapshotTarget);
  const CircleLayout layout = LayoutCircle(t, engine->GetWidth(), engine->GetHeight());
  for (int band = 0; band < 4; ++band) Place(Bands[band], layout.bands[band]);
  // The coordinates follow from the corner positions, so the bands must be placed first. This
  // keeps each piece of the old picture where it was on the screen instead of squeezing it into
  // its band.
  for (BaseSprite& band : Bands)
    for (_D3DTLVERTEX& corner : band.Verts) MapToSnapshot(corner);
  for (const BAND band : {BAND_TOP, BAND_BOTTOM, BAND_LEFT, BAND_RIGHT}) Bands[band].DrawNoChecks();

  // The corners go upper left, upper right, lower left, lower right, the order in which a strip of
  // two triangles fills a rectangle.
  const float xs[4] = {layout.square[0], layout.square[2], layout.square[0], layout.square[2]};
  const float ys[4] = {layout.square[1], layout.square[1], layout.square[3], layout.square[3]};
  for (int i = 0; i < 4; ++i) {
    CircleQuad[i].x = xs[i];
    CircleQuad[i].y = ys[i];
    CircleQuad[i].u0 = UFromX(xs[i]);
    CircleQuad[i].v0 = VFromY(ys[i]);
  }
  engine->SetNormalBlendMode();
  Mask.Set(1);
  GShaderEffect* effect = GUI_GetShaderManager()->GetShader(kCircleEffect);
  TalmericAssert(effect != nullptr, __FILE__, __LINE__, "peffect");
  if (effect) {
    effect->Begin();
    engine->SetVertexFormat(GEngine::FVF_TLVERTEX2);
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, CircleQuad, sizeof(TwoTextureVertex));
    // Other drawing here uses vertices with one pair of coordinates, so the format is put back,
    // and the mask is taken off stage 1 whether or not the effect was found.
    engine->SetVertexFormat(GEngine::FVF_TLVERTEX);
    engine->SetTexture(1, nullptr);
    effect->End();
  } else {
    engine->SetTexture(1, nullptr);
  }
}

void GUI_Transition::DrawDissolve(float t) {
  GEngine* engine = GEngine::GetEngine();
  const float width = static_cast<float>(engine->GetWidth());
  const float height = static_cast<float>(engine->GetHeight());
  BaseSprite sprite;
  sprite.Width = width;
  sprite.Height = height;
  sprite.PlaceLocal(width / 2.0f, height / 2.0f);
  // The sprite covers the full screen but reads just the part of the target that holds the
  // snapshot.
  sprite.SetUV(0.0f, 0.0f, UScale, VScale);
  GShaderEffect* effect = GUI_GetShaderManager()->GetShader(kDissolveEffect);
  TalmericAssert(effect != nullptr, __FILE__, __LINE__, "peffect");
  if (!effect) return;
  engine->SetTextureByName(kSnapshotTarget);
  effect->Begin();
  // Draw passes values from 0 to just below 1, which the clamp leaves unchanged.
  effect->SetVariable("progress", t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  effect->CommitChanges();
  sprite.DrawNoChecks();
  effect->End();
}

// Pushes a slanted line from right to left, with the old screen kept on its left. The line runs
// from e + width at the top to e at the bottom. On a screen 800 wide, e is 800 at t = 0, where the
// rectangle covers everything, 0 at t = 0.5, where the triangle alone covers the upper left half,
// and close to -800 at the end, when the line leaves through the upper left corner.
void GUI_Transition::DrawDiagonalWipe(float t) {
  GEngine* engine = GEngine::GetEngine();
  const float width = static_cast<float>(engine->GetWidth());
  const float height = static_cast<float>(engine->GetHeight());
  const float e = width * (1.0f - 2.0f * t);
  engine->SetTextureByName(kSnapshotTarget);
  engine->SetNormalBlendMode();

  WipeRect.PlaceVerts(0.0f, 0.0f, e, height);
  for (_D3DTLVERTEX& corner : WipeRect.Verts) MapToSnapshot(corner);
  WipeRect.DrawNoChecks();

  // Continues the rectangle from its right edge, the long side forming the slanted line.
  const float triangle[3][2] = {{e, 0.0f}, {e + width, 0.0f}, {e, height}};
  for (int i = 0; i < 3; ++i) {
    WipeTriangle[i].x = triangle[i][0];
    WipeTriangle[i].y = triangle[i][1];
    MapToSnapshot(WipeTriangle[i]);
  }
  engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 1, WipeTriangle, sizeof(_D3DTLVERTEX));

  // Opaque on the line, clear at the band's far side.
  const float edge[4][2] = {{e + width, 0.0f},
                            {e + width + kWipeEdgeWidth, 0.0f},
                            {e, height},
                            {e + kWipeEdgeWidth, height}};
  const uint32_t colours[4] = {kOpaqueWhite, kClearWhite, kOpaqueWhite, kClearWhite};
  for (int i = 0; i < 4; ++i) {
    WipeEdge[i].x = edge[i][0];
    WipeEdge[i].y = edge[i][1];
    WipeEdge[i].colour = colours[i];
    MapToSnapshot(WipeEdge[i]);
  }
  engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, WipeEdge, sizeof(_D3DTLVERTEX));
}

GUI_Transition* GUI_GetTransition() {
  std::unique_ptr<GUI_Transition>& transition = TheTransition();
  // Built on first use, and the constructor asks the engine and the host for their sizes, so both
  // must be ready by then. The calling thread becomes the owner.
  if (!transition) transition = std::make_unique<GUI_Transition>();
  return transition.get();
}

// Pointers handed out earlier are dead after this, while the next GUI_GetTransition builds a
// fresh, unarmed one.
void GUI_ReleaseTransition() { TheTransition().reset(); }
