#include "SIM_Names.h"

#include "GBufferedFile.h"
#include "IniLoader.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "Utils.h"

#include <cstdlib>

namespace {

const char kMaleSection[] = "maleforenames";
const char kFemaleSection[] = "femaleforenames";
const char kSurnameSection[] = "surnames";

// What a list holds when its section is missing or empty, so that every
// person still gets a name.
const char* const kFallbackNames[] = {"None", "Missing", "Lost", "Default"};

bool IsIniSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The file's lines as the loader reads them, the first at index 0.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  GBufferedFile file;
  if (!file.Load(path.c_str())) return lines;
  constexpr int kLimit = IniLoader::LINE_BUFFER_SIZE;
  std::vector<char> buffer(kLimit + 1);
  while (!file.end) {
    buffer[0] = '\0';
    file.FGets(buffer.data(), kLimit + 1);
    std::string line(buffer.data());
    if (line.size() >= static_cast<size_t>(kLimit)) line.resize(Utf8CutBytes(line, kLimit - 1));
    lines.push_back(line);
  }
  return lines;
}

// A name stands alone on its line. The loader trims a lone key as it trims
// one before "="; a name loses only its trailing blanks and line ends, so
// the name is taken from the line itself.
std::string NameOf(const IniLoader::KeyValue& entry, const std::vector<std::string>& lines) {
  if (entry.line < 1 || static_cast<size_t>(entry.line) > lines.size()) return TrimEnd(entry.key);
  const std::string& line = lines[entry.line - 1];
  if (line.find('=') != std::string::npos) return TrimEnd(entry.key);
  size_t start = 0;
  while (start < line.size() && IsIniSpace(line[start])) ++start;
  return TrimEnd(line.substr(start));
}

// rand() modulo the length; 0 for a list not loaded yet.
int32_t RandomIndex(const std::vector<std::string>& list) {
  if (list.empty()) return 0;
  return static_cast<int32_t>(rand() % static_cast<int>(list.size()));
}

// Voters saved with another names file may hold any index.
std::string NameAt(const std::vector<std::string>& list, int32_t index) {
  if (list.empty()) return std::string();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return list.front();
  return list[static_cast<size_t>(index)];
}

}  // namespace

void SIM_Names::Initialise() {
  const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
  LoadNames(mission ? mission->GetNamesFile() : std::string());
}

void SIM_Names::LoadNames(const std::string& path) {
  LoadNameList(path, kMaleSection, &maleForenames_);
  LoadNameList(path, kFemaleSection, &femaleForenames_);
  LoadNameList(path, kSurnameSection, &surnames_);
}

void SIM_Names::LoadNameList(const std::string& path, const std::string& section,
                             std::vector<std::string>* list) {
  if (!list) return;
  list->clear();
  IniLoader ini;
  if (ini.LoadSection(section, path)) {
    const std::vector<std::string> lines = ReadLines(path);
    for (const auto& entry : ini.GetEntries()) list->push_back(NameOf(*entry, lines));
  }
  if (list->empty()) list->assign(std::begin(kFallbackNames), std::end(kFallbackNames));
}

int32_t SIM_Names::GetMaleNameIndex() const { return RandomIndex(maleForenames_); }
int32_t SIM_Names::GetFemaleNameIndex() const { return RandomIndex(femaleForenames_); }
int32_t SIM_Names::GetSurnameIndex() const { return RandomIndex(surnames_); }

std::string SIM_Names::GetMaleName(int32_t index) const { return NameAt(maleForenames_, index); }
std::string SIM_Names::GetFemaleName(int32_t index) const {
  return NameAt(femaleForenames_, index);
}
std::string SIM_Names::GetSurname(int32_t index) const { return NameAt(surnames_, index); }

std::string SIM_Names::GetRandomMaleName() const { return GetMaleName(GetMaleNameIndex()); }
std::string SIM_Names::GetRandomFemaleName() const { return GetFemaleName(GetFemaleNameIndex()); }

std::string SIM_Names::GetRandomFullName(bool female) const {
  // The surname is drawn first: a seeded game gives its people the same
  // names every time.
  const std::string surname = GetSurname(GetSurnameIndex());
  const std::string forename = female ? GetRandomFemaleName() : GetRandomMaleName();
  return forename + " " + surname;
}

SIM_Names* SIM_GetNames() {
  static SIM_Names instance;
  return &instance;
}
