/*
 * Keeps a 2D sprite as four corner vertices and gives it place, texture coordinates, colour and
 * drawing. The placing methods turn a centre, Width, Height and Angle into corner positions, and
 * the drawing methods read only what the corners hold, so a new size or angle shows after the next
 * placing. Textured sprites bind their texture before handing over the corners. The lists hold
 * plain pointers and draw either sprite by sprite or through the shared GVertexBuffer::GlobalVB
 * batch, so listed sprites must live until the list is drawn.
 */
#include "BaseSprite.h"

#include <algorithm>
#include <cmath>

#include "GVertexBuffer.h"
#include "NonWindowsUtils.h"

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

void DefaultCorner(_D3DTLVERTEX& corner, float u, float v) {
  corner = {0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, u, v};
}

// The isqrt of a cell count: 16 cells make a 4 x 4 grid.
int32_t GridSide(int32_t count) {
  if (count <= 0) return 0;
  // The root is cut to a whole number, and the loops then correct any floating-point slip. 17
  // cells give 4, and 15 give 3.
  int32_t side = static_cast<int32_t>(std::sqrt(static_cast<double>(count)));
  while (side * side > count) --side;
  while ((side + 1) * (side + 1) <= count) ++side;
  return side;
}

}  // namespace

// Until it is placed, the sprite has all four corners at the origin and shows the whole texture in
// full white.
BaseSprite::BaseSprite() {
  DefaultCorner(Verts[TOP_LEFT], 0.0f, 0.0f);
  DefaultCorner(Verts[TOP_RIGHT], 1.0f, 0.0f);
  DefaultCorner(Verts[BOTTOM_LEFT], 0.0f, 1.0f);
  DefaultCorner(Verts[BOTTOM_RIGHT], 1.0f, 1.0f);
}

// Width and Height must be set before PlaceLocal, which spreads the corners around the centre from
// them.
BaseSprite::BaseSprite(RECT rect) : BaseSprite() {
  Width = static_cast<float>(rect.right - rect.left);
  Height = static_cast<float>(rect.bottom - rect.top);
  PlaceLocal(static_cast<float>((rect.left + rect.right) / 2),
             static_cast<float>((rect.top + rect.bottom) / 2));
}

// Points on an edge count as outside. Only three corners are read, so the answer fits an upright
// quad, not a rotated one.
bool BaseSprite::IsPointInside(float x, float y) const {
  return Verts[TOP_LEFT].x < x && x < Verts[TOP_RIGHT].x && Verts[TOP_LEFT].y < y &&
         y < Verts[BOTTOM_LEFT].y;
}

void BaseSprite::PlaceLocal(float x, float y) {
  if (!BNoRotation && Angle != 0.0f) {
    const float radians = Angle * kDegreesToRadians;
    PlacePrecalc(x, y, std::sin(radians), std::cos(radians));
    return;
  }
  PlaceLocalFastAxisAligned(x, y);
}

void BaseSprite::PlaceLocalFastAxisAligned(float x, float y) {
  const float hw = Width / 2.0f;
  const float hh = Height / 2.0f;
  PlaceVerts(x - hw, y - hh, x + hw, y + hh);
}

// Turns each corner offset around the centre; the caller supplies the sine and cosine, and Angle
// is not read. With y growing downwards, a positive angle turns clockwise: a 4 x 2 sprite at 90
// degrees (s 1, c 0) has its top left offset (-2, -1) moved to (1, -2).
void BaseSprite::PlacePrecalc(float x, float y, float s, float c) {
  const float hw = Width / 2.0f;
  const float hh = Height / 2.0f;
  // The offsets run top left, top right, bottom left, bottom right, and must match the order of
  // Verts.
  const float dxs[4] = {-hw, hw, -hw, hw};
  const float dys[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) {
    Verts[i].x = x + dxs[i] * c - dys[i] * s;
    Verts[i].y = y + dxs[i] * s + dys[i] * c;
  }
}

// Width, Height and Angle stay as they were. DrawClipped divides by Width and Height, so a caller
// placing corners here must keep them in step.
void BaseSprite::PlaceVerts(float left, float top, float right, float bottom) {
  Verts[TOP_LEFT].x = left;
  Verts[TOP_LEFT].y = top;
  Verts[TOP_RIGHT].x = right;
  Verts[TOP_RIGHT].y = top;
  Verts[BOTTOM_LEFT].x = left;
  Verts[BOTTOM_LEFT].y = bottom;
  Verts[BOTTOM_RIGHT].x = right;
  Verts[BOTTOM_RIGHT].y = bottom;
}

