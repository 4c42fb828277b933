// The turn's view of an effect, shared by the effect's own operations
// (SIM_NeuralEffect.cpp) and the factory's runs over many effects
// (SIM_NeuralFactory.cpp): the compact state the factory lays out, and the
// computations over it. Only those two units include it.
#pragma once

#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

// What the turn needs of one effect, 32 bytes; its output is kept apart in
// a plain array that targets read.
struct SIM_EffectState {
  // The equation's pointer takes 8 bytes on every build, so the state stays
  // 32 bytes, two to a cache line, where a pointer is 4 bytes too.
  union {
    const SIM_NeuralEquation* equation;
    uint64_t equationSlot;
  };
  float multiplier;
  float input;
  float desired;
  // The effect's history block in the factory's compact history array, or
  // -1 while its history is kept in the effect object (no inertia).
  int32_t history;
  // The place of the effect's output in the output array.
  int32_t out;
  uint8_t inertia;
  // Ring head of the effect's history.
  uint8_t head;
  uint8_t flags;
  uint8_t spare;
};
static_assert(sizeof(SIM_EffectState) == 32, "two effect states to a cache line");

// Besides the list flags of SIM_NeuralFactory: the effect was given back,
// and the effect has a delay (its input moves by 1/delay a turn).
constexpr uint8_t kStateDead = 8;
constexpr uint8_t kStateDelayed = 16;
// The equation may have a fault to report (a missing operator, or a named
// operand that may find no neuron); only then is it looked at before its
// result is reused.
constexpr uint8_t kStateMayFault = 32;
// The turn's pass recalculates the effect's host, which pushes its value
// through the effect, before the effect's target (or anyone else) reads the
// output: the step of the turn need not work the output out.
constexpr uint8_t kStateOverwritten = 64;

// NaN becomes 0, then the value is held to -1..1. The loops take it for
// every output, so it is written without a branch where the processor
// allows: a NaN is masked to +0, and max(-1, v), min(1, v) give what the
// comparisons "v < -1 ? -1 : v" and "v > 1 ? 1 : v" give, -0 included.
inline float ClampUnit(float v) {
#if defined(__SSE__)
  const __m128 x = _mm_set_ss(v);
  const __m128 kept = _mm_and_ps(_mm_cmpord_ss(x, x), x);
  return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(1.0f), _mm_max_ss(_mm_set_ss(-1.0f), kept)));
#else
  v = NoNaN(v);
  v = v < -1.0f ? -1.0f : v;
  return v > 1.0f ? 1.0f : v;
#endif
}

#if defined(__SSE2__)
// ClampUnit on four values at once: each lane gives the bits ClampUnit gives
// for it.
inline __m128 ClampUnitFour(__m128 v) {
  const __m128 kept = _mm_and_ps(_mm_cmpord_ps(v, v), v);
  return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_set1_ps(-1.0f), kept));
}
#endif

inline int32_t RingSlot(uint8_t head, int32_t index) {
  const int32_t slot = head + index;
  return slot >= SIM_NeuralEffect::kHistorySize ? slot - SIM_NeuralEffect::kHistorySize : slot;
}

inline uint8_t RingPush(uint8_t head) {
  return head == 0 ? static_cast<uint8_t>(SIM_NeuralEffect::kHistorySize - 1)
                   : static_cast<uint8_t>(head - 1);
}

// What an effect's computation needs of its host, read once per host.
struct SIM_HostView {
  bool active = false;
  uint64_t activeBits = 0;
  bool policy = false;
  float ministerial = 1.0f;
  float implementation = 1.0f;
};

// The last equation result, reused while the same equation meets the same
// input: a voter group's 2000 links all evaluate one equation at one value.
struct SIM_EquationMemo {
  const SIM_NeuralEquation* equation = nullptr;
  uint32_t input = 0;
  float result = 0.0f;
};

// The hot steps are forced inline into the factory's loops; the rare ones
// (inertia, fault reports) stay out of line so the loops stay small.
#define SIM_HOT inline __attribute__((always_inline))
#define SIM_COLD __attribute__((noinline))

// The computations of an effect, shared by the effect's own operations and
// the factory's runs over many effects. Every one is handed the factory's
// arrays; the loops keep them in locals.
struct SIM_EffectKernel {
  static SIM_NeuralEffect& Effect(int32_t slot, const SIM_TurnArrays& a) {
    if (slot < SIM_NeuralFactory::kPoolSize) return a.slots[slot];
    return SIM_GetNeuralFactory()->EffectAt(slot);
  }
  // The effect of a state in the turn's array.
  static SIM_NeuralEffect& Effect(const SIM_EffectState& s, const SIM_TurnArrays& a) {
    return Effect(a.slotOf[&s - a.states], a);
  }

