// The scrolling widgets on a real window, driven as a player drives them:
// the scroll bar's thumb, track, arrows, wheel and drag; the wrapped text
// box measured with the text engine's own heights; and the file picker
// over a folder of real files with its open-file dialog. A picture of them
// goes to screens/gui-lists.png, the open-file dialog to
// screens/file-picker.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GUI_Cursor.h"
#include "GUI_DropDownList.h"
#include "GUI_FilePicker.h"
#include "GUI_Host.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"
#include "WidgetTestSupport.h"

using guitest::TestWindow;

namespace {

bool Playing(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> gOpened;
void RecordOpened(std::string name) { gOpened.push_back(name); }

class ListsTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    if (HasFatalFailure()) return;
    gOpened.clear();
    // Loaded as the frame loads them, before the bars ask.
    for (const char* name :
         {GUI_ScrollingWindow::kTrackTexture, GUI_ScrollingWindow::kThumbTexture,
          GUI_ScrollingWindow::kArrowTexture, GUI_ScrollingWindow::kArrowHighlightTexture})
      Keep(name);
  }

  // The 20 x 100 bar at (100, 100) with ten units of content, four shown,
  // and the largest position 6.
  GUI_ScrollingWindow* ExampleBar() {
    auto* bar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    panel_->AddChild(bar);
    bar->SetPosition(100.0f, 100.0f, 120.0f, 200.0f);
    bar->Setup(10.0f, 4.0f);
    bar->SetMaxScrollPos(6);
    return bar;
  }

  bool ScrollSounds() const { return Playing(PlayingSounds(), "vq_gui_scroll.ogg"); }
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof(text), "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
  return text;
}

}  // namespace

// The thumb is raised to twice the bar's thickness and runs the track from
// end to end; the areas either side of it are the track's rest.
TEST_F(ListsTest, TheThumbSpansTheTrackByThePosition) {
  GUI_ScrollingWindow* bar = ExampleBar();
  // clang-format off
  const struct { int32_t position; RECT thumb, back, forward; } kCases[] = {
    {0, {100, 120, 120, 160}, {100, 120, 120, 120}, {100, 160, 120, 180}},
    {3, {100, 130, 120, 170}, {100, 120, 120, 130}, {100, 170, 120, 180}},
    {6, {100, 140, 120, 180}, {100, 120, 120, 140}, {100, 180, 120, 180}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.position);
    bar->SetScrollPos(c.position);
    guidrive::Frame();
    EXPECT_TRUE(SameRect(bar->ThumbArea, c.thumb)) << Show(bar->ThumbArea);
    EXPECT_TRUE(SameRect(bar->BackArea, c.back)) << Show(bar->BackArea);
    EXPECT_TRUE(SameRect(bar->ForwardArea, c.forward)) << Show(bar->ForwardArea);
  }
  // The horizontal style lays the same out across.
  auto* across = new GUI_ScrollingWindow(GUI_ScrollingWindow::HORIZONTAL);
  panel_->AddChild(across);
  across->SetPosition(300.0f, 100.0f, 400.0f, 120.0f);
  across->Setup(10.0f, 4.0f);
  across->SetMaxScrollPos(6);
  guidrive::Frame();
  EXPECT_TRUE(SameRect(across->ThumbArea, {320, 100, 360, 120})) << Show(across->ThumbArea);
  EXPECT_TRUE(SameRect(across->ForwardArea, {360, 100, 380, 120})) << Show(across->ForwardArea);
  // Nothing to scroll: no thumb and no areas.
  bar->SetMaxScrollPos(0);
  guidrive::Frame();
  EXPECT_TRUE(SameRect(bar->ThumbArea, {0, 0, 0, 0}));
  EXPECT_FALSE(bar->CheckClick(110.0f, 150.0f));
}

