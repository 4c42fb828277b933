// The text field and the drop-down list on a real window, with keys and
// text pushed through SDL as a player types them: UTF-8 arriving a byte at
// a time, the limit, the file-name filter, the caret keys at the ends, the
// keyboard passing between fields, and the blinking caret read back in
// pixels on a stepped clock; the drop-down driven by clicks, its field idle
// after a pick until clicked again.
#include <algorithm>
#include <string>
#include <vector>

#include "GUI_DropDownList.h"
#include "GUI_Host.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"
#include "WidgetTestSupport.h"

using gltest::Pixel;
using guitest::TestButton;
using guitest::TestWindow;

namespace {

const Pixel kPanelPixel{240, 240, 240, 255};

// One thing a player does to the field.
struct Event {
  enum Kind { kType, kKey, kSetText } kind;
  const char* text;
  SDL_Scancode key;
};
Event Type(const char* text) { return {Event::kType, text, SDL_SCANCODE_UNKNOWN}; }
Event Press(SDL_Scancode key) { return {Event::kKey, "", key}; }
Event Set(const char* text) { return {Event::kSetText, text, SDL_SCANCODE_UNKNOWN}; }

int32_t CountOf(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
}

class TextFieldTest : public widgettest::WidgetTest {
 protected:
  GUI_TextEditWindow* Field(const char* text, int32_t limit, RECT rect = {100, 100, 400, 130}) {
    auto* field = new GUI_TextEditWindow(text, limit);
    panel_->AddChild(field);
    field->SetPosition(static_cast<float>(rect.left), static_cast<float>(rect.top),
                       static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    return field;
  }
};

}  // namespace

// The caret's place is given as the byte offset it inserts at.
TEST_F(TextFieldTest, TypingAndKeysEditTheTextAtTheCaret) {
  struct Given {
    const char* text;
    int32_t limit;
    bool safe, editable, focus;
    std::vector<Event> events;
  };
  struct Expect {
    const char* text;
    int32_t offset;
  };
  const SDL_Scancode home = SDL_SCANCODE_HOME, end = SDL_SCANCODE_END, left = SDL_SCANCODE_LEFT,
                     right = SDL_SCANCODE_RIGHT, back = SDL_SCANCODE_BACKSPACE,
                     del = SDL_SCANCODE_DELETE, space = SDL_SCANCODE_SPACE;
  const std::string a32(32, 'a'), a31(31, 'a');
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                 text   limit safe  edit  focus events                                              text        offset
    {"limit 32 keeps 31 bytes of a set text",        {a32.c_str(), 32, false, true, false, {}},                                         {a31.c_str(), 31}},
    {"typing stops at 31 bytes",                     {a31.c_str(), 32, false, true, true,  {Type("b")}},                                {a31.c_str(), 31}},
    {"é in two bytes goes in once, after both",      {"",     32, false, true,  true,  {Type("\xc3"), Type("\xa9"), Type("x")}},        {"éx",       3}},
    {"Home and End need the keyboard",               {"abc",  32, false, true,  false, {Press(home)}},                                 {"abc",      3}},
    {"Home, then typing inserts at the start",       {"abc",  32, false, true,  true,  {Press(home), Type("x")}},                      {"xabc",     1}},
    {"End after Home appends",                       {"abc",  32, false, true,  true,  {Press(home), Press(end), Type("y")}},          {"abcy",     4}},
    {"Backspace and Left at the start do nothing",   {"abc",  32, false, true,  true,  {Press(home), Press(back), Press(left)}},       {"abc",      0}},
    {"Delete and Right at the end do nothing",       {"abc",  32, false, true,  true,  {Press(del), Press(right)}},                    {"abc",      3}},
    {"Delete takes a whole character",               {"aéb",  32, false, true,  true,  {Press(home), Press(right), Press(del)}},       {"ab",       1}},
    {"Backspace takes a whole character",            {"aé",   32, false, true,  true,  {Press(back)}},                                 {"a",        1}},
    {"Left steps over a whole character",            {"aé",   32, false, true,  true,  {Press(left), Type("x")}},                      {"axé",      2}},
    {"the file-name filter",                         {"",     32, true,  true,  true,  {Type("a.b/c:*?")}},                            {"abc",      3}},
    {"a set text goes through the filter too",       {"",     32, true,  true,  false, {Set("my.save")}},                              {"mysave",   6}},
    {"not editable: keys are ignored",               {"abc",  32, false, false, true,  {Press(back), Press(home)}},                    {"abc",      3}},
    {"not editable: the text can still be set",      {"abc",  32, false, false, false, {Set("new")}},                                  {"new",      3}},
    {"one blank per Space",                          {"a",    32, false, true,  true,  {Press(space), Type(" "), Type("b")}},          {"a b",      3}},
    {"a character that does not fit is dropped",     {"abc",  4,  false, true,  true,  {Type("d"), Press(back), Type("e")}},           {"abe",      3}},
    {"a two-byte one too, not kept for later",       {"abc",  4,  false, true,  true,  {Type("é"), Press(back), Type("x")}},           {"abx",      3}},
    {"a stray continuation byte is never inserted",  {"",     32, false, true,  true,  {Type("\xa9"), Type("z")}},                     {"z",        1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_TextEditWindow* field = Field(c.given.text, c.given.limit);
    field->BFilenameSafe = c.given.safe;
    if (c.given.safe) field->SetText(c.given.text);
    field->BEditable = c.given.editable;
    if (c.given.focus) field->SetFocus();
    EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler() == field, c.given.focus);
    for (const Event& e : c.given.events) {
      if (e.kind == Event::kType) guidrive::Text(e.text);
      if (e.kind == Event::kKey) guidrive::Key(e.key);
      if (e.kind == Event::kSetText) field->SetText(e.text);
    }
    EXPECT_EQ(field->Text, c.expect.text);
    EXPECT_EQ(field->GetInsertionOffset(), c.expect.offset);
    EXPECT_EQ(field->PendingBytes(), "");
    delete field;
  }
}

// The unfinished character belongs to its field: focusing another field
// forgets it, so its last byte cannot complete it there.
TEST_F(TextFieldTest, HalfACharacterStaysWithItsField) {
  GUI_TextEditWindow* first = Field("", 32);
  GUI_TextEditWindow* second = Field("", 32, {100, 200, 400, 230});
  first->SetFocus();
  guidrive::Text("\xc3");
  EXPECT_EQ(first->PendingBytes(), "\xc3");
  second->SetFocus();
  EXPECT_FALSE(first->BEditing);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), second);
  guidrive::Text("\xa9");
  EXPECT_EQ(first->Text, "");
  EXPECT_EQ(second->Text, "");
  EXPECT_EQ(first->PendingBytes(), "");
  guidrive::Text("ok");
  EXPECT_EQ(second->Text, "ok");
}

