#include "GUI_PolicyDetails.h"

#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_IconTextButton.h"
#include "GUI_Message.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyFinances.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySlider.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_Cynicism.h"
#include "SIM_Gameplay.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Statistics.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

const char kCapitalOption[] = "OPTIONS_POLITICAL_CAPITAL";
const char kAssertSource[] = "code/game/src/GUI_PolicyDetails";
const char kFlipFlopStatistic[] = "FLIPFLOPS";
const char kFlipFlopAchievement[] = "flipflops";
// More reversals than this unlock the achievement.
constexpr float kFlipFlopsBeforeAchievement = 12.0f;

// The names the tutorial finds the close cross and the revert button by.
const char kCloseName[] = "QUIT_POLICY";
const char kRevertName[] = "REVERT_CHANGES";

const char kDividerTexture[] = "divider.bmp";
constexpr float kDividerThickness = 2.0f;
const char kBackgroundTexture[] = "window_background.dds";
constexpr float kBackgroundCorner = 32.0f;
const char kPictureBaseTexture[] = "ui_icon_base.dds";
constexpr float kPictureBaseSize = 120.0f;
constexpr float kPictureSize = 75.0f;
const LibColor kPictureBaseTop = {255, 255, 255, 255};
const LibColor kPictureBaseBottom = {212, 212, 212, 255};
constexpr int32_t kPictureTint = 24;

// The window's panels, from its edges.
constexpr int32_t kSideColumn = 320;  // the minister's, right of the top panel
constexpr int32_t kTopHeight = 245;
constexpr int32_t kBottomHeight = 190;
constexpr int32_t kButtonColumn = 260;  // the button box, right of the slider
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;
// Inside the top panel.
constexpr int32_t kDescriptionLeftLarge = 148;
constexpr int32_t kDescriptionLeftSmall = 20;
constexpr int32_t kDescriptionTop = 45;
constexpr int32_t kDescriptionRight = 20;
constexpr int32_t kDescriptionBottom = 74;
constexpr int32_t kPictureCentreX = 74;
constexpr int32_t kPictureCentreY = 94;
constexpr int32_t kRowTop = 70;  // the bottom row, above the panel's bottom
constexpr int32_t kRowBottom = 15;
constexpr int32_t kRowRoom = 200;  // what the two shared columns leave
constexpr int32_t kDelayLeft = 20;
constexpr int32_t kDelayRight = 170;
constexpr int32_t kColumnsLeft = 190;
constexpr int32_t kPopularityGap = 10;
constexpr int32_t kDividerInset = 16;
constexpr int32_t kDividerRise = 5;
constexpr int32_t kUprightX = 180;
constexpr int32_t kUprightRise = 7;
// Inside the button box.
constexpr int32_t kButtonInset = 20;
constexpr int32_t kButtonsRoom = 35;
constexpr int32_t kButtonGap = 5;
// The title, from the description's left and the window's top.
constexpr float kTitleLeft = 5.0f;
constexpr float kTitleTop = 12.0f;

bool CapitalInUse() { return GetSettings()->GetBool(kCapitalOption); }

int32_t Points() { return SIM_GetPoliticalCapital()->GetPoints(); }

// A policy that may be cancelled, with the points for it; in the window of a
// policy introduced a moment ago cancelling is free, whatever the points.
bool CanCancel(const SIM_Policy& policy, bool newPolicy) {
  if (!policy.IsCancellable()) return false;
  return newPolicy || !CapitalInUse() || Points() >= policy.GetCancelCost();
}

}  // namespace

// --- The game side ------------------------------------------------------------------------

PolicyCloseStep DecidePolicyClose(const PolicyCloseFacts& facts) {
  PolicyCloseStep step;
  step.capitalCost = facts.capitalCost;
  // A new policy's capital was paid when it was introduced.
  if (facts.newPolicy) return step;
  if (facts.capitalOption) {
    const bool moved = facts.current != facts.opening;
    if (facts.current < facts.opening) step.capitalCost = facts.lowerCost;
    if (facts.current > facts.opening) step.capitalCost = facts.raiseCost;
    if (moved && facts.points < step.capitalCost) {
      step.kind = PolicyCloseStep::REFUSE;
      step.capitalCost = 0;
      return step;
    }
  }
  step.kind = facts.changesMade ? PolicyCloseStep::CONFIRM : PolicyCloseStep::CLOSE;
  return step;
}

