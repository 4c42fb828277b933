#include "SIM_SpeechManager.h"

#include "GRandom.h"
#include "GTranslation.h"
#include "IniLoader.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_GrudgeManager.h"
#include "SIM_IssueManager.h"
#include "SIM_Neuron.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <utility>

namespace {

// Political capital paid per speech (whole points).
const SIM_Tuning kSpeechCost("ELECT_CAPITAL_COST_SPEECH");
// The grudge a group keeps per unit of a speech's summed appeal, and how
// fast it fades.
const SIM_Tuning kSpeechEffect("ELECT_SPEECH_EFFECT");
const SIM_Tuning kSpeechDecay("ELECT_SPEECH_DECAY");

// Speech grudges are named this followed by the group's name.
const char kGrudgeName[] = "speech";
// The group of every voter is never the subject of a soundbyte.
const char kEveryone[] = "_All_";

// The text cut to the limit at a character boundary.
std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, SIM_SpeechManager::kMaxOppositeName));
}

}  // namespace

SIM_SpeechManager::SIM_SpeechManager() = default;
SIM_SpeechManager::~SIM_SpeechManager() = default;

void SIM_SpeechManager::LoadOpposites() {
  if (!opposites_.empty()) return;
  const std::string path = SIM_GameState::FindCampaignFile(kOppositesFile);
  if (path.empty()) return;
  IniLoader ini;
  ini.LoadSection(kOppositesSection, path);
  for (const auto& entry : ini.GetEntries())
    opposites_.push_back({Cut(entry->key), Cut(entry->value)});
}

bool SIM_SpeechManager::HasOpposite(const std::string& name) const {
  for (const SpeechOpposite& pair : opposites_)
    if (pair.group == name) return true;
  return false;
}

std::string SIM_SpeechManager::GetOpposite(const std::string& name) const {
  for (const SpeechOpposite& pair : opposites_)
    if (pair.group == name) return pair.opposite;
  return std::string();
}

int32_t SIM_SpeechManager::GetRandomEffect(bool positive, GRandomSequence* draws) const {
  // Every size takes its number from the sequence, so each line of an offer
  // reads the same draw whatever the sizes before it.
  const int32_t r = draws->Choice(kEffectChoices);
  if (positive) return kAppeal;
  const SIM_Neuron* winning = SIM_GetSimulation()->GetGlobal(SIM_Simulation::GLOBAL_WINNING);
  const float w = winning ? winning->GetValue() : 0.0f;
  // The opposite group minds the speech only when the draw, tilted by how
  // well the player is doing, reaches its top: the more the player is
  // winning, the likelier. A "_winning_" outside 0..1 still gives 0 or 1.
  const float scaled = static_cast<float>(r) * (0.5f + w) / 10.0f;
  return scaled >= kAnnoyedFrom ? kAnnoyance : 0;
}

void SIM_SpeechManager::GenerateSoundbytes() {
  LoadOpposites();
  Close();
  // A player who reloads and opens the tab again meets the same offer, and
  // the events and ministers to come are not drawn again by looking.
  GRandomSequence draws(GRandom::GetSeed(), SIM_GameState::GetCurrentTurn());
  const SIM_VoterManager* voters = SIM_GetVoterManager();
  std::vector<SIM_VoterType*> others;
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
    SIM_VoterType* group = voters->GetVoterType(i);
    if (!HasOpposite(group->GetName())) {
      others.push_back(group);
      continue;
    }
    auto soundbyte = std::make_unique<SIM_Soundbyte>();
    soundbyte->group = group;
    soundbyte->opposite = voters->GetVoterTypeByName(GetOpposite(group->GetName()));
    TalmericAssert(soundbyte->opposite != nullptr, __FILE__, __LINE__, "popp");
    soundbyte->effect = static_cast<float>(GetRandomEffect(true, &draws));
    soundbyte->oppositeEffect = static_cast<float>(GetRandomEffect(false, &draws));
    soundbytes_.push_back(std::move(soundbyte));
  }
  std::vector<std::unique_ptr<SIM_Soundbyte>> oneSided;
  for (SIM_VoterType* group : others) {
    if (group->GetName() == kEveryone) continue;
    auto soundbyte = std::make_unique<SIM_Soundbyte>();
    soundbyte->group = group;
    soundbyte->effect = static_cast<float>(GetRandomEffect(true, &draws));
    oneSided.push_back(std::move(soundbyte));
  }
  for (size_t i = 1; i < oneSided.size(); ++i)
    std::swap(oneSided[i],
              oneSided[static_cast<size_t>(draws.Choice(static_cast<int32_t>(i + 1)))]);
  for (std::unique_ptr<SIM_Soundbyte>& soundbyte : oneSided) {
    if (soundbytes_.size() >= kMaxSoundbytes) break;
    soundbytes_.push_back(std::move(soundbyte));
  }
}

