/*
 * Runs the row of main-screen buttons and decides what the next-turn button does. One ordered
 * check picks the step: a waiting dilemma, then unseen pledges, then an empty cabinet post, and
 * otherwise the turn itself. Refresh uses it to choose the button's look, and a click runs it
 * again before acting. Construction creates the buttons, Initialise hands them to the window, and
 * Resize places them.
 */
#include "GUI_ControlPanel.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_Transitions.h"
#include "GUI_TutorialHighlighter.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_PolicyGroupManager.h"
#include "app_assert.h"

#include <utility>

namespace {

constexpr float kClickVolume = 1.0f;

// The buttons left to right: click value, normal cell (the hover cell is
// the next), tooltip and element name.
constexpr struct {
  // The row's index is the value passed to CPClick, so reordering rows without the BUTTON_ values
  // would swap the buttons' actions.
  int32_t cell;
  const char* tooltip;
  const char* name;
} kButtons[GUI_ControlPanel::kButtonCount] = {
    {8, "CPANEL_SECURITY_TT", nullptr},     {18, "CPANEL_POLLS_TT", nullptr},
    {6, "CPANEL_FINANCE_TT", nullptr},      {16, "CPANEL_POLICIES_TT", "NEWPOLICYBUTTON"},
    {0, "CPANEL_ACHIEVEMENTS_TT", nullptr}, {2, "CPANEL_CABINET_TT", nullptr},
    {12, "CPANEL_OPTIONS_TT", nullptr},     {14, "CPANEL_PARTIES_TT", nullptr},
    {20, "CPANEL_REPORT_TT", nullptr},      {10, "CPANEL_NEXTTURN_TT", "NEXTTURNBUTTON"},
};

// The windows of the first eight buttons, by click value.
constexpr GUI_Host::OPENER kOpeners[GUI_ControlPanel::BUTTON_REPORT] = {
    GUI_Host::OPENER_INTELLIGENCE,  GUI_Host::OPENER_POLLS,        GUI_Host::OPENER_FINANCE,
    GUI_Host::OPENER_NEWPOLICIES,   GUI_Host::OPENER_ACHIEVEMENTS, GUI_Host::OPENER_CABINET,
    GUI_Host::OPENER_INGAMEOPTIONS, GUI_Host::OPENER_PARTIES};

// The next-turn button's looks, by step.
constexpr GUI_ControlPanel::Look kNextTurnLooks[] = {
    {4, 5, "CPANEL_NEXTTURN_DIL_TT"},
    {14, 15, "ELECT_MANIFESTO_NEXTTURN_TT"},
    {2, 3, "CPANEL_NEXTTURN_CAB_TT"},
    {10, 11, "CPANEL_NEXTTURN_TT"},
};

// A step is taken only when its window can open; otherwise the next
// decides, so a window whose screens are not installed (a world without
// that area, as tests build) never stops the game.
bool CanOpen(GUI_Host::OPENER opener, const char* what, bool explain) {
  // Callers test this last, so the message appears only when something really waits and its window
  // is lacking.
  if (GUI_Host::HasOpener(opener)) return true;
  if (explain) {
    GetDebug()->Debug("Next turn: %s, but no window opens for %s yet: passed over", what,
                      GUI_Host::kOpenerNames[opener]);
  }
  return false;
}

// Under a button the spotlight lights, opaque white.
constexpr uint32_t kSpotlightGround = 0xffffffffu;

}  // namespace

// --- A button -------------------------------------------------------------------------

GUI_ControlPanelButton::GUI_ControlPanelButton(uintptr_t value, int32_t cell,
                                               const char* tooltipKey)
    : GUI_IconButton(GUI_ControlPanel::kAtlas, &GUI_ControlPanel::CPClick, value) {
  // The hover picture is the cell after the normal one: cell 8 uses 9.
  SetAtlasUVs(GUI_ControlPanel::kAtlasRows, GUI_ControlPanel::kAtlasColumns, cell, cell + 1);
  SetTooltip(tooltipKey, GUI_ControlPanel::kTooltipDelay);
}

GUI_ControlPanelButton::~GUI_ControlPanelButton() = default;

