/*
 * Builds a random face for a minister, writes it to and reads it from a save string, and tracks
 * whether its composite texture can be reused. A new face takes its parts by gender, loses the
 * images that do not exist, then gets its tints and a cache name. Recipe() turns layers, tints and
 * mirroring into one string, which is both the body of the save string and the test for "same
 * face". A mutex-guarded map shared by all portraits holds the recipe last composed under a name:
 * MarkComposed() writes it, CheckCached() reads it at the end of a load.
 */
#include "SIM_MinisterPortrait.h"

#include "CSV.h"
#include "GRandom.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_Presenter.h"
#include "app_assert.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {

using PM = SIM_PortraitManager;

// The image of a layer with its variety number.
std::string Image(const char* format, int32_t variety) {
  char name[64];
  std::snprintf(name, sizeof(name), format, static_cast<int>(variety));
  return name;
}

// A name read from a save becomes a texture name: only a bare file name is
// taken, never one that could reach outside the portraits' folders.
bool IsBareName(const std::string& name) {
  // An empty name passes, so layers saved empty load without a warning. "m_face_7.dds" passes too,
  // while "../x.dds" fails on its slash.
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// The asking portrait is skipped, so its own present name does not count as taken when it draws
// again.
bool CacheNameTaken(const std::string& name, const SIM_MinisterPortrait* asking) {
  for (const auto& minister : SIM_GetMinisters()->GetMinisters()) {
    const SIM_MinisterPortrait& other = minister->GetPortrait();
    if (&other != asking && other.GetCachedFilename() == name) return true;
  }
  return false;
}

std::string CacheName(int32_t number) {
  char name[32];
  // Padding with zeros keeps small numbers at six digits: 42 gives "000042.dds".
  std::snprintf(name, sizeof(name), "%06d.dds", static_cast<int>(number));
  return name;
}

}  // namespace

const LibColor SIM_MinisterPortrait::kWhite = {255, 255, 255, 255};

// ApplyLoadData() assigns a fresh object over the old one, so the state set here is also what a
// load starts from.
SIM_MinisterPortrait::SIM_MinisterPortrait() {
  for (LibColor& colour : colours_) colour = {0, 0, 0, 0};
}

// --- A new face ------------------------------------------------------------------

void SIM_MinisterPortrait::Initialise(const SIM_Minister* minister) {
  if (minister == nullptr) return;
  if (GRandom::IsChance(kMirrorChance)) mirror_ = true;
  glasses_ = false;
  // Decided before the layers are chosen, because both gender methods read glasses_ and
  // InitialiseMale() may still take the glasses away.
  if (GRandom::IsChance(kGlassesChance)) glasses_ = true;
  const bool male = minister->GetGender() == SIM_Minister::GENDER_MALE;
  if (male) {
    InitialiseMale();
  } else {
    InitialiseFemale();
  }

  // A missing image is never drawn.
  PM* parts = SIM_GetPortraitManager();
  for (std::string& image : images_)
    if (!image.empty() && !parts->IsValidResource(image)) image.clear();

  // The one flag picks both the skin and the hair palette, so the two stay matched.
  const bool light = minister->GetSkinFlag() != 0;
  const LibColor skin = parts->GetRandomColor(light ? PM::COLORS_SKIN : PM::COLORS_BLACKSKIN);
  const LibColor jacket = parts->GetRandomColor(male ? PM::COLORS_JACKET : PM::COLORS_FEMALEJACKET);
  const LibColor shirt = parts->GetRandomColor(PM::COLORS_SHIRT);
  const LibColor eyes = parts->GetRandomColor(PM::COLORS_EYES);
  const LibColor hair = parts->GetRandomColor(light ? PM::COLORS_HAIR : PM::COLORS_BLACKHAIR);
  colours_[LAYER_JACKET] = jacket;
  colours_[LAYER_SKIN] = skin;
  // Body and face share a single draw, as do back and front hair below; separate draws could give
  // one person two skin or hair colours. The tie's tint was already set by the gender's method.
  colours_[LAYER_FACE] = skin;
  colours_[LAYER_SHIRT] = shirt;
  colours_[LAYER_WHITES] = kWhite;
  colours_[LAYER_EYES] = eyes;
  colours_[LAYER_HAIRBACK] = hair;
  colours_[LAYER_HAIR] = hair;
  colours_[LAYER_GLASSES] = kWhite;

  // The face has changed, so it gets another name and counts as not composed until MarkComposed()
  // is called.
  ChooseRandomFilename();
  cached_ = false;
}

