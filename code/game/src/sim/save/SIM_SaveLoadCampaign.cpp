// The sections of the campaign: the manifesto's pledges, made and offered, and the campaign's
// funds with their donors. Written only with the campaign content on; a file without them
// loads with no pledges and no money or donors of the game played before.
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"

#include "GDebugEngine.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_assert.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// A line of the save's trace in the debug log.
void Trace(const char* text) { TalmericWarning(text, __FILE__, __LINE__); }

template <typename... Args>
void TraceF(const char* format, Args... args) {
  char line[256];
  std::snprintf(line, sizeof(line), format, args...);
  Trace(line);
}

// Decimals of a fund history's entries (more where fewer would not read
// back as the same float).
constexpr int kFundHistoryDecimals = 4;

// A fund history as its entries with a comma after each, index 0 first.
// Built whole: an entry of any size is written in full.
std::string HistoryText(float (SIM_Fundraising::*entry)(int32_t) const) {
  const SIM_Fundraising* funds = SIM_GetFundraising();
  std::string text;
  char number[SIM_SaveGame::kFloatTextBytes];
  for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i) {
    text.append(number,
                SIM_SaveGame::FormatFloatInto((funds->*entry)(i), kFundHistoryDecimals, number));
    text += ',';
  }
  return text;
}

// A donor's portrait is a texture name from outside: only a bare file name
// is taken.
bool IsBareName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

SIM_VoterType* FindSympathy(const std::string& name, const char* assertion) {
  SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
  TalmericAssert(group != nullptr, __FILE__, __LINE__, assertion);
  return group;
}

}  // namespace

// ---- Manifesto ------------------------------------------------------------------------------

void SIM_SaveGame::SaveManifesto() {
  if (!SIM_GameState::IsCampaignOn()) return;
  const SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  Trace("Save Manifesto Start");
  SaveString("<manifesto_current>");
  for (const auto& pledge : manifesto->GetMade()) SavePledge(pledge.get());
  SaveString("</manifesto_current>");
  Trace("Save Current Manifestos complete");
  SaveString("<manifesto_potential>");
  for (const auto& pledge : manifesto->GetOffered()) SavePledge(pledge.get());
  SaveString("</manifesto_potential>");
  Trace("Save Manifesto End");
}

void SIM_SaveGame::SavePledge(const SIM_ManifestoPledge* pledge) {
  Trace("SavePledge start");
  SaveString("<pledge>");
  const float amount = std::isfinite(pledge->GetAmount()) ? pledge->GetAmount() : 0.0f;
  TraceF("-Pledge Amount:[%d]",
         static_cast<int>(std::trunc(std::fmax(std::fmin(amount, 2147483520.0f), -2147483520.0f))));
  SaveKeyValue("amount", pledge->GetAmount());
  TraceF("-Pledge Initial:[%.2f]", static_cast<double>(pledge->GetInitialValue()));
  SaveKeyValue("initial", pledge->GetInitialValue());
  TraceF("-Pledge Status:[%d]", static_cast<int>(pledge->GetStatus()));
  SaveKeyValue("status", pledge->GetStatus());
  TraceF("-Pledge Target:[%s]", pledge->GetTarget().c_str());
  SaveKeyValue("target", pledge->GetTarget());
  TraceF("-Pledge Targval:[%.2f]", static_cast<double>(pledge->GetTargetValue()));
  SaveKeyValue("targval", pledge->GetTargetValue());
  TraceF("-Pledge turns:[%d]", static_cast<int>(pledge->GetTurns()));
  SaveKeyValue("turns", pledge->GetTurns());
  TraceF("-Pledge type:[%d]", static_cast<int>(pledge->GetType()));
  SaveKeyValue("type", pledge->GetType());
  SaveString("</pledge>");
  Trace("SavePledge end");
}

