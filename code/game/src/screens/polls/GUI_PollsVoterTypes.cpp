/*
 * Charts the approval of the voter groups over time, beside a key with one row per group and a
 * line tying each shown curve to its row. The panel holds the shown-or-hidden choices and keeps
 * them in the settings; a row has its own copy, which its swatch flips and passes back to the
 * panel. Initialise loads the choices, then builds the rows and the event columns under the chart;
 * Refresh rebuilds those two and keeps the choices. Resize computes the rectangles and column
 * widths that Draw, the key lines and AddDrawnContent share, so it must follow a change of rows or
 * layout.
 */
#include "GUI_PollsVoterTypes.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUI_Graphs.h"
#include "GUI_Host.h"
#include "GUI_Polls.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_TimelineCollection.h"
#include "SIM_Gameplay.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <memory>

namespace {

const char kTitleKey[] = "GUI_POLLS_POLLING";
const char kKeyHeadingKey[] = "GUI_POLLS_KEY";

// The chart leaves this much of the panel to the key and the title; the
// wide layout gives the key's figures and their headings more.
constexpr int32_t kGraphRoomX = 300;
constexpr int32_t kGraphRoomY = 70;
// Taken off on top of the room above: in the wide layout the chart gives up 600 of the panel's
// width and 80 of its height.
constexpr int32_t kWideRoomX = 300;
constexpr int32_t kWideRoomY = 10;
constexpr int32_t kGraphLeft = 30;
constexpr int32_t kGraphTop = 60;
// Equal to kGridSpacing, so that a chart rounded to this step ends on a grid line.
constexpr int32_t kGridStep = 20;
constexpr float kGridSpacing = 20.0f;
constexpr int32_t kRowsGap = 20;
constexpr int32_t kRowsRight = 30;
constexpr float kTitleX = 20.0f;
constexpr float kTitleY = -10.0f;
constexpr float kKeyHeadingRise = 15.0f;
constexpr float kKeyLineInset = 4.0f;
constexpr float kMouseOverVolume = 0.25f;
constexpr float kClickVolume = 1.0f;

// The key row's parts, from its edges.
constexpr float kSwatchX = 24.0f;
constexpr int32_t kBarLeft = 50;
constexpr float kNameX = 50.0f;
constexpr float kTextRise = 10.0f;
// The last figure column ends this far in from the row's right edge; the
// columns stand this far apart, and the name ends this far before them.
constexpr float kFigureGap = 6.0f;
constexpr float kColumnGap = 10.0f;
constexpr float kNameGap = 10.0f;
constexpr int32_t kNameRoom = 60;
// The widest figure a column shows.
constexpr float kWidestFigure = 1.0f;
// What parts the key heading into the columns' headings.
constexpr char kHeadingSeparator = '/';

// Strips spaces alone, not tabs or line breaks; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

LibColor ColourOf(const SIM_VoterType* group) {
  const int32_t* c = group->GetColour();
  return {c[0], c[1], c[2], c[3]};
}

// The group's colour packed into one word for the engine's drawing calls; sprites and the graph
// take the LibColor itself.
uint32_t WordOf(const SIM_VoterType* group) { return BaseSprite::PackColour(ColourOf(group)); }

}  // namespace

// --- Layout ------------------------------------------------------------------------------

