/*
 * Hands out voters by a rising count: slots below it are out, the rest are free, and only Clear
 * lowers it.
 */
#include "SIM_VoterFactory.h"

#include "SIM_Voter.h"
#include "app_assert.h"

#include <algorithm>

SIM_VoterFactory::SIM_VoterFactory() : voters_(new SIM_Voter[kPoolSize]), inUse_(kPoolSize, 0) {}

SIM_VoterFactory::~SIM_VoterFactory() = default;

SIM_Voter* SIM_VoterFactory::CreateVoter() {
  // The last voter leaves at count 1999; the next call finds 2000 and leaves the count alone.
  if (handedOut_ >= kPoolSize) {
    TalmericError("Factory ran out of voetrs", __FILE__, __LINE__);
    return nullptr;
  }
  const int32_t index = handedOut_++;
  inUse_[static_cast<size_t>(index)] = 1;
  SIM_Voter* voter = &voters_[index];
  voter->OnConstruction();
  return voter;
}

void SIM_VoterFactory::Clear() {
  // Covers the whole pool, so OnDestruction must also cope with voters never handed out.
  for (int32_t i = 0; i < kPoolSize; ++i) voters_[i].OnDestruction();
  std::fill(inUse_.begin(), inUse_.end(), 0);
  handedOut_ = 0;
}

SIM_Voter* SIM_VoterFactory::GetVoter(int32_t index) const {
  if (index < 0 || index >= kPoolSize) return nullptr;
  return &voters_[index];
}

SIM_VoterFactory* SIM_GetVoterFactory() {
  static SIM_VoterFactory* const factory = new SIM_VoterFactory();
  return factory;
}
