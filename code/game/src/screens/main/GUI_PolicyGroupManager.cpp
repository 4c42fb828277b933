#include "GUI_PolicyGroupManager.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_IconConnector.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyGroup.h"
#include "GUI_WindowManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "Utils.h"
#include "app_assert.h"

// The old ring's icons go at once, so the registry never holds two maps
// while the ring itself waits for the window manager.
void GUI_PolicyGroupManager::Open() {
  Close();
  new GUI_PolicyGroupManager();  // PTheWindow holds it until the next Replace
}

void GUI_PolicyGroupManager::Close() {
  if (PTheWindow) PTheWindow->ClearAllIcons();
  Replace();
}

GUI_PolicyGroupManager::GUI_PolicyGroupManager() : GUI_SingleInstance(this) {
  // The game flow closes and rebuilds the ring itself.
  BCloseOnRestart = false;
  BClaimsMouse = false;
  BConsumesClicks = false;
  const GEngine* engine = GEngine::GetEngine();
  screenWidth_ = engine->GetWidth();
  screenHeight_ = engine->GetHeight();
  for (const std::unique_ptr<SIM_PolicyGroup>& group : SIM_GetPolicyGroupManager()->GetGroups())
    PolicyGroups.push_back(std::make_unique<GUI_PolicyGroup>(group.get()));
  const size_t count = PolicyGroups.size();
  for (size_t i = 0; i < count; ++i) {
    GUI_IconsList* previous = PolicyGroups[(i + count - 1) % count]->PIconsList.get();
    GUI_IconsList* next = PolicyGroups[(i + 1) % count]->PIconsList.get();
    PolicyGroups[i]->PIconsList->SetAdjacent(previous, next);
  }
}

// Sectors go in reverse, each with its icons, before the window's own
// members.
GUI_PolicyGroupManager::~GUI_PolicyGroupManager() {
  while (!PolicyGroups.empty()) PolicyGroups.pop_back();
}

void GUI_PolicyGroupManager::Draw() {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups) sector->Draw();
}

void GUI_PolicyGroupManager::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  ResizeTo(engine->GetWidth(), engine->GetHeight());
  GUI_WindowBase::Resize();
}

void GUI_PolicyGroupManager::ResizeTo(int32_t width, int32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups)
    sector->ResizeTo(width, height);
}

void GUI_PolicyGroupManager::JiggleAll() {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups) sector->Jiggle();
}

// The strips' lines to the icons that went are built again at once, so none
// is left naming a deleted icon, whatever is drawn next.
void GUI_PolicyGroupManager::ClearAllIcons() {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups) sector->ClearIcons();
  GUI_GetIconConnectionManager()->RefreshTargets();
}

GUI_PolicyGroup* GUI_PolicyGroupManager::GetGroup(const SIM_PolicyGroup* group) const {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups)
    if (sector->PGroup == group) return sector.get();
  TalmericError("Error getting policy group GUI", __FILE__, __LINE__);
  return nullptr;
}

GUI_PolicyGroup* GUI_PolicyGroupManager::GetGroupUnderMouse() const {
  const APP_Input* input = GetInput();
  const double x = static_cast<double>(screenWidth_ / 2);
  const double y = static_cast<double>(screenHeight_ / 2);
  return GetGroupAtAngle(AngleToObject(x, y, input->MouseX, input->MouseY));
}

GUI_PolicyGroup* GUI_PolicyGroupManager::GetGroupAtAngle(float angle) const {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups)
    if (sector->HoldsAngle(angle)) return sector.get();
  return nullptr;
}

void GUI_PolicyGroupManager::Refresh() {
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups) sector->BuildIcons();
  for (int32_t pass = 0; pass < kRefreshPasses; ++pass) JiggleAll();
  // The old icons are gone: no line may still name one.
  GUI_GetIconConnectionManager()->Open();
}

int32_t GUI_PolicyGroupManager::CountIcons() const {
  size_t count = 0;
  for (const std::unique_ptr<GUI_PolicyGroup>& sector : PolicyGroups) count += sector->Icons.size();
  return static_cast<int32_t>(count);
}