GUI_PollsVoterTypes::Layout GUI_PollsVoterTypes::LayoutFor(const RECT& panel, bool wide,
                                                           int32_t rows) {
  Layout l;
  int32_t gw = (panel.right - panel.left) - kGraphRoomX;
  int32_t gh = (panel.bottom - panel.top) - kGraphRoomY;
  if (wide) {
    gw -= kWideRoomX;
    gh -= kWideRoomY;
  }
  // Integer division rounds the chart down to whole grid squares: a panel 1010 wide leaves 710,
  // which becomes 700. A panel smaller than the room set aside gives a chart of size 0, not a
  // negative one.
  gw = std::max(0, gw) / kGridStep * kGridStep;
  gh = std::max(0, gh) / kGridStep * kGridStep;
  l.graph = {panel.left + kGraphLeft, panel.top + kGraphTop, panel.left + kGraphLeft + gw,
             panel.top + kGraphTop + gh};
  const RECT& g = l.graph;
  // No rows: no row height (nothing to share the chart's height out to).
  if (rows > 0) {
    // The rows are stacked up from the chart's bottom. With a chart 400 high and 21 rows, the wide
    // layout gives 19 a row, 399 in all, which stays below the column headings over the chart. The
    // narrow layout has no headings there and rounds up past it: 20 a row, 420 in all, starting 20
    // above the chart's top.
    l.rowHeight = gh / rows + (wide ? 0 : 1);
    const int32_t first = g.bottom - rows * l.rowHeight;
    for (int32_t i = 0; i < rows; ++i)
      l.rows.push_back({g.right + kRowsGap, first + i * l.rowHeight, panel.right - kRowsRight,
                        first + (i + 1) * l.rowHeight});
  }
  // A chart narrower than the nine stacks builds none of them.
  const float chunk = static_cast<float>(gw) / kMarkerTurns;
  if (chunk > 0.0f) {
    const int32_t half = kMarkerSize / 2;
    for (int32_t k = 0; k < kMarkerTurns; ++k) {
      // Index 0 is the current turn at the chart's right edge, and each step back in time moves
      // one chunk left. In a chart 360 wide with nine turns a chunk is 40, so the column of two
      // turns ago is centred 80 left of the edge.
      const int32_t x = static_cast<int32_t>(static_cast<float>(g.right) - k * chunk);
      l.markers[k] = {x - half, g.bottom - half, x + half, g.bottom + half};
    }
  }
  return l;
}

std::vector<GUI_PollsVoterTypes::LinePiece> GUI_PollsVoterTypes::LinePiecesFor(int32_t turn) {
  // A negative alpha tells Draw to keep the group's own colour. The order of the two pieces below
  // matters, since Draw paints them in turn and the full line has to lie on top; its turn + 1
  // points count turn 0 as well.
  if (turn > kFaintUntilTurn) return {{-1, -1}};
  // The values from before the first turn stay faint under the full line.
  return {{kFaintAlpha, GUI_NeuronGraph::kMaxPoints}, {-1, turn + 1}};
}

V2 GUI_PollsVoterTypes::KeyLineStart(const RECT& graph, float newest) {
  // Maps -1..1 onto the chart's height, bottom to top, the same range Draw gives the graph. In a
  // chart from y 60 to 460 a value of 0.5 lies at 460 - 400 * 1.5 / 2 = 160. The value is not
  // clamped here, so one outside the range starts outside the chart.
  const float height = static_cast<float>(graph.bottom - graph.top);
  return {static_cast<float>(graph.right),
          static_cast<float>(graph.bottom) - height * (newest + 1.0f) / 2.0f};
}

V2 GUI_PollsVoterTypes::KeyLineEnd(const RECT& row) {
  return {static_cast<float>(row.left) + kKeyLineInset,
          static_cast<float>(row.top + row.bottom) / 2.0f};
}

std::string GUI_PollsVoterTypes::ToggleKey(const SIM_VoterType* group) {
  // InitToggles reads and SetToggle writes under this one key. Changing how it is formed, or a
  // group's GetName, loses the player's stored choice, and the group shows again.
  return std::string(kTogglePrefix) + group->GetName();
}

GUI_PollsVoterTypes::KeyColumns GUI_PollsVoterTypes::ColumnsFor(
    const float (&headingWidths)[kKeyColumns], float figureWidth) {
  // Works from the right edge inwards, so ends[i] is the distance from the row's right edge to the
  // column's right end. Three headings 40, 60 and 80 wide with figures 50 wide give widths 50, 60
  // and 80, ends 166, 96 and 6, and a room of 216. The gap added after the leftmost column is
  // taken off again at the end.
  KeyColumns c;
  float end = kFigureGap;
  for (int32_t i = kKeyColumns - 1; i >= 0; --i) {
    c.widths[i] = std::max(headingWidths[i], figureWidth);
    c.ends[i] = end;
    end += c.widths[i] + kColumnGap;
  }
  c.room = end - kColumnGap;
  return c;
}

