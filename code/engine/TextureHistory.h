// The names of the textures a frame used, for a debug overlay. The shell
// empties it every frame; nothing fills it today.
#pragma once

#include <string>
#include <vector>

#include "GEngine.h"

class TextureHistory {
 public:
  static TextureHistory* Get();

  void Reset() { names_.clear(); }
  // The texture's name, or "null" for none.
  void AddTexture(const GEngine::ITexture* texture);
  // A dark panel 32 units inside the screen's edges with a light frame.
  void Draw() const;

  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};
