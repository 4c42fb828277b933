/*
 * Writes a synthetic country as table text and sets it up as an install folder. GenerateCountry
 * draws nearly everything from one random stream, shared with EffectCells, so adding, removing or
 * moving a draw changes what is generated after it. CountryFolder writes the tables into a
 * temporary folder, copies in some shipped files, and makes that folder the working directory
 * until it is destroyed. Names tie the tables together: a row refers to ministries, sliders,
 * statistics and groups by text that must match exactly.
 */
#include "GeneratedCountry.h"
#include "TestPaths.h"

#include "SIM_Achievements.h"
#include "SIM_SimulationConfig.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace netgen {

namespace {

// Output cells of a row of each table; with a situation's one input cell
// they make the country's effects.
constexpr int32_t kPolicyOutputs = 40;
constexpr int32_t kStatisticOutputs = 38;
constexpr int32_t kSituationOutputs = 19;
// The sum is 150 * 40 + 600 * 38 + 60 * 20 = 6000 + 22800 + 1200 = 30000. Changing a row count or
// a width needs a matching change elsewhere, or the build stops here.
static_assert(kPolicies * kPolicyOutputs + kCountryStatistics * kStatisticOutputs +
                      kCountrySituations * (kSituationOutputs + 1) ==
                  kCountryEffects,
              "the rows hold the country's effects");
// Share of effects on a voter group (the rest act on statistics), share of
// statistics no screen shows, share of policies in force at the start.
constexpr double kGroupTargetShare = 0.2;
constexpr double kHiddenShare = 0.3;
constexpr double kInForceShare = 0.6;

// Two decimals, so the written value is a rounded one: 0.256 becomes "0.26".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f", v);
  return text;
}

// Wraps round, so an index of any table lands on an existing ministry: row 9 belongs to
// "Ministry1".
std::string Ministry(int32_t index) {
  return "Ministry" + std::to_string(index % kCountryPolicyGroups);
}

// Pads to three digits, as in "Stat007". The achievement conditions spell out "Policy000" and
// "Situation000", so a change of padding must be made there too.
std::string Indexed(const char* prefix, int32_t index) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%03d", prefix, index);
  return text;
}

// The statistics by table order: "GDP" and "Education" (which the budget
// and the voters ask for by name) first.
std::string StatisticName(int32_t index) {
  if (index == 0) return "GDP";
  if (index == 1) return "Education";
  return Indexed("Stat", index);
}

bool Write(const std::string& path, const std::string& bytes) {
  // An output stream creates no folders, so the parents are made first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// A file that cannot be opened comes back as an empty string, with no error raised.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The connection cells of one row's effects, drawn as the generated
// network draws its further effects.
class EffectCells {
 public:
  // Draws a small pool of statistics that equations may name as operands. Starting at 2 keeps
  // "GDP" and "Education" out; the same name may be drawn twice.
  explicit EffectCells(Draw& draw) : draw_(draw) {
    for (int32_t n = 0; n < kNamedOperandNeurons; ++n)
      named_.push_back(StatisticName(draw_.Int(2, kCountryStatistics - 1)));
  }

  // Each cell brings its own leading comma, so the result can follow "#Effects" directly. The
  // quotes are needed because a cell has commas inside it.
  std::string Cells(int32_t count, const std::string& self) {
    std::string cells;
    for (int32_t e = 0; e < count; ++e) cells += ",\"" + Cell(self) + "\"";
    return cells;
  }

 private:
  // Builds "target,equation", sometimes with a whole number as a third part. The target is drawn
  // again while it equals the row's own name, so a statistic never acts directly on itself.
  std::string Cell(const std::string& self) {
    std::string target;
    do {
      target = draw_.Chance(kGroupTargetShare)
                   ? GroupNames()[draw_.Int(0, kGroups - 1)]
                   : StatisticName(draw_.Int(0, kCountryStatistics - 1));
    } while (target == self);
    // Both numbers are drawn before the form of the equation is known, so this step takes the same
    // two draws whichever form uses them.
    const std::string a = Number(draw_.Real(0.02f, 0.6f));
    const std::string b = Number(draw_.Real(-0.2f, 0.2f));
    std::string equation;
    if (draw_.Chance(kNamedShare)) {
      const std::string& name = named_[draw_.Int(0, kNamedOperandNeurons - 1)];
      // One form multiplies x by the named statistic. The other leaves x out: with a = 0.25, b =
      // -0.10 and Stat012 it reads "-0.10+(0.25*Stat012)".
      equation = draw_.Chance(0.5) ? "0+(x*" + name + ")" : b + "+(" + a + "*" + name + ")";
    } else {
      // Two of the five values share the plain x*a form, giving it twice the weight of each other
      // form.
      switch (draw_.Int(0, 4)) {
        case 0:
        case 1:
          equation = "0+(x*" + a + ")";
          break;
        case 2:
          equation = "0-(" + a + "*x)";
          break;
        case 3:
          equation = b + "+(" + a + "*x)";
          break;
        default:
          equation = "0+(" + a + "*x*x)";
          break;
      }
    }
    std::string cell = target + "," + equation;
    if (draw_.Chance(kInertiaShare)) cell += "," + std::to_string(draw_.Int(2, 24));
    return cell;
  }

  // A reference, not a copy: cells and table columns take turns on one stream, and the generator
  // must outlive this object.
  Draw& draw_;
  std::vector<std::string> named_;
};

}  // namespace