// Both lists empty whether or not the file has them; a made pledge is
// linked from its policy or statistic again. A campaign left out is not
// read, as the writer writes nothing of it with the campaign off.
void SIM_LoadGame::LoadManifestos() {
  SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  manifesto->Initialise();
  if (campaignLeftOut_) return;
  if (EnterRecord("manifesto_current", true)) {
    while (CheckNextTag("pledge")) manifesto->AddMade(LoadPledge());
    LeaveRecord();
  }
  if (EnterRecord("manifesto_potential", true)) {
    while (CheckNextTag("pledge")) manifesto->AddOffered(LoadPledge());
    LeaveRecord();
  }
}

std::unique_ptr<SIM_ManifestoPledge> SIM_LoadGame::LoadPledge() {
  auto pledge = std::make_unique<SIM_ManifestoPledge>();
  EnterRecord("pledge", false);
  float value = 0.0f;
  int32_t number = 0;
  LoadFloat(&value, "amount");
  pledge->SetAmount(value);
  LoadFloat(&value, "initial");
  pledge->SetInitialValue(value);
  pledge->SetStatus(LoadInt(&number, "status"));
  std::string target;
  LoadString(&target, "target");
  pledge->SetTarget(target);
  LoadFloat(&value, "targval");
  pledge->SetTargetValue(value);
  pledge->SetTurns(LoadInt(&number, "turns"));
  pledge->SetType(LoadInt(&number, "type"));
  if (pledge->GetStatus() == SIM_ManifestoPledge::STATUS_MADE)
    TalmericAssert(pledge->FindTarget() != nullptr, __FILE__, __LINE__, "ptarg");
  LeaveRecord();
  return pledge;
}

// ---- Funds ----------------------------------------------------------------------------------

void SIM_SaveGame::SaveFundraising() {
  if (!SIM_GameState::IsCampaignOn()) return;
  const SIM_Fundraising* funds = SIM_GetFundraising();
  Trace("Save fundraising start");
  SaveString("<fundraising>");
  SaveKeyValue("player", HistoryText(&SIM_Fundraising::GetPlayerHistory));
  SaveKeyValue("opponent", HistoryText(&SIM_Fundraising::GetOpponentHistory));
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot)
    SaveKeyValue(("vacant_timer_" + std::to_string(slot)).c_str(), funds->GetVacancyTimer(slot));
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot) {
    const SIM_Donor* donor = funds->GetDonor(slot);
    if (donor == nullptr) continue;
    SaveString("<donor>");
    SaveKeyValue("slot", slot);
    SaveKeyValue("name", donor->GetName());
    SaveKeyValue("profile", donor->GetPortrait());
    SaveKeyValue("gen", donor->GetGenerosity());
    SaveKeyValue("hap", donor->GetHappiness());
    SaveKeyValue("gender", donor->GetGender());
    const SIM_VoterType* first = donor->GetSympathyGroup1();
    const SIM_VoterType* second = donor->GetSympathyGroup2();
    SaveKeyValue("sym1", first != nullptr ? first->GetName() : std::string());
    SaveKeyValue("sym2", second != nullptr ? second->GetName() : std::string());
    SaveString("</donor>");
  }
  SaveKeyValue("playerdonor", funds->GetPlayerDonations());
  SaveKeyValue("opponentdonor", funds->GetOpponentDonations());
  SaveKeyValue("playerfunds", funds->GetPlayerFunds());
  SaveKeyValue("opponentfunds", funds->GetOpponentFunds());
  const float pull = funds->GetRelativeSpendEffect();
  SaveKeyValue("relspend", std::isfinite(pull) ? pull : 0.0f);
  SaveString("</fundraising>");
  Trace("Save fundraising end");
}

