#include "SIM_Dilemma.h"

#include "GLanguageSpecificFilenames.h"
#include "GTranslation.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_FinanceManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Names.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "Utils.h"
#include "app_assert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kDilemmaSection[] = "dilemma";
// Sections holding this text in their name are the options.
const char kOptionMark[] = "option";
// The writer's folder, relative to the working folder.
const char kWriterFolder[] = "newdilemmas/";
const char kCreateGrudge[] = "CreateGrudge";
// "CreateGrudge(" : what the writer replaces at the start of a command.
const size_t kCreateGrudgeHead = 13;

std::string Value(const IniLoader& ini, const char* key) {
  const char* value = ini.GetValue(key);
  return value ? value : "";
}

std::string WithPeople(std::string text, const std::string& man, const std::string& woman) {
  GTranslation::ReplaceToken(&text, "<MaleName>", man.c_str());
  GTranslation::ReplaceToken(&text, "<FemaleName>", woman.c_str());
  return text;
}

// The copy's path, or empty when the player reads the default language.
std::string CopyOf(const std::string& path) {
  if (GLanguageSpecificFilenames::IsLanguageDefault()) return std::string();
  return GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
}

}  // namespace

// --- SIM_DilemmaOption ---------------------------------------------------------------

SIM_DilemmaOption::SIM_DilemmaOption(SIM_Dilemma* parent) : parent_(parent) {
  TalmericAssert(parent != nullptr, __FILE__, __LINE__, "pparent");
}

void SIM_DilemmaOption::Implement() {
  SIM_GetScript()->RunScript(onImplement_);
  SIM_GetIssueManager()->RemoveObject(parent_);
  SIM_GetFinanceManager()->CalculateIncomeAndExpenditure();
}

// --- SIM_Dilemma -----------------------------------------------------------------------

SIM_Dilemma::SIM_Dilemma() {
  SetType(NEURON_DILEMMA);
  SetActive(false);
  SetHidden(true);
  SIM_GetSimulation()->AddNeuron(this);
}

// The neuron's own destructor takes the dilemma out of the simulation; the
// options go with their list.
SIM_Dilemma::~SIM_Dilemma() = default;

void SIM_Dilemma::Initialise(const std::string& fileName) {
  path_ = fileName;
  GContentScope where(fileName, 0);
  IniLoader dilemma;
  dilemma.LoadSection(kDilemmaSection, fileName);
  SetName(Value(dilemma, "name"));
  SetGUIName(Value(dilemma, "guiname"));
  description_ = TokenReplace(Value(dilemma, "description"));

  const std::string copyPath = CopyOf(fileName);
  if (!copyPath.empty()) {
    GContentScope inCopy(copyPath, 0);
    IniLoader copy;
    copy.LoadSection(kDilemmaSection, copyPath);
    SetGUIName(Value(copy, "guiname"));
    description_ = TokenReplace(Value(copy, "description"));
  }

  IniLoader influences;
  if (influences.LoadSection("influences", fileName)) {
    for (const auto& entry : influences.GetEntries()) {
      influences_.push_back(entry->value);
      influenceLines_.push_back(entry->line);
    }
  }
  IniLoader prereqs;
  if (prereqs.LoadSection("prereqs", fileName)) {
    for (const auto& entry : prereqs.GetEntries()) prerequisites_.push_back(entry->key);
  }

  IniLoader sections;
  sections.LoadAllSectionNames(fileName.c_str());
  for (const std::string& section : sections.GetSectionNames())
    if (section.find(kOptionMark) != std::string::npos) LoadOption(section, fileName);
  blocked_ = 0;
}