std::vector<std::string> GUI_PollsVoterTypes::HeadingsOf(const std::string& key) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = key.find(kHeadingSeparator); at != std::string::npos;
       at = key.find(kHeadingSeparator, from)) {
    parts.push_back(Trimmed(key.substr(from, at - from)));
    from = at + 1;
  }
  parts.push_back(Trimmed(key.substr(from)));
  // Another number of parts than there are columns returns the whole key as a single heading.
  // MeasureColumns and Draw tell the two cases apart by the size of this list. An empty part, as
  // after a trailing separator, still counts.
  if (parts.size() != kKeyColumns) return {key};
  return parts;
}

bool SortPollsVoterTypes(GUI_PollsVoterType* a, GUI_PollsVoterType* b) {
  // Strictly greater, as std::sort requires: with >= two equal approvals would each come before
  // the other, and the sort's behaviour would be undefined.
  return a->Group()->GetValue() > b->Group()->GetValue();
}

// --- The panel ---------------------------------------------------------------------------

GUI_PollsVoterTypes::GUI_PollsVoterTypes()
    : GUI_SingleInstance(this), graph_(std::make_unique<GUI_NeuronGraph>()) {
  Title = GTranslation::GetString(kTitleKey);
  KeyHeading = GTranslation::GetString(kKeyHeadingKey);
  KeyHeadings = HeadingsOf(KeyHeading);
}

GUI_PollsVoterTypes::~GUI_PollsVoterTypes() = default;

void GUI_PollsVoterTypes::Initialise() {
  // The toggles come first because a row's constructor asks GetToggle for its group; without an
  // entry the row would start hidden and an error be reported.
  InitToggles();
  InitVoterButtons();
  InitPopups();
}

void GUI_PollsVoterTypes::Refresh() {
  // The choices in toggles_ stay as they are. The new rows and columns have no place yet, hence
  // the Resize at the end.
  InitVoterButtons();
  InitPopups();
  Resize();
}

void GUI_PollsVoterTypes::InitToggles() {
  toggles_.clear();
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  if (!voters) return;
  GSettings* settings = GetSettings();
  bool added = false;
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = voters->GetVoterType(i);
    if (!group) continue;
    const std::string key = ToggleKey(group);
    bool shown = true;
    if (settings->HasOption(key)) {
      // A value that is no number reads as 0: hidden (the store warns once).
      shown = settings->GetOption(key) > 0.0f;
    } else {
      // A group met for the first time is shown, and the choice is stored at once. The options are
      // saved after the loop, once for however many groups were added.
      settings->SetOption(key, 1.0f);
      added = true;
    }
    toggles_.push_back({group, shown});
  }
  if (added) settings->SaveOptions();
}

void GUI_PollsVoterTypes::ClearRows() {
  // A row leaves the children before it is deleted, so the base class is not left with a dead
  // pointer. The two hover pointers point into these rows and are cleared with them.
  for (GUI_PollsVoterType* row : rows_) {
    RemoveChild(row);
    std::unique_ptr<GUI_PollsVoterType> gone(row);
  }
  rows_.clear();
  hovered_ = nullptr;
  sounded_ = nullptr;
}

void GUI_PollsVoterTypes::ClearMarkers() {
  for (GUI_TimelineCollection* column : markers_) {
    RemoveChild(column);
    std::unique_ptr<GUI_TimelineCollection> gone(column);
  }
  markers_.clear();
}

void GUI_PollsVoterTypes::InitVoterButtons() {
  ClearRows();
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  if (!voters) return;
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = voters->GetVoterType(i);
    if (!group) continue;
    auto row = std::make_unique<GUI_PollsVoterType>(group);
    // The children hold the row from here on; rows_ merely points at it. The sort below therefore
    // changes the order in rows_, which decides the places in the key, and not the order of the
    // children.
    rows_.push_back(row.get());
    AddChild(row.release());
  }
  // Equal approvals may come in any order.
  std::sort(rows_.begin(), rows_.end(), SortPollsVoterTypes);
}

void GUI_PollsVoterTypes::InitPopups() {
  ClearMarkers();
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  const int32_t turn = gameplay ? gameplay->GetCurrentTurn() : 0;
  for (int32_t k = 0; k < kMarkerTurns; ++k) {
    auto column = std::make_unique<GUI_TimelineCollection>();
    GUI_TimelineCollection* shown = column.get();
    AddChild(column.release());
    // Column k shows turn - k and must keep index k in markers_, since Resize pairs it with the
    // k-th marker rectangle, counted from the right. Early in a game the older columns ask for
    // negative turns: at turn 3, column 8 asks for -5.
    shown->Initialise(turn - k, nullptr);
    markers_.push_back(shown);
  }
}

