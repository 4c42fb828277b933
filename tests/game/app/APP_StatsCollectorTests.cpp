// The statistics poster's requests as the server records them.
#include "APP_StatsCollector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "APP_Game.h"
#include "GDebugEngine.h"
#include "GSettings.h"
#include "HttpsTestServer.h"
#include "InternetCURL.h"
#include "SIM_Event.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Situation.h"
#include "TestSupport.h"

using testsupport::HttpsTestServer;

namespace {

class StatsPosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ok());
    GetDebug()->Initialise(logs_.Path());
    settings_.host = server_.Host();
    SetSettings(&settings_);
    SIM_Internet::AllowRequests();
    GetInternet()->SetCertificateFile(server_.CertificateFile());
    saved_ = GetGame()->WebDebugFolder;
    GetGame()->WebDebugFolder = webdebug_.Path();
    // The nine key statistics, each with a value of its own.
    const char* names[] = {"GDP",    "Unemployment", "_effectivedebt_", "PovertyRate", "Health",
                           "Education", "CrimeRate", "Technology",      "Equality"};
    for (const char* name : names) {
      statistics_.push_back(std::make_unique<SIM_Neuron>());
      statistics_.back()->SetName(name);
      statistics_.back()->SetValue(0.125f * static_cast<float>(statistics_.size()));
    }
  }
  void TearDown() override {
    statistics_.clear();
    GetGame()->WebDebugFolder = saved_;
    ReleaseInternet();
    SetSettings(nullptr);
    GetDebug()->Initialise("");
  }
  // The request targets the server read, without "GET " and " HTTP/1.1".
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const std::string& line : server_.RequestLines())
      targets.push_back(line.substr(4, line.size() - 4 - 9));
    return targets;
  }

  testsupport::TempDir logs_;
  testsupport::TempDir webdebug_;
  testsupport::TempDir certificates_;
  HttpsTestServer server_{certificates_.Path()};
  testsupport::UpdateHostSettings settings_;
  std::string saved_;
  std::vector<std::unique_ptr<SIM_Neuron>> statistics_;
};

const std::string kStatistics =
    "&GDP=0.12&Unemployment=0.25&_effectivedebt_=0.38&PovertyRate=0.50&hea=0.62&edu=0.75"
    "&cri=0.88&tec=1.00&equ=1.12";

TEST_F(StatsPosterTest, TheElectionPathEscapesEveryValue) {
  SIM_Situation strike, calm, riot;
  strike.SetName("Strike & Riot");
  strike.SetActive(true);
  calm.SetName("Calm");
  riot.SetName("Riots");
  riot.SetActive(true);
  // clang-format off
  struct Case {
    const char* name; std::string mission; bool won; std::vector<SIM_Situation*> situations;
    std::string expect;
  } cases[] = {
    {"no situation", "Velmora", true, {&calm},
     "/velmorant3/server/post_election1282.php?&country=Velmora&victory=1&difficulty=0.75&settings=" + kStatistics},
    {"escaped",      "A&B #1",  false, {&strike, &calm, &riot},
     "/velmorant3/server/post_election1282.php?&country=A%26B%20%231&victory=0&difficulty=0.75&settings=Strike%20%26%20Riot,Riots," + kStatistics},
  };
  // clang-format on
  APP_StatsCollector collector;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    collector.StartElectionPath(c.mission, c.won, 0.75f, c.situations);
    collector.AddKeyStatistics();
    collector.PostToServer();
    EXPECT_EQ(Targets().back(), c.expect);
  }
}

TEST_F(StatsPosterTest, AMissingKeyStatisticIsReportedAndLeftOut) {
  statistics_[4].reset();  // "Health"
  APP_StatsCollector collector;
  collector.StartElectionPath("Velmora", true, 0.5f, {});
  collector.AddKeyStatistics();
  EXPECT_EQ(collector.ElectionPath.find("&hea="), std::string::npos);
  EXPECT_NE(collector.ElectionPath.find("&PovertyRate=0.50&edu=0.75"), std::string::npos);
  EXPECT_NE(testsupport::ReadFile(logs_ / "debug/errors.txt").find("psim"), std::string::npos);
}

TEST_F(StatsPosterTest, PoliciesGoElevenToAPathWithTheNextReport) {
  std::vector<std::unique_ptr<SIM_Policy>> owned;
  std::vector<SIM_Policy*> policies;
  for (int i = 0; i < 24; ++i) {
    owned.push_back(std::make_unique<SIM_Policy>());
    owned.back()->SetName("P" + std::to_string(i));
    owned.back()->SetValue(0.5f);
    policies.push_back(owned.back().get());
  }
  SIM_Event happened, quiet;
  happened.SetName("Flood #2");
  happened.SetTriggered(true);
  quiet.SetName("Quiet");
  // clang-format off
  struct Case { int active; std::vector<int> expectPaths; } cases[] = {
    {0,  {}},
    {11, {11}},
    {12, {11, 1}},
    {22, {11, 11}},
    {23, {11, 11, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    // P5 is out of force and never sent; the first others are in force.
    int inForce = 0;
    for (int i = 0; i < 24; ++i) {
      const bool on = i != 5 && inForce < c.active;
      policies[i]->SetActive(on);
      inForce += on ? 1 : 0;
    }
    const std::size_t before = server_.Requests().size();
    APP_StatsCollector collector;
    collector.QueuePaths(policies, {&happened, &quiet});
    // Nothing goes out until the next report.
    EXPECT_EQ(server_.Requests().size(), before);
    collector.StartElectionPath("Velmora", true, 0.5f, {});
    collector.PostToServer();
    std::vector<std::string> targets = Targets();
    targets.erase(targets.begin(), targets.begin() + static_cast<long>(before));
    ASSERT_EQ(targets.size(), c.expectPaths.size() + 2);
    EXPECT_EQ(targets[0].rfind("/velmorant3/server/post_election1282.php?", 0), 0u);
    for (std::size_t k = 0; k < c.expectPaths.size(); ++k) {
      const std::string& path = targets[k + 1];
      EXPECT_EQ(path.rfind("/velmorant3/server/post_policies1282.php?&policies=", 0), 0u);
      std::size_t entries = 0;
      for (std::size_t at = path.find(",0.50,"); at != std::string::npos; at = path.find(",0.50,", at + 1))
        ++entries;
      EXPECT_EQ(entries, static_cast<std::size_t>(c.expectPaths[k])) << path;
      EXPECT_EQ(path.find("P5,"), std::string::npos);
    }
    EXPECT_EQ(targets.back(), "/velmorant3/server/post_events1282.php?&events=Flood%20%232,");
    EXPECT_TRUE(collector.Queue.empty());
  }
}

}  // namespace
