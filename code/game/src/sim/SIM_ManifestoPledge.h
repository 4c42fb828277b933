// One manifesto pledge: a promise to move a policy or a statistic by a fixed
// fraction before the election after next. Offered in the turn before an
// election, made by the player for political capital (the groups it pleases
// warm to it at once), and judged when it falls due: a broken pledge turns
// the groups it touched against the government.
#pragma once

#include <cstdint>
#include <string>

class SIM_Neuron;

class SIM_ManifestoPledge {
 public:
  // What was promised. Only raises and cuts are ever offered; the others
  // come from saved games and count as kept.
  enum PLEDGETYPE : int32_t {
    PLEDGE_DONT_LOWER = 0,
    PLEDGE_DONT_RAISE = 1,
    PLEDGE_LOWER = 2,
    PLEDGE_RAISE = 3,
    PLEDGE_NONE = 4
  };
  enum STATUS : int32_t { STATUS_MADE = 0, STATUS_OFFERED = 1, STATUS_JUDGED = 2 };

  virtual ~SIM_ManifestoPledge() = default;

  // The political capital one pledge costs, in whole points.
  static int32_t GetCost();

  // Main thread: the offered pledge becomes a made one, judged at the end
  // of the term after the coming election, and moves to the made list; the
  // groups it pleases take their grudges and the capital is paid. A pledge
  // whose target is gone is reported and not made (false).
  bool MakePledge();
  // The value the pledge promises, made from the target at that value: a
  // raise or a cut moves it by the amount; any other keeps the promised
  // value. Cut to two decimals.
  float PromiseFrom(float value) const;
  // Whether the target stands where it was promised (any type but a raise
  // or a cut counts as kept). A missing target is reported and counts as
  // kept.
  bool PledgeMet() const;
  // The grudges of a pledge just made, on every voter group the target
  // moves.
  void ApplyPledgeEffects();
  // The share of a group's gain from a pledge just made that it keeps as a
  // grudge in the pledge's favour.
  static float GetMadeEffectScale();
  // A made pledge counts down; the turn it falls due it is judged and the
  // answer is false, so the manifesto removes it.
  bool NextTurn();
  // Judges a pledge that fell due: a kept one runs the campaign's script; a
  // broken one also leaves grudges and cynicism with the groups it touched.
  // A pledge whose target is gone is reported and judged no way at all.
  void Evaluate();

  // The policy or statistic the pledge is about, or null (no report).
  SIM_Neuron* FindTarget() const;

  const std::string& GetTarget() const { return target_; }
  void SetTarget(const std::string& target) { target_ = target; }
  int32_t GetType() const { return type_; }
  void SetType(int32_t type) { type_ = type; }
  float GetAmount() const { return amount_; }
  void SetAmount(float amount) { amount_ = amount; }
  int32_t GetTurns() const { return turns_; }
  void SetTurns(int32_t turns) { turns_ = turns; }
  float GetImpact() const { return impact_; }
  void SetImpact(float impact) { impact_ = impact; }
  float GetInitialValue() const { return initialValue_; }
  void SetInitialValue(float value) { initialValue_ = value; }
  float GetTargetValue() const { return targetValue_; }
  void SetTargetValue(float value) { targetValue_ = value; }
  int32_t GetStatus() const { return status_; }
  void SetStatus(int32_t status) { status_ = status; }

 private:
  std::string target_;
  int32_t type_ = PLEDGE_NONE;
  float amount_ = 0.0f;
  int32_t turns_ = 0;
  float impact_ = 0.0f;
  float initialValue_ = 0.0f;
  float targetValue_ = 0.0f;
  int32_t status_ = STATUS_OFFERED;
};
