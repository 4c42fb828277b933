// The forenames and surnames of the current mission's people. Voters keep
// only the indexes of their names, so the lists stay in file order for a
// whole game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SIM_Names {
 public:
  // Loads the lists of the current mission's names file.
  void Initialise();
  // Loads the three lists from the file.
  void LoadNames(const std::string& path);
  // Empties the list and fills it from one section of the file, with the
  // fallback names when the section is missing or holds no name.
  void LoadNameList(const std::string& path, const std::string& section,
                    std::vector<std::string>* list);

  // A random index into the list, drawn with the C library generator.
  int32_t GetMaleNameIndex() const;
  int32_t GetFemaleNameIndex() const;
  int32_t GetSurnameIndex() const;
  // The name at the index; an index outside the list gives the first name.
  std::string GetMaleName(int32_t index) const;
  std::string GetFemaleName(int32_t index) const;
  std::string GetSurname(int32_t index) const;
  // A name drawn with the C library generator.
  std::string GetRandomMaleName() const;
  std::string GetRandomFemaleName() const;
  // "Forename Surname"; the surname is drawn first.
  std::string GetRandomFullName(bool female) const;

  const std::vector<std::string>& GetMaleNames() const { return maleForenames_; }
  const std::vector<std::string>& GetFemaleNames() const { return femaleForenames_; }
  const std::vector<std::string>& GetSurnames() const { return surnames_; }

 private:
  std::vector<std::string> maleForenames_;
  std::vector<std::string> femaleForenames_;
  std::vector<std::string> surnames_;
};

// The single SIM_Names, created on first use.
SIM_Names* SIM_GetNames();
