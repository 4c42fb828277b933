// Speeches: the size of an appeal and of an annoyance, the offer of
// soundbytes with the campaign's opposites, a speech's sums and grudges, and
// the turns in which a speech is allowed.
#include "CampaignTestSupport.h"
#include "GRandom.h"

#include <map>

namespace {

using campaigntest::CampaignTest;

class SpeechTest : public CampaignTest {
 protected:
  static SIM_SpeechManager* Speeches() { return SIM_GetSpeechManager(); }
  // A key of a sequence whose first choice of 30 is r.
  static int32_t SeedFor(int32_t r) {
    for (int32_t seed = 1; seed < 100000; ++seed) {
      GRandomSequence draws(seed, 0);
      if (draws.Choice(SIM_SpeechManager::kEffectChoices) == r) return seed;
    }
    ADD_FAILURE() << "no seed gives " << r;
    return 1;
  }
  // A campaign whose opposites file is this text (none for null).
  void UseOpposites(const char* text) {
    const std::string folder = opposites_ / ("mod" + std::to_string(++mods_) + "/stumpora");
    ASSERT_TRUE(testsupport::WriteFile(folder + "/data/readme.txt", "A campaign of the test.\n"));
    if (text) {
      ASSERT_TRUE(testsupport::WriteFile(folder + "/data/opposites.ini", text));
    }
    UseCampaign({folder});
  }
  // The offer's soundbytes by their group's name: the opposite's name, ""
  // for one-sided.
  static std::map<std::string, std::string> Offer() {
    std::map<std::string, std::string> offer;
    for (const auto& soundbyte : Speeches()->GetSoundbytes())
      offer[soundbyte->group->GetName()] =
          soundbyte->opposite ? soundbyte->opposite->GetName() : "";
    return offer;
  }

  testsupport::TempDir opposites_;
  int mods_ = 0;
};

// A soundbyte courts its group by the full appeal whatever the draw; its
// opposite group is annoyed, by one, only when the draw reaches the top,
// and the more the player is winning the sooner.
TEST_F(SpeechTest, AnAppealIsFullAndAnAnnoyanceOneOnlyForHighDrawsSoonerWhenWinning) {
  ASSERT_TRUE(NewGame());
  // clang-format off
  const struct { const char* what; float winning; int32_t annoyedFrom; } kCases[] = {
    //                                                 winning  annoyed from r (30: never)
    {"even: the top third of the draws annoy",        0.5f,    20},
    {"winning outright: more than half of them",      1.0f,    14},
    {"a little behind: the top sixth",                0.3f,    25},
    {"losing outright: no draw annoys",               0.0f,    30},
    {"\"_winning_\" below its range: none",          -3.0f,   30},
    {"\"_winning_\" above its range: still one",       3.0f,    6},
  };
  // clang-format on
  std::vector<int32_t> seeds;
  for (int32_t r = 0; r < SIM_SpeechManager::kEffectChoices; ++r) seeds.push_back(SeedFor(r));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetWinning(c.winning);
    for (int32_t r = 0; r < SIM_SpeechManager::kEffectChoices; ++r) {
      SCOPED_TRACE(r);
      GRandomSequence appeal(seeds[static_cast<size_t>(r)], 0);
      EXPECT_EQ(Speeches()->GetRandomEffect(true, &appeal), SIM_SpeechManager::kAppeal);
      GRandomSequence annoyance(seeds[static_cast<size_t>(r)], 0);
      EXPECT_EQ(Speeches()->GetRandomEffect(false, &annoyance),
                r < c.annoyedFrom ? 0 : SIM_SpeechManager::kAnnoyance);
    }
  }
}

