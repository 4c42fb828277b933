// The developers' list of every grudge the grudge manager holds, in its
// order: one row (GUI_Grudge) each with the grudge's name, target, value and
// decay as they were when the list was built. Opened only by the debug
// panel; reads the grudges at opening, and holds them as plain pointers, so
// the game flow closes it before the game's objects go. One at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_CloseButton;
class GUI_Grudge;
class GUI_ScrollingWindow;
class SIM_Grudge;

class GUI_GrudgeList : public GUI_WindowBase, public GUI_SingleInstance<GUI_GrudgeList> {
 public:
  static constexpr int32_t kWidth = 900;
  static constexpr int32_t kHeight = 600;
  static constexpr float kCornerSize = 15.0f;
  static constexpr int32_t kRowHeight = 55;

  // A list already open goes (late); the new one is filled and on the
  // window stack.
  static void Create();
  // The close button's callback, and the way out for anyone else.
  static void Close(uintptr_t = 0);

  GUI_GrudgeList();
  ~GUI_GrudgeList() override;

  // A row per grudge of the manager.
  void Populate();
  // The rows from the scroll position down, children while in the window.
  void ArrangeIcons();
  // Where drawing, and clicks on the rows, are held.
  RECT ClientRect() const;

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  GUI_ScrollingWindow* PScrollBar = nullptr;      // a child
  std::vector<std::unique_ptr<GUI_Grudge>> Rows;  // children while shown
  GUI_WindowBackground Frame;
  GUI_CloseButton* PCloseButton = nullptr;  // one of the buttons

 private:
  void DetachRows();
};

// One grudge's row. The grudge is not owned.
class GUI_Grudge : public GUI_WindowBase {
 public:
  static constexpr uint32_t kFill = 0x40000000;
  static constexpr int32_t kInset = 2;
  static constexpr int32_t kLabelX = 10;
  static constexpr int32_t kNameX = 150;
  static constexpr int32_t kValueLabelX = 550;
  static constexpr int32_t kValueX = 700;
  static constexpr int32_t kLineHeight = 20;
  static constexpr const char* kNameKey = "DEBUG_NAME";
  static constexpr const char* kTargetKey = "DEBUG_TARGET";
  static constexpr const char* kDecayKey = "DEBUG_DECAY";
  static constexpr const char* kValueKey = "DEBUG_VALUE";

  explicit GUI_Grudge(SIM_Grudge* grudge);
  ~GUI_Grudge() override;

  void Draw() override;

  SIM_Grudge* PGrudge = nullptr;  // not owned
  std::string NameLabel, TargetLabel, DecayLabel, ValueLabel;
  // Made once, at construction.
  std::string ValueText, DecayText;
  std::string GrudgeName, TargetName;
};