void GUI_PollsVoterTypes::Report(std::set<const SIM_VoterType*>* reported, const char* message,
                                 const SIM_VoterType* group) {
  // Once per group, not at every frame that asks.
  if (!reported->insert(group).second) return;
  TalmericError(message, __FILE__, __LINE__);
}

// A group without an entry counts as hidden. That happens when a group appears after InitToggles
// has run, since Refresh does not load the toggles again.
bool GUI_PollsVoterTypes::GetToggle(SIM_VoterType* group) {
  for (const GUI_PollToggle& toggle : toggles_)
    if (toggle.Group == group) return toggle.BShown;
  Report(&reportedToggle_, "Invalid poll toggle", group);
  return false;
}

void GUI_PollsVoterTypes::SetToggle(SIM_VoterType* group, bool shown) {
  for (GUI_PollToggle& toggle : toggles_) {
    if (toggle.Group != group) continue;
    toggle.BShown = shown;
    GSettings* settings = GetSettings();
    // Stored as 1 or 0 to suit the test for more than 0 in InitToggles, and saved at each change.
    // A group without an entry falls through the loop and nothing is stored.
    settings->SetOption(ToggleKey(group), shown ? 1.0f : 0.0f);
    settings->SaveOptions();
    return;
  }
}

GUI_PollsVoterType* GUI_PollsVoterTypes::GetByType(SIM_VoterType* group) {
  for (GUI_PollsVoterType* row : rows_)
    if (row->Group() == group) return row;
  Report(&reportedRow_, "GUI_Polls Type not found", group);
  return nullptr;
}

// The width the group's line had in the latest Draw, which refills drawn_ at each frame; 0 for a
// group whose line was not drawn.
float GUI_PollsVoterTypes::DrawnWidth(const SIM_VoterType* group) const {
  for (const auto& drawn : drawn_)
    if (drawn.first == group) return drawn.second;
  return 0.0f;
}

void GUI_PollsVoterTypes::UpdateMouseover() {
  // Found afresh at each call, so leaving the rows ends the highlight; where rows overlap, the
  // first in key order wins.
  hovered_ = nullptr;
  for (GUI_PollsVoterType* row : rows_) {
    if (row->MouseInside()) {
      hovered_ = row;
      break;
    }
  }
  // Moving off a row and back onto it is silent: the last row that
  // sounded is kept.
  if (hovered_ && hovered_ != sounded_) {
    GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseOverVolume);
    sounded_ = hovered_;
  }
}

bool GUI_PollsVoterTypes::WideLayout() const {
  // Outside a polls window the panel takes the narrow layout.
  const GUI_Polls* polls = Ancestor<GUI_Polls>();
  return polls && polls->BWideLayout;
}

void GUI_PollsVoterTypes::MeasureColumns() {
  // The widths hold for this font alone. Draw sets the same one before the rows and headings are
  // drawn; a different font there would make the texts miss their columns.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  LibTextEngineUTF8* text = GetTextEngine();
  float headings[kKeyColumns] = {};
  // A single heading stands over the figures as a whole, as wide as it is.
  if (KeyHeadings.size() == static_cast<size_t>(kKeyColumns)) {
    for (int32_t i = 0; i < kKeyColumns; ++i)
      headings[i] = static_cast<float>(text->GetStringLength(KeyHeadings[i].c_str()));
  }
  const std::string widest = GUI_PollsVoterType::Figure(kWidestFigure);
  columns_ = ColumnsFor(headings, static_cast<float>(text->GetStringLength(widest.c_str())));
}