// Sixteen groups besides everyone's: every group with an opposite gets its
// two-sided soundbyte, and one-sided ones top the offer up to twelve.
TEST_F(SpeechTest, TheOfferHoldsEveryTwoSidedSoundbyteToppedUpToTwelve) {
  UseTuning("");
  std::string extra;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "Extra" + std::to_string(i);
    extra += "#," + name + "," + name + "," + name + "," + name +
             ".png,0,0,0.3,One more group,\"1,2,3,255\",#\n";
  }
  const std::string table = own_ / "data/simulation/votertypes.csv";
  ASSERT_TRUE(testsupport::WriteFile(table, testsupport::ReadFile(table) + extra));
  ASSERT_TRUE(NewGame());
  std::vector<std::string> names;
  for (int32_t i = 0; i < SIM_GetVoterManager()->GetVoterTypeCount(); ++i)
    if (SIM_GetVoterManager()->GetVoterType(i)->GetName() != "_All_")
      names.push_back(SIM_GetVoterManager()->GetVoterType(i)->GetName());
  ASSERT_EQ(names.size(), 16u);
  // Each of the first n groups names the next as its opposite.
  auto opposites = [&names](size_t n) {
    std::string text = "[opposites]\n";
    for (size_t i = 0; i < n; ++i) text += names[i] + " = " + names[(i + 1) % names.size()] + "\n";
    return text;
  };
  // clang-format off
  const struct { const char* what; size_t pairs; size_t twoSided, oneSided; } kCases[] = {
    //                                                  pairs two-sided one-sided
    {"fifteen opposites: fifteen two-sided, no more",   15,   15,       0},
    {"three opposites, topped up with nine",            3,    3,        9},
    {"no opposites: twelve one-sided",                  0,    0,        12},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    UseOpposites(opposites(c.pairs).c_str());
    Speeches()->GenerateSoundbytes();
    const auto& offer = Speeches()->GetSoundbytes();
    ASSERT_EQ(offer.size(), c.twoSided + c.oneSided);
    for (size_t i = 0; i < offer.size(); ++i) {
      SCOPED_TRACE(i);
      const SIM_Soundbyte& soundbyte = *offer[i];
      const bool twoSided = i < c.twoSided;
      EXPECT_EQ(soundbyte.opposite != nullptr, twoSided);
      if (twoSided) {
        EXPECT_EQ(soundbyte.group->GetName(), names[i]);
        EXPECT_EQ(soundbyte.opposite->GetName(), names[i + 1]);
        EXPECT_GE(soundbyte.oppositeEffect, 0.0f);
        EXPECT_LE(soundbyte.oppositeEffect, static_cast<float>(SIM_SpeechManager::kAnnoyance));
      } else {
        EXPECT_NE(soundbyte.group->GetName(), "_All_");
      }
      EXPECT_EQ(soundbyte.effect, static_cast<float>(SIM_SpeechManager::kAppeal));
    }
  }
}

TEST_F(SpeechTest, OppositesComeFromTheCampaignFileOnceAndMissingGroupsActOneSided) {
  ASSERT_TRUE(NewGame());
  const std::string longName(300, 'x');
  const std::string accented = std::string(254, 'a') + "\xc3\xa9" + "z";  // é across byte 255
  struct Expect {
    std::map<std::string, std::string> offer;  // beside the one-sided rest
    int popp;
  };
  const std::string fileWithMissing =
      "[opposites]\nYoung = Nobody\n" + accented + " = " + longName + "\n";
  // clang-format off
  const struct { const char* what; const char* file; Expect expect; } kCases[] = {
    //                                           opposites file                 two-sided offer                                                   popp
    {"the fixture's three pairs",               nullptr,                      {{{"Socialist", "Capitalist"}, {"Capitalist", "Socialist"}, {"Young", "Retired"}}, 0}},
    {"no file: one-sided only",                 "",                           {{},                                                                0}},
    {"an opposite nobody is: one-sided",        fileWithMissing.c_str(),      {{{"Young", ""}},                                                   1}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.file == nullptr) {
      UseCampaign({Mod()});
    } else {
      UseOpposites(*c.file ? c.file : nullptr);
    }
    const int before = reports_.Errors("popp");
    Speeches()->GenerateSoundbytes();
    EXPECT_EQ(reports_.Errors("popp") - before, c.expect.popp);
    const std::map<std::string, std::string> offer = Offer();
    EXPECT_EQ(offer.size(), 11u) << "every group but everyone's";
    for (const auto& pair : offer) {
      const auto expected = c.expect.offer.find(pair.first);
      EXPECT_EQ(pair.second, expected == c.expect.offer.end() ? "" : expected->second)
          << pair.first;
    }
  }
  // The last file's long names were cut at 255 bytes, the accent kept whole.
  const auto& pairs = Speeches()->GetOpposites();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].group, std::string(254, 'a'));
  EXPECT_EQ(pairs[1].opposite, std::string(255, 'x'));
  // Read once a program: another campaign folder is not looked at while
  // pairs are known, and is once they are forgotten.
  game_.Settings().modFolders = {Mod()};
  Speeches()->GenerateSoundbytes();
  EXPECT_EQ(Speeches()->GetOpposite("Young"), "Nobody");
  Speeches()->ResetOpposites();
  Speeches()->GenerateSoundbytes();
  EXPECT_EQ(Speeches()->GetOpposite("Young"), "Retired");
}

