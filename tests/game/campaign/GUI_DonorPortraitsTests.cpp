// The donors' face pool on real mod folders and a real archive: it counts
// the faces of the first enabled folder ending in "stumpora" that has any,
// and hands a new donor a face of the right gender that none of the four
// donor slots wears, whatever the random start; "" when there is none to
// give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GSettings.h"
#include "GUI_DonorPortraits.h"
#include "SIM_Fundraising.h"
#include "TestSupport.h"

namespace {

// Faces of one gender in a folder, numbered from 0.
struct Faces {
  const char* folder;
  bool female;
  int32_t count;
};

class DonorPortraitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    working_ = std::make_unique<testsupport::ScopedWorkingDir>(root_.Path());
    SIM_GetFundraising()->Clear();
    position_ = GRandom::GetSimulationPosition();
  }
  void TearDown() override {
    GRandom::SetSimulationPosition(position_);
    SIM_GetFundraising()->Clear();
    working_.reset();
    GetDebug()->Shutdown();
  }

  static std::string Name(bool female, int32_t index) {
    return std::string(female ? "don_f_" : "don_m_") + std::to_string(index) + ".png";
  }
  static void Write(const testsupport::TempDir& root, const Faces& faces) {
    const std::string folder =
        std::string(faces.folder) + "/data/bitmaps/donors/" + (faces.female ? "female/" : "male/");
    // A folder that exists with nothing in it.
    ASSERT_TRUE(testsupport::WriteFile(root / (folder + ".keep"), ""));
    for (int32_t i = 0; i < faces.count; ++i)
      ASSERT_TRUE(testsupport::WriteFile(root / (folder + Name(faces.female, i)), "png"));
  }
  // Zips the folder under the root into the archive, as a player packs a
  // mod.
  static void Zip(const testsupport::TempDir& root, const std::string& folder,
                  const std::string& archive) {
    const std::string command = "mkdir -p \"$(dirname '" + (root / archive) + "')\" && cd '" +
                                root.Path() + "' && zip -q -r '" + (root / archive) + "' '" +
                                folder + "' && rm -r '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void Hold(const std::vector<std::string>& portraits) {
    for (size_t slot = 0; slot < portraits.size(); ++slot) {
      auto donor = std::make_unique<SIM_Donor>();
      donor->SetPortrait(portraits[slot]);
      SIM_GetFundraising()->SetDonor(static_cast<int32_t>(slot), std::move(donor));
    }
  }

  testsupport::TempDir logs_;
  testsupport::TempDir root_;
  std::unique_ptr<testsupport::ScopedWorkingDir> working_;
  int32_t position_ = 0;
};

