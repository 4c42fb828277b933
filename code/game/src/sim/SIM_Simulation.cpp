#include "SIM_Simulation.h"

#include "GDebugEngine.h"
#include "GFileList.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "PlatformUtils.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_EventManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Names.h"
#include "SIM_NetworkLists.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_OverrideManager.h"
#include "SIM_PartyManager.h"
#include "SIM_Perceptions.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Script.h"
#include "SIM_SimValueManager.h"
#include "SIM_SituationManager.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "Utils.h"
#include "app_assert.h"

namespace {

struct GlobalNeuronSpec {
  const char* name;  // empty: the slot that is only saved and loaded
  const char* guiName;
  bool translated;  // guiName is a string-table key
  float base;
  float minimum;
  float maximum;
  bool active;
  bool hidden;
};

// The nine globals by slot; other rules reach them by slot number.
const GlobalNeuronSpec kGlobalNeurons[SIM_Simulation::kGlobalNeuronCount] = {
    {"_global_socialism", "GLOBALSOCIALISM", true, 0.5f, -1.0f, 1.0f, true, false},
    {"_global_liberalism", "GLOBALLIBERALISM", true, 0.5f, -1.0f, 1.0f, true, false},
    {"_security_", "_security_", false, 0.0f, -1.0f, 1.0f, false, true},
    {"_winning_", "_winning_", false, 0.0f, -1.0f, 1.0f, true, true},
    {"", "", false, 0.0f, -1.0f, 1.0f, false, true},
    {"_effectivedebt_", "_effectivedebt_", false, 0.0f, -1.0f, 1.0f, true, true},
    {"_globaleconomy_", "GLOBALECONOMY", true, 0.0f, -1.0f, 1.0f, true, false},
    {"_global_interest_rates_", "Global Interest Rates", false, 0.5f, -1.0f, 1.0f, true, true},
    {"_year", "Year", false, 0.0f, 0.0f, SIM_Simulation::kYearMaximum, true, false},
};

// The debug log shows how far a new game, a load or a turn got.
void Step(const char* text) { GetDebug()->DebugOut(text); }

// Dilemmas, random neurons and events change with every draw and choice, so
// they stay out of the fingerprint and the dump.
bool CountsInFingerprint(const SIM_Neuron& neuron) {
  const int32_t type = neuron.GetType();
  return type != SIM_Neuron::NEURON_DILEMMA && type != SIM_Neuron::NEURON_RANDOM &&
         type != SIM_Neuron::NEURON_EVENT;
}

// The folder of the mission file: the path cut at its last separator. A
// file with no folder lies in the working folder; a mission that was never
// loaded has none (never the file system's root).
std::string MissionFolder(const std::string& file) {
  if (file.empty()) return std::string();
  const size_t cut = file.find_last_of("/\\");
  if (cut == std::string::npos) return ".";
  if (cut == 0) return file.substr(0, 1);
  return file.substr(0, cut);
}

void LoadAndApplyOverrides(const std::string& pattern) {
  GetDebug()->Debug("Debug::Loading overrides [%s]", pattern.c_str());
  SIM_GetOverrides()->Load(pattern);
  SIM_GetOverrides()->Apply();
}

}  // namespace

SIM_Simulation::SIM_Simulation() = default;
SIM_Simulation::~SIM_Simulation() = default;

SIM_Neuron* SIM_Simulation::GetGlobal(int32_t slot) const {
  if (slot < 0 || slot >= kGlobalNeuronCount) return nullptr;
  return globals_[slot].get();
}

void SIM_Simulation::InitialiseGlobals() {
  // Globals made twice over would leave the old ones listed for processing.
  if (globals_[GLOBAL_SOCIALISM]) ReleaseGlobals();
  for (int32_t slot = 0; slot < kGlobalNeuronCount; ++slot) {
    globals_[slot] = std::make_unique<SIM_Neuron>();
    globals_[slot]->SetType(SIM_Neuron::NEURON_SIMVALUE);
    globals_[slot]->SetHidden(true);
    AddNeuron(globals_[slot].get());
  }
  for (int32_t slot = 0; slot < kGlobalNeuronCount; ++slot) {
    const GlobalNeuronSpec& spec = kGlobalNeurons[slot];
    SIM_Neuron* global = globals_[slot].get();
    if (spec.name[0] != '\0') {
      global->SetName(spec.name);
      global->SetGUIName(spec.translated ? GTranslation::GetString(spec.guiName) : spec.guiName);
    }
    global->SetMin(spec.minimum);
    global->SetMax(spec.maximum);
    global->SetBaseValue(spec.base);
    global->SetActive(spec.active);
    global->SetHidden(spec.hidden);
  }
  // The unnamed slot is only saved and loaded, never calculated.
  for (int32_t slot = 0; slot < kGlobalNeuronCount; ++slot)
    if (slot != GLOBAL_UNNAMED) globals_[slot]->CalculateValue();
  SIM_GetPerceptions()->Initialise();
}

