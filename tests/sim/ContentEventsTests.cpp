// The shipped events and attacks in play: four terms (64 quarters) of every
// country under a government that does nothing meet a good spread of the
// events, never two within the quiet turns after one, none before its
// minimum turn and none in the opening quarters of every country alike; the
// extremists strike now and then. The distinct events and the attacks of
// each country are printed, so a change to the content shows what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentGame.h"
#include "ContentPlayers.h"
#include "GRandom.h"
#include "GUI_PolicySliderManager.h"
#include "IniLoader.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SimTestSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"

namespace {

using contentplayers::Move;

// Four terms of sixteen quarters.
constexpr int kTurns = 64;
// A country whose idle game meets fewer events than this shows the same
// few news items over and over.
constexpr size_t kLeastDistinctEvents = 8;

// What one idle game came to.
struct Played {
  // Each firing: the turn being played and the event's name.
  std::vector<std::pair<int, std::string>> events;
  // Each attack launched: the turn and the attack's name.
  std::vector<std::pair<int, std::string>> attacks;
};

// The attack launched this turn, found by what it cost its group: a
// group's strength grows by its members' share and stops at its cap, so a
// strength below that after the turn was spent on an attack. The attack
// of the group whose cost matches the strength spent is the one.
std::string AttackLaunched(
    const std::map<const SIM_PressureGroupBase*, std::pair<float, int>>& before) {
  const float multiplier = SIM_GetSimConfig()->Get("PRESSURE_GROUP_STRENGTH_MULTIPLIER");
  const float cap = SIM_GetSimConfig()->Get("PRESSURE_GROUP_STRENGTH_CAP");
  for (const auto& entry : before) {
    const SIM_PressureGroupBase* group = entry.first;
    const float members = static_cast<float>(entry.second.second);
    const float grown = std::min(entry.second.first + multiplier * members, cap * members);
    const float spent = grown - group->GetStrength();
    if (spent < 0.01f) continue;
    std::string best;
    float closest = 1e9f;
    for (const auto& attack : SIM_GetAttackManager()->GetAttacks()) {
      if (attack->GetGroup() != group) continue;
      // Spending stops at nothing: an attack may have cost more than was left.
      const float off = group->GetStrength() <= 0.0f
                            ? (attack->GetCost() >= spent - 0.01f ? 0.0f : 1e6f)
                            : std::abs(attack->GetCost() - spent);
      if (off < closest) {
        closest = off;
        best = attack->GetName();
      }
    }
    if (!best.empty()) return best;
  }
  return std::string();
}

Played PlayIdle(SIM_Mission* mission) {
  Played played;
  contentgame::NewGame(mission);
  for (int turn = 1; turn <= kTurns; ++turn) {
    contentplayers::PlayIdle();
    std::map<const SIM_PressureGroupBase*, std::pair<float, int>> before;
    for (const auto& group : SIM_GetPressureGroups()->GetGroups())
      before[group.get()] = {group->GetStrength(), group->GetMembership()};
    const size_t logged = SIM_GetChangelog()->GetEvents().size();
    contentgame::NextTurn();
    const std::vector<SIM_ChangeEvent>& log = SIM_GetChangelog()->GetEvents();
    for (size_t i = logged; i < log.size(); ++i)
      if (log[i].type == SIM_ChangeEvent::EVENT) played.events.emplace_back(turn, log[i].name);
    const std::string attack = AttackLaunched(before);
    if (!attack.empty()) played.attacks.emplace_back(turn, attack);
  }
  return played;
}

class ContentEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIM_GetSimulation()->Release();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
    SIM_GetMissions()->Clear();
    SIM_GetMissions()->LoadMissions();
  }
  void TearDown() override {
    contentgame::EndGame();
    SIM_GetMissions()->Clear();
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetSimConfig()->Reset();
  }

  testsupport::ScopedWorkingDir root_{VELMORANT_SOURCE_DIR};
  simtest::Reports reports_;
  contentgame::ScopedHeadlessSettings settings_;
};

TEST_F(ContentEventsTest, FourIdleTermsOfEveryCountryMeetAGoodSpreadOfEventsAndSomeAttacks) {
  ASSERT_FALSE(SIM_GetMissions()->GetMissions().empty());
  for (const auto& mission : SIM_GetMissions()->GetMissions()) {
    SCOPED_TRACE(mission->GetName());
    const Played played = PlayIdle(mission.get());
    std::map<std::string, int> fired;
    for (const auto& event : played.events) ++fired[event.second];
    std::string events;
    for (const auto& entry : fired)
      events += " " + entry.first + (entry.second > 1 ? "x" + std::to_string(entry.second) : "");
    std::string attacks;
    for (const auto& attack : played.attacks)
      attacks += " " + attack.second + "@" + std::to_string(attack.first);
    std::printf("%s: %zu distinct events of %zu fired:%s\n%s: %zu attacks:%s\n",
                mission->GetName().c_str(), fired.size(), played.events.size(), events.c_str(),
                mission->GetName().c_str(), played.attacks.size(), attacks.c_str());
    EXPECT_GE(fired.size(), kLeastDistinctEvents);

    // The quiet turns after a firing, and each event's minimum turn. The
    // turn counter read by the event step is the one before the turn adds
    // one, so the event played in turn t saw t - 1.
    int last = 0;
    for (const auto& event : played.events) {
      EXPECT_GT(event.first - last, SIM_EventManager::kQuietTurns) << event.second;
      last = event.first;
      const SIM_Event* found = SIM_GetEventManager()->GetEvent(event.second);
      ASSERT_NE(found, nullptr) << event.second;
      EXPECT_GT(event.first - 1, found->GetMinimumTurn()) << event.second;
      EXPECT_FALSE(found->IsSpecial()) << event.second << " is fired only by name";
    }
    contentgame::EndGame();
  }
}

