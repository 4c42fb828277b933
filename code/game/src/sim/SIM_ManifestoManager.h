// The campaign's manifesto: in the turn before each election the game offers
// up to ten pledges, the changes to policies in force and to statistics that
// the electorate as a whole would gain most from; the pledges the player
// makes are kept here until they are judged at the election after next.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SIM_ManifestoPledge;
class SIM_Neuron;

class SIM_ManifestoManager {
 public:
  // The most pledges offered at once.
  static constexpr size_t kOfferedPledges = 10;
  // The pledges a player may make for one election (the dialog lets the
  // player make one while fewer than this are made).
  static constexpr int32_t kPledgesPerElection = 4;
  // The offer is drawn up when the election is this many turns away, and
  // stands until the election.
  static constexpr int32_t kOfferTurns = 1;

  SIM_ManifestoManager();
  virtual ~SIM_ManifestoManager();
  SIM_ManifestoManager(const SIM_ManifestoManager&) = delete;
  SIM_ManifestoManager& operator=(const SIM_ManifestoManager&) = delete;

  // A new game, and before a saved game's pledges are read: no pledge
  // offered or made.
  void Initialise();
  // The turn's step (campaign content only, after the countdown moved): the
  // made pledges count down and those due are judged; in the turn before an
  // election a fresh offer is drawn up, the campaign dialog is told and the
  // report gets its manifesto item.
  void NextTurn();
  // A fresh offer: the candidates of the policies in force, then of the
  // statistics, the ten best kept.
  void GeneratePotentialPledges();
  void GeneratePolicyPledges();
  void GenerateSimPledges();
  void ChooseTopTenPotentials();
  // How much the whole electorate would gain if the target's value moved by
  // the relative amount: every voter's change of gain, summed in the voter
  // manager's order. Asserts a target is given.
  float CalculateImpact(SIM_Neuron* target, float amount);
  // Every made pledge counts down; those judged leave the list.
  void UpdateCurrentPledges();
  // The pledges made for the coming election.
  int32_t CountPledgesThisTurn() const;
  // Another pledge may be made for the coming election: fewer than
  // kPledgesPerElection are made and the political capital pays for one.
  bool MayPledgeMore() const;
  void ClearCurrentPledges();
  void ClearPotentialPledges();
  // The offer's order: the greater impact first.
  static bool SortByImpact(const SIM_ManifestoPledge* a, const SIM_ManifestoPledge* b);

  // An offered pledge moves to the made list (the pledge's MakePledge calls
  // this); false when the manifesto does not offer it.
  bool MoveToMade(SIM_ManifestoPledge* pledge);
  // A saved game's pledges, read after Initialise; a made one is linked to
  // its policy or statistic.
  SIM_ManifestoPledge* AddOffered(std::unique_ptr<SIM_ManifestoPledge> pledge);
  SIM_ManifestoPledge* AddMade(std::unique_ptr<SIM_ManifestoPledge> pledge);

  const std::vector<std::unique_ptr<SIM_ManifestoPledge>>& GetOffered() const { return offered_; }
  const std::vector<std::unique_ptr<SIM_ManifestoPledge>>& GetMade() const { return made_; }

 private:
  // One candidate per amount of the target (at most two: a raise and a
  // cut), each kept when its impact is above 0.
  void AddCandidates(SIM_Neuron* target, const int32_t* types, const float* amounts, int count);
  // Deletes the pledges of the list, unlinking made ones from their target.
  void DeletePledges(std::vector<std::unique_ptr<SIM_ManifestoPledge>>* pledges);

  std::vector<std::unique_ptr<SIM_ManifestoPledge>> offered_;
  std::vector<std::unique_ptr<SIM_ManifestoPledge>> made_;
  std::vector<std::unique_ptr<SIM_ManifestoPledge>> candidates_;
  // The voters' memberships while an offer is drawn up (null otherwise).
  struct MembershipTable;
  std::unique_ptr<MembershipTable> memberships_;
};

// The single SIM_ManifestoManager, created on first use.
SIM_ManifestoManager* SIM_GetManifesto();

// A made pledge's target shows it (a policy or a statistic; other neurons
// hold no link); a null pledge clears the link.
void SIM_LinkPledge(SIM_Neuron* target, SIM_ManifestoPledge* pledge);
