#include "GUI_PolicyGroup.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_VoterTypeCluster.h"
#include "NonWindowsUtils.h"
#include "SIM_PolicyGroup.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>

namespace {

// The icons keep clear of the voter-group panel as a player sees it: its
// drawn frame, not the block inside. The open panel's own frame rules; a
// ring laid out with none open (the map's own tests, a bench) keeps clear
// of where it would stand.
RECT PanelFrame(int32_t width, int32_t height) {
  if (const GUI_VoterTypeCluster* cluster = GUI_VoterTypeCluster::PTheWindow)
    return cluster->FrameRect;
  return GUI_VoterTypeCluster::FrameFor(width, height);
}

void SetVertex(_D3DTLVERTEX* vertex, V2 point, float repeatWidth, float repeatHeight) {
  vertex->x = point.x;
  vertex->y = point.y;
  vertex->z = 0.0f;
  vertex->rhw = 1.0f;
  vertex->colour = PackColourWord(255, 255, 255, GUI_PolicyGroup::kFillAlpha);
  vertex->u = repeatWidth > 0.0f ? point.x / repeatWidth : 0.0f;
  vertex->v = repeatHeight > 0.0f ? point.y / repeatHeight : 0.0f;
}

}  // namespace

float GUI_PolicyGroup::NormaliseAngle(float angle) {
  if (angle < 0.0f) return angle + 360.0f;
  if (angle > 360.0f) return angle - 360.0f;
  return angle;
}

GUI_PolicyGroup::GUI_PolicyGroup(SIM_PolicyGroup* group) : PGroup(group) {
  TalmericAssert(group != nullptr, __FILE__, __LINE__, "pgroup");
  if (group) {
    StartAngle = NormaliseAngle(group->GetStartAngle());
    EndAngle = NormaliseAngle(group->GetEndAngle());
  }
  PIconsList = std::make_unique<GUI_IconsList>(this);
  PIconsList->StartAngle = StartAngle;
  PIconsList->EndAngle = EndAngle;
  SetH(DEFAULT_ICON_SIZE);
  BDirty = true;
  Resize();
  if (group) BackgroundTexture.SetTexture(group->GetTexture());
  BuildIcons();
}

// The icons go before their list, which only points at them.
GUI_PolicyGroup::~GUI_PolicyGroup() { ClearIcons(); }

void GUI_PolicyGroup::SetH(float h) {
  H = h;
  PIconsList->H = h;
}

void GUI_PolicyGroup::Adopt(std::unique_ptr<GUI_IconBase> icon) {
  GUI_IconBase* placed = icon.get();
  Icons.push_back(std::move(icon));
  PIconsList->AddIcon(placed);
  PIconsList->Place(placed, GetRandomPosition());
}

void GUI_PolicyGroup::BuildIcons() {
  TalmericAssert(PGroup != nullptr, __FILE__, __LINE__, "PGroup");
  ClearIcons();
  if (!PGroup) return;
  for (SIM_Situation* situation : PGroup->GetSituations())
    Adopt(std::make_unique<GUI_SituationIcon>(situation));
  for (SIM_Policy* policy : PGroup->GetPolicies()) Adopt(std::make_unique<GUI_PolicyIcon>(policy));
  for (SIM_SimValue* value : PGroup->GetSimValues())
    Adopt(std::make_unique<GUI_SimValueIcon>(value));
}

void GUI_PolicyGroup::Refresh() { BuildIcons(); }

void GUI_PolicyGroup::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  ResizeTo(engine->GetWidth(), engine->GetHeight());
}

// The wedge reaches a screen's width from the centre, past every edge; its
// texture repeats every A by B pixels of the screen.
void GUI_PolicyGroup::ResizeTo(int32_t width, int32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
  PIconsList->SetScreenSize(width, height);
  const float reach = static_cast<float>(width);
  const float repeatWidth = PGroup ? static_cast<float>(PGroup->GetTextureWidth()) : 0.0f;
  const float repeatHeight = PGroup ? static_cast<float>(PGroup->GetTextureHeight()) : 0.0f;
  SetVertex(&Fill[0], PIconsList->GetPosition(StartAngle, reach), repeatWidth, repeatHeight);
  SetVertex(&Fill[1], PIconsList->GetPosition(EndAngle, reach), repeatWidth, repeatHeight);
  SetVertex(&Fill[2], PIconsList->GetPosition(0.0f, 0.0f), repeatWidth, repeatHeight);
  BDirty = true;
  PIconsList->SetPeoplesRect(PanelFrame(width, height));
}