// The first turn an event can fire in is the third. Played from several
// places in the random table, every country's first ten turns must not
// meet the same event in most games: one that did would open every game
// alike, whatever the country and whatever the player did. (An event that
// came in the third turn of most games would be caught here too.)
TEST_F(ContentEventsTest, NoEventComesEarlyInMostGamesOfEveryCountry) {
  constexpr int kEarlyTurns = 10;
  const int32_t kPositions[] = {0, 977, 4421, 9013, 15527, 22031, 30011, 37003};
  std::map<std::string, int> firedEarly;
  std::map<std::string, std::map<std::string, int>> firedEarlyIn;
  int games = 0;
  for (const auto& mission : SIM_GetMissions()->GetMissions()) {
    for (int32_t position : kPositions) {
      contentgame::NewGame(mission.get());
      GRandom::SetSimulationPosition(position);
      const size_t logged = SIM_GetChangelog()->GetEvents().size();
      for (int turn = 1; turn <= kEarlyTurns; ++turn) contentgame::NextTurn();
      const std::vector<SIM_ChangeEvent>& log = SIM_GetChangelog()->GetEvents();
      std::set<std::string> fired;
      for (size_t i = logged; i < log.size(); ++i)
        if (log[i].type == SIM_ChangeEvent::EVENT) fired.insert(log[i].name);
      for (const std::string& name : fired) {
        ++firedEarly[name];
        ++firedEarlyIn[name][mission->GetName()];
      }
      ++games;
      contentgame::EndGame();
    }
  }
  for (const auto& entry : firedEarly) {
    std::string countries;
    for (const auto& country : firedEarlyIn[entry.first])
      countries += " " + country.first + " " + std::to_string(country.second);
    std::printf("fired by turn %d in %d of %d games: %s (by country:%s)\n", kEarlyTurns,
                entry.second, games, entry.first.c_str(), countries.c_str());
    // More than half of the games is all but certain.
    EXPECT_LE(entry.second * 2, games) << entry.first;
  }
}

// The events a country's overrides give their pull, each with that
// country: they are its own, and nobody else's. (An override never names a
// dilemma; the content check sees to that.)
std::map<std::string, std::string> CountriesOwn() {
  std::map<std::string, std::string> own;
  for (const auto& mission : SIM_GetMissions()->GetMissions()) {
    const std::filesystem::path folder =
        std::filesystem::path(mission->GetFile()).parent_path() / "overrides";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      IniLoader override;
      override.LoadSection("override", entry.path().string());
      const std::string target = override.GetValue("TargetName");
      if (SIM_GetEventManager()->GetEvent(target) != nullptr) own[target] = mission->GetName();
    }
  }
  return own;
}

// No event needs a state the country cannot reach: over four terms of
// every country, played by each of the scripted governments (one idle,
// one that does what the voters like, one that spends without taxing),
// every event's value reaches the firing value in some turn where its
// prerequisites hold. An event that only fits one country, given its pull
// by that country's override (the gale on Ostreval's coast, the avalanche
// on Quenmoor's pass), reaches its value there alone: elsewhere its base
// pull stays short whatever the government does.
TEST_F(ContentEventsTest, EveryEventCanFireAndACountrysOwnFiresOnlyThere) {
  std::vector<Move> (*const kPlayers[])() = {contentplayers::PlayIdle, contentplayers::PlayPopular,
                                             contentplayers::PlayReckless};
  std::map<std::string, float> highest;
  // The highest value of each event in each country.
  std::map<std::string, std::map<std::string, float>> highestIn;
  std::map<std::string, std::string> own;
  for (const auto& mission : SIM_GetMissions()->GetMissions()) {
    for (auto player : kPlayers) {
      contentgame::NewGame(mission.get());
      if (own.empty()) own = CountriesOwn();
      std::map<std::string, float>& here = highestIn[mission->GetName()];
      for (int turn = 1; turn <= kTurns; ++turn) {
        player();
        contentgame::NextTurn();
        for (const auto& event : SIM_GetEventManager()->GetEvents()) {
          if (event->IsSpecial() || !event->EventPreReqsMet()) continue;
          float& best = highest[event->GetName()];
          best = std::max(best, event->GetValue());
          here[event->GetName()] = std::max(here[event->GetName()], event->GetValue());
        }
      }
      contentgame::EndGame();
    }
  }
  ASSERT_FALSE(highest.empty());
  for (const auto& event : highest)
    EXPECT_GE(event.second, SIM_EventManager::kFiringValue) << event.first << " never reaches it";

  ASSERT_FALSE(own.empty()) << "no country's override gives an event its pull";
  for (const auto& entry : own) {
    const float firing = SIM_EventManager::kFiringValue;
    for (const auto& country : highestIn) {
      const float reached = country.second.count(entry.first) ? country.second.at(entry.first) : 0;
      std::printf("%s in %s: highest %.3f\n", entry.first.c_str(), country.first.c_str(), reached);
      if (country.first == entry.second)
        EXPECT_GE(reached, firing) << entry.first << " never reaches it in " << country.first;
      else
        EXPECT_LT(reached, firing)
            << entry.first << ", " << entry.second << "'s own, reaches it in " << country.first;
    }
  }
}

