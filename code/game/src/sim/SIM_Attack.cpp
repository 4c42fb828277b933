#include "SIM_Attack.h"

#include "GLanguageSpecificFilenames.h"
#include "GRandom.h"
#include "IniLoader.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_EventsPresenter.h"
#include "SIM_GameState.h"
#include "SIM_Perceptions.h"
#include "SIM_Presenter.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

namespace {

// A voter group this happy or happier shields the government from its
// extremists.
const SIM_Tuning kBlockedAbove("ATTACK_BLOCKED_ABOVE");

// The campaign's own script for an attempt the leader survived.
const char kSurvivedScript[] = "/data/simulation/scripts/survived_attack.txt";
// The player's counter of attempts survived.
const char kSurvivedStatistic[] = "ASSASSINATIONS_SURVIVED";

struct TypeName {
  const char* text;
  SIM_Attack::ATTACKTYPE type;
};
const TypeName kTypes[] = {
    {"PLOT", SIM_Attack::TYPE_PLOT},
    {"ASSASSINATION", SIM_Attack::TYPE_ASSASSINATION},
    {"ACTION", SIM_Attack::TYPE_ACTION},
};

// Absent or unknown: a plot.
SIM_Attack::ATTACKTYPE TypeOf(const std::string& text) {
  for (const TypeName& type : kTypes)
    if (text == type.text) return type.type;
  return SIM_Attack::TYPE_PLOT;
}

int32_t CurrentTurn() { return SIM_GameState::GetCurrentTurn(); }

}  // namespace

void SIM_Attack::Load(const std::string& path) {
  GContentScope where(path, 0);
  IniLoader config;
  config.LoadSection("config", path);
  protagonistTexture_ = config.GetValue("protaginist_texture");
  name_ = config.GetValue("Name");
  guiName_ = config.GetValue("GUIName");
  sound_ = config.GetValue("GUISound");
  successText_ = config.GetValue("SuccessText");
  failureText_ = config.GetValue("FailureText");
  onSuccess_ = config.GetValue("OnSuccess");
  onFailure_ = config.GetValue("OnFailure");
  successChance_ = config.GetValueF("SuccessChance", 0.0f);
  cost_ = config.GetValueF("Cost", 0.0f);
  minStrength_ = config.GetValueF("MinStrength", 0.0f);
  minSize_ = config.GetValueI("MinSize");
  type_ = TypeOf(config.GetValue("Type"));

  // A translation replaces the three texts the player reads, nothing else.
  if (!GLanguageSpecificFilenames::IsLanguageDefault()) {
    const std::string copyPath = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
    GContentScope inCopy(copyPath, 0);
    IniLoader copy;
    copy.LoadSection("config", copyPath);
    guiName_ = copy.GetValue("GUIName");
    successText_ = copy.GetValue("SuccessText");
    failureText_ = copy.GetValue("FailureText");
  }

  IniLoader prereqs;
  if (prereqs.LoadSection("prereqs", path))
    for (const auto& entry : prereqs.GetEntries()) prerequisites_.push_back(entry->key);

  const std::string usedBy = config.GetValue("UsedBy");
  group_ = SIM_GetPressureGroups()->GetGroup(usedBy);
  TalmericAssert(group_ != nullptr, __FILE__, __LINE__, "Could not find Pressure Group: %s",
                 usedBy.c_str());
}

bool SIM_Attack::PreReqsMet() const {
  const SIM_Changelog* log = SIM_GetChangelog();
  for (const std::string& name : prerequisites_)
    if (!log->HasEvent(SIM_ChangeEvent::ATTACK, name, kPrerequisiteTurns)) return false;
  return true;
}

bool SIM_Attack::IsViable() const {
  if (type_ == TYPE_ASSASSINATION) {
    const int64_t since =
        int64_t{CurrentTurn()} - SIM_GetAttackManager()->GetLastAssassinationTurn();
    if (since <= kAssassinationGap) return false;
  }
  // A group that was never found, or that has no voter group, strikes at
  // nothing.
  if (group_ == nullptr || group_->GetVoterType() == nullptr) return false;
  if (group_->GetMembership() < minSize_) return false;
  if (group_->GetStrength() < minStrength_) return false;
  if (!(group_->GetVoterType()->GetValue() < kBlockedAbove.Get())) return false;
  return PreReqsMet();
}

// Two rolls of the simulation's table decide an attempt: whether it is
// made at all, then whether the security services foil it. The second is
// drawn only for an attempt that was made.
void SIM_Attack::Trigger() {
  if (group_) group_->SpendStrength(cost_);
  switch (type_) {
    case TYPE_ASSASSINATION: {
      SIM_GetAttackManager()->SetLastAssassinationTurn(CurrentTurn());
      if (!GRandom::IsChance(successChance_)) {
        Failure();
        return;
      }
      const SIM_Neuron* security = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_SECURITY);
      float foil = security ? security->GetValue() : 0.0f;
      if (foil > kMaxFoilChance) foil = kMaxFoilChance;
      if (GRandom::IsChance(foil)) {
        Failure();
      } else {
        Success();
      }
      return;
    }
    case TYPE_PLOT:
      Success();
      SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::ATTACK, name_, nullptr);
      return;
    default:
      // An action only costs the group its strength.
      return;
  }
}

// The report is a window made on the worker: under the renderer's lock.
void SIM_Attack::Success() {
  SIM_GetScript()->RunScript(onSuccess_);
  if (type_ != TYPE_PLOT) return;
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  SIM_GetEventsPresenter()->ShowAttackReport(this);
  shell->UnlockRenderer();
}

void SIM_Attack::Failure() {
  SIM_GetScript()->RunScript(onFailure_);
  if (type_ != TYPE_ASSASSINATION) return;
  SIM_GetStatistics()->ChangeStatistic(kSurvivedStatistic, 1.0f);
  SIM_GetPerceptions()->RunCampaignScript(kSurvivedScript, SIM_Perceptions::PERCEPT_STRENGTH);
}
