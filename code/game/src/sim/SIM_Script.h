// The content's small command language: scripts run when a mission starts,
// when dilemma options and events are implemented, and on other game rules.
// A script is a text of instructions such as CreateGrudge(...) separated by
// ";", or the name of a ".txt" file holding one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_ChangeEvent;

class SIM_Script {
 public:
  // An instruction carries at most this many arguments; more are ignored.
  static constexpr int32_t kMaxArguments = 6;
  // Lines of a script file are read up to this many bytes; the rest of a
  // longer line is skipped.
  static constexpr int32_t kMaxLineLength = 2047;

  // A function the game lets content call by name; it is called with 0.
  using ScriptableCallback = void (*)(uint32_t);

  // Runs a script given as text or as the name of a file holding it. An
  // instruction that fails does not stop the ones after it.
  void RunScript(const std::string& text);
  // The script itself: the text, or the lines of the named file joined with
  // nothing between them (empty, after a report, when the file cannot be
  // read or its name would leave the game's data and the mods' folders).
  std::string GetRawScript(const std::string& text) const;
  // Fills the command and the arguments from one instruction.
  void ParseInstruction(const std::string& instruction);
  // Carries out the parsed instruction: a registered function of that name
  // first, else the built-in command.
  void Execute();
  // Reads the script as RunScript does, but runs nothing: the target of
  // every grudge it would create goes into the change log's entry.
  void StoreTargets(const std::string& text, SIM_ChangeEvent* changeEvent);
  // The parsed instruction's grudge target into the entry, when it is one.
  void SaveTargets(SIM_ChangeEvent* changeEvent) const;
  // Adds a function content may call; a registered name takes precedence
  // over the built-in commands.
  void AddScriptableFunction(ScriptableCallback callback, const std::string& name);
  // Empties the command and the arguments.
  void ClearVariables();

  // The millions SpendAdjusted(amount) moves: the content's sum, written
  // for an average country, times the current mission's wealth, in whole
  // millions. A dilemma's money token shows the same sum.
  static float AdjustedAmount(int32_t amount);

  // The last parsed instruction.
  const std::string& GetCommand() const { return command_; }
  // Argument 1 to kMaxArguments; empty when not given or out of range.
  const std::string& GetArgument(int32_t index) const;

 private:
  struct SIM_ScriptableFunction {
    std::string name;
    ScriptableCallback callback = nullptr;
  };

  // Splits the script into instructions and hands each, parsed, to the step.
  template <typename Step>
  void ForEachInstruction(const std::string& text, Step step);

  std::string command_;
  std::string arguments_[kMaxArguments];
  std::vector<SIM_ScriptableFunction> functions_;
};

// The one interpreter every caller shares, created on first use.
SIM_Script* SIM_GetScript();
