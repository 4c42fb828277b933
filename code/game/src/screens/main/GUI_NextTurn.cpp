/*
 * Builds, lays out and draws the turn's report and handles its clicks. The constructor makes the
 * fixed children, Resize derives Panel and ItemArea from the screen size, and Populate turns the
 * scroll position into item windows, so it has to run after Resize. Draw calls Populate again when
 * the scroll bar is flagged as changed. A click on an item goes through ShowDetails, which opens a
 * screen and then closes the report by Leave. The quotation at the foot comes from a shared
 * shuffled list that outlives each report.
 */
#include "GUI_NextTurn.h"

#include "APP_Input.h"
#include "CSV.h"
#include "CSpreadsheet.h"
#include "GEngine.h"
#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Issue.h"
#include "GUI_KeyIndicators.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_Transitions.h"
#include "GUI_WindowManager.h"
#include "SIM_IssueManager.h"
#include "SIM_ReportManager.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"

#include <utility>

namespace {

const char kBackgroundTexture[] = "window_background.dds";

RECT Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return RECT{left, top, right, bottom};
}

}  // namespace

// ---- GUI_NextTurnItem --------------------------------------------------------

GUI_NextTurnItem::GUI_NextTurnItem(CReportableItem* item) : PReportItem(item) {
  Picture.Width = Picture.Height = kPictureSide;
  if (item) {
    Title = item->title;
    Text = item->text;
    const int32_t type = item->type;
    // Type 0 has no picture and a type of 7 or more would read past the table, so both leave the
    // sprite without a texture.
    if (type > 0 && type < kPictureCount) Picture.SetTexture(kPictures[type]);
  }
  Frame.SetTexture(kBackgroundTexture);
  PTextBox = new GUI_TextContainer();
  PTextBox->TextColour = GUI_Host::TextColourGrey;
  AddChild(PTextBox);
}

GUI_NextTurnItem::~GUI_NextTurnItem() = default;

bool GUI_NextTurnItem::HasScrollBar() const {
  return PTextBox && !PTextBox->BFits && PTextBox->PScrollBar && PTextBox->PScrollBar->BVisible;
}

// The scroll bar is tested first because it lies inside the item: without that, dragging a long
// text would open the item's screen. ShowDetails may end the item, so nothing of it is read after
// that call.
bool GUI_NextTurnItem::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  if (HasScrollBar() && PTextBox->PScrollBar->PtInside(x, y)) {
    PTextBox->CheckClick(x, y);
    return true;
  }
  ShowDetails();
  return true;
}

void GUI_NextTurnItem::ProcessInput() {
  if (BVisible && MouseInside()) SetCursorClickable();
  GUI_WindowBase::ProcessInput();
}

void GUI_NextTurnItem::Resize() {
  Frame.SetPosition(Rect, kFrameCorner, true);
  Picture.PlaceLocal(static_cast<float>(Rect.left) + kPictureCentre,
                     static_cast<float>(Rect.top) + kPictureCentre);
  // The text starts one inset right of the picture. With the centre 50 from the item's left and a
  // side of 80, the picture ends at 90 and the text begins at 100.
  const int32_t textLeft = static_cast<int32_t>(Picture.Verts[BaseSprite::TOP_RIGHT].x) + kInset;
  PTextBox->Initialise(
      Text, Rectangle(textLeft, Rect.top + kTextTop, Rect.right - kInset, Rect.bottom - kInset));
  GUI_WindowBase::Resize();
}

void GUI_NextTurnItem::DrawBackground() { Frame.Draw(); }

void GUI_NextTurnItem::Draw() {
  if (!BVisible) return;
  DrawBackground();
  Picture.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  GetTextEngine()->AddQueueString(
      Title, Picture.Verts[BaseSprite::TOP_RIGHT].x + static_cast<float>(kInset),
      static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourDark, 0.0f,
      LibTextEngine::ALIGN_LEFT);
  // The queue is emptied while the bold font is still set, before the next line switches fonts for
  // the children.
  GetTextEngine()->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
}

