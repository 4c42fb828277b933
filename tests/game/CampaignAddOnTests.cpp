// The campaign add-on as it ships: a new game started from the build's
// install folder (the checked-in data with the generated art beside it, not
// a fixture) finds the mod on by default and plays the campaign with the
// add-on's own files: the opposites become the speech's soundbytes, the
// stunts are listed, the donors wear the add-on's faces and the donor
// events are there. Turned off, the gate is shut and the game is the base
// game's: the add-on brings no neuron but its two donor events. And the
// donors' portrait pool hands out free faces only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "APP_ModSupport.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_DonorPortraits.h"
#include "GUI_PolicySliderManager.h"
#include "HeadlessGame.h"
#include "IniLoader.h"
#include "ModTestSupport.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Fundraising.h"
#include "SIM_GameState.h"
#include "SIM_Simulation.h"
#include "SIM_SpeechManager.h"
#include "SIM_Spin.h"
#include "SIM_VoterType.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const char kAddOn[] = "data/mods/stumpora";

// The donors' faces from the real pool of the scanned mods.
class PoolPresenter : public SIM_CampaignPresenter {
 public:
  explicit PoolPresenter(const std::vector<std::string>& folders) : pool_(folders) {}
  std::string GetNewDonorPortrait(int32_t gender) override {
    return pool_.GetNewDonorPortrait(gender);
  }
  const GUI_DonorPortraits& Pool() const { return pool_; }

 private:
  GUI_DonorPortraits pool_;
};

// The build's install folder made the working folder, a user folder of the
// test's own (where "mod_status.ini" lives), the mods scanned as at start-up.
class ShippedAddOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    working_ = std::make_unique<testsupport::ScopedWorkingDir>(VELMORANT_BUILD_DIR);
    SetSettings(&shell_);
    GEngine::GetEngine()->Release();
    GEngine::GetEngine()->AddBitmapDirectories("data/bitmaps");
    APP_ReleaseModSupport();
    SIM_GetSpinManager()->Unload();
    SIM_GetSpeechManager()->ResetOpposites();
  }
  void TearDown() override {
    SIM_GetSpinManager()->Unload();
    SIM_GetSpeechManager()->ResetOpposites();
    APP_ReleaseModSupport();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    GEngine::GetEngine()->Release();
    SetSettings(nullptr);
    working_.reset();
    GetDebug()->Shutdown();
  }

  // A new game of the mission with the mods the scan found, as the shell
  // hands them to the worker; the donors' faces come from the real pool.
  void PlayNewGame(const std::string& mission) {
    APP_ModSupport* mods = APP_GetModSupport();
    game_ = std::make_unique<headless::HeadlessGame>();
    const std::vector<std::string>& enabled = mods->GetEnabledNames();
    game_->Settings().mods = std::set<std::string>(enabled.begin(), enabled.end());
    game_->Settings().modFolders = mods->ModFolders;
    game_->Settings().userFolder = user_.Path();
    presenter_ = std::make_unique<PoolPresenter>(mods->ModFolders);
    SIM_SetCampaignPresenter(presenter_.get());
    // The stunts are read on the spin manager's first use in a run.
    SIM_GetSpinManager()->Unload();
    SIM_GetSpinManager()->Initialise();
    headless::GameSetup setup;
    setup.mission = mission;
    ASSERT_TRUE(game_->NewGame(setup));
  }
  void EndGame() {
    game_.reset();
    // The game put the default settings back; the shell's answer again.
    SetSettings(&shell_);
    SIM_SetCampaignPresenter(nullptr);
    presenter_.reset();
  }

  std::set<std::string> NeuronNames() const {
    std::set<std::string> names;
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->GetNeurons())
      names.insert(neuron->GetName());
    return names;
  }

  testsupport::TempDir logs_;
  testsupport::TempDir user_;
  modtest::UserSettings shell_{user_.Path()};
  std::unique_ptr<testsupport::ScopedWorkingDir> working_;
  std::unique_ptr<PoolPresenter> presenter_;
  std::unique_ptr<headless::HeadlessGame> game_;
};

