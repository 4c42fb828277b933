// Override files: an effect's equation and inertia replaced, the effect
// deleted or added, several files in their list order, and the files that
// find nothing. The files are fixtures, packed into a mod's archive in a set
// order, since the order of a folder on disk is the file system's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SIM_OverrideManager.h"
#include "SimTestSupport.h"

namespace {

constexpr float kUnchecked = NAN;

struct Given {
  std::vector<const char*> files;  // in the archive's order
};
struct Expect {
  const char* host;
  const char* target;
  int effects;  // effects between the two names afterwards
  const char* equation;
  int inertia;
  float targetValue;  // after the next neural pass
  int notFound;       // "Override not found" lines
  const char* report;
  int reportLine;  // of the last file
};
// The network: tax (0.5) and police (0.2) feed crime through "0+(0.4*x)"
// with inertia 4 and "0-(0.5*x)"; unemployment has no inputs; two neurons
// are named twin, and only the second feeds crime; shadow feeds crime but is
// not registered with the simulation.
// clang-format off
const struct { const char* what; Given given; Expect expect; } kCases[] = {
  //                                                       files                                host         target          n  equation     inert value     notFound report                                      line
  {"a new equation, and inertia 0 when none is given",    {{"replace.ini"}},                   {"tax",       "crime",        1, "0+1.0*x",   0,    0.4f,       0, "",                                          0}},
  {"two files for one pair: the second wins",             {{"quarter.ini", "most.ini"}},       {"tax",       "crime",        1, "0+0.8*x",   0,    0.3f,       0, "",                                          0}},
  {"the same two the other way round",                    {{"most.ini", "quarter.ini"}},       {"tax",       "crime",        1, "0+0.25*x",  2,    kUnchecked, 0, "",                                          0}},
  {"DELETE takes the effect out of the turn",             {{"delete.ini"}},                    {"tax",       "crime",        0, "",          0,    -0.1f,      0, "",                                          0}},
  {"DELETE with no effect changes nothing",               {{"delete_nothing.ini"}},            {"police",    "unemployment", 0, "",          0,    0.0f,       0, "",                                          0}},
  {"a new effect takes part in the next turn",            {{"new.ini"}},                       {"police",    "unemployment", 1, "0+0.5*x",   0,    0.1f,       0, "",                                          0}},
  {"a later file acts on the effect an earlier one made", {{"new.ini", "delete_nothing.ini"}}, {"police",    "unemployment", 0, "",          0,    0.0f,       0, "",                                          0}},
  {"a dilemma that does not exist",                       {{"dilemma.ini"}},                   {"_dilemma_strike_1", "crime", 0, "",        0,    kUnchecked, 1, "Override not found from _dilemma_strike_1 to crime", 0}},
  {"a host that does not exist",                          {{"missing_host.ini"}},              {"nosuch",    "crime",        0, "",          0,    kUnchecked, 1, "Failed to find neuron: [nosuch]",           2}},
  {"a target that does not exist",                        {{"missing_target.ini"}},            {"tax",       "nowhere",      0, "",          0,    kUnchecked, 1, "Override not found from tax to nowhere",    0}},
  {"no section \"override\": nothing is found",           {{"wrong_section.ini"}},             {"tax",       "crime",        1, "0+0.4*x",   4,    kUnchecked, 1, "Override not found from  to ",              0}},
  {"an inertia out of range leaves the old one",          {{"bad_inertia.ini"}},               {"tax",       "crime",        1, "0+0.6*x",   4,    kUnchecked, 0, "Invalid Inertial drag for neural effect",   5}},
  {"DELETE of an effect from an unregistered neuron",     {{"delete_unregistered.ini"}},       {"shadow",    "crime",        0, "",          0,    kUnchecked, 0, "phost",                                     2}},
  {"DELETE of an effect from the second of two twins",    {{"delete_twin.ini"}},               {"twin",      "crime",        0, "",          0,    kUnchecked, 0, "",                                          0}},
};
// clang-format on

class OverrideTest : public simtest::NetworkTest {
 protected:
  // A missing name is reported once in a game: each test starts a game.
  void SetUp() override { SIM_GetSimulation()->Release(); }
  void TearDown() override {
    simtest::NetworkTest::TearDown();
    SIM_GetOverrides()->Clear();
  }

  void BuildNetwork() {
    SIM_Neuron* tax = Make("tax");
    tax->SetBaseValue(0.5f);
    SIM_Neuron* police = Make("police");
    police->SetBaseValue(0.2f);
    Make("twin");
    SIM_Neuron* twin = Make("twin");
    SIM_Neuron* crime = Make("crime");
    Make("unemployment");
    auto shadow = std::make_unique<SIM_Neuron>();
    shadow->SetName("shadow");
    shadow->SetActive(true);
    SIM_NeuralEffect* taxes = Link(tax, crime, "0+(0.4*x)");
    taxes->SetInertialDrag(4);
    Link(police, crime, "0-(0.5*x)");
    Link(twin, crime, "0+(1.0*x)");
    Link(shadow.get(), crime, "0+(1.0*x)");
    owned_.push_back(std::move(shadow));
  }

  // The files, packed in this order into a new mod archive; returns the
  // pattern that lists them.
  std::string Pack(const std::vector<const char*>& files) {
    const std::string stage = "stage" + std::to_string(packed_);
    const std::string archive = "mods/m" + std::to_string(packed_) + ".zip";
    ++packed_;
    std::string members;
    for (const char* file : files) {
      const std::string member = "data/overrides/" + std::string(file);
      EXPECT_TRUE(testsupport::WriteFile(
          install_ / (stage + "/" + member),
          testsupport::ReadFile(testsupport::FixturePath(std::string("overrides/") + file))));
      members += " '" + member + "'";
    }
    EXPECT_TRUE(testsupport::WriteFile(install_ / "mods/.keep", ""));
    const std::string command =
        "cd '" + (install_ / stage) + "' && zip -q -D '" + (install_ / archive) + "'" + members;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return archive + "/data/overrides/*.ini";
  }

