/*
 * Builds a child panel for each of the two parties, splits the tab's rectangle between them and
 * leaves the painting to the panels.
 */
#include "GUI_Elect_PartysTab.h"

#include "GUI_Party.h"
#include "SIM_PartyManager.h"
#include "app_assert.h"

GUI_Elect_PartysTab::GUI_Elect_PartysTab() = default;

GUI_Elect_PartysTab::~GUI_Elect_PartysTab() = default;

void GUI_Elect_PartysTab::Initialise() {
  SIM_PartyManager* parties = SIM_GetPartyManager();
  SIM_Party* player = parties->GetPlayerParty();
  SIM_Party* opposition = parties->GetOpposition();
  TalmericAssert(player != nullptr, __FILE__, __LINE__, "pplayer");
  TalmericAssert(opposition != nullptr, __FILE__, __LINE__, "popp");
  // Tested again after the assertion, so one missing party does not keep the other's panel from
  // being built.
  if (player) {
    PPlayer = new GUI_Party(player);
    AddChild(PPlayer);
    PPlayer->Initialise();
  }
  if (opposition) {
    POpposition = new GUI_Party(opposition);
    AddChild(POpposition);
    POpposition->Initialise();
  }
  // The panels did not exist at any earlier layout, so they get their places here.
  Resize();
}

void GUI_Elect_PartysTab::Resize() {
  // Both panels use this same edge, so no gap opens between them: 100 to 501 splits at 300.5.
  const float middle = static_cast<float>(Rect.top + Rect.bottom) * 0.5f;
  if (PPlayer) {
    PPlayer->SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         static_cast<float>(Rect.right), middle);
  }
  if (POpposition) {
    POpposition->SetPosition(static_cast<float>(Rect.left), middle, static_cast<float>(Rect.right),
                             static_cast<float>(Rect.bottom));
  }
  GUI_WindowBase::Resize();
}

void GUI_Elect_PartysTab::Draw() {
  if (!BVisible) return;
  DrawChildren();
}
