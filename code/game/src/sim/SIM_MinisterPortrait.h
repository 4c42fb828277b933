// A minister's face as a recipe: up to eleven stacked, tinted image layers,
// whether the face is mirrored, and the name of the composite texture the
// portrait widget makes from it once and reuses.
#pragma once

#include "PlainTypes.h"

#include <cstdint>
#include <string>

class SIM_Minister;

class SIM_MinisterPortrait {
 public:
  // The layers in drawing order, layer 0 at the back.
  enum LAYER : int32_t {
    LAYER_HAIRBACK = 0,
    LAYER_JACKET = 1,
    LAYER_SKIN = 2,
    LAYER_SHIRT = 3,
    LAYER_TIE = 4,
    LAYER_FACE = 5,
    LAYER_WHITES = 6,
    LAYER_EYES = 7,
    LAYER_HAIR = 8,
    LAYER_GLASSES = 9,
    LAYER_EARRINGS = 10
  };
  static constexpr int32_t kLayerCount = 11;
  // Two male faces come with their own suit and hair (variety 4 of each)
  // and no glasses; no other male face wears suits or hair 4 or 11.
  static constexpr int32_t kFixedFace = 4;
  static constexpr int32_t kOtherFixedFace = 11;
  static constexpr int32_t kFixedSuitAndHair = 4;
  // Chances from the simulation's table.
  static constexpr float kMirrorChance = 0.5f;
  static constexpr float kGlassesChance = 0.35f;
  // A cache name is this many random digits and ".dds".
  static constexpr int32_t kCacheNameDigits = 6;
  // Attempts at a random cache name before counting up to the first free one.
  static constexpr int32_t kMaxCacheNameDraws = 1000;

  static const LibColor kWhite;

  // Every layer empty and untinted (0, 0, 0, 0), not mirrored, not cached,
  // no cache name.
  SIM_MinisterPortrait();

  // A new random face for the minister (its gender and skin).
  void Initialise(const SIM_Minister* minister);
  // The gender's layers and the fixed tints among them.
  void InitialiseMale();
  void InitialiseFemale();
  // A cache name no other minister's portrait has.
  void ChooseRandomFilename();
  // Cached when the screens hold a texture of the cache name composed from
  // this very face (an earlier game's face may hold the name).
  void CheckCached();
  // The face is composed under its cache name: the portrait widget says so
  // once it has drawn it.
  void MarkComposed();
  // The layers, their tints and the mirroring: what a composed face shows.
  std::string Recipe() const;

  // The save string: per layer "image,r,g,b,a,", then "mirror,cachename".
  std::string GetSaveData() const;
  // Reads a save string back; what a short string lacks stays as a new
  // portrait has it. A layer or cache name that is not a bare file name is
  // refused (a save is outside input).
  void ApplyLoadData(const std::string& data);

  const std::string& GetLayerImage(int32_t layer) const;
  LibColor GetLayerColour(int32_t layer) const;
  bool IsMirrored() const { return mirror_; }
  bool HasGlasses() const { return glasses_; }
  bool IsCached() const { return cached_; }
  // The portrait widget sets it once the face is composed; a recreated
  // graphics device clears it.
  void SetCached(bool cached) { cached_ = cached; }
  const std::string& GetCachedFilename() const { return cachedFilename_; }

 private:
  // Layers of the gender's part choices, the gender's prefix first.
  void SetLayer(int32_t layer, const char* format, int32_t variety);

  std::string images_[kLayerCount];
  LibColor colours_[kLayerCount];
  bool mirror_ = false;
  bool glasses_ = false;
  bool cached_ = false;
  std::string cachedFilename_;
};
