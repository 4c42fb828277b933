/*
 * Opens a dialog with one panel per party, or hands over to the campaign window when the campaign
 * is on. The constructor builds the panels first and calls Resize afterwards, so they exist by the
 * time they are given their places. Draw paints the dialog itself and then the panels over it.
 */
#include "GUI_PartyManager.h"

#include "GUI_Host.h"
#include "GUI_Party.h"
#include "GUI_ScreenKit.h"
#include "SIM_Gameplay.h"
#include "SIM_PartyManager.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

GUI_Party* MakePanel(GUI_PartyManager* dialog, SIM_Party* party) {
  // A null party yields a null panel, and the dialog gets no child for it.
  if (!party) return nullptr;
  auto* panel = new GUI_Party(party);
  dialog->AddChild(panel);
  panel->Initialise();
  return panel;
}

}  // namespace

void GUI_PartyManager::Create() {
  if (SIM_Gameplay::IsCampaignOn()) {
    GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, 0);
    return;
  }
  Replace();
  new GUI_PartyManager();
}

GUI_PartyManager::GUI_PartyManager() : GUI_Dialog(true), GUI_SingleInstance(this) {
  TopMargin = kTopMargin;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  SIM_PartyManager* parties = SIM_GetPartyManager();
  TalmericAssert(parties->GetPlayerParty() != nullptr, __FILE__, __LINE__, "pplayer");
  TalmericAssert(parties->GetOpposition() != nullptr, __FILE__, __LINE__, "popp");
  PPlayer = MakePanel(this, parties->GetPlayerParty());
  POpposition = MakePanel(this, parties->GetOpposition());
  SetName(kElementName);
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  Resize();
  SetTitle(kTitleKey);
}

GUI_PartyManager::~GUI_PartyManager() = default;

void GUI_PartyManager::Resize() {
  PlaceCentral();
  UpdateClientArea();
  const RECT& c = ClientRect;
  screenkit::Place(PPlayer, {c.left, c.top, c.right, c.top + kPanelHeight});
  // Starts where the player's panel ends, 310 below the client area's top, and ends at 620, the
  // two panel heights that kHeight allows for.
  screenkit::Place(POpposition, {c.left, c.top + kPanelHeight, c.right, c.top + 2 * kPanelHeight});
  GUI_WindowBase::Resize();
}

void GUI_PartyManager::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