void RecordPolicyChange(SIM_Policy* policy, bool changesMade, bool newPolicy) {
  if (!policy || !(changesMade || newPolicy)) return;
  policy->CalculateCynicism();
  if (newPolicy) return;
  // The log compares with the value at the end of the last turn, not the
  // window's opening value: a policy still moving toward an earlier setting
  // may be dearer to raise yet logged as lowered.
  const SIM_Neuron* input = policy->GetInputNeuron();
  const float now = input ? input->GetValue() : 0.0f;
  const bool raised = now > policy->GetHistory(0);
  // A reversal's script moves trust: the voters see it at once.
  if (SIM_GetCynicism()->CheckPolicyChange(policy, raised)) SIM_GetGameplay()->RecountVoters();
  SIM_GetChangelog()->AddEvent(
      raised ? SIM_ChangeEvent::POLICY_RAISED : SIM_ChangeEvent::POLICY_LOWERED, policy->GetName(),
      policy);
}

void FinishPolicyWindow(SIM_Policy* policy, const PolicyWindowEnd& end) {
  if (!policy) return;
  if (end.cancelRequested) {
    // Withdrawn in the window it was introduced in: the window offered it
    // free, as it offers every change there.
    policy->Cancel(!end.newPolicy);
    policy->CalculateCynicism();
    if (SIM_GetCynicism()->CheckPolicyActivation(policy)) SIM_GetGameplay()->RecountVoters();
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::POLICY_CANCELLED, policy->GetName(), policy);
    SIM_GetGameplay()->ReleaseGUI();
    SIM_GetGameplay()->RebuildGUI();
    GUI_Host::NotifyChange(GUI_Host::CHANGE_POLICIES);
  }
  if (end.newPolicy) {
    policy->ApplyInitialSetting();
    GUI_Host::NotifyChange(GUI_Host::CHANGE_BUDGET);
  } else if (end.changesMade) {
    SIM_GetPoliticalCapital()->SpendPoints(end.capitalCost);
  }
}

void JudgePolicyReversals() {
  if (SIM_GetStatistics()->GetStatistic(kFlipFlopStatistic) > kFlipFlopsBeforeAchievement) {
    SIM_Achievement* achievement = SIM_GetAchievements()->GetByName(kFlipFlopAchievement);
    if (achievement && !achievement->IsUnlocked()) achievement->Trigger();
  }
}

// --- Layout -------------------------------------------------------------------------------

GUI_PolicyDetails::Layout GUI_PolicyDetails::LayoutFor(int32_t width, int32_t height) {
  Layout at;
  at.large = width >= kLargeFromWidth;
  const int32_t half = at.large ? kLargeHalfWidth : kSmallHalfWidth;
  const int32_t L = width / 2 - half;
  const int32_t T = height / 2 - kHalfHeight;
  const int32_t R = width / 2 + half;
  const int32_t B = height / 2 + kHalfHeight;
  at.window = {L, T, R, B};
  at.topPanel = {L, T, R - kSideColumn, T + kTopHeight};
  at.minister = {R - kSideColumn, T, R, T + kTopHeight};
  at.effects = {L, T + kTopHeight, R, B - kBottomHeight};
  at.slider = {L, B - kBottomHeight, R - kButtonColumn, B};
  at.buttonBox = {R - kButtonColumn, B - kBottomHeight, R, B};
  at.closeButton = {R - kCloseLeft, T + kCloseInset, R - kCloseInset, T + kCloseLeft};

  const RECT& p = at.topPanel;
  const int32_t descriptionLeft = at.large ? kDescriptionLeftLarge : kDescriptionLeftSmall;
  at.description = {p.left + descriptionLeft, p.top + kDescriptionTop, p.right - kDescriptionRight,
                    p.bottom - kDescriptionBottom};
  at.pictureX = static_cast<float>(L + kPictureCentreX);
  at.pictureY = static_cast<float>(T + kPictureCentreY);
  const int32_t k = (p.right - p.left - kRowRoom) / 2;
  const int32_t rowTop = p.bottom - kRowTop;
  const int32_t rowBottom = p.bottom - kRowBottom;
  at.delay = {p.left + kDelayLeft, rowTop, p.left + kDelayRight, rowBottom};
  at.implementation = {p.left + kColumnsLeft, rowTop, p.left + kDelayRight + k, rowBottom};
  at.popularity = {p.left + kColumnsLeft + k, rowTop, at.description.right - kPopularityGap,
                   rowBottom};
  at.dividerX = static_cast<float>(p.left + p.right) / 2.0f;
  at.dividerY = static_cast<float>(rowTop - kDividerRise);
  at.dividerLength = static_cast<float>(p.right - p.left - kDividerInset);
  at.uprightX[0] = static_cast<float>(p.left + kUprightX);
  at.uprightX[1] = static_cast<float>(p.left + kUprightX + k);
  at.uprightLength = static_cast<float>(p.bottom - rowTop);
  at.uprightY = static_cast<float>(rowTop - kUprightRise) + at.uprightLength / 2.0f;

  // Three buttons share the box's height less its margins.
  const RECT& b = at.buttonBox;
  const float n = static_cast<float>(b.bottom - b.top - kButtonsRoom) / 3.0f;
  RECT* buttons[3] = {&at.apply, &at.cancel, &at.revert};
  for (int32_t i = 0; i < 3; ++i) {
    const float top = static_cast<float>(b.top + kButtonInset) + n * static_cast<float>(i);
    const float bottom =
        static_cast<float>(b.top + kButtonInset - kButtonGap) + n * static_cast<float>(i + 1);
    *buttons[i] = {b.left + kButtonInset, static_cast<int32_t>(top), b.right - kButtonInset,
                   static_cast<int32_t>(bottom)};
  }
  return at;
}