void GUI_PollsVoterTypes::Resize() {
  const bool wide = WideLayout();
  // The rows crop their names to the columns as they are placed.
  if (wide) MeasureColumns();
  places_ = LayoutFor(Rect, wide, static_cast<int32_t>(rows_.size()));
  // The graph is not among the children, so it is placed here by hand, and Draw calls it directly.
  screenkit::Place(graph_.get(), places_.graph);
  for (size_t i = 0; i < rows_.size() && i < places_.rows.size(); ++i) {
    const RECT& r = places_.rows[i];
    screenkit::Place(rows_[i], r);
  }
  for (size_t k = 0; k < markers_.size(); ++k) {
    const RECT& r = places_.markers[k];
    screenkit::Place(markers_[k], r);
  }
  GUI_WindowBase::Resize();
}

void GUI_PollsVoterTypes::AddDrawnContent(std::vector<RECT>* content) const {
  // Reports the areas the curves and their key lines cover. Both ranges start inside out, highest
  // at 0 and lowest at 1, the ties' top at the chart's bottom and their bottom at its top, so the
  // first value found replaces both ends. If no row matches, the ties stay inside out and their
  // rectangle is left out.
  const RECT& g = places_.graph;
  // The lines: from the highest to the lowest value they show, across the
  // chart.
  float highest = 0.0f, lowest = 1.0f;
  // The lines that tie each line's end to its row.
  float tiesTop = static_cast<float>(g.bottom), tiesBottom = static_cast<float>(g.top);
  float tiesRight = static_cast<float>(g.right);
  bool shown = false;
  for (const GUI_PollToggle& toggle : toggles_) {
    if (!toggle.Group || !toggle.BShown) continue;
    shown = true;
    for (int32_t back = 0; back < kHistoryLength; ++back) {
      // The chart runs from -1 at the bottom to 1 at the top.
      const float share = Clamp01((toggle.Group->GetHistory(back) + 1.0f) / 2.0f);
      highest = std::max(highest, share);
      lowest = std::min(lowest, share);
    }
    for (const GUI_PollsVoterType* row : rows_) {
      if (row->Group() != toggle.Group) continue;
      const V2 start = KeyLineStart(g, toggle.Group->GetHistory(0));
      const V2 end = KeyLineEnd(row->Rect);
      tiesTop = std::min({tiesTop, start.y, end.y});
      tiesBottom = std::max({tiesBottom, start.y, end.y});
      tiesRight = std::max(tiesRight, end.x);
    }
  }
  if (!shown) return;
  const float height = static_cast<float>(g.bottom - g.top);
  // A hovered line's dots are four times its width across.
  const auto dot = static_cast<int32_t>(2.0f * kHoveredLineWidth);
  // In a chart from y 60 to 460 with shares between 0.25 and 0.75 the rectangle runs from 160 to
  // 360, widened by the dot's radius on each side.
  content->push_back({g.left - dot, g.bottom - static_cast<int32_t>(height * highest) - dot,
                      g.right + dot, g.bottom - static_cast<int32_t>(height * lowest) + dot});
  if (tiesBottom > tiesTop)
    content->push_back({g.right, static_cast<int32_t>(tiesTop), static_cast<int32_t>(tiesRight),
                        static_cast<int32_t>(tiesBottom)});
}

void GUI_PollsVoterTypes::DrawKeyLine(SIM_VoterType* group) {
  GUI_PollsVoterType* row = GetByType(group);
  if (!row) return;
  // Starts at the value of the current turn, where the curve meets the chart's right edge, and
  // ends 4 pixels inside the row. The rows are drawn later in the frame, over that end.
  const V2 start = KeyLineStart(places_.graph, group->GetHistory(0));
  const V2 end = KeyLineEnd(row->Rect);
  GEngine* engine = GEngine::GetEngine();
  engine->SetTexture(0, nullptr);
  engine->RenderThickLine(start, end, kKeyLineWidth, WordOf(group));
}

