#include "GUI_Game.h"

#include "GEngine.h"
#include "GUI_AttackDialog.h"
#include "GUI_Cursor.h"
#include "GUI_EffectStrip.h"
#include "GUI_Host.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_Tooltip.h"
#include "GUI_TopStrip.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <utility>

namespace {

// The globals whose effects lead to a pair of voter groups or to the
// economy, by their slots in the simulation.
constexpr int32_t kSocialismSlot = 0;
constexpr int32_t kLiberalismSlot = 1;
constexpr int32_t kEconomySlot = 6;
// The finance window's chart, the voter window's membership, the campaign's
// perceptions and its manifesto.
constexpr int32_t kFinanceChartTab = 2;
constexpr int32_t kMembershipTab = 1;
constexpr int32_t kPerceptionsTab = 4;
constexpr int32_t kManifestoTab = 1;
constexpr uint32_t kJiggleKey = 'j';

bool IsGlobal(const SIM_Neuron* neuron, int32_t slot) {
  const SIM_Simulation* simulation = SIM_GetSimulation();
  return simulation && simulation->GetGlobal(slot) == neuron;
}

// The named group's window at its membership tab; a missing group opens
// nothing.
GUI_WindowBase* OpenGroupMembership(const char* name) {
  SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
  if (!group) return nullptr;
  return GUI_Host::OpenWindow(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(group),
                              kMembershipTab);
}

template <class T>
uintptr_t ValueOf(SIM_Neuron* neuron) {
  return reinterpret_cast<uintptr_t>(static_cast<T*>(neuron));
}

}  // namespace

GUI_Game* GUI_GetGame() {
  static GUI_Game game;
  return &game;
}

GUI_Game::GUI_Game() { frameTimer_.StartTimer(); }

GUI_Game::~GUI_Game() = default;

void GUI_Game::Draw() {
  frameTimer_.Update();
  FrameFactor = static_cast<float>(frameTimer_.Total) / kReferenceFrameMs;
  frameTimer_.StartTimer();
  // The picture waits for a frame the quarterly report does not cover.
  GEngine* engine = GEngine::GetEngine();
  if (BScreenshotPending && !GUI_NextTurn::PTheWindow) {
    BScreenshotPending = false;
    engine->SaveScreenshot(ScreenshotName.c_str(), GEngine::IFF_JPG);
  }
  GUI_WindowManager* windows = GUI_GetWindowManager();
  // A full-screen window covers the map, which is not drawn at all.
  if (!windows->HasFullscreen()) {
    engine->ClearScreen(kBackground);
    if (GUI_PolicyGroupManager::PTheWindow) GUI_PolicyGroupManager::PTheWindow->Draw();
    if (GUI_VoterTypeCluster::PTheWindow) GUI_VoterTypeCluster::PTheWindow->DrawBackground();
    DrawButtons();
    // Under the icons, so a line ends beneath the discs it joins.
    GUI_GetIconConnectionManager()->Draw();
    GUI_GetIconManager()->Draw();
  }
  windows->Draw();
  // The spotlight darkens everything drawn so far, tooltips excepted; the
  // icons it lights draw at once, not into batches drawn before it.
  GUI_IconManager* icons = GUI_GetIconManager();
  icons->SetDrawAtOnce(true);
  GUI_GetTutorialHighlighter()->Draw();
  icons->SetDrawAtOnce(false);
  GUI_Tooltip::DrawAll(true);
  GUI_GetCursor()->Draw();
}

// Typed text comes a byte at a time and stays a byte on its way to the
// field, which joins a character's bytes again: "é" can be typed into the
// map's dialogs (a save's name).
void GUI_Game::HandleCharacter(char c) { Character(static_cast<unsigned char>(c), true); }

void GUI_Game::HandleCharacter(wchar_t c) { Character(static_cast<uint32_t>(c), false); }

// A "j" typed into a text field shakes the icons too.
void GUI_Game::Character(uint32_t c, bool byte) {
  if (c == kJiggleKey && GUI_PolicyGroupManager::PTheWindow) {
    GUI_PolicyGroupManager::PTheWindow->JiggleAll();
  }
  GUI_WindowBase* handler = GetKeyboardHandler();
  if (!handler) return;
  if (byte || c < 0x80) {
    GUI_GameModeBase::HandleCharacter(static_cast<char>(c));
  } else {
    GUI_GameModeBase::HandleCharacter(static_cast<wchar_t>(c));
  }
}

// A window left only by its own buttons (election night, game over) holds
// Escape: while it stands, Escape neither closes it, nor a dialog above it,
// nor reaches the map behind it.
void GUI_Game::HandleKey(uint32_t scancode) {
  GUI_GameModeBase::HandleKey(scancode);
  if (scancode != kEscapeScancode) return;
  GUI_WindowManager* windows = GUI_GetWindowManager();
  if (windows->EscapeHeld()) return;
  if (windows->DialogActive()) {
    windows->CloseTopDialog();
  } else if (windows->HasFullscreen()) {
    windows->CloseFullscreen();
  } else {
    GUI_Host::OpenWindow(GUI_Host::OPENER_INGAMEOPTIONS);
  }
}

