// The electorate's three perceptions of the leader: trustworthiness,
// strength and compassion. Each is a neuron of the network between 0 and 1,
// fed by whatever the content connects to it and run with the rest of the
// network every turn. They exist in every game: the simulation makes them
// right after its global neurons and lets them go with them. With the
// campaign content their sum, scaled, is the impact every voter adds to its
// approval.
#pragma once

#include "SIM_Neuron.h"

#include <cstdint>
#include <memory>
#include <string>

class SIM_Perception : public SIM_Neuron {
 public:
  // Where a new perception starts, and how far its made-up past strays.
  static constexpr float kStartValue = 0.5f;
  static constexpr float kHistorySpread = 0.02f;

  // Active and visible between 0 and 1, at its start value with a past
  // drawn around it from the simulation's random table.
  SIM_Perception();

  // As every neuron's: the perception has no rules of its own.
  float CalculateValue() override;

  const std::string& GetDescription() const { return description_; }
  void SetDescription(const std::string& text) { description_ = text; }
  const std::string& GetImage() const { return image_; }
  void SetImage(const std::string& image) { image_ = image; }
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

 private:
  std::string description_;
  std::string image_;
  int32_t index_ = 0;
};

class SIM_Perceptions {
 public:
  enum PERCEPTIONS : int32_t {
    PERCEPT_TRUST = 0,
    PERCEPT_STRENGTH = 1,
    PERCEPT_COMPASSION = 2,
    PERCEPT_COUNT = 3
  };

  SIM_Perceptions();
  virtual ~SIM_Perceptions();
  SIM_Perceptions(const SIM_Perceptions&) = delete;
  SIM_Perceptions& operator=(const SIM_Perceptions&) = delete;

  // Creates the three perceptions and registers them with the simulation.
  void Initialise();
  // Unregisters and deletes the three perceptions; the impact is 0 again,
  // as at start-up, so the next game starts from nothing of this one's.
  void Release();
  // The perceptions' sum times the tuning constant, within -1..1.
  void CalculateImpact();
  // After the turn's simulation (campaign content only).
  void NextTurn();
  // After a saved game is read (campaign content only).
  void PostLoad();

  // The picture of the perception of that index ("" for no such index),
  // whether or not the perceptions exist.
  static const char* ImageName(int32_t index);
  // The perception of that index, or null (none made, or no such index).
  SIM_Perception* GetPerception(int32_t index) const;
  // Brings one perception up to date at once after its inputs changed.
  void Recalculate(int32_t index);
  // With the campaign content on: runs its script at that path when it ships
  // one, then brings the perception up to date, so the voters see at once
  // what the script did, or the deed itself, script or not.
  void RunCampaignScript(const char* relative, int32_t index);

  // The perceptions' pull on every voter's approval while the campaign
  // content is on.
  float GetImpact() const { return impact_; }

 private:
  std::unique_ptr<SIM_Perception> perceptions_[PERCEPT_COUNT];
  float impact_ = 0.0f;
};

// The single SIM_Perceptions, created on first use.
SIM_Perceptions* SIM_GetPerceptions();