void GUI_ControlPanelButton::Draw() {
  // Lit by the tutorial's spotlight, a button stands on its own ground:
  // the next-turn button on the strip's right end, the others on white.
  if (GUI_GetTutorialHighlighter()->IsDrawing()) {
    // The ground has to be painted before the icon, which is drawn over it at the end.
    if (Value != GUI_ControlPanel::BUTTON_NEXTTURN) {
      GEngine::GetEngine()->FillRect(&Rect, kSpotlightGround);
    } else if (GUI_TopStrip::PTheWindow) {
      GUI_TopStrip::PTheWindow->RightEnd.Draw();
    }
  }
  // The next-turn button gets no hover fill; the others get one narrowed by the inset on the left
  // and right, at full height.
  if (Value != GUI_ControlPanel::BUTTON_NEXTTURN && HoverState == 1) {
    const RECT fill = {Rect.left + GUI_ControlPanel::kHoverInset, Rect.top,
                       Rect.right - GUI_ControlPanel::kHoverInset, Rect.bottom};
    GEngine::GetEngine()->FillRect(&fill, GUI_ControlPanel::kHoverFill);
  }
  GUI_IconButton::Draw();
}

// --- The panel ----------------------------------------------------------------------------

GUI_ControlPanel::Look GUI_ControlPanel::LookOf(NEXTTURNSTEP step) { return kNextTurnLooks[step]; }

// The order of the tests is the priority. With both a dilemma and an empty post waiting, the
// dilemma is returned, and the post comes up once no dilemma is pending. Refresh passes false to
// keep the log quiet; a click passes true.
GUI_ControlPanel::NEXTTURNSTEP GUI_ControlPanel::NextTurnStep(bool explain) {
  if (SIM_GetIssueManager()->DilemmasPending() &&
      CanOpen(GUI_Host::OPENER_DILEMMA, "a dilemma waits", explain)) {
    return STEP_DILEMMA;
  }
  if (SIM_GetElections()->GetTurnsUntilElection() <= SIM_ManifestoManager::kOfferTurns &&
      SIM_GetCampaignPresenter()->IsManifestoPendingView() &&
      CanOpen(GUI_Host::OPENER_CAMPAIGN, "new pledges wait to be seen", explain)) {
    return STEP_MANIFESTO;
  }
  if (SIM_GetPolicyGroupManager()->IsMinisterJobAvailable() &&
      CanOpen(GUI_Host::OPENER_CABINET, "a cabinet post is empty", explain)) {
    return STEP_CABINET;
  }
  return STEP_READY;
}

// The buttons belong to unlisted_ until Initialise, while PButtons keeps plain pointers that stay
// good across the handover. Refresh comes last because it writes through those pointers.
GUI_ControlPanel::GUI_ControlPanel() {
  for (int32_t value = 0; value < kButtonCount; ++value) {
    auto button = std::make_unique<GUI_ControlPanelButton>(
        static_cast<uintptr_t>(value), kButtons[value].cell, kButtons[value].tooltip);
    if (kButtons[value].name) button->SetName(kButtons[value].name);
    PButtons[value] = button.get();
    unlisted_.push_back(std::move(button));
  }
  // The turn's button chooses its own sound.
  PButtons[BUTTON_NEXTTURN]->BSilent = true;
  Refresh();
}

GUI_ControlPanel::~GUI_ControlPanel() = default;

void GUI_ControlPanel::Initialise() {
  // Releasing first leaves null entries for clear to drop, so a button isn't deleted here after
  // the window has it. A second call finds the list empty and adds nothing twice.
  for (std::unique_ptr<GUI_ControlPanelButton>& button : unlisted_) AddButton(button.release());
  unlisted_.clear();
  for (CTexturedSprite& divider : Dividers) {
    divider.SetTexture(kSpacerTexture);
    divider.SetUV(0.0f, 0.0f, 0.5f, 1.0f);
    divider.Width = kDividerWidth;
  }
}

void GUI_ControlPanel::Refresh() {
  // The report button stays disabled during turn 0.
  PButtons[BUTTON_REPORT]->BEnabled = SIM_GetGameplay()->GetCurrentTurn() != 0;
  Step = NextTurnStep(false);
  const Look look = LookOf(Step);
  GUI_ControlPanelButton* next = PButtons[BUTTON_NEXTTURN];
  next->SetTexture(kAtlas);
  next->SetHighlightTexture(kAtlas);
  next->SetTooltip(look.tooltip, kTooltipDelay);
  next->SetAtlasUVs(kAtlasRows, kAtlasColumns, look.cell, look.hoverCell);
}