void GUI_NextTurnItem::ShowDetails() {
  // Items built without a report item have nothing to open here; derived items override this
  // method instead.
  if (!PReportItem) return;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  switch (PReportItem->type) {
    case CReportableItem::TYPE_NONE:
      // Returns rather than breaks, so the click sounds but the report stays open.
      return;
    case CReportableItem::TYPE_ECONOMY:
    case CReportableItem::TYPE_BUDGET:
      // The transition starts before the window opens. Leave asks for one again at the end, which
      // does nothing while this one is running.
      screenkit::TransitionUnlessRunning();
      GUI_Host::OpenWindow(GUI_Host::OPENER_FINANCE, 0, kFinanceChartTab);
      break;
    case CReportableItem::TYPE_SECURITY:
      screenkit::TransitionUnlessRunning();
      GUI_Host::OpenWindow(GUI_Host::OPENER_INTELLIGENCE);
      break;
    case CReportableItem::TYPE_POLLS:
      screenkit::TransitionUnlessRunning();
      GUI_Host::OpenWindow(GUI_Host::OPENER_VOTINGINTENTIONS);
      break;
    case CReportableItem::TYPE_ELECTION:
      screenkit::TransitionUnlessRunning();
      GUI_Host::OpenWindow(GUI_Host::OPENER_PARTIES);
      break;
    case CReportableItem::TYPE_CABINET:
      screenkit::TransitionUnlessRunning();
      GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET);
      break;
    // A type with no screen of its own still falls through to Leave and closes the report.
    default:
      break;
  }
  // This item goes with the report: nothing of it is touched after this.
  GUI_NextTurn::Leave();
}

// ---- GUI_NextTurn ------------------------------------------------------------

void GUI_NextTurn::Create() {
  Replace();
  GUI_NextTurn* report = new GUI_NextTurn();
  GUI_GetWindowManager()->MakeBottomFullscreen(report);
}

void GUI_NextTurn::Close() { Replace(); }

void GUI_NextTurn::Continue(uintptr_t) {
  // Started unconditionally, unlike in Leave, which keeps a transition that is already running.
  GUI_GetTransition()->InitiateTransition();
  Close();
}

void GUI_NextTurn::Leave() {
  // With no report open there is no transition either, so an item's click handler can call this
  // without checking.
  if (!PTheWindow) return;
  screenkit::TransitionUnlessRunning();
  Close();
}

void GUI_NextTurn::OnGameChanged(uint32_t what) {
  // The argument is a set of flags; changes without the dilemma bit leave the items as they are.
  if (what & GUI_Host::CHANGE_DILEMMAS) Populate();
}

void GUI_NextTurn::Refresh() {
  if (PTheWindow) PTheWindow->Populate();
}

GUI_NextTurn::GUI_NextTurn() : GUI_SingleInstance(this) {
  BFullScreen = true;
  AddToGUI();
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  PKeyIndicators = new GUI_KeyIndicators();
  AddChild(PKeyIndicators);
  PKeyIndicators->Initialise();
  PContinueButton = new GUI_ButtonText("NEXT_TURN_CONTINUE", Continue, 0);
  PContinueButton->SetTooltip("NEXT_TURN_CONTINUE_TT", kTooltipDelay);
  AddButton(PContinueButton);
  Title = GTranslation::GetString("QUARTERLY_REPORT");
  Description = GTranslation::GetString("QUARTERLY_REPORT_DESC");
  Frame.AddShadow();
  Frame.SetTexture(kBackgroundTexture);
  SIM_GetTutorialPresenter()->StartTutorial(kTutorialName);
  // No quotation leaves the line empty.
  if (const GUI_Quote* quote = GUI_GetQuotes()->GetNext())
    QuoteLine = "\"" + quote->Text + "\" - " + quote->Author;
  // Resize places the scroll bar, indicators and button, so they must exist by now, and Populate
  // reads the rectangles it sets.
  Resize();
  Populate();
}

GUI_NextTurn::~GUI_NextTurn() = default;

bool GUI_NextTurn::AskToClose() {
  screenkit::TransitionUnlessRunning();
  return false;
}

