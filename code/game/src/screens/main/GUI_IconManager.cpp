#include "GUI_IconManager.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_IconBase.h"
#include "GVertexBuffer.h"
#include "SIM_Neuron.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The cache holds every picture as a black shape; the icons tint it.
constexpr LibColor kCacheInk = {0, 0, 0, 255};

// The batches leave the shared buffer pointing at the last sprite's
// texture handle, which lives in an icon that may be deleted before the
// next frame; nobody may find it there.
void ForgetBatchTexture() { GVertexBuffer::GlobalVB.SetLazyTexture(nullptr); }

}  // namespace

bool GUI_IsVoterStrip(const GUI_IconBase* icon) {
  return icon && icon->PNeuron && icon->PNeuron->GetType() == SIM_Neuron::NEURON_VOTERTYPE;
}

GUI_IconManager* GUI_GetIconManager() {
  static GUI_IconManager registry;
  return &registry;
}

GUI_IconManager::GUI_IconManager() = default;

GUI_IconManager::~GUI_IconManager() = default;

void GUI_IconManager::AddIcon(GUI_IconBase* icon) { All.push_back(icon); }

void GUI_IconManager::RemoveIcon(GUI_IconBase* icon) {
  All.erase(std::remove(All.begin(), All.end(), icon), All.end());
}

void GUI_IconManager::RefreshHighlightTimer() { BNoHighlight = false; }

void GUI_IconManager::Draw() {
  PreUpdateFadeMode();
  // By position: nothing here adds or removes icons, but a hover test must
  // never walk a list that moved under it.
  for (size_t i = 0; i < All.size(); ++i) All[i]->UnHighlight();
  for (size_t i = 0; i < All.size(); ++i) All[i]->Update();
  for (size_t i = 0; i < All.size(); ++i) All[i]->Draw();
  BaseBatch.Draw(true);
  ForgetBatchTexture();
  if (!BIconsCached) CacheIcons();
  NewDraw();
  RingBatch.Draw(true);
  ForgetBatchTexture();
  PostUpdateFadeMode();
}

// Fading in ends shown; fading out stays at nothing for as long as
// something is lit.
void GUI_IconManager::PreUpdateFadeMode() {
  if (FadeMode == FADE_IN || FadeMode == FADE_OUT) {
    FadeTimer.Update();
    const float t = std::clamp(static_cast<float>(FadeTimer.Total / FadeTime), 0.0f, 1.0f);
    if (FadeMode == FADE_IN) {
      Fade = t;
      if (t >= 1.0f) FadeMode = FADE_SHOWN;
    } else {
      Fade = 1.0f - t;
    }
  } else {
    Fade = 1.0f;
  }
  BNoHighlight = true;
}

// A fade that turns round starts from the level it had reached, so a
// one-frame highlight dips and recovers at the same speed.
void GUI_IconManager::PostUpdateFadeMode() {
  if (!BNoHighlight && FadeMode != FADE_OUT) {
    FadeMode = FADE_OUT;
    FadeTimer.StartTimer();
    if (Fade != 1.0f) FadeTimer.Total = (1.0f - Fade) * FadeTime;
  } else if (BNoHighlight && FadeMode == FADE_OUT) {
    FadeMode = FADE_IN;
    FadeTimer.StartTimer();
    if (Fade != 0.0f) FadeTimer.Total = Fade * FadeTime;
  }
}

bool GUI_IconManager::CheckClick() {
  const APP_Input* input = GetInput();
  const GUI_FeatureManager* gate = GUI_GetFeatureManager();
  const bool mouseOvers = !gate->IsDisabled(GUI_IconBase::kMouseOversFeature);
  for (GUI_IconBase* icon : All) {
    if (!icon->PointInside(input->MouseX, input->MouseY)) continue;
    if (!gate->IsButtonAllowed(icon->Name) && !mouseOvers) continue;
    // The click may open a window that changes the map: nothing of the
    // list is touched after it.
    icon->Click();
    return true;
  }
  return false;
}

// After a failed look-up there is no cache to build or to draw from; the
// flag stays set, so the report is made once per re-layout.
void GUI_IconManager::CacheIcons() {
  BIconsCached = true;
  GEngine* engine = GEngine::GetEngine();
  GEngine::IRenderTarget* previous = engine->GetCurrentRenderTarget(0);
  TalmericAssert(previous != nullptr, __FILE__, __LINE__, "pold");
  GEngine::ITexture* texture = previous ? engine->GetTexture(kCacheTarget) : nullptr;
  TalmericAssert(!previous || texture != nullptr, __FILE__, __LINE__, "ptex");
  GEngine::IRenderTarget* cache = texture ? texture->GetRenderTarget() : nullptr;
  if (cache) {
    engine->SetCurrentRenderTarget(0, cache);
    engine->ClearScreen(0);
    engine->SetNormalBlendMode();
    for (GUI_IconBase* icon : All) {
      if (GUI_IsVoterStrip(icon) || !icon->HasPicture()) continue;
      icon->Picture.SetVertexColor(kCacheInk);
      icon->Picture.Draw();
    }
    engine->SetCurrentRenderTarget(0, previous);
    cache->Release();
  }
  cacheReady_ = cache != nullptr;
  if (texture) texture->Release();
  if (previous) previous->Release();
}

void GUI_IconManager::NewDraw() {
  if (!cacheReady_) return;
  GEngine* engine = GEngine::GetEngine();
  GEngine::ITexture* texture = engine->GetTexture(kCacheTarget);
  if (!texture) return;
  cacheWidth_ = static_cast<float>(texture->GetWidth());
  cacheHeight_ = static_cast<float>(texture->GetHeight());
  texture->Release();
  GVertexBuffer& batch = GVertexBuffer::GlobalVB;
  batch.SetLazyTexture(nullptr);
  engine->SetTextureByName(kCacheTarget);
  for (GUI_IconBase* icon : All)
    if (!GUI_IsVoterStrip(icon)) icon->DrawCachedIcon();
  batch.DrawCopiedIn();
}

// A texture that was drawn into keeps its rows as GL counts them, from the
// bottom: the screen's row y lies at height - y in the cache.
void GUI_IconManager::DrawIcon(CTexturedSprite* sprite) {
  if (!sprite || cacheWidth_ <= 0.0f || cacheHeight_ <= 0.0f) return;
  _D3DTLVERTEX saved[4];
  std::copy(std::begin(sprite->Verts), std::end(sprite->Verts), saved);
  const _D3DTLVERTEX* corners = sprite->Verts;
  sprite->SetUV(corners[BaseSprite::TOP_LEFT].x / cacheWidth_,
                1.0f - corners[BaseSprite::TOP_LEFT].y / cacheHeight_,
                corners[BaseSprite::BOTTOM_RIGHT].x / cacheWidth_,
                1.0f - corners[BaseSprite::BOTTOM_RIGHT].y / cacheHeight_);
  sprite->DrawToVB();
  for (int i = 0; i < 4; ++i) {
    sprite->Verts[i].u = saved[i].u;
    sprite->Verts[i].v = saved[i].v;
  }
}

void GUI_IconManager::Release() {
  while (!All.empty()) {
    GUI_IconBase* icon = All.front();
    delete icon;
    // An icon leaves the list as it goes; one that did not would loop.
    if (!All.empty() && All.front() == icon) All.erase(All.begin());
  }
}

GUI_IconBase* GUI_IconManager::GetIcon(const SIM_Neuron* neuron) const {
  for (GUI_IconBase* icon : All)
    if (icon->PNeuron == neuron) return icon;
  return nullptr;
}
