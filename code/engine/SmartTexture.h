// Named texture handles: every sprite and widget holds a SmartTexture, which
// points at one shared entry per texture name, so each texture is looked up
// and loaded once for the whole program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GEngine.h"

// A texture name and the engine texture loaded for it. Entries stand in All
// in order of creation and live to the end of the program while they stand
// there. One taken out of All (RemoveByName, ResetAll) is freed, with its
// texture reference, when the last handle on it lets go.
class CLoadedTexture {
 public:
  CLoadedTexture();
  virtual ~CLoadedTexture();
  CLoadedTexture(const CLoadedTexture&) = delete;
  CLoadedTexture& operator=(const CLoadedTexture&) = delete;

  // Loads the name through the engine (one reference held); an empty name
  // holds no texture. The texture held before is released.
  void SetTexture(const char* name);
  // Binds the texture to stage 0 (or the stage); a null texture binds none.
  void Set() const;
  void Set(int32_t stage) const;

  // Takes the first entry of that name out of All; handles on it keep
  // working, and the next handle of the name makes a fresh entry.
  static void RemoveByName(const std::string& name);
  // Loads every listed name again.
  static void RebuildAll();
  // Every listed entry lets go of its texture and keeps its name: the
  // engine's textures die with its device, and a texture kept past that
  // would name a GL object of a context that is gone, or under a later
  // context, some other picture. RebuildAll loads them on the next device.
  static void ReleaseAllTextures();
  // The first entry of the name, made and loaded when there is none.
  static CLoadedTexture* GetTexture(const char* name);
  // Takes every entry out of All, as RemoveByName does each; the tests
  // start from an empty list this way.
  static void ResetAll();

  // Handles on the entry, counted by SmartTexture.
  void AddHandle() { ++handles_; }
  void ReleaseHandle();
  int32_t HandleCount() const { return handles_; }
  bool IsListed() const { return listed_; }

  std::string TextureName;
  GEngine::ITexture* PTexture = nullptr;  // one reference

  // Never destroyed: the entries stay reachable to the end of the program.
  static std::vector<CLoadedTexture*>& All;

 private:
  // Frees an entry out of All that no handle holds.
  void FreeIfUnused();

  int32_t handles_ = 0;
  bool listed_ = true;
  // False for an entry made around a caller's texture, which lends it.
  bool holdsReference_ = true;

  friend class SmartTexture;
};

// The handle: one pointer to a shared entry, null when empty. Copies count
// as handles of their own.
class SmartTexture {
 public:
  SmartTexture() = default;
  SmartTexture(const SmartTexture& other);
  SmartTexture& operator=(const SmartTexture& other);
  ~SmartTexture();

  // Points at the first entry of the name in All, making and loading one
  // when none matches (also when loading fails: the name is not tried again
  // while the entry stands).
  void SetTexture(const std::string& name);
  // A new unnamed entry holding the texture; no reference is added.
  void SetTexture(GEngine::ITexture* texture);
  GEngine::ITexture* GetTexture() const { return PEntry ? PEntry->PTexture : nullptr; }
  std::string GetTextureName() const { return PEntry ? PEntry->TextureName : std::string(); }
  // Binds the texture; an empty handle leaves the bound texture bound.
  void Set() const;
  void Set(int32_t stage) const;

  CLoadedTexture* PEntry = nullptr;

 private:
  void PointAt(CLoadedTexture* entry);
};