void GUI_Game::ProcessInput() {
  GUI_GetWindowManager()->ProcessInput();
  GUIButtonList::ProcessInput();
}

void GUI_Game::CheckClick() {
  if (GUI_GetWindowManager()->CheckClick()) return;
  if (GUI_GetIconManager()->CheckClick()) return;
  GUIButtonList::CheckClick();
}

void GUI_Game::CheckRightClick() {
  GUI_WindowManager* windows = GUI_GetWindowManager();
  if (windows->DialogActive() || !windows->ModalWindows.empty() || windows->HasFullscreen()) {
    windows->CheckRightClick();
    return;
  }
  uintptr_t group = 0;
  if (const GUI_PolicyGroupManager* ring = GUI_PolicyGroupManager::PTheWindow) {
    if (const GUI_PolicyGroup* sector = ring->GetGroupUnderMouse()) {
      group = reinterpret_cast<uintptr_t>(sector->PGroup);
    }
  }
  GUI_Host::OpenWindow(GUI_Host::OPENER_NEWPOLICIES, group);
}

// The ring and the cluster stay for the game flow to close.
void GUI_Game::Deactivate() {
  GUI_GameModeBase::Deactivate();
  GUI_GetWindowManager()->CloseAllDialogs();
  // Dialogs left for a details window belong to this game: nothing comes
  // back over the next one.
  GUI_GetWindowManager()->DropWaysBack();
  // Neither report outlives the map.
  GUI_NextTurn::Close();
  GUI_AttackDialog::Close(0);
}

// The cluster first: the sectors keep their icons clear of its rectangle.
void GUI_Game::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  GUI_BaseElement::SetPosition(0.0f, 0.0f, static_cast<float>(engine->GetWidth()),
                               static_cast<float>(engine->GetHeight()));
  // Before the sectors, which keep clear of the strip's new height; the
  // window manager lays it out only after this mode.
  if (GUI_TopStrip::PTheWindow) GUI_TopStrip::PTheWindow->Resize();
  if (GUI_VoterTypeCluster::PTheWindow) GUI_VoterTypeCluster::PTheWindow->Resize();
  if (GUI_PolicyGroupManager::PTheWindow) GUI_PolicyGroupManager::PTheWindow->Resize();
}

void GUI_Game::MouseWheelUp() { GUI_GetWindowManager()->MouseWheelUp(); }

void GUI_Game::MouseWheelDown() { GUI_GetWindowManager()->MouseWheelDown(); }

GUI_WindowBase* GUI_Game::ShowDetails(SIM_Neuron* neuron, float effect) {
  using G = GUI_Host;
  if (!neuron) return nullptr;
  if (IsGlobal(neuron, kSocialismSlot))
    return OpenGroupMembership(effect > 0.0f ? "Socialist" : "Capitalist");
  if (IsGlobal(neuron, kLiberalismSlot))
    return OpenGroupMembership(effect > 0.0f ? "Liberal" : "Conservatives");
  if (IsGlobal(neuron, kEconomySlot)) return G::OpenWindow(G::OPENER_FINANCE, 0, kFinanceChartTab);
  switch (neuron->GetType()) {
    case SIM_Neuron::NEURON_SITUATION:
      return G::OpenWindow(G::OPENER_SITUATION, ValueOf<SIM_Situation>(neuron));
    case SIM_Neuron::NEURON_SIMVALUE:
      return G::OpenWindow(G::OPENER_STATISTIC, ValueOf<SIM_SimValue>(neuron));
    case SIM_Neuron::NEURON_VOTERTYPE:
      return G::OpenWindow(G::OPENER_VOTERGROUP, ValueOf<SIM_VoterType>(neuron));
    case SIM_Neuron::NEURON_POLICY:
      return G::OpenWindow(G::OPENER_POLICY, ValueOf<SIM_Policy>(neuron));
    case SIM_Neuron::NEURON_PERCEPTION:
      return G::OpenWindow(G::OPENER_CAMPAIGN, 0, kPerceptionsTab);
    default:
      return nullptr;
  }
}

GUI_WindowBase* GUI_Game::OpenDetails(uintptr_t value, int32_t sign, GUI_WindowBase* /*parent*/) {
  auto* neuron = reinterpret_cast<SIM_Neuron*>(value);
  GUI_WindowManager* windows = GUI_GetWindowManager();
  const GUI_WayBack back = windows->LeaveForDetails();
  // The manifesto is the campaign dialog itself: once the player closes
  // it, nothing left for it comes back.
  if (GUI_EffectStrip::IsPledgeGrudge(neuron))
    return GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kManifestoTab);
  const float effect = sign == GUI_EffectStrip::kGain ? 1.0f : 0.0f;
  GUI_WindowBase* opened = GUI_GetGame()->ShowDetails(neuron, effect);
  windows->GiveWayBack(opened, back);
  return opened;
}

void GUI_Game::PrepareScreenshot(std::string name) {
  ScreenshotName = std::move(name);
  BScreenshotPending = true;
}
