#include "SIM_Script.h"

#include "CSV.h"
#include "GBufferedFile.h"
#include "GFile.h"
#include "GSettings.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_EventsPresenter.h"
#include "SIM_FinanceManager.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Presenter.h"
#include "SIM_ThreadManager.h"
#include "SIM_TutorialPresenter.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Any text holding this is the name of a script file, not a script.
const char kScriptFileMark[] = ".txt";
// The install folder's content; relative names are read from the working
// folder, which is the install folder.
const char kInstallData[] = "data";

const char kCreateGrudge[] = "CreateGrudge";

bool NamesAFile(const std::string& text) { return text.find(kScriptFileMark) != std::string::npos; }

// Content and mods may name script files only inside the game's data or an
// enabled mod's own folder or archive (the game builds a mod mission's
// script names from the mod's folder), never anywhere else on the machine.
bool IsReadableScriptName(const std::string& name) {
  if (GFile::IsInsideFolder(name, kInstallData)) return true;
  for (const std::string& mod : GetSettings()->ModFolders())
    if (GFile::IsInsideFolder(name, mod)) return true;
  return false;
}

// A number argument: the leading decimal number of the text, 0 without one.
float Number(const std::string& text) { return static_cast<float>(StringToDoubleC(text.c_str())); }

// The sound player, the feature gate and the tutorial belong to the main
// thread: a script running in a worker job leaves them to the main thread,
// which calls them when the job is ended.
void ToScreens(std::function<void()> call) {
  SIM_GetThreadManager()->RunOnMainThread(std::move(call));
}

void SpendAdjusted(const SIM_Script& script) {
  SIM_GetFinanceManager()->SpendMoney(
      SIM_Script::AdjustedAmount(StringToIntC(script.GetArgument(1).c_str())));
}

void PlaySound(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetPresenter()->PlaySound2D(name, 1.0f); });
}

void CreateGrudge(const SIM_Script& script) {
  SIM_GetGrudgeManager()->SCR_CreateGrudge(script.GetArgument(1), script.GetArgument(2),
                                           script.GetArgument(3), Number(script.GetArgument(4)),
                                           Number(script.GetArgument(5)));
}

void TriggerEvent(const SIM_Script& script) {
  SIM_Event* event = SIM_GetEventManager()->GetEvent(script.GetArgument(1));
  TalmericAssert(event != nullptr, __FILE__, __LINE__, "pevent");
  // Fired by name, whatever its type: no change-log entry and the gap
  // between random events is left alone.
  if (event != nullptr) event->Trigger();
}

void GameOver(const SIM_Script& script) {
  SIM_Attack* attack = SIM_GetAttackManager()->GetByName(script.GetArgument(1));
  TalmericAssert(attack != nullptr, __FILE__, __LINE__, "pattack");
  if (attack == nullptr) return;
  // The window may be made on the worker, so under the renderer's lock.
  SIM_Presenter* shell = SIM_GetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  SIM_GetEventsPresenter()->ShowGameOver(attack);
  shell->UnlockRenderer();
}

void ClearHighlights(const SIM_Script&) {
  ToScreens([] { SIM_GetTutorialPresenter()->ClearHighlights(); });
}

void Highlight(const SIM_Script& script) {
  const std::string text = script.GetArgument(1);
  ToScreens([text] { SIM_GetTutorialPresenter()->Highlight(text); });
}

void WaitFor(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetTutorialPresenter()->WaitForAction(name); });
}

void WaitForButton(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetTutorialPresenter()->WaitForButton(name); });
}

void DisableFeature(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetPresenter()->SetFeatureEnabled(name, false); });
}

void EnableFeature(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetPresenter()->SetFeatureEnabled(name, true); });
}

void AddAllowedButton(const SIM_Script& script) {
  const std::string name = script.GetArgument(1);
  ToScreens([name] { SIM_GetPresenter()->AddAllowedButton(name); });
}

void ClearAllowedButtons(const SIM_Script&) {
  ToScreens([] { SIM_GetPresenter()->ClearAllowedButtons(); });
}

void QuitTutorial(const SIM_Script&) {
  ToScreens([] { SIM_GetTutorialPresenter()->QuitTutorial(); });
}

struct Command {
  const char* name;
  void (*run)(const SIM_Script& script);
};

