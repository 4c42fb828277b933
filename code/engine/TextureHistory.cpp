#include "TextureHistory.h"

TextureHistory* TextureHistory::Get() {
  static TextureHistory history;
  return &history;
}

void TextureHistory::AddTexture(const GEngine::ITexture* texture) {
  names_.push_back(texture ? texture->GetName() : std::string("null"));
}

// The names themselves are queued as text once the text engine draws
// queued strings; the panel shows where they go.
void TextureHistory::Draw() const {
  GEngine* engine = GEngine::GetEngine();
  const RECT panel = {32, 32, engine->GetWidth() - 32, engine->GetHeight() - 32};
  engine->FillRect(&panel, 0x80000000u);
  engine->FrameRect(&panel, 0x80ffffffu);
}