// A click outside gives the keyboard up; one inside takes it back with the
// caret where the click fell.
TEST_F(TextFieldTest, ClicksTakeAndGiveTheKeyboard) {
  GUI_TextEditWindow* field = Field("Westmoor", 32);
  field->SetFocus();
  PointAt(700, 600);
  guidrive::Click();
  EXPECT_FALSE(field->BEditing);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), nullptr);
  guidrive::Text("x");
  EXPECT_EQ(field->Text, "Westmoor");

  // clang-format off
  const struct { const char* what; int32_t x; int32_t offset; } kCases[] = {
    {"at the first letter's left edge", 108, 0},
    {"far right of the text",           390, 8},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PointAt(c.x, 115);
    guidrive::Click();
    EXPECT_TRUE(field->BEditing);
    EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), field);
    EXPECT_EQ(field->GetInsertionOffset(), c.offset);
  }
  field->BEditable = false;
  EXPECT_FALSE(field->CheckClick(200.0f, 115.0f));
}

// Shown and hidden a little over 200 ms each, as the frames measure it.
TEST_F(TextFieldTest, TheCaretBlinksEvery200Ms) {
  GUI_TextEditWindow* field = Field("Vote ", 32);
  field->SetFocus();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  RECT caret;
  ASSERT_EQ(GetTextEngine()->GetCursorPosition(&caret, "Vote ", 5, 2, 108.0f, 102.0f, 284.0f,
                                               LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, true, true),
            TE_OK);
  const int32_t x = caret.left, y = (caret.top + caret.bottom) / 2;
  // clang-format off
  const struct { double ms; bool shown; } kSteps[] = {
    {0.0, true}, {150.0, true}, {60.0, false}, {150.0, false}, {60.0, true},
  };
  // clang-format on
  for (const auto& s : kSteps) {
    clock_.AdvanceMs(s.ms);
    guidrive::Frame();
    EXPECT_EQ(field->BCaretShown, s.shown);
    EXPECT_EQ(At(x, y).IsBlack(), s.shown) << At(x, y);
  }
  EXPECT_TRUE(SaveScreen("gui-textfield"));
  field->StopEditing();
  guidrive::Frame();
  EXPECT_EQ(At(x, y), kPanelPixel) << "no caret without the keyboard";
}