void SIM_SpeechManager::AddEffect(SIM_VoterType* group, float amount, bool positive) {
  const float signedAmount = positive ? amount : -amount;
  for (SpeechEffect& entry : effects_) {
    if (entry.group != group) continue;
    entry.effect += signedAmount;
    return;
  }
  effects_.push_back({group, signedAmount});
}

void SIM_SpeechManager::DeleteEmptyEffects() {
  std::vector<SpeechEffect> kept;
  for (const SpeechEffect& entry : effects_)
    if (entry.effect != 0.0f) kept.push_back(entry);
  effects_.swap(kept);
}

void SIM_SpeechManager::GiveSpeech() {
  ClearEffects();
  for (const SIM_Soundbyte* soundbyte : chosen_) {
    if (soundbyte == nullptr) continue;
    if (soundbyte->group) AddEffect(soundbyte->group, soundbyte->effect, true);
    if (soundbyte->opposite) AddEffect(soundbyte->opposite, soundbyte->oppositeEffect, false);
  }
  DeleteEmptyEffects();
  ApplyGrudges();
  canSpeak_ = false;
  SIM_GetPoliticalCapital()->SpendPoints(GetCost());
}

bool SIM_SpeechManager::MayGiveSpeech() const {
  return canSpeak_ && SIM_GetPoliticalCapital()->GetPoints() >= GetCost();
}

int32_t SIM_SpeechManager::GetCost() {
  return SIM_PoliticalCapital::WholePoints(kSpeechCost.Get());
}

void SIM_SpeechManager::ApplyGrudges() {
  const std::string guiName = GTranslation::GetString("ELECT_SPEECH_GRUDGE");
  for (const SpeechEffect& entry : effects_) {
    const std::string& group = entry.group->GetName();
    SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, kGrudgeName + group, group,
                                             entry.effect * GetEffectScale(), kSpeechDecay.Get());
  }
}

float SIM_SpeechManager::GetEffectScale() { return kSpeechEffect.Get(); }

void SIM_SpeechManager::NextTurn() {
  ResetUsability();
  if (canSpeak_) SIM_GetIssueManager()->AddIssue(this, ISSUE_SPEECH);
}

void SIM_SpeechManager::ResetUsability() {
  const int32_t d = SIM_GetElections()->GetTurnsUntilElection();
  canSpeak_ = d > 0 && d < kSpeechTurns;
}

// A speech given, saved and loaded stays given for the rest of its quarter.
void SIM_SpeechManager::PostLoad() {
  if (!canSpeakRead_) ResetUsability();
  canSpeakRead_ = false;
}

void SIM_SpeechManager::LoadCanSpeak(bool canSpeak) {
  canSpeak_ = canSpeak;
  canSpeakRead_ = true;
}

void SIM_SpeechManager::Initialise() {
  canSpeakRead_ = false;
  canSpeak_ = SIM_GetElections()->GetTurnsUntilElection() <= kNewGameSpeechTurns;
  LoadOpposites();
}

void SIM_SpeechManager::Close() {
  canSpeakRead_ = false;
  soundbytes_.clear();
  chosen_.clear();
  effects_.clear();
}

void Close_wrap(SIM_SpeechManager* manager) {
  if (manager) manager->Close();
}

SIM_SpeechManager* SIM_GetSpeechManager() {
  static SIM_SpeechManager instance;
  return &instance;
}
