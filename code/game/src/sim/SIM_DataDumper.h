// A developer's tool: the wiring of the network written to text files, one
// file of input effects and one of output effects for every statistic,
// situation and event, so the links read from the tables can be looked at
// outside the game. The files go under "data/simulation/data_dump/" of the
// working (install) folder, whose "inputs" and "outputs" folders must exist.
#pragma once

#include <string>
#include <vector>

class SIM_Neuron;
class SIM_NeuralEffect;

class SIM_DataDumper {
 public:
  static constexpr const char* kInputsFolder = "data/simulation/data_dump/inputs/";
  static constexpr const char* kOutputsFolder = "data/simulation/data_dump/outputs/";
  static constexpr const char* kExtension = ".ini";

  // Every statistic, then every situation, then every event: its inputs
  // file, then its outputs file. A file that cannot be written is reported
  // once per folder and skipped; a neuron whose name could leave the folder
  // is reported and skipped.
  static void DumpData();
  // One line per input (or output) effect, in the neuron's order: the other
  // neuron's name and the equation, and the inertia when it has one. The
  // file is created or emptied.
  static void DumpInputs(SIM_Neuron* neuron);
  static void DumpOutputs(SIM_Neuron* neuron);

 private:
  // False, and reported, for a name that is empty, "." or "..", or holds
  // a "/" or a "\".
  static bool IsSafeName(const std::string& name);
  // Writes the effects into the folder's file of the neuron. A failure is
  // reported unless *reported is set already, and sets it.
  static void Dump(const SIM_Neuron* neuron, const std::vector<SIM_NeuralEffect*>& effects,
                   bool inputs, bool* reported);
  static void DumpNeuron(SIM_Neuron* neuron, bool* inputsReported, bool* outputsReported);
};
