// The two voter groups a minister or a campaign donor sympathises with. The
// pair decides whose mood the person follows, whom appointing them pleases
// and whom losing them offends. One rule picks it for ministers and donors
// alike: a plain draw for every ordinary group, three leanings (economic,
// social, income) that favour one side of each pair of opposed groups, and
// strongly felt groups pulling their allies up through the groups' adjusters.
#pragma once

#include <cstdint>
#include <vector>

class SIM_VoterType;

class SIM_SympathyBase {
 public:
  // One candidate of a pick. The group is null for a leaning that names a
  // group the table lacks; such a candidate is passed over.
  struct SIM_Sympathy {
    SIM_VoterType* group = nullptr;
    float weight = 0.0f;
  };

  // The leanings' draws, after one draw for every group that is not derived.
  static constexpr int32_t kLeaningDraws = 3;
  // A candidate heavier than this spreads its group's adjusters.
  static constexpr float kAdjusterWeight = 0.5f;

  // True when the group is one of the two (the same pointer).
  bool Sympathises(const SIM_VoterType* group) const;
  // Replaces both groups by a fresh pick, drawn from the simulation's table.
  void PickSympathies();
  // The same pick from the given draws, in the order the pick takes them:
  // one for every group that is not derived, in the voter manager's order,
  // then the economic, social and income leanings. A draw not given reads 0.
  void PickSympathies(const std::vector<float>& draws);

  SIM_VoterType* GetSympathyGroup1() const { return sympathyGroup1_; }
  SIM_VoterType* GetSympathyGroup2() const { return sympathyGroup2_; }
  // A saved game restores the pair as it was; it is never picked again.
  void SetSympathyGroups(SIM_VoterType* first, SIM_VoterType* second) {
    sympathyGroup1_ = first;
    sympathyGroup2_ = second;
  }

 private:
  SIM_VoterType* sympathyGroup1_ = nullptr;  // not owned
  SIM_VoterType* sympathyGroup2_ = nullptr;  // not owned
};
