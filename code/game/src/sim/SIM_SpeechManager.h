// The campaign's speeches: soundbytes offered, a speech given, its appeal
// to the voter groups.
#pragma once

class SIM_SpeechManager {
 public:
  virtual ~SIM_SpeechManager() = default;

  // The quarter's step of the speeches (campaign content only).
  void NextTurn();
};

// The single SIM_SpeechManager, created on first use.
SIM_SpeechManager* SIM_GetSpeechManager();