void BaseSprite::ClampTexelsToPixels() {
  for (_D3DTLVERTEX& corner : Verts) {
    // Cuts towards zero: 10.7 becomes 10 and -0.5 becomes 0.
    corner.x = std::trunc(corner.x);
    corner.y = std::trunc(corner.y);
  }
}

// The mean of the corners is the centre at any angle, since opposite offsets cancel out.
float BaseSprite::GetCenterX() const {
  return (Verts[0].x + Verts[1].x + Verts[2].x + Verts[3].x) / 4.0f;
}

float BaseSprite::GetCenterY() const {
  return (Verts[0].y + Verts[1].y + Verts[2].y + Verts[3].y) / 4.0f;
}

void BaseSprite::SetZPos(float z) {
  for (_D3DTLVERTEX& corner : Verts) corner.z = z;
}

void BaseSprite::Move(float dx, float dy) {
  for (_D3DTLVERTEX& corner : Verts) {
    corner.x += dx;
    corner.y += dy;
  }
}

// Takes the x and y of the corners alone; depth, colour, texture coordinates, size and angle
// remain this sprite's own.
void BaseSprite::Copy(const BaseSprite* other) {
  if (!other) return;
  for (int i = 0; i < 4; ++i) {
    Verts[i].x = other->Verts[i].x;
    Verts[i].y = other->Verts[i].y;
  }
}

// Wraps once each way, so 350 plus 20 gives 10 and 10 minus 20 gives 350. A step should be no more
// than a full turn. The corners do not move until the sprite is placed again.
void BaseSprite::Rotate(float degrees) {
  Angle += degrees;
  if (Angle >= 360.0f) Angle -= 360.0f;
  if (Angle < 0.0f) Angle += 360.0f;
}

// --- Texture coordinates -------------------------------------------------

void BaseSprite::SetUV(float uL, float vT, float uR, float vB) {
  Verts[TOP_LEFT].u = uL;
  Verts[TOP_LEFT].v = vT;
  Verts[TOP_RIGHT].u = uR;
  Verts[TOP_RIGHT].v = vT;
  Verts[BOTTOM_LEFT].u = uL;
  Verts[BOTTOM_LEFT].v = vB;
  Verts[BOTTOM_RIGHT].u = uR;
  Verts[BOTTOM_RIGHT].v = vB;
}

void BaseSprite::SetUV(int32_t rows, int32_t columns, int32_t index) {
  // A grid of no cells has no cell to show.
  if (rows <= 0 || columns <= 0 || index < 0) return;
  // Cells are numbered along the rows from 0: in a 4 x 4 grid index 5 is column 1, row 1, so both
  // u and v run from 0.25 to 0.5. An index past the last cell is not caught and gives v beyond 1.
  const float uL = static_cast<float>(index % columns) / static_cast<float>(columns);
  const float vT = static_cast<float>(index / columns) / static_cast<float>(rows);
  SetUV(uL, vT, uL + 1.0f / static_cast<float>(columns), vT + 1.0f / static_cast<float>(rows));
}

void BaseSprite::SetUV(int32_t count, int32_t index) {
  // A count that is not a square uses the largest square below it, so 10 cells are read as 3 x 3.
  // A count of zero or less gives side 0, and the coordinates stay unchanged.
  const int32_t side = GridSide(count);
  SetUV(side, side, index);
}

// One size serves both axes, so the texture is taken as square: pixel 64 of 256 becomes 0.25.
void BaseSprite::SetUVPx(float size, float xL, float yT, float xR, float yB) {
  if (size == 0.0f) return;
  SetUV(xL / size, yT / size, xR / size, yB / size);
}

void BaseSprite::AdjustUVToAtlas(float uL, float vT, float uR, float vB) {
  for (_D3DTLVERTEX& corner : Verts) {
    corner.u = uL + (uR - uL) * corner.u;
    corner.v = vT + (vB - vT) * corner.v;
  }
}

// Pulls the edges in by d, which keeps texture filtering from picking up neighbouring texels. It
// goes inwards only while left and top are the smaller values, so it belongs before any mirroring.
void BaseSprite::ClampInUVs(float d) {
  SetUV(Verts[TOP_LEFT].u + d, Verts[TOP_LEFT].v + d, Verts[BOTTOM_RIGHT].u - d,
        Verts[BOTTOM_RIGHT].v - d);
}

void BaseSprite::MirrorLeftRight() {
  std::swap(Verts[TOP_LEFT].u, Verts[TOP_RIGHT].u);
  Verts[BOTTOM_LEFT].u = Verts[TOP_LEFT].u;
  Verts[BOTTOM_RIGHT].u = Verts[TOP_RIGHT].u;
}