void GUI_NextTurn::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  const int32_t w = engine ? engine->GetWidth() : 0;
  const int32_t h = engine ? engine->GetHeight() : 0;
  SetPosition(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  // The panel has a fixed size and is centred. On a 1920 by 1080 screen it spans 448 to 1472
  // across and 160 to 920 down, and ItemArea ends 105 higher, at 815.
  Panel = Rectangle(w / 2 - kPanelWidth / 2, h / 2 - kPanelHeight / 2, w / 2 + kPanelWidth / 2,
                    h / 2 + kPanelHeight / 2);
  ItemArea = Rectangle(Panel.left, Panel.top, Panel.right, Panel.bottom - kFootRoom);
  screenkit::Place(PScrollBar, Rectangle(Panel.right - kScrollLeft, Panel.top + kScrollTop,
                                         Panel.right - kScrollRight, Panel.bottom - kFootRoom));
  screenkit::Place(PKeyIndicators, Rectangle(Panel.left, Panel.top + kIndicatorsTop, Panel.right,
                                             Panel.top + kIndicatorsBottom));
  const int32_t cx = w / 2;
  PContinueButton->SetPosition(
      static_cast<float>(cx - kButtonWidth / 2), static_cast<float>(Panel.bottom - kButtonTop),
      static_cast<float>(cx + kButtonWidth / 2), static_cast<float>(Panel.bottom - kButtonBottom));
  Frame.SetPosition(Panel, kFrameCorner, true);
  GUI_WindowBase::Resize();
}

void GUI_NextTurn::DeleteItems() {
  // The list only indexes the children: each goes from there.
  std::vector<GUI_NextTurnItem*> items = std::move(Items);
  // A moved-from vector has no guaranteed contents, so it is cleared explicitly before Populate
  // fills it again.
  Items.clear();
  for (GUI_NextTurnItem* item : items) {
    // Unlinked before the delete, so the report's child list never holds a dangling pointer.
    RemoveChild(item);
    delete item;
  }
}

void GUI_NextTurn::Populate() {
  DeleteItems();
  // The width is (1024 - 70) / 2 = 477. The columns then run from 20 to 497 and from 507 to 984
  // within the panel, clear of the scroll bar at 989.
  const int32_t width = (Panel.right - kColumnsRoom - Panel.left) / 2;
  int32_t x = Panel.left + kItemsLeft;
  int32_t y = Panel.top + kItemsTop;
  int32_t column = 0;
  int32_t index = 0;
  int32_t visibleRows = 0;
  SIM_IssueManager* issues = SIM_GetIssueManager();
  // Done before the loop below, which holds references into the issue list and counts its entries.
  issues->PruneDuplicates();
  // One scroll step is a row of two entries: at position 1, entries 0 and 1 are passed over.
  const int32_t skipped = 2 * PScrollBar->ScrollPos;
  // Row tops fall at 270, 395, 520 and 645 in the panel. All four are under 760 - 60 = 700, so at
  // most eight items are built, but only the first three are under the visible limit of 645.
  const int32_t lastRowTop = Panel.bottom - kLastRowRoom;
  const int32_t visibleBottom = Panel.top + kItemsTop + kVisibleRows * kItemHeight;
  auto place = [&](GUI_NextTurnItem* item) {
    item->SetPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                      static_cast<float>(y + kItemHeight));
    item->Resize();
    Items.push_back(item);
    AddChild(item);
    item->SetClipRect(ItemArea);
    if (column == 0) {
      x += width + kColumnGap;
      column = 1;
      // Counted on the left column, so a last row holding a single item still counts.
      if (y < visibleBottom) ++visibleRows;
    } else {
      column = 0;
      x = Panel.left + kItemsLeft;
      y += kItemHeight;
    }
  };
  for (const std::unique_ptr<SIM_Issue>& issue : issues->GetIssues()) {
    // Skipped before the index moves on, so a settled issue takes up no place in the grid.
    if (!issue->StillHolds()) continue;
    if (index >= skipped && y < lastRowTop) {
      switch (issue->type) {
        case ISSUE_SITSTART:
        case ISSUE_SITEND:
          place(new GUI_NextTurnSituation(issue.get()));
          break;
        case ISSUE_MINISTER_LOYALTY:
          place(new GUI_Loyalty(issue.get()));
          break;
        default:
          place(new GUI_Issue(issue.get()));
          break;
      }
    }
    // Counts entries that are not built too, since the total sets the scroll range. The report
    // items below carry on from the same index.
    ++index;
  }
  for (const std::unique_ptr<CReportableItem>& item : SIM_GetReports()->GetItems()) {
    if (index >= skipped && y < lastRowTop) place(new GUI_NextTurnItem(item.get()));
    ++index;
  }
  // Rounded up: nine entries make five rows. With three in view the last scroll position is 2,
  // which skips four entries and shows the other five.
  RowCount = (index + 1) / 2;
  VisibleRowCount = visibleRows;
  PScrollBar->Setup(static_cast<float>(RowCount), static_cast<float>(visibleRows));
  PScrollBar->SetMaxScrollPos(RowCount - visibleRows);
  PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
}

