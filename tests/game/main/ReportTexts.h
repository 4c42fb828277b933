// Every text the quarterly report's manager can write into an item, on the
// game that is loaded: every entry of every section it reads, its tokens
// filled with the widest the shipped countries make (the parties' offered
// names, every voter a member, sums just under a thousand of either unit,
// the widest of the poor credit ratings it names), every pressure group's
// briefing and the cabinet's every combination. Widths are measured with
// the text engine's body font, so the engine must be initialised.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GTranslation.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Host.h"
#include "IniLoader.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_ReportManager.h"
#include "SIM_VoterManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace reporttexts {

// One text: where it comes from (a key, or a section and its entry), the
// key of its area's title and the area.
struct Said {
  std::string from;
  std::string text;
  const char* title;
  CReportableItem::ITEM_TYPE type;
};

inline const std::vector<std::unique_ptr<IniLoader::KeyValue>>& Section(const char* section) {
  return GTranslation::GetLoader(section, "data/strings.ini")->GetEntries();
}

inline std::string Filled(std::string text, const char* token, const std::string& value) {
  if (*token) GTranslation::ReplaceToken(&text, token, value.c_str());
  return text;
}

// The widest of the fillings in the body font.
inline std::string Widest(const std::vector<std::string>& values) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  std::string widest;
  int32_t most = -1;
  for (const std::string& value : values) {
    const int32_t width = GetTextEngine()->GetStringLength(value.c_str());
    if (width > most) {
      most = width;
      widest = value;
    }
  }
  return widest;
}

inline std::vector<Said> All() {
  using T = CReportableItem;
  std::vector<std::string> parties, sizes, sums, ratings;
  IniLoader names;
  names.LoadSection(GUI_CustomiseDialog::kPartyNamesSection, GUI_CustomiseDialog::kPartyNamesFile);
  for (const auto& entry : names.GetEntries()) parties.push_back(entry->key);
  const int64_t voters = static_cast<int64_t>(SIM_GetVoterManager()->GetVoters().size());
  for (const auto& mission : SIM_GetMissions()->GetMissions()) {
    sizes.push_back(NumToDelimitedChar(voters * static_cast<int64_t>(mission->GetPopulation())));
    for (float sum : {999.99f, 999990.0f}) sums.push_back(mission->GetGUIAmount(sum));
  }
  SIM_FinanceManager* finance = SIM_GetFinanceManager();
  const int32_t rating = finance->GetCreditRating();
  for (int32_t r = SIM_ReportManager::kLastGoodRating + 1;
       r < SIM_FinanceManager::kCreditRatingCount; ++r) {
    finance->SetCreditRating(r);
    ratings.push_back(finance->GetCreditRatingName());
  }
  finance->SetCreditRating(rating);

  std::vector<Said> said;
  auto each = [&](const char* section, const char* title, T::ITEM_TYPE type, const char* token,
                  const std::string& value) {
    for (const auto& entry : Section(section))
      said.push_back({std::string(section) + "/" + entry->key, Filled(entry->value, token, value),
                      title, type});
  };
  each("report_global_economy", "REPORT_ECONOMY_TITLE", T::TYPE_ECONOMY, "", "");
  each("REPORT_SUMMARYCREDITRATING", "REPORT_BUDGET_TITLE", T::TYPE_BUDGET, "<RATING>",
       Widest(ratings));
  for (const char* section : {"REPORT_SUMMARY_DEFICIT", "REPORT_SUMMARY_DEFICIT_SMALL"})
    each(section, "REPORT_BUDGET_TITLE", T::TYPE_BUDGET, "<DEFICIT>", Widest(sums));
  for (const char* section : {"REPORT_SUMMARY_SURPLUS", "REPORT_SUMMARY_SURPLUS_SMALL"})
    each(section, "REPORT_BUDGET_TITLE", T::TYPE_BUDGET, "<SURPLUS>", Widest(sums));
  for (const char* section : {"REPORT_SUMMARY_LOWAPPROVAL", "REPORT_SUMMARY_AVERAGEAPPROVAL",
                              "REPORT_SUMMARY_HIGHAPPROVAL"})
    each(section, "REPORT_POLLS_TITLE", T::TYPE_POLLS, "<PERCENT>", "100%");
  // The election's entries read from half-way through the term on.
  std::set<std::string> read;
  for (int32_t k = 0; k < 64; ++k)
    read.insert(
        GTranslation::GetValueName(0.5f + static_cast<float>(k) / 128.0f, "report_election_time"));
  for (const auto& entry : Section("report_election_time")) {
    if (read.count(entry->value) == 0) continue;
    const std::string first =
        Filled(Filled(entry->value, "<PARTYNAME>", Widest(parties)), "<PARTYSIZE>", Widest(sizes));
    for (const char* second :
         {"REPORT_ELECTION_PARTYS_SIMILAR", "REPORT_ELECTION_PLAYER_BIGGERPARTY",
          "REPORT_ELECTION_OPP_BIGGERPARTY"})
      said.push_back(
          {"report_election_time/" + entry->key + " + " + second,
           first + " " + Filled(GTranslation::GetString(second), "<RIVALSIZE>", Widest(sizes)),
           "REPORT_ELECTION_TITLE", T::TYPE_ELECTION});
  }
  for (const auto& group : SIM_GetPressureGroups()->GetGroups())
    for (int32_t k = 0; k < 3; ++k)
      said.push_back({"pressuregroups.csv: " + group->GetName() + "'s text " + std::to_string(k),
                      group->GetText(k), "REPORT_INTEL_TITLE", T::TYPE_SECURITY});
  for (const auto& loyalty : Section("minister_loyalty"))
    for (const auto& effective : Section("minister_effectiveness"))
      for (bool angry : {false, true})
        said.push_back({"CABINET_REPORT_LOYALTY/EFFECTIVE with minister_loyalty/" + loyalty->key +
                            ", minister_effectiveness/" + effective->key +
                            (angry ? " and ANGRY" : ""),
                        Filled(GTranslation::GetString("CABINET_REPORT_LOYALTY"), "<LOYALTY>",
                               loyalty->value) +
                            Filled(GTranslation::GetString("CABINET_REPORT_EFFECTIVE"),
                                   "<EFFECTIVE>", effective->value) +
                            (angry ? GTranslation::GetString("CABINET_REPORT_ANGRY") : ""),
                        "REPORT_CABINET_TITLE", T::TYPE_CABINET});
  return said;
}

// Of each area's texts, the one that wraps tallest in the width.
inline std::vector<Said> TallestOfEachArea(float width) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  std::vector<Said> tallest;
  std::vector<float> heights;
  for (const Said& s : All()) {
    const float height = GetTextEngine()->GetWrappedHeight(s.text.c_str(), width);
    size_t k = 0;
    while (k < tallest.size() && tallest[k].type != s.type) ++k;
    if (k == tallest.size()) {
      tallest.push_back(s);
      heights.push_back(height);
    } else if (height > heights[k]) {
      tallest[k] = s;
      heights[k] = height;
    }
  }
  return tallest;
}

}  // namespace reporttexts