TEST_F(ShippedAddOnTest, ANewGameFromTheInstallFolderPlaysTheCampaign) {
  // Found through its description and on, as every mod is, unless turned off.
  APP_ModSupport* mods = APP_GetModSupport();
  EXPECT_TRUE(mods->IsEnabled("stumpora"));
  ASSERT_NE(std::find(mods->ModFolders.begin(), mods->ModFolders.end(), kAddOn),
            mods->ModFolders.end());
  // The add-on's pictures are texture folders, its faces among them.
  const std::vector<std::string>& textures = GEngine::GetEngine()->GetBitmapDirectories();
  EXPECT_NE(std::find(textures.begin(), textures.end(),
                      std::string(kAddOn) + "/data/bitmaps/donors/male"),
            textures.end());

  PlayNewGame("ostreval");
  EXPECT_TRUE(SIM_GameState::IsCampaignOn());

  // Twelve soundbytes, each a group of the shipped opposites set against
  // the group the file gives it.
  std::map<std::string, std::string> opposites;
  {
    IniLoader file;
    ASSERT_TRUE(file.LoadSection("opposites", std::string(kAddOn) + "/data/opposites.ini"));
    for (const auto& entry : file.GetEntries()) opposites[entry->key] = entry->value;
  }
  ASSERT_FALSE(opposites.empty());
  SIM_GetSpeechManager()->GenerateSoundbytes();
  const auto& soundbytes = SIM_GetSpeechManager()->GetSoundbytes();
  EXPECT_EQ(soundbytes.size(), 12u);
  std::map<std::string, std::string> offered;
  for (const auto& soundbyte : soundbytes) {
    ASSERT_NE(soundbyte->group, nullptr);
    if (soundbyte->opposite != nullptr)
      offered[soundbyte->group->GetName()] = soundbyte->opposite->GetName();
  }
  EXPECT_EQ(offered, opposites);

  // The stunts of the add-on's spin folder, each with its picture and its
  // sound made, at least three for each perception.
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(std::string(kAddOn) + "/data/spin"))
    if (entry.path().extension() == ".txt") files.insert(entry.path().filename().string());
  const auto& stunts = SIM_GetSpinManager()->GetEvents();
  EXPECT_EQ(stunts.size(), files.size());
  EXPECT_GE(stunts.size(), 9u);
  EXPECT_LE(stunts.size(), 12u);
  std::map<int32_t, int> perTarget;
  std::set<std::string> names;
  for (const auto& stunt : stunts) {
    SCOPED_TRACE(stunt->GetName());
    names.insert(stunt->GetName());
    ++perTarget[stunt->GetTarget()];
    EXPECT_FALSE(stunt->GetGUIName().empty());
    EXPECT_TRUE(
        fs::is_regular_file(std::string(kAddOn) + "/data/bitmaps/spin/" + stunt->GetSprite()));
    EXPECT_TRUE(fs::is_regular_file(std::string(kAddOn) + "/data/sounds/" + stunt->GetSound()));
  }
  EXPECT_EQ(names.size(), stunts.size()) << "each stunt has a name of its own";
  for (int32_t target = 0; target < 3; ++target) EXPECT_GE(perTarget[target], 3) << target;

  // Four donors, each with a face of their gender that the add-on ships,
  // no two alike.
  std::set<std::string> faces;
  for (int32_t slot = 0; slot < SIM_Fundraising::kDonorSlots; ++slot) {
    const SIM_Donor* donor = SIM_GetFundraising()->GetDonor(slot);
    ASSERT_NE(donor, nullptr) << slot;
    SCOPED_TRACE(donor->GetName());
    const bool female = donor->GetGender() != 0;
    EXPECT_EQ(donor->GetPortrait().compare(0, 6, female ? "don_f_" : "don_m_"), 0)
        << donor->GetPortrait();
    EXPECT_TRUE(fs::is_regular_file(std::string(kAddOn) + "/data/bitmaps/donors/" +
                                    (female ? "female/" : "male/") + donor->GetPortrait()));
    faces.insert(donor->GetPortrait());
  }
  EXPECT_EQ(faces.size(), 4u);
  EXPECT_GE(presenter_->Pool().MaleCount(), 6);
  EXPECT_GE(presenter_->Pool().FemaleCount(), 6);

  // The donors' comings and goings are announced by the add-on's events,
  // which only the donors fire.
  for (const char* name : {"LoseDonor", "GainNewDonor"}) {
    const SIM_Event* event = SIM_GetEventManager()->GetEvent(name);
    ASSERT_NE(event, nullptr) << name;
    EXPECT_TRUE(event->IsSpecial()) << name;
  }

  // A few turns play with it on.
  for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(game_->NextTurn()) << turn;
  EndGame();
}