// --- The window ---------------------------------------------------------------------------

void GUI_PolicyDetails::Create(SIM_Policy* policy, bool newPolicy) {
  GUI_GetTransition()->InitiateTransition();
  new GUI_PolicyDetails(policy, newPolicy);  // the window manager's from now on
}

GUI_PolicyDetails::GUI_PolicyDetails(SIM_Policy* policy, bool newPolicy)
    : GUI_SingleInstance(this), PPolicy(policy), BNewPolicy(newPolicy) {
  TalmericAssert(policy != nullptr, kAssertSource, __LINE__, "ppol");
  screenkit::ShowFullScreen(this);

  auto attemptClose = [](uintptr_t value) { AttemptClose(value); };
  PCloseButton = screenkit::AddCloseCross(this, attemptClose, 0, kCloseName);

  AddPanels();
  OpeningValue = SliderValue();

  auto apply =
      std::make_unique<GUI_IconTextButton>("POLICY_APPLY_BUTTON", "ui_policy_apply_button.dds",
                                           "ui_policy_apply_button_h.dds", attemptClose, 0);
  apply->SoundID = SOUND_HEAVYCLICK;
  apply->BEnabled = newPolicy;
  PApplyButton = apply.get();
  AddButton(apply.release());

  auto cancel =
      std::make_unique<GUI_IconTextButton>("POLICY_CANCEL_BUTTON", "ui_policy_cancel_button.dds",
                                           "ui_policy_cancel_button_h.dds", AttemptCancel, 0);
  cancel->SoundID = SOUND_HEAVYCLICK;
  // Judged once: the window does not look at the capital again.
  cancel->BEnabled = policy && CanCancel(*policy, newPolicy);
  PCancelButton = cancel.get();
  AddButton(cancel.release());

  auto revert =
      std::make_unique<GUI_IconTextButton>("POLICY_REVERT_BUTTON", "ui_policy_revert_button.dds",
                                           "ui_policy_revert_button_h.dds", RevertChanges, 0);
  revert->SoundID = SOUND_HEAVYCLICK;
  revert->SetName(kRevertName);
  revert->BEnabled = false;
  PRevertButton = revert.get();
  AddButton(revert.release());

  for (CTexturedSprite& divider : dividers_) divider.SetTexture(kDividerTexture);
  dividers_[1].Rotate(90.0f);
  dividers_[2].Rotate(90.0f);
  topBackground_.AddShadow();
  topBackground_.SetTexture(kBackgroundTexture);
  buttonBackground_.AddShadow();
  buttonBackground_.SetTexture(kBackgroundTexture);
  pictureBase_.SetTexture(kPictureBaseTexture);
  pictureBase_.SetColorGradient(kPictureBaseTop, kPictureBaseBottom);
  if (policy) picture_.SetTexture(policy->GetIcon());
  picture_.SetVertexColor(kPictureTint, kPictureTint, kPictureTint, 255);
  Resize();
}

void (*GUI_PolicyDetails::PCloseHistory)() = GUI_PolicyFinanceHistory::Close;

