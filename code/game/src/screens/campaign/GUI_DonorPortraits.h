// The donors' faces: the campaign add-on ships them as PNG pictures in its
// folders data/bitmaps/donors/male and .../female, named don_m_ or don_f_
// and a number, numbered from 0 without gaps. The pool counts them in the first enabled
// mod folder whose path ends in "stumpora" that has any, and hands a new
// donor a face that none of the four donor slots wears. The texture is then
// found by its bare name, since the mod's bitmaps are texture folders.
//
// Called by donor creation on the worker during a new game or a turn; one
// job at a time, and no screen creates donors meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GUI_DonorPortraits {
 public:
  // Counts the faces in the first campaign folder of the list that has any.
  explicit GUI_DonorPortraits(const std::vector<std::string>& modFolders);

  // A face of that gender (0 male, anything else female) that no donor slot
  // holds, from a random start; "" when there is none or all are held.
  std::string GetNewDonorPortrait(int32_t gender) const;

  int32_t MaleCount() const { return male_; }
  int32_t FemaleCount() const { return female_; }

 private:
  int32_t male_ = 0;
  int32_t female_ = 0;
};

// The pool of the enabled mods, counted on first use and kept for the run
// (the mods change only through a restart).
GUI_DonorPortraits* GUI_GetDonorPortraits();
// Forgets the counts, so the next use counts the enabled mods again: the
// tests' reset of a cache that lives for the process. Never while a job
// may be creating donors.
void GUI_ReleaseDonorPortraits();