void SIM_Simulation::ReleaseGlobals() {
  for (std::unique_ptr<SIM_Neuron>& global : globals_) {
    if (!global) continue;
    RemoveNeuron(global.get());
    global.reset();
  }
  SIM_GetPerceptions()->Release();
}

void SIM_Simulation::Initialise() {
  Step("Debug::new game: release...");
  Release();

  // By default every new game replays the same random sequence.
  const int32_t seed =
      GetSettings()->GetBool("OPTIONS_RANDOMSTART") ? GRandom::CLOCK_SEED : GRandom::REPLAY_SEED;
  GetDebug()->Debug("Debug::new game: random tables seeded with %d...", seed);
  GRandom::Init(GRandom::TABLE_SIZE, seed);
  // Until the pre-run ends, every effect passes its input on at once, so the
  // network is built and run in without delays.
  BuildNetwork([this] {
    Step("Debug::new game: globals initialise...");
    InitialiseGlobals();
    Step("Debug::new game: global economy initialise...");
    SIM_GetGlobalEconomy()->Initialise();
    Step("Debug::new game: names initialise...");
    SIM_GetNames()->Initialise();
    Step("Debug::new game: party manager initialise...");
    SIM_GetPartyManager()->Initialise();
    Step("Debug::new game: voter manager initialise...");
    SIM_GetVoterManager()->Initialise();
    Step("Debug::new game: pressure groups open...");
    SIM_GetPressureGroups()->Open();
    Step("Debug::new game: dilemma manager initialise...");
    SIM_GetDilemmaManager()->Initialise();
    Step("Debug::new game: policy groups initialise...");
    SIM_GetPolicyGroupManager()->Initialise();
    Step("Debug::new game: event manager initialise...");
    SIM_GetEventManager()->Initialise();
    Step("Debug::new game: policy manager initialise...");
    SIM_GetPolicyManager()->Initialise();
    Step("Debug::new game: sim values initialise...");
    SIM_GetSimValueManager()->Initialise();
    Step("Debug::new game: situations initialise...");
    SIM_GetSituationsManager()->Initialise();
    Step("Debug::new game: grudge manager initialise...");
    SIM_GetGrudgeManager()->Initialise();
    Step("Debug::new game: ministers initialise...");
    SIM_GetMinisters()->Initialise();

    // Every neuron exists now, so any cell may name any neuron.
    Step("Debug::new game: dilemma manager resolve connections...");
    SIM_GetDilemmaManager()->ResolveConnections();
    Step("Debug::new game: policy manager resolve connections...");
    SIM_GetPolicyManager()->ResolveConnections();
    Step("Debug::new game: event manager resolve connections...");
    SIM_GetEventManager()->ResolveConnections();
    Step("Debug::new game: sim values resolve connections...");
    SIM_GetSimValueManager()->ResolveConnections();
    Step("Debug::new game: situations resolve connections...");
    SIM_GetSituationsManager()->ResolveConnections();

    Step("Debug::new game: uncancellable policies...");
    SIM_GetPolicyManager()->ImplementUncancellablePolicies();
    Step("Debug::new game: mission policies...");
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    TalmericAssert(mission != nullptr, __FILE__, __LINE__, "PCurrent");
    if (mission) mission->ApplyPolicies();
    Step("Debug::new game: mission data...");
    ApplyMissionSpecificData(true);
  });

  Step("Debug::new game: sorting neurons...");
  ResortNeurons();
  Step("Debug::new game: pre-calculating the core simulation...");
  PreCalcCoreSimulation();

  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  Step("Debug::new game: finance initialise debt...");
  finance->InitialiseDebt();
  Step("Debug::new game: finance credit rating...");
  finance->ProcessCreditRating(true);
  Step("Debug::new game: finance interest rate...");
  finance->ApplyInterestRateCalculations();
  Step("Debug::new game: finance income and expenditure...");
  finance->CalculateIncomeAndExpenditure();
  Step("Debug::new game: finance history...");
  finance->UpdateHistory();
  Step("Debug::new game: global economy back-projection...");
  SIM_GetGlobalEconomy()->BackProjectHistory();
  Step("Debug::new game: finance next turn...");
  finance->NextTurn();
  Step("Debug::new game: finance income and expenditure...");
  finance->CalculateIncomeAndExpenditure();
  Step("Debug::new game: voter manager back-projection...");
  SIM_GetVoterManager()->BackprojectHistory();
  Step("Debug::new game: finance back-projection...");
  finance->BackprojectData();

  Step("Debug::new game: polls initialise...");
  SIM_GetPollsManager()->Initialise();
  Step("Debug::new game: voter incomes...");
  SIM_GetVoterManager()->PreCalculateIncome();
  Step("Debug::new game: voters join parties...");
  SIM_GetVoterManager()->PreJoinParties();
  Step("Debug::new game: spin reset...");
  SIM_GetSpinManager()->Reset();
  Step("Debug::new game: policy finance histories...");
  SIM_GetPolicyManager()->InitialiseFinanceHistories();

  initialised_ = true;
  Step("Debug::new game: simulation initialised");
}

