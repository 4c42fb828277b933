// Something that befalls the country without the player's choice: a neuron
// whose value rises with the conditions that provoke it. The most pressing
// event fires every few turns once its value is high enough; any event can
// also be fired by name (scripts, the credit rating, a resignation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SIM_Neuron.h"

class SIM_Issue;

class SIM_Event : public SIM_Neuron {
 public:
  // A display name that marks an event whose texts the firing code writes.
  static constexpr const char* kDynamicName = "<dynamic>";

  SIM_Event();
  ~SIM_Event() override;

  // Registers the event and reads its file: [config], the language copy's
  // texts, [influences], then [prereqs].
  void Initialise(const std::string& path);
  // Wires each influence once every neuron of the game exists.
  void ResolveConnections();
  // True when every prerequisite names an active mission option.
  bool EventPreReqsMet() const;
  // Runs the event's script and puts it in the quarterly report; neither the
  // change log nor the manager's gap is touched here.
  SIM_Issue* Trigger();

  const std::string& GetSound() const { return sound_; }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(const std::string& text) { description_ = text; }
  const std::string& GetTexture() const { return texture_; }
  // A donor's coming or going shows the donor's picture.
  void SetTexture(const std::string& texture) { texture_ = texture; }
  const std::string& GetOnImplement() const { return onImplement_; }
  const std::vector<std::string>& GetInfluences() const { return influences_; }
  const std::vector<std::string>& GetPrerequisites() const { return prerequisites_; }
  bool IsTriggered() const { return triggered_; }
  void SetTriggered(bool triggered) { triggered_ = triggered; }
  int32_t GetMinimumTurn() const { return minimumTurn_; }
  bool IsSpecial() const { return special_; }
  const std::string& GetPath() const { return path_; }

 private:
  std::string sound_;
  std::vector<std::string> influences_;
  std::vector<int32_t> influenceLines_;
  std::vector<std::string> prerequisites_;
  std::string description_;
  std::string texture_;
  std::string onImplement_;
  bool triggered_ = false;
  int32_t minimumTurn_ = 0;
  bool special_ = false;
  std::string path_;
};
