/*
 * Loads pairs of texture name and file from an INI section into one shared table, which lookups
 * scan from the front.
 */
#include "GTextureScalar.h"

#include "CSV.h"
#include "IniLoader.h"

GTextureScalar* GTextureScalar::Get() {
  static GTextureScalar table;
  return &table;
}

const GTextureScalar::TextureScaleData* GTextureScalar::GetTextureScaleData(
    const std::string& name) const {
  // The first record loaded wins among duplicate names. The pointer holds until Initialise appends
  // again.
  for (const TextureScaleData& record : records_)
    if (record.TextureName == name) return &record;
  return nullptr;
}

void GTextureScalar::Initialise(const std::string& file) {
  if (file.empty()) return;
  IniLoader ini;
  ini.LoadSection("textures", file);
  std::string key;
  while (ini.GetNextKey(&key)) {
    CSV cells;
    cells.Initialise(key.c_str(), ',');
    TextureScaleData record;
    record.TextureName = cells.GetNextString();
    record.File = cells.GetNextString();
    records_.push_back(record);
  }
}
