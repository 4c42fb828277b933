// What the ministers' faces are drawn from: the colour lists and the number
// of varieties of each part, read from "data/minister_colors.ini", and the
// portrait images that exist. It also has the faces of the current
// ministers made while the loading screen is up.
#pragma once

#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SIM_PortraitManager {
 public:
  // The colour lists, one section of the colours file each.
  enum COLORLISTS : int32_t {
    COLORS_SKIN = 0,
    COLORS_BLACKSKIN = 1,
    COLORS_HAIR = 2,
    COLORS_BLACKHAIR = 3,
    COLORS_TIE = 4,
    COLORS_SHIRT = 5,
    COLORS_EYES = 6,
    COLORS_JACKET = 7,
    COLORS_FEMALEJACKET = 8
  };
  static constexpr int32_t kColorListCount = 9;
  // How many images of each part exist, keys of the section "varieties".
  enum VARIETIES : int32_t {
    MALE_FACES = 0,
    MALE_SUITS = 1,
    MALE_GLASSES = 2,
    MALE_HAIR = 3,
    FEMALE_FACES = 4,
    FEMALE_SUITS = 5,
    FEMALE_GLASSES = 6,
    FEMALE_HAIR = 7,
    FEMALE_EARRINGS = 8
  };
  static constexpr int32_t kVarietyCount = 9;

  static constexpr const char* kColorsFile = "data/minister_colors.ini";
  static constexpr const char* kVarietiesSection = "varieties";
  // A colour key is read up to this many bytes.
  static constexpr size_t kMaxColorKey = 127;
  // Reads the colour lists and the varieties, and lists the images once.
  void Load();
  // Appends one colour per key of the section: the key is "r,g,b" (alpha
  // 255), the value is ignored; file order is kept.
  void LoadColors(const std::string& file, const std::string& section, COLORLISTS list);
  // Appends the bare names of the files matching the pattern.
  void AddValidResources(const std::string& pattern);
  // True when an image of that name exists (letter case aside), or one of
  // that name with ".png" in place of its extension.
  bool IsValidResource(const std::string& name) const;
  // A colour of the list drawn with the C library generator (loaded first
  // if need be). An empty list is reported once and gives white.
  LibColor GetRandomColor(COLORLISTS list);
  // 1 .. the part's variety count, drawn with the C library generator; 1
  // when the count is below 1.
  int32_t GetLayerChoice(VARIETIES variety);
  // Under the renderer lock, hands the face of every minister in the pool
  // or in office, in list order, to the screens to compose and cache.
  void PreCacheMinisters();
  // Forgets everything read and reported: the next request reads the files
  // again (the data is kept for the whole program otherwise).
  void Reset();

  bool IsLoaded() const { return loaded_; }
  const std::vector<LibColor>& GetColors(COLORLISTS list) const;
  int32_t GetVarietyCount(VARIETIES variety) const;
  const std::vector<std::string>& GetValidResources() const { return validResources_; }

 private:
  bool loaded_ = false;
  std::vector<LibColor> colours_[kColorListCount];
  int32_t varieties_[kVarietyCount] = {};
  std::vector<std::string> validResources_;
  // The same names in lower case, for the look-up.
  std::vector<std::string> validLowerCase_;
  // Empty lists already reported.
  bool reportedEmpty_[kColorListCount] = {};
};

// The single SIM_PortraitManager, created on first use.
SIM_PortraitManager* SIM_GetPortraitManager();