  static SIM_HOT SIM_HostView View(const SIM_Neuron* host) {
    SIM_HostView view;
    if (host == nullptr) return view;
    view.active = host->active_ != 0;
    view.activeBits = host->activeBits_;
    if (host->type_ == SIM_Neuron::NEURON_POLICY && host->policy_ != nullptr) {
      view.policy = true;
      const SIM_Neuron::OutputFactors factors = host->GetOutputFactors();
      view.ministerial = factors.ministerial;
      view.implementation = factors.implementation;
    }
    return view;
  }

  // Each fault once per effect. A fault found during a turn names the data
  // file row the equation came from, as it would have while it was read.
  static SIM_COLD void ReportFaults(const SIM_EffectState& s, const SIM_TurnArrays& a) {
    SIM_NeuralEffect& effect = Effect(s, a);
    const uint8_t fresh = s.equation->faults & ~effect.reported_;
    if (fresh == 0) return;
    effect.reported_ |= fresh;
    std::optional<GContentScope> where;
    if (effect.originFile_ >= 0) {
      where.emplace(SIM_GetNeuralFactory()->originFiles_[effect.originFile_], effect.originLine_);
    }
    if (fresh & SIM_NeuralEquation::FAULT_OPERATOR) {
      TalmericError("unknown operator", __FILE__, __LINE__);
    }
    if (fresh & SIM_NeuralEquation::FAULT_UNBOUND) {
      TalmericAssert(false, __FILE__, __LINE__, "pnamedvar");
    }
  }

  static SIM_HOT float Equation(const SIM_EffectState& s, float x, SIM_EquationMemo& memo,
                                const SIM_TurnArrays& a) {
    const SIM_NeuralEquation* e = s.equation;
    if ((s.flags & kStateMayFault) && e->faults != 0) ReportFaults(s, a);
    const uint32_t bits = sim_equation_detail::Bits(x);
    if (memo.equation == e && memo.input == bits) return memo.result;
    memo.equation = e;
    memo.input = bits;
    memo.result = e->Evaluate(x);
    return memo.result;
  }

  static float* History(const SIM_EffectState& s, const SIM_TurnArrays& a) {
    if (s.history >= 0) return a.histories + s.history * SIM_NeuralEffect::kHistorySize;
    return Effect(s, a).history_;
  }

  // Adds count values to sum one after another, in their order.
  static SIM_HOT float AddInOrder(float sum, const float* values, int32_t count) {
    int32_t i = 0;
    for (; count - i >= 4; i += 4) {
      sum += values[i];
      sum += values[i + 1];
      sum += values[i + 2];
      sum += values[i + 3];
    }
    for (; i < count; ++i) sum += values[i];
    return sum;
  }

  static SIM_COLD float Inertial(const SIM_EffectState& s, uint64_t activeBits,
                                 const SIM_TurnArrays& a) {
    // Turns the host was inactive count as 0, and the sum is still divided
    // by the full inertia. Adding 0 for such a turn is the same as skipping
    // it: the sum starts at +0 and never becomes -0.
    const float* history = History(s, a);
    const int32_t n = s.inertia;
    const int32_t head = s.head;
    const int32_t first = std::min(n, SIM_NeuralEffect::kHistorySize - head);
    const uint64_t turns = (uint64_t{1} << n) - 1;
    uint64_t active = activeBits & turns;
    // A host active through all n turns adds every entry, in the same order.
    if (active == turns) {
      const float sum = AddInOrder(0.0f, history + head, first);
      return AddInOrder(sum, history, n - first) / static_cast<float>(n);
    }
    // Otherwise only the turns it was active, in the same order.
    float sum = 0.0f;
    for (; active != 0; active &= active - 1) {
      const int32_t i = __builtin_ctzll(active);
      sum += history[i < first ? head + i : i - first];
    }
    return sum / static_cast<float>(n);
  }

  // Most effects have no inertia, no delay and nothing to report: the runs
  // take them through a shorter path with the same steps.
  static SIM_HOT bool IsPlain(const SIM_EffectState& s) {
    return s.inertia == 0 && !(s.flags & (kStateDelayed | kStateMayFault));
  }

