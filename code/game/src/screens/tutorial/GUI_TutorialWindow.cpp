#include "GUI_TutorialWindow.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_Tooltip.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_WindowManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <typeinfo>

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

using Obstacle = GUI_TutorialWindow::Obstacle;

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT Within(const RECT& r, const RECT& bounds) {
  return {std::max(r.left, bounds.left), std::max(r.top, bounds.top),
          std::min(r.right, bounds.right), std::min(r.bottom, bounds.bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool IsNote(const GUI_WindowBase* window) {
  return dynamic_cast<const GUI_TutorialWindow*>(window) != nullptr;
}

// The window a note explains: the top modal window, else the full-screen
// window on show, else the topmost dialog; none over the map.
const GUI_WindowBase* WindowUnderNotes() {
  const GUI_WindowManager* manager = GUI_GetWindowManager();
  for (auto it = manager->ModalWindows.rbegin(); it != manager->ModalWindows.rend(); ++it)
    if ((*it)->BKilled == 0 && !IsNote(*it)) return *it;
  if (!manager->FullScreenWindows.empty()) return manager->FullScreenWindows.back();
  for (auto it = manager->Windows.rbegin(); it != manager->Windows.rend(); ++it)
    if ((*it)->BKilled == 0 && (*it)->BVisible && (*it)->IsDialog() && !IsNote(*it)) return *it;
  return nullptr;
}

// The window's visible buttons and named controls, what it draws for the
// player to read, and its list rows: the children that share their kind
// with a visible sibling. Each is cut to what of it shows within its window
// and the window's clip.
void AddWindowObstacles(const GUI_WindowBase* window, RECT bounds,
                        std::vector<Obstacle>* obstacles) {
  bounds = Within(bounds, window->Rect);
  if (window->BClipped) bounds = Within(bounds, window->ClipRect);
  const auto add = [&](const RECT& r, GUI_TutorialWindow::Weight weight) {
    const RECT shown = Within(r, bounds);
    if (!IsEmpty(shown)) obstacles->push_back({shown, weight});
  };
  for (const std::unique_ptr<GUI_ButtonBase>& button : window->Buttons)
    if (button->BVisible) add(button->Rect, GUI_TutorialWindow::WEIGHT_CONTROL);
  std::vector<RECT> drawn;
  window->AddDrawnContent(&drawn);
  for (const RECT& r : drawn) add(r, GUI_TutorialWindow::WEIGHT_DRAWN);
  for (const GUI_WindowBase* child : window->Children) {
    if (!child->BVisible) continue;
    const bool row = std::any_of(
        window->Children.begin(), window->Children.end(), [child](const GUI_WindowBase* other) {
          return other != child && other->BVisible && typeid(*other) == typeid(*child);
        });
    if (row)
      add(child->Rect, GUI_TutorialWindow::WEIGHT_ROW);
    else if (!child->Name.empty() && child->Children.empty())
      add(child->Rect, GUI_TutorialWindow::WEIGHT_CONTROL);
    AddWindowObstacles(child, bounds, obstacles);
  }
}

bool SameObstacles(const std::vector<Obstacle>& a, const std::vector<Obstacle>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const Obstacle& x, const Obstacle& y) {
        return x.weight == y.weight && x.rect.left == y.rect.left && x.rect.top == y.rect.top &&
               x.rect.right == y.rect.right && x.rect.bottom == y.rect.bottom;
      });
}

// 0, the grid's pitch and its multiples up to `last`, and `last`.
std::vector<int32_t> Stops(int32_t last) {
  std::vector<int32_t> stops;
  for (int32_t at = 0; at < last; at += GUI_TutorialWindow::kPlacePitch) stops.push_back(at);
  stops.push_back(last);
  return stops;
}

bool IsShown(const GUI_BaseElement* element) {
  if (const auto* window = dynamic_cast<const GUI_WindowBase*>(element)) return window->BVisible;
  if (const auto* button = dynamic_cast<const GUI_ButtonBase*>(element)) return button->BVisible;
  return true;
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
  // Quit ends every chain for good, more than the note's own: the tooltip
  // says so, and where the notes come back.
  PQuitButton->SetTooltip(kQuitTooltipKey, kQuitTooltipDelay);
  PQuitButton->PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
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

RECT GUI_TutorialWindow::ClearPlace(const RECT& wanted, int32_t screenWidth, int32_t screenHeight,
                                    const std::vector<Obstacle>& obstacles) {
  // Fewest controls hidden, then fewest drawn things, then fewest rows,
  // then nearest.
  using Cost = std::tuple<int32_t, int32_t, int32_t, int32_t>;
  const auto costOf = [&](const RECT& r) {
    int32_t hidden[3] = {0, 0, 0};  // by weight
    for (const Obstacle& obstacle : obstacles)
      if (Overlaps(r, obstacle.rect)) ++hidden[obstacle.weight];
    return Cost(hidden[WEIGHT_CONTROL], hidden[WEIGHT_DRAWN], hidden[WEIGHT_ROW],
                std::abs(r.left - wanted.left) + std::abs(r.top - wanted.top));
  };
  Cost best = costOf(wanted);
  RECT place = wanted;
  if (std::get<0>(best) == 0 && std::get<1>(best) == 0 && std::get<2>(best) == 0) return wanted;
  const int32_t width = wanted.right - wanted.left;
  const int32_t height = wanted.bottom - wanted.top;
  for (const int32_t top : Stops(std::max(screenHeight - height, 0))) {
    for (const int32_t left : Stops(std::max(screenWidth - width, 0))) {
      const RECT r = {left, top, left + width, top + height};
      const Cost cost = costOf(r);
      if (cost < best) {
        best = cost;
        place = r;
      }
    }
  }
  return place;
}

std::vector<GUI_TutorialWindow::Obstacle> GUI_TutorialWindow::ObstaclesUnder() const {
  std::vector<Obstacle> obstacles;
  const GEngine* engine = GEngine::GetEngine();
  const RECT screen = {0, 0, engine ? engine->GetWidth() : 0, engine ? engine->GetHeight() : 0};
  if (const GUI_WindowBase* under = WindowUnderNotes())
    AddWindowObstacles(under, screen, &obstacles);
  const std::string& lit = GUI_GetTutorialHighlighter()->GetText();
  const std::string& awaited = GUI_GetTutorial()->PendingNotificationName;
  for (const GUI_BaseElement* element : GUI_BaseElement::GetNamedElements()) {
    const std::string& name = element->Name;
    // A note's own buttons are named too.
    if (name == GUI_Tutorial::kNextElement || name == GUI_Tutorial::kQuitElement) continue;
    const bool pointedAt = (!lit.empty() && name.find(lit) != std::string::npos) ||
                           (!awaited.empty() && name == awaited);
    if (pointedAt && IsShown(element) && !IsEmpty(element->Rect))
      obstacles.push_back({element->Rect, name == awaited ? WEIGHT_CONTROL : WEIGHT_ROW});
  }
  return obstacles;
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
  placedFor_ = ObstaclesUnder();
  const RECT r = ClearPlace(RectFor(Step, bodyHeight, engine->GetWidth(), engine->GetHeight()),
                            engine->GetWidth(), engine->GetHeight(), placedFor_);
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
  if (BModal) GUI_GetWindowManager()->MakeTopmost(this);
  // The window under the note lays itself out after the note came, and the
  // step's start script lights and awaits what the note points at.
  if (!SameObstacles(ObstaclesUnder(), placedFor_)) Resize();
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
