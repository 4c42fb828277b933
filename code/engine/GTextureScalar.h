// Texture-name replacements: a texture may be loaded from another file than
// its name says. The table is read from the "textures" section of an INI
// file; the game never reads one, so every texture loads from its own name.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GTextureScalar {
 public:
  struct TextureScaleData {
    std::string TextureName;
    std::string File;  // loaded in place of the name
  };

  // The one table, made on first use.
  static GTextureScalar* Get();

  // The record whose texture name is exactly the name; null when none.
  const TextureScaleData* GetTextureScaleData(const std::string& name) const;
  // Appends each key "texture,file" of the file's "textures" section.
  void Initialise(const std::string& file);

 private:
  std::vector<TextureScaleData> records_;
};
