// The base of the game's dialogs: a window that registers itself when it is
// made, draws a shadowed frame, a title and an optional close cross, counts
// as a dialog with the window manager (drawn above ordinary windows, closed
// by Escape, kept working above full-screen windows) and works out a client
// area inside its margins for its contents.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GUI_CloseButton;

// The strip that shows a dialog's title in the large title font, cut to the
// strip's width. Its dialog places and draws it; it never takes the mouse.
class GUI_TitleBar : public GUI_WindowBase {
 public:
  // Titles are cut to this many bytes (less one, at a character boundary)
  // before they are fitted to the bar.
  static constexpr size_t kTitleBufferBytes = 2048;
  // Where the title starts inside the bar.
  static constexpr float kTextLeft = 20.0f;
  static constexpr float kTextTop = 10.0f;

  GUI_TitleBar();
  ~GUI_TitleBar() override;

  // Nothing for an empty title.
  void Draw() override;
  // Cuts the title to the bar's width as it is now; a bar of no width
  // is reported ("Width > 0") and shows nothing.
  void SetTitle(const std::string& title);

  std::string Title;
};

class GUI_Dialog : public GUI_WindowBase {
 public:
  static constexpr float kSideMargin = 16.0f;
  static constexpr float kTopMargin = 56.0f;
  static constexpr float kBottomMargin = 16.0f;
  static constexpr float kCornerSize = 32.0f;
  // The close cross: a square this big, this far in from the top-right
  // corner.
  static constexpr int32_t kCloseSize = 64;
  static constexpr int32_t kCloseInset = 10;
  // The title's strip, from the top edge.
  static constexpr int32_t kTitleTop = 10;
  static constexpr int32_t kTitleBottom = 40;
  // The help icon: a square this big, its right edge this far in from the
  // right edge and its top this far down from the top edge.
  static constexpr int32_t kHelpSize = 32;
  static constexpr int32_t kHelpRightInset = 47;
  static constexpr int32_t kHelpTop = 15;

  // Registers the dialog on top of the window stack; the close cross, when
  // asked for, is one of its buttons.
  explicit GUI_Dialog(bool withCloseButton);
  ~GUI_Dialog() override;

  // Frame, title and buttons; children are the subclass's to draw.
  void Draw() override;
  void PlaceCentral() override;
  bool IsDialog() const override { return true; }
  // Only from the title bar (no dialog is draggable today).
  void StartDragging() override;
  // ClientRect: the rectangle less the margins, in whole pixels.
  virtual void UpdateClientArea();

  // The title is the key's translation (a text that is no key shows as it
  // is), fitted to the dialog's width as it is now.
  void SetTitle(const char* key);
  void SetTitle(const std::string& key);
  // The same with the text taken as it stands.
  void SetRawTitle(const std::string& text);
  // The title bar over the top margin, with the title.
  void PrepareTitleBar();
  void DrawTitle();
  // A help icon left of the close cross.
  void AddHelpButton(const char* text);

  GUI_CloseButton* PCloseButton = nullptr;  // one of the buttons
  std::string Title;
  RECT ClientRect = {0, 0, 0, 0};
  float SideMargin = kSideMargin;
  float TopMargin = kTopMargin;
  float BottomMargin = kBottomMargin;
  GUI_TitleBar TitleBar;
  GUI_WindowBackground Background;
};