// The layer indexes images_ unchecked, so it must be a LAYER value; the format must hold exactly
// one %d.
void SIM_MinisterPortrait::SetLayer(int32_t layer, const char* format, int32_t variety) {
  images_[layer] = Image(format, variety);
}

void SIM_MinisterPortrait::InitialiseMale() {
  PM* parts = SIM_GetPortraitManager();
  int32_t suit = parts->GetLayerChoice(PM::MALE_SUITS);
  const int32_t face = parts->GetLayerChoice(PM::MALE_FACES);
  const int32_t glasses = parts->GetLayerChoice(PM::MALE_GLASSES);
  int32_t hair = parts->GetLayerChoice(PM::MALE_HAIR);
  // Face 11, for example, gives "m_face_11.dds" with "m_jacket_4.dds" and "m_hair_4.dds", and no
  // glasses even if the chance had granted them.
  if (face == kFixedFace || face == kOtherFixedFace) {
    glasses_ = false;
    suit = kFixedSuitAndHair;
    hair = kFixedSuitAndHair;
  } else {
    // The fixed faces' suits and hair are theirs alone.
    if (suit == kFixedFace || suit == kOtherFixedFace) suit = 1;
    if (hair == kFixedFace || hair == kOtherFixedFace) hair = 1;
  }
  images_[LAYER_HAIRBACK].clear();
  SetLayer(LAYER_JACKET, "m_jacket_%d.dds", suit);
  // The skin image goes by the suit's number, like shirt and tie, while whites and eyes go by the
  // face's. Mixing the two numbers would pair parts from different sets.
  SetLayer(LAYER_SKIN, "m_skin_%d.dds", suit);
  SetLayer(LAYER_SHIRT, "m_shirt_%d.dds", suit);
  SetLayer(LAYER_TIE, "m_tie_%d.dds", suit);
  SetLayer(LAYER_FACE, "m_face_%d.dds", face);
  SetLayer(LAYER_WHITES, "m_whites_%d.dds", face);
  SetLayer(LAYER_EYES, "m_eyes_%d.dds", face);
  SetLayer(LAYER_HAIR, "m_hair_%d.dds", hair);
  if (glasses_) {
    SetLayer(LAYER_GLASSES, "m_glasses_%d.dds", glasses);
  } else {
    images_[LAYER_GLASSES].clear();
  }
  images_[LAYER_EARRINGS].clear();
  colours_[LAYER_TIE] = parts->GetRandomColor(PM::COLORS_TIE);
}

void SIM_MinisterPortrait::InitialiseFemale() {
  PM* parts = SIM_GetPortraitManager();
  const int32_t suit = parts->GetLayerChoice(PM::FEMALE_SUITS);
  const int32_t face = parts->GetLayerChoice(PM::FEMALE_FACES);
  const int32_t glasses = parts->GetLayerChoice(PM::FEMALE_GLASSES);
  const int32_t hair = parts->GetLayerChoice(PM::FEMALE_HAIR);
  const int32_t earrings = parts->GetLayerChoice(PM::FEMALE_EARRINGS);
  SetLayer(LAYER_HAIRBACK, "f_hairback_%d.dds", hair);
  SetLayer(LAYER_JACKET, "f_jacket_%d.dds", suit);
  SetLayer(LAYER_SKIN, "f_skin_%d.dds", suit);
  SetLayer(LAYER_SHIRT, "f_shirt_%d.dds", suit);
  SetLayer(LAYER_TIE, "f_tie_%d.dds", suit);
  SetLayer(LAYER_FACE, "f_face_%d.dds", face);
  SetLayer(LAYER_WHITES, "f_whites_%d.dds", face);
  SetLayer(LAYER_EYES, "f_eyes_%d.dds", face);
  SetLayer(LAYER_HAIR, "f_hair_%d.dds", hair);
  if (glasses_) {
    SetLayer(LAYER_GLASSES, "f_glasses_%d.dds", glasses);
  } else {
    images_[LAYER_GLASSES].clear();
  }
  SetLayer(LAYER_EARRINGS, "f_earrings_%d.dds", earrings);
  colours_[LAYER_TIE] = kWhite;
  colours_[LAYER_EARRINGS] = kWhite;
}

