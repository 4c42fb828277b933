// The names of the country's people: the three lists as the names file holds
// them, the fallback names, indexes a saved game may hold, and the draws.
#include "SIM_Names.h"
#include "SimTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The order counts as well as the names, since saved indexes pick from this list too. With four
// entries, index 4 is already out of range and gives "None".
const std::vector<std::string> kFallback = {"None", "Missing", "Lost", "Default"};

class NamesTest : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The path
  // returned can go straight to LoadNames.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = folder_ / name;
    EXPECT_TRUE(testsupport::WriteFile(path, text)) << path;
    return path;
  }

  testsupport::TempDir folder_;
  simtest::Reports reports_;
  // An object of the test's own, not the shared one, so each test starts without names.
  SIM_Names names_;
};

// Loads three files again and again into the same object. Each load must replace all three lists,
// or Kovacs and Lind would still be there when a file without surnames is read.
TEST_F(NamesTest, ListsKeepTheFilesNamesAndFallBackWhenASectionOrTheFileIsMissing) {
  // Holds each kind of line the reader must handle: blanks on both sides, CR LF, tabs at the end,
  // a comment, an empty line, a key with a value, and a section without names.
  const std::string full = Write("full.ini",
                                 "[maleforenames]\n"
                                 "Adam\n"
                                 "  Bruno   \r\n"
                                 "Carl\t\n"
                                 "// Not a name\n"
                                 "\n"
                                 "Dmitri = a value is ignored\n"
                                 "Ed \t  \n"
                                 "[femaleforenames]\n"
                                 "[surnames]\n"
                                 "Kovacs\n"
                                 "Lind\n");
  const std::string noSurnames = Write("nosurnames.ini", "[maleforenames]\nAdam\n");
  // Never written, so the load has to cope with a file that does not exist.
  const std::string missing = folder_ / "missing.ini";

  enum List { MALE, FEMALE, SURNAME };
  // The file is a reference to one of the strings above, which live until the test ends. The index
  // may lie outside the list on purpose.
  struct Given {
    const std::string& file;
    List list;
    int32_t index;
  };
  struct Expect {
    const char* name;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               file        list     index      name
    {"a name on its own line",                      {full,       MALE,     0},       {"Adam"}},
    {"leading and trailing blanks and CR LF cut",   {full,       MALE,     1},       {"Bruno"}},
    {"a tab at the end stays part of the name",     {full,       MALE,     2},       {"Carl\t"}},
    {"comments and empty lines are no names",       {full,       MALE,     3},       {"Dmitri"}},
    {"blanks after a tab are cut, the tab stays",   {full,       MALE,     4},       {"Ed \t"}},
    {"the last name",                               {full,       SURNAME,  1},       {"Lind"}},
    {"index -1 gives the first name",               {full,       SURNAME, -1},       {"Kovacs"}},
    {"index = length gives the first name",         {full,       SURNAME,  2},       {"Kovacs"}},
    {"an empty section: the fallback names",        {full,       FEMALE,   0},       {"None"}},
    {"... in their order",                          {full,       FEMALE,   3},       {"Default"}},
    {"... four of them",                            {full,       FEMALE,   4},       {"None"}},
    {"a missing section: the fallback names",       {noSurnames, SURNAME,  1},       {"Missing"}},
    {"the other sections are read",                 {noSurnames, MALE,     0},       {"Adam"}},
    {"a missing file: every list falls back",       {missing,    MALE,     2},       {"Lost"}},
    {"... the women's too",                         {missing,    FEMALE,   0},       {"None"}},
    {"... and the surnames",                        {missing,    SURNAME,  3},       {"Default"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    names_.LoadNames(c.given.file);
    const std::string name = c.given.list == MALE     ? names_.GetMaleName(c.given.index)
                             : c.given.list == FEMALE ? names_.GetFemaleName(c.given.index)
                                                      : names_.GetSurname(c.given.index);
    EXPECT_EQ(name, c.expect.name) << c.what;
  }
  names_.LoadNames(full);
  // Adam, Bruno, Carl, Dmitri and Ed; the comment and the empty line are not counted.
  EXPECT_EQ(names_.GetMaleNames().size(), 5u);
  EXPECT_EQ(names_.GetFemaleNames(), kFallback);
  // Comes straight after the full file, so the surnames read from it must be gone.
  names_.LoadNames(missing);
  EXPECT_EQ(names_.GetSurnames(), kFallback);
}

// Records what the generator gives for a seed, replays the same seed and works out which draw each
// call must have used. Changing the number or order of draws would change the names a seed
// produces.
TEST_F(NamesTest, DrawsUseTheCLibraryGeneratorWithTheSurnameFirst) {
  // The lists have 5, 3 and 7 names. The different lengths help show that a draw is reduced by the
  // length of its own list.
  names_.LoadNames(Write("names.ini",
                         "[maleforenames]\nAdam\nBruno\nCarl\nDmitri\nEd\n"
                         "[femaleforenames]\nAnna\nBea\nCleo\n"
                         "[surnames]\nKovacs\nLind\nMoreau\nNakata\nOrtiz\nPark\nQuist\n"));
  // These refer to the object's own lists, so nothing may be loaded into it again during the test.
  const std::vector<std::string>& male = names_.GetMaleNames();
  const std::vector<std::string>& female = names_.GetFemaleNames();
  const std::vector<std::string>& surnames = names_.GetSurnames();

  constexpr unsigned kSeed = 12345;
  srand(kSeed);
  std::vector<int> draws;
  // Seven draws are enough: two full names take two each, and the three index calls take one each.
  for (int i = 0; i < 7; ++i) draws.push_back(rand());
  // The rule expected of the class: the draw's remainder by the list length. With 7 surnames, a
  // draw of 15 would give index 1.
  auto pick = [](const std::vector<std::string>& list, int draw) {
    return list[static_cast<size_t>(draw) % list.size()];
  };
  // The other order would give another name with this seed, so the check
  // tells the two apart.
  ASSERT_NE(pick(female, draws[0]) + " " + pick(surnames, draws[1]),
            pick(female, draws[1]) + " " + pick(surnames, draws[0]));

  // Starts the sequence again from draws[0].
  srand(kSeed);
  // True asks for a woman's name. The surname takes the first draw and the forename the second,
  // although the forename is printed first.
  EXPECT_EQ(names_.GetRandomFullName(true),
            pick(female, draws[1]) + " " + pick(surnames, draws[0]));
  EXPECT_EQ(names_.GetRandomFullName(false), pick(male, draws[3]) + " " + pick(surnames, draws[2]));
  EXPECT_EQ(names_.GetMaleNameIndex(), draws[4] % 5);
  EXPECT_EQ(names_.GetFemaleNameIndex(), draws[5] % 3);
  EXPECT_EQ(names_.GetSurnameIndex(), draws[6] % 7);
}

// Covers an object on which LoadNames was never called. The fallback names come only with a load,
// so even they are absent.
TEST_F(NamesTest, NothingIsDrawnOrNamedBeforeTheListsAreLoaded) {
  const SIM_Names empty;
  srand(1);
  // Notes the first number of this seed, then the seed is set again so the last check can see
  // whether it is still waiting.
  const int next = rand();
  srand(1);
  // An empty list must be caught before the remainder is taken, as its length of 0 cannot be a
  // divisor.
  EXPECT_EQ(empty.GetSurnameIndex(), 0);
  EXPECT_EQ(empty.GetMaleName(0), "");
  // Both parts are empty and only the blank between them is left.
  EXPECT_EQ(empty.GetRandomFullName(true), " ");
  EXPECT_EQ(rand(), next) << "an empty list draws nothing";
}

}  // namespace
