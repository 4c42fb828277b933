/*
 * Writes the links of live neurons back out as text, one line per effect. The full pass and the
 * two single-neuron calls all check the name first and then end in Dump, which opens, fills and
 * closes one file. The full pass carries two report flags through all its neurons, one per folder,
 * while a single call starts with a fresh one.
 */
#include "SIM_DataDumper.h"

#include "PlatformUtils.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_assert.h"

#include <cstdio>

namespace {

// The effect as a data cell would give it: "other,equation[,inertia]".
std::string EffectLine(const SIM_NeuralEffect* effect, bool input) {
  // A link without a far neuron gets an empty name, so its line begins with the comma.
  const SIM_Neuron* other = input ? effect->GetHost() : effect->GetTarget();
  std::string line = (other ? other->GetName() : std::string()) + "," + effect->GetFunction();
  // Target "GDP", equation "0+(0.5*x)" and inertia 4 give "GDP,0+(0.5*x),4"; inertia 0 drops the
  // last part.
  if (effect->GetInertia() != 0) line += "," + std::to_string(effect->GetInertia());
  return line + "\n";
}

}  // namespace

void SIM_DataDumper::DumpData() {
  bool inputsReported = false;
  bool outputsReported = false;
  for (SIM_SimValue* value : SIM_GetSimValueManager()->GetSimValues())
    DumpNeuron(value, &inputsReported, &outputsReported);
  for (SIM_Situation* situation : SIM_GetSituationsManager()->GetSituations())
    DumpNeuron(situation, &inputsReported, &outputsReported);
  for (const auto& event : SIM_GetEventManager()->GetEvents())
    DumpNeuron(event.get(), &inputsReported, &outputsReported);
}

void SIM_DataDumper::DumpInputs(SIM_Neuron* neuron) {
  if (neuron == nullptr || !IsSafeName(neuron->GetName())) return;
  bool reported = false;
  Dump(neuron, neuron->GetInputs(), true, &reported);
}

void SIM_DataDumper::DumpOutputs(SIM_Neuron* neuron) {
  if (neuron == nullptr || !IsSafeName(neuron->GetName())) return;
  bool reported = false;
  Dump(neuron, neuron->GetOutputs(), false, &reported);
}

void SIM_DataDumper::DumpNeuron(SIM_Neuron* neuron, bool* inputsReported, bool* outputsReported) {
  // Checked once ahead of both files, so a refused name is reported once, not twice; a null neuron
  // is passed over silently.
  if (neuron == nullptr || !IsSafeName(neuron->GetName())) return;
  Dump(neuron, neuron->GetInputs(), true, inputsReported);
  Dump(neuron, neuron->GetOutputs(), false, outputsReported);
}

// A name from a mod's table becomes a file name: it must not climb out of
// the dump's folder or name the folder itself.
bool SIM_DataDumper::IsSafeName(const std::string& name) {
  // Dots count only as the whole name: "a..b" passes, "a/b" does not.
  const bool safe = !name.empty() && name != "." && name != ".." &&
                    name.find_first_of("/\\") == std::string::npos;
  if (!safe)
    TalmericWarningF(__FILE__, __LINE__, "Data dump: no file for the neuron name [%s]",
                     name.c_str());
  return safe;
}

void SIM_DataDumper::Dump(const SIM_Neuron* neuron, const std::vector<SIM_NeuralEffect*>& effects,
                          bool inputs, bool* reported) {
  // Neurons sharing a name share this path, and the later one overwrites the earlier.
  const std::string path =
      std::string(inputs ? kInputsFolder : kOutputsFolder) + neuron->GetName() + kExtension;
  FILE* file = PlatformUtils::OpenFile(path, "wt");
  if (file == nullptr) {
    // A missing folder fails every file in it: said once.
    if (!*reported) TalmericAssert(false, __FILE__, __LINE__, "pfile");
    *reported = true;
    // Only the report is held back: the next neuron's file is still tried.
    return;
  }
  // A neuron without effects still leaves an empty file.
  for (const SIM_NeuralEffect* effect : effects)
    std::fputs(EffectLine(effect, inputs).c_str(), file);
  std::fclose(file);
}