void GUI_ControlPanel::Resize() {
  const float scale = GUI_TopStrip::PTheWindow ? GUI_TopStrip::PTheWindow->Scale : 1.0f;
  // The last button sits in the end piece, so the others share the remaining width. With nine
  // sharing 905 pixels, each is 100 wide and the 5 left over stay unused. The same number serves
  // as the height, which keeps the buttons square.
  buttonSize_ = (Width - kEndWidth) / (kButtonCount - 1);
  const int32_t c = buttonSize_;
  const int32_t top = Rect.top + kButtonTop;
  for (int32_t k = 0; k < BUTTON_NEXTTURN; ++k) {
    const int32_t left = Rect.left + k * c;
    PButtons[k]->SetPosition(static_cast<float>(left), static_cast<float>(top),
                             static_cast<float>(left + c), static_cast<float>(top + c));
  }
  // This centres the button kNextTurnInset in from the right edge: for a size of 100 its left side
  // lies 50 further left than that point.
  const int32_t nextLeft = Rect.right - kNextTurnInset - c / 2;
  PButtons[BUTTON_NEXTTURN]->SetPosition(static_cast<float>(nextLeft), static_cast<float>(top),
                                         static_cast<float>(nextLeft + c),
                                         static_cast<float>(top + c));
  const float dividerHeight = kDividerHeight * scale;
  const float dividerMiddle = static_cast<float>((Rect.top + Rect.bottom) / 2 - 1);
  for (int32_t k = 0; k < kDividerCount; ++k) {
    // Divider k straddles the border between buttons k and k + 1; at a size of 100 the first is
    // centred 100 from the left edge.
    const float x = static_cast<float>(Rect.left + (k + 1) * c);
    CTexturedSprite& divider = Dividers[k];
    divider.Height = dividerHeight;
    divider.PlaceVerts(x - kDividerWidth / 2.0f, dividerMiddle - dividerHeight / 2.0f,
                       x + kDividerWidth / 2.0f, dividerMiddle + dividerHeight / 2.0f);
  }
  GUI_WindowBase::Resize();
}

void GUI_ControlPanel::Draw() {
  if (!BVisible) return;
  // Dividers follow the buttons so that a hover fill can't cover them.
  DrawButtons();
  for (CTexturedSprite& divider : Dividers) divider.Draw();
}

// Nothing of the panel is read here: the buttons' windows and the turn may
// rebuild the strip, and late deletion keeps the button alive only until
// the dispatch ends.
void GUI_ControlPanel::CPClick(uintptr_t value) {
  // The unsigned value is checked against BUTTON_REPORT before it indexes kOpeners, which has
  // exactly that many entries.
  if (value < BUTTON_REPORT) {
    GUI_Host::OpenWindow(kOpeners[value]);
    return;
  }
  if (value == BUTTON_REPORT) {
    // No screen changes while the report cannot open.
    if (GUI_Host::HasOpener(GUI_Host::OPENER_REPORT)) GUI_GetTransition()->InitiateTransition();
    GUI_Host::OpenWindow(GUI_Host::OPENER_REPORT);
    return;
  }
  if (value != BUTTON_NEXTTURN) return;
  GUI_Sounds* sounds = GUI_GetSounds();
  // The step is worked out afresh, since the state may have changed since Refresh last stored one.
  switch (NextTurnStep(true)) {
    case STEP_DILEMMA: {
      SIM_Dilemma* dilemma = SIM_GetIssueManager()->GetFirstDilemma();
      TalmericAssert(dilemma != nullptr, __FILE__, __LINE__, "pd");
      // Without a dilemma the click ends here, with no window, no sound and no turn taken.
      if (!dilemma) return;
      // The dilemma travels as an integer argument, so the opener has to cast it back to the same
      // pointer type.
      GUI_Host::OpenWindow(GUI_Host::OPENER_DILEMMA, reinterpret_cast<uintptr_t>(dilemma));
      sounds->PlayGUISound(SOUND_CLICK, kClickVolume);
      return;
    }
    case STEP_MANIFESTO:
      GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kManifestoTab);
      sounds->PlayGUISound(SOUND_CLICK, kClickVolume);
      return;
    case STEP_CABINET:
      sounds->PlayGUISound(SOUND_CLICK, kClickVolume);
      GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET);
      return;
    case STEP_READY:
      // The turn advances only on this path, when no earlier step claimed the click. The sound is
      // started first, as NextTurn may rebuild the strip.
      sounds->PlayGUISound(SOUND_HEAVYCLICK, kClickVolume);
      SIM_GetGameplay()->NextTurn();
      return;
  }
}
