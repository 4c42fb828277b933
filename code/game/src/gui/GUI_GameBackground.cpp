#include "GUI_GameBackground.h"

#include "GEngine.h"

namespace {

// A square of `side` pixels centred at the screen's centre, found by whole
// division.
RECT CentredSquare(int32_t side, int32_t width, int32_t height) {
  const int32_t x = width / 2, y = height / 2;
  const int32_t left = x - side / 2, top = y - side / 2;
  return RECT{left, top, left + side, top + side};
}

void PlaceSquare(BaseSprite& sprite, const RECT& square) {
  sprite.Width = static_cast<float>(square.right - square.left);
  sprite.Height = static_cast<float>(square.bottom - square.top);
  sprite.PlaceVerts(static_cast<float>(square.left), static_cast<float>(square.top),
                    static_cast<float>(square.right), static_cast<float>(square.bottom));
}

}  // namespace

// --- Backdrop ------------------------------------------------------------------

GUI_GameBackground::GUI_GameBackground() {
  Sprite.SetTexture(kTextureName);
  Resize();
}

void GUI_GameBackground::Draw() {
  GEngine* engine = GEngine::GetEngine();
  engine->ClearScreen(0xffffffff);
  // A backdrop released by the tests comes back on its next showing.
  if (!Sprite.Texture.PEntry) Sprite.SetTexture(kTextureName);
  Sprite.Draw();
}

void GUI_GameBackground::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  PlaceSquare(Sprite, SquareFor(engine->GetWidth(), engine->GetHeight()));
}

void GUI_GameBackground::Release() { Sprite.Texture = SmartTexture(); }

RECT GUI_GameBackground::SquareFor(int32_t width, int32_t height) {
  return CentredSquare(width > kMinimumSide ? width : kMinimumSide, width, height);
}

// --- Flag ------------------------------------------------------------------------

GUI_Flag::GUI_Flag() { PlaceVerts(0.0f, 0.0f, 0.0f, 0.0f); }

void GUI_Flag::SetFlag(const std::string& name) {
  GEngine* engine = GEngine::GetEngine();
  engine->LockRenderer("code/game/src/GUI_Flag", 15);
  SetTexture(name);
  // Laid out before the lock goes: the main thread resizes the flag under
  // the same lock when the window changes size during a load.
  Resize();
  engine->UnlockRenderer();
}

void GUI_Flag::Resize() {
  if (!Texture.PEntry) return;
  const GEngine* engine = GEngine::GetEngine();
  PlaceSquare(*this, SquareFor(engine->GetWidth(), engine->GetHeight()));
}

void GUI_Flag::Release() {
  Texture = SmartTexture();
  Width = Height = 0.0f;
  PlaceVerts(0.0f, 0.0f, 0.0f, 0.0f);
}

RECT GUI_Flag::SquareFor(int32_t width, int32_t height) {
  return CentredSquare(width, width, height);
}

GUI_GameBackground* GUI_GetGameBackground() {
  static GUI_GameBackground background;
  return &background;
}

GUI_Flag* GUI_GetFlag() {
  static GUI_Flag flag;
  return &flag;
}