TEST_F(DonorPortraitsTest, HandsOutAFreeFaceOfTheGenderWhateverTheRandomStart) {
  // clang-format off
  const struct {
    const char* what;
    std::vector<Faces> faces;
    const char* zipped;              // a folder packed into "packs/campaign.zip", or null
    std::vector<std::string> mods;   // the enabled mods' folders, in load order
    std::vector<std::string> held;   // the donor slots' faces, slot 0 first
    int32_t males, females;          // counted
    std::vector<std::string> male, female;  // what a request may give ("" for none)
  } kCases[] = {
    {"no folder ends in \"stumpora\"",
     {{"mods/other", false, 3}, {"mods/stumpora_osx", true, 2}}, nullptr,
     {"mods/other", "mods/stumpora_osx"}, {},
     0, 0, {""}, {""}},
    {"\"stumpora_osx\" alone gives nothing",
     {{"mods/stumpora_osx", false, 4}, {"mods/stumpora_osx", true, 4}}, nullptr,
     {"mods/stumpora_osx"}, {},
     0, 0, {""}, {""}},
    {"the campaign's donor folders are empty",
     {{"mods/stumpora", false, 0}, {"mods/stumpora", true, 0}}, nullptr,
     {"mods/stumpora"}, {},
     0, 0, {""}, {""}},
    {"three men, two of them held: the free one",
     {{"mods/stumpora", false, 3}}, nullptr,
     {"mods/stumpora"}, {"don_m_0.png", "", "don_m_2.png"},
     3, 0, {"don_m_1.png"}, {""}},
    {"four men, all held by the four slots",
     {{"mods/stumpora", false, 4}}, nullptr,
     {"mods/stumpora"}, {"don_m_3.png", "don_m_1.png", "don_m_0.png", "don_m_2.png"},
     4, 0, {""}, {""}},
    {"women only: men get none",
     {{"mods/stumpora", true, 2}}, nullptr,
     {"mods/stumpora"}, {"don_f_1.png"},
     0, 2, {""}, {"don_f_0.png"}},
    {"an empty campaign folder is passed over for the next",
     {{"mods/stumpora", false, 0}, {"late/stumpora", false, 2}, {"last/stumpora", true, 3}}, nullptr,
     {"mods/stumpora", "late/stumpora", "last/stumpora"}, {},
     2, 0, {"don_m_0.png", "don_m_1.png"}, {""}},
    {"a face held by a woman's name does not hold a man's",
     {{"mods/stumpora", false, 1}, {"mods/stumpora", true, 1}}, nullptr,
     {"mods/stumpora"}, {"don_f_0.png"},
     1, 1, {"don_m_0.png"}, {""}},
    {"in an archive: three men, two held",
     {{"stumpora", false, 3}, {"stumpora", true, 1}}, "stumpora",
     {"packs/campaign.zip/stumpora"}, {"don_m_1.png", "don_m_2.png"},
     3, 1, {"don_m_0.png"}, {"don_f_0.png"}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case in a folder of its own, made the working folder.
    testsupport::TempDir root;
    const testsupport::ScopedWorkingDir here(root.Path());
    SIM_GetFundraising()->Clear();
    for (const Faces& faces : c.faces) Write(root, faces);
    if (c.zipped) Zip(root, c.zipped, "packs/campaign.zip");
    Hold(c.held);

    const GUI_DonorPortraits pool(c.mods);
    EXPECT_EQ(pool.MaleCount(), c.males);
    EXPECT_EQ(pool.FemaleCount(), c.females);
    // Every random start of the simulation's table.
    const std::vector<std::string>* allowed[2] = {&c.male, &c.female};
    for (int32_t gender = 0; gender < 2; ++gender) {
      for (int32_t start = 0; start < 12; ++start) {
        GRandom::SetSimulationPosition(start);
        const std::string face = pool.GetNewDonorPortrait(gender);
        const std::vector<std::string>& may = *allowed[gender];
        EXPECT_NE(std::find(may.begin(), may.end(), face), may.end())
            << (gender ? "woman" : "man") << " at " << start << " got \"" << face << "\"";
      }
    }
  }
}

// A face is only looked at: handing faces out moves nothing of what the
// game draws next, however often, and the faces still vary.
TEST_F(DonorPortraitsTest, AFaceDrawsNothingTheGameDraws) {
  Write(root_, {"mods/stumpora", false, 4});
  const GUI_DonorPortraits pool({"mods/stumpora"});
  GRandom::Init(GRandom::TABLE_SIZE, GRandom::REPLAY_SEED);
  GRandom::SimulationState before;
  ASSERT_TRUE(GRandom::GetSimulationState(&before));
  std::set<std::string> faces;
  for (int i = 0; i < 40; ++i) faces.insert(pool.GetNewDonorPortrait(SIM_Donor::GENDER_MALE));
  EXPECT_GT(faces.size(), 1u);
  GRandom::SimulationState after;
  ASSERT_TRUE(GRandom::GetSimulationState(&after));
  EXPECT_EQ(after.position, before.position);
  EXPECT_TRUE(std::equal(std::begin(after.generator), std::end(after.generator),
                         std::begin(before.generator)));
}

// Any other gender value counts as a woman.
TEST_F(DonorPortraitsTest, AnyGenderButZeroIsAWoman) {
  Write(root_, {"mods/stumpora", true, 1});
  const GUI_DonorPortraits pool({"mods/stumpora"});
  EXPECT_EQ(pool.GetNewDonorPortrait(SIM_Donor::GENDER_MALE), "");
  EXPECT_EQ(pool.GetNewDonorPortrait(SIM_Donor::GENDER_FEMALE), "don_f_0.png");
  EXPECT_EQ(pool.GetNewDonorPortrait(7), "don_f_0.png");
}

// The accessor's pool counts the enabled mods of the settings on its first
// use and keeps the counts for the run, until the tests' release.
class FolderSettings : public GSettings {
 public:
  std::vector<std::string> ModFolders() const override { return folders; }
  std::vector<std::string> folders;
};

TEST_F(DonorPortraitsTest, TheEnabledModsAreCountedOnceARunUntilReleased) {
  Write(root_, {"mods/stumpora", false, 2});
  FolderSettings settings;
  settings.folders = {"mods/stumpora"};
  SetSettings(&settings);
  GUI_ReleaseDonorPortraits();
  EXPECT_EQ(GUI_GetDonorPortraits()->MaleCount(), 2);
  settings.folders.clear();
  EXPECT_EQ(GUI_GetDonorPortraits()->MaleCount(), 2) << "kept for the run";
  GUI_ReleaseDonorPortraits();
  EXPECT_EQ(GUI_GetDonorPortraits()->MaleCount(), 0) << "counted again after a release";
  GUI_ReleaseDonorPortraits();
  SetSettings(nullptr);
}

}  // namespace