// The panels join in this order, which is also their drawing and input
// order: effects, minister, slider, description, delay, implementation,
// popularity.
void GUI_PolicyDetails::AddPanels() {
  PEffects = new GUI_PolicyEffects(PPolicy);
  AddChild(PEffects);
  PEffects->Initialise();
  const SIM_PolicyGroup* group = PPolicy->GetGroup();
  PMinister = new GUI_PolicyMinister(group ? group->GetMinister() : nullptr, PPolicy);
  AddChild(PMinister);
  PSlider = new GUI_PolicySlider(PPolicy, this);
  AddChild(PSlider);
  PSlider->Initialise();
  PDescription = new GUI_TextContainer();
  PDescription->TextColour = GUI_Host::TextColourGrey;
  AddChild(PDescription);
  PDelay = new GUI_PolicyDelay(PPolicy->GetImplementationDelay());
  AddChild(PDelay);
  PImplementation = new GUI_Implementation(PPolicy);
  AddChild(PImplementation);
  PImplementation->Initialise();
  PPopularity = new GUI_PolicyPopularity(PPolicy);
  AddChild(PPopularity);
}

// Each panel takes its rectangle from Places; the description is filled
// again with its box. The window base's Resize lays out inside them.
void GUI_PolicyDetails::PlacePanels() {
  screenkit::Place(PEffects, Places.effects);
  screenkit::Place(PMinister, Places.minister);
  screenkit::Place(PSlider, Places.slider);
  screenkit::Place(PDelay, Places.delay);
  screenkit::Place(PImplementation, Places.implementation);
  screenkit::Place(PPopularity, Places.popularity);
  if (PDescription) PDescription->Initialise(PPolicy->GetDescription(), Places.description);
}

// The game work of the going was done by Close. A window deleted with the
// game's objects (a load, a new game) was never closed: it leaves the game
// alone, and only lets go of the history window it opened.
GUI_PolicyDetails::~GUI_PolicyDetails() {
  Leave();
  if (!closed_ && PCloseHistory) PCloseHistory();
}

void GUI_PolicyDetails::Resize() {
  const int32_t width = GEngine::GetEngine()->GetWidth();
  const int32_t height = GEngine::GetEngine()->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  Places = LayoutFor(width, height);
  screenkit::Place(PCloseButton, Places.closeButton);
  if (PCloseButton) PCloseButton->PlaceSprite();
  screenkit::Place(PApplyButton, Places.apply);
  screenkit::Place(PCancelButton, Places.cancel);
  screenkit::Place(PRevertButton, Places.revert);
  for (GUI_IconTextButton* button : {PApplyButton, PCancelButton, PRevertButton})
    if (button) button->Resize();

  topBackground_.SetPosition(Places.topPanel, kBackgroundCorner, true);
  buttonBackground_.SetPosition(Places.buttonBox, kBackgroundCorner, true);
  pictureBase_.Width = kPictureBaseSize;
  pictureBase_.Height = kPictureBaseSize;
  pictureBase_.PlaceLocal(Places.pictureX, Places.pictureY);
  picture_.Width = kPictureSize;
  picture_.Height = kPictureSize;
  picture_.PlaceLocal(Places.pictureX, Places.pictureY);
  dividers_[0].Width = Places.dividerLength;
  dividers_[0].Height = kDividerThickness;
  dividers_[0].PlaceLocal(Places.dividerX, Places.dividerY);
  for (int32_t i = 0; i < 2; ++i) {
    dividers_[i + 1].Width = Places.uprightLength;
    dividers_[i + 1].Height = kDividerThickness;
    dividers_[i + 1].PlaceLocal(Places.uprightX[i], Places.uprightY);
  }
  PlacePanels();
  GUI_WindowBase::Resize();
}

