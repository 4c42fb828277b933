// What drives one perception of the leader: its description, its history as
// a line graph (neutral marked across the middle) and the effects that push
// it up or down, each row leading to its source's details. The perception's
// bar opens it, in the perceptions tab and in the spin results.
//
// While the player follows one of its rows to a details window the dialog
// goes with the campaign dialog, whose way back brings it back on top in
// the same frame (GUI_Stumpora::LeaveForDetails). At most one exists; it
// keeps its perception as a plain pointer and is closed before the game's
// objects go, and the way back holding its perception is dropped when the
// game ends.
#pragma once

#include "GUI_Dialog.h"
#include "GUI_SingleInstance.h"

#include <cstdint>

class GUI_EffectsList;
class GUI_NeuronGraph;
class GUI_TextContainer;
class SIM_Neuron;
class SIM_Perception;

class GUI_PerceptionInputs : public GUI_Dialog, public GUI_SingleInstance<GUI_PerceptionInputs> {
 public:
  static constexpr int32_t kWidth = 800;
  // The height with up to kBaseRows counted inputs; each one more adds a
  // row, while the height is below the screen's less kScreenRoom (so it may
  // end up to a row less one pixel past that line).
  static constexpr int32_t kBaseHeight = 600;
  static constexpr int32_t kBaseRows = 3;
  static constexpr int32_t kRowHeight = 32;
  static constexpr int32_t kScreenRoom = 40;
  static constexpr const char* kInfluencesKey = "SIMVALUE_INFLUENCES";
  static constexpr const char* kHistoryKey = "PERCEPTION_HISTORY";

  // A dialog for the perception in place of the open one; nothing for a
  // null perception.
  static void Create(SIM_Perception* perception);
  // The open dialog, if any, goes.
  static void Close(uintptr_t value = 0);

  // The inputs that count towards the height: those whose source is shown
  // and active and which push now or will push in the long run.
  static int32_t CountInputs(const SIM_Neuron* neuron);
  // The dialog's height for that many counted inputs on a screen that high.
  static int32_t HeightFor(int32_t counted, int32_t screenHeight);

  explicit GUI_PerceptionInputs(SIM_Perception* perception);
  ~GUI_PerceptionInputs() override;

  void Initialise();
  void Draw() override;
  void Resize() override;

  GUI_NeuronGraph* PGraph = nullptr;          // a child
  SIM_Perception* PPerception = nullptr;      // not owned
  GUI_TextContainer* PDescription = nullptr;  // a child
  GUI_EffectsList* PInputs = nullptr;         // a child
  int32_t DialogHeight = kBaseHeight;
};
