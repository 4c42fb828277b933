#include "GUI_MinisterPortrait.h"

#include "BaseSprite.h"
#include "GEngine.h"
#include "GUI_ShaderManager.h"
#include "app_assert.h"

#include <algorithm>

std::vector<GUI_MinisterPortrait*> GUI_MinisterPortrait::All;

namespace {

using Portrait = GUI_MinisterPortrait;

// The texture rectangle of the compositor's left half: the shader reads the
// right half itself, half a texture further along.
constexpr float kLeftHalfRight = 0.5f;
constexpr uint32_t kOpaqueWhite = 0xffffffffu;

// The failures a portrait can meet, each reported once: a face that cannot
// be made fails the same way for every minister.
enum FAULT : int32_t {
  FAULT_NO_RECORD = 0,
  FAULT_NO_TARGET,
  FAULT_NO_COMPOSITOR,
  FAULT_NO_CACHE,
  FAULT_NO_SHADER,
  FAULT_COUNT
};
bool gReported[FAULT_COUNT] = {};

void Report(FAULT fault, int line, const char* text) {
  if (gReported[fault]) return;
  gReported[fault] = true;
  TalmericAssert(false, __FILE__, line, "%s", text);
}

// Draws into the texture's target, then puts the previous target back.
// False (with nothing drawn) when the texture has no target.
template <class Draw>
bool DrawInto(GEngine::ITexture* texture, Draw draw) {
  GEngine* engine = GEngine::GetEngine();
  GEngine::IRenderTarget* target = texture ? texture->GetRenderTarget() : nullptr;
  if (!target) return false;
  GEngine::IRenderTarget* previous = engine->GetCurrentRenderTarget(0);
  engine->SetCurrentRenderTarget(0, target);
  const bool drawn = draw();
  engine->SetCurrentRenderTarget(0, previous);
  if (previous) previous->Release();
  target->Release();
  return drawn;
}

}  // namespace

GUI_MinisterPortrait::GUI_MinisterPortrait() { All.push_back(this); }

GUI_MinisterPortrait::~GUI_MinisterPortrait() {
  All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void GUI_MinisterPortrait::ForgetReports() {
  std::fill(std::begin(gReported), std::end(gReported), false);
}

bool GUI_MinisterPortrait::HasLayerSprite(int32_t layer) const {
  return layer >= 0 && layer < kLayerCount && layers_[layer] != nullptr;
}

void GUI_MinisterPortrait::ShowUnknown() { display_->SetTexture(std::string(kUnknownTexture)); }

void GUI_MinisterPortrait::SetMinister(SIM_MinisterPortrait* portrait) {
  if (!portrait) {
    Report(FAULT_NO_RECORD, __LINE__, "pp");
    return;
  }
  PPortrait = portrait;
  display_ = std::make_unique<CTexturedSprite>();
  display_->SetVertexColor(kOpaqueWhite);
  GEngine* engine = GEngine::GetEngine();
  const std::string& name = portrait->GetCachedFilename();
  // A mark with no texture behind it (the engine let it go) would bind a
  // name no folder holds: the face is made again instead.
  if (portrait->IsCached() && engine->HasTexture(name)) {
    display_->SetTexture(name);
    return;
  }
  portrait->SetCached(false);
  const bool mirrored = portrait->IsMirrored();
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    const std::string& image = portrait->GetLayerImage(layer);
    BLayerPresent[layer] = !image.empty();
    if (image.empty()) continue;
    layers_[layer] = std::make_unique<CTexturedSprite>();
    CTexturedSprite* sprite = layers_[layer].get();
    sprite->SetTexture(image);
    sprite->SetVertexColor(portrait->GetLayerColour(layer));
    sprite->SetUV(0.0f, 0.0f, 1.0f, 1.0f);
    sprite->ResetMirrorLeftRight();
    if (mirrored) sprite->MirrorLeftRight();
  }
  if (!CacheSprite()) ShowUnknown();
}