void GUI_PollsVoterTypes::Draw() {
  if (!BVisible) return;
  // Comes before the curves, whose widths depend on hovered_.
  UpdateMouseover();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(Rect.left) + kTitleX,
                       static_cast<float>(Rect.top) + kTitleY, GUI_Host::TextColourDark, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  // The title goes out now, while its own font is set; the rows and headings use another.
  text->ProcessTextQueue(-1);

  GUI_GraphBase::DrawGrid(places_.graph, kGridSpacing);
  // Has to match the range in KeyLineStart and AddDrawnContent, or the key lines would no longer
  // meet the ends of the curves.
  graph_->MinValue = -1.0f;
  graph_->MaxValue = 1.0f;
  drawn_.clear();
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  const int32_t turn = gameplay ? gameplay->GetCurrentTurn() : 0;
  const std::vector<LinePiece> pieces = LinePiecesFor(turn);
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  const int32_t count = voters ? voters->GetVoterTypeCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    SIM_VoterType* group = voters->GetVoterType(i);
    // The choice is read at each frame, so a click on a swatch takes effect at the next one.
    if (!group || !GetToggle(group)) continue;
    graph_->SetNeuron(group, kHistoryLength);
    const bool hovered = hovered_ && hovered_->Group() == group;
    const float width = hovered ? kHoveredLineWidth : kLineWidth;
    for (const LinePiece& piece : pieces) {
      LibColor colour = ColourOf(group);
      if (piece.alpha >= 0) colour.a = piece.alpha;
      graph_->DrawLine(colour, places_.graph, group, width, piece.points);
    }
    drawn_.emplace_back(group, width);
    DrawKeyLine(group);
  }

  // The font MeasureColumns and the rows' Resize measured with. It stays set until the queue is
  // processed at the end, because the texts of the rows and headings are queued first.
  host->SetFont(GUI_Host::FONT_BOLD12);
  DrawChildren();
  DrawButtons();
  // The flag is read at each frame but columns_ dates from the last Resize, so a change of layout
  // needs a Resize before the headings stand right.
  if (WideLayout()) {
    const float y = static_cast<float>(places_.graph.top) - kKeyHeadingRise;
    const float right = static_cast<float>(Rect.right - kRowsRight);
    if (KeyHeadings.size() == static_cast<size_t>(kKeyColumns)) {
      for (int32_t i = 0; i < kKeyColumns; ++i) {
        // The same box as in the row's Draw, measured from the rows' common right edge, so that
        // heading and figures end at the same x.
        const float end = right - columns_.ends[i];
        text->AddQueueString(KeyHeadings[i], end - columns_.widths[i] - kColumnGap, y,
                             GUI_Host::TextColourDark, columns_.widths[i] + kColumnGap,
                             LibTextEngine::ALIGN_RIGHT);
      }
    } else {
      text->AddQueueString(KeyHeading, static_cast<float>(Rect.left), y, GUI_Host::TextColourDark,
                           right - static_cast<float>(Rect.left), LibTextEngine::ALIGN_RIGHT);
    }
  }
  text->ProcessTextQueue(-1);
}

// --- A key row ---------------------------------------------------------------------------

RECT GUI_PollsVoterType::BarFor(const RECT& row, float share) {
  // The bar starts where the name does and fills its share of what remains: in a row 200 wide a
  // share of 0.4 gives 150 * 0.4 = 60. A share outside 0..1 is held to it, which keeps the bar
  // within the row.
  const int32_t room = row.right - row.left - kBarLeft;
  const int32_t length = static_cast<int32_t>(Clamp01(share) * static_cast<float>(room));
  return {row.left + kBarLeft, row.top + 1, row.left + kBarLeft + length, row.bottom - 1};
}

// Takes a fraction and shows one decimal: 0.25 reads 25.0%.
std::string GUI_PollsVoterType::Figure(float value) { return FormatFloatC(value * 100.0, 1) + "%"; }

GUI_PollsVoterType::GUI_PollsVoterType(SIM_VoterType* group) : group_(group) {
  Swatch.SetTexture(kSwatchTexture);
  Swatch.Width = kSwatchWidth;
  Swatch.Height = kSwatchHeight;
  Swatch.SetUV(0.0f, 0.0f, kSwatchRight, kSwatchBottom);
  // The row keeps its own copy of the panel's choice. A row built while no panel exists starts
  // shown.
  BShown =
      GUI_PollsVoterTypes::PTheWindow ? GUI_PollsVoterTypes::PTheWindow->GetToggle(group) : true;
  ColourSwatch();
}

GUI_PollsVoterType::~GUI_PollsVoterType() = default;

void GUI_PollsVoterType::ColourSwatch() {
  // Has to be called after each change of BShown, as the constructor and Toggle do; Draw does not
  // colour the swatch again.
  Swatch.SetVertexColor(BShown ? WordOf(group_) : kHiddenSwatchColour);
}

