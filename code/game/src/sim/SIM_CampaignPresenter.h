// What the game rules ask of the campaign's screens: the manifesto's mark,
// the donors' pictures and the spin results. It does nothing until the
// campaign area installs its own.
#pragma once

#include <cstdint>
#include <string>

class SIM_SpinEvent;

class SIM_CampaignPresenter {
 public:
  virtual ~SIM_CampaignPresenter() = default;

  // New pledges wait to be seen: the campaign dialog marks its manifesto
  // tab until the player opens it.
  virtual void SetManifestoPendingView() {}
  // A new game, or one read from the load screen, has no pledges waiting to
  // be seen: the mark of the game before goes.
  virtual void ClearManifestoPendingView() {}
  // True while new pledges wait to be seen (the next-turn button points to
  // them); none without the campaign's screens.
  virtual bool IsManifestoPendingView() const { return false; }
  // The picture of a new donor of that gender (0 male, 1 female) that no
  // donor holds now; "" when the campaign ships no free picture.
  virtual std::string GetNewDonorPortrait(int32_t /*gender*/) { return std::string(); }
  // The results of a spin just played (its grudge already applied): whether
  // it worked and the perception's value before it.
  virtual void ShowSpinResults(SIM_SpinEvent* /*event*/, bool /*worked*/, float /*oldValue*/) {}
};

// The installed presenter of the campaign, or one that does nothing.
SIM_CampaignPresenter* SIM_GetCampaignPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetCampaignPresenter(SIM_CampaignPresenter* presenter);