bool GUI_MinisterPortrait::CacheSprite() {
  GEngine* engine = GEngine::GetEngine();
  GEngine::IRenderTarget* previous = engine->GetCurrentRenderTarget(0);
  if (!previous) {
    Report(FAULT_NO_TARGET, __LINE__, "pold");
    return false;
  }
  previous->Release();
  const std::string& name = PPortrait->GetCachedFilename();
  // A target left by an attempt that failed later on is drawn again.
  if (!engine->HasTexture(name)) engine->CreateRenderTarget(kCacheSide, kCacheSide, name, true);
  GEngine::ITexture* compositor = engine->GetTexture(kCompositor);
  if (!compositor) {
    Report(FAULT_NO_COMPOSITOR, __LINE__, "ptex");
    return false;
  }
  const bool composed = DrawInto(compositor, [this, engine]() {
    engine->ClearScreen(0);
    CreateNewSprite(false);
    CreateNewSprite(true);
    return true;
  });
  compositor->Release();
  if (!composed) {
    Report(FAULT_NO_COMPOSITOR, __LINE__, "ptex");
    return false;
  }
  if (!CombineSprite()) return false;
  display_->SetTexture(name);
  PPortrait->MarkComposed();
  return true;
}

void GUI_MinisterPortrait::CreateNewSprite(bool additive) {
  GEngine* engine = GEngine::GetEngine();
  // Added up, each layer's alpha counts towards how much of the pixel the
  // face covers; blended as usual, the layers give its colour.
  engine->SetRenderState(GEngine::RS_SRCBLEND, GEngine::BLEND_SRCALPHA);
  engine->SetRenderState(GEngine::RS_DESTBLEND,
                         additive ? GEngine::BLEND_ONE : GEngine::BLEND_INVSRCALPHA);
  const float x = additive ? kAddedPassX : kNormalPassX;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (!BLayerPresent[layer] || !layers_[layer]) continue;
    CTexturedSprite* sprite = layers_[layer].get();
    sprite->Width = sprite->Height = static_cast<float>(kCacheSide);
    sprite->PlaceLocal(x, kPassY);
    sprite->Draw();
  }
  // The blend goes back to what the engine's mode says it is.
  engine->SetRenderState(GEngine::RS_DESTBLEND, engine->GetBlendMode() == GEngine::RENDERMODE_BURN
                                                    ? GEngine::BLEND_ONE
                                                    : GEngine::BLEND_INVSRCALPHA);
}

bool GUI_MinisterPortrait::CombineSprite() {
  GEngine* engine = GEngine::GetEngine();
  GEngine::ITexture* cache = engine->GetTexture(PPortrait->GetCachedFilename());
  if (!cache) {
    Report(FAULT_NO_CACHE, __LINE__, "ptex");
    return false;
  }
  GShaderEffect* shader = GUI_GetShaderManager()->GetShader(kShader);
  if (!shader || !shader->IsLoaded()) {
    Report(FAULT_NO_SHADER, __LINE__, "pshader");
    cache->Release();
    return false;
  }
  const bool drawn = DrawInto(cache, [engine, shader]() {
    engine->ClearScreen(0);
    engine->SetTextureByName(kCompositor);
    // The shader's output is the face as it is kept: written, not blended
    // over the cleared target.
    engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 0);
    shader->Begin();
    shader->SetVariable(kShaderOffset, 0.0f);
    shader->CommitChanges();
    BaseSprite sheet;
    sheet.Width = sheet.Height = static_cast<float>(kCacheSide);
    sheet.PlaceLocal(kNormalPassX, kPassY);
    sheet.SetUV(0.0f, 0.0f, kLeftHalfRight, 1.0f);
    sheet.SetVertexColor(kOpaqueWhite);
    sheet.DrawNoChecks();
    shader->End();
    engine->SetRenderState(GEngine::RS_ALPHABLENDENABLE, 1);
    return true;
  });
  cache->Release();
  if (!drawn) Report(FAULT_NO_CACHE, __LINE__, "ptex");
  return drawn;
}

void GUI_MinisterPortrait::Draw() {
  if (!BVisible || !display_) return;
  display_->Width = static_cast<float>(Rect.right - Rect.left);
  display_->Height = static_cast<float>(Rect.bottom - Rect.top);
  display_->PlaceLocal(static_cast<float>(Rect.left + Rect.right) / 2.0f,
                       static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  display_->Draw();
}

void GUI_MinisterPortrait::RestoreAll() {
  // SetMinister touches no other window, so the list stays as it is.
  for (GUI_MinisterPortrait* portrait : All)
    if (portrait->PPortrait) portrait->SetMinister(portrait->PPortrait);
}