  // A policy host's factors, then the clamp.
  static SIM_HOT float Finish(float out, const SIM_HostView& host) {
    if (host.policy) {
      out = out * host.ministerial;
      out = out * host.implementation;
    }
    return ClampUnit(out);
  }

#if defined(__SSE2__)
  // Finish for states of one result, four side by side, each output written
  // to its own place: the products, a policy host's factors and the clamps
  // are the one-by-one steps, lane by lane. The states from `i` on are taken
  // four at a time for as long as all four are `alike`; each is first given
  // its input (and, with kPush, its desired input). `lastFour` is the last
  // state four can start at. Returns the first state not taken.
  template <bool kPush, typename Alike>
  static SIM_HOT int32_t FinishFours(SIM_EffectState* states, float* outputs, int32_t i,
                                     int32_t lastFour, float result, float input,
                                     const SIM_HostView& host, Alike alike) {
    // Most runs of one result are short: the fourth state tells before the
    // factors are set up.
    if (i > lastFour || !alike(states[i + 3])) return i;
    const __m128 product = _mm_set1_ps(result);
    const __m128 ministerial = _mm_set1_ps(host.ministerial);
    const __m128 implementation = _mm_set1_ps(host.implementation);
    const __m128 low = _mm_set1_ps(-1.0f);
    const __m128 high = _mm_set1_ps(1.0f);
    const bool policy = host.policy;
    for (; i <= lastFour; i += 4) {
      SIM_EffectState* const s = states + i;
      if (!alike(s[0]) || !alike(s[1]) || !alike(s[2]) || !alike(s[3])) break;
      for (int32_t k = 0; k < 4; ++k) {
        if (kPush) s[k].desired = input;
        s[k].input = input;
      }
      __m128 out = _mm_mul_ps(
          product, _mm_setr_ps(s[0].multiplier, s[1].multiplier, s[2].multiplier, s[3].multiplier));
      if (policy) {
        out = _mm_mul_ps(out, ministerial);
        out = _mm_mul_ps(out, implementation);
      }
      const __m128 kept = _mm_and_ps(_mm_cmpord_ps(out, out), out);
      out = _mm_min_ps(high, _mm_max_ps(low, kept));
      outputs[s[0].out] = _mm_cvtss_f32(out);
      outputs[s[1].out] = _mm_cvtss_f32(_mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1)));
      outputs[s[2].out] = _mm_cvtss_f32(_mm_movehl_ps(out, out));
      outputs[s[3].out] = _mm_cvtss_f32(_mm_shuffle_ps(out, out, _MM_SHUFFLE(3, 3, 3, 3)));
    }
    return i;
  }