bool GUI_PolicyGroup::HoldsAngle(float angle) const {
  if (StartAngle <= EndAngle) return StartAngle <= angle && angle <= EndAngle;
  return angle >= StartAngle || angle <= EndAngle;
}

void GUI_PolicyGroup::Draw() {
  if (BDirty) {
    BDirty = false;
    Jiggle();
  }
  GEngine* engine = GEngine::GetEngine();
  const APP_Input* input = GetInput();
  const V2 centre = PIconsList->GetPosition(0.0f, 0.0f);
  if (HoldsAngle(AngleToObject(centre.x, centre.y, input->MouseX, input->MouseY))) {
    engine->SetSamplerState(0, GEngine::SAMP_ADDRESSU, GEngine::TADDRESS_WRAP);
    engine->SetSamplerState(0, GEngine::SAMP_ADDRESSV, GEngine::TADDRESS_WRAP);
    BackgroundTexture.Set();
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLELIST, 1, Fill, sizeof(_D3DTLVERTEX));
    engine->SetSamplerState(0, GEngine::SAMP_ADDRESSU, GEngine::TADDRESS_CLAMP);
    engine->SetSamplerState(0, GEngine::SAMP_ADDRESSV, GEngine::TADDRESS_CLAMP);
  }
  const int32_t alpha = static_cast<int32_t>(GUI_GetIconManager()->Fade * 255.0f);
  const uint32_t grey = PackColourWord(kBorderGrey, kBorderGrey, kBorderGrey, alpha);
  const float reach = static_cast<float>(screenWidth_);
  const V2 start = PIconsList->GetPosition(StartAngle, reach);
  const V2 end = PIconsList->GetPosition(EndAngle, reach);
  engine->SetTexture(nullptr);
  engine->RenderLine(centre.x, centre.y, start.x, start.y, grey);
  engine->RenderLine(centre.x, centre.y, end.x, end.y, grey);
}

// Each pass starts again from full size: a layout never depends on the
// size the icons had before.
void GUI_PolicyGroup::Jiggle() {
  float h = DEFAULT_ICON_SIZE;
  while (true) {
    SetH(h);
    PIconsList->RepositionAllIcons(StartAngle, EndAngle);
    PIconsList->JiggleAll();
    if (PIconsList->GetOverlapCount(h) == 0 || h <= 0.0f) break;
    h -= kShrinkStep;
  }
  GUI_GetIconManager()->BIconsCached = false;
}

// A seventh of the ring from the start angle, whatever the sector's real
// width: draws outside a narrower sector fail the angle test and are drawn
// again.
V2 GUI_PolicyGroup::GetRandomPosition() const {
  V2 candidate = {0.0f, 0.0f};
  for (int32_t attempt = 0; attempt < kRandomTries; ++attempt) {
    const float angle = NormaliseAngle(StartAngle + GRandom::UIRandReal(0.0f, kRandomSpan));
    const float distance = GRandom::UIRandReal(kRandomNear, kRandomFar);
    candidate = PIconsList->GetPosition(angle, distance);
    if (PIconsList->PosValid(candidate) && PIconsList->AngleValid(candidate)) return candidate;
  }
  GetDebug()->DebugOut("Randomization of Position got stuck in loop");
  return candidate;
}

void GUI_PolicyGroup::ClearIcons() {
  PIconsList->ClearIcons();
  Icons.clear();
}

void GUI_PolicyGroup::AddIcon(std::unique_ptr<GUI_IconBase> icon) {
  if (icon) Adopt(std::move(icon));
}

// The sector keeps the icon: only the layout lets it go.
void GUI_PolicyGroup::RemoveIcon(const GUI_IconBase* icon) {
  PIconsList->RemoveIcon(icon);
  BDirty = true;
}
