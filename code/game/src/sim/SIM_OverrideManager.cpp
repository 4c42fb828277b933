#include "SIM_OverrideManager.h"

#include "GDebugEngine.h"
#include "GFileList.h"
#include "IniLoader.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "Utils.h"
#include "app_assert.h"

#include <optional>

namespace {

const char kSection[] = "override";

// The line of the key in the file, 0 when the file does not have it.
int32_t LineOf(const IniLoader& ini, const char* key) {
  for (const std::unique_ptr<IniLoader::KeyValue>& entry : ini.GetEntries())
    if (entry->key == key) return entry->line;
  return 0;
}

// The effect leaves the network through its own two ends: the neurons the
// names find may be others of the same name, or none at all.
void Unlink(SIM_NeuralEffect* effect) {
  effect->GetHost()->RemoveOutput(effect);
  effect->GetTarget()->RemoveInput(effect);
  SIM_GetSimulation()->RemoveNeuralEffect(effect);
  SIM_GetNeuralFactory()->DeleteEffect(effect);
}

// A script argument in double quotes; a double quote inside would end it, so
// it becomes a single one.
std::string Quoted(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return "\"" + text + "\"";
}

}  // namespace

// --- SIM_Override -------------------------------------------------------------

void SIM_Override::Load(const std::string& path) {
  IniLoader ini;
  ini.LoadSection(kSection, path);
  path_ = path;
  hostName_ = ini.GetValue("HostName");
  targetName_ = ini.GetValue("TargetName");
  equation_ = ini.GetValue("Equation");
  inertia_ = ini.GetValueI("Inertia");
  hostLine_ = LineOf(ini, "HostName");
  targetLine_ = LineOf(ini, "TargetName");
  equationLine_ = LineOf(ini, "Equation");
  inertiaLine_ = LineOf(ini, "Inertia");
}

void SIM_Override::Apply() const {
  SIM_Simulation* simulation = SIM_GetSimulation();
  // Whatever is reported while the override is applied names its file.
  std::optional<GContentScope> where;
  if (!path_.empty()) where.emplace(path_, 0);
  auto at = [&where](int32_t line) {
    if (where) where->SetLine(line);
  };
  const bool erase = equation_ == kDelete;

  SIM_NeuralEffect* effect = simulation->GetEffect(hostName_, targetName_);
  if (effect != nullptr && !erase) {
    // Multiplier, delay, input and history stay as they are.
    at(equationLine_);
    effect->SetFunction(equation_.c_str());
    at(inertiaLine_);
    effect->SetInertialDrag(inertia_);
    return;
  }
  if (effect != nullptr) {
    at(hostLine_);
    TalmericAssert(simulation->GetNeuronByName(hostName_) != nullptr, __FILE__, __LINE__, "phost");
    at(targetLine_);
    TalmericAssert(simulation->GetNeuronByName(targetName_) != nullptr, __FILE__, __LINE__,
                   "ptarg");
    Unlink(effect);
    return;
  }

  at(hostLine_);
  SIM_Neuron* host = simulation->GetNeuronByName(hostName_);
  at(targetLine_);
  SIM_Neuron* target = simulation->GetNeuronByName(targetName_);
  if (host != nullptr && target != nullptr) {
    // Deleting an effect that is not there changes nothing.
    if (erase) return;
    SIM_NeuralEffect* added = SIM_GetNeuralFactory()->CreateEffect();
    added->Initialise(host, target, 1.0f, 0.0f);
    at(equationLine_);
    added->SetFunction(equation_.c_str());
    at(inertiaLine_);
    added->SetInertialDrag(inertia_);
    return;
  }

  if (ApplyDilemmaReference()) return;

  std::string line = "Override not found from " + hostName_ + " to " + targetName_;
  line.resize(Utf8CutBytes(line, kMaxReportLength));
  GetDebug()->DebugOut(line.c_str());
}

bool SIM_Override::ApplyDilemmaReference() const {
  std::string dilemmaName;
  int32_t option = 0;
  if (!SplitDilemmaReference(hostName_, &dilemmaName, &option)) return false;
  SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->GetDilemma(dilemmaName);
  if (dilemma == nullptr) return false;
  AddDilemmaGrudge(dilemma, option);
  return true;
}

// The arguments go in the order the script reads them, the title first, each
// quoted so that a "," or ";" in a title stays inside its argument.
void SIM_Override::AddDilemmaGrudge(SIM_Dilemma* dilemma, int32_t option) const {
  TalmericAssert(dilemma != nullptr, __FILE__, __LINE__, "pdil");
  if (dilemma == nullptr || option < 0) return;
  const auto& options = dilemma->GetOptions();
  if (static_cast<size_t>(option) >= options.size()) return;
  SIM_DilemmaOption* chosen = options[static_cast<size_t>(option)].get();
  std::string script = chosen->GetOnImplement();
  if (!script.empty() && script.back() != ';') script += ';';
  script += "CreateGrudge(" + Quoted(dilemma->GetGUIName()) + "," + Quoted(dilemma->GetName()) +
            "," + Quoted(targetName_) + "," + Quoted(equation_) + ");";
  chosen->SetOnImplement(script);
}

bool SIM_Override::SplitDilemmaReference(const std::string& hostName, std::string* dilemma,
                                         int32_t* option) {
  const std::string prefix = kDilemmaPrefix;
  if (hostName.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = hostName.substr(prefix.size());
  const size_t cut = rest.rfind('_');
  if (cut == std::string::npos) return false;
  *dilemma = rest.substr(0, cut);
  *option = StringToIntC(rest.c_str() + cut + 1);
  return true;
}

// --- SIM_OverrideManager ------------------------------------------------------

SIM_OverrideManager::SIM_OverrideManager() = default;
SIM_OverrideManager::~SIM_OverrideManager() = default;

void SIM_OverrideManager::Load(const std::string& pattern) {
  Clear();
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  for (const std::string& path : files.names) {
    auto loaded = std::make_unique<SIM_Override>();
    loaded->Load(path);
    overrides_.push_back(std::move(loaded));
  }
}

void SIM_OverrideManager::Apply() const {
  for (const std::unique_ptr<SIM_Override>& override : overrides_) override->Apply();
}

void SIM_OverrideManager::ApplyDilemmaReferences() const {
  for (const std::unique_ptr<SIM_Override>& override : overrides_)
    override->ApplyDilemmaReference();
}

void SIM_OverrideManager::Clear() { overrides_.clear(); }

SIM_OverrideManager* SIM_GetOverrides() {
  static SIM_OverrideManager instance;
  return &instance;
}
