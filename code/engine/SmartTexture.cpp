/*
 * Shares one loaded texture among all handles that ask for the same name. SmartTexture searches
 * CLoadedTexture::All, makes an entry when none matches, and counts itself on the entry through
 * PointAt. An entry is deleted only when it is both out of All and without handles, so a listed
 * one stays cached even when nobody uses it.
 */
#include "SmartTexture.h"

#include <algorithm>

std::vector<CLoadedTexture*>& CLoadedTexture::All = *new std::vector<CLoadedTexture*>();

CLoadedTexture::CLoadedTexture() { All.push_back(this); }

CLoadedTexture::~CLoadedTexture() {
  auto found = std::find(All.begin(), All.end(), this);
  if (found != All.end()) All.erase(found);
  // Only entries out of the list are deleted, and they take their texture
  // reference with them; a re-cached portrait's old texture goes this way.
  if (PTexture && holdsReference_) PTexture->Release();
}

void CLoadedTexture::SetTexture(const char* name) {
  TextureName = name ? name : "";
  // A lent texture is not remembered here, as its reference is not the entry's to release. An
  // owned one is released only after the new load, so it cannot die in between if the engine
  // returns the same texture.
  GEngine::ITexture* previous = holdsReference_ ? PTexture : nullptr;
  PTexture = TextureName.empty() ? nullptr : GEngine::GetEngine()->GetTexture(TextureName);
  holdsReference_ = true;
  if (previous) previous->Release();
}

void CLoadedTexture::Set() const { Set(0); }

void CLoadedTexture::Set(int32_t stage) const {
  GEngine::GetEngine()->SetTexture(static_cast<uint32_t>(stage), PTexture);
}

void CLoadedTexture::RemoveByName(const std::string& name) {
  for (auto it = All.begin(); it != All.end(); ++it) {
    if ((*it)->TextureName != name) continue;
    CLoadedTexture* entry = *it;
    All.erase(it);
    // Has to be cleared before FreeIfUnused, which keeps listed entries. The loop must end here,
    // as the erase invalidated the iterator.
    entry->listed_ = false;
    entry->FreeIfUnused();
    return;
  }
}

void CLoadedTexture::RebuildAll() {
  for (CLoadedTexture* entry : All) entry->SetTexture(entry->TextureName.c_str());
}

void CLoadedTexture::ReleaseAllTextures() {
  for (CLoadedTexture* entry : All) {
    if (entry->PTexture && entry->holdsReference_) entry->PTexture->Release();
    entry->PTexture = nullptr;
    // A lent texture is forgotten without a Release; from here on the entry owns whatever it loads
    // next.
    entry->holdsReference_ = true;
  }
}

CLoadedTexture* CLoadedTexture::GetTexture(const char* name) {
  const std::string wanted = name ? name : "";
  for (CLoadedTexture* entry : All)
    if (entry->TextureName == wanted) return entry;
  auto* entry = new CLoadedTexture();
  entry->SetTexture(wanted.c_str());
  return entry;
}

void CLoadedTexture::ResetAll() {
  std::vector<CLoadedTexture*> entries;
  // Emptying All first keeps this loop undisturbed, since the destructor of a freed entry searches
  // All and erases from it.
  entries.swap(All);
  for (CLoadedTexture* entry : entries) {
    entry->listed_ = false;
    entry->FreeIfUnused();
  }
}

void CLoadedTexture::ReleaseHandle() {
  if (handles_ > 0) --handles_;
  // May delete this entry, so nothing may touch it after the call.
  FreeIfUnused();
}

void CLoadedTexture::FreeIfUnused() {
  if (!listed_ && handles_ == 0) delete this;
}

// PEntry starts out null through its member initialiser, so PointAt has no old entry to let go of.
SmartTexture::SmartTexture(const SmartTexture& other) { PointAt(other.PEntry); }

SmartTexture& SmartTexture::operator=(const SmartTexture& other) {
  if (this != &other) PointAt(other.PEntry);
  return *this;
}

SmartTexture::~SmartTexture() { PointAt(nullptr); }

void SmartTexture::PointAt(CLoadedTexture* entry) {
  if (entry == PEntry) return;
  // The new entry is counted first: letting go of the old one may free it.
  if (entry) entry->AddHandle();
  CLoadedTexture* previous = PEntry;
  PEntry = entry;
  if (previous) previous->ReleaseHandle();
}

void SmartTexture::SetTexture(const std::string& name) {
  for (CLoadedTexture* entry : CLoadedTexture::All) {
    if (entry->TextureName == name) {
      PointAt(entry);
      return;
    }
  }
  auto* entry = new CLoadedTexture();
  PointAt(entry);
  entry->SetTexture(name.c_str());
}

void SmartTexture::SetTexture(GEngine::ITexture* texture) {
  auto* entry = new CLoadedTexture();
  entry->PTexture = texture;
  // Marks the texture as lent: the entry will not release it, and the caller must keep it alive
  // while it is in use.
  entry->holdsReference_ = false;
  PointAt(entry);
}

void SmartTexture::Set() const { Set(0); }

void SmartTexture::Set(int32_t stage) const {
  if (PEntry) PEntry->Set(stage);
}
