// Sprites: the screen-space quad of four pre-transformed vertices that every
// background, icon, frame and bar is drawn as, placed, coloured and
// textured, drawn at once or copied into the shared batch buffer.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "GEngine.h"
#include "PlainTypes.h"
#include "SmartTexture.h"

class BaseSprite {
 public:
  // Corners in strip order.
  enum Corner { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

  BaseSprite();
  explicit BaseSprite(RECT rect);
  virtual ~BaseSprite() = default;
  BaseSprite(const BaseSprite&) = default;
  BaseSprite& operator=(const BaseSprite&) = default;

  // Strictly inside the unrotated box of the corners; the angle is ignored.
  virtual bool IsPointInside(float x, float y) const;
  // Centres the quad on (x, y), rotated by Angle unless BNoRotation.
  virtual void PlaceLocal(float x, float y);
  virtual void PlaceLocalFast(float x, float y) { PlaceLocal(x, y); }
  virtual void Draw();
  virtual void DrawClipped(RECT clip);

  void PlaceLocalFastAxisAligned(float x, float y);
  void PlacePrecalc(float x, float y, float sine, float cosine);
  void PlaceVerts(float left, float top, float right, float bottom);
  void ClampTexelsToPixels();
  float GetCenterX() const;
  float GetCenterY() const;
  void SetZPos(float z);
  void Move(float dx, float dy);
  void Copy(const BaseSprite* other);
  void Rotate(float degrees);

  void SetUV(float uL, float vT, float uR, float vB);
  void SetUV(int32_t rows, int32_t columns, int32_t index);
  void SetUV(int32_t count, int32_t index);
  void SetUVPx(float size, float xL, float yT, float xR, float yB);
  void AdjustUVToAtlas(float uL, float vT, float uR, float vB);
  void ClampInUVs(float d);
  void MirrorLeftRight();
  void ResetMirrorLeftRight();
  void MirrorUpDown();

  void SetVertexColor(int32_t r, int32_t g, int32_t b, int32_t a);
  void SetVertexColor(uint32_t colour);
  void SetVertexColor(LibColor colour);
  void SetColorGradient(LibColor top, LibColor bottom);

  void DrawNoChecks();
  void DrawToVB();
  void Frame(uint32_t colour);
  bool IsOnscreen() const;

  // Whether a quad with these corners is drawn on a screen of width x
  // height: a rotated one when its whole-pixel bounding box meets the
  // screen, an unrotated one when its box overlaps the screen with some
  // area (edges half-open, so a quad exactly over the screen is drawn).
  static bool IsOnscreen(const _D3DTLVERTEX* corners, bool rotated, float width, float height);
  static uint32_t PackColour(LibColor colour);

  float Angle = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
  _D3DTLVERTEX Verts[4];
  bool BNoRotation = false;
};

class CTexturedSprite : public BaseSprite {
 public:
  CTexturedSprite() = default;
  // Binds the sprite's texture (an empty handle leaves the bound one) and
  // draws, with no on-screen test.
  void Draw() override;
  void DrawClipped(RECT clip) override;

  void SetTexture(const char* name);
  // Skips the look-up when the handle already shows that name, loaded.
  void SetTexture(const std::string& name);
  void ForceTexture(const std::string& name) { Texture.SetTexture(name); }

  SmartTexture Texture;
};

// Sprites drawn one by one; the list owns none of them.
class GUI_SpriteList {
 public:
  void Add(BaseSprite* sprite) { Sprites.push_back(sprite); }
  // Each sprite's own Draw, then the list is emptied.
  void Draw();

  std::vector<BaseSprite*> Sprites;
};

// Textured sprites batched through the shared buffer, one draw per run of
// equal textures; the list owns none of them.
class GUI_TexturedSpriteList {
 public:
  void Add(CTexturedSprite* sprite) { Sprites.push_back(sprite); }
  void Draw(bool clear);
  void Clear() { Sprites.clear(); }
  void DrawClipped(RECT clip);
  // Equal textures together, by the texture object's address.
  void Sort();
  static bool SortByTexture(const CTexturedSprite* a, const CTexturedSprite* b);

  std::list<CTexturedSprite*> Sprites;
};
