// The policy window at 1920 x 1080 on the bench country, over a policy in
// force with a notched slider whose effects are rebuilt for the run: as many
// listed effects as the argument (statistics and voter groups, a few with
// inertia so both bars show), every row following the slider each frame as
// the effects panel makes it. The solid handle is held and the pointer moves
// each frame, back and forth along the track, so the setting is written
// whenever a notch is crossed. One iteration is the mode's input pass and
// its drawing, the GPU finished; the pointer's move and the swap are left
// out.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "APP_Input.h"
#include "BenchWindow.h"
#include "BenchWorlds.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicySlider.h"
#include "GUI_PolicySliderConfig.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"

namespace {

// Frames for one pass of the pointer from one end of the track to the other.
constexpr int32_t kFramesPerSweep = 48;

// The first policy in force whose slider has notches.
SIM_Policy* NotchedPolicyInForce() {
  for (SIM_Policy* policy : SIM_GetPolicyManager()->GetPolicies()) {
    const GUI_PolicySliderConfig* config = policy->GetSliderConfig();
    if (policy->IsActive() && policy->GetInputNeuron() && config && config->GetNotches() >= 2)
      return policy;
  }
  return nullptr;
}

// The policy's effects replaced by `count` effects on statistics and voter
// groups the panel lists, each on a neuron of its own, in equations of the
// shapes the country's tables use. Every third has inertia, so its bar
// heads somewhere else than it stands.
int32_t RebuildEffects(SIM_Policy* policy, int32_t count) {
  static const char* const kEquations[] = {
      "0+(x*0.35)",   "0-(0.22*x)", "0.05+(0.18*x)", "0+(0.4*x*x)", "0-(0.3*x)",
      "-0.1+(0.5*x)", "0+(x*0.12)", "0-(0.45*x*x)",  "0.2-(0.3*x)", "0+(x*0.27)",
  };
  constexpr int32_t kEquationCount = sizeof(kEquations) / sizeof(kEquations[0]);
  policy->ClearOutputs();
  std::vector<SIM_Neuron*> statistics;
  std::vector<SIM_Neuron*> groups;
  for (SIM_Neuron* neuron : SIM_Neuron::GetAll()) {
    if (neuron->IsHidden() || !neuron->IsActive()) continue;
    if (neuron->GetType() == SIM_Neuron::NEURON_SIMVALUE) statistics.push_back(neuron);
    if (neuron->GetType() == SIM_Neuron::NEURON_VOTERTYPE) groups.push_back(neuron);
  }
  size_t nextStatistic = 0;
  size_t nextGroup = 0;
  for (int32_t i = 0; i < count; ++i) {
    // One row in five is a voter group while there are groups left.
    const bool group = i % 5 == 4 && nextGroup < groups.size();
    SIM_Neuron* target = nullptr;
    if (group)
      target = groups[nextGroup++];
    else if (nextStatistic < statistics.size())
      target = statistics[nextStatistic++];
    if (!target) break;
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    effect->Initialise(policy, target, 1.0f, 0.0f);
    effect->SetFunction(kEquations[i % kEquationCount]);
    if (i % 3 == 0) effect->SetInertialDrag(4 + i % 8);
  }
  policy->UpdateOutputs();
  int32_t listed = 0;
  for (SIM_NeuralEffect* effect : policy->GetOutputs()) {
    effect->CalculateCurrentEffect();
    if (GUI_PolicyEffects::IsListed(effect)) ++listed;
  }
  return listed;
}

// Where the pointer stands on the track at a share of its width.
int32_t TrackX(const GUI_PolicySlider& slider, float share) {
  const RECT& track = slider.Track;
  return track.left +
         static_cast<int32_t>(std::lround(share * static_cast<float>(track.right - track.left)));
}

void BM_PolicyWindowFrame(benchmark::State& state) {
  const int32_t rows = static_cast<int32_t>(state.range(0));
  benchworld::Game();
  SIM_Policy* policy = NotchedPolicyInForce();
  if (!policy) {
    state.SkipWithError("the bench country has no notched policy in force");
    return;
  }
  const int32_t listed = RebuildEffects(policy, rows);
  if (!benchwindow::OpenWide(state)) return;
  GEngine* engine = GEngine::GetEngine();
  benchwindow::StartGameDrawing();
  GUI_PolicyDetails::Create(policy, false);
  GUI_PolicyDetails* window = GUI_PolicyDetails::PTheWindow;
  engine->UnlockRenderer();

  GetInput()->Initialise();
  benchwindow::Drawn drawn;
  auto frame = [&] { drawn = benchwindow::GameFrame(); };
  // Laid out by the first frame; then the left button held on the solid
  // handle.
  frame();
  GUI_PolicySlider* slider = window ? window->PSlider : nullptr;
  bool held = false;
  if (slider) {
    const int32_t handleY = static_cast<int32_t>(slider->SolidHandle.GetCenterY());
    held = guidrive::MoveMouse(static_cast<int32_t>(slider->SolidHandle.GetCenterX()), handleY);
    frame();
    guidrive::Press(SDL_BUTTON_LEFT);
    frame();
    held = held && slider->BSliding;
  }
  const size_t strips = window && window->PEffects ? window->PEffects->ScrollItems.size() : 0;
  if (!held || listed != rows || strips != static_cast<size_t>(rows)) {
    state.SkipWithError("the window's slider could not be held, or the rows are not all listed");
  } else {
    const int32_t handleY = static_cast<int32_t>(slider->SolidHandle.GetCenterY());
    int64_t step = 0;
    int64_t writes = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // A triangle wave from one end of the track to the other and back.
      const int64_t phase = step++ % (2 * kFramesPerSweep);
      const float share =
          static_cast<float>(phase < kFramesPerSweep ? phase : 2 * kFramesPerSweep - phase) /
          static_cast<float>(kFramesPerSweep);
      guidrive::MoveMouse(TrackX(*slider, share), handleY);
      const float before = slider->Position;
      state.ResumeTiming();
      frame();
      if (slider->Position != before) ++writes;
    }
    state.counters["rows"] = static_cast<double>(strips);
    state.counters["shown"] = static_cast<double>(window->PEffects->Shown().size());
    state.counters["writes_per_frame"] =
        step > 0 ? static_cast<double>(writes) / static_cast<double>(step) : 0.0;
    state.counters["draws"] = static_cast<double>(drawn.draws);
  }
  guidrive::Release(SDL_BUTTON_LEFT);
  engine->LockRenderer(__FILE__, __LINE__);
  // Let go as the game's objects let it go: the window leaves the game alone.
  benchwindow::CloseGameDrawing();
  // The policy's effects were rebuilt: no other benchmark measures them.
  benchworld::ReleaseAll();
}
BENCHMARK(BM_PolicyWindowFrame)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