void SIM_Simulation::PreLoad() {
  Step("Debug:Simulation Release...");
  Release();
  Step("Debug:Globals Initialise...");
  InitialiseGlobals();
  Step("Debug:Finance Manager Initialise...");
  SIM_GetFinanceManager()->Initialise();
  Step("Debug:Party Manager Initialise...");
  SIM_GetPartyManager()->Initialise();
  Step("Debug:Voter Manager PreLoad...");
  SIM_GetVoterManager()->PreLoad();
  Step("Debug:Pressure Groups Open...");
  SIM_GetPressureGroups()->Open();
  Step("Debug:Policy Group Initialise...");
  SIM_GetPolicyGroupManager()->Initialise();
  Step("Debug:Event Manager Initialise...");
  SIM_GetEventManager()->Initialise();
  Step("Debug:Policy Manager Initialise...");
  SIM_GetPolicyManager()->Initialise();
  Step("Debug:Sim Value Initialise...");
  SIM_GetSimValueManager()->Initialise();
  Step("Debug:Situation Manager Initialise...");
  SIM_GetSituationsManager()->Initialise();
  Step("Debug:Ministers PreLoad...");
  SIM_GetMinisters()->PreLoad();
  Step("Debug:GrudgeManager Initialise..");
  SIM_GetGrudgeManager()->Initialise();
  Step("Debug:Dilemma Manager ResolveConnections...");
  SIM_GetDilemmaManager()->ResolveConnections();
  Step("Debug:Policy Manager ResolveConnections...");
  SIM_GetPolicyManager()->ResolveConnections();
  Step("Debug:Event Manager ResolveConnections...");
  SIM_GetEventManager()->ResolveConnections();
  Step("Debug:Sim Value ResolveConnections...");
  SIM_GetSimValueManager()->ResolveConnections();
  Step("Debug:Situations ResolveConnections...");
  SIM_GetSituationsManager()->ResolveConnections();
  // The saved-game reader applies the mission's data itself, once it has
  // made the saved mission current.
  Step("Debug:Simulation pre-load completed");
  initialised_ = true;
}

void SIM_Simulation::PostLoad() {
  // Only a pre-loaded network can be completed.
  TalmericAssert(initialised_, __FILE__, __LINE__, "initialised");
  if (!initialised_) return;
  Step("Debug:Simulation post-load ResortNeurons...");
  ResortNeurons();
  Step("Debug:Simulation post-load effects...");
  SIM_GetNeuralFactory()->CalculateCurrentEffects(GetEffects());
  // The saved value of "_winning_" becomes its base, so it holds until the
  // next turn recomputes it.
  SIM_Neuron* winning = globals_[GLOBAL_WINNING].get();
  winning->SetBaseValue(winning->GetValue());
  Step("Debug:Voter Manager PostLoad...");
  SIM_GetVoterManager()->PostLoad();
  Step("Debug:Simulation post-load completed");
}