  // Effects between neurons of the two names, counted in the simulation's
  // list and in every such neuron's outputs and inputs, which must agree.
  static int Effects(const std::string& host, const std::string& target) {
    int listed = 0, outputs = 0, inputs = 0;
    for (const SIM_NeuralEffect* e : SIM_GetSimulation()->GetEffects())
      listed += e->GetHost()->GetName() == host && e->GetTarget()->GetName() == target;
    for (const SIM_Neuron* n : SIM_Neuron::GetAll()) {
      if (n->GetName() == host)
        for (const SIM_NeuralEffect* e : n->GetOutputs())
          outputs += e->GetTarget()->GetName() == target;
      if (n->GetName() == target)
        for (const SIM_NeuralEffect* e : n->GetInputs()) inputs += e->GetHost()->GetName() == host;
    }
    EXPECT_EQ(outputs, listed) << "in the hosts' outputs";
    EXPECT_EQ(inputs, listed) << "in the targets' inputs";
    return listed;
  }

  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir workingFolder_{install_.Path()};
  int packed_ = 0;
};

TEST_F(OverrideTest, FilesChangeDeleteAndAddEffects) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Expect& x = c.expect;
    simtest::Reports reports;
    BuildNetwork();
    SIM_GetSimulation()->ProcessNeuralNet(1);

    const std::string pattern = Pack(c.given.files);
    SIM_GetOverrides()->Load(pattern);
    ASSERT_EQ(SIM_GetOverrides()->GetOverrides().size(), c.given.files.size());
    SIM_GetOverrides()->Apply();
    SIM_GetSimulation()->ProcessNeuralNet(2);

    EXPECT_EQ(Effects(x.host, x.target), x.effects);
    if (x.effects == 1) {
      const SIM_NeuralEffect* effect = SIM_GetSimulation()->GetEffect(x.host, x.target);
      EXPECT_STREQ(effect->GetFunction(), x.equation);
      EXPECT_EQ(effect->GetInertia(), x.inertia);
    }
    if (!std::isnan(x.targetValue)) {
      const SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(x.target);
      EXPECT_FLOAT_EQ(target->GetValue(), x.targetValue);
    }
    EXPECT_EQ(reports.DebugLines("Override not found").size(), static_cast<size_t>(x.notFound));
    if (x.report[0] != '\0') {
      std::vector<std::string> lines = reports.ErrorLines(x.report);
      const std::vector<std::string> debug = reports.DebugLines(x.report);
      lines.insert(lines.end(), debug.begin(), debug.end());
      ASSERT_FALSE(lines.empty()) << x.report;
      if (x.reportLine != 0) {
        // It names the file and the line of the key concerned.
        const std::string place = simtest::ContentPlace(
            pattern.substr(0, pattern.size() - 5) + c.given.files.back(), x.reportLine);
        EXPECT_NE(lines.front().find(place), std::string::npos) << lines.front();
      }
    }
    // Everything applied, the network still turns.
    SIM_GetSimulation()->ProcessNeuralNet(3);
    simtest::ReleaseNetwork(owned_);
    SIM_GetSimulation()->Release();
  }
}

TEST_F(OverrideTest, LoadingReplacesWhatWasHeld) {
  SIM_OverrideManager* overrides = SIM_GetOverrides();
  overrides->Load(Pack({"replace.ini", "quarter.ini"}));
  ASSERT_EQ(overrides->GetOverrides().size(), 2u);
  const SIM_Override& first = *overrides->GetOverrides()[0];
  EXPECT_EQ(first.GetHostName(), "tax");
  EXPECT_EQ(first.GetTargetName(), "crime");
  EXPECT_EQ(first.GetEquation(), "0+(1.0*x)");
  EXPECT_EQ(first.GetInertia(), 0);
  EXPECT_EQ(overrides->GetOverrides()[1]->GetInertia(), 2);
  overrides->Load(Pack({"wrong_section.ini"}));
  ASSERT_EQ(overrides->GetOverrides().size(), 1u);
  EXPECT_EQ(overrides->GetOverrides()[0]->GetHostName(), "");
  overrides->Load("nothing/here/*.ini");
  EXPECT_TRUE(overrides->GetOverrides().empty());
}

TEST_F(OverrideTest, DilemmaReferencesSplitAtTheLastUnderscore) {
  struct Given {
    const char* host;
  };
  struct Expect {
    bool reference;
    const char* dilemma;
    int32_t option;
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } cases[] = {
    //                                        host                        reference  dilemma        option
    {"a name and an option",                 {"_dilemma_strike_1"},       {true,     "strike",      1}},
    {"a name with underscores of its own",   {"_dilemma_coal_strike_12"}, {true,     "coal_strike", 12}},
    {"no option: no reference",              {"_dilemma_strike"},         {false,    "",            0}},
    {"not at the start: no reference",       {"x_dilemma_strike_1"},      {false,    "",            0}},
    {"an option that is no number reads 0",  {"_dilemma_strike_a"},       {true,     "strike",      0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dilemma;
    int32_t option = 0;
    EXPECT_EQ(SIM_Override::SplitDilemmaReference(c.given.host, &dilemma, &option),
              c.expect.reference);
    EXPECT_EQ(dilemma, c.expect.dilemma);
    EXPECT_EQ(option, c.expect.option);
  }
}

}  // namespace