// Restores the full texture width, not the range held before mirroring; a grid cell or atlas part
// has to be set again.
void BaseSprite::ResetMirrorLeftRight() {
  Verts[TOP_LEFT].u = 0.0f;
  Verts[BOTTOM_LEFT].u = 0.0f;
  Verts[TOP_RIGHT].u = 1.0f;
  Verts[BOTTOM_RIGHT].u = 1.0f;
}

void BaseSprite::MirrorUpDown() {
  std::swap(Verts[TOP_LEFT].v, Verts[BOTTOM_LEFT].v);
  Verts[TOP_RIGHT].v = Verts[TOP_LEFT].v;
  Verts[BOTTOM_RIGHT].v = Verts[BOTTOM_LEFT].v;
}

// --- Colour --------------------------------------------------------------

uint32_t BaseSprite::PackColour(LibColor colour) {
  // Red goes in the lowest byte and alpha in the highest: 255, 128, 0, 255 packs to 0xFF0080FF.
  // Channels are masked, not clamped, so 256 becomes 0.
  return (static_cast<uint32_t>(colour.r) & 0xFF) | (static_cast<uint32_t>(colour.g) & 0xFF) << 8 |
         (static_cast<uint32_t>(colour.b) & 0xFF) << 16 |
         (static_cast<uint32_t>(colour.a) & 0xFF) << 24;
}

void BaseSprite::SetVertexColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  SetVertexColor(PackColour(LibColor{r, g, b, a}));
}

void BaseSprite::SetVertexColor(uint32_t colour) {
  for (_D3DTLVERTEX& corner : Verts) corner.colour = colour;
}

void BaseSprite::SetVertexColor(LibColor colour) { SetVertexColor(PackColour(colour)); }

void BaseSprite::SetColorGradient(LibColor top, LibColor bottom) {
  Verts[TOP_LEFT].colour = Verts[TOP_RIGHT].colour = PackColour(top);
  Verts[BOTTOM_LEFT].colour = Verts[BOTTOM_RIGHT].colour = PackColour(bottom);
}

// --- Drawing -------------------------------------------------------------

bool BaseSprite::IsOnscreen(const _D3DTLVERTEX* corners, bool rotated, float width, float height) {
  // The box around all four corners stands for the quad, so a rotated one may pass when only an
  // empty corner of its box touches the screen.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  // Neither test lets a NaN corner through.
  if (rotated) {
    RECT box;
    RECT screen;
    RECT common;
    SetRect(&box, static_cast<int32_t>(minX), static_cast<int32_t>(minY),
            static_cast<int32_t>(maxX), static_cast<int32_t>(maxY));
    SetRect(&screen, 0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!(minX == minX && minY == minY && maxX == maxX && maxY == maxY)) return false;
    return IntersectRect(&common, &box, &screen);
  }
  // Half-open on both sides, as for the rotated box: a quad exactly over
  // the screen overlaps it, one ending at an edge does not.
  const float overlapX = std::min(maxX, width) - std::max(minX, 0.0f);
  const float overlapY = std::min(maxY, height) - std::max(minY, 0.0f);
  return overlapX > 0.0f && overlapY > 0.0f;
}

bool BaseSprite::IsOnscreen() const {
  const GEngine* engine = GEngine::GetEngine();
  return IsOnscreen(Verts, Angle != 0.0f, static_cast<float>(engine->GetWidth()),
                    static_cast<float>(engine->GetHeight()));
}

void BaseSprite::Draw() {
  if (IsOnscreen()) DrawNoChecks();
}

void BaseSprite::DrawNoChecks() {
  // The strip's two triangles share the top right and bottom left corners, which relies on the
  // order of Verts.
  GEngine::GetEngine()->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, Verts, sizeof(_D3DTLVERTEX));
}

void BaseSprite::DrawToVB() { GVertexBuffer::GlobalVB.CopyIn(Verts, 4); }

void BaseSprite::Frame(uint32_t colour) { GEngine::GetEngine()->FrameRect(this, colour); }