// The funds and donors of the game played before never carry over, even
// into a file without them or a game whose campaign is left out. Each donor
// comes back in its own slot (older files name none: the first free one),
// built from its fields alone: a fresh donor's draws would move the game's
// generators.
void SIM_LoadGame::LoadFundraising() {
  SIM_Fundraising* funds = SIM_GetFundraising();
  funds->Clear();
  if (campaignLeftOut_ || !EnterRecord("fundraising", true)) return;
  // A missing entry of a history reads as 0; those past the last slot are
  // not read.
  const struct {
    const char* name;
    void (SIM_Fundraising::*set)(int32_t, float);
  } kHistories[] = {{"player", &SIM_Fundraising::SetPlayerHistory},
                    {"opponent", &SIM_Fundraising::SetOpponentHistory}};
  for (const auto& history : kHistories) {
    float entries[SIM_Fundraising::kHistorySize];
    LoadFloatList(entries, SIM_Fundraising::kHistorySize, history.name, true);
    for (int32_t i = 0; i < SIM_Fundraising::kHistorySize; ++i)
      (funds->*history.set)(i, entries[i]);
  }
  std::string text;
  int32_t number = 0;
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot)
    funds->SetVacancyTimer(slot,
                           LoadInt(&number, ("vacant_timer_" + std::to_string(slot)).c_str()));
  bool reportedExtra = false;
  while (CheckNextTag("donor")) {
    EnterRecord("donor", false);
    int32_t slot = -1;
    if (CheckNextTag("slot")) {
      LoadInt(&slot, "slot");
      if (slot < 0 || slot >= SIM_Fundraising::kDonorSlots || funds->GetDonor(slot) != nullptr)
        slot = -1;
    }
    for (int32_t free = 0; slot < 0 && free < SIM_Fundraising::kDonorSlots; ++free)
      if (funds->GetDonor(free) == nullptr) slot = free;
    if (slot < 0) {
      if (!reportedExtra) {
        reportedExtra = true;
        TalmericError("Saved donor skipped: every donor slot is taken", __FILE__, __LINE__);
      }
      LeaveRecord();
      continue;
    }
    auto donor = std::make_unique<SIM_Donor>();
    float value = 0.0f;
    LoadString(&text, "name");
    donor->SetName(text);
    LoadString(&text, "profile");
    if (IsBareName(text)) {
      donor->SetPortrait(text);
    } else {
      TalmericWarningF(__FILE__, __LINE__, "Donor portrait [%s] refused: not a bare file name",
                       text.c_str());
    }
    LoadFloat(&value, "gen");
    donor->SetGenerosity(value);
    LoadFloat(&value, "hap");
    donor->SetHappiness(value);
    donor->SetGender(LoadInt(&number, "gender") == SIM_Donor::GENDER_FEMALE
                         ? SIM_Donor::GENDER_FEMALE
                         : SIM_Donor::GENDER_MALE);
    LoadString(&text, "sym1");
    SIM_VoterType* first = FindSympathy(text, "ptype1");
    LoadString(&text, "sym2");
    SIM_VoterType* second = FindSympathy(text, "ptype2");
    donor->SetSympathyGroups(first, second);
    funds->SetDonor(slot, std::move(donor));
    LeaveRecord();
  }
  float value = 0.0f;
  LoadFloat(&value, "playerdonor");
  funds->SetPlayerDonations(value);
  LoadFloat(&value, "opponentdonor");
  funds->SetOpponentDonations(value);
  // Older files keep no funds: the newest history entry stands for them.
  value = funds->GetPlayerHistory(0);
  if (CheckNextTag("playerfunds")) LoadFloat(&value, "playerfunds");
  funds->SetPlayerFunds(value);
  value = funds->GetOpponentHistory(0);
  if (CheckNextTag("opponentfunds")) LoadFloat(&value, "opponentfunds");
  funds->SetOpponentFunds(value);
  // Older files keep no pull: it is worked out from the funds after the load.
  if (CheckNextTag("relspend")) {
    LoadFloat(&value, "relspend");
    if (std::isfinite(value)) funds->SetRelativeSpendEffect(value);
  }
  LeaveRecord();
}
