/*
 * Supplies the random colours and layer numbers that ministers' portraits are made of, and knows
 * which image files exist. The first random draw loads the colour lists, the variety counts and
 * the file list; the plain queries do not, and answer from what is already there. Reset empties
 * everything, so the next draw loads it again. PreCacheMinisters stands apart: it has the
 * portraits composed ahead of their first display.
 */
#include "SIM_PortraitManager.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GFileList.h"
#include "IniLoader.h"
#include "SIM_CabinetPresenter.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MinisterPortrait.h"
#include "SIM_Presenter.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstdlib>

namespace {

using PM = SIM_PortraitManager;

// The colour lists' sections, by list.
const char* const kColorSections[PM::kColorListCount] = {
    "skin", "blackskin", "hair", "blackhair", "tie", "shirt", "eyes", "jacket", "femalejacket"};
// The varieties' keys, by part.
const char* const kVarietyKeys[PM::kVarietyCount] = {
    "male_faces",   "male_suits",     "male_glasses", "male_hair",      "female_faces",
    "female_suits", "female_glasses", "female_hair",  "female_earrings"};
// The folders the portrait images are listed from, in this order.
const char* const kImageFolders[] = {
    "data/bitmaps/ministers/female/faces", "data/bitmaps/ministers/female/glasses",
    "data/bitmaps/ministers/female/hair",  "data/bitmaps/ministers/female/suits",
    "data/bitmaps/ministers/male/faces",   "data/bitmaps/ministers/male/glasses",
    "data/bitmaps/ministers/male/hair",    "data/bitmaps/ministers/male/suits"};
const char kImagePattern[] = "/*.dds";

// An enum can hold a value outside its named ones, so every index is checked before it reaches an
// array.
bool IsList(int32_t list) { return list >= 0 && list < PM::kColorListCount; }
bool IsVariety(int32_t variety) { return variety >= 0 && variety < PM::kVarietyCount; }

}  // namespace

void SIM_PortraitManager::Load() {
  // Set whatever the files turn out to hold, so that an empty or absent section is not read again
  // at every draw.
  loaded_ = true;
  for (int32_t list = 0; list < kColorListCount; ++list)
    LoadColors(kColorsFile, kColorSections[list], static_cast<COLORLISTS>(list));
  IniLoader varieties;
  varieties.LoadSection(kVarietiesSection, kColorsFile);
  for (int32_t variety = 0; variety < kVarietyCount; ++variety)
    varieties_[variety] = varieties.GetValueI(kVarietyKeys[variety]);
  // Colours are appended and counts overwritten, but the images are listed only while the list is
  // empty. A reload should therefore go through Reset first, or each colour is listed twice.
  if (validResources_.empty())
    for (const char* folder : kImageFolders) AddValidResources(std::string(folder) + kImagePattern);
}

void SIM_PortraitManager::LoadColors(const std::string& file, const std::string& section,
                                     COLORLISTS list) {
  if (!IsList(list)) return;
  IniLoader ini;
  ini.LoadSection(section, file);
  for (const auto& entry : ini.GetEntries()) {
    // The colour is the entry's key, not its value: a key "200,150,120" gives red 200, green 150
    // and blue 120, made opaque by the fixed alpha.
    std::string key = entry->key;
    key.resize(Utf8CutBytes(key, kMaxColorKey));
    CSV cells;
    cells.Initialise(key.c_str(), ',');
    LibColor colour;
    colour.r = cells.GetNextInt();
    colour.g = cells.GetNextInt();
    colour.b = cells.GetNextInt();
    colour.a = 255;
    colours_[list].push_back(colour);
  }
}

void SIM_PortraitManager::AddValidResources(const std::string& pattern) {
  GFileList files;
  files.AddFiles(pattern);
  for (const std::string& name : files.names) {
    // The two lists grow together, so an index means the same file in both: one as it was listed,
    // the other in lower case for matching.
    validResources_.push_back(name);
    validLowerCase_.push_back(LowerCase(name));
  }
}