void GUI_NextTurn::Draw() {
  if (!BVisible) return;
  GUI_GetFlag()->Draw();
  Frame.Draw();
  // Rebuilding waits until here, ahead of DrawChildren, so the new items are drawn in this same
  // frame.
  if (PScrollBar->Changed) {
    Populate();
    PScrollBar->Changed = false;
  }
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const float left = static_cast<float>(Panel.left);
  const float top = static_cast<float>(Panel.top);
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, left + kTitleLeft, top + kTitleTop, GUI_Host::TextColourBlack, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddWrappedString(Description, left + kTitleLeft, top + kDescriptionTop,
                         static_cast<float>(Panel.right - Panel.left - kDescriptionRoom),
                         GUI_Host::TextColourGrey, 0);
  text->ProcessTextQueue(-1);
  GEngine* engine = GEngine::GetEngine();
  // ItemArea starts at the panel's top, so the key indicators, also children, are drawn under the
  // same clip.
  engine->ClipViewport(ItemArea);
  DrawChildren();
  // Text the children queued must be drawn before the viewport is restored, or it would escape the
  // clip.
  text->ProcessTextQueue(-1);
  engine->RestoreViewport();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddWrappedString(QuoteLine, left + kTitleLeft, static_cast<float>(Panel.bottom) - kQuoteTop,
                         static_cast<float>(Panel.right - Panel.left - kQuoteRoom),
                         GUI_Host::TextColourGrey, 0);
  text->ProcessTextQueue(-1);
  DrawButtons();
}

bool GUI_NextTurn::MouseOnScrollingItem() const {
  for (const GUI_NextTurnItem* item : Items)
    if (item->BVisible && item->MouseInside() && item->HasScrollBar()) return true;
  return false;
}

// The children first (a text under the mouse scrolls itself, the report's bar
// its own step when the mouse is on it), then the report by a row.
void GUI_NextTurn::MouseWheelUp() {
  GUI_WindowBase::MouseWheelUp();
  // The base call has already offered the wheel to the children; this check keeps one notch from
  // moving both an item's text and the report.
  if (!MouseOnScrollingItem()) PScrollBar->ScrollUp();
}

void GUI_NextTurn::MouseWheelDown() {
  GUI_WindowBase::MouseWheelDown();
  if (!MouseOnScrollingItem()) PScrollBar->ScrollDown();
}

// ---- GUI_Quotes --------------------------------------------------------------

GUI_Quotes::GUI_Quotes() = default;

GUI_Quotes::~GUI_Quotes() = default;

void GUI_Quotes::Load() {
  LoadFrom(GLanguageSpecificFilenames::GetLanguageSpecificFilename(kPath));
}

void GUI_Quotes::LoadFrom(const std::string& path) {
  std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(path.c_str());
  for (const std::string& row : sheet->Rows) {
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    // The first field of a row is not used. The text comes before the author here, the reverse of
    // the GUI_Quote constructor's order.
    csv.SkipNextToken();
    std::string text = csv.GetNextString();
    std::string author = csv.GetNextString();
    Quotes.push_back(std::make_unique<GUI_Quote>(author, text));
  }
  // A forward shuffle: entry i swaps with a pick from the first i + 1 entries, itself included. It
  // covers the whole list, so rows added by a second load are mixed with the earlier ones.
  for (size_t i = 1; i < Quotes.size(); ++i) {
    const size_t j = static_cast<size_t>(GRandom::UIRandomChoice(static_cast<int32_t>(i + 1)));
    std::swap(Quotes[i], Quotes[j]);
  }
  Cursor = 0;
}

const GUI_Quote* GUI_Quotes::GetNext() {
  // An empty list is loaded again on each call, so a file without rows is reread for every report.
  if (Quotes.empty()) Load();
  if (Quotes.empty()) return nullptr;
  if (Cursor >= Quotes.size()) Cursor = 0;
  // The list keeps ownership; callers only borrow the pointer.
  const GUI_Quote* quote = Quotes[Cursor].get();
  Cursor = (Cursor + 1) % Quotes.size();
  return quote;
}

GUI_Quotes* GUI_GetQuotes() {
  static GUI_Quotes quotes;
  return &quotes;
}