// The built-in commands, matched exactly and case-sensitively.
const Command kCommands[] = {
    {"SpendAdjusted", SpendAdjusted},
    {"PlaySound", PlaySound},
    {kCreateGrudge, CreateGrudge},
    {"TriggerEvent", TriggerEvent},
    {"GameOver", GameOver},
    {"ClearHighlights", ClearHighlights},
    {"Highlight", Highlight},
    {"WaitFor", WaitFor},
    {"WaitForButton", WaitForButton},
    {"DisableFeature", DisableFeature},
    {"EnableFeature", EnableFeature},
    {"AddAllowedButton", AddAllowedButton},
    {"ClearAllowedButtons", ClearAllowedButtons},
    {"QuitTutorial", QuitTutorial},
};

}  // namespace

template <typename Step>
void SIM_Script::ForEachInstruction(const std::string& text, Step step) {
  const std::string script = GetRawScript(text);
  // A file's lines are joined, so its reports name the file alone.
  std::unique_ptr<GContentScope> where;
  if (NamesAFile(text)) where = std::make_unique<GContentScope>(text, 0);
  // Quotes stay, so a ";" inside them stays in its instruction and the
  // argument split still sees them; a final ";" adds no instruction.
  CSV instructions;
  instructions.KeepQuotes = true;
  instructions.Initialise(script.c_str(), ';');
  while (!instructions.Finished()) {
    ParseInstruction(instructions.GetNextString());
    step();
  }
}

void SIM_Script::RunScript(const std::string& text) {
  ForEachInstruction(text, [this] { Execute(); });
}

std::string SIM_Script::GetRawScript(const std::string& text) const {
  if (!NamesAFile(text)) return text;
  if (!IsReadableScriptName(text)) {
    TalmericErrorF(__FILE__, __LINE__,
                   "Script file [%s] refused: scripts are read only from data or a mod's folder",
                   text.c_str());
    return std::string();
  }
  GBufferedFile file;
  if (!file.Load(text.c_str())) {
    TalmericErrorF(__FILE__, __LINE__, "Failed to find %s", text.c_str());
    return std::string();
  }
  // An instruction may go on over several lines, so lines are joined with
  // nothing between them.
  std::string script;
  char line[kMaxLineLength + 1];
  while (!file.end) {
    file.FGets(line, sizeof(line));
    script += TrimEnd(line);
  }
  return script;
}

void SIM_Script::ParseInstruction(const std::string& instruction) {
  ClearVariables();
  // The name is taken as written, so an indented instruction names no
  // command.
  const size_t open = instruction.find('(');
  command_ = instruction.substr(0, open);
  if (open == std::string::npos) return;
  size_t close = instruction.rfind(')');
  if (close == std::string::npos || close < open) close = instruction.size();
  const std::string arguments = instruction.substr(open + 1, close - open - 1);

  CSV split;
  split.Initialise(arguments.c_str(), ',');
  for (int32_t i = 0; i < kMaxArguments && !split.Finished(); ++i)
    arguments_[i] = split.GetNextString();
}

void SIM_Script::Execute() {
  for (const SIM_ScriptableFunction& function : functions_) {
    if (function.name != command_) continue;
    // The callback may register more functions, so nothing of the table is
    // used after it is called.
    ScriptableCallback callback = function.callback;
    if (callback != nullptr) callback(0);
    return;
  }
  for (const Command& command : kCommands) {
    if (command_ == command.name) {
      command.run(*this);
      return;
    }
  }
  TalmericError("Unknown scripted function", __FILE__, __LINE__);
}

void SIM_Script::StoreTargets(const std::string& text, SIM_ChangeEvent* changeEvent) {
  ForEachInstruction(text, [this, changeEvent] { SaveTargets(changeEvent); });
}

void SIM_Script::SaveTargets(SIM_ChangeEvent* changeEvent) const {
  if (changeEvent == nullptr || command_ != kCreateGrudge) return;
  changeEvent->targets.push_back(arguments_[2]);
}

void SIM_Script::AddScriptableFunction(ScriptableCallback callback, const std::string& name) {
  functions_.push_back({name, callback});
}

void SIM_Script::ClearVariables() {
  command_.clear();
  for (std::string& argument : arguments_) argument.clear();
}

// Money in content is written for an average country; a richer or poorer
// mission pays in proportion, in whole millions.
float SIM_Script::AdjustedAmount(int32_t amount) {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
  const float wealth = mission ? mission->GetWealthModifier() : 1.0f;
  return std::trunc(static_cast<float>(amount) * wealth);
}

const std::string& SIM_Script::GetArgument(int32_t index) const {
  static const std::string kNone;
  if (index < 1 || index > kMaxArguments) return kNone;
  return arguments_[index - 1];
}

SIM_Script* SIM_GetScript() {
  static SIM_Script instance;
  return &instance;
}
