#include "GUI_VotingIntentions.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_Polls.h"
#include "GUI_ScreenKit.h"
#include "GUI_TextContainer.h"
#include "SIM_PollsManager.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <memory>

namespace {

// The close cross, in the panel's top right corner.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// The title, from the window's corner.
constexpr int32_t kTitleLeft = 20;
constexpr int32_t kTitleTop = 25;
// The description box, from the window's edges.
constexpr int32_t kBoxSide = 20;
constexpr int32_t kBoxTop = 84;
constexpr int32_t kBoxBottom = 190;
// The two share lines: this far below the box, this far in from the sides.
constexpr int32_t kLinesBelowBox = 16;
constexpr int32_t kLinesSide = 30;
// The chart: from the sides as the lines, from the box's bottom down to
// this far above the polls button.
constexpr int32_t kChartBelowBox = 40;
constexpr int32_t kChartAboveButton = 17;
// The polls button, centred, its edges from the window's bottom.
constexpr int32_t kPollsHalfWidth = 150;
constexpr int32_t kPollsTopFromBottom = 55;
constexpr int32_t kPollsBottomFromBottom = 25;

constexpr GUI_Host::FONTS kTitleFont = GUI_Host::FONT_BLACK18;
constexpr GUI_Host::FONTS kLineFont = GUI_Host::FONT_BOLD12;

}  // namespace

GUI_VotingIntentions::Layout GUI_VotingIntentions::LayoutFor(int32_t screenWidth,
                                                             int32_t screenHeight) {
  Layout l;
  l.window = GUI_BaseElement::CentralRect(kWidth, kHeight, screenWidth, screenHeight);
  const RECT& w = l.window;
  l.close = {w.right - kCloseLeft, w.top + kCloseInset, w.right - kCloseInset, w.top + kCloseLeft};
  const int32_t centre = (w.left + w.right) / 2;
  l.polls = {centre - kPollsHalfWidth, w.bottom - kPollsTopFromBottom, centre + kPollsHalfWidth,
             w.bottom - kPollsBottomFromBottom};
  l.description = {w.left + kBoxSide, w.top + kBoxTop, w.right - kBoxSide, w.top + kBoxBottom};
  l.linesTop = l.description.bottom + kLinesBelowBox;
  l.linesLeft = w.left + kLinesSide;
  l.linesRight = w.right - kLinesSide;
  l.chart = {w.left + kLinesSide, l.description.bottom + kChartBelowBox, w.right - kLinesSide,
             l.polls.top - kChartAboveButton};
  l.halfLineY = (l.chart.top + l.chart.bottom) / 2;
  return l;
}

std::string GUI_VotingIntentions::ShareLine(const std::string& label, float share) {
  std::string line = label + ": " + FormatFloatC(static_cast<double>(share) * 100.0, 2) + "%";
  line.resize(Utf8CutBytes(line, kLineBytes - 1));
  return line;
}

std::array<V2, GUI_VotingIntentions::kHistoryPoints> GUI_VotingIntentions::PointsFor(
    const RECT& chart, const std::array<float, kHistoryPoints>& shares) {
  const float right = static_cast<float>(chart.right);
  const float bottom = static_cast<float>(chart.bottom);
  const float width = static_cast<float>(chart.right - chart.left);
  const float height = static_cast<float>(chart.bottom - chart.top);
  std::array<V2, kHistoryPoints> points{};
  for (int32_t i = 0; i < kHistoryPoints; ++i) {
    // Multiplied before it is divided, so the oldest turn lands on the left
    // edge exactly, not a rounding error outside it.
    points[i].x = right - width * static_cast<float>(i) / static_cast<float>(kHistoryPoints - 1);
    points[i].y = bottom - height * Clamp01(shares[i]);
  }
  return points;
}

void GUI_VotingIntentions::Create() {
  Replace();
  new GUI_VotingIntentions();  // the window manager's from now on
}

void GUI_VotingIntentions::Close(uintptr_t /*value*/) { Replace(); }

void GUI_VotingIntentions::Polls(uintptr_t /*value*/) {
  Replace();
  GUI_Host::OpenWindow(GUI_Host::OPENER_POLLS, 0, GUI_Polls::TAB_VOTERTYPES);
}

