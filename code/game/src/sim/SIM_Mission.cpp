#include "SIM_Mission.h"

#include "GFile.h"
#include "GLanguageSpecificFilenames.h"
#include "GUI_PolicySliderConfig.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "Utils.h"
#include "app_assert.h"

#include <cmath>

namespace {

const char kConfigSection[] = "config";
const char kPoliciesSection[] = "policies";
const char kStatsSection[] = "stats";

// Amounts above this many millions are shown in billions.
constexpr float kBillion = 1000.0f;
// Numbers from here on get a thousands comma.
constexpr float kThousand = 1000.0f;
// "1234.57": the thousands comma goes before the last three digits of the
// integer part, that is after the character seven places from the end.
constexpr size_t kCommaFromEnd = 6;

// A mission's economy feeds every policy's cost and income: no NaN or
// infinity gets in through a mission file.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// A mission inside a mod archive names its names file relative to the
// archive: the mission's path up to and including the slash after the
// archive's extension (".zip" looked for first, then ".vqmod"); empty for a
// mission on disk.
std::string ArchivePrefix(const std::string& path) {
  size_t extensionLength = 0;
  const size_t at = PlatformUtils::FindArchiveExtension(path, &extensionLength);
  if (at == std::string::npos) return std::string();
  return path.substr(0, at + extensionLength + 1);
}

}  // namespace

void SIM_Mission::Load(const std::string& path) {
  file_ = path;
  policies_.clear();

  IniLoader ini;
  ini.LoadSection(kConfigSection, path);
  const std::string prefix = ArchivePrefix(path);
  // A missing key takes the reader's own default: empty text, 0.
  currency_ = ini.GetValue("currency");
  population_ = FiniteOrZero(ini.GetValueF("population", 0.0f));
  economicCycleStart_ = FiniteOrZero(ini.GetValueF("economic_cycle_start", 0.0f));
  minIncome_ = ini.GetValueI("min_income");
  maxIncome_ = ini.GetValueI("max_income");
  minGDP_ = FiniteOrZero(ini.GetValueF("min_gdp", 0.0f));
  maxGDP_ = FiniteOrZero(ini.GetValueF("max_gdp", 0.0f));
  wealthModifier_ = FiniteOrZero(ini.GetValueF("wealth_mod", 0.0f));
  startingDebt_ = FiniteOrZero(ini.GetValueF("starting_debt", 0.0f));
  apathy_ = FiniteOrZero(ini.GetValueF("apathy", 0.0f));
  name_ = ini.GetValue("name");
  namesFile_ = ini.GetValue("names_file");
  termLength_ = ini.GetValueI("term_length");
  maxTerms_ = ini.GetValueI("max_terms");
  guiName_ = ini.GetValue("guiname");
  description_ = ini.GetValue("description");
  detailsImage_ = ini.GetValue("details_image");
  flag_ = ini.GetValue("flag");
  jobTitle_ = ini.GetValue("jobtitle");
  guid_ = ini.GetValueI("GUID");

  // A mod ships its names beside its missions; failing that, the value is
  // taken as a path of its own (for instance the install folder's names).
  if (!prefix.empty() && !namesFile_.empty() && GFile::FileExists(prefix + namesFile_)) {
    namesFile_ = prefix + namesFile_;
  }

  // The player's language supplies the texts the player reads, never the
  // numbers; a text the copy lacks is left empty.
  const std::string copy = GLanguageSpecificFilenames::GetLanguageSpecificFilename(path);
  if (!GLanguageSpecificFilenames::IsLanguageDefault()) {
    IniLoader translated;
    translated.LoadSection(kConfigSection, copy);
    guiName_ = translated.GetValue("guiname");
    description_ = translated.GetValue("description");
    jobTitle_ = translated.GetValue("jobtitle");
  }

  ini.LoadSection(kPoliciesSection, path);
  for (const auto& entry : ini.GetEntries()) {
    const float slider = static_cast<float>(StringToDoubleC(entry->value.c_str()));
    policies_.push_back({entry->key, FiniteOrZero(slider), entry->line});
  }

  ini.LoadSection(kStatsSection, copy);
  for (const auto& entry : ini.GetEntries()) stats_.push_back({entry->key, entry->value});
}

// The government the player takes over: each starting policy in force as
// if it always had been, fully implemented, its slider on the notch nearest
// the mission's setting. A policy restricted to other missions is passed
// over.
void SIM_Mission::ApplyPolicies() {
  for (const SIM_MissionSetting& setting : policies_) {
    GContentScope where(file_, setting.line);
    SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(setting.name);
    if (!policy) {
      TalmericErrorF(__FILE__, __LINE__, "Unable to find policy: %s", setting.name.c_str());
      continue;
    }
    if (!policy->IsAllowed()) continue;
    float slider = setting.slider;
    if (const GUI_PolicySliderConfig* config = policy->GetSliderConfig())
      slider = config->GetNotchSnap(slider);
    policy->SetSlider(slider);
    policy->CalculateValue();
    policy->ForceImplemented(1.0f);
  }
}

std::string SIM_Mission::GetGUIAmount(float amount) const {
  float number = amount;
  const char* unit = "Mn";
  if (std::fabs(amount) > kBillion) {
    number = amount / kBillion;
    unit = "Bn";
  }
  // A sum that rounds to nothing is written without a minus.
  std::string text = FormatSignedC(number, 2, false).text;
  // The test is on the number, not the text: 999.999 prints as "1000.00"
  // and keeps no comma. Only one comma goes in, however long the number;
  // an endless amount ("inf") has no digits to put one between.
  if (number >= kThousand && text.size() > kCommaFromEnd) {
    text.insert(text.size() - kCommaFromEnd, ",");
  }
  return currency_ + text + " " + unit;
}

void SIM_Mission::SetWealthModifier(float wealth) {
  if (wealth == wealth) wealthModifier_ = wealth;
}
