// The map at 1920 x 1080 on the bench country. Its layout: one iteration
// lays out every sector of the ring, each from full-size icons down to the
// size at which none is too close to a neighbour, as the key 'j' does (no
// window is needed: the layout is arithmetic on the icons' rectangles). And
// the main screen's whole frame with an icon's effect lines lit.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_Game.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_VoterTypeCluster.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

void BM_MapLayout(benchmark::State& state) {
  benchworld::Game();
  GUI_PolicyGroupManager::Open();
  GUI_PolicyGroupManager* ring = GUI_PolicyGroupManager::PTheWindow;
  ring->ResizeTo(kWidth, kHeight);
  for (auto _ : state) ring->JiggleAll();
  float smallest = GUI_PolicyGroup::DEFAULT_ICON_SIZE;
  for (const auto& sector : ring->PolicyGroups)
    smallest = sector->H < smallest ? sector->H : smallest;
  state.counters["sectors"] = static_cast<double>(ring->PolicyGroups.size());
  state.counters["icons"] = static_cast<double>(ring->CountIcons());
  state.counters["smallest_h"] = smallest;
  GUI_PolicyGroupManager::Close();
}
BENCHMARK(BM_MapLayout)->Unit(benchmark::kMillisecond);

// The main screen's frame at 1920 x 1080 on the bench country with every
// policy in force and every situation on, so every icon of the map stands,
// and the pointer resting on the policy icon with the most effect lines:
// its lines lit with their arrows moving, their ends lit and named, the rest
// of the map faded. One iteration is the mode's input pass and its drawing,
// the GPU finished; the swap is left out.
void BM_MainScreenFrame(benchmark::State& state) {
  benchworld::Game();
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies())
    if (!policy->IsActive()) policy->Implement();
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
    if (!situation->IsActive()) situation->Activate();
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  // The icons' picture cache, made as the shell makes it.
  engine->CreateRenderTarget(GEngine::GetRenderTargetDimension(kWidth),
                             GEngine::GetRenderTargetDimension(kHeight),
                             GUI_IconManager::kCacheTarget, true);
  GUI_VoterTypeCluster::Open();
  GUI_PolicyGroupManager::Open();
  GUI_GetIconConnectionManager()->Open();
  GUI_Game* game = GUI_GetGame();
  game->Resize();
  engine->UnlockRenderer();

  GetInput()->Initialise();
  GUI_IconBase* rested = nullptr;
  for (GUI_IconBase* icon : GUI_GetIconManager()->All) {
    if (icon->PNeuron->GetType() != SIM_Neuron::NEURON_POLICY) continue;
    if (!rested || icon->PConnector->Lines.size() > rested->PConnector->Lines.size()) rested = icon;
  }
  benchwindow::Drawn drawn;
  auto frame = [&] { drawn = benchwindow::GameFrame(); };
  // Laid out by the first frame, then rested on long enough for its lines
  // to be drawn at full strength and the map to fade.
  frame();
  const bool pointed = rested && guidrive::MoveMouse((rested->Rect.left + rested->Rect.right) / 2,
                                                     (rested->Rect.top + rested->Rect.bottom) / 2);
  for (int32_t i = 0; i < GUI_IconBase::kHoverRestFrames + 120; ++i) frame();
  float alpha = 0.0f;
  if (rested && !rested->PConnector->Lines.empty())
    alpha = rested->PConnector->Lines.front()->Alpha;
  if (!pointed || !rested->BHighlighted || alpha <= 0.0f) {
    state.SkipWithError("the pointer could not rest on a policy's icon");
  } else {
    for (auto _ : state) frame();
    state.counters["icons"] = static_cast<double>(GUI_GetIconManager()->All.size());
    state.counters["lines"] = static_cast<double>(rested->PConnector->Lines.size());
    state.counters["draws"] = static_cast<double>(drawn.draws);
    state.counters["binds"] = static_cast<double>(drawn.binds);
  }
  engine->LockRenderer(__FILE__, __LINE__);
  GUI_PolicyGroupManager::Close();
  GUI_VoterTypeCluster::Close();
  GUI_GetIconConnectionManager()->Close();
  benchwindow::CloseGameDrawing();
  // The game has every policy in force now: no other benchmark measures it.
  benchworld::ReleaseAll();
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