GUI_VotingIntentions::GUI_VotingIntentions()
    : GUI_SingleInstance(this), grid_(std::make_unique<GUI_NeuronGraph>()) {
  Description = GTranslation::GetString(kDescriptionKey);
  Title = GTranslation::GetString(kTitleKey);
  // The lines stay as they were when the window opened.
  const SIM_PollsManager* polls = SIM_GetPollsManager();
  CurrentLine = ShareLine(GTranslation::GetString(kCurrentKey), polls->GetVoteShare());
  PeakLine = ShareLine(GTranslation::GetString(kPeakKey), polls->GetPeak());

  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  AddToGUI();
  SetModal(true);

  PCloseButton = screenkit::AddCloseCross(this, Close, 0);

  frame_.SetTexture(kBackgroundTexture);

  auto pollsButton = std::make_unique<GUI_ButtonText>(kPollsKey, Polls, 0);
  PPollsButton = pollsButton.get();
  AddButton(pollsButton.release());

  SetName(kElementName);
  SIM_GetTutorialPresenter()->StartTutorial(kTutorial);

  auto box = std::make_unique<GUI_TextContainer>();
  box->TextColour = GUI_Host::TextColourGrey;
  PDescriptionBox = box.get();
  AddChild(box.release());
  Resize();
}

GUI_VotingIntentions::~GUI_VotingIntentions() = default;

void GUI_VotingIntentions::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  Places = LayoutFor(engine->GetWidth(), engine->GetHeight());
  screenkit::Place(this, Places.window);
  frame_.SetPosition(Places.window, kFrameCorner, true);
  screenkit::Place(PCloseButton, Places.close);
  if (PCloseButton) PCloseButton->PlaceSprite();
  screenkit::Place(PPollsButton, Places.polls);
  if (PDescriptionBox) PDescriptionBox->Initialise(Description, Places.description);
  GUI_WindowBase::Resize();
}

void GUI_VotingIntentions::AddDrawnContent(std::vector<RECT>* content) const {
  const RECT& chart = Places.chart;
  content->push_back({chart.left, std::min(Places.linesTop, chart.top), chart.right, chart.bottom});
}

void GUI_VotingIntentions::Draw() {
  if (!BVisible) return;
  frame_.Draw();
  LibTextEngineUTF8* text = GetTextEngine();
  const RECT& w = Places.window;
  GUI_GetHost()->SetFont(kTitleFont);
  text->AddQueueString(Title, static_cast<float>(w.left + kTitleLeft),
                       static_cast<float>(w.top + kTitleTop), GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  DrawChildren();
  // Both lines by their logical boxes, with no extra margin on the left:
  // the current one starts at its side, the peak ends at the other.
  GUI_GetHost()->SetFont(kLineFont);
  const float linesTop = static_cast<float>(Places.linesTop);
  text->AddQueueString(CurrentLine, static_cast<float>(Places.linesLeft), linesTop,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, true,
                       true);
  text->AddQueueString(PeakLine, static_cast<float>(Places.linesRight), linesTop,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT, 1.0f, 0.0f, true,
                       true);
  DrawGraph();
  text->ProcessTextQueue(-1);
  DrawButtons();
}

void GUI_VotingIntentions::DrawGraph() {
  const RECT& chart = Places.chart;
  grid_->DrawGrid(chart, kGridSpacing);
  const float half = static_cast<float>(Places.halfLineY);
  GEngine::GetEngine()->RenderLine(static_cast<float>(chart.left), half,
                                   static_cast<float>(chart.right), half, kHalfLineColour);
  const SIM_PollsManager* polls = SIM_GetPollsManager();
  std::array<float, kHistoryPoints> shares{};
  for (int32_t i = 0; i < kHistoryPoints; ++i) shares[i] = polls->GetHistory(i);
  const std::array<V2, kHistoryPoints> points = PointsFor(chart, shares);
  // The points are held to the chart; a chart laid out wrong is reported
  // once, not at every frame.
  static bool reported = false;
  for (const V2& p : points) {
    const bool inside =
        p.x >= static_cast<float>(chart.left) && p.x <= static_cast<float>(chart.right) &&
        p.y >= static_cast<float>(chart.top) && p.y <= static_cast<float>(chart.bottom);
    if (!inside && !reported) {
      reported = true;
      TalmericAssert(false, __FILE__, __LINE__, "point inside the chart");
    }
  }
  GUI_SpriteLine::Draw(points.data(), kHistoryPoints, kShareColour, kShareWidth);
}
