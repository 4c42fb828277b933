// The electorate of the tests (tests/fixtures/electorate) with what the
// tests of complacency, pressure groups and attacks add beside it: tuning
// lines of their own after the fixture's, a "pressuregroups.csv" and attack
// files, all in a folder of the test's own that becomes the install folder.
#pragma once

#include <map>
#include <string>

#include "ElectorateTestSupport.h"
#include "SIM_AttackManager.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"

namespace organisationtest {

class OrganisationTest : public electoratetest::ElectorateTest {
 protected:
  // The fixture's groups and tuning, the tuning lines given after it, the
  // table and the attack files (by file name).
  void UseCountry(const std::string& tuning, const std::string& pressureGroups = "",
                  const std::map<std::string, std::string>& attacks = {}) {
    const std::string fixture = testsupport::FixturePath("electorate/data/");
    ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simconfig.txt",
                                       testsupport::ReadFile(fixture + "simconfig.txt") + tuning));
    ASSERT_TRUE(
        testsupport::WriteFile(own_ / "data/simulation/votertypes.csv",
                               testsupport::ReadFile(fixture + "simulation/votertypes.csv")));
    if (!pressureGroups.empty()) {
      ASSERT_TRUE(testsupport::WriteFile(own_ / "data/simulation/pressuregroups.csv",
                                         "A note line.\n" + pressureGroups));
    }
    for (const auto& attack : attacks) {
      ASSERT_TRUE(testsupport::WriteFile(own_ / ("data/simulation/attacks/" + attack.first),
                                         attack.second));
    }
    UseFolder(own_.Path());
  }

  // A protest row: the group, its voter group, approval threshold, minimum
  // militancy, base threat, rise, decline and cause cells.
  static std::string Protest(const std::string& name, const std::string& group,
                             const std::string& approval, const std::string& militancy,
                             const std::string& threat, const std::string& rise = "0",
                             const std::string& decline = "0", const std::string& causes = "") {
    return "#," + name + ",PROTEST," + name + " GUI,7," + approval + "," + militancy + "," +
           threat + "," + name + " low," + name + " middling," + name + " high," + group + "," +
           rise + "," + decline + (causes.empty() ? "" : "," + causes) + "\n";
  }
  // An extremist row: the group, its voter group, minimum militancy, base
  // threat, join and leave radicalisation and its parent.
  static std::string Extremist(const std::string& name, const std::string& group,
                               const std::string& militancy, const std::string& threat,
                               const std::string& join, const std::string& leave,
                               const std::string& parent) {
    return "#," + name + ",EXTREMIST," + name + " GUI,,," + militancy + "," + threat + "," + name +
           " low," + name + " middling," + name + " high," + group + "," + join + "," + leave +
           "," + parent + "\n";
  }

  static SIM_PressureGroupManager* Groups() { return SIM_GetPressureGroups(); }
  static SIM_PressureGroupBase* PressureGroup(const std::string& name) {
    SIM_PressureGroupBase* group = Groups()->GetGroup(name);
    EXPECT_NE(group, nullptr) << name;
    return group;
  }
};

}  // namespace organisationtest
