// Cynicism: voters distrust a government that reverses itself (a flip-flop:
// cancelling a policy it introduced, bringing back one it cancelled, raising
// a policy it lowered or lowering one it raised) and one whose changes please
// them just before an election or hurt them just after one. Each case leaves
// a grudge on the cynicism neuron of every voter group concerned, which
// lowers that group's happiness.
//
// The rules run on the main thread, between turns, when the policy screens
// report a change; they hold no state of their own.
#pragma once

class SIM_NeuralEffect;
class SIM_Policy;
class SIM_VoterType;

class SIM_Cynicism {
 public:
  virtual ~SIM_Cynicism() = default;

  // A grudge of this strength on the group's cynicism neuron.
  void ApplyEffect(SIM_VoterType* group, float strength);
  // The election is near enough that a gift looks like a bribe.
  bool JustBeforeAnElection() const;
  // The election is recent enough that a cut feels like a betrayal.
  bool JustAfterAnElection() const;
  // Judges one of a changed policy's links into a voter group: what the
  // group is about to gain or lose at the new setting.
  void ApplyCynicism(SIM_NeuralEffect* effect);
  // After a policy was introduced (its entry logged) or cancelled (before
  // its entry is logged): a reversal of a recent opposite change. True when
  // it was one (its penalty applied).
  bool CheckPolicyActivation(SIM_Policy* policy);
  // After a setting was raised or lowered, before the change is logged; the
  // same answer.
  bool CheckPolicyChange(SIM_Policy* policy, bool raised);
  // The penalty of one flip-flop.
  void ApplyFlipFlop(SIM_Policy* policy);
};

// The single SIM_Cynicism, created on first use.
SIM_Cynicism* SIM_GetCynicism();