#endif

  // The output as the current state gives it: the inertia average or the
  // equation, then a policy host's factors, then the clamp.
  static SIM_HOT float Output(SIM_EffectState& s, const SIM_HostView& host, SIM_EquationMemo& memo,
                              const SIM_TurnArrays& a) {
    float out;
    if (s.inertia >= 1) {
      out = Inertial(s, host.activeBits, a);
    } else if (!host.active) {
      out = 0.0f;
    } else {
      if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
      out = Equation(s, s.input, memo, a) * s.multiplier;
    }
    return Finish(out, host);
  }

  static SIM_HOT float WithoutInertia(SIM_EffectState& s, const SIM_HostView& host,
                                      SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    if (!host.active) return 0.0f;
    if (SIM_NeuralEffect::FirstCalc || !(s.flags & kStateDelayed)) s.input = s.desired;
    return NoNaN(Equation(s, s.input, memo, a) * s.multiplier);
  }

  static SIM_HOT void Step(SIM_EffectState& s, float& output, const SIM_HostView& host,
                           SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    MoveInput(s, a);
    output = Output(s, host, memo, a);
    Record(s, host, memo, a);
  }

  // The step without its output, for an effect whose output the pass
  // overwrites before it is read: the input and the inertia's record move
  // all the same. Outside a new game's first calculation only, when the
  // output would have changed nothing else of the state.
  static SIM_HOT void StepWithoutOutput(SIM_EffectState& s, const SIM_HostView& host,
                                        SIM_EquationMemo& memo, const SIM_TurnArrays& a) {
    MoveInput(s, a);
    Record(s, host, memo, a);
  }

  static SIM_HOT void MoveInput(SIM_EffectState& s, const SIM_TurnArrays& a) {
    // The input follows the host by at most 1/delay a turn; a delay of 0
    // gives an unbounded step.
    if (s.desired != s.input) {
      if (!(s.flags & kStateDelayed)) {
        s.input = s.desired;
      } else {
        const float step = 1.0f / static_cast<float>(Effect(s, a).delay_);
        if (s.desired > s.input) {
          const float moved = s.input + step;
          s.input = moved < s.desired ? moved : s.desired;
        } else {
          const float moved = s.input - step;
          s.input = moved > s.desired ? moved : s.desired;
        }
      }
    }
  }

  static SIM_HOT void Record(SIM_EffectState& s, const SIM_HostView& host, SIM_EquationMemo& memo,
                             const SIM_TurnArrays& a) {
    if (s.inertia >= 1) {
      const float record = WithoutInertia(s, host, memo, a);
      s.head = RingPush(s.head);
      History(s, a)[s.head] = record;
    }
  }

  // A laid-out run's parts no longer hold (an effect of it was given back,
  // changed list, target or plainness): it is taken effect by effect until
  // the next layout.
  static void Unsort(int32_t state);

  // The runs of the turn over the states [begin, end) of one host, in
  // order. One by one: any state, as listed and live.
  static SIM_HOT void StepOneByOne(SIM_EffectState* states, float* outputs, int32_t begin,
                                   int32_t end, uint8_t listFlag, uint8_t overwritten,
                                   const SIM_HostView& host, SIM_EquationMemo& memo,
                                   const SIM_TurnArrays& a) {
    for (int32_t i = begin; i < end; ++i) {
      SIM_EffectState& s = states[i];
      if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
      if (s.flags & overwritten) {
        if (IsPlain(s)) {
          s.input = s.desired;
        } else {
          StepWithoutOutput(s, host, memo, a);
        }
        continue;
      }
      if (IsPlain(s)) {
        // Without a delay the input takes the desired value at once.
        s.input = s.desired;
        const float out = host.active ? Equation(s, s.input, memo, a) * s.multiplier : 0.0f;
        outputs[s.out] = Finish(out, host);
        continue;
      }
      Step(s, outputs[s.out], host, memo, a);
    }
  }

  // StepOneByOne, with nothing overwritten, for the states of a run its host
  // pushed through since anything was touched, seen the same but for the
  // turns it was active, `pushedBits` at the push. An inertia's average
  // reads the history, which only a step records into, and the turns its
  // host was active: where those turns are the same, the push's output is
  // what the step's would be.
  static SIM_HOT void StepAfterPush(SIM_EffectState* states, float* outputs, int32_t begin,
                                    int32_t end, uint8_t listFlag, uint64_t pushedBits,
                                    const SIM_HostView& host, SIM_EquationMemo& memo,
                                    const SIM_TurnArrays& a) {
    const uint64_t moved = pushedBits ^ host.activeBits;
    for (int32_t i = begin; i < end; ++i) {
      SIM_EffectState& s = states[i];
      if ((s.flags & (listFlag | kStateDead)) != listFlag) continue;
      if (s.inertia >= 1 && (moved & ((uint64_t{1} << s.inertia) - 1)) == 0) {
        StepWithoutOutput(s, host, memo, a);
        continue;
      }
      StepOneByOne(states, outputs, i, i + 1, listFlag, 0, host, memo, a);
    }
  }

  // Plain states whose output the pass overwrites: the input takes the
  // desired value, four to a turn of the loop.
  static SIM_HOT void MoveInputs(SIM_EffectState* states, int32_t begin, int32_t end) {
#pragma GCC unroll 4
    for (int32_t i = begin; i < end; ++i) states[i].input = states[i].desired;
  }

  // A state that takes the same equation at the same input as the one
  // before it.
  static SIM_HOT bool SameStep(const SIM_EffectState& s, const SIM_NeuralEquation* equation,
                               uint32_t bits) {
    return s.equation == equation && sim_equation_detail::Bits(s.desired) == bits;
  }

  // Plain states of a run that holds: the step of each, as above.
  static SIM_HOT void StepPlain(SIM_EffectState* states, float* outputs, int32_t begin, int32_t end,
                                const SIM_HostView& host, SIM_EquationMemo& memo) {
    if (!host.active) {
      const float out = Finish(0.0f, host);
      for (int32_t i = begin; i < end; ++i) {
        states[i].input = states[i].desired;
        outputs[states[i].out] = out;
      }
      return;
    }
    // States that follow with the same equation and the same input take the
    // same result: the inner loop calls nothing, so it keeps its values in
    // registers.
#if defined(__SSE2__)
    const int32_t lastFour = end - 4;
#endif
    for (int32_t i = begin; i < end;) {
      const SIM_NeuralEquation* const equation = states[i].equation;
      const uint32_t bits = sim_equation_detail::Bits(states[i].desired);
      if (memo.equation != equation || memo.input != bits) {
        memo.equation = equation;
        memo.input = bits;
        memo.result = equation->Evaluate(states[i].desired);
      }
      const float result = memo.result;
      const float input = states[i].desired;
#if defined(__SSE2__)
      i = FinishFours<false>(
          states, outputs, i, lastFour, result, input, host,
          [equation, bits](const SIM_EffectState& s) { return SameStep(s, equation, bits); });
#endif
      for (; i < end && SameStep(states[i], equation, bits); ++i) {
        SIM_EffectState& s = states[i];
        s.input = input;
        outputs[s.out] = Finish(result * s.multiplier, host);
      }
    }
  }

  // The same view of a host, to the bit.
  static bool SameView(const SIM_HostView& a, const SIM_HostView& b) {
    return a.active == b.active && a.policy == b.policy &&
           sim_equation_detail::Bits(a.ministerial) == sim_equation_detail::Bits(b.ministerial) &&
           sim_equation_detail::Bits(a.implementation) ==
               sim_equation_detail::Bits(b.implementation);
  }

  // An equation that reads no neuron gives the same value at the same input.
  static SIM_HOT bool ReadsNoNeuron(const SIM_NeuralEquation* e) {
    uint32_t named;
    static_assert(sizeof(e->named) == sizeof(named), "four operands");
    std::memcpy(&named, e->named, sizeof(named));
    return named == 0;
  }

  // StepPlain for a run whose outputs were worked out for its active host,
  // seen the same, with nothing touched since: each input already is the
  // desired value and each output what the step gives, so only the states
  // whose equation reads a neuron, which may have moved since, are stepped.
  static SIM_HOT void StepPlainKept(SIM_EffectState* states, float* outputs, int32_t begin,
                                    int32_t end, const SIM_HostView& host, SIM_EquationMemo& memo) {
    if (!host.active) {
      StepPlain(states, outputs, begin, end, host, memo);
      return;
    }
    for (int32_t i = begin; i < end;) {
      if (ReadsNoNeuron(states[i].equation)) {
        ++i;
        continue;
      }
      int32_t j = i + 1;
      while (j < end && !ReadsNoNeuron(states[j].equation)) ++j;
      StepPlain(states, outputs, i, j, host, memo);
      i = j;
    }
  }

  // A host's new value into any states of its run, one by one.
  static SIM_HOT void PushOneByOne(SIM_EffectState* states, float* outputs, int32_t begin,
                                   int32_t end, float desired, const SIM_HostView& host,
                                   const SIM_TurnArrays& a) {
    SIM_EquationMemo memo;
    // Every plain effect of the run evaluates at the same input: one result
    // per equation.
    const SIM_NeuralEquation* plainEquation = nullptr;
    float plainResult = 0.0f;
    for (int32_t i = begin; i < end; ++i) {
      SIM_EffectState& s = states[i];
      s.desired = desired;
      if (IsPlain(s)) {
        float out = 0.0f;
        if (host.active) {
          s.input = desired;
          if (s.equation != plainEquation) {
            plainEquation = s.equation;
            plainResult = plainEquation->Evaluate(desired);
          }
          out = plainResult * s.multiplier;
        }
        outputs[s.out] = Finish(out, host);
        continue;
      }
      outputs[s.out] = Output(s, host, memo, a);
    }
  }

  // Plain states of a run that holds: as above, with no test per state.
  static SIM_HOT void PushPlain(SIM_EffectState* states, float* outputs, int32_t begin, int32_t end,
                                float desired, const SIM_HostView& host) {
    if (!host.active) {
      const float out = Finish(0.0f, host);
      for (int32_t i = begin; i < end; ++i) {
        states[i].desired = desired;
        outputs[states[i].out] = out;
      }
      return;
    }
    // One result per equation; the inner loop calls nothing, so it keeps its
    // values in registers.
#if defined(__SSE2__)
    const int32_t lastFour = end - 4;
#endif
    for (int32_t i = begin; i < end;) {
      const SIM_NeuralEquation* const equation = states[i].equation;
      const float result = equation->Evaluate(desired);
#if defined(__SSE2__)
      i = FinishFours<true>(
          states, outputs, i, lastFour, result, desired, host,
          [equation](const SIM_EffectState& s) { return s.equation == equation; });
#endif
      if (!host.policy) {
        for (; i < end && states[i].equation == equation; ++i) {
          SIM_EffectState& s = states[i];
          s.desired = desired;
          s.input = desired;
          outputs[s.out] = ClampUnit(result * s.multiplier);
        }
      } else {
        for (; i < end && states[i].equation == equation; ++i) {
          SIM_EffectState& s = states[i];
          s.desired = desired;
          s.input = desired;
          outputs[s.out] = Finish(result * s.multiplier, host);
        }
      }
    }
  }
};
