// The pool the voters come from: voters are handed out and returned, never
// allocated one by one.
#pragma once

class SIM_VoterFactory {
 public:
  // Returns every voter to the pool.
  void Clear();
};

// The single SIM_VoterFactory, created on first use.
SIM_VoterFactory* SIM_GetVoterFactory();
