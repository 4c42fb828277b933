/*
 * Runs the five-tab campaign dialog. The constructor makes all five panels at once, and SetTab
 * only switches which one is visible, so each panel lasts as long as the dialog. CurrentTab is
 * static and outlives the dialog, which lets LeaveForDetails close everything and ComeBack rebuild
 * it at the same tab.
 */
#include "GUI_Stumpora.h"

#include "GUI_ButtonTypes.h"
#include "GUI_ElectFundraisingTab.h"
#include "GUI_ElectPerceptionsTab.h"
#include "GUI_ElectSpeechesTab.h"
#include "GUI_Elect_ManifestoTab.h"
#include "GUI_Elect_PartysTab.h"
#include "GUI_Host.h"
#include "GUI_PerceptionInputs.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"

uint32_t GUI_Stumpora::CurrentTab = 0;

namespace {

// Makes one tab's panel and hands it to the dialog as a child; the pointer returned is for
// PPanels, which does not own it.
template <class Panel>
GUI_WindowBase* MakePanel(GUI_Stumpora* dialog) {
  auto* panel = new Panel();
  panel->Initialise();
  dialog->AddChild(panel);
  return panel;
}

}  // namespace

void GUI_Stumpora::Create() {
  Replace();
  new GUI_Stumpora();
}

void GUI_Stumpora::Close() { Replace(); }

void GUI_Stumpora::SetTab(uintptr_t tab) {
  GUI_Stumpora* open = PTheWindow;
  // The value is unsigned, so this one comparison keeps both arrays in range.
  if (!open || tab >= static_cast<uintptr_t>(kTabs)) return;
  CurrentTab = static_cast<uint32_t>(tab);
  for (int32_t k = 0; k < kTabs; ++k) {
    open->PTabButtons[k]->Toggled = false;
    open->PPanels[k]->BVisible = false;
  }
  open->PPanels[tab]->BVisible = true;
  open->PTabButtons[tab]->Toggled = true;
}

void GUI_Stumpora::ComeBack(uintptr_t perception) {
  // Saved first, because the constructor called by Create sets CurrentTab back to TAB_PARTIES.
  const uint32_t tab = CurrentTab;
  Create();
  SetTab(tab);
  if (perception) GUI_PerceptionInputs::Create(reinterpret_cast<SIM_Perception*>(perception));
}

GUI_WayBack GUI_Stumpora::LeaveForDetails() {
  const GUI_PerceptionInputs* inputs = GUI_PerceptionInputs::PTheWindow;
  // The perception is read before the inputs window is closed; with no such window the value is 0,
  // and ComeBack then opens the dialog alone.
  const GUI_WayBack back = {ComeBack,
                            reinterpret_cast<uintptr_t>(inputs ? inputs->PPerception : nullptr)};
  GUI_PerceptionInputs::Close();
  Close();
  return back;
}

GUI_Stumpora::GUI_Stumpora() : GUI_Dialog(true), GUI_SingleInstance(this) {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  for (int32_t k = 0; k < kTabs; ++k) {
    PTabButtons[k] = new GUI_ButtonText(kTabKeys[k], SetTab, static_cast<uintptr_t>(k));
    AddButton(PTabButtons[k]);
  }
  PTabButtons[TAB_PARTIES]->Toggled = true;
  PPanels[TAB_PARTIES] = MakePanel<GUI_Elect_PartysTab>(this);
  PPanels[TAB_MANIFESTO] = MakePanel<GUI_Elect_ManifestoTab>(this);
  PPanels[TAB_SPEECHES] = MakePanel<GUI_ElectSpeechesTab>(this);
  PPanels[TAB_FUNDRAISING] = MakePanel<GUI_ElectFundraisingTab>(this);
  PPanels[TAB_PERCEPTIONS] = MakePanel<GUI_ElectPerceptionsTab>(this);
  // Starts at 1 so that the parties panel stays on show, matching the toggled button and
  // CurrentTab.
  for (int32_t k = 1; k < kTabs; ++k) PPanels[k]->BVisible = false;
  CurrentTab = TAB_PARTIES;
  SetName(kElementName);
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  SetModal(true);
  Resize();
}

GUI_Stumpora::~GUI_Stumpora() = default;

void GUI_Stumpora::Resize() {
  PlaceCentral();
  UpdateClientArea();
  const RECT& c = ClientRect;
  // Tabs share the width left after 114 pixels: a client area 964 wide gives 850 / 5 = 170 each,
  // running from 20 to 870.
  const int32_t w = (c.right - c.left - 114) / kTabs;
  for (int32_t k = 0; k < kTabs; ++k) {
    PTabButtons[k]->SetPosition(
        static_cast<float>(c.left + 20 + k * w), static_cast<float>(c.top + 15),
        static_cast<float>(c.left + 20 + (k + 1) * w), static_cast<float>(c.top + 45));
    PTabButtons[k]->CropTextToDots();
  }
  for (GUI_WindowBase* panel : PPanels) {
    panel->SetPosition(static_cast<float>(c.left), static_cast<float>(c.top + 50),
                       static_cast<float>(c.right), static_cast<float>(c.bottom));
  }
  SetTitle(kTitleKey);
  GUI_WindowBase::Resize();
}

void GUI_Stumpora::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  GetTextEngine()->ProcessTextQueue(-1);
}