// Cuts a copy, so the sprite itself keeps its corners. Each cut edge moves its texture coordinate
// by the same share of the size: with x from 0 to 100, u from 0 to 1 and clip.left 25, the left u
// becomes 0.25. A mirrored sprite works too, as du is then negative. The corners are taken as
// upright.
void BaseSprite::DrawClipped(RECT clip) {
  BaseSprite copy(*this);
  copy.Angle = 0.0f;
  const _D3DTLVERTEX* v = Verts;  // read as before clipping
  const float du = v[TOP_RIGHT].u - v[TOP_LEFT].u;
  const float dv = v[BOTTOM_LEFT].v - v[TOP_LEFT].v;
  // A quad of no size has no share to cut; it is drawn or not as it is.
  const float w = Width != 0.0f ? Width : 1.0f;
  const float h = Height != 0.0f ? Height : 1.0f;
  _D3DTLVERTEX* c = copy.Verts;
  if (clip.left > v[TOP_LEFT].x) {
    const float grow = (clip.left - v[TOP_LEFT].x) / w * du;
    c[TOP_LEFT].x = c[BOTTOM_LEFT].x = static_cast<float>(clip.left);
    c[TOP_LEFT].u = v[TOP_LEFT].u + grow;
    c[BOTTOM_LEFT].u = v[BOTTOM_LEFT].u + grow;
  }
  if (v[TOP_RIGHT].x > clip.right) {
    const float shrink = (v[TOP_RIGHT].x - clip.right) / w * du;
    c[TOP_RIGHT].x = c[BOTTOM_RIGHT].x = static_cast<float>(clip.right);
    c[TOP_RIGHT].u = v[TOP_RIGHT].u - shrink;
    c[BOTTOM_RIGHT].u = v[BOTTOM_RIGHT].u - shrink;
  }
  if (clip.top > v[TOP_LEFT].y) {
    const float grow = (clip.top - v[TOP_LEFT].y) / h * dv;
    c[TOP_LEFT].y = c[TOP_RIGHT].y = static_cast<float>(clip.top);
    c[TOP_LEFT].v = v[TOP_LEFT].v + grow;
    c[TOP_RIGHT].v = v[TOP_RIGHT].v + grow;
  }
  if (v[BOTTOM_LEFT].y > clip.bottom) {
    const float shrink = (v[BOTTOM_LEFT].y - clip.bottom) / h * dv;
    c[BOTTOM_LEFT].y = c[BOTTOM_RIGHT].y = static_cast<float>(clip.bottom);
    c[BOTTOM_LEFT].v = v[BOTTOM_LEFT].v - shrink;
    c[BOTTOM_RIGHT].v = v[BOTTOM_RIGHT].v - shrink;
  }
  // The copy is a plain BaseSprite and binds no texture, so a textured sprite must set its own
  // beforehand.
  copy.BaseSprite::Draw();
}

// --- Textured sprites ----------------------------------------------------

void CTexturedSprite::Draw() {
  // Unlike BaseSprite::Draw, this makes no on-screen test.
  Texture.Set();
  DrawNoChecks();
}

void CTexturedSprite::DrawClipped(RECT clip) {
  Texture.Set();
  BaseSprite::DrawClipped(clip);
}

void CTexturedSprite::SetTexture(const char* name) { Texture.SetTexture(name ? name : ""); }

void CTexturedSprite::SetTexture(const std::string& name) {
  // A texture already held under this name is kept. GetTexture is checked before PEntry is read.
  if (Texture.GetTexture() && Texture.PEntry->TextureName == name) return;
  Texture.SetTexture(name);
}

// --- Lists ---------------------------------------------------------------

void GUI_SpriteList::Draw() {
  for (BaseSprite* sprite : Sprites) sprite->Draw();
  Sprites.clear();
}

void GUI_TexturedSpriteList::Draw(bool clear) {
  GVertexBuffer& batch = GVertexBuffer::GlobalVB;
  for (CTexturedSprite* sprite : Sprites) {
    // The texture must be named before the corners are copied in, so that they are batched under
    // it.
    batch.SetLazyTexture(&sprite->Texture);
    batch.CopyIn(sprite->Verts, 4);
  }
  // Only the pointers are dropped here; the corners are already in the batch. Without clear, the
  // same list can be drawn again.
  if (clear) Sprites.clear();
  batch.DrawCopiedInLazy();
}

void GUI_TexturedSpriteList::DrawClipped(RECT clip) {
  for (CTexturedSprite* sprite : Sprites) sprite->DrawClipped(clip);
  Sprites.clear();
}

bool GUI_TexturedSpriteList::SortByTexture(const CTexturedSprite* a, const CTexturedSprite* b) {
  // std::less gives a total order even for unrelated pointers, which a plain < does not promise.
  return std::less<const void*>()(a->Texture.GetTexture(), b->Texture.GetTexture());
}

// Groups sprites that share a texture. The order between textures follows their addresses, so
// overlapping sprites with different textures may change which lies on top.
void GUI_TexturedSpriteList::Sort() { Sprites.sort(SortByTexture); }