// The thumb's leading edge gives the position; past either end of the
// track the drag stops at 0 or the maximum. Grabbing the thumb leaves the
// click to the windows below.
TEST_F(ListsTest, DraggingTheThumbFollowsItsLeadingEdge) {
  const guitest::SoundClockStopped soundClock;
  GUI_ScrollingWindow* bar = ExampleBar();
  PointAt(110, 130);
  guidrive::Press(1);
  EXPECT_TRUE(bar->BDraggingThumb);
  EXPECT_FLOAT_EQ(bar->GrabOffsetY, 10.0f);
  EXPECT_FALSE(bar->CheckClick(110.0f, 130.0f)) << "a grab returns false";
  // clang-format off
  const struct { const char* what; int32_t y, position; } kCases[] = {
    {"the top edge 30 pixels down", 140, 1},
    {"the top edge 50 pixels down", 160, 5},
    {"past the end",                400, 6},
    {"past the start",               10, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PointAt(110, c.y);
    EXPECT_EQ(bar->ScrollPos, c.position);
  }
  EXPECT_FALSE(ScrollSounds()) << "a drag plays no sound";
  guidrive::Release(1);
  guidrive::Frame();
  EXPECT_FALSE(bar->BDraggingThumb);
  PointAt(110, 160);
  EXPECT_EQ(bar->ScrollPos, 0) << "the drag ended with the button";
}

// A step that cannot move is silent and marks nothing; the arrows step
// whatever the feature gate says; the wheel scrolls only over the bar.
TEST_F(ListsTest, StepsByArrowsTrackAndWheel) {
  const guitest::SoundClockStopped soundClock;
  GUI_ScrollingWindow* bar = ExampleBar();
  guidrive::Frame();
  bar->ScrollUp();
  EXPECT_EQ(bar->ScrollPos, 0);
  EXPECT_FALSE(bar->Changed);
  EXPECT_FALSE(ScrollSounds());
  GUI_GetFeatureManager()->AddAllowedButton("NEWPOLICYBUTTON");
  struct Given {
    int32_t x, y;
    enum { kClick, kWheelDown, kWheelUp } act;
  };
  // clang-format off
  const struct { const char* what; Given given; int32_t position; } kCases[] = {
    //                                              x    y   act                 position
    {"the forward arrow, past the gate",          {110, 190, Given::kClick},     1},
    {"the track after the thumb",                 {110, 185 - 10, Given::kClick}, 2},
    {"the wheel over the bar",                    {110, 150, Given::kWheelDown}, 3},
    {"the wheel beside the bar does nothing",     {300, 150, Given::kWheelDown}, 3},
    {"the back arrow",                            {110, 105, Given::kClick},     2},
    {"the track before the thumb",                {110, 122, Given::kClick},     1},
    {"the wheel up over the bar",                 {110, 150, Given::kWheelUp},   0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PointAt(c.given.x, c.given.y);
    bar->Changed = false;
    const int32_t before = bar->ScrollPos;
    if (c.given.act == Given::kClick) guidrive::Click();
    if (c.given.act == Given::kWheelDown) guidrive::Wheel(-1);
    if (c.given.act == Given::kWheelUp) guidrive::Wheel(1);
    EXPECT_EQ(bar->ScrollPos, c.position);
    EXPECT_EQ(bar->Changed, c.position != before);
  }
  EXPECT_TRUE(ScrollSounds());
  // At the maximum a forward step stays and marks nothing.
  bar->SetScrollPos(6);
  bar->Changed = false;
  bar->ScrollDown();
  EXPECT_EQ(bar->ScrollPos, 6);
  EXPECT_FALSE(bar->Changed);
}

TEST_F(ListsTest, SettingThePositionClampsAndMarksOnlyAChange) {
  GUI_ScrollingWindow* bar = ExampleBar();
  // clang-format off
  const struct { const char* what; int32_t from, to, position; bool changed; } kCases[] = {
    {"below 0 from 3",           3, -5, 0, true },
    {"the same position",        3,  3, 3, false},
    {"above the maximum",        0, 99, 6, true },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    bar->ScrollPos = c.from;
    bar->Changed = false;
    bar->SetScrollPos(c.to);
    EXPECT_EQ(bar->ScrollPos, c.position);
    EXPECT_EQ(bar->Changed, c.changed);
  }
  bar->SetMaxScrollPos(-4);
  EXPECT_EQ(bar->MaxScrollPos, 0);
  bar->Changed = false;
  bar->Resize();
  EXPECT_TRUE(bar->Changed) << "the owner lays out again after a resize";
}

// The heights are the text engine's own, so a pixel decides.
TEST_F(ListsTest, TheTextBoxScrollsOnlyATextTallerThanItself) {
  const std::string text =
      "The cabinet met at dawn to weigh the budget. Every minister brought a list of demands, "
      "and every list was longer than the last. By noon the treasury had found room for two.";
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const float wrapped = GetTextEngine()->GetWrappedHeight(text.c_str(), 290.0f);
  const float narrower = GetTextEngine()->GetWrappedHeight(text.c_str(), 280.0f);
  auto* box = new GUI_TextContainer();
  panel_->AddChild(box);
  const int32_t fitting = static_cast<int32_t>(std::ceil(wrapped)) + 12;
  box->Initialise(text, {100, 100, 400, 100 + fitting});
  EXPECT_TRUE(box->BFits);
  EXPECT_FALSE(box->PScrollBar->BVisible);
  PointAt(200, 120);
  guidrive::Wheel(-1);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 0) << "a text that fits does not scroll";
  EXPECT_FALSE(box->HasMouseScrollFocus());

  box->Initialise(text, {100, 100, 400, 100 + fitting - 1});
  EXPECT_FALSE(box->BFits);
  EXPECT_FLOAT_EQ(box->PScrollBar->ContentSize, narrower) << "wrapped 10 pixels narrower";
  EXPECT_TRUE(SameRect(box->PScrollBar->Rect, {390, 100, 400, 100 + fitting - 1}));
  EXPECT_TRUE(box->HasMouseScrollFocus());
}

TEST_F(ListsTest, AWheelNotchMovesTheTextFivePixelsAndSixOverTheBar) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "A line of the report on the state of the nation. ";
  auto* box = new GUI_TextContainer();
  panel_->AddChild(box);
  box->Initialise(text, {100, 100, 400, 300});
  ASSERT_FALSE(box->BFits);
  ASSERT_GT(box->PScrollBar->MaxScrollPos, 100);
  PointAt(200, 150);
  guidrive::Wheel(-1);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 5);
  PointAt(395, 150);
  guidrive::Wheel(-1);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 11);
  PointAt(200, 150);
  guidrive::Wheel(1);
  EXPECT_EQ(box->PScrollBar->ScrollPos, 6);

  // A shorter text keeps the offset above its maximum until the bar moves.
  const int32_t offset = box->PScrollBar->MaxScrollPos;
  box->PScrollBar->SetScrollPos(offset);
  box->Initialise(text.substr(0, text.size() / 3), {100, 100, 400, 300});
  ASSERT_FALSE(box->BFits);
  const int32_t maximum = box->PScrollBar->MaxScrollPos;
  ASSERT_LT(maximum, offset);
  EXPECT_EQ(box->PScrollBar->ScrollPos, offset);
  box->PScrollBar->ScrollDown();
  EXPECT_EQ(box->PScrollBar->ScrollPos, maximum);
}

