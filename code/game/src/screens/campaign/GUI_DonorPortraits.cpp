#include "GUI_DonorPortraits.h"

#include "GFileList.h"
#include "GRandom.h"
#include "GSettings.h"
#include "SIM_Fundraising.h"

#include <cstdio>
#include <memory>

namespace {

const char kCampaignEnd[] = "stumpora";
const char kMaleFaces[] = "/data/bitmaps/donors/male/*.png";
const char kFemaleFaces[] = "/data/bitmaps/donors/female/*.png";
// "don_f_" or "don_m_", a whole number and ".png".
constexpr size_t kNameBytes = 32;

// Made by the first use, on whichever thread creates the first donor; one
// job at a time, so never two at once.
std::unique_ptr<GUI_DonorPortraits> gPool;

bool EndsWithCampaign(const std::string& folder) {
  const size_t length = sizeof(kCampaignEnd) - 1;
  return folder.size() >= length &&
         folder.compare(folder.size() - length, length, kCampaignEnd) == 0;
}

int32_t CountFiles(const std::string& pattern) {
  GFileList files;
  files.AddFiles(pattern);
  return static_cast<int32_t>(files.names.size());
}

bool IsHeld(const std::string& name) {
  SIM_Fundraising* funds = SIM_GetFundraising();
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot) {
    const SIM_Donor* donor = funds->GetDonor(slot);
    if (donor != nullptr && donor->GetPortrait() == name) return true;
  }
  return false;
}

}  // namespace

GUI_DonorPortraits::GUI_DonorPortraits(const std::vector<std::string>& modFolders) {
  for (const std::string& folder : modFolders) {
    if (!EndsWithCampaign(folder)) continue;
    male_ = CountFiles(folder + kMaleFaces);
    female_ = CountFiles(folder + kFemaleFaces);
    if (male_ > 0 || female_ > 0) return;
  }
}

std::string GUI_DonorPortraits::GetNewDonorPortrait(int32_t gender) const {
  const bool female = gender != 0;
  const int32_t count = female ? female_ : male_;
  // A face is only looked at: it draws nothing the game draws.
  int32_t index = GRandom::PresentationChoice(count);
  if (count <= 0) return std::string();
  for (int32_t tried = 0; tried < count; ++tried) {
    char name[kNameBytes];
    std::snprintf(name, sizeof(name), "don_%c_%d.png", female ? 'f' : 'm', index);
    if (!IsHeld(name)) return name;
    index = (index + 1) % count;
  }
  return std::string();
}

GUI_DonorPortraits* GUI_GetDonorPortraits() {
  if (!gPool) gPool = std::make_unique<GUI_DonorPortraits>(GetSettings()->ModFolders());
  return gPool.get();
}

void GUI_ReleaseDonorPortraits() { gPool.reset(); }