CountryTables GenerateCountry(uint32_t seed) {
  CountryTables tables;
  Draw draw(seed + 2);
  // The constructor already draws its pool of names, so moving this line would shift the random
  // values of the tables below.
  EffectCells effects(draw);

  tables.policyGroups = "Name,Start angle,End angle,Texture,Width,Height\n";
  for (int32_t g = 0; g < kCountryPolicyGroups; ++g) {
    // Eight groups of 45 degrees fill the circle, the last from 315 to 360; another group count
    // needs another step. The "#" cell marks a data row, and the heading above has no column for
    // it.
    tables.policyGroups += "#," + Ministry(g) + "," + std::to_string(g * 45) + "," +
                           std::to_string(g * 45 + 45) + ",ministry.dds,256,128\n";
  }
  // The policy rows name these two sliders in turn: "three" for even rows, "rate" for odd ones.
  tables.sliders =
      "Slider,Type,Notches or minimum,Descriptions or maximum\n"
      "#,three,DISCRETE,3,Low,Middle,High\n"
      "#,rate,PERCENTAGE,0,50\n";

  tables.policies =
      "Name,GUI name,Slider,Description,Flags,Introduce,Cancel,Raise,Lower,Group,Cost at 0,"
      "Cost at 1,Cost inputs,Delay,Income at 0,Income at 1,Income inputs,Effects\n";
  // Gathered while the policies are made, and placed in the mission text at the end.
  std::string inForce;
  for (int32_t p = 0; p < kPolicies; ++p) {
    const std::string name = Indexed("Policy", p);
    const float cost = draw.Real(1.0f, 20.0f);
    // Decides the three income columns. An earning policy gets two amounts and a "GDP" input; any
    // other gets "0,0," whose last comma leaves the inputs cell empty, so both kinds have the same
    // number of columns.
    const bool earns = draw.Chance(0.2);
    tables.policies += "#," + name + "," + name + "," + (p % 2 ? "rate" : "three") +
                       ",A generated policy,," + std::to_string(draw.Int(5, 20)) + "," +
                       std::to_string(draw.Int(5, 20)) + "," + std::to_string(draw.Int(1, 10)) +
                       "," + std::to_string(draw.Int(1, 10)) + "," + Ministry(p) + "," +
                       Number(cost) + "," + Number(cost + draw.Real(5.0f, 40.0f)) + ",," +
                       std::to_string(draw.Int(1, 8)) + "," +
                       (earns ? Number(draw.Real(10.0f, 50.0f)) + ",80.00,\"GDP,0+(1.0*x)\""
                              : std::string("0,0,")) +
                       ",#Effects" + effects.Cells(kPolicyOutputs, name) + "\n";
    // Adds a line such as "Policy003 = 0.45". The level starts at 0.1, so a policy in force is
    // never written with a level of zero.
    if (draw.Chance(kInForceShare)) inForce += name + " = " + Number(draw.Real(0.1f, 1.0f)) + "\n";
  }

  tables.statistics =
      "Name,GUI name,Description,Group,Default,Minimum,Maximum,Orientation,Icon,Notes,"
      "Connections\n";
  static const char* const kOrientations[] = {"HIGHGOOD", "HIGHBAD", "NEUTRAL"};
  for (int32_t s = 0; s < kCountryStatistics; ++s) {
    const std::string name = StatisticName(s);
    // Short-circuiting settles the first two rows without a draw: "GDP" is never hidden and
    // "Education" always is.
    const bool hidden = s == 1 || (s > 1 && draw.Chance(kHiddenShare));
    const bool wide = draw.Chance(0.1);
    std::string inputs;
    if (s == 0) inputs = ",\"_globaleconomy_,0+(0.3*x)\"";
    // Gives evenly spaced rows a random input. The lower bound is at most 0 and the upper at least
    // 0, so they cannot cross. kRandomNeurons must not exceed kCountryStatistics, or the division
    // gives 0 and the remainder is undefined.
    if (s > 1 && s % (kCountryStatistics / kRandomNeurons) == 0) {
      inputs = ",\"_random_," + Number(draw.Real(-0.2f, 0.0f)) + "," +
               Number(draw.Real(0.0f, 0.2f)) + "\"";
    }
    // The comma after "stat" opens an empty notes cell, and inputs carries its own leading comma.
    // A row without inputs therefore goes straight on to "#Effects" with its columns still in
    // place.
    tables.statistics += "#," + name + "," + name + ",A generated statistic," +
                         (hidden ? std::string("HIDDEN") : Ministry(s)) + "," +
                         Number(draw.Real(0.1f, 0.6f)) + "," + (wide ? "-1" : "0") + ",1," +
                         kOrientations[draw.Int(0, 2)] + ",stat," + inputs + ",#Effects" +
                         effects.Cells(kStatisticOutputs, name) + "\n";
  }

  tables.situations =
      "Name,GUI name,Description,Group,Icon,Second text,End message,Good,Start,End,Cost,"
      "Income,Connections\n";
  for (int32_t s = 0; s < kCountrySituations; ++s) {
    const std::string name = Indexed("Situation", s);
    // The end value is written 0.2 below the start, for example 0.70 and 0.50, so the two
    // thresholds never meet.
    const float start = draw.Real(0.55f, 0.8f);
    // The quoted statistic is the one input cell that the effect total counts for each situation.
    // Its index starts at 2, so neither "GDP" nor "Education" is chosen.
    tables.situations += "#," + name + "," + name + ",A generated situation," + Ministry(s) +
                         ",situation.png,It goes on,It is over," + std::to_string(draw.Int(0, 1)) +
                         "," + Number(start) + "," + Number(start - 0.2f) + "," +
                         Number(draw.Real(0.0f, 10.0f)) + ",0,\"" +
                         StatisticName(draw.Int(2, kCountryStatistics - 1)) +
                         ",0+(1.0*x)\",#Effects" + effects.Cells(kSituationOutputs, name) + "\n";
  }

  tables.voterTypes = VoterTypesTable(seed);
  // The shipped table's shape: the achievements unlocked by name, every
  // special test, then conditions on statistics, policies, a situation and a
  // voter group's share, over the country's own names.
  tables.achievements = "Name,GUI name,Image,Description,Conditions\n";
  for (const char* name :
       {"electoralsuccess", "landslide", "legitimateruler", "divisiveruler", "flipflops"})
    tables.achievements += std::string("#,") + name + "," + name + ",ach.dds,By name,\"*,=,0,0\"\n";
  // Runs over every special id, so a test added to the enumeration gets its row without a change
  // here.
  for (int32_t special = 0; special < SIM_Achievements::SPECIAL_COUNT; ++special) {
    const std::string id = SIM_Achievements::GetSpecialId(special);
    tables.achievements +=
        "#,special" + std::to_string(special) + "," + id + ",ach.dds,A test,\"" + id + ",=,0,0\"\n";
  }
  // Each entry holds one or two quoted cells, one condition per cell. Names built with
  // StatisticName follow its padding, and their indices must stay below kCountryStatistics.
  const std::string conditions[] = {
      "\"GDP,<,0.05,8\"",
      "\"Education,>,0.75,8\",\"Policy000,>,0.9,4\"",
      "\"" + StatisticName(10) + ",<,0.15,12\"",
      "\"" + StatisticName(20) + ",<,0.05,4\"",
      "\"Situation000,>,0.5,4\",\"" + StatisticName(30) + ",<,0.2,4\"",
      "\"" + GroupNames()[2] + "_perc,>,0.6,4\"",
      "\"Policy001,!,0,12\",\"" + StatisticName(40) + ",<,0.3,0\""};
  for (size_t c = 0; c < sizeof(conditions) / sizeof(conditions[0]); ++c)
    tables.achievements +=
        "#,goal" + std::to_string(c) + ",Goal,ach.dds,A goal," + conditions[c] + "\n";
  // The policies section must stay last, because the lines in inForce belong to whichever section
  // is open. The names_file path has to match the place where CountryFolder writes the names.
  tables.mission = std::string("[config]\nname = ") + kCountryMission +
                   "\nguiname = Benchland\ncurrency = $\npopulation = 25000\n"
                   "economic_cycle_start = 0.5\nmin_income = 20000\nmax_income = 60000\n"
                   "min_gdp = 1000\nmax_gdp = 3000\nwealth_mod = 1\nstarting_debt = 500\n"
                   "apathy = 0.2\nnames_file = data/missions/benchland/names.ini\n"
                   "term_length = 16\nmax_terms = -1\nflag = benchland.dds\n\n[policies]\n" +
                   inForce;
  tables.names =
      "[maleforenames]\nArvid\nBertil\nConrad\n[femaleforenames]\nDagny\nElin\nFrida\n"
      "[surnames]\nFalk\nGrahn\nHolm\nIvarsson\n";
  return tables;
}

