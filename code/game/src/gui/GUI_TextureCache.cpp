/*
 * Fills and empties one shared set of interface textures: the name table gives each slot its file,
 * a separate order decides which slot loads first, and releasing puts an empty texture in each
 * slot, so a later preload can fill them again.
 */
#include "GUI_TextureCache.h"

namespace {

// The dialogs' frame is wanted first: the loading screen's own dialog
// draws with it.
constexpr GUI_TextureCache::TEXTURECACHE_ID kPreloadOrder[GUI_TextureCache::kTextureCount] = {
    GUI_TextureCache::TEXTURE_WINDOW, GUI_TextureCache::TEXTURE_HIGHLIGHT,
    GUI_TextureCache::TEXTURE_GREY, GUI_TextureCache::TEXTURE_TEXTBUTTON};

}  // namespace

const char* GUI_TextureCache::GetTextureName(TEXTURECACHE_ID id) {
  if (id < 0 || id >= kTextureCount) return "";
  return kTextureNames[id];
}

void GUI_TextureCache::Preload() {
  for (TEXTURECACHE_ID id : kPreloadOrder) Textures[id].SetTexture(kTextureNames[id]);
}

void GUI_TextureCache::Release() {
  for (SmartTexture& texture : Textures) texture = SmartTexture();
}

GUI_TextureCache* GUI_GetTextureCache() {
  static GUI_TextureCache cache;
  return &cache;
}
