// The pool the voters come from: exactly 2000 voters made once, handed out
// in order and returned all at once, never allocated one by one. A voter
// keeps its address for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SIM_Voter;

class SIM_VoterFactory {
 public:
  static constexpr int32_t kPoolSize = 2000;

  SIM_VoterFactory();
  ~SIM_VoterFactory();
  SIM_VoterFactory(const SIM_VoterFactory&) = delete;
  SIM_VoterFactory& operator=(const SIM_VoterFactory&) = delete;

  // The next free voter, ready for a new life; null (and reported) once all
  // 2000 are out.
  SIM_Voter* CreateVoter();
  // Returns every voter to the pool; the next one handed out is the first.
  void Clear();

  int32_t CountInUse() const { return handedOut_; }
  // The pool's voter at an index, in use or not.
  SIM_Voter* GetVoter(int32_t index) const;

 private:
  std::unique_ptr<SIM_Voter[]> voters_;
  std::vector<uint8_t> inUse_;
  int32_t handedOut_ = 0;
};

// The single SIM_VoterFactory, created on first use and never destroyed:
// voters are neurons that groups link to, and whatever order the statics
// die in at exit, a group must find its voters still there when it unlinks.
SIM_VoterFactory* SIM_GetVoterFactory();
