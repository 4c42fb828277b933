/*
 * Lays out and draws a stretchable nine-piece frame. SetPosition turns a rectangle into shared
 * edges and places the slices; Draw copies them into the global vertex buffer and flushes it. The
 * shadow is a second object of the same class that borrows the owner's texture, so the buffer is
 * flushed between the two to give each its own sampling settings.
 */
#include "GUI_WindowBackground.h"

#include "GEngine.h"
#include "GVertexBuffer.h"

// Neighbouring slices share an edge, so cutting leaves no gaps, though corners may differ: 10 to
// 110 with corners of 8.5 gives 10, 18, 101, 110.
GUI_WindowBackground::Edges GUI_WindowBackground::EdgesFor(const RECT& rect, float c) {
  const float left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
  const float right = static_cast<float>(rect.right), bottom = static_cast<float>(rect.bottom);
  Edges edges;
  edges.X[0] = static_cast<int32_t>(left);
  edges.X[1] = static_cast<int32_t>(left + c);
  edges.X[2] = static_cast<int32_t>(right - c);
  edges.X[3] = static_cast<int32_t>(right);
  edges.Y[0] = static_cast<int32_t>(top);
  edges.Y[1] = static_cast<int32_t>(top + c);
  edges.Y[2] = static_cast<int32_t>(bottom - c);
  edges.Y[3] = static_cast<int32_t>(bottom);
  return edges;
}

GUI_WindowBackground::GUI_WindowBackground() {
  for (int32_t i = 0; i < kSliceCount; ++i) Slices[i].SetUV(kGridCells, kSliceCells[i]);
}

GUI_WindowBackground::~GUI_WindowBackground() = default;

void GUI_WindowBackground::SetTexture(const char* name) { Texture.SetTexture(name ? name : ""); }

void GUI_WindowBackground::SetTexture(GUI_TextureCache::TEXTURECACHE_ID id) {
  Texture.SetTexture(GUI_TextureCache::GetTextureName(id));
}

// The shadow has no place until the next SetPosition, so add it before laying out the frame.
void GUI_WindowBackground::AddShadow() {
  PShadow = std::make_unique<GUI_WindowBackground>();
  for (BaseSprite& slice : PShadow->Slices) slice.SetVertexColor(kShadowColour);
}

void GUI_WindowBackground::SetColor(const LibColor& colour) {
  for (BaseSprite& slice : Slices) slice.SetVertexColor(colour);
}

void GUI_WindowBackground::SetPosition(RECT rect, float cornerSize, bool withCentre) {
  FrameRect = rect;
  if (PShadow) {
    const RECT moved = {rect.left + kShadowOffset, rect.top + kShadowOffset,
                        rect.right + kShadowOffset, rect.bottom + kShadowOffset};
    // The recursion ends here, because the shadow has no shadow of its own.
    PShadow->SetPosition(moved, cornerSize, false);
  }
  CornerSize = cornerSize;
  BDrawCentre = withCentre;
  const Edges e = EdgesFor(rect, cornerSize);
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t column = 0; column < 3; ++column) {
      Slices[row * 3 + column].PlaceVerts(
          static_cast<float>(e.X[column]), static_cast<float>(e.Y[row]),
          static_cast<float>(e.X[column + 1]), static_cast<float>(e.Y[row + 1]));
    }
  }
}

void GUI_WindowBackground::CopySlices(bool withCentre) {
  for (int32_t i = 0; i < kSliceCount; ++i)
    if (i != SLICE_CENTRE || withCentre) Slices[i].DrawToVB();
}

void GUI_WindowBackground::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->SetNormalBlendMode();
  Texture.Set();
  if (PShadow) {
    engine->SetMipMapBias(kShadowBias);
    PShadow->CopySlices(false);
    // Flushed while the bias is still set; left in the buffer, these slices would be drawn with
    // the frame's settings.
    GVertexBuffer::GlobalVB.DrawCopiedIn();
    engine->SetMipMapBias(0.0f);
  }
  CopySlices(BDrawCentre);
  engine->SetPointFilter();
  GVertexBuffer::GlobalVB.DrawCopiedIn();
  engine->SetLinearFilter();
}

// Sets neither texture nor blend mode; the caller provides both.
void GUI_WindowBackground::DrawShadow() {
  GEngine* engine = GEngine::GetEngine();
  engine->SetMipMapBias(kShadowBias);
  CopySlices(BDrawCentre);
  GVertexBuffer::GlobalVB.DrawCopiedIn();
  engine->SetMipMapBias(0.0f);
}
