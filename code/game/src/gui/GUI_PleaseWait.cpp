/*
 * Lays out, animates and draws a modal progress dialog whose two lines another thread may rewrite.
 * Create closes an open dialog and builds a new one, whose constructor ends in Resize; that takes
 * the rectangles from LayoutFor, so Draw finds them ready. SetText, SetDetailsText and Draw reach
 * the strings under GUI_PleaseWaitHold, while the bar's state stays with the main thread and needs
 * no lock.
 */
#include "GUI_PleaseWait.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

Mutex GUI_PleaseWait::Crit1;

GUI_PleaseWaitHold::GUI_PleaseWaitHold() { GUI_PleaseWait::Crit1.Lock(); }

GUI_PleaseWaitHold::~GUI_PleaseWaitHold() { GUI_PleaseWait::Crit1.Unlock(); }

namespace {

// The bar inside the client area, and the line of the details.
constexpr int32_t kBarInset = 20;
// 57 less 25 makes the bar 32 px high, and the inset at top and bottom leaves 28 px for a segment.
constexpr int32_t kBarTopRise = 57;
constexpr int32_t kBarBottomRise = 25;
constexpr int32_t kSegmentInset = 2;
constexpr float kTextTop = 30.0f;
constexpr float kDetailsRise = 33.0f;

// The queue is processed before returning, so one line is done before the next call sets another
// font.
void QueueCentred(const std::string& line, int32_t font, const RECT& rect, float y) {
  if (line.empty()) return;
  GUI_GetHost()->SetFont(font);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(line, static_cast<float>(rect.left), y, GUI_Host::TextColourBlack,
                       static_cast<float>(rect.right - rect.left), LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
}

}  // namespace

GUI_PleaseWait::Layout GUI_PleaseWait::LayoutFor(int32_t screenWidth, int32_t screenHeight) {
  Layout layout;
  const int32_t left = screenWidth / 2 - kWidth / 2;
  const int32_t top = screenHeight - kBottomGap - kHeight;
  // On a 1024 x 768 screen this runs from 182, 600 to 842, 748.
  layout.Window = RECT{left, top, left + kWidth, top + kHeight};
  const int32_t side = static_cast<int32_t>(GUI_Dialog::kSideMargin);
  layout.Client =
      RECT{left + side, top + static_cast<int32_t>(GUI_Dialog::kTopMargin), left + kWidth - side,
           top + kHeight - static_cast<int32_t>(GUI_Dialog::kBottomMargin)};
  const RECT& c = layout.Client;
  layout.Bar = RECT{c.left + kBarInset, c.bottom - kBarTopRise, c.right - kBarInset,
                    c.bottom - kBarBottomRise};
  const RECT& bar = layout.Bar;
  // Whole slots, so the bar's last few pixels may stay empty.
  const float slot = static_cast<float>((bar.right - bar.left) / kSegments);
  // The division above is between integers: a 600 px bar would get 16 px slots, which fill 576 px
  // and leave 24 empty.
  float x = static_cast<float>(bar.left);
  for (RECT& segment : layout.Segments) {
    // A pixel comes off each side, so a 16 px slot holds a 14 px segment and neighbours stand 2 px
    // apart.
    segment = RECT{static_cast<int32_t>(x + 1.0f), bar.top + kSegmentInset,
                   static_cast<int32_t>(x + slot - 1.0f), bar.bottom - kSegmentInset};
    x += slot;
  }
  return layout;
}

void GUI_PleaseWait::Create() {
  TalmericAssert(PTheWindow == nullptr, "code/game/src/GUI_PleaseWait", 30, "!PTheWindow");
  Close();
  new GUI_PleaseWait();
}

void GUI_PleaseWait::SetText(const std::string& text) {
  GUI_PleaseWaitHold hold;
  // The test and the write share one hold; otherwise the dialog could go between them.
  if (PTheWindow) PTheWindow->Text = text;
}

void GUI_PleaseWait::SetDetailsText(const std::string& text) {
  GUI_PleaseWaitHold hold;
  if (PTheWindow) PTheWindow->DetailsText = text;
}

void GUI_PleaseWait::Close() { Replace(); }

GUI_PleaseWait::GUI_PleaseWait() : GUI_Dialog(false), GUI_SingleInstance(this) {
  BCloseOnRestart = false;
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  StepTimer.StartTimer();
  {
    GUI_PleaseWaitHold hold;
    Text = GTranslation::GetString("GUI_PLEASEWAIT");
    DetailsText.clear();
  }
  AddToGUI();
  ActiveSegment = 0;
  SetModal(true);
  Resize();
}

// A worker's text must not reach the members about to go.
GUI_PleaseWait::~GUI_PleaseWait() { Leave(); }

void GUI_PleaseWait::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const Layout layout = LayoutFor(engine->GetWidth(), engine->GetHeight());
  GUI_BaseElement::SetPosition(
      static_cast<float>(layout.Window.left), static_cast<float>(layout.Window.top),
      static_cast<float>(layout.Window.right), static_cast<float>(layout.Window.bottom));
  UpdateClientArea();
  BarRect = layout.Bar;
  for (int32_t i = 0; i < kSegments; ++i) Segments[i] = layout.Segments[i];
  GUI_WindowBase::Resize();
}

void GUI_PleaseWait::Draw() {
  GUI_Dialog::Draw();
  StepTimer.Update();
  // Restarting the timer drops the time beyond the step, so with 20 ms frames the bar moves every
  // 40 ms and comes round after 36 steps, 1440 ms.
  if (StepTimer.Total > kStepMs) {
    ActiveSegment = (ActiveSegment + 1) % kSegments;
    StepTimer.StartTimer();
  }
  GEngine* engine = GEngine::GetEngine();
  for (int32_t i = 0; i < kSegments; ++i)
    engine->FillRect(&Segments[i], i == ActiveSegment ? kActiveColour : kIdleColour);
  // Held until both lines are drawn, so a worker waits instead of changing a string that is being
  // read.
  GUI_PleaseWaitHold hold;
  QueueCentred(Text, GUI_Host::FONT_BLACK18, Rect, static_cast<float>(Rect.top) + kTextTop);
  QueueCentred(DetailsText, GUI_Host::FONT_MEDIUM12, Rect,
               static_cast<float>(Rect.bottom) - kDetailsRise);
}