// --- Drop-down list -----------------------------------------------------------------

namespace {

std::vector<std::string> gSeen;
GUI_DropDownList* gList = nullptr;

void OnChoice(uint32_t value) {
  gSeen.push_back(std::to_string(value) + ":" + gList->GetText() + ":" +
                  (gList->PContainer->BOpen ? "open" : "closed"));
}

void OnOther(uintptr_t) { gSeen.push_back("other"); }

class DropDownTest : public TextFieldTest {
 protected:
  void SetUp() override {
    TextFieldTest::SetUp();
    if (HasFatalFailure()) return;
    gSeen.clear();
    list_ = gList = new GUI_DropDownList();
    panel_->AddChild(list_);
    list_->SetPosition(100.0f, 50.0f, 300.0f, 70.0f);
  }

  int32_t Clicks() const { return CountOf(PlayingSounds(), "vq_gui_click.ogg"); }

  GUI_DropDownList* list_ = nullptr;
};

}  // namespace

TEST_F(DropDownTest, ChoosingARowSetsTheTextClosesAndCallsBack) {
  const guitest::SoundClockStopped soundClock;
  for (const char* row : {"A", "B", "C"}) list_->AddEntry(row);
  EXPECT_EQ(list_->GetText(), "C");
  list_->PCallback = OnChoice;
  PointAt(200, 60);
  guidrive::Click();
  GUI_DropDownListContainer* popup = list_->PContainer;
  ASSERT_TRUE(popup->BOpen);
  EXPECT_TRUE(popup->BModal);
  // clang-format off
  const RECT kRows[] = {{110, 70, 300, 90}, {110, 90, 300, 110}, {110, 110, 300, 130}};
  // clang-format on
  for (size_t i = 0; i < 3; ++i) {
    const RECT& r = popup->Rows[i]->Rect;
    EXPECT_EQ(r.left, kRows[i].left);
    EXPECT_EQ(r.top, kRows[i].top);
    EXPECT_EQ(r.right, kRows[i].right);
    EXPECT_EQ(r.bottom, kRows[i].bottom);
  }
  const int32_t clicks = Clicks();
  PointAt(200, 100);
  guidrive::Click();
  EXPECT_EQ(gSeen, (std::vector<std::string>{"0:B:closed"}));
  EXPECT_EQ(list_->GetText(), "B");
  EXPECT_FALSE(popup->BOpen);
  EXPECT_TRUE(popup->Children.empty());
  EXPECT_GT(Clicks(), clicks) << "the click sound after the callback";
  guidrive::Frame();
}

