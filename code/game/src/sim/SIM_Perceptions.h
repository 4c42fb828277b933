// The electorate's three perceptions of the government (trust, strength,
// compassion). They exist in every game; the simulation makes them right
// after its global neurons and lets them go with them.
#pragma once

class SIM_Perceptions {
 public:
  virtual ~SIM_Perceptions() = default;

  // Creates the three perceptions and registers them with the simulation.
  void Initialise();
  // Unregisters and deletes the three perceptions.
  void Release();
  // The quarter's drift of the perceptions (campaign content only).
  void NextTurn();
  // After a saved game is read: the pull on approval again.
  void PostLoad();

  // The perceptions' pull on every voter's approval while the campaign
  // content is on; nothing until they are built.
  float GetImpact() const { return impact_; }

 private:
  float impact_ = 0.0f;
};

// The single SIM_Perceptions, created on first use.
SIM_Perceptions* SIM_GetPerceptions();
