// The developers' list of the situations that are not active, or of the
// events that have not fired: one row (GUI_DebugNeuronStrip) each with the
// node's name and value as they were when the list was built, and beside
// them an effects list where a clicked row shows the node's inputs, hidden
// and empty ones included. Opened only by the debug panel; holds the nodes
// as plain pointers, so the game flow closes it before the game's objects
// go. One at a time, whichever content: opening one replaces the other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_CloseButton;
class GUI_DebugNeuronStrip;
class GUI_EffectsList;
class GUI_ScrollingWindow;
class SIM_Neuron;

class GUI_DebugNeuronList : public GUI_WindowBase, public GUI_SingleInstance<GUI_DebugNeuronList> {
 public:
  enum CONTENT_TYPE : int32_t { CONTENT_SITUATIONS = 0, CONTENT_EVENTS = 1 };

  static constexpr int32_t kWidth = 1000;
  static constexpr int32_t kHeight = 615;
  static constexpr float kCornerSize = 15.0f;
  static constexpr int32_t kRowHeight = 55;

  // The open list (of either content) goes, late; the new one is filled and
  // on the window stack.
  static void Create(CONTENT_TYPE type);
  // The close button's callback, and the way out for anyone else.
  static void Close(uintptr_t = 0);

  explicit GUI_DebugNeuronList(CONTENT_TYPE type);
  ~GUI_DebugNeuronList() override;

  // A row per situation not active, or per event not fired, in the
  // manager's order.
  void Populate();
  void ArrangeIcons();
  // A row's click: the node's inputs in the effects list.
  void ShowInputs(SIM_Neuron* node);

  void Draw() override;
  void Resize() override;
  void MouseWheelUp() override;
  void MouseWheelDown() override;

  CONTENT_TYPE ContentType;
  GUI_ScrollingWindow* PScrollBar = nullptr;                // a child
  std::vector<std::unique_ptr<GUI_DebugNeuronStrip>> Rows;  // children while shown
  RECT ListRect = {0, 0, 0, 0};
  GUI_EffectsList* PEffectsList = nullptr;  // a child
  GUI_WindowBackground Frame;
  GUI_CloseButton* PCloseButton = nullptr;  // one of the buttons

 private:
  void DetachRows();
};

// One situation's or event's row; a click inside the list chooses it. The
// node is not owned.
class GUI_DebugNeuronStrip : public GUI_WindowBase {
 public:
  static constexpr uint32_t kFill = 0x40000000;
  static constexpr int32_t kInset = 2;
  static constexpr int32_t kLabelX = 10;
  static constexpr int32_t kNameX = 100;
  static constexpr int32_t kLineHeight = 20;

  explicit GUI_DebugNeuronStrip(SIM_Neuron* node);
  ~GUI_DebugNeuronStrip() override;

  bool CheckClick(float x, float y) override;
  void Draw() override;
  void ProcessInput() override;

  SIM_Neuron* PNeuron = nullptr;  // not owned
  std::string NameLabel, ValueLabel;
  std::string NodeName;
  // Made once, at construction.
  std::string ValueText;
};
