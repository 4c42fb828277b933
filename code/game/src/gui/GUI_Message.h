// Three small modal dialogs that screens open with one call: a message (a
// title and a wrapped text), a confirmation (OK and Cancel with functions
// to call back) and a picture message (a picture beside a text, with an
// optional action button). Each exists at most once (GUI_SingleInstance):
// opening one replaces the open one of its kind without calling its
// functions. Each ends by its own buttons, its close cross or the window
// manager.
//
// A message holds only its texts, so it stays open when a new game, a turn
// or a load replaces the game's objects; a confirmation's functions and a
// picture message's action act on the game the question was about, so
// those two close with it (BCloseOnRestart, GUI_WindowBase.h).
#pragma once

#include "BaseSprite.h"
#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstdint>
#include <string>

class GUI_ButtonText;

class GUI_Message : public GUI_Dialog, public GUI_SingleInstance<GUI_Message> {
 public:
  // The width: at least this, and the title's width and this much room.
  static constexpr int32_t kMinimumWidth = 400;
  static constexpr int32_t kTitleRoom = 104;
  // The height: the text's and this much for the chrome.
  static constexpr int32_t kChromeHeight = 95;
  // The text's inset from the client area.
  static constexpr float kTextLeft = 10.0f;
  static constexpr float kTextTop = 15.0f;

  static void Create(const std::string& title, const std::string& text);
  // The width for a title of that many pixels.
  static int32_t WidthFor(int32_t titleWidth);

  GUI_Message(const std::string& title, const std::string& text);

  void Draw() override;
  // Laid out again and centred on the new screen.
  void Resize() override;

  std::string Text;
  std::string MessageTitle;

 private:
  void Layout();
};

class GUI_ConfirmDialog : public GUI_Dialog, public GUI_SingleInstance<GUI_ConfirmDialog> {
 public:
  using Callback = GUI_ButtonBase::Callback;

  static constexpr int32_t kWidth = 420;
  static constexpr int32_t kTextWidth = 380;
  static constexpr int32_t kButtonRoom = 60;

  // The OK function is required; the Cancel function may be null.
  static void Create(const std::string& text, const std::string& title, Callback okFunction,
                     Callback cancelFunction);
  // The buttons' callbacks. Each calls its function with 0, then closes the
  // confirmation whose button was pressed, if that one is still open (the
  // function may have asked a new question).
  static void Confirm(uintptr_t value);
  static void Close(uintptr_t value);

  GUI_ConfirmDialog(const std::string& text, const std::string& title, Callback okFunction,
                    Callback cancelFunction);

  void Draw() override;
  void Resize() override;

  std::string Text;
  GUI_ButtonText* PCancelButton = nullptr;  // one of the buttons
  GUI_ButtonText* POKButton = nullptr;      // one of the buttons
  Callback OKFunction = nullptr;
  Callback CancelFunction = nullptr;

 private:
  void Layout();
};

class GUI_ImageMessage : public GUI_Dialog, public GUI_SingleInstance<GUI_ImageMessage> {
 public:
  using Callback = GUI_ButtonBase::Callback;

  static constexpr int32_t kWidth = 700;
  static constexpr int32_t kPictureSide = 200;
  static constexpr int32_t kPictureInset = 10;
  // The text starts this far right of the picture.
  static constexpr int32_t kTextGap = 20;
  static constexpr int32_t kTextTop = 15;
  static constexpr int32_t kTextWidth = 443;
  static constexpr int32_t kContentRoom = 15;
  static constexpr int32_t kButtonRoom = 40;
  static constexpr int32_t kButtonWidth = 300;
  static constexpr int32_t kButtonHeight = 30;

  // The picture file, the title (as it stands), the text, the button's key
  // and the action (null: no button).
  static void Create(const std::string& picture, const std::string& name, const std::string& text,
                     const std::string& buttonKey, Callback action);
  // The action button's callback: the action, then the picture message
  // whose button was pressed closes, if it is still open.
  static void Action(uintptr_t value);
  static void Close();
  // The content's height for a text that wraps to that many pixels.
  static int32_t ContentHeightFor(int32_t textHeight);

  GUI_ImageMessage(const std::string& picture, const std::string& name, const std::string& text,
                   const std::string& buttonKey, Callback action);
  // Stops the stored sound, however the message ends.
  ~GUI_ImageMessage() override;

  void Draw() override;
  void Resize() override;

  // A sound of the player that lives as long as the message; -1 for none.
  int32_t SoundHandle = -1;
  CTexturedSprite Picture;
  std::string Text;
  GUI_ButtonText* PActionButton = nullptr;  // one of the buttons, or null
  Callback ActionFunction = nullptr;

 private:
  void Layout();
};
