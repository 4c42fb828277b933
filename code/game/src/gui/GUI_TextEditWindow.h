// The game's one-line text entry (its text wraps inside the box when it is
// wider than the box): UTF-8 text edited at a caret with the usual keys,
// and a blinking caret while the field holds the keyboard. At most one
// field holds it: the game mode sends keys and typed characters to its
// keyboard handler, which a field becomes when it is clicked or focused.
//
// Typed text arrives a byte at a time. The bytes of a character that has
// not arrived whole wait in the field's own pending bytes (never more than
// three); a whole character goes in when the text stays under the limit
// and is dropped at once when it would not.
#pragma once

#include "GUI_WindowBase.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_Tooltip;

class GUI_TextEditWindow : public GUI_WindowBase {
 public:
  enum TYPE : int32_t { TEXT = 0, NUMBER = 1 };

  // The keys the field acts on, by SDL scancode.
  enum KEY : uint32_t {
    KEY_RETURN = 40,
    KEY_BACKSPACE = 42,
    KEY_SPACE = 44,
    KEY_HOME = 74,
    KEY_DELETE = 76,
    KEY_END = 77,
    KEY_RIGHT = 79,
    KEY_LEFT = 80,
  };

  // The caret shows and hides for this long each.
  static constexpr double kBlinkMs = 200.0;
  static constexpr int32_t kCaretWidth = 2;
  // The text's box inside the field.
  static constexpr float kTextLeft = 8.0f;
  static constexpr float kTextTop = 2.0f;
  static constexpr float kSideRoom = 16.0f;
  // The longest character has four bytes: at most three wait for the rest.
  static constexpr size_t kMaxPendingBytes = 3;

  // The text goes through the typing filters; the field does not take the
  // keyboard.
  GUI_TextEditWindow(const char* text, int32_t limit);
  ~GUI_TextEditWindow() override;

  // For TEXT fields. Blanks go through AddCharacter, every other byte
  // through HandleCharacter, so the filters and the limit apply; the caret
  // ends at the end and the field is idle: no keyboard, no caret.
  void SetText(const std::string& text);
  // Takes the keyboard from every other field.
  void SetFocus();
  void StopEditing();
  static void StopEditingAll();

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;
  void HandleCharacter(char c) override;
  void HandleCharacter(wchar_t) override {}
  void HandleKey(uint32_t key) override;

  void AddCharacter(char byte);
  void Backspace();
  void DeleteNextCharacter();
  void GoLeft();
  void GoRight();
  // The caret's byte offset in the text, its trailing characters counted.
  int32_t GetInsertionOffset() const;

  void SetType(TYPE type);
  void SetMinMax(int32_t minimum, int32_t maximum);
  void SetNumber(int32_t number);
  void VerifyNumbers();
  void VerifyInt();
  void VerifyFloat();
  void SetTooltip(const char* text);
  void OnChange();

  const std::string& PendingBytes() const { return pending_; }

  bool BEditing = false;
  bool BCaretShown = false;
  TalmericTimer BlinkTimer;
  std::string Text;
  bool BEditable = true;
  int32_t MaxLength;  // the text stays shorter than this many bytes
  int32_t CaretIndex = 0;
  int32_t CaretTrailing = 0;
  bool BFilenameSafe = false;
  // Single-byte characters this field never takes, typed or set (a party
  // name refuses "<" and ">", where a saved game's text would end).
  std::string RefusedCharacters;
  TYPE MyType = TEXT;
  std::unique_ptr<GUI_Tooltip> PTooltip;
  int32_t MinValue = -1;  // -1: none
  int32_t MaxValue = -1;
  void (*ChangeCallback)(uint32_t) = nullptr;

  // Every field, in order of construction; not owned.
  static std::vector<GUI_TextEditWindow*> All;

 private:
  // The caret one cursor position along the text (0 right, -1 left).
  void MoveCaret(const std::string& text, int32_t direction);
  // Gives up the keyboard and forgets any unfinished character.
  void LetGo();
  // Replaces a number out of range and gives up the keyboard.
  void Correct(const std::string& text);

  std::string pending_;
};