// File names are matched without regard to letter case.
bool SIM_PortraitManager::IsValidResource(const std::string& name) const {
  const std::string lower = LowerCase(name);
  auto listed = [this](const std::string& wanted) {
    return std::find(validLowerCase_.begin(), validLowerCase_.end(), wanted) !=
           validLowerCase_.end();
  };
  if (listed(lower)) return true;
  // A name that is not listed gets a second try as a .png: "Hair2.TGA" is looked up as
  // "hair2.tga", then as "hair2.png". Only the last extension is replaced, and a name without a
  // dot simply gains one.
  const size_t dot = lower.find_last_of('.');
  return listed((dot == std::string::npos ? lower : lower.substr(0, dot)) + ".png");
}

// Nothing is drawn from an empty list: it is reported once and gives white.
LibColor SIM_PortraitManager::GetRandomColor(COLORLISTS list) {
  if (!loaded_) Load();
  if (!IsList(list)) return SIM_MinisterPortrait::kWhite;
  const std::vector<LibColor>& colours = colours_[list];
  if (colours.empty()) {
    // The flag is kept for each list, so one empty list does not silence the report of another;
    // Reset allows the reports again.
    if (!reportedEmpty_[list]) {
      reportedEmpty_[list] = true;
      TalmericAssert(false, __FILE__, __LINE__, "num > 0");
    }
    return SIM_MinisterPortrait::kWhite;
  }
  // The empty list has been dealt with above, as the remainder needs a size of at least 1.
  return colours[static_cast<size_t>(rand()) % colours.size()];
}

int32_t SIM_PortraitManager::GetLayerChoice(VARIETIES variety) {
  if (!loaded_) Load();
  // Layers are numbered from 1: with a count of 4, a draw of 10 gives 10 % 4 + 1 = 3. An unknown
  // variety or a count below 1 gives layer 1 without drawing a number.
  const int32_t count = IsVariety(variety) ? varieties_[variety] : 0;
  if (count < 1) return 1;
  return rand() % count + 1;
}

// The screens compose and cache each face; the textures they make off the
// main thread are made under the renderer's lock, held for the whole pass.
void SIM_PortraitManager::PreCacheMinisters() {
  SIM_Presenter* shell = SIM_GetPresenter();
  SIM_CabinetPresenter* screens = SIM_GetCabinetPresenter();
  shell->LockRenderer(__FILE__, __LINE__);
  GetDebug()->DebugOut("Pre-caching minister portraits");
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    // Ministers of any other status are passed over, and no portrait is composed for them here.
    const SIM_Minister::STATUS status = minister->GetStatus();
    if (status != SIM_Minister::STATUS_AVAILABLE && status != SIM_Minister::STATUS_IN_OFFICE)
      continue;
    SIM_MinisterPortrait& portrait = minister->GetPortrait();
    portrait.CheckCached();
    screens->ComposePortrait(&portrait);
  }
  GetDebug()->DebugOut("Finished pre-caching minister portraits");
  // The loop skips with continue and has no return, so the lock taken above is released here; an
  // early return added in between would have to release it too.
  shell->UnlockRenderer();
}

void SIM_PortraitManager::Reset() {
  loaded_ = false;
  for (std::vector<LibColor>& colours : colours_) colours.clear();
  std::fill(std::begin(varieties_), std::end(varieties_), 0);
  validResources_.clear();
  validLowerCase_.clear();
  std::fill(std::begin(reportedEmpty_), std::end(reportedEmpty_), false);
}

// The result is a reference, so an unknown list needs an empty vector that outlives the call. The
// reference sees later changes: Reset empties the vector behind it.
const std::vector<LibColor>& SIM_PortraitManager::GetColors(COLORLISTS list) const {
  static const std::vector<LibColor> kNone;
  return IsList(list) ? colours_[list] : kNone;
}

// Gives 0 where GetLayerChoice would still give layer 1, so a caller can tell that a variety has
// no layers or is not loaded.
int32_t SIM_PortraitManager::GetVarietyCount(VARIETIES variety) const {
  return IsVariety(variety) ? varieties_[variety] : 0;
}

SIM_PortraitManager* SIM_GetPortraitManager() {
  static SIM_PortraitManager instance;
  return &instance;
}