void SIM_Simulation::Release() {
  // The managers delete their neurons and the globals go, all without
  // unlinking, then the network is emptied as a whole.
  ReleaseNetwork([this] {
    SIM_GetPressureGroups()->Close();
    SIM_GetPartyManager()->Release();
    SIM_GetIssueManager()->Release();
    SIM_GetDilemmaManager()->Release();
    SIM_GetEventManager()->Release();
    SIM_GetPolicyManager()->Release();
    SIM_GetSituationsManager()->Release();
    SIM_GetSimValueManager()->Release();
    SIM_GetVoterManager()->Release();
    SIM_GetPolicyGroupManager()->Release();
    SIM_GetMinisters()->Release();
    SIM_GetGrudgeManager()->ClearGrudges();
    ReleaseGlobals();
    // The voters go back to the pool with the network: their income
    // neurons are deleted without unlinking from groups already gone.
    SIM_GetVoterFactory()->Clear();
  });
  // The funds' pull belongs to the game that raised them: the next game's
  // pre-run starts from none, as at program start.
  SIM_GetFundraising()->ResetRelativeSpend();
  // So do its terms won and its countdown.
  SIM_GetElections()->Release();
  // The speech's offer, choice and effects name the game's voter groups,
  // and whether one is due is the game's as well.
  SIM_GetSpeechManager()->Close();
  SIM_GetSpeechManager()->SetCanSpeak(false);
  reportedMissingNames_.clear();
  initialised_ = false;
}

// The override files in the order they apply: the mission's, the player's,
// then each mod's.
static std::vector<std::string> OverridePatterns(const SIM_Mission* mission) {
  std::vector<std::string> patterns;
  if (mission) patterns.push_back(MissionFolder(mission->GetFile()) + "/overrides/*.ini");
  // With no per-user folder there is nothing of the player's to apply.
  const std::string userOverrides = GetSettings()->OverridesFolder();
  if (!userOverrides.empty()) patterns.push_back(userOverrides + "/*.ini");
  for (const std::string& mod : GetSettings()->ModFolders())
    if (!mod.empty()) patterns.push_back(mod + "/data/overrides/*.ini");
  return patterns;
}

void SIM_Simulation::ApplyMissionDilemmaReferences() {
  SIM_OverrideManager* overrides = SIM_GetOverrides();
  for (const std::string& pattern : OverridePatterns(SIM_GetMissions()->GetCurrentOrNull())) {
    overrides->Load(pattern);
    overrides->ApplyDilemmaReferences();
  }
}

void SIM_Simulation::ApplyMissionSpecificData(bool runScripts) {
  SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  TalmericAssert(mission != nullptr, __FILE__, __LINE__, "PCurrent");
  const std::vector<std::string> patterns = OverridePatterns(mission);
  size_t next = 0;
  if (mission) {
    const std::string folder = MissionFolder(mission->GetFile());
    LoadAndApplyOverrides(patterns[next++]);
    if (runScripts) {
      GFileList scripts;
      scripts.fullPaths = true;
      scripts.AddFiles(folder + "/scripts/*.txt");
      for (const std::string& script : scripts.names) {
        GetDebug()->Debug("Debug::Running mission script [%s]", script.c_str());
        SIM_GetScript()->RunScript(script);
      }
    }
  }
  for (; next < patterns.size(); ++next) LoadAndApplyOverrides(patterns[next]);
}

void SIM_Simulation::NextTurn() {
  // A released network has no globals to run.
  TalmericAssert(initialised_, __FILE__, __LINE__, "initialised");
  if (!initialised_) return;
  Step("Debug::IssueManager initialising");
  SIM_GetIssueManager()->Initialise();
  Step("Debug::Ministers next turn...");
  SIM_GetMinisters()->NextTurn();
  Step("Debug::eventmanager next turn...");
  SIM_GetEventManager()->NextTurn();
  Step("Debug::Pressure Groups next turn...");
  SIM_GetPressureGroups()->NextTurn();
  Step("Debug::policy manager next turn...");
  SIM_GetPolicyManager()->NextTurn();
  Step("Debug::global economy next turn...");
  SIM_GetGlobalEconomy()->NextTurn();
  Step("Debug::situations manager next turn...");
  SIM_GetSituationsManager()->NextTurn();
  Step("Debug::finance manager next turn...");
  SIM_GetFinanceManager()->NextTurn();
  Step("Debug::neural processing begins...");
  // The pass sets "_year" from the turn and writes its own closing line.
  ProcessNeuralNet(SIM_GameState::GetCurrentTurn());
  Step("Debug::dilemma next turn...");
  SIM_GetDilemmaManager()->NextTurn();
  Step("Debug::party manager next turn...");
  SIM_GetPartyManager()->NextTurn();
  Step("Debug::voter manager next turn...");
  SIM_GetVoterManager()->NextTurn();
  // The parties take their members once every voter's sympathy has moved.
  SIM_GetPartyManager()->FormRolls(SIM_GetVoterManager()->GetVoters(),
                                   SIM_GameState::GetCurrentTurn());
  // The parties' charts take their newest point from the members the
  // voters' turn left, the figure the party screen shows beside them.
  SIM_GetPartyManager()->UpdateHistory();
  Step("Debug::polls manager next turn...");
  SIM_GetPollsManager()->NextTurn();
  Step("Debug::grudge manager next turn...");
  SIM_GetGrudgeManager()->NextTurn();
  Step("Debug::finance manager next turn...");
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
  SIM_GetFinanceManager()->UpdateHistory();
}

