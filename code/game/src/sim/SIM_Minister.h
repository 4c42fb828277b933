// A minister: a politician who can run one ministry (a policy group). The
// neuron's value is how content the minister is, fed by the mood of its two
// sympathy groups. Around it the minister carries the cabinet's rules: a
// suitability for every ministry, experience that grows in office, loyalty
// that rises while content and drains otherwise, an effectiveness that
// scales the ministry's policies, a share of the government's political
// capital, the threat of resignation, and what firing or losing it costs.
#pragma once

#include "SIM_MinisterPortrait.h"
#include "SIM_Neuron.h"
#include "SIM_SympathyBase.h"

#include <cstdint>
#include <string>
#include <vector>

class SIM_Grudge;
class SIM_PolicyGroup;

class SIM_Minister : public SIM_Neuron, public SIM_SympathyBase {
 public:
  // Where the minister stands; gone and fired are final.
  enum STATUS : int32_t {
    STATUS_AVAILABLE = 0,
    STATUS_IN_OFFICE = 1,
    // Resigned, or dropped from the pool by the churn.
    STATUS_GONE = 2,
    STATUS_FIRED = 3
  };
  enum GENDER : int32_t { GENDER_MALE = 0, GENDER_FEMALE = 1 };

  // The minister's fitness for one ministry, 0..1.
  struct SIM_PolicyGroupSuitability {
    SIM_PolicyGroup* group = nullptr;
    float suitability = 0.0f;
  };

  // The posts the cabinet screens show the minister wanting.
  static constexpr int32_t kTopSuitabilities = 3;
  // Names drawn before a taken one is given a number.
  static constexpr int32_t kMaxNameDraws = 1000;
  // A low-loyalty warning waits until more than this many turns have passed
  // since the last.
  static constexpr int32_t kTurnsBetweenWarnings = 3;
  // A sympathy group below this mood makes the minister's supporters unhappy.
  static constexpr float kUnhappySupportersBelow = -0.4f;
  // Chances from the simulation's table at creation.
  static constexpr float kMaleChance = 0.5f;
  static constexpr float kDarkSkinChance = 0.3f;
  // The contentment the two groups' moods are added to (it runs 0..1).
  static constexpr float kBaseContentment = 0.5f;
  // The event that reports a resignation.
  static constexpr const char* kResignationEvent = "_MinisterialResignation";
  // Scripts run when a minister is fired; the campaign's own, from the
  // campaign mod's folder, when a minister is fired or resigns.
  static constexpr const char* kFireScript = "data/simulation/scripts/fire_minister.txt";
  static constexpr const char* kCampaignFireScript =
      "/data/simulation/scripts/elect_fire_minister.txt";
  static constexpr const char* kCampaignResignScript =
      "/data/simulation/scripts/elect_minister_resign.txt";

  // Type 15, contentment 0..1 from a base of 0.5, inputs added; available;
  // registered with the simulation. The manager initialises it next, or a
  // saved game fills it.
  SIM_Minister();
  // Leaves the simulation; its sympathy grudges are left to the grudges'
  // own release.
  ~SIM_Minister() override;

  // A new random minister: gender, skin, name, experience, loyalty,
  // volatility, campaign value, suitabilities, sympathies, voter inputs and
  // face, in that order of draws.
  void Initialise();
  // A full name no other minister of the game has.
  void ChooseName();
  // A fitness for every ministry, in the ministries' order.
  void RandomiseSuitabilities();
  // Sorts the fitnesses best first (equal ones keep their order) and takes
  // the three best ministries.
  void ChooseTopSuitabilities();
  // The fitness for the ministry; a ministry the minister has none for is
  // reported once and reads 0.
  float GetSuitability(const SIM_PolicyGroup* group) const;
  // Effectiveness and effect multiplier for the post held; nothing without.
  void CalculateEffectiveness();

  // Takes the post (the caller tells the ministry), or with null leaves it
  // quietly (the status stays).
  void SetCurrentJob(SIM_PolicyGroup* group);
  // Leaves office without consequences: available again.
  void Reshuffle();
  // Leaves office with consequences. The cabinet screen fires, having paid
  // the price; the manager's turn accepts a resignation.
  void Fire();
  void Resign();
  // The turn in office: experience, loyalty, effectiveness, resignation.
  void NextTurn();
  void ProcessExperience();
  void ProcessLoyalty();
  void ConsiderResignation();
  // Loyalty moved and held to 0..1.
  void AdjustLoyalty(float amount);

  // Either sympathy group is in a foul mood.
  bool AreSupportersUnhappy() const;
  // The grudge is one of the two boosts this minister gives its groups.
  bool IsMinisterialGrudge(const SIM_Grudge* grudge) const;
  // The capital the minister brings in a turn, never below 1.
  float GetPoliticalCapital() const;
  // The price of firing: the capital times the tuned multiplier, truncated.
  int32_t GetFireCost() const;