void SIM_Dilemma::LoadOption(const std::string& section, const std::string& fileName) {
  options_.push_back(std::make_unique<SIM_DilemmaOption>(this));
  SIM_DilemmaOption* option = options_.back().get();
  // Drawn whether the texts name them or not, so every option moves the
  // C library's sequence alike.
  const std::string man = SIM_GetNames()->GetRandomFullName(false);
  const std::string woman = SIM_GetNames()->GetRandomFullName(true);

  IniLoader ini;
  ini.LoadSection(section, fileName);
  option->description_ = WithPeople(Value(ini, "Description"), man, woman);
  option->name_ = WithPeople(Value(ini, "Name"), man, woman);
  option->dilemmaName_ = GetName();
  option->dilemmaGUIName_ = GetGUIName();
  option->onImplement_ = Value(ini, "OnImplement");

  const std::string copyPath = CopyOf(fileName);
  if (!copyPath.empty()) {
    GContentScope inCopy(copyPath, 0);
    IniLoader copy;
    copy.LoadSection(section, copyPath);
    option->description_ = WithPeople(Value(copy, "Description"), man, woman);
    option->name_ = WithPeople(Value(copy, "Name"), man, woman);
  }
}

// Only a whole token is replaced: its separator, then later the closing
// bracket. Anything short of that leaves the text as it was.
std::string SIM_Dilemma::TokenReplace(const std::string& text) const {
  const size_t start = text.find(kMoneyToken);
  if (start == std::string::npos) return text;
  const size_t numberAt = start + std::strlen(kMoneyToken) + 1;
  if (numberAt > text.size()) return text;
  const size_t close = text.find('>', numberAt);
  if (close == std::string::npos) return text;
  const std::string number = text.substr(numberAt, close - numberAt);
  // The money is the current mission's; the look-up reports a game with none.
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  if (mission == nullptr) return text;
  // The sum the option's SpendAdjusted moves, scaled by the country's wealth
  // as that spends it: the text names what the treasury gets or pays.
  const float amount = SIM_Script::AdjustedAmount(StringToIntC(number.c_str()));
  return text.substr(0, start) + mission->GetGUIAmount(amount) + " " + text.substr(close + 1);
}

void SIM_Dilemma::ResolveConnections() {
  for (size_t i = 0; i < influences_.size(); ++i) {
    GContentScope where(path_, influenceLines_[i]);
    AddInputFromString(influences_[i]);
  }
}

float SIM_Dilemma::CalculateValue() {
  for (const std::string& option : prerequisites_)
    if (!SIM_GetMissionOptions()->IsOptionActive(option)) return 0.0f;
  return SIM_Neuron::CalculateValue();
}

void SIM_Dilemma::NextTurn() { blocked_ = blocked_ > 1 ? blocked_ - 1 : 0; }

SIM_Issue* SIM_Dilemma::Trigger() {
  SIM_Issue* issue = SIM_GetIssueManager()->AddIssue(this, ISSUE_DILEMMA);
  blocked_ = kBlockedTurns;
  return issue;
}

bool SIM_Dilemma::Save(const std::string& fileName) const {
  std::string text = "[dilemma]\nname=" + GetName() + "\nguiname=" + GetGUIName() +
                     "\ndescription=" + description_ + "\n\n[influences]\n";
  for (size_t i = 0; i < influences_.size(); ++i)
    text += std::to_string(i) + " = " + influences_[i] + "\n";
  if (!prerequisites_.empty()) {
    text += "\n[prereqs]\n";
    for (const std::string& prerequisite : prerequisites_) text += prerequisite + "\n";
  }
  for (size_t i = 0; i < options_.size(); ++i) {
    const SIM_DilemmaOption& option = *options_[i];
    text += "\n[option" + std::to_string(i) + "]\nName = " + option.GetName() +
            "\nDescription = " + option.GetDescription() + "\nOnImplement = ";
    const std::string& script = option.GetOnImplement();
    size_t from = 0;
    while (from < script.size()) {
      size_t end = script.find(';', from);
      if (end == std::string::npos) end = script.size();
      std::string command = script.substr(from, end - from);
      from = end + 1;
      if (command.empty()) continue;
      // The grudge takes the dilemma's title as its display name; a command
      // too short to hold the call's head is written as it stands.
      if (command.find(kCreateGrudge) != std::string::npos && command.size() >= kCreateGrudgeHead) {
        command = "CreateGrudge(" + GetGUIName() + "," + command.substr(kCreateGrudgeHead);
      }
      text += command + ";";
    }
    text += "\n";
  }

  const size_t slash = fileName.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  FILE* file = PlatformUtils::OpenFile(kWriterFolder + base, "wt");
  TalmericAssert(file != nullptr, __FILE__, __LINE__, "pfile");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}