CountryFolder::CountryFolder(uint32_t seed) {
  // An array rather than a string constant, because mkdtemp writes the final name over the X
  // characters. On failure path_ stays empty, the working directory is left alone, and the
  // destructor does nothing.
  char folder[] = "/tmp/velmorant-country-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::fprintf(stderr, "netgen: no folder for the country\n");
    return;
  }
  path_ = folder;
  const CountryTables tables = GenerateCountry(seed);
  const std::string simulation = path_ + "/data/simulation/";
  Write(simulation + "policygroups.csv", tables.policyGroups);
  Write(simulation + "sliders.csv", tables.sliders);
  Write(simulation + "policies.csv", tables.policies);
  Write(simulation + "simulation.csv", tables.statistics);
  Write(simulation + "situations.csv", tables.situations);
  Write(simulation + "votertypes.csv", tables.voterTypes);
  Write(simulation + "achievements.csv", tables.achievements);
  Write(simulation + "pressuregroups.csv", PressureGroupsTable(seed));
  // A game needs at least one dilemma; this one has no influences, so it is
  // never raised and the benchmarks' figures stay as they were.
  Write(simulation + "dilemmas/quiet.txt",
        "[dilemma]\nname = BenchQuiet\nguiname = A quiet question\ndescription = Nothing.\n\n"
        "[option0]\nName = Carry on\nDescription = Nothing changes.\nOnImplement =\n");
  // A minister may resign in a long run of turns: the shipped resignation
  // event and its script, so the walk-out goes as in a shipped game.
  Write(simulation + "events/ministerial_resignation.txt",
        Read(std::string(VELMORANT_DATA_DIR) + "/simulation/events/ministerial_resignation.txt"));
  // Passing Read straight to Write copies the file; a source that cannot be read leaves an empty
  // file in its place.
  Write(simulation + "scripts/minister_resigns.txt",
        Read(std::string(VELMORANT_DATA_DIR) + "/simulation/scripts/minister_resigns.txt"));
  Write(path_ + "/data/missions/benchland/benchland.txt", tables.mission);
  Write(path_ + "/data/missions/benchland/names.ini", tables.names);
  Write(path_ + "/data/simconfig.txt", Read(std::string(VELMORANT_DATA_DIR) + "/simconfig.txt"));
  Write(path_ + "/data/strings.ini", Read(std::string(VELMORANT_DATA_DIR) + "/strings.ini"));
  Write(path_ + "/data/minister_colors.ini",
        Read(std::string(VELMORANT_DATA_DIR) + "/minister_colors.ini"));
  // The old folder is remembered before the move. The shipped files have been read by now, so even
  // a relative data path would have been resolved from the old place.
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
  // Reset only after the move, so that settings held from the earlier folder are not carried into
  // this one.
  SIM_GetSimConfig()->Reset();
}

// Goes back before deleting, so the process is not left inside a removed folder. The error-code
// forms keep a failure from throwing out of a destructor. Nested objects must end in reverse
// order, since each returns to the folder it found.
CountryFolder::~CountryFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
  SIM_GetSimConfig()->Reset();
}

}  // namespace netgen