void GUI_PollsVoterType::Resize() {
  const GUI_Polls* polls = Ancestor<GUI_Polls>();
  const GUI_PollsVoterTypes* panel = Ancestor<GUI_PollsVoterTypes>();
  // Figures need the panel as well, because the column positions come from it.
  BFigures = polls && polls->BWideLayout && panel;
  if (BFigures) {
    // The figures become text here and not in Draw, so they keep their values until the next
    // Resize, while the bar reads its share at each frame.
    Share = Figure(group_->GetPercentage());
    Cynicism = Figure(group_->GetCynicism()->GetValue());
    Complacency = Figure(group_->GetComplacency()->GetValue());
  } else {
    Share.clear();
    Cynicism.clear();
    Complacency.clear();
  }
  const int32_t width = Rect.right - Rect.left;
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  // What the name must leave free. With columns 216 wide that is 50 + 216 + 10 = 276, so a row 400
  // wide crops the name to 124; without figures the name gets all but 60.
  const int32_t room =
      BFigures ? kBarLeft + static_cast<int32_t>(panel->Columns().room + kNameGap) : kNameRoom;
  Name = GetTextEngine()->GetCroppedToDots(std::max(0, width - room), group_->GetGUIName());
  // A click may come before the first frame: the swatch is placed now.
  Swatch.PlaceLocal(static_cast<float>(Rect.left) + kSwatchX,
                    static_cast<float>(Rect.top + Rect.bottom) / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_PollsVoterType::Draw() {
  if (!BVisible) return;
  const bool over = MouseInside();
  if (over) SetCursorClickable();
  const float c = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  Swatch.PlaceLocal(static_cast<float>(Rect.left) + kSwatchX, c);
  GEngine* engine = GEngine::GetEngine();
  // A hidden group loses its background and bar but keeps its swatch and a grey name, so it can
  // still be found and switched on again.
  if (BShown) {
    const RECT bar = BarFor(Rect, group_->GetPercentage());
    engine->FillRect(&Rect, over ? kRowHoverColour : kRowColour);
    engine->FillRect(&bar, over ? kBarHoverColour : kBarColour);
  }
  Swatch.Draw();
  // Drawn after the swatch and before the queued texts, for hidden rows too, so they also answer
  // the mouse.
  if (over) engine->FillRect(&Rect, kOverlayColour);
  const uint32_t colour = BShown ? GUI_Host::TextColourDark : GUI_Host::TextColourGrey;
  LibTextEngineUTF8* text = GetTextEngine();
  const float y = c - kTextRise;
  text->AddQueueString(Name, static_cast<float>(Rect.left) + kNameX, y, colour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  const GUI_PollsVoterTypes* panel = Ancestor<GUI_PollsVoterTypes>();
  if (BFigures && panel) {
    const float right = static_cast<float>(Rect.right);
    const GUI_PollsVoterTypes::KeyColumns& columns = panel->Columns();
    // Right-aligned under the column's heading; the box takes in the gap
    // before it, so that no figure wraps.
    const auto figure = [&](const std::string& value, int32_t column) {
      const float end = right - columns.ends[column];
      const float box = columns.widths[column] + kColumnGap;
      text->AddQueueString(value, end - box, y, colour, box, LibTextEngine::ALIGN_RIGHT);
    };
    figure(Share, 0);
    figure(Cynicism, 1);
    figure(Complacency, 2);
  }
}

void GUI_PollsVoterType::Toggle() {
  // Flips the row's copy first and hands the result to the panel, which stores it; the two agree
  // as long as changes come through here.
  BShown = !BShown;
  if (GUI_PollsVoterTypes::PTheWindow) GUI_PollsVoterTypes::PTheWindow->SetToggle(group_, BShown);
  ColourSwatch();
}

bool GUI_PollsVoterType::CheckClick(float x, float y) {
  if (!BVisible || !MouseInside()) return false;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  // The swatch switches the curve; the rest of the row opens the group's window. The test relies
  // on the position Resize gave the swatch.
  if (Swatch.IsPointInside(x, y)) {
    Toggle();
  } else {
    GUI_Host::OpenWindow(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(group_));
  }
  return true;
}