TEST_F(ShippedAddOnTest, TurnedOffTheGateIsShutAndTheBaseGameIsUntouched) {
  PlayNewGame("kestravia");
  ASSERT_TRUE(SIM_GameState::IsCampaignOn());
  const std::set<std::string> withAddOn = NeuronNames();
  EndGame();

  // The player turns it off in the mods screen: the name is kept in the
  // user folder, and the next scan leaves its folder out.
  APP_GetModSupport()->DisableMod("stumpora");
  EXPECT_TRUE(fs::is_regular_file(user_ / "mod_status.ini"));
  APP_ReleaseModSupport();
  SIM_GetSpinManager()->Unload();
  SIM_GetSpeechManager()->ResetOpposites();
  APP_ModSupport* mods = APP_GetModSupport();
  EXPECT_FALSE(mods->IsEnabled("stumpora"));
  EXPECT_EQ(std::find(mods->ModFolders.begin(), mods->ModFolders.end(), kAddOn),
            mods->ModFolders.end());
  // The mods screen still lists it, to turn it on again.
  EXPECT_NE(
      std::find(mods->ModConfigFiles.begin(), mods->ModConfigFiles.end(), "data/mods/stumpora.txt"),
      mods->ModConfigFiles.end());

  PlayNewGame("kestravia");
  EXPECT_FALSE(SIM_GameState::IsCampaignOn());
  EXPECT_TRUE(SIM_GetSpinManager()->GetEvents().empty());
  EXPECT_EQ(SIM_GetEventManager()->GetEvent("LoseDonor"), nullptr);
  // Without the add-on's opposites every soundbyte is one-sided.
  SIM_GetSpeechManager()->GenerateSoundbytes();
  for (const auto& soundbyte : SIM_GetSpeechManager()->GetSoundbytes())
    EXPECT_EQ(soundbyte->opposite, nullptr);
  // The add-on brings no table of its own: the network differs by the two
  // donor events alone.
  const std::set<std::string> without = NeuronNames();
  std::set<std::string> added;
  std::set_difference(withAddOn.begin(), withAddOn.end(), without.begin(), without.end(),
                      std::inserter(added, added.end()));
  EXPECT_EQ(added, (std::set<std::string>{"GainNewDonor", "LoseDonor"}));
  EXPECT_TRUE(std::includes(withAddOn.begin(), withAddOn.end(), without.begin(), without.end()));
  EndGame();
}

// The pool counts the faces of the first campaign folder that has any and
// hands out only faces no donor slot holds.
class DonorPortraitPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    working_ = std::make_unique<testsupport::ScopedWorkingDir>(root_.Path());
    SIM_GetFundraising()->Clear();
  }
  void TearDown() override {
    SIM_GetFundraising()->Clear();
    working_.reset();
  }
  void Faces(const std::string& folder, const char* gender, char letter, int count) {
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(testsupport::WriteFile(
          root_ / (folder + "/data/bitmaps/donors/" + gender + "/don_" + std::string(1, letter) +
                   "_" + std::to_string(i) + ".png"),
          "png"));
  }
  void Hold(int32_t slot, const std::string& portrait) {
    auto donor = std::make_unique<SIM_Donor>();
    donor->SetPortrait(portrait);
    SIM_GetFundraising()->SetDonor(slot, std::move(donor));
  }

  testsupport::TempDir root_;
  std::unique_ptr<testsupport::ScopedWorkingDir> working_;
};

TEST_F(DonorPortraitPoolTest, HandsOutOnlyFreeFacesOfTheGender) {
  Faces("empty/stumpora", "male", 'm', 0);
  Faces("other", "male", 'm', 5);
  Faces("mods/stumpora", "male", 'm', 3);
  Faces("mods/stumpora_osx", "female", 'f', 4);
  Faces("late/stumpora", "female", 'f', 2);
  // A folder ending otherwise is not the campaign's; an empty one is passed
  // over; the first with faces is counted, the later one is not.
  const GUI_DonorPortraits pool(
      {"other", "mods/stumpora_osx", "empty/stumpora", "mods/stumpora", "late/stumpora"});
  EXPECT_EQ(pool.MaleCount(), 3);
  EXPECT_EQ(pool.FemaleCount(), 0);
  EXPECT_EQ(pool.GetNewDonorPortrait(1), "") << "no woman's face in the counted folder";

  Hold(0, "don_m_0.png");
  Hold(2, "don_m_2.png");
  // Whatever the random start, the one free face comes back.
  for (int tries = 0; tries < 20; ++tries) EXPECT_EQ(pool.GetNewDonorPortrait(0), "don_m_1.png");
  Hold(3, "don_m_1.png");
  EXPECT_EQ(pool.GetNewDonorPortrait(0), "") << "every face is held";

  const GUI_DonorPortraits none({"other", "mods/stumpora_osx"});
  EXPECT_EQ(none.MaleCount() + none.FemaleCount(), 0);
  EXPECT_EQ(none.GetNewDonorPortrait(0), "");
}

}  // namespace
