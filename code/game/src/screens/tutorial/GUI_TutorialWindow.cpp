#include "GUI_TutorialWindow.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_WindowManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>

namespace {

// The advisor's centre, from the window's left and top edges.
constexpr float kAdvisorCentreX = 74.0f;
constexpr float kAdvisorCentreY = 94.0f;
// The buttons: this far in from the sides and the middle, from this far
// above the bottom to this far above it.
constexpr float kButtonInset = 10.0f;
constexpr float kButtonGap = 5.0f;
constexpr float kButtonTop = 40.0f;
constexpr float kButtonBottom = 10.0f;
constexpr float kFrameCorner = 20.0f;
// The title's box starts this far right of the advisor, at this height; the
// body starts further right and lower.
constexpr float kTitleLeft = 10.0f;
constexpr float kTitleTop = 15.0f;
constexpr float kBodyLeft = 20.0f;
constexpr float kBodyTop = 44.0f;

std::string CutTo(const std::string& text, size_t limit) {
  return text.substr(0, Utf8CutBytes(text, limit));
}

std::string CurrentJobTitle() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  return mission ? mission->GetJobTitle() : std::string();
}

}  // namespace

GUI_TutorialWindow::GUI_TutorialWindow(const GUI_TutorialEvent* step)
    : GUI_SingleInstance(this), Step(*step), Body(BodyFor(step->Text, CurrentJobTitle())) {
  Advisor.Width = kAdvisorSize;
  Advisor.Height = kAdvisorSize;
  Advisor.SetTexture(kAdvisorTexture);
  PNextButton = new GUI_ButtonText(GUI_Tutorial::kNextElement, Next, 0);
  PNextButton->SetName(GUI_Tutorial::kNextElement);
  AddButton(PNextButton);
  if (!Step.BNextEnabled) {
    PNextButton->BVisible = false;
    PNextButton->BEnabled = false;
  }
  PQuitButton = new GUI_ButtonText(GUI_Tutorial::kQuitElement, Quit, 0);
  // Named so the gate can always let it through: a step that restricts the
  // buttons still leaves the player a way out.
  PQuitButton->SetName(GUI_Tutorial::kQuitElement);
  AddButton(PQuitButton);
  AddToGUI();
  if (Step.BModal) SetModal(true);
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  Resize();
  // The newest advisor stays readable above the spotlight's darkening.
  GUI_GetTutorialHighlighter()->PAbove = this;
}

GUI_TutorialWindow::~GUI_TutorialWindow() {
  FinishOnce();
  GUI_TutorialHighlighter* spotlight = GUI_GetTutorialHighlighter();
  if (spotlight->PAbove == this) spotlight->PAbove = nullptr;
  Leave();
}

void GUI_TutorialWindow::FinishOnce() {
  if (finished_) return;
  finished_ = true;
  Step.Finish();
}

std::string GUI_TutorialWindow::BodyFor(const std::string& text, const std::string& jobTitle) {
  std::string body = CutTo(text, kBodyLimit);
  GTranslation::ReplaceToken(&body, kPresidentToken, jobTitle.c_str());
  return CutTo(body, kBodyLimit);
}

RECT GUI_TutorialWindow::RectFor(const GUI_TutorialEvent& step, int32_t bodyHeight,
                                 int32_t screenWidth, int32_t screenHeight) {
  int32_t left = static_cast<int32_t>(step.X);
  int32_t top = static_cast<int32_t>(step.Y);
  if (step.X < 0.0f) left += screenWidth;
  if (step.Y < 0.0f) top += screenHeight;
  const int32_t height = std::max(bodyHeight + kChromeHeight, kMinHeight);
  if (top + height > screenHeight) top = screenHeight - height;
  return {left, top, left + step.Width, top + height};
}

void GUI_TutorialWindow::Close() {
  GUI_TutorialWindow* open = PTheWindow;
  if (!open) return;
  open->FinishOnce();
  Replace();
}

void GUI_TutorialWindow::Next(uintptr_t) { GUI_GetTutorial()->NextEvent(); }

void GUI_TutorialWindow::Quit(uintptr_t) { GUI_GetTutorial()->CancelTutorial(); }

void GUI_TutorialWindow::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const float column = static_cast<float>(Step.Width - kTextRoom);
  const int32_t bodyHeight =
      static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(Body.c_str(), column));
  const RECT r = RectFor(Step, bodyHeight, engine->GetWidth(), engine->GetHeight());
  screenkit::Place(this, r);
  const float left = static_cast<float>(r.left);
  const float right = static_cast<float>(r.right);
  const float bottom = static_cast<float>(r.bottom);
  const float middle = (left + right) / 2.0f;
  Advisor.PlaceLocal(left + kAdvisorCentreX, static_cast<float>(r.top) + kAdvisorCentreY);
  PNextButton->SetPosition(middle + kButtonGap, bottom - kButtonTop, right - kButtonInset,
                           bottom - kButtonBottom);
  const int32_t room = static_cast<int32_t>((middle - kButtonGap) - (left + kButtonInset));
  const float quitWidth = static_cast<float>(PQuitButton->GetSuggestedWidth(room));
  PQuitButton->SetPosition(left + kButtonInset, bottom - kButtonTop,
                           left + kButtonInset + quitWidth, bottom - kButtonBottom);
  Background.SetPosition(r, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_TutorialWindow::Draw() {
  if (!BVisible) return;
  if (BModal) GUI_GetWindowManager()->MakeModalTopmost(this);
  Background.Draw();
  Advisor.Draw();
  GUI_WindowBase::Draw();
  const float advisorRight = static_cast<float>(Rect.left) + kAdvisorCentreX + kAdvisorSize / 2.0f;
  const float column = static_cast<float>(Width - kTextRoom);
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  text->AddQueueString(Step.Title, advisorRight + kTitleLeft,
                       static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack, column,
                       LibTextEngine::ALIGN_CENTRE);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddWrappedString(Body, advisorRight + kBodyLeft, static_cast<float>(Rect.top) + kBodyTop,
                         column, GUI_Host::TextColourBlack, 0);
  text->ProcessTextQueue(-1);
}