TEST_F(SpeechTest, ASpeechSumsItsSoundbytesPerGroupIntoGrudges) {
  ASSERT_TRUE(NewGame());
  SIM_VoterType* young = Group("Young");
  SIM_VoterType* retired = Group("Retired");
  SIM_VoterType* parents = Group("Parents");
  struct Expect {
    std::vector<std::pair<SIM_VoterType*, float>> effects;
  };
  // clang-format off
  const struct { const char* what; std::vector<SIM_Soundbyte> chosen; Expect expect; } kCases[] = {
    //                                                  chosen: group, opposite, effect, opposite effect            effects
    {"one soundbyte: its group up, its opposite down", {{young, retired, 2, 3}},                                 {{{young, 2.0f}, {retired, -3.0f}}}},
    {"two soundbytes against one group: one sum",      {{young, retired, 1, 2}, {parents, retired, 3, 1}},      {{{young, 1.0f}, {retired, -3.0f}, {parents, 3.0f}}}},
    {"appeals that cancel leave no entry",             {{young, retired, 2, 2}, {retired, nullptr, 2, 0}},      {{{young, 2.0f}}}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetGrudgeManager()->ClearGrudges();
    std::vector<SIM_Soundbyte> chosen = c.chosen;
    Speeches()->Chosen().clear();
    for (SIM_Soundbyte& soundbyte : chosen) Speeches()->Chosen().push_back(&soundbyte);
    Speeches()->GiveSpeech();
    const auto& effects = Speeches()->GetEffects();
    ASSERT_EQ(effects.size(), c.expect.effects.size());
    ASSERT_EQ(SIM_GetGrudgeManager()->GetGrudges().size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(effects[i].group, c.expect.effects[i].first);
      EXPECT_EQ(effects[i].effect, c.expect.effects[i].second);
      const auto grudges = Grudges("speech" + effects[i].group->GetName());
      ASSERT_EQ(grudges.size(), 1u);
      EXPECT_EQ(grudges[0]->GetTarget(), effects[i].group->GetName());
      EXPECT_FLOAT_EQ(grudges[0]->GetValue(), effects[i].effect * 0.05f);
    }
    Speeches()->Chosen().clear();
  }
}

TEST_F(SpeechTest, ASpeechIsAllowedInTheLastThreeTurnsAndGivenDirectlyAtAnyTime) {
  ASSERT_TRUE(NewGame());
  // clang-format off
  const struct { const char* what; int32_t countdown; bool allowed; bool newGame; } kCases[] = {
    //                                          countdown allowed new game
    {"four turns to go: not yet",              4,        false,  true},
    {"three turns to go",                      3,        true,   true},
    {"one turn to go",                         1,        true,   true},
    {"the election turn's job clears it",      0,        false,  true},
    {"five turns to go: a new game says no",   5,        false,  false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_GetIssueManager()->Release();
    Elections()->SetTurnsUntilElection(c.countdown);
    Speeches()->SetCanSpeak(!c.allowed);
    Speeches()->NextTurn();
    EXPECT_EQ(Speeches()->CanSpeak(), c.allowed);
    EXPECT_EQ(Issues(ISSUE_SPEECH), c.allowed ? 1 : 0);
    Speeches()->PostLoad();
    EXPECT_EQ(Speeches()->CanSpeak(), c.allowed);
    // A new game allows a speech up to four turns out.
    Speeches()->Initialise();
    EXPECT_EQ(Speeches()->CanSpeak(), c.newGame);
  }
  // Only the dialog keeps to the rule: a speech given anyway is paid for.
  Speeches()->SetCanSpeak(false);
  SIM_GetPoliticalCapital()->SetPoints(10);
  SIM_Soundbyte soundbyte{Group("Young"), nullptr, 2, 0};
  Speeches()->Chosen() = {&soundbyte};
  Speeches()->GiveSpeech();
  EXPECT_EQ(Speeches()->GetEffects().size(), 1u);
  EXPECT_EQ(SIM_GetPoliticalCapital()->GetPoints(), 7);
  EXPECT_FALSE(Speeches()->CanSpeak());
  Speeches()->Chosen().clear();
}

// The offer, the choice and the effects name the game's voter groups: none
// of them outlives the game.
TEST_F(SpeechTest, LettingTheGameGoForgetsTheOfferTheChoiceAndTheEffects) {
  ASSERT_TRUE(NewGame());
  Speeches()->GenerateSoundbytes();
  ASSERT_FALSE(Speeches()->GetSoundbytes().empty());
  Speeches()->Chosen() = {Speeches()->GetSoundbytes().front().get()};
  Speeches()->GiveSpeech();
  ASSERT_FALSE(Speeches()->GetEffects().empty());
  Speeches()->Chosen() = {Speeches()->GetSoundbytes().front().get()};

  SIM_GetSimulation()->Release();
  EXPECT_TRUE(Speeches()->GetSoundbytes().empty());
  EXPECT_TRUE(Speeches()->Chosen().empty());
  EXPECT_TRUE(Speeches()->GetEffects().empty());
}

}  // namespace
