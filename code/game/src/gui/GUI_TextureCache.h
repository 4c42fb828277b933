// The four interface textures every window frame and text button shares,
// loaded once when the renderer starts and kept for the whole run.
#pragma once

#include "SmartTexture.h"

#include <cstdint>

class GUI_TextureCache {
 public:
  enum TEXTURECACHE_ID : int32_t {
    TEXTURE_HIGHLIGHT = 0,   // "19px_highlight.dds"
    TEXTURE_GREY = 1,        // "19px_grey.dds"
    TEXTURE_TEXTBUTTON = 2,  // "ui_general_textbutton.dds", the text buttons' frame
    TEXTURE_WINDOW = 3,      // "window_background.dds", the dialogs' frame
  };
  static constexpr int32_t kTextureCount = 4;
  static constexpr const char* kTextureNames[kTextureCount] = {
      "19px_highlight.dds", "19px_grey.dds", "ui_general_textbutton.dds", "window_background.dds"};

  // The file name kept under the id; "" for a number outside the table.
  static const char* GetTextureName(TEXTURECACHE_ID id);

  // Loads the four, the dialogs' frame first.
  void Preload();
  // Lets the four go (the tests, between windows).
  void Release();

  SmartTexture Textures[kTextureCount];
};

// The single cache, built on first use.
GUI_TextureCache* GUI_GetTextureCache();