// Six digits, the sixth drawn first in the name. Should a thousand draws all
// meet taken names, the first free name counting up from 000000 is taken.
void SIM_MinisterPortrait::ChooseRandomFilename() {
  for (int32_t attempt = 0; attempt < kMaxCacheNameDraws; ++attempt) {
    int32_t digits[kCacheNameDigits];
    for (int32_t& digit : digits) digit = GRandom::RandomChoice(10);
    int32_t number = 0;
    // Reading the digits backwards makes the last one drawn the most significant: draws 1, 2, 3,
    // 4, 5, 6 give 654321.
    for (int32_t i = kCacheNameDigits - 1; i >= 0; --i) number = number * 10 + digits[i];
    const std::string name = CacheName(number);
    if (!CacheNameTaken(name, this)) {
      cachedFilename_ = name;
      return;
    }
  }
  SIM_GetMinisters()->ReportCacheNamesRanOut();
  // The loop needs no bound: the ministers are finite in number, so a free name turns up. With
  // 000000 to 000002 taken, it stops at 000003.
  for (int32_t number = 0;; ++number) {
    const std::string name = CacheName(number);
    if (!CacheNameTaken(name, this)) {
      cachedFilename_ = name;
      return;
    }
  }
}

namespace {

// What was last composed under each cache name, for the whole run: the
// engine keeps the faces of earlier games, and a later game may draw one of
// their names for another face. Composing happens on the worker or the main
// thread.
std::mutex gComposedLock;
// Hands out the live map, so a caller must hold gComposedLock for as long as it uses the reference
// or an iterator from it.
std::map<std::string, std::string>& ComposedFaces() {
  static std::map<std::string, std::string> faces;
  return faces;
}

}  // namespace

void SIM_MinisterPortrait::MarkComposed() {
  cached_ = true;
  std::lock_guard<std::mutex> hold(gComposedLock);
  // Replaces the recipe of an earlier face under this name, so a portrait still holding that face
  // no longer matches.
  ComposedFaces()[cachedFilename_] = Recipe();
}

// Only a texture holding this very face counts.
void SIM_MinisterPortrait::CheckCached() {
  bool same = false;
  {
    // The lock covers just the lookup and comparison; it is released before the presenter is
    // asked.
    std::lock_guard<std::mutex> hold(gComposedLock);
    const auto found = ComposedFaces().find(cachedFilename_);
    same = found != ComposedFaces().end() && found->second == Recipe();
  }
  cached_ = same && SIM_GetPresenter()->HasTexture(cachedFilename_);
}

// --- Saved games -----------------------------------------------------------------

std::string SIM_MinisterPortrait::Recipe() const {
  std::string data;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    const LibColor& c = colours_[layer];
    // An empty, untinted layer still writes its five cells, ",0,0,0,0,", because ApplyLoadData()
    // finds values by position alone. Changing the order or count here breaks reading existing
    // saves and must be matched there.
    data += images_[layer] + "," + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
            std::to_string(c.b) + "," + std::to_string(c.a) + ",";
  }
  return data + (mirror_ ? "1" : "0");
}

std::string SIM_MinisterPortrait::GetSaveData() const {
  // A portrait that was neither initialised nor loaded has an empty cache name and trips this.
  TalmericAssert(cachedFilename_.length() > 2, __FILE__, __LINE__, "CachedFilename.length() > 2");
  return Recipe() + "," + cachedFilename_;
}

void SIM_MinisterPortrait::ApplyLoadData(const std::string& data) {
  *this = SIM_MinisterPortrait();
  // Past its end the string reads as empty names and zeros: what a new
  // portrait has.
  CSV cells;
  cells.Initialise(data.c_str(), ',');
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    images_[layer] = cells.GetNextString();
    colours_[layer].r = cells.GetNextInt();
    colours_[layer].g = cells.GetNextInt();
    colours_[layer].b = cells.GetNextInt();
    colours_[layer].a = cells.GetNextInt();
  }
  mirror_ = cells.GetNextInt() != 0;
  cachedFilename_ = cells.GetNextString();

  for (std::string& image : images_) {
    if (IsBareName(image)) continue;
    TalmericWarningF(__FILE__, __LINE__, "Portrait layer [%s] refused: not a bare file name",
                     image.c_str());
    image.clear();
  }
  if (!IsBareName(cachedFilename_)) {
    TalmericWarningF(__FILE__, __LINE__, "Portrait cache name [%s] refused: a new one is drawn",
                     cachedFilename_.c_str());
    ChooseRandomFilename();
  }
  // Must come last: the comparison uses the recipe and cache name as they stand after refused
  // names are replaced.
  CheckCached();
}

const std::string& SIM_MinisterPortrait::GetLayerImage(int32_t layer) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kNone;
  if (layer < 0 || layer >= kLayerCount) return kNone;
  return images_[layer];
}

LibColor SIM_MinisterPortrait::GetLayerColour(int32_t layer) const {
  if (layer < 0 || layer >= kLayerCount) return {0, 0, 0, 0};
  return colours_[layer];
}