void GUI_PolicyDetails::Draw() {
  if (!BVisible) return;
  GUI_GetGameBackground()->Draw();
  topBackground_.Draw();
  buttonBackground_.Draw();
  if (Places.large) {
    pictureBase_.Draw();
    picture_.Draw();
  }
  for (CTexturedSprite& divider : dividers_) divider.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  if (PPolicy)
    text->AddQueueString(PPolicy->GetGUIName(),
                         static_cast<float>(Places.description.left) + kTitleLeft,
                         static_cast<float>(Places.window.top) + kTitleTop,
                         GUI_Host::TextColourDark, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
  text->ProcessTextQueue(-1);
}

bool GUI_PolicyDetails::AskToClose() {
  AttemptClose(0);
  return true;
}

float GUI_PolicyDetails::SliderValue() const {
  const SIM_Neuron* input = PPolicy ? PPolicy->GetInputNeuron() : nullptr;
  return input ? input->GetValue() : 0.0f;
}

void GUI_PolicyDetails::SetChangesMade(bool changes) {
  BChangesMade = changes;
  if (PRevertButton) PRevertButton->BEnabled = changes;
  if (PApplyButton) PApplyButton->BEnabled = changes;
}

void GUI_PolicyDetails::Revert() {
  if (PPolicy) PPolicy->SetSlider(OpeningValue);
  SetChangesMade(false);
  CapitalCost = 0;
}

int32_t GUI_PolicyDetails::AttemptToClose() {
  PolicyCloseFacts facts;
  facts.newPolicy = BNewPolicy;
  facts.capitalOption = CapitalInUse();
  facts.changesMade = BChangesMade;
  facts.opening = OpeningValue;
  facts.current = SliderValue();
  facts.raiseCost = PPolicy ? PPolicy->GetRaiseCost() : 0;
  facts.lowerCost = PPolicy ? PPolicy->GetLowerCost() : 0;
  facts.points = Points();
  facts.capitalCost = CapitalCost;
  const PolicyCloseStep step = DecidePolicyClose(facts);
  CapitalCost = step.capitalCost;
  switch (step.kind) {
    case PolicyCloseStep::REFUSE:
      GUI_Message::Create(GTranslation::GetString("INSUFFICIENT_POLITICAL_CAPITAL_TITLE"),
                          GTranslation::GetString("INSUFFICIENT_POLITICAL_CAPITAL_TEXT"));
      Revert();
      return 0;
    case PolicyCloseStep::CONFIRM:
      GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_POLICYCHANGE_TEXT"),
                                "CONFIRM_POLICYCHANGE_TITLE", Close, RevertChanges);
      return 0;
    case PolicyCloseStep::CLOSE:
    default:
      // Close lets the window go: nothing of it is touched afterwards.
      Close(0);
      return 1;
  }
}

int32_t GUI_PolicyDetails::AttemptClose(uintptr_t /*value*/) {
  return PTheWindow ? PTheWindow->AttemptToClose() : 0;
}

void GUI_PolicyDetails::Close(uintptr_t /*value*/) {
  GUI_PolicyDetails* window = PTheWindow;
  if (!window) return;
  SIM_Policy* policy = window->PPolicy;
  RecordPolicyChange(policy, window->BChangesMade, window->BNewPolicy);
  PolicyWindowEnd end;
  end.cancelRequested = window->BCancelRequested;
  end.newPolicy = window->BNewPolicy;
  end.changesMade = window->BChangesMade;
  end.capitalCost = window->CapitalCost;
  // The wipe starts from the window as the player leaves it. The window is
  // forgotten, so nothing closes it twice, and leaves the screen before the
  // game work, which may rebuild the map under it; it is deleted once this
  // close (or the event that asked for it) has been handled.
  GUI_WindowManager::Dispatch hold;
  GUI_GetTransition()->InitiateTransition();
  window->closed_ = true;
  PTheWindow = nullptr;
  GUI_GetWindowManager()->DeleteWindow(window);
  FinishPolicyWindow(policy, end);
  if (PCloseHistory) PCloseHistory();
  JudgePolicyReversals();
}

void GUI_PolicyDetails::RevertChanges(uintptr_t /*value*/) {
  if (PTheWindow) PTheWindow->Revert();
}

void GUI_PolicyDetails::AttemptCancel(uintptr_t /*value*/) {
  GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_POLICYCANCEL_TEXT"),
                            "CONFIRM_POLICYCANCEL_TITLE", CancelPolicy, nullptr);
}

void GUI_PolicyDetails::CancelPolicy(uintptr_t /*value*/) {
  GUI_PolicyDetails* window = PTheWindow;
  TalmericAssert(window != nullptr, kAssertSource, __LINE__, "PTheWindow");
  if (!window) return;
  TalmericAssert(window->PPolicy && window->PPolicy->IsCancellable(), kAssertSource, __LINE__,
                 "PTheWindow->PPolicy->CanBeCancelled()");
  if (!window->PPolicy || !window->PPolicy->IsCancellable()) return;
  window->Revert();
  window->BCancelRequested = true;
  window->AttemptToClose();
}