  // The two inputs from the sympathy groups into the contentment.
  void AddVoterInputs();
  // The two boosts the minister gives its groups while in office, and their
  // end.
  void AddVoterInfluences();
  void RemoveVoterInfluences();

  // The texts of the resignation's report item: the title with the post's
  // cabinet title, and the description (why and who) with the full name.
  std::string GetResignationGUIName() const;
  std::string GetResignationDescription() const;

  // After a saved game is read: the inputs again, each carrying its group's
  // current mood.
  void PostLoad();

  // The loyalty at or below which a minister is angry; the zero point of
  // political capital.
  static float ResignThreshold();

  // ---- Fields (saved games read and write them) ---------------------------
  const std::string& GetFullName() const { return fullName_; }
  void SetFullName(const std::string& name) { fullName_ = name; }
  float GetExperience() const { return experience_; }
  void SetExperience(float experience) { experience_ = experience; }
  float GetLoyalty() const { return loyalty_; }
  void SetLoyalty(float loyalty) { loyalty_ = loyalty; }
  float GetVolatility() const { return volatility_; }
  void SetVolatility(float volatility) { volatility_ = volatility; }
  float GetCampaignValue() const { return campaignValue_; }
  void SetCampaignValue(float value) { campaignValue_ = value; }
  STATUS GetStatus() const { return status_; }
  void SetStatus(STATUS status) { status_ = status; }
  GENDER GetGender() const { return gender_; }
  void SetGender(GENDER gender) { gender_ = gender; }
  // 1: light skin and hair colours; 0: the dark lists. Only a new face
  // reads it (a saved game keeps the face).
  int32_t GetSkinFlag() const { return skin_; }
  void SetSkinFlag(int32_t skin) { skin_ = skin; }
  int32_t GetLastWarningTurn() const { return lastWarningTurn_; }
  void SetLastWarningTurn(int32_t turn) { lastWarningTurn_ = turn; }
  SIM_PolicyGroup* GetCurrentJob() const { return currentJob_; }
  // A saved game's post, with none of taking office's consequences: the
  // boosts it gave come back with the grudges.
  void RestoreJob(SIM_PolicyGroup* group) { currentJob_ = group; }
  float GetEffectiveness() const { return effectiveness_; }
  float GetEffectMultiplier() const { return effectMultiplier_; }
  SIM_PolicyGroup* GetTopSuitability(int32_t rank) const;
  const std::vector<SIM_PolicyGroupSuitability>& GetSuitabilities() const { return suitabilities_; }
  void SetSuitabilities(const std::vector<SIM_PolicyGroupSuitability>& suitabilities) {
    suitabilities_ = suitabilities;
  }
  SIM_Grudge* GetSympathyGrudge1() const { return sympathyGrudge1_; }
  SIM_Grudge* GetSympathyGrudge2() const { return sympathyGrudge2_; }
  // A saved game hands each loaded boost back to its minister.
  void SetSympathyGrudges(SIM_Grudge* first, SIM_Grudge* second) {
    sympathyGrudge1_ = first;
    sympathyGrudge2_ = second;
  }
  SIM_MinisterPortrait& GetPortrait() { return portrait_; }
  const SIM_MinisterPortrait& GetPortrait() const { return portrait_; }

 private:
  // The grudge one of the sympathy groups takes when the minister leaves.
  void LeaveGrudge(const char* nameKey, float value, float decay) const;
  // Every minister in office takes the shock of a colleague leaving.
  static void ShockCabinet(float change);
  // The campaign's script of the departure, from the campaign's folder.
  static void RunCampaignScript(const char* relative);

  SIM_PolicyGroup* topSuitabilities_[kTopSuitabilities] = {};
  std::string fullName_;
  float experience_ = 0.0f;
  float effectiveness_ = 0.0f;
  float effectMultiplier_ = 0.0f;
  SIM_Grudge* sympathyGrudge1_ = nullptr;  // owned by the grudge manager
  SIM_Grudge* sympathyGrudge2_ = nullptr;  // owned by the grudge manager
  SIM_PolicyGroup* currentJob_ = nullptr;  // not owned
  GENDER gender_ = GENDER_MALE;
  int32_t skin_ = 1;
  float loyalty_ = 0.0f;
  float volatility_ = 0.0f;
  float campaignValue_ = 0.0f;
  STATUS status_ = STATUS_AVAILABLE;
  int32_t lastWarningTurn_ = 0;
  std::vector<SIM_PolicyGroupSuitability> suitabilities_;
  SIM_MinisterPortrait portrait_;
  // Ministries already reported as having no suitability.
  mutable std::vector<const SIM_PolicyGroup*> reportedMissing_;
};