// What the shipped tables hold for a four-term game: enough events that
// are not special, each driven by the state of the country (a statistic, a
// situation or a policy, not chance alone), good news and bad, and some
// held back to each of the four terms; protest groups and the extremists
// they breed, each extremist with its attacks; at least one plot, and one
// attempt on the leader whose success ends the game.
TEST(ContentEventsTables, TheShippedEventsGroupsAndAttacksAreEnoughForFourTerms) {
  testsupport::ScopedWorkingDir root(VELMORANT_SOURCE_DIR);
  simtest::Reports reports;
  contentgame::ScopedHeadlessSettings settings;
  SIM_GetSimConfig()->Reset();
  SIM_GetMissions()->Clear();
  SIM_GetMissions()->LoadMissions();
  ASSERT_FALSE(SIM_GetMissions()->GetMissions().empty());
  contentgame::NewGame(SIM_GetMissions()->GetMissions().front().get());

  size_t random = 0, good = 0, bad = 0;
  std::set<int> terms;
  for (const auto& event : SIM_GetEventManager()->GetEvents()) {
    SCOPED_TRACE(event->GetPath());
    EXPECT_FALSE(event->GetTexture().empty());
    EXPECT_FALSE(event->GetSound().empty());
    if (event->IsSpecial()) continue;
    ++random;
    terms.insert(event->GetMinimumTurn() / 16);
    bool driven = false;
    for (const std::string& influence : event->GetInfluences())
      driven = driven || influence.compare(0, 8, "_random_") != 0;
    EXPECT_TRUE(driven) << "is driven by chance alone";
    // Good news pleases someone and bad news hurts: the sign of the first
    // grudge's value tells which.
    const std::string& script = event->GetOnImplement();
    const size_t grudge = script.find("CreateGrudge(");
    ASSERT_NE(grudge, std::string::npos) << "changes nothing";
    size_t value = grudge;
    for (int comma = 0; comma < 3; ++comma) value = script.find(',', value) + 1;
    ++(script[value] == '-' ? bad : good);
  }
  std::printf("%zu events at random (%zu good news, %zu bad), in %zu terms\n", random, good, bad,
              terms.size());
  EXPECT_GE(random, 30u);
  EXPECT_GE(good, 10u);
  EXPECT_GE(bad, 10u);
  EXPECT_EQ(terms, (std::set<int>{0, 1, 2, 3}));

  size_t protest = 0;
  std::map<std::string, int> attacksOf;
  for (const auto& group : SIM_GetPressureGroups()->GetGroups()) {
    if (group->GetKind() == SIM_PressureGroupBase::KIND_EXTREMIST)
      attacksOf[group->GetName()] = 0;
    else
      ++protest;
  }
  EXPECT_GE(protest, 8u);
  EXPECT_GE(attacksOf.size(), 4u);
  bool plot = false, fatal = false;
  for (const auto& attack : SIM_GetAttackManager()->GetAttacks()) {
    ASSERT_NE(attack->GetGroup(), nullptr) << attack->GetName();
    ++attacksOf[attack->GetGroup()->GetName()];
    plot = plot || attack->GetType() == SIM_Attack::TYPE_PLOT;
    fatal = fatal || (attack->GetType() == SIM_Attack::TYPE_ASSASSINATION &&
                      attack->GetOnSuccess() == "GameOver(" + attack->GetName() + ")");
  }
  for (const auto& group : attacksOf) {
    EXPECT_GE(group.second, 1) << group.first;
    EXPECT_LE(group.second, 3) << group.first;
  }
  EXPECT_TRUE(plot);
  EXPECT_TRUE(fatal) << "no attempt on the leader ends the game";
  contentgame::EndGame();
  SIM_GetMissions()->Clear();
  SIM_GetSimConfig()->Reset();
}

}  // namespace
