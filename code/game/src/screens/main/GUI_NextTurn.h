// The quarterly report: the full-screen page the player reads after every
// turn. Six key indicators head it; below them a two-column grid of items
// (the turn's issues that still hold first, then the report's short items),
// scrolled by rows; at the bottom a quotation and the Continue button. Every
// item leads to the screen that deals with it, through the opener table.
//
// The report is not modal and stands at the bottom of the full-screen stack,
// so a window it opens stays above it. Only the items of the rows in view
// exist (at most eight); each scroll step rebuilds them at the next frame.
// Pruning the turn's surplus minister warnings is the one thing it writes.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CReportableItem;
class GUI_ButtonText;
class GUI_KeyIndicators;
class GUI_ScrollingWindow;
class GUI_TextContainer;

// One entry of the report: a framed picture, a bold title and a wrapped
// text. Built for a report item, or empty for the issue items to fill.
class GUI_NextTurnItem : public GUI_WindowBase {
 public:
  static constexpr float kPictureSide = 80.0f;
  // The picture's centre from the item's top-left corner.
  static constexpr float kPictureCentre = 50.0f;
  static constexpr float kFrameCorner = 16.0f;
  static constexpr float kTitleTop = 10.0f;
  static constexpr int32_t kTextTop = 35;
  static constexpr int32_t kInset = 10;
  static constexpr float kClickVolume = 1.0f;
  // The picture of each report item type (CReportableItem::ITEM_TYPE); none
  // for the rest.
  static constexpr int32_t kPictureCount = 7;
  static constexpr const char* kPictures[kPictureCount] = {nullptr,
                                                           "newturn_economy.jpg",
                                                           "newturn_security.jpg",
                                                           "newturn_budget.jpg",
                                                           "newturn_polls.jpg",
                                                           "newturn_vote.jpg",
                                                           "newturn_cabinet.jpg"};
  // The finance window's chart tab.
  static constexpr int32_t kFinanceChartTab = 2;

  // Null: title, text and picture stay empty for a derived item to fill.
  explicit GUI_NextTurnItem(CReportableItem* item);
  ~GUI_NextTurnItem() override;

  // Inside: a click on the text box's own scroll bar scrolls the text,
  // anything else runs ShowDetails. Either way the click is taken.
  bool CheckClick(float x, float y) override;
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;
  // Opens the item's screen. A report item closes the report after it
  // (every type but 0), and then touches nothing of itself: it is gone.
  virtual void ShowDetails();
  // True while the text is taller than its box, so it shows a scroll bar.
  bool HasScrollBar() const;
  // The frame alone.
  void DrawBackground();

  std::string Text;
  std::string Title;
  CReportableItem* PReportItem = nullptr;  // not owned
  CTexturedSprite Picture;
  GUI_WindowBackground Frame;
  GUI_TextContainer* PTextBox = nullptr;  // a child: the item owns it
};

class GUI_NextTurn : public GUI_WindowBase, public GUI_SingleInstance<GUI_NextTurn> {
 public:
  static constexpr int32_t kPanelWidth = 1024;
  static constexpr int32_t kPanelHeight = 760;
  // Below the items: the quotation and the Continue button.
  static constexpr int32_t kFootRoom = 105;
  static constexpr int32_t kIndicatorsTop = 100;
  static constexpr int32_t kIndicatorsBottom = 280;
  static constexpr int32_t kScrollTop = 290;
  static constexpr int32_t kScrollLeft = 35;
  static constexpr int32_t kScrollRight = 20;
  static constexpr int32_t kItemsLeft = 20;
  static constexpr int32_t kItemsTop = 270;
  static constexpr int32_t kItemHeight = 125;
  static constexpr int32_t kColumnGap = 10;
  // The column width leaves this much of the panel's width over.
  static constexpr int32_t kColumnsRoom = 70;
  // A row that would start this close to the panel's bottom is not built.
  static constexpr int32_t kLastRowRoom = 60;
  // Rows at these first positions count as in view.
  static constexpr int32_t kVisibleRows = 3;
  static constexpr int32_t kButtonWidth = 200;
  static constexpr int32_t kButtonTop = 50;
  static constexpr int32_t kButtonBottom = 20;
  static constexpr int32_t kTooltipDelay = 60;
  static constexpr float kFrameCorner = 32.0f;
  static constexpr float kTitleLeft = 20.0f;
  static constexpr float kTitleTop = 25.0f;
  static constexpr float kDescriptionTop = 60.0f;
  // The description keeps the title's margin on the right too, clear of the
  // frame's edge.
  static constexpr int32_t kDescriptionRoom = 40;
  static constexpr float kQuoteTop = 95.0f;
  static constexpr int32_t kQuoteRoom = 40;
  static constexpr const char* kTutorialName = "Report";

  // Replaces an open report with a new one at the bottom of the full-screen
  // stack. No transition: a caller that wants one starts it first.
  static void Create();
  // The open report goes (late, while input or drawing is dispatched).
  static void Close();
  // The Continue button: a transition, then the report goes.
  static void Continue(uintptr_t value);
  // The open report's items again, from the current issue list.
  static void Refresh();
  // A screen transition, unless one is armed already; then Close. The way
  // out of every click that leaves the report.
  static void Leave();

  GUI_NextTurn();
  ~GUI_NextTurn() override;

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;
  // Escape: the transition first, then the manager deletes the report.
  bool AskToClose() override;

  // The item windows for the current scroll position.
  void Populate();
  // An answered dilemma leaves the report's list.
  void OnGameChanged(uint32_t what) override;
  // The rows of two that every entry fills, and how many rows the last
  // Populate built in view.
  int32_t Rows() const { return RowCount; }
  // True when the mouse is on an item whose text scrolls by itself.
  bool MouseOnScrollingItem() const;

  std::string Title;
  std::string Description;
  GUI_ButtonText* PContinueButton = nullptr;  // one of the buttons
  RECT Panel = {0, 0, 0, 0};
  RECT ItemArea = {0, 0, 0, 0};
  GUI_ScrollingWindow* PScrollBar = nullptr;    // a child
  GUI_KeyIndicators* PKeyIndicators = nullptr;  // a child
  GUI_WindowBackground Frame;
  std::vector<GUI_NextTurnItem*> Items;  // children, indexed here
  std::string QuoteLine;
  int32_t RowCount = 0;
  int32_t VisibleRowCount = 0;

 private:
  void DeleteItems();
};

// One quotation and who said it.
class GUI_Quote {
 public:
  GUI_Quote(const std::string& author, const std::string& text) : Author(author), Text(text) {}

  std::string Author;
  std::string Text;
};

// The report's quotations, read once and shuffled once, then shown one per
// report in that order, round and round.
class GUI_Quotes {
 public:
  static constexpr const char* kPath = "data/quotes.csv";

  GUI_Quotes();
  virtual ~GUI_Quotes();
  GUI_Quotes(const GUI_Quotes&) = delete;
  GUI_Quotes& operator=(const GUI_Quotes&) = delete;

  // The next quotation of the cycle, reading the file first when none is
  // read; null when there is none.
  const GUI_Quote* GetNext();
  // Reads the quotations file (its translated copy when there is one).
  void Load();
  // Reads the rows of that file and shuffles them with the interface table,
  // never with rand(): the simulation shares rand()'s sequence.
  void LoadFrom(const std::string& path);

  std::vector<std::unique_ptr<GUI_Quote>> Quotes;
  size_t Cursor = 0;
};

// The single GUI_Quotes, made on first use.
GUI_Quotes* GUI_GetQuotes();
