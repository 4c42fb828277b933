/*
 * Edits a short UTF-8 text, or a number kept in a range, at a caret held as an index plus a count
 * of trailing characters. Typed bytes pass from HandleCharacter through the filters to
 * AddCharacter, which gathers them into whole characters before inserting; keys arrive through
 * HandleKey. Every edit works from GetInsertionOffset, which turns the caret into a byte offset,
 * while the text engine moves the caret. The static list of fields lets SetFocus make all others
 * idle before one takes the keyboard.
 */
#include "GUI_TextEditWindow.h"

#include "GEngine.h"
#include "GUI_Host.h"
#include "GUI_Tooltip.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

std::vector<GUI_TextEditWindow*> GUI_TextEditWindow::All;

namespace {

// Continuation bytes have 10 as their top two bits: 0xA9 & 0xC0 is 0x80.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes a character starting with this byte has; 0 for a byte no
// character starts with.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms, which UTF-8 forbids;
  // bytes above 0xF4 would pass the last code point.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The start of a character still arriving: a lead byte and fewer
// continuation bytes than it announces.
bool IsUnfinished(const std::string& bytes) {
  // The string must not be empty. A byte that cannot start a character has length 0, so the next
  // test reports it as not unfinished and AddCharacter drops it.
  const size_t length = SequenceLength(static_cast<unsigned char>(bytes[0]));
  if (bytes.size() >= length) return false;
  for (size_t i = 1; i < bytes.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) return false;
  return true;
}

// strchr also matches the terminator, so a zero byte counts as unsafe too.
bool IsFilenameUnsafe(char c) { return std::strchr("*./:<>?\\", c) != nullptr; }

void SelectFont() { GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12); }

}  // namespace

GUI_TextEditWindow::GUI_TextEditWindow(const char* text, int32_t limit) : MaxLength(limit) {
  SetText(text ? text : "");
  All.push_back(this);
}