// A picked row leaves the field idle: no keyboard and no caret, so keys go
// nowhere rather than to a field that only looks as if it edits. A click
// in it edits again, at the end of the picked text.
TEST_F(DropDownTest, APickedRowLeavesTheFieldIdleUntilItIsClickedAgain) {
  for (const char* row : {"Harbour Guild", "Hill Farmers"}) list_->AddEntry(row);
  GUI_TextEditWindow* field = list_->PTextEdit;
  PointAt(200, 60);
  guidrive::Click();
  ASSERT_TRUE(list_->PContainer->BOpen);
  ASSERT_TRUE(field->BEditing) << "the click in the field took the keyboard";
  PointAt(200, 80);
  guidrive::Click();
  ASSERT_EQ(list_->GetText(), "Harbour Guild");
  EXPECT_FALSE(list_->PContainer->BOpen);
  EXPECT_FALSE(field->BEditing);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), nullptr);
  // No caret however long the field is left.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  RECT caret;
  ASSERT_EQ(GetTextEngine()->GetCursorPosition(&caret, field->Text, field->GetInsertionOffset(), 2,
                                               108.0f, 52.0f, 184.0f, LibTextEngine::ALIGN_LEFT,
                                               0.0f, 0.0f, true, true),
            TE_OK);
  for (double ms : {0.0, 250.0, 250.0}) {
    clock_.AdvanceMs(ms);
    guidrive::Frame();
    EXPECT_FALSE(At(caret.left, (caret.top + caret.bottom) / 2).IsBlack())
        << At(caret.left, (caret.top + caret.bottom) / 2);
  }
  guidrive::Text("x");
  EXPECT_EQ(list_->GetText(), "Harbour Guild");

  PointAt(290, 60);
  guidrive::Click();
  EXPECT_TRUE(field->BEditing);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), field);
  guidrive::Text("s");
  EXPECT_EQ(list_->GetText(), "Harbour Guilds");
  // The click also opened the pop-up again; a click outside closes it.
  PointAt(600, 600);
  guidrive::Click();
  EXPECT_FALSE(list_->PContainer->BOpen);
}

// While the pop-up is open it takes every click: another window's button
// does not react, and the pop-up closes without a choice or a sound.
TEST_F(DropDownTest, AClickOutsideClosesSilently) {
  const guitest::SoundClockStopped soundClock;
  list_->AddEntry("A");
  list_->AddEntry("B");
  list_->PCallback = OnChoice;
  PointAt(200, 60);
  guidrive::Click();
  ASSERT_TRUE(list_->PContainer->BOpen);
  auto* other = new TestWindow("OTHER", {500, 400, 700, 500}, guitest::kGreen);
  other->AddButton(new TestButton("OTHERBUTTON", {520, 420, 680, 480}, OnOther, 1));
  const int32_t clicks = Clicks();
  PointAt(600, 450);
  guidrive::Click();
  EXPECT_FALSE(list_->PContainer->BOpen);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(list_->GetText(), "B");
  EXPECT_EQ(Clicks(), clicks);
  // Closed, the other window's button works again.
  PointAt(600, 450);
  guidrive::Click();
  EXPECT_EQ(gSeen, (std::vector<std::string>{"other"}));
}

TEST_F(DropDownTest, TypingOnAndOffAndAnEmptyList) {
  PointAt(200, 60);
  guidrive::Click();
  EXPECT_TRUE(list_->PContainer->BOpen) << "an empty list opens an empty pop-up";
  EXPECT_TRUE(list_->PContainer->Rows.empty());
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), list_->PTextEdit);
  guidrive::Text("Blue Party");
  EXPECT_EQ(list_->GetText(), "Blue Party") << "a typed text that is no row";
  PointAt(600, 600);
  guidrive::Click();
  EXPECT_FALSE(list_->PContainer->BOpen);

  list_->SetTextEditEnabled(false);
  list_->SetText("Green");
  PointAt(200, 60);
  guidrive::Click();
  EXPECT_TRUE(list_->PContainer->BOpen);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), nullptr);
  guidrive::Text("x");
  EXPECT_EQ(list_->GetText(), "Green");
}

// Every window let go while the pop-up is open: the list goes on without
// it.
TEST_F(DropDownTest, ReleasingEveryWindowWithThePopUpOpen) {
  list_->AddEntry("A");
  PointAt(200, 60);
  guidrive::Click();
  ASSERT_TRUE(list_->PContainer->BOpen);
  GUI_GetWindowManager()->Release();
  guidrive::Frame();
}
