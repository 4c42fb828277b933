// The framed panel of the game: nine pieces cut from one texture laid out
// as a 4 x 4 grid, stretched over any rectangle with fixed corners, with an
// optional translucent drop shadow. Nearly every window, strip, text button
// and dialog wears one.
#pragma once

#include "BaseSprite.h"
#include "GUI_TextureCache.h"

#include <cstdint>
#include <memory>

class GUI_WindowBackground {
 public:
  // The slices, row by row.
  enum SLICE : int32_t {
    SLICE_TOP_LEFT = 0,
    SLICE_TOP,
    SLICE_TOP_RIGHT,
    SLICE_LEFT,
    SLICE_CENTRE,
    SLICE_RIGHT,
    SLICE_BOTTOM_LEFT,
    SLICE_BOTTOM,
    SLICE_BOTTOM_RIGHT,
  };
  static constexpr int32_t kSliceCount = 9;
  // The texture is a grid of 16 cells; each slice shows one, in slice
  // order: the corners take the corner cells, the edges and the centre the
  // cell beside them. Cells 2, 6, 8 to 11 and 14 are not used.
  static constexpr int32_t kGridCells = 16;
  static constexpr int32_t kSliceCells[kSliceCount] = {0, 1, 3, 4, 5, 7, 12, 13, 15};
  // The shadow: black at alpha 160, 8 pixels down and right, looked up
  // softer through the texture's smaller levels.
  static constexpr uint32_t kShadowColour = 0xA0000000;
  static constexpr int32_t kShadowOffset = 8;
  static constexpr float kShadowBias = 1.8f;

  // The column and row edges of the slices (x0..x3, y0..y3).
  struct Edges {
    int32_t X[4];
    int32_t Y[4];
  };
  // The edges of a frame over the rectangle with corners of that size, each
  // cut to a whole pixel. A rectangle narrower than two corners gives
  // overlapping corners, laid out as they come.
  static Edges EdgesFor(const RECT& rect, float cornerSize);

  // Nine slices with their cells, no texture, no shadow.
  GUI_WindowBackground();
  virtual ~GUI_WindowBackground();
  GUI_WindowBackground(const GUI_WindowBackground&) = delete;
  GUI_WindowBackground& operator=(const GUI_WindowBackground&) = delete;

  void SetTexture(const char* name);
  // The texture the cache keeps under the id.
  void SetTexture(GUI_TextureCache::TEXTURECACHE_ID id);
  // Gives the frame its shadow; callers do it once.
  void AddShadow();
  // All nine slices take the colour.
  void SetColor(const LibColor& colour);
  // Lays the slices (and the shadow, moved down and right, without its
  // centre) over the rectangle.
  void SetPosition(RECT rect, float cornerSize, bool withCentre);
  // The shadow, then the frame with point filtering so every cell keeps
  // its exact colours: one bind, one flush for each.
  void Draw();
  // This frame's own slices drawn as the shadow is drawn.
  void DrawShadow();

  SmartTexture Texture;
  BaseSprite Slices[kSliceCount];
  RECT FrameRect = {0, 0, 0, 0};
  float CornerSize = 0.0f;
  bool BDrawCentre = true;
  std::unique_ptr<GUI_WindowBackground> PShadow;

 private:
  // Copies the slices into the shared batch, the centre when asked.
  void CopySlices(bool withCentre);
};