GUI_TextEditWindow::~GUI_TextEditWindow() {
  // Given up first, so the host does not go on sending keys to a destroyed field.
  GUI_GetHost()->FreeKeyboardHandler(this);
  All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void GUI_TextEditWindow::SetText(const std::string& text) {
  TalmericAssert(MyType == TEXT, __FILE__, __LINE__, "MyType == TEXT");
  Text.clear();
  pending_.clear();
  CaretIndex = 0;
  CaretTrailing = 0;
  // A negative limit counts as 0. The cut is by bytes and may split a character; its leftover
  // bytes wait in pending_ until StopEditing clears them.
  const size_t count = std::min(text.size(), static_cast<size_t>(std::max(MaxLength, 0)));
  for (size_t i = 0; i < count; ++i) {
    // Each byte goes at the end, wherever the text engine (none, without a
    // window) put the caret after the last.
    CaretIndex = static_cast<int32_t>(Text.size());
    CaretTrailing = 0;
    if (text[i] == ' ') {
      AddCharacter(' ');
    } else {
      HandleCharacter(text[i]);
    }
  }
  CaretIndex = static_cast<int32_t>(Text.size());
  CaretTrailing = 0;
  // A text set from outside (a row picked from a list) leaves the field
  // idle, with no caret, until the player clicks in it.
  StopEditing();
}

void GUI_TextEditWindow::LetGo() {
  GUI_GetHost()->FreeKeyboardHandler(this);
  pending_.clear();
}

void GUI_TextEditWindow::SetFocus() {
  // This field is stopped as well, so the keyboard must be claimed after the loop.
  for (GUI_TextEditWindow* field : All) field->StopEditing();
  BEditing = true;
  pending_.clear();
  BlinkTimer.StartTimer();
  BCaretShown = true;
  GUI_GetHost()->SetKeyboardHandler(this);
}

void GUI_TextEditWindow::StopEditing() {
  LetGo();
  BEditing = false;
}

void GUI_TextEditWindow::StopEditingAll() {
  for (GUI_TextEditWindow* field : All) field->StopEditing();
}

bool GUI_TextEditWindow::CheckClick(float x, float y) {
  if (!BEditable) return false;
  if (!MouseInside()) {
    StopEditing();
    return false;
  }
  SetFocus();
  SelectFont();
  // The origin, width and alignment must match those in Draw, or the caret would land away from
  // the clicked character.
  GetTextEngine()->GetCursorInsertionIndexFromClick(
      &CaretIndex, &CaretTrailing, Text, static_cast<int32_t>(x), static_cast<int32_t>(y),
      static_cast<float>(Rect.left) + kTextLeft, static_cast<float>(Rect.top) + kTextTop,
      static_cast<float>(Width) - kSideRoom, LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, true, true);
  return true;
}

void GUI_TextEditWindow::HandleKey(uint32_t key) {
  if (!BEditable) return;
  switch (key) {
    case KEY_RETURN:
      StopEditing();
      break;
    case KEY_BACKSPACE:
      Backspace();
      break;
    case KEY_HOME:
      if (BEditing) CaretIndex = CaretTrailing = 0;
      break;
    case KEY_DELETE:
      DeleteNextCharacter();
      break;
    case KEY_END:
      if (BEditing) {
        CaretIndex = static_cast<int32_t>(Text.size());
        CaretTrailing = 0;
      }
      break;
    case KEY_RIGHT:
      GoRight();
      break;
    case KEY_LEFT:
      GoLeft();
      break;
    default:
      // The Space key's blank comes with the text SDL sends for it.
      break;
  }
}

void GUI_TextEditWindow::HandleCharacter(char c) {
  switch (c) {
    // The ASCII codes for backspace, tab, line feed, return and escape are not text; the editing
    // keys act through HandleKey.
    case 8:
    case 9:
    case 10:
    case 13:
    case 27:
      return;
    default:
      break;
  }
  // Both filters look at single bytes. The bytes of a longer UTF-8 character are all 0x80 or
  // above, so they match nothing in this ASCII list.
  if (BFilenameSafe && IsFilenameUnsafe(c)) return;
  if (c != '\0' && RefusedCharacters.find(c) != std::string::npos) return;
  AddCharacter(c);
}

int32_t GUI_TextEditWindow::GetInsertionOffset() const {
  // The index can lie past the end after the text was replaced by a shorter one, so it is clamped
  // here. In "aé", index 1 with one trailing character gives 1 + 2 = 3.
  const size_t index = std::min(static_cast<size_t>(std::max(CaretIndex, 0)), Text.size());
  const size_t trailing =
      Utf8PrefixBytes(Text.substr(index), static_cast<size_t>(std::max(CaretTrailing, 0)));
  return static_cast<int32_t>(std::min(index + trailing, Text.size()));
}

void GUI_TextEditWindow::MoveCaret(const std::string& text, int32_t direction) {
  SelectFont();
  GetTextEngine()->MoveCursorVisually(text.c_str(), &CaretIndex, &CaretTrailing, direction);
}

void GUI_TextEditWindow::AddCharacter(char byte) {
  const int32_t pos = GetInsertionOffset();
  // Refused before it reaches pending_, so a number holds only digits and points; a minus sign
  // cannot be typed.
  if (MyType == NUMBER && !((byte >= '0' && byte <= '9') || byte == '.')) return;
  pending_ += byte;
  // For "é" the byte 0xC3 alone is not valid and waits; 0xA9 completes it and both go in together.
  if (utf8::is_valid(pending_.begin(), pending_.end())) {
    // A whole character: in when it fits under the limit, else gone.
    if (static_cast<int64_t>(pending_.size() + Text.size()) < MaxLength) {
      // The limit is exclusive: with a limit of 10 and 8 bytes present, one more ASCII character
      // fits but a two-byte one does not.
      Text.insert(static_cast<size_t>(pos), pending_);
      // The caret moves from where it stood before, in the new text.
      MoveCaret(Text, 0);
      pending_.clear();
      if (ChangeCallback) ChangeCallback(0);
    } else {
      pending_.clear();
    }
  } else if (!IsUnfinished(pending_) || pending_.size() > kMaxPendingBytes) {
    pending_.clear();
  }
  if (MyType == NUMBER) VerifyNumbers();
}

void GUI_TextEditWindow::Backspace() {
  const int32_t offset = GetInsertionOffset();
  if (offset <= 0) return;
  // Starts on the last byte before the caret and walks back to the character's first byte. In "aé"
  // with offset 3 it goes from 2 to 1, and two bytes are erased.
  size_t start = static_cast<size_t>(offset) - 1;
  while (start > 0 && IsContinuation(static_cast<unsigned char>(Text[start]))) --start;
  // The caret moves while the character is still in the text, since the engine needs it there to
  // step over it.
  MoveCaret(Text, -1);
  Text.erase(start, static_cast<size_t>(offset) - start);
  if (MyType == NUMBER) VerifyNumbers();
  if (ChangeCallback) ChangeCallback(0);
}

void GUI_TextEditWindow::DeleteNextCharacter() {
  const size_t offset = static_cast<size_t>(GetInsertionOffset());
  if (offset >= Text.size()) return;
  // At least one byte goes, even if no whole character is found. The caret stays, as the text
  // after it closes up.
  Text.erase(offset, std::max<size_t>(Utf8PrefixBytes(Text.substr(offset), 1), 1));
  if (MyType == NUMBER) VerifyNumbers();
  if (ChangeCallback) ChangeCallback(0);
}

void GUI_TextEditWindow::GoLeft() {
  if (GetInsertionOffset() > 0) MoveCaret(Text, -1);
}

void GUI_TextEditWindow::GoRight() {
  if (GetInsertionOffset() < static_cast<int32_t>(Text.size())) MoveCaret(Text, 0);
}

void GUI_TextEditWindow::ProcessInput() {
  if (PTooltip && MouseInside()) PTooltip->Ping(false);
  GUI_WindowBase::ProcessInput();
}

void GUI_TextEditWindow::Draw() {
  SelectFont();
  LibTextEngineUTF8* engine = GetTextEngine();
  const float x = static_cast<float>(Rect.left) + kTextLeft;
  const float y = static_cast<float>(Rect.top) + kTextTop;
  const float width = static_cast<float>(Width) - kSideRoom;
  engine->AddWrappedString(Text, x, y, width, GUI_Host::TextColourBlack, -1,
                           LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, true, true);
  // The text is processed before the caret's rectangle is filled, which puts the caret on top.
  engine->ProcessTextQueue(-1);
  if (BEditing && BEditable) {
    BlinkTimer.Update();
    if (BlinkTimer.Total > kBlinkMs) {
      // Reset to zero rather than reduced by the interval, so a long pause between frames flips
      // the caret once.
      BlinkTimer.Total = 0.0;
      BCaretShown = !BCaretShown;
    }
    RECT caret;
    if (BCaretShown &&
        engine->GetCursorPosition(&caret, Text, GetInsertionOffset(), kCaretWidth, x, y, width,
                                  LibTextEngine::ALIGN_LEFT, 0.0f, 0.0f, true, true) == TE_OK)
      GEngine::GetEngine()->FillRect(&caret, GUI_Host::TextColourBlack);
  }
  if (PTooltip) PTooltip->Draw();
}

void GUI_TextEditWindow::SetType(TYPE type) {
  MyType = type;
  Text.clear();
}

void GUI_TextEditWindow::SetMinMax(int32_t minimum, int32_t maximum) {
  MinValue = minimum;
  MaxValue = maximum;
}

// Writes the number as given: neither the range check nor ChangeCallback runs.
void GUI_TextEditWindow::SetNumber(int32_t number) {
  TalmericAssert(MyType == NUMBER, __FILE__, __LINE__, "MyType == NUMBER");
  LetGo();
  // Room enough for the longest value, -2147483648, which takes 11 characters and the terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%d", number);
  Text = buffer;
  CaretIndex = static_cast<int32_t>(Text.size());
  CaretTrailing = 0;
}

void GUI_TextEditWindow::VerifyNumbers() {
  // The point alone decides how the text is read: "12" as a whole number, "12." as a fraction.
  if (Text.find('.') != std::string::npos) {
    VerifyFloat();
  } else {
    VerifyInt();
  }
}

void GUI_TextEditWindow::Correct(const std::string& text) {
  // The caret is not moved; GetInsertionOffset clamps it if the new text is shorter.
  Text = text;
  StopEditing();
}

void GUI_TextEditWindow::VerifyInt() {
  const int32_t value = StringToIntC(Text.c_str());
  char buffer[16];
  if (MinValue != -1 && value < MinValue) {
    std::snprintf(buffer, sizeof(buffer), "%d", MinValue);
    Correct(buffer);
  }
  // With a maximum of 100, typing 5 after "10" gives 105, which is replaced by "100" and ends the
  // editing. As -1 means no limit, it cannot serve as one.
  if (MaxValue != -1 && value > MaxValue) {
    std::snprintf(buffer, sizeof(buffer), "%d", MaxValue);
    Correct(buffer);
  }
}

// Numbers are read and written with a decimal point whatever the desktop's
// locale.
void GUI_TextEditWindow::VerifyFloat() {
  const float value = static_cast<float>(StringToDoubleC(Text.c_str()));
  if (MinValue != -1 && value < static_cast<float>(MinValue)) Correct(FormatFloatC(MinValue, 6));
  if (MaxValue != -1 && value > static_cast<float>(MaxValue)) Correct(FormatFloatC(MaxValue, 6));
}

void GUI_TextEditWindow::SetTooltip(const char* text) {
  PTooltip = std::make_unique<GUI_Tooltip>(text, 0);
}

void GUI_TextEditWindow::OnChange() {
  if (ChangeCallback) ChangeCallback(0);
}
