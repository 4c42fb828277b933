// Spin: the media stunts aimed at one perception of the leader, one row
// each with its picture, description, cost in political capital, impact and
// chance of working, and a button that launches it. Launching closes the
// dialog and plays the stunt: the capital is paid, the roll decides, the
// results dialog shows what became of the perception, and the perceptions
// tab behind shows the new value at once. A stunt once launched is used for
// the rest of the game.
//
// The perceptions panel's spin button opens it; at most one exists. The
// dialog and its rows keep the stunts as plain pointers: the stunts live
// for the program, and the dialog is closed before the game's objects go.
#pragma once

#include "BaseSprite.h"
#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"
#include "SIM_Perceptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_ScrollingWindow;
class GUI_TextContainer;
class SIM_SpinEvent;

// One stunt's row.
class GUI_SpinEvent : public GUI_WindowBase {
 public:
  static constexpr int32_t kPictureSide = 210;
  static constexpr int32_t kIconSide = 25;
  static constexpr const char* kIconTexture = "ui_atlas1.dds";
  static constexpr int32_t kIconRows = 4;
  static constexpr int32_t kIconColumns = 8;
  static constexpr int32_t kIconCell = 22;
  static constexpr uint32_t kUnaffordableCost = 0xff2020dc;
  static constexpr uint32_t kGreyedCapital = 0x80808080;
  // Each text is cut to this many bytes, less one, at a character boundary.
  static constexpr size_t kTextBytes = 256;
  static constexpr const char* kSelectKey = "SPIN_EVENT_SELECT";
  static constexpr const char* kAlreadyDoneKey = "SPIN_EVENT_SELECT_ALREADYDONE";

  // Plays the stunt as the launch button does, without a window: false,
  // and nothing happens, for no stunt, a used one or one the player's
  // capital does not cover. The voters' approval is worked out again at
  // once; the perceptions tab, if open, shows the new values.
  static bool Launch(SIM_SpinEvent* event);
  // The launch button: the value is the row. The row's dialog goes first.
  static void Select(uintptr_t value);

  explicit GUI_SpinEvent(SIM_SpinEvent* event);
  ~GUI_SpinEvent() override;

  // The row's state from the game now: affordable, used; then its layout.
  void Initialise();
  void Draw() override;
  void Resize() override;

  SIM_SpinEvent* PEvent = nullptr;  // not owned
  std::string Name;
  std::string Description;
  std::string ImpactLabel;
  std::string CapitalLabel;
  std::string SuccessLabel;
  std::string ImpactText;
  std::string CostText;
  std::string SuccessText;
  CTexturedSprite Picture;
  GUI_ButtonText* PSelectButton = nullptr;  // one of the buttons
  RECT InnerRect = {0, 0, 0, 0};
  GUI_TextContainer* PDescription = nullptr;  // a child
  bool BAffordable = true;
  CTexturedSprite CapitalIcon;
  uint32_t CapitalColour;
};

class GUI_SpinDialog : public GUI_Dialog, public GUI_SingleInstance<GUI_SpinDialog> {
 public:
  static constexpr int32_t kWidth = 1000;
  static constexpr int32_t kRowHeight = 230;
  // Room above the rows for the description, on top of the dialog's own.
  static constexpr int32_t kDescriptionRoom = 90;
  static constexpr int32_t kScreenRoom = 40;
  static constexpr int32_t kScrollBarWidth = 20;
  static constexpr const char* kDescriptionKey = "SPIN_EVENT_DESCRIPTION";
  static constexpr const char* kTitleKey = "SPIN_EVENT_TITLE";

  // A dialog for the perception's stunts in place of the open one.
  static void Create(SIM_Perceptions::PERCEPTIONS perception);
  // The open dialog, if any, goes.
  static void Close(uintptr_t value = 0);
  // The dialog's height for that many rows on a screen that high: room for
  // one row even with none, and only as many as fit within the screen less
  // kScreenRoom (none when not even one fits).
  static int32_t HeightFor(int32_t rows, int32_t screenHeight);

  explicit GUI_SpinDialog(SIM_Perceptions::PERCEPTIONS perception);
  ~GUI_SpinDialog() override;

  // A row for each stunt aimed at the perception, in the stunts' order.
  void Populate();
  // Places the rows from the scroll position down while whole rows fit.
  void ArrangeIcons();
  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  // Owned here; the rows on show are children as well.
  std::vector<std::unique_ptr<GUI_SpinEvent>> Rows;
  GUI_ScrollingWindow* PScrollBar = nullptr;  // a child
  SIM_Perceptions::PERCEPTIONS Perception;
  std::string DescriptionText;
  GUI_TextContainer* PDescription = nullptr;  // a child
  int32_t Shown = 0;

 private:
  // The rows leave the children without being deleted.
  void DetachRows();
};