// Thirty real files in a temporary folder.
class FilePickerTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 30; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "/save%02d.xml", i);
      ASSERT_TRUE(testsupport::WriteFile(files_.Path() + name, "x"));
    }
  }

  std::string Pattern() const { return files_.Path() + "/*.xml"; }

  testsupport::TempDir files_;
};

// 310 pixels hold (310 - 22) / 24 = 12 rows; a step shows the list one
// entry on and makes that entry the current one.
TEST_F(FilePickerTest, ThePickerShowsTheRowsThatFitAndScrollsByEntries) {
  auto* picker = new GUI_FilePicker(Pattern().c_str(), GUI_OpenFileDialog::STYLE_FILES);
  panel_->AddChild(picker);
  picker->SetPosition(100.0f, 100.0f, 500.0f, 410.0f);
  picker->Initialise();
  const std::vector<std::string>& names = picker->Files.names;
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(picker->VisibleRows, 12);
  EXPECT_EQ(picker->PScrollBar->MaxScrollPos, 18);
  guidrive::Frame();
  ASSERT_EQ(picker->Rows.size(), 12u);
  EXPECT_EQ(picker->CurrentFilename, names[0]);
  EXPECT_EQ(names[0].find(files_.Path()), 0u) << "entries are full paths";
  EXPECT_EQ(picker->Rows[0]->DisplayName, names[0].substr(files_.Path().size() + 1));
  EXPECT_EQ(picker->Rows[1]->Rect.top, 100 + 2 + 10 + 24);

  picker->MouseWheelDown();
  guidrive::Frame();
  EXPECT_EQ(picker->Rows[0]->FullName, names[1]);
  EXPECT_EQ(picker->CurrentFilename, names[1]);
  EXPECT_TRUE(picker->Rows[0]->BHighlighted);

  // A click on a row makes it current, alone highlighted.
  const RECT third = picker->Rows[2]->Rect;
  PointAt(third.left + 20, third.top + 5);
  guidrive::Click();
  EXPECT_EQ(picker->CurrentFilename, names[3]);
  EXPECT_FALSE(picker->Rows[0]->BHighlighted);
  EXPECT_TRUE(picker->Rows[2]->BHighlighted);

  GUI_FilePickerItem bare("plain.txt", nullptr);
  EXPECT_EQ(bare.DisplayName, "plain.txt") << "a name without a folder shows whole";
}