SIM_Neuron* SIM_Simulation::GetNeuronByName(const std::string& name) const {
  // An empty name is no name: it never finds the unnamed global slot.
  if (!name.empty())
    for (SIM_Neuron* neuron : neurons_)
      if (neuron->GetName() == name) return neuron;
  // One report per missing name: a typo in the data never floods the log.
  if (reportedMissingNames_.insert(name).second) {
    std::string message = "Failed to find neuron: [" + name + "]";
    message.resize(Utf8CutBytes(message, kMaxNameReportLength));
    TalmericWarning(message.c_str(), __FILE__, __LINE__);
  }
  return nullptr;
}

SIM_NeuralEffect* SIM_Simulation::GetEffect(const std::string& hostName,
                                            const std::string& targetName) const {
  for (SIM_NeuralEffect* effect : GetEffects()) {
    const SIM_Neuron* host = effect->GetHost();
    const SIM_Neuron* target = effect->GetTarget();
    if (host && target && host->GetName() == hostName && target->GetName() == targetName)
      return effect;
  }
  return nullptr;
}

float SIM_Simulation::CalcCRC() const {
  float sum = 0.0f;
  for (const SIM_Neuron* neuron : neurons_)
    if (CountsInFingerprint(*neuron)) sum += neuron->GetValue();
  return sum;
}

void SIM_Simulation::DebugDumpData(const std::string& path) const {
  FILE* file = PlatformUtils::OpenFile(path, "wt");
  TalmericAssert(file != nullptr, __FILE__, __LINE__, "pfile");
  if (!file) return;
  // Values are written with a point whatever the desktop's locale.
  for (const SIM_Neuron* neuron : neurons_) {
    if (!CountsInFingerprint(*neuron)) continue;
    fprintf(file, "[%d][%s][%d] - %s\n", neuron->GetType(), neuron->GetName().c_str(),
            static_cast<int>(neuron->GetInputs().size()),
            FormatFloatC(neuron->GetValue(), 6).c_str());
  }
  fclose(file);
}

SIM_Simulation* SIM_GetSimulation() {
  static SIM_Simulation* const simulation = new SIM_Simulation();
  return simulation;
}

namespace {

// The neurons and the effects reach the lists through this from the start
// of the program, while the simulation itself is still made on first use.
class SimulationLists final : public SIM_NetworkLists {
 public:
  SimulationLists() { SIM_SetNetworkLists(this); }
  void AddNeuralEffect(SIM_NeuralEffect* effect) override {
    SIM_GetSimulation()->AddNeuralEffect(effect);
  }
  void AddNeuralEffects(SIM_NeuralEffect* const* effects, size_t count) override {
    SIM_GetSimulation()->AddNeuralEffects(effects, count);
  }
  void RemoveNeuralEffects(const std::vector<SIM_NeuralEffect*>& effects) override {
    SIM_GetSimulation()->RemoveNeuralEffects(effects);
  }
  void RemoveNeuron(SIM_Neuron* neuron) override { SIM_GetSimulation()->RemoveNeuron(neuron); }
  SIM_RandomNeuron* AddRandomNeuron(std::unique_ptr<SIM_RandomNeuron> neuron) override {
    return SIM_GetSimulation()->AddRandomNeuron(std::move(neuron));
  }
};

// Never unset: it holds no state, and neurons deleted at exit still unlink
// through it.
SimulationLists gSimulationLists;

}  // namespace