// The open button passes the first visible entry, or "" with none; the
// dialog then closes, unless the callback opened another one.
TEST_F(FilePickerTest, TheOpenButtonPassesTheCurrentEntry) {
  GUI_OpenFileDialog::Create((files_.Path() + "/*.none").c_str(), "FILE_OPEN", RecordOpened,
                             GUI_OpenFileDialog::STYLE_FILES);
  ASSERT_NE(GUI_OpenFileDialog::PTheWindow, nullptr);
  guidrive::Frame();
  GUI_OpenFileDialog::Open(0);
  EXPECT_EQ(gOpened, (std::vector<std::string>{""}));
  EXPECT_EQ(GUI_OpenFileDialog::PTheWindow, nullptr);

  GUI_OpenFileDialog::Create(Pattern().c_str(), "FILE_OPEN", RecordOpened,
                             GUI_OpenFileDialog::STYLE_FILES);
  GUI_OpenFileDialog* dialog = GUI_OpenFileDialog::PTheWindow;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->BModal);
  guidrive::Frame();
  // The dialog as the player sees it: the label, the list and Open.
  EXPECT_TRUE(SaveScreen("file-picker"));
  const std::string first = dialog->PPicker->Files.names[0];
  const RECT open = dialog->POpenButton->Rect;
  PointAt((open.left + open.right) / 2, (open.top + open.bottom) / 2);
  guidrive::Click();
  EXPECT_EQ(gOpened.back(), first);
  EXPECT_EQ(GUI_OpenFileDialog::PTheWindow, nullptr);
  guidrive::Frame();
}

namespace {
void OpenAnother(std::string) {
  GUI_OpenFileDialog::Create("/nowhere/*.xml", "FILE_OPEN", nullptr,
                             GUI_OpenFileDialog::STYLE_FILES);
}
}  // namespace

TEST_F(FilePickerTest, ADialogOpenedByTheCallbackStaysOpen) {
  GUI_OpenFileDialog::Create(Pattern().c_str(), "FILE_OPEN", OpenAnother,
                             GUI_OpenFileDialog::STYLE_FILES);
  ASSERT_NE(GUI_OpenFileDialog::PTheWindow, nullptr);
  const uint64_t first = GUI_OpenFileDialog::PTheWindow->Serial;
  GUI_OpenFileDialog::Open(0);
  ASSERT_NE(GUI_OpenFileDialog::PTheWindow, nullptr);
  EXPECT_NE(GUI_OpenFileDialog::PTheWindow->Serial, first);
  guidrive::Frame();
  EXPECT_EQ(GUI_GetWindowManager()->ModalWindows.size(), 1u);
}

// Scroll bars, a text box, an open drop-down and the file picker, in the
// game's own art.
TEST_F(FilePickerTest, PictureOfTheLists) {
  auto* box = new GUI_TextContainer();
  panel_->AddChild(box);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "The opposition demands a debate on the health budget. ";
  box->Initialise(text, {40, 40, 340, 240});
  auto* across = new GUI_ScrollingWindow(GUI_ScrollingWindow::HORIZONTAL);
  panel_->AddChild(across);
  across->SetPosition(40.0f, 270.0f, 340.0f, 290.0f);
  across->Setup(10.0f, 3.0f);
  across->SetMaxScrollPos(7);
  across->SetScrollPos(4);
  auto* picker = new GUI_FilePicker(Pattern().c_str(), GUI_OpenFileDialog::STYLE_FILES);
  panel_->AddChild(picker);
  picker->SetPosition(400.0f, 40.0f, 800.0f, 350.0f);
  picker->Initialise();
  auto* list = new GUI_DropDownList();
  panel_->AddChild(list);
  list->SetPosition(40.0f, 400.0f, 340.0f, 420.0f);
  for (const char* party : {"Liberal", "Conservative", "Green", "Socialist"}) list->AddEntry(party);
  list->SetText("Green");
  PointAt(200, 410);
  guidrive::Click();
  PointAt(200, 450);
  EXPECT_TRUE(list->PContainer->BOpen);
  EXPECT_TRUE(SaveScreen("gui-lists"));
}
