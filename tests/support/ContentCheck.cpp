#include "ContentCheck.h"

#include "ContentGame.h"
#include "ContentTextures.h"
#include "GDebugEngine.h"
#include "GFileList.h"
#include "GTranslation.h"
#include "GUI_PolicySliderManager.h"
#include "IniLoader.h"
#include "SIM_Achievements.h"
#include "SIM_Dilemma.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "TalmericHashTable.h"
#include "Utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace contentcheck {

namespace {

const char kPolicies[] = "data/simulation/policies.csv";
const char kGroups[] = "data/simulation/policygroups.csv";
const char kSliders[] = "data/simulation/sliders.csv";
const char kStatistics[] = "data/simulation/simulation.csv";
const char kSituations[] = "data/simulation/situations.csv";
const char kVoterGroups[] = "data/simulation/votertypes.csv";
const char kTuning[] = "data/simconfig.txt";
const char kStrings[] = "data/strings.ini";
const char kPartyNames[] = "data/partynames.txt";
const char kMissions[] = "data/missions";
const char kEvents[] = "data/simulation/events";
const char kDilemmas[] = "data/simulation/dilemmas";
const char kScripts[] = "data/simulation/scripts";
const char kAchievements[] = "data/simulation/achievements.csv";

// The achievements the game unlocks by name; their lone "*" condition
// keeps the turn's check from unlocking them.
const char* const kNamedAchievements[] = {"electoralsuccess", "landslide", "legitimateruler",
                                          "divisiveruler", "flipflops"};
const char kByNameMark[] = "*";
// The first condition cell of an achievement, its four fields, and the
// history a condition can look back on.
constexpr size_t kAchievementConditions = 5;
constexpr size_t kConditionFields = 4;
constexpr int32_t kMostConditionTurns = 33;
const char kPressureGroups[] = "data/simulation/pressuregroups.csv";
const char kAttacks[] = "data/simulation/attacks";
// The texts every country shares lie under these two folders and in the
// string table, the party names, the tutorial and the quotes.
const char kSimulation[] = "data/simulation";
const char kModsFolder[] = "data/mods";
const char kQuotes[] = "data/quotes.csv";
// A mission's [stats] line that names its capital.
const char kCapitalStat[] = "Capital";

// The event a minister's walk-out fires by name; the resignation writes its
// texts, so the file's title only says so.
const char kResignationEvent[] = "_MinisterialResignation";
const char kResignationTitle[] = "<dynamic>";
const char kResignationType[] = "SPECIAL";
const char kResignationScript[] = "data/simulation/scripts/minister_resigns.txt";
// A script text holding this names a file.
const char kScriptFileMark[] = ".txt";
// The event window and the attack report show their text beside a picture
// at 1024 x 768; a longer text runs out of the window.
constexpr size_t kMostShownWords = 80;
// The sounds the game plays are Ogg Vorbis files found by name.
const char kSoundExtension[] = ".ogg";
// An extremist group strikes in one to three ways.
constexpr size_t kFewestExtremistAttacks = 1;
constexpr size_t kMostExtremistAttacks = 3;
// The script command that ends the game for a named attack.
const char kGameOverCommand[] = "GameOver";
const char kCreateGrudge[] = "CreateGrudge";
// CreateGrudge(title,name,target,value,decay): the decay is the fifth.
constexpr size_t kGrudgeDecayArgument = 4;

// The table reader takes a line into 4096 bytes with its line feed and the
// end of the text.
constexpr size_t kLongestLine = 4094;
// The equation reader keeps 31 characters once blanks and brackets drop,
// and operands of 15.
constexpr size_t kLongestEquation = 31;
constexpr size_t kLongestOperand = 15;
// An effect averages at most this many turns.
constexpr int32_t kMostInertia = 32;
// A voter's mood lags its cause by a year and a half at most: a slower
// mood would hide what the government did until the term after.
constexpr int32_t kMostVoterInertia = 6;
// Statistics and situations skip connection cells shorter than this.
constexpr size_t kShortestConnection = 3;
// The first connection cell of a statistic and of a situation; the policy's
// cells that hold connections and its markers.
constexpr size_t kStatisticConnections = 11;
constexpr size_t kSituationConnections = 13;
constexpr size_t kPolicyCostInputs = 13;
constexpr size_t kPolicyIncomeInputs = 17;
constexpr size_t kPolicyEffectsMarker = 18;
// The ring of ministries.
constexpr int32_t kMinistries = 7;
constexpr double kRing = 360.0;
constexpr double kAngleSlack = 0.001;
// DebtCrisis must start by the time the debt is half way to the most a
// country can carry, and listen to nothing but the debt.
constexpr float kLatestDebtCrisis = 0.5f;
const char kDebtCrisisInput[] = "_effectivedebt_,0+(1.0*x)";

// The names the engine gives its own neurons; "_All_" is the one table name
// that may begin with "_".
const char* const kBuiltInNeurons[] = {
    "_global_socialism", "_global_liberalism", "_security_", "_winning_", "_effectivedebt_",
    "_globaleconomy_", "_global_interest_rates_", "_year",
    // The leader's perceptions: the campaign shows and moves them, the tables feed them.
    "_percept_trust", "_percept_strength", "_percept_compassion"};
const char kAllGroup[] = "_All_";

// The three hidden incomes are what the voter-group window shows for the
// poor, the middle and the wealthy.
const char* const kRequiredStatistics[] = {
    "GDP",        "Health",   "Education",  "Unemployment",  "CrimeRate",  "PovertyRate",
    "Technology", "Equality", "_LowIncome", "_MiddleIncome", "_HighIncome"};
const char* const kRequiredVoterGroups[] = {"_All_",         "Socialist", "Capitalist",   "Liberal",
                                            "Conservatives", "Poor",      "MiddleIncome", "Wealthy",
                                            "Young",         "Retired"};
bool IsIncomeStatistic(const std::string& name) {
  return name == "_LowIncome" || name == "_MiddleIncome" || name == "_HighIncome";
}
const char* const kRequiredPolicies[] = {"RecreationalDrugsTax", "MilitarySpending", "ArmedPolice"};
// The finance window's income effectiveness reads this ministry's policies.
const char* const kRequiredGroups[] = {"TAX"};
const char* const kMissionOptions[] = {"HURRICANES", "COMPULSORY_VOTING", "MONARCHY",
                                       "EARTHQUAKES"};
const char* const kCreditRatings[] = {"CREDIT_RATING_AAA", "CREDIT_RATING_AA", "CREDIT_RATING_A",
                                      "CREDIT_RATING_BBB", "CREDIT_RATING_BB", "CREDIT_RATING_B",
                                      "CREDIT_RATING_CCC", "CREDIT_RATING_CC", "CREDIT_RATING_C"};

// The tutorial's steps: a row's cells, the window's room for text beside
// the advisor, the longest body the window shows, and the name of the
// advisor's Next button.
const char kTutorial[] = "data/tutorial.csv";
enum StepCell : size_t {
  STEP_ID = 1,
  STEP_NAME,
  STEP_TITLE,
  STEP_MODAL,
  STEP_X,
  STEP_Y,
  STEP_WIDTH,
  STEP_NEXT,
  STEP_FINISH,
  STEP_START,
  STEP_BODY,
  STEP_CELLS
};
constexpr int32_t kAdvisorRoom = 168;
constexpr size_t kLongestBody = 2047;
const char kTutorialNext[] = "TUTORIAL_NEXT";
// What the advisor's Next button says.
const char kNextLabel[] = "Next";
// The chain the main screen starts, which may take all input while it
// shows the screen round; every other chain notes a window.
const char kMainScreenTour[] = "Welcome";
// The script language's commands, the tutorial's nine among them.
const char* const kScriptCommands[] = {"SpendAdjusted",       "PlaySound",     "CreateGrudge",
                                       "TriggerEvent",        "GameOver",      "ClearHighlights",
                                       "Highlight",           "WaitFor",       "WaitForButton",
                                       "DisableFeature",      "EnableFeature", "AddAllowedButton",
                                       "ClearAllowedButtons", "QuitTutorial"};
// The only feature the game asks the gate about.
const char* const kFeatures[] = {"ICON_MOUSEOVERS"};

// The two logs, under the log folder.
const char kDebugLog[] = "/debug/debug.txt";
const char kErrorLog[] = "/debug/errors.txt";
// The debug-log lines that tell of content the game could not find.
const char* const kListedDebugLines[] = {"Failed to find spreadsheet",
                                         "Failed to find policy group", "Override not found",
                                         "Missing Global variable"};

// ---- Reading ----------------------------------------------------------------

std::vector<std::string> FileLines(const std::string& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// One cell as it stands in the line (quotes included) and as the reader
// gives it (quotes dropped, trailing blanks and line ends cut).
struct Cell {
  std::string raw;
  std::string value;
};

// Splits as the table reader does: a double quote switches between inside
// and outside quotes and is dropped; a separator inside quotes is kept.
std::vector<Cell> SplitCells(const std::string& line, char separator) {
  std::vector<Cell> cells;
  Cell cell;
  bool quoted = false;
  auto finish = [&] {
    std::string value;
    for (char c : cell.raw)
      if (c != '"') value += c;
    cell.value = TrimEnd(value);
    cells.push_back(cell);
    cell = Cell();
  };
  for (char c : line) {
    if (!quoted && c == separator) {
      finish();
      continue;
    }
    if (c == '"') quoted = !quoted;
    cell.raw += c;
  }
  finish();
  return cells;
}

// Plain splitting of a connection cell's value (no quotes are left in it).
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

struct Row {
  int32_t line = 0;
  std::vector<Cell> cells;
  // The cell's value, "" past the end of the row.
  const std::string& operator[](size_t index) const {
    static const std::string kNone;
    return index < cells.size() ? cells[index].value : kNone;
  }
};

struct Table {
  std::string path;
  bool found = false;
  std::vector<Row> rows;
  // The row whose cell 1 is the name, or null.
  const Row* Find(const std::string& name) const {
    for (const Row& row : rows)
      if (row[1] == name) return &row;
    return nullptr;
  }
};

// ASCII only: a name means the same whatever the desktop's locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The whole text is one decimal number (a sign, digits, a point, digits),
// not just a number at its start.
bool IsNumber(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  }
  return digits > 0 && at == text.size();
}

bool IsWholeNumber(const std::string& text) {
  size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (!IsDigit(text[at])) return false;
  return true;
}

double Number(const std::string& text) { return StringToDoubleC(text.c_str()); }

bool IsOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }

bool IsNumericOperand(const std::string& operand) {
  for (char c : operand)
    if (!(c == '+' || c == '-' || c == '.' || IsDigit(c))) return false;
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The line of the first entry with the key, 0 when there is none.
int32_t LineOf(const IniLoader& ini, const std::string& key) {
  for (const auto& entry : ini.GetEntries())
    if (entry->key == key) return entry->line;
  return 0;
}

// The sorted ".txt" files of a content folder.
std::vector<std::string> TextFiles(const std::string& folder) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(folder + "/*.txt");
  std::sort(files.names.begin(), files.names.end());
  return files.names;
}

// ---- The checker -----------------------------------------------------------

class Checker {
 public:
  std::vector<Fault> Run();

 private:
  void Add(const std::string& file, int32_t line, const std::string& text) {
    faults_.push_back({file, line, text});
  }

  Table ReadTable(const std::string& path);
  void CollectNeurons();
  void AddName(const std::string& name, const std::string& file, int32_t line, bool fromTable);

  // A connection: an input of the neuron (a host, "_random_", "_default_"
  // or "_prereq_"), or one of its effects (a target).
  void CheckConnection(const std::string& text, bool input, const std::string& file, int32_t line,
                       const std::string& where);
  void CheckEquation(const std::string& text, const std::string& file, int32_t line,
                     const std::string& where);
  // The connection cells of a statistic or situation row from `first` on:
  // inputs, the switch cell, effects. Answers the inputs.
  std::vector<std::string> CheckConnectionCells(const Table& table, const Row& row, size_t first);

  void CheckGroups();
  void CheckPolicies();
  void CheckStatistics();
  void CheckSituations();
  void CheckVoterGroups();
  void CheckRequiredNames();
  void CheckTuning();
  void CheckMissions();
  void CheckOverrides(const std::string& pattern);
  void CheckStrings();
  void CheckPartyNames();
  void CheckTextures();
  void CheckEventsAndDilemmas();
  void CheckAchievements();
  void CheckCondition(const std::string& cell, int32_t line);
  void CheckPressureGroups();
  void CheckAttacks();
  void CheckTutorial();
  void CheckStepBody(const std::string& file, const Row& row);
  // Every dilemma can be raised, shown and answered.
  void CheckDilemmaFiles();
  void CheckDilemmaScript(const std::string& cell, const std::string& file, int32_t line,
                          const std::string& where);
  // The events' and the attacks' pictures, sounds and texts, and the
  // extremists' attacks.
  void CheckEventsAndAttacksShown();
  void CheckPictureAndSound(const std::string& file, const IniLoader& config,
                            const char* pictureKey, const std::string& noPicture,
                            const std::string& noSound);
  void CheckExtremistAttacks();
  // The people's names of every mission and the loading screen's lines.
  void CheckNamesFiles();
  void CheckNamesFile(const std::string& path);
  void CheckLoadingLines();
  // No text every country shares names one of them: the words it may not
  // hold, each with what it is.
  using Marks = std::vector<std::pair<std::string, std::string>>;
  void CheckSharedTexts();
  void CheckSharedTextFile(const std::string& path, const Marks& marks);
  // The campaign add-on, when a description in "data/mods" names it.
  void CheckCampaignAddOn();
  void CheckCampaignDescription(const std::string& file);
  void CheckCampaignOpposites(const std::string& folder);
  void CheckCampaignSpin(const std::string& folder);
  void CheckCampaignScripts(const std::string& folder);
  // Every grudge a script makes fades: its decay lies above 0 and below 1.
  // `lines` holds the file line of each character of the script.
  void CheckScript(const std::string& script, const std::vector<int32_t>& lines,
                   const std::string& file);
  void CheckScriptText(const std::string& text, const std::string& file, int32_t line);
  void CheckScriptFile(const std::string& path);

  std::vector<Fault> faults_;
  Table policies_, groups_, sliders_, statistics_, situations_, voterGroups_, achievements_,
      pressureGroups_;
  std::set<std::string> neurons_;
  std::set<std::string> dilemmas_;
  // The voter groups and the neurons made for them: the voter side of the
  // network.
  std::set<std::string> voterSide_;
  // Where each name was first made, for the report of a second one.
  std::map<std::string, std::string> madeAt_;
  // The script files already checked, each once.
  std::set<std::string> scriptsChecked_;
};

std::vector<Fault> Checker::Run() {
  policies_ = ReadTable(kPolicies);
  groups_ = ReadTable(kGroups);
  sliders_ = ReadTable(kSliders);
  statistics_ = ReadTable(kStatistics);
  situations_ = ReadTable(kSituations);
  voterGroups_ = ReadTable(kVoterGroups);
  achievements_ = ReadTable(kAchievements);
  // Any other table the content ships keeps the same rules.
  GFileList others;
  others.fullPaths = true;
  others.AddFiles("data/simulation/*.csv");
  std::sort(others.names.begin(), others.names.end());
  for (const std::string& path : others.names) {
    if (path == kPressureGroups) {
      pressureGroups_ = ReadTable(path);
    } else if (path != kPolicies && path != kGroups && path != kSliders && path != kStatistics &&
               path != kSituations && path != kVoterGroups && path != kAchievements) {
      ReadTable(path);
    }
  }

  CollectNeurons();
  CheckGroups();
  CheckPolicies();
  CheckStatistics();
  CheckSituations();
  CheckVoterGroups();
  CheckRequiredNames();
  CheckTuning();
  CheckMissions();
  CheckStrings();
  CheckPartyNames();
  CheckTextures();
  CheckEventsAndDilemmas();
  CheckAchievements();
  CheckPressureGroups();
  CheckAttacks();
  CheckTutorial();
  CheckDilemmaFiles();
  CheckEventsAndAttacksShown();
  CheckExtremistAttacks();
  CheckNamesFiles();
  CheckLoadingLines();
  CheckSharedTexts();
  CheckCampaignAddOn();
  return faults_;
}

// The rules of every table: only "#" lines are rows, so a note never begins
// with "#"; a line fits the reader's line; a double quote only ever wraps a
// whole cell (there is no way to write one inside a cell).
Table Checker::ReadTable(const std::string& path) {
  Table table;
  table.path = path;
  const std::vector<std::string> lines = FileLines(path, &table.found);
  if (!table.found) {
    Add(path, 0, "the table is missing");
    return table;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int32_t number = static_cast<int32_t>(i + 1);
    if (line.size() > kLongestLine)
      Add(path, number,
          "the line is " + std::to_string(line.size()) +
              " bytes long; with its line end it must stay under 4096");
    if (line.empty() || line[0] != '#') continue;
    Row row;
    row.line = number;
    row.cells = SplitCells(line, ',');
    bool quotesOk = true;
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const std::string& raw = row.cells[c].raw;
      const size_t quotes = static_cast<size_t>(std::count(raw.begin(), raw.end(), '"'));
      if (quotes == 0) continue;
      if (quotes != 2 || raw.front() != '"' || raw.back() != '"') {
        Add(path, number,
            "cell " + std::to_string(c) +
                " has a double quote inside it: quotes may only wrap a whole cell");
        quotesOk = false;
      }
    }
    if (row.cells[0].value != "#") {
      Add(path, number,
          "a note begins with \"#\": only rows do, and a row's first cell is \"#\" alone");
      continue;
    }
    if (quotesOk) table.rows.push_back(row);
  }
  return table;
}

void Checker::AddName(const std::string& name, const std::string& file, int32_t line,
                      bool fromTable) {
  const std::string place = file + ":" + std::to_string(line);
  if (fromTable && name != kAllGroup) {
    // The hidden incomes keep the leading "_" of the values the player never sees.
    bool ok = !name.empty() && (IsLetter(name[0]) || IsIncomeStatistic(name));
    for (char c : name)
      if (!(IsLetter(c) || IsDigit(c) || c == '_')) ok = false;
    if (!ok)
      Add(file, line,
          "the name " + Quoted(name) +
              " must be letters, digits and \"_\", beginning with a letter");
  }
  auto made = madeAt_.find(name);
  if (made != madeAt_.end()) {
    Add(file, line, "the neuron " + Quoted(name) + " is already made at " + made->second);
    return;
  }
  madeAt_[name] = place;
  neurons_.insert(name);
}

// Every neuron of the game by name, the made ones included: a policy's
// slider, cost and income neurons and a voter group's frequency, share,
// income and distrust neurons.
void Checker::CollectNeurons() {
  for (const char* name : kBuiltInNeurons) {
    madeAt_[name] = "the engine";
    neurons_.insert(name);
  }
  for (const Row& row : policies_.rows) {
    AddName(row[1], policies_.path, row.line, true);
    for (const char* suffix : {"_input", "_cost", "_income"})
      AddName(row[1] + suffix, policies_.path, row.line, false);
  }
  for (const Row& row : statistics_.rows) AddName(row[1], statistics_.path, row.line, true);
  for (const Row& row : situations_.rows) AddName(row[1], situations_.path, row.line, true);
  for (const Row& row : voterGroups_.rows) {
    AddName(row[1], voterGroups_.path, row.line, true);
    voterSide_.insert(row[1]);
    for (const char* suffix : {"_freq", "_perc", "_income", "_cynicism"}) {
      AddName(row[1] + suffix, voterGroups_.path, row.line, false);
      voterSide_.insert(row[1] + suffix);
    }
  }
  // Events are neurons too, so an override can give one a pull; their own
  // check reports a name made twice. Dilemmas are neurons as well, but a
  // saved game reads them only after the mission's overrides.
  for (const std::string& file : TextFiles(kEvents)) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string name = config.GetValue("Name");
    if (!name.empty()) neurons_.insert(name);
  }
  for (const std::string& file : TextFiles(kDilemmas)) {
    IniLoader dilemma;
    dilemma.LoadSection("dilemma", file);
    const std::string name = dilemma.GetValue("name");
    if (!name.empty()) dilemmas_.insert(name);
  }
}

void Checker::CheckEquation(const std::string& text, const std::string& file, int32_t line,
                            const std::string& where) {
  const std::string what = where + ": the equation " + Quoted(text);
  std::string squeezed;
  for (char c : text)
    if (c != ' ' && c != '\t') squeezed += c;
  std::string cleaned;
  for (char c : squeezed)
    if (c != '(' && c != ')') cleaned += c;
  if (cleaned.empty()) {
    Add(file, line, what + " is empty");
    return;
  }
  if (cleaned.size() > kLongestEquation)
    Add(file, line,
        what + " is " + std::to_string(cleaned.size()) +
            " characters once blanks and brackets drop; only 31 are read");
  const char first = cleaned[0];
  if (!(first == '+' || first == '-' || IsDigit(first)))
    Add(file, line, what + " must begin with a digit or a sign");

  // The operands as the game splits them: an operator ends an operand only
  // once it holds a character, so a leading sign belongs to the operand.
  std::vector<std::string> operands(1);
  for (char c : cleaned) {
    if (IsOperator(c) && !operands.back().empty()) {
      operands.emplace_back();
    } else {
      operands.back() += c;
    }
  }
  if (operands.size() < 3 || operands.size() > 4) {
    Add(file, line,
        what + " has " + std::to_string(operands.size()) +
            " operands; it takes three or four, as a op (b op c) or a op (b op c op d)");
  } else {
    // The game computes a op ((b op c) op d): the brackets must say so, or
    // the text reads as if it went from left to right.
    std::string shape;
    bool afterOperand = false;
    bool inOperand = false;
    for (char c : squeezed) {
      if (c == '(' || c == ')') {
        shape += c;
        inOperand = false;
        afterOperand = c == ')';
      } else if (IsOperator(c) && (inOperand || afterOperand)) {
        shape += 'p';
        inOperand = afterOperand = false;
      } else if (!inOperand) {
        shape += 'o';
        inOperand = true;
      }
    }
    if (shape != "op(opo)" && shape != "op(opopo)" && shape != "op((opo)po)")
      Add(file, line,
          what +
              " is not written as a op (b op c [op d]): the game computes the bracket first, "
              "not from left to right");
  }
  for (const std::string& operand : operands) {
    if (operand.size() > kLongestOperand)
      Add(file, line,
          what + ": the operand " + Quoted(operand) +
              " is longer than 15 characters (such a name may only be a host or a target)");
    if (operand == "X") {
      Add(file, line, what + ": the input is written \"x\", in lower case");
    } else if (operand != "x" && !IsNumericOperand(operand) && !neurons_.count(operand) &&
               operand.size() <= kLongestOperand) {
      Add(file, line, what + ": the operand " + Quoted(operand) + " names no neuron");
    }
  }
}

void Checker::CheckConnection(const std::string& text, bool input, const std::string& file,
                              int32_t line, const std::string& where) {
  if (text.find(',') == std::string::npos) {
    Add(file, line,
        where + ": " + Quoted(text) + " is no connection: a neuron, a comma and an equation");
    return;
  }
  // Names are read exactly as written: a blank beside a comma becomes part
  // of the name or the equation.
  for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1)) {
    const bool before = at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t');
    const bool after = at + 1 < text.size() && (text[at + 1] == ' ' || text[at + 1] == '\t');
    if (before || after) {
      Add(file, line, where + ": " + Quoted(text) + " has a blank beside a comma");
      break;
    }
  }
  const std::vector<std::string> parts = Split(text, ',');
  const std::string& name = parts[0];
  if (input && name == "_random_") {
    if (parts.size() != 3 || !IsNumber(parts[1]) || !IsNumber(parts[2]))
      Add(file, line, where + ": " + Quoted(text) + " needs a lowest and a highest number");
    return;
  }
  if (input && name == "_default_") {
    if (parts.size() != 2 || !IsNumber(parts[1]))
      Add(file, line, where + ": " + Quoted(text) + " needs one number");
    return;
  }
  if (input && name == "_prereq_") {
    if (parts.size() != 2 || !neurons_.count(parts[1]))
      Add(file, line, where + ": " + Quoted(text) + " needs the name of a neuron");
    return;
  }
  if (!neurons_.count(name)) Add(file, line, where + ": " + Quoted(name) + " names no neuron");
  if (parts.size() > 3)
    Add(file, line,
        where + ": " + Quoted(text) + " has more than a neuron, an equation and an inertia");
  CheckEquation(parts[1], file, line, where);
  if (parts.size() >= 3) {
    const std::string& inertia = parts[2];
    if (!IsWholeNumber(inertia) || Number(inertia) < 0 || Number(inertia) > kMostInertia)
      Add(file, line,
          where + ": the inertia " + Quoted(inertia) + " is not a whole number from 0 to 32");
    else if (!input && Number(inertia) > kMostVoterInertia && voterSide_.count(name))
      Add(file, line,
          where + ": " + Quoted(text) + " carries an inertia into the voter group " + Quoted(name) +
              " longer than the 6 quarters a mood may lag");
  }
}

std::vector<std::string> Checker::CheckConnectionCells(const Table& table, const Row& row,
                                                       size_t first) {
  std::vector<std::string> inputs;
  bool effects = false;
  for (size_t c = first; c < row.cells.size(); ++c) {
    const std::string& cell = row[c];
    if (cell.empty()) continue;
    const std::string where = "cell " + std::to_string(c);
    if (Utf8Length(cell) < kShortestConnection) {
      if (cell[0] == '#' && !effects)
        Add(table.path, row.line,
            where + ": a lone \"#\" is passed over as a short cell; write \"#Effects\"");
      continue;
    }
    if (cell[0] == '#') {
      effects = true;
      continue;
    }
    if (!effects) inputs.push_back(cell);
    CheckConnection(cell, !effects, table.path, row.line, where);
  }
  if (!effects)
    Add(table.path, row.line,
        "the row has no \"#Effects\" cell: without it effects are read as inputs");
  return inputs;
}

// Seven ministries tile the ring in row order, each a seventh of it.
void Checker::CheckGroups() {
  if (!groups_.found) return;
  if (static_cast<int32_t>(groups_.rows.size()) != kMinistries)
    Add(groups_.path, 0,
        "there are " + std::to_string(groups_.rows.size()) +
            " ministries; the ring holds exactly 7");
  const double step = kRing / kMinistries;
  for (size_t i = 0; i < groups_.rows.size(); ++i) {
    const Row& row = groups_.rows[i];
    const double start = step * static_cast<double>(i);
    const double end = step * static_cast<double>(i + 1);
    if (std::fabs(Number(row[2]) - start) > kAngleSlack ||
        std::fabs(Number(row[3]) - end) > kAngleSlack)
      Add(groups_.path, row.line,
          "the sector of " + Quoted(row[1]) + " must run from " + FormatFloatC(start, 6) + " to " +
              FormatFloatC(end, 6) + " degrees, a seventh of the ring in row order");
  }
}

void Checker::CheckPolicies() {
  std::set<std::string> sliders;
  for (const Row& row : sliders_.rows) sliders.insert(row[1]);
  for (const Row& row : policies_.rows) {
    const std::string& file = policies_.path;
    if (!sliders.count(row[3]))
      Add(file, row.line, "the slider " + Quoted(row[3]) + " is not in " + kSliders);
    if (!groups_.Find(row[10]))
      Add(file, row.line, "the ministry " + Quoted(row[10]) + " is not in " + kGroups);
    for (size_t cell : {kPolicyCostInputs, kPolicyIncomeInputs}) {
      if (Utf8Length(row[cell]) <= 1) continue;
      for (const std::string& link : Split(row[cell], ';'))
        if (!link.empty())
          CheckConnection(link, true, file, row.line, "cell " + std::to_string(cell));
    }
    if (row[kPolicyEffectsMarker] != "#Effects")
      Add(file, row.line,
          "cell 18 must read \"#Effects\", not " + Quoted(row[kPolicyEffectsMarker]));
    for (size_t c = kPolicyEffectsMarker + 1; c < row.cells.size(); ++c) {
      const std::string& cell = row[c];
      if (cell == "#Restricted") break;
      if (!cell.empty()) CheckConnection(cell, false, file, row.line, "cell " + std::to_string(c));
    }
  }
}

void Checker::CheckStatistics() {
  for (const Row& row : statistics_.rows) {
    if (row[4] != "HIDDEN" && !groups_.Find(row[4]))
      Add(statistics_.path, row.line, "the ministry " + Quoted(row[4]) + " is not in " + kGroups);
    CheckConnectionCells(statistics_, row, kStatisticConnections);
  }
  if (const Row* gdp = statistics_.Find("GDP"))
    if (Number((*gdp)[6]) < 0)
      Add(statistics_.path, gdp->line, "the minimum of \"GDP\" must be at least 0");
}

void Checker::CheckSituations() {
  for (const Row& row : situations_.rows) {
    const std::string& file = situations_.path;
    if (!groups_.Find(row[4]))
      Add(file, row.line, "the ministry " + Quoted(row[4]) + " is not in " + kGroups);
    if (!(Number(row[9]) > Number(row[10])))
      Add(file, row.line,
          "the start threshold " + row[9] + " must lie above the end threshold " + row[10]);
    if (!IsWholeNumber(row[11]) || !IsWholeNumber(row[12]))
      Add(file, row.line,
          "cost and income must be whole numbers; the game cuts " + Quoted(row[11]) + " and " +
              Quoted(row[12]));
    const std::vector<std::string> inputs =
        CheckConnectionCells(situations_, row, kSituationConnections);
    if (row[1] == "DebtCrisis") {
      if (inputs.size() != 1 || inputs[0] != kDebtCrisisInput)
        Add(file, row.line,
            std::string("\"DebtCrisis\" listens to \"") + kDebtCrisisInput + "\" alone");
      if (Number(row[9]) > kLatestDebtCrisis)
        Add(file, row.line, "\"DebtCrisis\" must start at 0.5 or less");
    }
  }
}

void Checker::CheckVoterGroups() {
  for (const Row& row : voterGroups_.rows) {
    if (row[10].empty() || row[10][0] != '#')
      Add(voterGroups_.path, row.line, "cell 10 must be the \"#\" that begins the adjusters");
    for (size_t c = 11; c < row.cells.size(); ++c) {
      const std::string& cell = row[c];
      if (cell.find(',') == std::string::npos) continue;
      const std::string other = TrimEnd(cell.substr(0, cell.find(',')));
      if (!voterGroups_.Find(other))
        Add(voterGroups_.path, row.line, "the adjuster names no voter group: " + Quoted(other));
    }
  }
  if (const Row* all = voterGroups_.Find(kAllGroup))
    if (StringToIntC((*all)[5].c_str()) == 0)
      Add(voterGroups_.path, all->line, "\"_All_\" must be derived (cell 5 not 0)");
}

void Checker::CheckRequiredNames() {
  for (const char* name : kRequiredStatistics)
    if (!statistics_.Find(name))
      Add(statistics_.path, 0, "the statistic " + Quoted(name) + " is missing");
  for (const char* name : kRequiredVoterGroups)
    if (!voterGroups_.Find(name))
      Add(voterGroups_.path, 0, "the voter group " + Quoted(name) + " is missing");
  for (const char* name : kRequiredPolicies)
    if (!policies_.Find(name)) Add(policies_.path, 0, "the policy " + Quoted(name) + " is missing");
  for (const char* name : kRequiredGroups)
    if (!groups_.Find(name)) Add(groups_.path, 0, "the ministry " + Quoted(name) + " is missing");
  if (!situations_.Find("DebtCrisis"))
    Add(situations_.path, 0, "the situation \"DebtCrisis\" is missing");
}

void Checker::CheckTuning() {
  bool found = false;
  const std::vector<std::string> lines = FileLines(kTuning, &found);
  if (!found) {
    Add(kTuning, 0, "the file is missing");
    return;
  }
  IniLoader ini;
  ini.LoadSection("config", kTuning);
  const std::vector<std::string>& keys = TuningKeys();
  for (const auto& entry : ini.GetEntries()) {
    if (std::find(keys.begin(), keys.end(), entry->key) == keys.end()) {
      const char first = entry->key[0];
      Add(kTuning, entry->line,
          first == ';' || first == '#'
              ? "a comment begins with \"//\": this line is read as the key " + Quoted(entry->key)
              : Quoted(entry->key) + " is no tuning key the game reads");
      continue;
    }
    if (!IsNumber(entry->value)) Add(kTuning, entry->line, Quoted(entry->key) + " holds no number");
    // Each key says what it tunes on the line before.
    const size_t before = static_cast<size_t>(entry->line) - 1;
    std::string comment = before >= 1 && before <= lines.size() ? lines[before - 1] : "";
    comment.erase(0, comment.find_first_not_of(" \t"));
    if (comment.compare(0, 2, "//") != 0)
      Add(kTuning, entry->line,
          Quoted(entry->key) + " has no \"//\" line above it saying what it tunes");
  }
  for (const std::string& key : keys)
    if (!ini.HasValue(key.c_str()))
      Add(kTuning, 0, "the tuning key " + Quoted(key) + " is missing");
  if (ini.HasValue("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS") &&
      !(ini.GetValueF("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS", 0.0f) > 0.0f))
    Add(kTuning, LineOf(ini, "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS"),
        "\"GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS\" must be above 0");
  // The betrayal felt after an election is a loss: its threshold lies below
  // 0, or every small gain would count as one.
  if (ini.HasValue("CYNICISM_SADNESS_THRESHHOLD") &&
      !(ini.GetValueF("CYNICISM_SADNESS_THRESHHOLD", 0.0f) < 0.0f))
    Add(kTuning, LineOf(ini, "CYNICISM_SADNESS_THRESHHOLD"),
        "\"CYNICISM_SADNESS_THRESHHOLD\" must be below 0: a cut after an election is a loss");
  // Extremists' threat is their strength over this limit.
  if (ini.HasValue("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT") &&
      !(ini.GetValueF("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT", 0.0f) > 0.0f))
    Add(kTuning, LineOf(ini, "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT"),
        "\"EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT\" must be above 0");
  for (size_t i = 1; i < sizeof(kCreditRatings) / sizeof(kCreditRatings[0]); ++i) {
    const char* lower = kCreditRatings[i - 1];
    const char* higher = kCreditRatings[i];
    if (!ini.HasValue(lower) || !ini.HasValue(higher)) continue;
    if (!(ini.GetValueF(higher, 0.0f) > ini.GetValueF(lower, 0.0f)))
      Add(kTuning, LineOf(ini, higher),
          Quoted(higher) + " must lie above " + Quoted(lower) +
              ": the thresholds rise from AAA to C");
  }
}

void Checker::CheckMissions() {
  GFileList folders;
  folders.fullPaths = true;
  folders.AddDirectories(std::string(kMissions) + "/*.*");
  std::sort(folders.names.begin(), folders.names.end());
  if (folders.names.empty()) Add(kMissions, 0, "there is no mission");
  for (const std::string& folder : folders.names) {
    GFileList texts;
    texts.fullPaths = true;
    texts.AddFiles(folder + "/*.txt");
    std::sort(texts.names.begin(), texts.names.end());
    if (texts.names.size() != 1) {
      Add(folder, 0,
          "the folder holds " + std::to_string(texts.names.size()) +
              " \".txt\" files; a mission folder holds one, its mission file");
      if (texts.names.empty()) continue;
    }
    const std::string& file = texts.names.front();
    IniLoader config;
    config.LoadSection("config", file);
    const float minGDP = config.GetValueF("min_gdp", 0.0f);
    const float maxGDP = config.GetValueF("max_gdp", 0.0f);
    if (!(minGDP > 0.0f && minGDP < maxGDP))
      Add(file, LineOf(config, "min_gdp"), "min_gdp must lie above 0 and below max_gdp");
    if (config.GetValueI("term_length") < 1)
      Add(file, LineOf(config, "term_length"), "term_length must be at least 1");
    const std::string names = config.GetValue("names_file");
    const int32_t namesLine = LineOf(config, "names_file");
    if (names.size() >= 4 && names.compare(names.size() - 4, 4, ".txt") == 0 &&
        names.compare(0, std::string(kMissions).size(), kMissions) == 0) {
      Add(file, namesLine,
          "a names file under data/missions must not end in \".txt\": it would be taken for a "
          "mission");
    }
    IniLoader people;
    for (const char* section : {"maleforenames", "femaleforenames", "surnames"})
      if (!people.LoadSection(section, names))
        Add(file, namesLine,
            "the names file " + Quoted(names) + " has no names in [" + section + "]");

    IniLoader options;
    options.LoadSection("options", file);
    for (const auto& entry : options.GetEntries()) {
      bool known = false;
      for (const char* option : kMissionOptions) known = known || entry->key == option;
      if (!known) Add(file, entry->line, Quoted(entry->key) + " is no mission option");
    }
    IniLoader starting;
    starting.LoadSection("policies", file);
    for (const auto& entry : starting.GetEntries())
      if (!policies_.Find(entry->key))
        Add(file, entry->line,
            "the starting policy " + Quoted(entry->key) + " is not in " + kPolicies);
    CheckOverrides(folder + "/overrides/*.ini");
  }
}

// An override names an effect by its two neurons and gives it a new
// equation, or deletes it; a host beginning "_dilemma_" points at a
// dilemma's option instead and carries a number.
void Checker::CheckOverrides(const std::string& pattern) {
  GFileList files;
  files.fullPaths = true;
  files.AddFiles(pattern);
  std::sort(files.names.begin(), files.names.end());
  for (const std::string& file : files.names) {
    IniLoader override;
    override.LoadSection("override", file);
    const std::string host = override.GetValue("HostName");
    const std::string equation = override.GetValue("Equation");
    if (host.compare(0, 9, "_dilemma_") == 0) continue;
    for (const char* key : {"HostName", "TargetName"}) {
      const std::string name = override.GetValue(key);
      if (dilemmas_.count(name))
        Add(file, LineOf(override, key),
            std::string(key) + " " + Quoted(name) +
                " is a dilemma: a saved game reads its dilemmas after the mission's overrides, "
                "so the override would be lost on loading");
      else if (!neurons_.count(name))
        Add(file, LineOf(override, key),
            std::string(key) + " " + Quoted(name) + " names no neuron");
    }
    if (equation != "DELETE")
      CheckEquation(equation, file, LineOf(override, "Equation"), "Equation");
  }
}

void Checker::CheckStrings() {
  TalmericHashTable table;
  table.LoadSection("strings", kStrings, false);
  std::vector<std::string> keys = CodeStringKeys();
  for (const Row& row : groups_.rows) {
    keys.push_back("POLICY_NAME_" + row[1]);
    keys.push_back("GUI_CABINET_" + row[1]);
  }
  for (const std::string& key : keys)
    if (table.GetValue(key.c_str())[0] == '\0')
      Add(kStrings, 0, "the key " + Quoted(key) + " has no text");
  // The sections the code draws phrases from, by chance or by a value.
  for (const std::string& section : CodePhraseSections()) {
    IniLoader phrases;
    if (!phrases.LoadSection(section, kStrings) || phrases.GetCount() == 0)
      Add(kStrings, 0, "the section " + Quoted(section) + " has no phrases");
  }

  // In the string table a double quote or an equals sign in a text is
  // dropped unless a backslash comes before it.
  bool found = false;
  const std::vector<std::string> lines = FileLines(kStrings, &found);
  bool inStrings = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      inStrings = TrimEnd(line) == "[strings]";
      continue;
    }
    if (!inStrings || line.empty() || line[0] == ';' || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    bool armed = false;
    for (size_t at = equals + 1; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '\\') {
        armed = true;
      } else if (c == '"' || c == '=') {
        if (!armed) {
          Add(kStrings, static_cast<int32_t>(i + 1),
              "a text writes a double quote as \\\" and an equals sign as \\=");
          break;
        }
        armed = false;
      }
    }
  }
}

void Checker::CheckPartyNames() {
  IniLoader names;
  names.LoadSection("names", kPartyNames);
  if (names.GetCount() < 2) Add(kPartyNames, 0, "[names] needs at least two party names");
  for (const auto& entry : names.GetEntries())
    if (!entry->value.empty())
      Add(kPartyNames, entry->line, "a party name stands alone on its line, without \"=\"");
}

// The art is still to come: the names are listed, not looked for. Each must
// be a file name alone, since the art is searched for by name.
void Checker::CheckTextures() {
  for (const std::string& name : contenttextures::ListContentTextures()) {
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find('.') == std::string::npos || name[0] == '.')
      Add("data", 0, "the texture " + Quoted(name) + " is not a plain file name with an extension");
  }
}

// Splits at the separator outside double quotes, as the script reader does;
// each part is answered with where it begins in the text.
std::vector<std::pair<size_t, std::string>> SplitOutsideQuotes(const std::string& text,
                                                               char separator) {
  std::vector<std::pair<size_t, std::string>> parts;
  size_t start = 0;
  bool quoted = false;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] == '"') quoted = !quoted;
    if (at == text.size() || (!quoted && text[at] == separator)) {
      parts.emplace_back(start, text.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

void Checker::CheckScript(const std::string& script, const std::vector<int32_t>& lines,
                          const std::string& file) {
  for (const auto& part : SplitOutsideQuotes(script, ';')) {
    const std::string& instruction = part.second;
    const size_t first = instruction.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const size_t open = instruction.find('(', first);
    if (open == std::string::npos ||
        TrimEnd(instruction.substr(first, open - first)) != kCreateGrudge)
      continue;
    const size_t where = part.first + first;
    const int32_t line = where < lines.size() ? lines[where] : 0;
    size_t close = instruction.rfind(')');
    if (close == std::string::npos || close < open) close = instruction.size();
    const auto arguments = SplitOutsideQuotes(instruction.substr(open + 1, close - open - 1), ',');
    std::string decay;
    if (arguments.size() > kGrudgeDecayArgument) {
      for (char c : arguments[kGrudgeDecayArgument].second)
        if (c != '"') decay += c;
    }
    // Read as the game reads it: the leading number, 0 without one.
    const double value = Number(decay);
    if (!(value > 0.0 && value < 1.0))
      Add(file, line,
          "the grudge's decay " + Quoted(decay) +
              " must lie above 0 and below 1, or the grudge never fades or never counts");
  }
}

void Checker::CheckScriptText(const std::string& text, const std::string& file, int32_t line) {
  if (text.find(kScriptFileMark) != std::string::npos) {
    CheckScriptFile(text);
    return;
  }
  CheckScript(text, std::vector<int32_t>(text.size(), line), file);
}

// A file's lines are joined with nothing between them, as the game reads it.
void Checker::CheckScriptFile(const std::string& path) {
  if (!scriptsChecked_.insert(path).second) return;
  bool found = false;
  const std::vector<std::string> fileLines = FileLines(path, &found);
  if (!found) return;
  std::string script;
  std::vector<int32_t> lines;
  for (size_t i = 0; i < fileLines.size(); ++i) {
    const std::string line = TrimEnd(fileLines[i]);
    script += line;
    lines.insert(lines.end(), line.size(), static_cast<int32_t>(i + 1));
  }
  CheckScript(script, lines, path);
}

// Events and dilemmas are found by name, so each name is made once; a
// dilemma's money token is written against the next word; the
// ministerial resignation is fired by the game itself and must be there as
// the resignation expects it. Their scripts, and every script file, keep
// the grudge rule.
void Checker::CheckEventsAndDilemmas() {
  std::map<std::string, std::string> eventsAt;
  bool resignation = false;
  for (const std::string& file : TextFiles(kEvents)) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string name = config.GetValue("Name");
    const int32_t nameLine = LineOf(config, "Name");
    const std::string place = file + ":" + std::to_string(nameLine);
    const auto made = eventsAt.find(name);
    if (made != eventsAt.end())
      Add(file, nameLine, "the event " + Quoted(name) + " is already made at " + made->second);
    else
      eventsAt[name] = place;
    const std::string onImplement = config.GetValue("OnImplement");
    if (name == kResignationEvent && made == eventsAt.end()) {
      resignation = true;
      const struct {
        const char* key;
        const char* value;
      } kExpected[] = {{"GUIName", kResignationTitle},
                       {"Type", kResignationType},
                       {"OnImplement", kResignationScript}};
      for (const auto& expected : kExpected)
        if (config.GetValue(expected.key) != std::string(expected.value))
          Add(file, LineOf(config, expected.key),
              Quoted(kResignationEvent) + " must have " + expected.key + " = " + expected.value);
    }
    if (!onImplement.empty()) CheckScriptText(onImplement, file, LineOf(config, "OnImplement"));
  }
  if (!resignation)
    Add(kEvents, 0,
        "the event " + Quoted(kResignationEvent) +
            " is missing: a minister's resignation fires it");

  std::map<std::string, std::string> dilemmasAt;
  for (const std::string& file : TextFiles(kDilemmas)) {
    IniLoader dilemma;
    dilemma.LoadSection("dilemma", file);
    const std::string name = dilemma.GetValue("name");
    const int32_t nameLine = LineOf(dilemma, "name");
    const auto made = dilemmasAt.find(name);
    if (made != dilemmasAt.end())
      Add(file, nameLine, "the dilemma " + Quoted(name) + " is already made at " + made->second);
    else
      dilemmasAt[name] = file + ":" + std::to_string(nameLine);
    // The amount the money token becomes brings its own blank after it.
    const std::string description = dilemma.GetValue("description");
    const size_t token = description.find(SIM_Dilemma::kMoneyToken);
    const size_t close = token == std::string::npos ? token : description.find('>', token);
    if (close != std::string::npos && close + 1 < description.size() &&
        description[close + 1] == ' ')
      Add(file, LineOf(dilemma, "description"),
          "the money token is followed by a blank: the amount brings its own, so the text "
          "would read two");
    IniLoader sections;
    sections.LoadAllSectionNames(file.c_str());
    for (const std::string& section : sections.GetSectionNames()) {
      if (section.find("option") == std::string::npos) continue;
      IniLoader option;
      option.LoadSection(section, file);
      const std::string onImplement = option.GetValue("OnImplement");
      if (!onImplement.empty()) CheckScriptText(onImplement, file, LineOf(option, "OnImplement"));
    }
  }
  for (const std::string& file : TextFiles(kScripts)) CheckScriptFile(file);
}

// Every achievement has a name of its own and conditions the game can test;
// those the game unlocks by name are there, each held back from the turn's
// check by the lone "*".
void Checker::CheckAchievements() {
  std::map<std::string, int32_t> madeAt;
  for (const Row& row : achievements_.rows) {
    const std::string& name = row[1];
    if (name.empty()) Add(achievements_.path, row.line, "the achievement has no name");
    const auto made = madeAt.find(name);
    if (made != madeAt.end())
      Add(achievements_.path, row.line,
          "the achievement " + Quoted(name) + " is already made at line " +
              std::to_string(made->second));
    else
      madeAt[name] = row.line;
    for (size_t c = kAchievementConditions; c < row.cells.size(); ++c)
      if (!row[c].empty()) CheckCondition(row[c], row.line);
  }
  for (const char* name : kNamedAchievements) {
    const Row* row = achievements_.Find(name);
    if (row == nullptr) {
      Add(achievements_.path, 0,
          "the achievement " + Quoted(name) + " is missing: the game unlocks it by name");
      continue;
    }
    const std::vector<std::string> first = Split((*row)[kAchievementConditions], ',');
    if (first[0] != kByNameMark)
      Add(achievements_.path, row->line,
          Quoted(name) +
              " is unlocked by name: its first condition must be the lone \"*\", or "
              "the turn's check unlocks it");
  }
}

void Checker::CheckCondition(const std::string& cell, int32_t line) {
  const std::string& file = achievements_.path;
  const std::vector<std::string> fields = Split(cell, ',');
  const std::string what = "the condition " + Quoted(cell);
  if (fields.size() != kConditionFields) {
    Add(file, line, what + " must have four fields: target, op, value and turns");
    return;
  }
  const std::string& target = fields[0];
  const std::string& op = fields[1];
  if (!target.empty() && target[0] == '*') {
    if (target != kByNameMark && SIM_Achievements::FindSpecial(target) < 0)
      Add(file, line, what + ": " + Quoted(target) + " is no special test");
    return;
  }
  if (op != ">" && op != "<" && op != "!")
    Add(file, line, what + ": the op " + Quoted(op) + " is none of >, < and !");
  if (neurons_.count(target) == 0)
    Add(file, line, what + ": " + Quoted(target) + " names no neuron");
  if (op == "!" && !policies_.Find(target))
    Add(file, line, what + ": \"!\" tests a policy, and " + Quoted(target) + " is none");
  if (!IsNumber(fields[2])) Add(file, line, what + ": the value is no number");
  if (!IsWholeNumber(fields[3]) || Number(fields[3]) < 0 || Number(fields[3]) > kMostConditionTurns)
    Add(file, line,
        what + ": the turns must be a whole number from 0 to 33, the history a neuron keeps");
}

// Every group of a known kind and on a voter group that exists; a protest
// group's causes are voter groups too, and an extremist group recruits from
// a protest group. A minimum militancy of 1 or more leaves no one to join
// and no strength to measure a threat against.
void Checker::CheckPressureGroups() {
  if (!pressureGroups_.found) {
    Add(kPressureGroups, 0, "the table is missing: every game reads it");
    return;
  }
  std::set<std::string> protest;
  for (const Row& row : pressureGroups_.rows)
    if (row[2] == "PROTEST") protest.insert(row[1]);
  for (const Row& row : pressureGroups_.rows) {
    const std::string& kind = row[2];
    if (kind != "PROTEST" && kind != "EXTREMIST") {
      Add(kPressureGroups, row.line,
          "the kind " + Quoted(kind) + " is neither \"PROTEST\" nor \"EXTREMIST\"");
      continue;
    }
    if (!(Number(row[6]) < 1.0))
      Add(kPressureGroups, row.line,
          "the minimum militancy of " + Quoted(row[1]) + " must be below 1");
    if (voterGroups_.Find(row[11]) == nullptr)
      Add(kPressureGroups, row.line, "the voter group " + Quoted(row[11]) + " does not exist");
    if (kind == "EXTREMIST") {
      if (protest.count(row[14]) == 0)
        Add(kPressureGroups, row.line,
            "the extremist group " + Quoted(row[1]) + " recruits from " + Quoted(row[14]) +
                ", which is no protest group");
      continue;
    }
    for (size_t i = 14; i < row.cells.size(); ++i) {
      if (row[i].empty()) continue;
      const std::string group = Split(row[i], ',')[0];
      if (voterGroups_.Find(group) == nullptr)
        Add(kPressureGroups, row.line, "the cause " + Quoted(group) + " is no voter group");
    }
  }
}

// Each attack is carried out by a group of the table, follows only plots
// (the only attacks the change log records), and its scripts' grudges fade.
void Checker::CheckAttacks() {
  std::map<std::string, std::string> types;
  const std::vector<std::string> files = TextFiles(kAttacks);
  for (const std::string& file : files) {
    IniLoader config;
    config.LoadSection("config", file);
    const char* type = config.GetValue("Type");
    types[config.GetValue("Name")] = type ? type : "";
  }
  for (const std::string& file : files) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string usedBy = config.GetValue("UsedBy");
    if (pressureGroups_.Find(usedBy) == nullptr)
      Add(file, LineOf(config, "UsedBy"),
          "\"UsedBy\" names " + Quoted(usedBy) + ", which is no pressure group");
    const std::string type = config.GetValue("Type");
    if (type != "PLOT" && type != "ASSASSINATION" && type != "ACTION")
      Add(file, LineOf(config, "Type"),
          "the type " + Quoted(type) + " is not \"PLOT\", \"ASSASSINATION\" or \"ACTION\"");
    for (const char* key : {"OnSuccess", "OnFailure"}) {
      const std::string script = config.GetValue(key);
      if (!script.empty()) CheckScriptText(script, file, LineOf(config, key));
    }
    IniLoader prereqs;
    if (!prereqs.LoadSection("prereqs", file)) continue;
    for (const auto& entry : prereqs.GetEntries()) {
      const auto found = types.find(entry->key);
      if (found == types.end())
        Add(file, entry->line, "the prerequisite " + Quoted(entry->key) + " is no attack");
      else if (found->second != "PLOT")
        Add(file, entry->line,
            "the prerequisite " + Quoted(entry->key) +
                " is no plot: only plots are remembered as carried out");
    }
  }
}

// ---- The tutorial ------------------------------------------------------------

// One instruction of a script: its command as written and its first
// argument, the only one the tutorial's commands read.
struct Instruction {
  std::string command;
  std::string argument;
};

// The instructions of a script cell, split as the interpreter splits them
// (a final ";" adds none); a cell naming a file is read from the file with
// its lines joined.
std::vector<Instruction> Instructions(const std::string& cell) {
  std::string script = cell;
  if (cell.find(kScriptFileMark) != std::string::npos) {
    bool found = false;
    script.clear();
    for (const std::string& line : FileLines(cell, &found)) script += TrimEnd(line);
  }
  std::vector<Instruction> instructions;
  if (script.empty()) return instructions;
  const auto parts = SplitOutsideQuotes(script, ';');
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& text = parts[i].second;
    if (text.empty() && i + 1 == parts.size()) break;
    Instruction instruction;
    const size_t open = text.find('(');
    instruction.command = text.substr(0, open);
    if (open != std::string::npos) {
      size_t close = text.rfind(')');
      if (close == std::string::npos || close < open) close = text.size();
      instruction.argument = Split(text.substr(open + 1, close - open - 1), ',')[0];
    }
    instructions.push_back(instruction);
  }
  return instructions;
}

// ---- The events' and attacks' pictures, sounds and texts ---------------------

// The words of a text, as a reader counts them: runs between blanks.
size_t Words(const std::string& text) {
  size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// A picture or sound named by a file is found by its name alone.
bool IsPlainFileName(const std::string& name, const char* extension) {
  if (name.empty() || name[0] == '.' || name.find_first_of("/\\") != std::string::npos)
    return false;
  if (extension == nullptr) return name.find('.') != std::string::npos;
  const size_t length = std::string(extension).size();
  return name.size() > length && name.compare(name.size() - length, length, extension) == 0;
}

std::string ValueOf(const IniLoader& ini, const char* key) {
  const char* value = ini.GetValue(key);
  return value ? value : "";
}

// The picture under `pictureKey` and the "GUISound" of an event or attack
// file: each named, and each a plain file name (the sound an Ogg file).
void Checker::CheckPictureAndSound(const std::string& file, const IniLoader& config,
                                   const char* pictureKey, const std::string& noPicture,
                                   const std::string& noSound) {
  const int32_t nameLine = LineOf(config, "Name");
  const std::string texture = ValueOf(config, pictureKey);
  if (texture.empty())
    Add(file, nameLine, noPicture);
  else if (!IsPlainFileName(texture, nullptr))
    Add(file, LineOf(config, pictureKey),
        "the picture " + Quoted(texture) + " is not a plain file name");
  const std::string sound = ValueOf(config, "GUISound");
  if (sound.empty())
    Add(file, nameLine, noSound);
  else if (!IsPlainFileName(sound, kSoundExtension))
    Add(file, LineOf(config, "GUISound"),
        "the sound " + Quoted(sound) + " is not a plain file name ending \".ogg\"");
}

// Every event, the special ones too, shows a picture and plays a sound in
// its window; every attack shows its figure and plays its sound. A text the
// window cannot hold is a fault of the file that holds it. A game-over
// names an attack that exists, or the game ends with nothing to show.
void Checker::CheckEventsAndAttacksShown() {
  for (const std::string& file : TextFiles(kEvents)) {
    IniLoader config;
    config.LoadSection("config", file);
    CheckPictureAndSound(file, config, "Texture",
                         "the event names no \"Texture\": its window would show an empty frame",
                         "the event names no \"GUISound\": its window would open in silence");
    const size_t words = Words(ValueOf(config, "Description"));
    if (words > kMostShownWords)
      Add(file, LineOf(config, "Description"),
          "the description has " + std::to_string(words) + " words; the event window holds " +
              std::to_string(kMostShownWords));
  }
  std::set<std::string> attacks;
  for (const std::string& file : TextFiles(kAttacks)) {
    IniLoader config;
    config.LoadSection("config", file);
    attacks.insert(ValueOf(config, "Name"));
  }
  for (const std::string& file : TextFiles(kAttacks)) {
    IniLoader config;
    config.LoadSection("config", file);
    CheckPictureAndSound(file, config, "protaginist_texture",
                         "the attack names no \"protaginist_texture\": its report has no figure",
                         "the attack names no \"GUISound\": its report would open in silence");
    for (const char* key : {"SuccessText", "FailureText"}) {
      const size_t words = Words(ValueOf(config, key));
      if (words > kMostShownWords)
        Add(file, LineOf(config, key),
            std::string("the ") + key + " has " + std::to_string(words) +
                " words; the report holds " + std::to_string(kMostShownWords));
    }
    for (const char* key : {"OnSuccess", "OnFailure"}) {
      for (const Instruction& instruction : Instructions(ValueOf(config, key)))
        if (instruction.command == kGameOverCommand && attacks.count(instruction.argument) == 0)
          Add(file, LineOf(config, key),
              "GameOver(" + instruction.argument +
                  ") names no attack: the game would end with "
                  "nothing to show");
    }
  }
}

// Only an extremist group strikes: a protest group named by an attack
// never gathers the strength the attack is meant for. Each extremist group
// has one to three attacks, so it neither sits idle nor crowds the others
// out.
void Checker::CheckExtremistAttacks() {
  std::map<std::string, size_t> attacksOf;
  for (const Row& row : pressureGroups_.rows)
    if (row[2] == "EXTREMIST") attacksOf[row[1]] = 0;
  for (const std::string& file : TextFiles(kAttacks)) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string usedBy = ValueOf(config, "UsedBy");
    const auto extremist = attacksOf.find(usedBy);
    if (extremist != attacksOf.end()) {
      ++extremist->second;
      continue;
    }
    const Row* group = pressureGroups_.Find(usedBy);
    if (group != nullptr)
      Add(file, LineOf(config, "UsedBy"),
          "\"UsedBy\" names " + Quoted(usedBy) + ", a " + (*group)[2] +
              " group: only extremist groups strike");
  }
  for (const Row& row : pressureGroups_.rows) {
    if (row[2] != "EXTREMIST") continue;
    const size_t count = attacksOf[row[1]];
    if (count < kFewestExtremistAttacks || count > kMostExtremistAttacks)
      Add(kPressureGroups, row.line,
          "the extremist group " + Quoted(row[1]) + " has " + std::to_string(count) +
              " attacks; it needs 1 to 3");
  }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The word stands in the text, with no letter joined to it on either side.
bool ContainsWord(const std::string& text, const std::string& word) {
  const auto letter = [&text](size_t at) {
    return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0;
  };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !letter(at - 1)) && !letter(at + word.size())) return true;
  return false;
}

template <size_t N>
bool IsOneOf(const char* const (&names)[N], const std::string& name) {
  for (const char* known : names)
    if (name == known) return true;
  return false;
}

// What the scripts of a chain have left switched on so far.
struct TutorialGate {
  bool spotlight = false;
  std::vector<std::string> allowed;
  std::vector<std::string> disabled;
};

// Runs a script cell's effects on the gate; a wait names the awaited
// element.
void Play(const std::string& cell, TutorialGate* gate, std::string* awaited) {
  for (const Instruction& instruction : Instructions(cell)) {
    const std::string& command = instruction.command;
    if (command == "Highlight") {
      gate->spotlight = true;
    } else if (command == "ClearHighlights") {
      gate->spotlight = false;
    } else if (command == "AddAllowedButton") {
      gate->allowed.push_back(instruction.argument);
    } else if (command == "ClearAllowedButtons") {
      gate->allowed.clear();
    } else if (command == "DisableFeature") {
      gate->disabled.push_back(instruction.argument);
    } else if (command == "EnableFeature") {
      auto& disabled = gate->disabled;
      disabled.erase(std::remove(disabled.begin(), disabled.end(), instruction.argument),
                     disabled.end());
    } else if (command == "WaitFor" || command == "WaitForButton") {
      *awaited = instruction.argument;
    } else if (command == "QuitTutorial") {
      // Quitting switches all three off.
      *gate = TutorialGate();
    }
  }
}

int32_t StepId(const Row& row) { return StringToIntC(row[STEP_ID].c_str()); }

// The tutorial: every step has a name and an ID of its own, room for its
// text beside the advisor, scripts the interpreter knows and element names
// the screens give. Every name the screens start is the first step of a
// chain that no other chain runs into, every step can be left by Next or
// by the click it awaits, and every chain leaves the game as it found it:
// a chain running out leaves the spotlight, the features and the allowed
// buttons as its scripts did, and a restriction left behind would make
// the game ignore every other button.
// A note goes by its Next, its Quit or the click it awaits: a body that
// tells the player to close it, or to press a Next it does not show, sends
// the player looking for a button that is not there.
void Checker::CheckStepBody(const std::string& file, const Row& row) {
  const std::string& body = row[STEP_BODY];
  std::string lower = body;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string step = Quoted(row[STEP_NAME]);
  for (const char* phrase : {"close this note", "close the note"})
    if (lower.find(phrase) != std::string::npos)
      Add(file, row.line,
          "the body of " + step +
              " asks the player to close the note, which has no close: it goes by its Next, "
              "its Quit or the click it awaits");
  const bool next = StringToIntC(row[STEP_NEXT].c_str()) != 0;
  if (!next && ContainsWord(body, kNextLabel))
    Add(file, row.line,
        "the body of " + step + " speaks of " + Quoted(kNextLabel) +
            ", which the step does not show");
}

void Checker::CheckTutorial() {
  const Table steps = ReadTable(kTutorial);
  if (!steps.found) return;
  const std::string& file = steps.path;

  std::vector<std::string> known;
  for (const ElementName& element : CodeElementNames()) {
    if (element.kind == ElementName::VOTER_GROUP_PREFIX) {
      for (const Row& row : voterGroups_.rows) known.push_back(element.name + row[1]);
    } else if (element.kind == ElementName::NEURON_PREFIX) {
      for (const std::string& neuron : neurons_) known.push_back(element.name + neuron);
    } else {
      known.push_back(element.name);
    }
  }
  // The spotlight picks out every name holding its text.
  auto spotlights = [&known](const std::string& text) {
    return !text.empty() && std::any_of(known.begin(), known.end(), [&text](const std::string& n) {
      return n.find(text) != std::string::npos;
    });
  };

  std::map<int32_t, const Row*> byId;
  std::map<std::string, const Row*> byName;
  std::vector<const Row*> valid;
  for (const Row& row : steps.rows) {
    if (row.cells.size() != STEP_CELLS) {
      Add(file, row.line,
          "the step has " + std::to_string(row.cells.size()) +
              " cells; it needs 12: marker, ID, name, title, modal, x, y, width, Next, finish "
              "script, start script and body");
      continue;
    }
    bool numbers = true;
    for (size_t c : {STEP_ID, STEP_MODAL, STEP_X, STEP_Y, STEP_WIDTH, STEP_NEXT}) {
      if (IsWholeNumber(row[c])) continue;
      Add(file, row.line,
          "cell " + std::to_string(c) + ", " + Quoted(row[c]) + ", is not a whole number");
      numbers = false;
    }
    if (!numbers) continue;
    valid.push_back(&row);

    const int32_t id = StepId(row);
    const auto sameId = byId.find(id);
    if (sameId != byId.end())
      Add(file, row.line,
          "the ID " + std::to_string(id) + " is already used at line " +
              std::to_string(sameId->second->line) +
              ": steps follow each other by ID, and only the first is ever shown");
    else
      byId[id] = &row;
    const std::string& name = row[STEP_NAME];
    const auto sameName = byName.find(name);
    if (name.empty())
      Add(file, row.line, "the step has no name");
    else if (sameName != byName.end())
      Add(file, row.line,
          "the name " + Quoted(name) + " is already used at line " +
              std::to_string(sameName->second->line) +
              ": a start by name and the seen list only ever find the first");
    else
      byName[name] = &row;

    const int32_t width = StringToIntC(row[STEP_WIDTH].c_str());
    if (width <= kAdvisorRoom)
      Add(file, row.line,
          "the width " + std::to_string(width) +
              " leaves no room for the text: the advisor takes 168 pixels of it");
    if (row[STEP_BODY].size() > kLongestBody)
      Add(file, row.line,
          "the body is " + std::to_string(row[STEP_BODY].size()) +
              " bytes long; the window shows only the first 2047");
    CheckStepBody(file, row);

    for (size_t c : {STEP_FINISH, STEP_START}) {
      for (const Instruction& instruction : Instructions(row[c])) {
        const std::string& command = instruction.command;
        const std::string& argument = instruction.argument;
        const std::string where = " in cell " + std::to_string(c);
        if (!IsOneOf(kScriptCommands, command)) {
          Add(file, row.line,
              "the command " + Quoted(command) + where +
                  " is none the scripts know (a blank before it counts)");
        } else if (command == "Highlight") {
          if (!spotlights(argument))
            Add(file, row.line,
                "the spotlight on " + Quoted(argument) + where +
                    " picks out no element name the screens give");
        } else if (command == "WaitFor" || command == "WaitForButton" ||
                   command == "AddAllowedButton") {
          if (!Contains(known, argument))
            Add(file, row.line,
                command + "(" + argument + ")" + where + " names no element the screens give");
        } else if (command == "DisableFeature" || command == "EnableFeature") {
          if (!IsOneOf(kFeatures, argument))
            Add(file, row.line,
                "the feature " + Quoted(argument) + where + " is none the game asks about");
        }
      }
    }
  }

  std::set<const Row*> reached;
  for (const std::string& start : TutorialStartNames()) {
    const auto first = byName.find(start);
    if (first == byName.end()) {
      Add(file, 0, "the tutorial " + Quoted(start) + " has no step: a screen starts it by name");
      continue;
    }
    const Row* row = first->second;
    const auto before = byId.find(StepId(*row) - 1);
    if (before != byId.end())
      Add(file, row->line,
          "the tutorial " + Quoted(start) + " begins at ID " + std::to_string(StepId(*row)) +
              ", so the step at line " + std::to_string(before->second->line) + " runs on into it");

    TutorialGate gate;
    std::string awaited;
    const Row* last = row;
    while (row != nullptr) {
      last = row;
      reached.insert(row);
      const std::string& name = (*row)[STEP_NAME];
      Play((*row)[STEP_START], &gate, &awaited);
      const bool next = StringToIntC((*row)[STEP_NEXT].c_str()) != 0;
      const bool modal = StringToIntC((*row)[STEP_MODAL].c_str()) != 0;
      if (!awaited.empty() && next)
        Add(file, row->line,
            "the step " + Quoted(name) + " awaits a click on " + Quoted(awaited) +
                " and shows Next too: Next leaves the click awaited, and the next wait is "
                "reported as an error");
      if (awaited.empty() && !next)
        Add(file, row->line,
            "the step " + Quoted(name) + " shows no Next and awaits no click: only Quit leaves it");
      if (!awaited.empty() && modal)
        Add(file, row->line,
            "the step " + Quoted(name) + " is modal, so the click on " + Quoted(awaited) +
                " it awaits never comes");
      // Every window that starts a chain takes every click while it stands;
      // only a modal note stands above it and hears its own buttons.
      if (!modal && start != kMainScreenTour)
        Add(file, row->line,
            "the step " + Quoted(name) +
                " notes a window and is not modal: the window takes every click, so its Next "
                "and Quit never answer");
      if (!gate.allowed.empty()) {
        if (next && !Contains(gate.allowed, kTutorialNext))
          Add(file, row->line,
              "the step " + Quoted(name) +
                  " restricts the buttons without allowing \"TUTORIAL_NEXT\": its Next does "
                  "not answer");
        if (!awaited.empty() && !Contains(gate.allowed, awaited))
          Add(file, row->line,
              "the step " + Quoted(name) + " restricts the buttons without allowing " +
                  Quoted(awaited) + ": the click it awaits never comes");
      }
      // The step ends by the awaited click, which empties the wait.
      awaited.clear();
      Play((*row)[STEP_FINISH], &gate, &awaited);
      const auto following = byId.find(StepId(*row) + 1);
      row = following == byId.end() ? nullptr : following->second;
    }
    const std::string ends = "the tutorial " + Quoted(start) + " ends here with ";
    if (!gate.allowed.empty())
      Add(file, last->line,
          ends + "the buttons restricted to " + Quoted(gate.allowed.front()) +
              ": its last step runs \"ClearAllowedButtons\", or the game answers no other "
              "button");
    if (gate.spotlight)
      Add(file, last->line,
          ends +
              "the spotlight on: its last step runs \"ClearHighlights\", or the screen "
              "stays dark");
    if (!gate.disabled.empty())
      Add(file, last->line,
          ends + "the feature " + Quoted(gate.disabled.front()) +
              " off: its last step runs \"EnableFeature\"");
  }
  for (const Row* row : valid)
    if (reached.count(row) == 0)
      Add(file, row->line,
          "no tutorial reaches the step " + Quoted((*row)[STEP_NAME]) +
              ": no screen starts it by name and no step comes right before it");
}

// ---- Dilemmas ---------------------------------------------------------------
//
// A dilemma waits in its own window until the player picks an option, so
// it needs a name, a title, a text and at least two options, each with a
// title, a text and a script the interpreter knows; influences the network
// can wire and prerequisites a mission can set, or it is never raised;
// only the tokens the loader replaces, where it replaces them; and texts
// short enough for the window on the smallest screen.

// The people an option's title and text may name: each becomes a forename
// and a surname. The money token belongs to the dilemma's text alone.
const char* const kPeopleTokens[] = {"<MaleName>", "<FemaleName>"};
// What the window has room for at 1024 x 768, a person counted as the two
// words the name becomes.
constexpr size_t kMostDilemmaWords = 80;
constexpr size_t kMostOptionWords = 40;
constexpr size_t kFewestOptions = 2;
// Overrides name an option "_dilemma_<name>_<index>", so a name holds none.
constexpr char kOptionNameMark = '_';

size_t WordsShown(const std::string& text) {
  size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  for (const char* token : kPeopleTokens)
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1))
      ++words;
  return words;
}

// Every "<...>" of the text that is not in `allowed`, as written; an
// opening bracket that is never closed is answered with the rest of the
// text. `skip` is where a token already accounted for starts.
std::vector<std::string> UnknownTokens(const std::string& text,
                                       const std::vector<std::string>& allowed,
                                       size_t skip = std::string::npos) {
  std::vector<std::string> unknown;
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    const std::string token =
        text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
    if (open != skip && !Contains(allowed, token)) unknown.push_back(token);
  }
  return unknown;
}

// The line of the section's header, 0 when the file has none.
int32_t SectionLine(const std::string& file, const std::string& section) {
  bool found = false;
  const std::vector<std::string> lines = FileLines(file, &found);
  for (size_t i = 0; i < lines.size(); ++i)
    if (TrimEnd(lines[i]) == "[" + section + "]") return static_cast<int32_t>(i + 1);
  return 0;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + Quoted(part);
  return text;
}

void Checker::CheckDilemmaFiles() {
  const std::vector<std::string> people(std::begin(kPeopleTokens), std::end(kPeopleTokens));
  for (const std::string& file : TextFiles(kDilemmas)) {
    IniLoader dilemma;
    dilemma.LoadSection("dilemma", file);
    const std::string name = dilemma.GetValue("name");
    const int32_t nameLine = LineOf(dilemma, "name");
    // A key missing, or given no text, is named at its line or the header's.
    const int32_t header = SectionLine(file, "dilemma");
    for (const char* key : {"name", "guiname", "description"})
      if (std::string(dilemma.GetValue(key)).empty())
        Add(file, LineOf(dilemma, key) ? LineOf(dilemma, key) : header,
            std::string("[dilemma] has no ") + key);
    if (name.find(kOptionNameMark) != std::string::npos)
      Add(file, nameLine,
          "the dilemma's name " + Quoted(name) +
              " holds a \"_\": overrides name its options \"_dilemma_<name>_<index>\"");
    const std::string title = dilemma.GetValue("guiname");
    const std::vector<std::string> inTitle = UnknownTokens(title, {});
    if (!inTitle.empty())
      Add(file, LineOf(dilemma, "guiname"),
          "the title holds " + Joined(inTitle) + ", which the game shows as written");

    // The text: the first money token is replaced, whole, by an amount and
    // a blank; nothing else is.
    const std::string description = dilemma.GetValue("description");
    const int32_t descriptionLine = LineOf(dilemma, "description");
    const size_t money = description.find(SIM_Dilemma::kMoneyToken);
    if (money != std::string::npos) {
      const size_t numberAt = money + std::strlen(SIM_Dilemma::kMoneyToken) + 1;
      const size_t close = description.find('>', money);
      const std::string number = close == std::string::npos || close < numberAt
                                     ? std::string()
                                     : description.substr(numberAt, close - numberAt);
      // A digit in the separator's place would be skipped, not read.
      bool whole = !number.empty() && !IsDigit(description[numberAt - 1]);
      for (char c : number) whole = whole && IsDigit(c);
      if (!whole)
        Add(file, descriptionLine,
            "the money token " +
                Quoted(description.substr(
                    money, close == std::string::npos ? std::string::npos : close - money + 1)) +
                " is not \"<SPENDADJUST_\", a whole number and \">\"");
      const char after = close == std::string::npos || close + 1 >= description.size()
                             ? ' '
                             : description[close + 1];
      if (after != ' ' && !IsLetter(after) && !IsDigit(after) &&
          static_cast<unsigned char>(after) < 0x80)
        Add(file, descriptionLine,
            std::string("the money token is followed by \"") + after +
                "\": the amount brings a blank, so the text would read \"... " + after + "\"");
    }
    const std::vector<std::string> inText = UnknownTokens(description, {}, money);
    if (!inText.empty())
      Add(file, descriptionLine,
          "the text holds " + Joined(inText) +
              ", which the game shows as written: only the first money token is replaced, "
              "and people are named in the options");
    if (WordsShown(description) > kMostDilemmaWords)
      Add(file, descriptionLine,
          "the text runs to " + std::to_string(WordsShown(description)) +
              " words; the window has room for " + std::to_string(kMostDilemmaWords));

    // What raises it.
    IniLoader influences;
    influences.LoadSection("influences", file);
    if (influences.GetCount() == 0)
      Add(file, nameLine,
          "the dilemma has no [influences]: its value stays 0 and it is never raised");
    for (const auto& entry : influences.GetEntries())
      CheckConnection(entry->value, true, file, entry->line, "influence " + entry->key);
    IniLoader prereqs;
    prereqs.LoadSection("prereqs", file);
    for (const auto& entry : prereqs.GetEntries())
      if (!IsOneOf(kMissionOptions, entry->key))
        Add(file, entry->line,
            "the prerequisite " + Quoted(entry->key) +
                " is no mission option, so the dilemma is never raised");

    // The options.
    IniLoader sections;
    sections.LoadAllSectionNames(file.c_str());
    size_t options = 0;
    for (const std::string& section : sections.GetSectionNames()) {
      if (section.find("option") == std::string::npos) continue;
      ++options;
      IniLoader option;
      option.LoadSection(section, file);
      const std::string where = "[" + section + "] ";
      for (const char* key : {"Name", "Description", "OnImplement"})
        if (std::string(option.GetValue(key)).empty())
          Add(file, LineOf(option, key) ? LineOf(option, key) : SectionLine(file, section),
              where + "has no " + key);
      for (const char* key : {"Name", "Description"}) {
        const std::string text = option.GetValue(key);
        const std::vector<std::string> unknown = UnknownTokens(text, people);
        if (!unknown.empty())
          Add(file, LineOf(option, key),
              where + key + " holds " + Joined(unknown) +
                  ", which the game shows as written: an option names only <MaleName> and "
                  "<FemaleName>");
      }
      const std::string text = option.GetValue("Description");
      if (WordsShown(text) > kMostOptionWords)
        Add(file, LineOf(option, "Description"),
            where + "the text runs to " + std::to_string(WordsShown(text)) +
                " words; the window has room for " + std::to_string(kMostOptionWords));
      CheckDilemmaScript(option.GetValue("OnImplement"), file, LineOf(option, "OnImplement"),
                         where);
    }
    if (options < kFewestOptions)
      Add(file, nameLine,
          "the dilemma has " + std::to_string(options) + " option" + (options == 1 ? "" : "s") +
              "; it needs at least " + std::to_string(kFewestOptions) +
              ", or the player has no choice to make");
  }
}

// Each instruction names a command the interpreter knows; a grudge pushes
// a neuron that exists; money spent is a whole number.
void Checker::CheckDilemmaScript(const std::string& cell, const std::string& file, int32_t line,
                                 const std::string& where) {
  std::string script = cell;
  if (cell.find(kScriptFileMark) != std::string::npos) {
    bool found = false;
    script.clear();
    for (const std::string& fileLine : FileLines(cell, &found)) script += TrimEnd(fileLine);
    if (!found) {
      Add(file, line, where + "the script file " + Quoted(cell) + " is missing");
      return;
    }
  }
  const auto parts = SplitOutsideQuotes(script, ';');
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string instruction = TrimEnd(parts[i].second);
    if (instruction.empty()) continue;
    const size_t open = instruction.find('(');
    const std::string command = instruction.substr(0, open);
    if (!IsOneOf(kScriptCommands, command)) {
      Add(file, line, where + "the command " + Quoted(command) + " is none the scripts know");
      continue;
    }
    std::vector<std::string> arguments;
    if (open != std::string::npos) {
      size_t close = instruction.rfind(')');
      if (close == std::string::npos || close < open) close = instruction.size();
      for (const auto& argument :
           SplitOutsideQuotes(instruction.substr(open + 1, close - open - 1), ',')) {
        std::string bare;
        for (char c : argument.second)
          if (c != '"') bare += c;
        arguments.push_back(TrimEnd(bare));
      }
    }
    const std::string first = arguments.empty() ? std::string() : arguments[0];
    if (command == "CreateGrudge") {
      const std::string target = arguments.size() > 2 ? arguments[2] : std::string();
      if (!neurons_.count(target))
        Add(file, line, where + "the grudge's target " + Quoted(target) + " names no neuron");
    } else if (command == "SpendAdjusted") {
      bool whole = !first.empty();
      for (size_t at = 0; at < first.size(); ++at)
        whole = whole && (IsDigit(first[at]) || (at == 0 && first[at] == '-'));
      if (!whole)
        Add(file, line, where + "SpendAdjusted(" + first + ") spends no whole number of millions");
    }
  }
}

// The file's size now, so a run reads only what it adds.
std::streamoff SizeOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<std::streamoff>(in.tellg()) : 0;
}

std::vector<std::string> LinesFrom(const std::string& path, std::streamoff start) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  if (!in) return lines;
  in.seekg(start);
  std::string line;
  while (std::getline(in, line)) {
    // The time stamp says nothing about the content.
    const size_t stamp = line.find("]- ");
    if (!line.empty() && line[0] == '[' && stamp != std::string::npos) line.erase(0, stamp + 3);
    lines.push_back(line);
  }
  return lines;
}

// A warning is "text:source-file line", the source named from the
// checkout's root; a box echoed into the debug log repeats an error.
bool IsWarning(const std::string& line) {
  if (line.compare(0, 11, "Message box") == 0) return false;
  const size_t at = line.find(":code/");
  if (at == std::string::npos) return false;
  const size_t blank = line.find(' ', at);
  if (blank == std::string::npos || blank + 1 >= line.size()) return false;
  return IsDigit(line[blank + 1]);
}

// ---- Names and loading lines --------------------------------------------------

// The fewest names of each kind a country has: with fewer, too many of its
// 2000 voters, its ministers and its donors share a name.
const struct {
  const char* section;
  size_t fewest;
} kNameLists[] = {{"maleforenames", 60}, {"femaleforenames", 60}, {"surnames", 120}};

// The loading screen keeps a line's first 255 bytes; a line stays under
// that, and it needs this many lines to fill its column.
const size_t kLoadingLineBytes = 255;
const size_t kFewestLoadingLines = 8;
const char kLoadingSection[] = "loading_messages";

// Letters (any byte of a UTF-8 letter beyond ASCII counts), with blanks,
// hyphens, apostrophes and points between them: "Ana-Lis", "O'Dell".
bool IsPersonName(const std::string& name) {
  auto letter = [](char c) { return IsLetter(c) || static_cast<unsigned char>(c) >= 0x80; };
  if (name.empty() || !letter(name.front())) return false;
  for (char c : name)
    if (!letter(c) && c != ' ' && c != '-' && c != '\'' && c != '.') return false;
  return name.back() != ' ';
}

// A line of an INI section as the reader takes it: the key before "=", the
// text after it; a key on its own has no text.
struct IniLine {
  std::string key, value;
};
IniLine ReadIniLine(const std::string& line) {
  IniLine read;
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return read;
  const size_t equals = line.find('=', start);
  read.key = TrimEnd(line.substr(start, equals == std::string::npos ? equals : equals - start));
  if (equals != std::string::npos) {
    const std::string rest = line.substr(equals + 1);
    const size_t from = rest.find_first_not_of(" \t");
    read.value = from == std::string::npos ? "" : TrimEnd(rest.substr(from));
    if (!read.value.empty() && read.value[0] == '"') {
      const size_t last = read.value.rfind('"');
      read.value = last > 0 ? read.value.substr(1, last - 1) : read.value.substr(1);
    }
  }
  return read;
}

void Checker::CheckNamesFiles() {
  GFileList folders;
  folders.fullPaths = true;
  folders.AddDirectories(std::string(kMissions) + "/*.*");
  std::sort(folders.names.begin(), folders.names.end());
  std::set<std::string> checked;
  for (const std::string& folder : folders.names) {
    GFileList texts;
    texts.fullPaths = true;
    texts.AddFiles(folder + "/*.txt");
    std::sort(texts.names.begin(), texts.names.end());
    if (texts.names.empty()) continue;
    IniLoader config;
    config.LoadSection("config", texts.names.front());
    const std::string names = config.GetValue("names_file");
    if (!names.empty() && checked.insert(names).second) CheckNamesFile(names);
  }
}

// Each list holds enough names, none twice, each a name. A missing list is
// the mission file's fault, named there.
void Checker::CheckNamesFile(const std::string& path) {
  bool found = false;
  const std::vector<std::string> lines = FileLines(path, &found);
  if (!found) return;
  struct List {
    int32_t header = 0;
    std::map<std::string, int32_t> names;  // each name and its first line
  };
  std::map<std::string, List> lists;
  List* list = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i + 1);
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      const std::string header = TrimEnd(line);
      list = nullptr;
      for (const auto& kind : kNameLists)
        if (header == std::string("[") + kind.section + "]") list = &lists[kind.section];
      if (list && list->header == 0) list->header = number;
      continue;
    }
    const IniLine read = ReadIniLine(line);
    if (!list || read.key.empty() || read.key[0] == '/') continue;
    if (!IsPersonName(read.key)) {
      Add(path, number,
          Quoted(read.key) +
              " is not a name: a name is letters, with blanks, hyphens or apostrophes between "
              "them");
    }
    const auto first = list->names.emplace(read.key, number);
    if (!first.second)
      Add(path, number,
          "the name " + Quoted(read.key) + " is already at line " +
              std::to_string(first.first->second));
  }
  for (const auto& kind : kNameLists) {
    const auto at = lists.find(kind.section);
    if (at == lists.end() || at->second.names.empty()) continue;
    const size_t count = at->second.names.size();
    if (count < kind.fewest)
      Add(path, at->second.header,
          std::string("[") + kind.section + "] holds " + std::to_string(count) +
              " names; a country needs at least " + std::to_string(kind.fewest));
  }
}

// Every country plays the same tables, dilemmas, events, attacks, scripts,
// strings and party names: a country's name or its capital in any of them
// would show in the other countries too. What is a country's own lives in its
// mission folder (its overrides, its names file), which is not read here.
void Checker::CheckSharedTexts() {
  Marks marks;
  GFileList folders;
  folders.fullPaths = true;
  folders.AddDirectories(std::string(kMissions) + "/*.*");
  std::sort(folders.names.begin(), folders.names.end());
  for (const std::string& folder : folders.names) {
    const std::vector<std::string> files = TextFiles(folder);
    if (files.empty()) continue;
    IniLoader config;
    config.LoadSection("config", files.front());
    const std::string country = config.GetValue("guiname");
    if (country.empty()) continue;
    marks.emplace_back(country, "a country's name");
    IniLoader stats;
    stats.LoadSection("stats", files.front());
    const std::string capital = stats.GetValue(kCapitalStat);
    if (!capital.empty()) marks.emplace_back(capital, "the capital of " + country);
  }
  if (marks.empty()) return;

  std::vector<std::string> paths = {kStrings, kPartyNames, kTutorial, kQuotes};
  for (const char* root : {kSimulation, kModsFolder}) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file()) continue;
      const std::string path = it->path().generic_string();
      const std::string extension = it->path().extension().string();
      // A mod's own missions are as much a country's own as the shipped ones.
      if (path.find("/missions/") != std::string::npos) continue;
      if (extension == ".csv" || extension == ".txt" || extension == ".ini") paths.push_back(path);
    }
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) CheckSharedTextFile(path, marks);
}

void Checker::CheckSharedTextFile(const std::string& path, const Marks& marks) {
  bool found = false;
  const std::vector<std::string> lines = FileLines(path, &found);
  const bool table = path.size() > 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Only a table's rows and an INI file's entries reach the player; notes
    // and comments do not.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (table ? line[0] != '#' : (line[first] == '/' || line[first] == ';')) continue;
    for (const auto& mark : marks)
      if (line.find(mark.first) != std::string::npos)
        Add(path, static_cast<int32_t>(i + 1),
            "names " + Quoted(mark.first) + ", " + mark.second +
                ": every country shares this text, so it names none of them");
  }
}

// The loading screen shows each value of its section as it stands: plain
// text, no token to fill in, short enough to be shown whole.
void Checker::CheckLoadingLines() {
  bool found = false;
  const std::vector<std::string> lines = FileLines(kStrings, &found);
  if (!found) return;
  const std::string wanted = std::string("[") + kLoadingSection + "]";
  int32_t header = 0;
  size_t count = 0;
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i + 1);
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '[') {
      inside = TrimEnd(line) == wanted;
      if (inside && header == 0) header = number;
      continue;
    }
    const IniLine read = ReadIniLine(line);
    if (!inside || read.key.empty() || read.key[0] == '/') continue;
    ++count;
    const std::string& text = read.value;
    if (text.empty()) {
      Add(kStrings, number, "the loading line has no text after \"=\": it shows as an empty line");
      continue;
    }
    if (text.size() >= kLoadingLineBytes)
      Add(kStrings, number,
          "the loading line is " + std::to_string(text.size()) +
              " bytes long; a loading line stays under " + std::to_string(kLoadingLineBytes));
    const size_t open = text.find('<');
    if (open != std::string::npos && text.find('>', open) != std::string::npos)
      Add(kStrings, number,
          "the loading line holds a token; the loading screen shows its lines as they stand");
  }
  if (header == 0) {
    Add(kStrings, 0, "there is no section " + wanted);
  } else if (count < kFewestLoadingLines) {
    Add(kStrings, header,
        wanted + " holds " + std::to_string(count) + " lines; the loading screen needs at least " +
            std::to_string(kFewestLoadingLines));
  }
}
}  // namespace

// ---- The campaign add-on -----------------------------------------------------

namespace {

const char kCampaignName[] = "stumpora";
const char kModDescriptions[] = "data/mods/*.txt";
const char* const kCampaignDescriptionKeys[] = {"name", "path", "guiname", "author", "description"};
constexpr int32_t kFewestOppositePairs = 6;
constexpr int32_t kMostOppositePairs = 10;
constexpr size_t kFewestStunts = 9;
constexpr size_t kMostStunts = 12;
constexpr int32_t kFewestStuntsPerPerception = 3;
const char* const kSpinTargets[] = {"TRUSTWORTHY", "STRONG", "COMPASSIONATE"};
// A stunt or a script of the add-on moves a perception by a few hundredths.
constexpr double kLargestCampaignEffect = 0.1;
const char* const kCampaignScripts[] = {
    "flipflop.txt",  "survived_attack.txt", "elect_fire_minister.txt", "elect_minister_resign.txt",
    "pledgemet.txt", "pledgebroken.txt"};
const char* const kDonorEvents[] = {"LoseDonor", "GainNewDonor"};
constexpr int32_t kFewestFaces = 6;
constexpr size_t kGrudgeValueArgument = 3;
// A change of heart is remembered: the distrust a flip-flop leaves still
// holds a hundredth after a year.
const char kFlipFlopScript[] = "flipflop.txt";
constexpr double kFlipFlopRemembered = 0.01;
constexpr int kFlipFlopQuarters = 4;

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find('.') != std::string::npos && name[0] != '.';
}

bool HasClimbingPart(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t cut = path.find_first_of("/\\", start);
    if (cut == std::string::npos) cut = path.size();
    if (path.compare(start, cut - start, "..") == 0) return true;
    start = cut + 1;
  }
  return false;
}

// The description files of the mods on disk that name the add-on.
std::vector<std::string> CampaignDescriptions() {
  GFileList described;
  described.fullPaths = true;
  described.AddFiles(kModDescriptions);
  std::sort(described.names.begin(), described.names.end());
  std::vector<std::string> found;
  for (const std::string& file : described.names) {
    IniLoader config;
    config.LoadSection("config", file);
    if (config.GetValue("name") == std::string(kCampaignName)) found.push_back(file);
  }
  return found;
}

}  // namespace

void Checker::CheckCampaignAddOn() {
  const std::vector<std::string> descriptions = CampaignDescriptions();
  for (size_t i = 1; i < descriptions.size(); ++i)
    Add(descriptions[i], 0,
        "a second description of " + Quoted(kCampaignName) + " beside " + descriptions[0]);
  if (descriptions.empty()) return;
  CheckCampaignDescription(descriptions[0]);
  IniLoader config;
  config.LoadSection("config", descriptions[0]);
  const std::string folder = config.GetValue("path");
  if (folder.empty() || HasClimbingPart(folder) || !std::filesystem::is_directory(folder)) return;
  CheckCampaignOpposites(folder);
  CheckCampaignSpin(folder);
  CheckCampaignScripts(folder);
}

// The mods screen shows the name, the title, the author and the text; the
// game looks for the campaign's files in the folder, whose last part must
// be the campaign's name.
void Checker::CheckCampaignDescription(const std::string& file) {
  IniLoader config;
  config.LoadSection("config", file);
  for (const char* key : kCampaignDescriptionKeys)
    if (config.GetValue(key)[0] == '\0')
      Add(file, LineOf(config, key), std::string("the add-on's description has no ") + key);
  const std::string path = config.GetValue("path");
  if (path.empty()) return;
  const int32_t line = LineOf(config, "path");
  const size_t length = sizeof(kCampaignName) - 1;
  if (path.size() < length || path.compare(path.size() - length, length, kCampaignName) != 0)
    Add(file, line,
        "the add-on's path " + Quoted(path) + " must end in " + Quoted(kCampaignName) +
            ", or the game never looks in it");
  else if (HasClimbingPart(path) || path[0] == '/')
    Add(file, line, "the add-on's path " + Quoted(path) + " must stay inside the install folder");
  else if (!std::filesystem::is_directory(path))
    Add(file, line, "the add-on's path " + Quoted(path) + " is no folder");
}

// Each line sets one shipped voter group against another; every pair is
// written both ways, and a group is set against one group only.
void Checker::CheckCampaignOpposites(const std::string& folder) {
  const std::string file = folder + "/data/opposites.ini";
  IniLoader opposites;
  if (!opposites.LoadSection("opposites", file)) {
    Add(file, 0, "the add-on's opposites are missing: every speech would be one-sided");
    return;
  }
  std::map<std::string, std::string> against;
  for (const auto& entry : opposites.GetEntries()) {
    const std::string group = entry->key;
    const std::string other = entry->value;
    for (const std::string& name : {group, other})
      if (!voterGroups_.Find(name) || name == kAllGroup)
        Add(file, entry->line, "the opposite " + Quoted(name) + " names no voter group");
    if (group == other) Add(file, entry->line, Quoted(group) + " is set against itself");
    if (!against.emplace(group, other).second)
      Add(file, entry->line,
          Quoted(group) + " is set against a second group: only the first is heard");
  }
  for (const auto& entry : opposites.GetEntries()) {
    const auto back = against.find(entry->value);
    if (back == against.end() || back->second != entry->key)
      Add(file, entry->line,
          "the pair " + Quoted(entry->key) + " = " + Quoted(entry->value) +
              " is written one way only");
  }
  const int32_t pairs = static_cast<int32_t>(against.size()) / 2;
  if (pairs < kFewestOppositePairs || pairs > kMostOppositePairs)
    Add(file, 0,
        "there are " + std::to_string(pairs) + " pairs of opposites; the campaign wants " +
            std::to_string(kFewestOppositePairs) + " to " + std::to_string(kMostOppositePairs));
}

// Each stunt has a name of its own, its texts, its picture and its sound, a
// chance that can come off, a push of a few hundredths and a perception
// the game knows.
void Checker::CheckCampaignSpin(const std::string& folder) {
  const std::string spin = folder + "/data/spin";
  const std::vector<std::string> files = TextFiles(spin);
  std::map<std::string, std::string> namedAt;
  std::map<std::string, int32_t> perTarget;
  for (const std::string& file : files) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string name = config.GetValue("Name");
    const int32_t nameLine = LineOf(config, "Name");
    for (const char* key : {"Name", "GUIName", "Description"})
      if (config.GetValue(key)[0] == '\0')
        Add(file, LineOf(config, key), std::string("the stunt has no ") + key);
    if (!name.empty()) {
      const auto made = namedAt.emplace(name, file + ":" + std::to_string(nameLine));
      if (!made.second)
        Add(file, nameLine,
            "the stunt " + Quoted(name) + " is already made at " + made.first->second);
    }
    for (const char* key : {"Sprite", "Sound"})
      if (!IsPlainFileName(config.GetValue(key)))
        Add(file, LineOf(config, key),
            std::string("the stunt's ") + key + " " + Quoted(config.GetValue(key)) +
                " is not a plain file name with an extension");
    const std::string target = config.GetValue("Target");
    if (std::find(std::begin(kSpinTargets), std::end(kSpinTargets), target) ==
        std::end(kSpinTargets))
      Add(file, LineOf(config, "Target"),
          "the stunt's target " + Quoted(target) +
              " is none of TRUSTWORTHY, STRONG and COMPASSIONATE");
    else
      ++perTarget[target];
    const std::string chance = config.GetValue("SuccessChance");
    if (!IsNumber(chance) || !(Number(chance) > 0.0 && Number(chance) <= 1.0))
      Add(file, LineOf(config, "SuccessChance"),
          "the stunt's chance " + Quoted(chance) + " must lie above 0 and at most 1");
    const std::string impact = config.GetValue("Impact");
    if (!IsNumber(impact) || !(Number(impact) > 0.0 && Number(impact) <= kLargestCampaignEffect))
      Add(file, LineOf(config, "Impact"),
          "the stunt's impact " + Quoted(impact) + " must lie above 0 and at most 0.1");
    const std::string cost = config.GetValue("PoliticalCapitalCost");
    if (!IsWholeNumber(cost))
      Add(file, LineOf(config, "PoliticalCapitalCost"),
          "the stunt's cost " + Quoted(cost) + " must be a whole number of capital");
  }
  if (files.size() < kFewestStunts || files.size() > kMostStunts)
    Add(spin, 0,
        "there are " + std::to_string(files.size()) + " stunts; the campaign wants " +
            std::to_string(kFewestStunts) + " to " + std::to_string(kMostStunts));
  for (const char* target : kSpinTargets)
    if (perTarget[target] < kFewestStuntsPerPerception)
      Add(spin, 0,
          std::string("fewer than 3 stunts aim at ") + target + ": the perceptions tab lists " +
              std::to_string(perTarget[target]));
}

// The campaign's six scripts are there, their grudges fade and move a
// perception or a group by a few hundredths; the donors' two events are
// there, fired by the donors alone, each with its picture and sound.
void Checker::CheckCampaignScripts(const std::string& folder) {
  std::vector<std::string> scripts;
  for (const char* name : kCampaignScripts) {
    const std::string file = folder + "/data/simulation/scripts/" + name;
    bool found = false;
    FileLines(file, &found);
    if (!found) {
      Add(file, 0, "the campaign's script is missing");
      continue;
    }
    CheckScriptFile(file);
    scripts.push_back(file);
  }
  std::map<std::string, std::string> eventsAt;
  for (const std::string& file : TextFiles(folder + "/data/simulation/events")) {
    IniLoader config;
    config.LoadSection("config", file);
    const std::string name = config.GetValue("Name");
    eventsAt.emplace(name, file);
    const bool donor =
        std::find_if(std::begin(kDonorEvents), std::end(kDonorEvents),
                     [&](const char* d) { return name == d; }) != std::end(kDonorEvents);
    if (donor && config.GetValue("Type") != std::string("SPECIAL"))
      Add(file, LineOf(config, "Type"),
          Quoted(name) + " must have Type = SPECIAL: only the donors fire it");
    for (const char* key : {"Texture", "GUISound"})
      if (!IsPlainFileName(config.GetValue(key)))
        Add(file, LineOf(config, key),
            std::string("the event's ") + key + " " + Quoted(config.GetValue(key)) +
                " is not a plain file name with an extension");
    const std::string onImplement = config.GetValue("OnImplement");
    if (!onImplement.empty()) CheckScriptText(onImplement, file, LineOf(config, "OnImplement"));
  }
  for (const char* name : kDonorEvents)
    if (eventsAt.count(name) == 0)
      Add(folder + "/data/simulation/events", 0,
          "the event " + Quoted(name) + " is missing: the donors announce themselves with it");
  // The size of each grudge of the scripts.
  for (const std::string& file : scripts) {
    bool found = false;
    const std::vector<std::string> lines = FileLines(file, &found);
    for (size_t i = 0; i < lines.size(); ++i) {
      for (const auto& part : SplitOutsideQuotes(lines[i], ';')) {
        const size_t open = part.second.find('(');
        if (open == std::string::npos || TrimEnd(part.second.substr(0, open)) != kCreateGrudge)
          continue;
        const size_t close = part.second.rfind(')');
        const auto arguments = SplitOutsideQuotes(
            part.second.substr(
                open + 1, (close == std::string::npos ? part.second.size() : close) - open - 1),
            ',');
        if (arguments.size() <= kGrudgeValueArgument) continue;
        const double value = Number(arguments[kGrudgeValueArgument].second);
        if (std::fabs(value) > kLargestCampaignEffect)
          Add(file, static_cast<int32_t>(i + 1),
              "the grudge's value " + arguments[kGrudgeValueArgument].second +
                  " is more than a few hundredths: one campaign moment would decide an election");
        const bool flipFlop = file.size() >= std::strlen(kFlipFlopScript) &&
                              file.compare(file.size() - std::strlen(kFlipFlopScript),
                                           std::string::npos, kFlipFlopScript) == 0;
        if (flipFlop && arguments.size() > kGrudgeDecayArgument &&
            std::fabs(value) *
                    std::pow(Number(arguments[kGrudgeDecayArgument].second), kFlipFlopQuarters) <
                kFlipFlopRemembered)
          Add(file, static_cast<int32_t>(i + 1),
              "the flip-flop's grudge " + arguments[kGrudgeValueArgument].second +
                  " fades below 0.01 within four quarters: a change of heart is soon forgotten");
      }
    }
  }
}

// Every picture and sound the add-on names is there, in the game's folders
// or the add-on's own, and the donors' faces of each gender are numbered
// from 0 without a gap.
std::vector<Fault> CheckCampaignArt() {
  namespace fs = std::filesystem;
  std::vector<Fault> faults;
  const std::vector<std::string> descriptions = CampaignDescriptions();
  if (descriptions.empty()) return faults;
  IniLoader description;
  description.LoadSection("config", descriptions[0]);
  const std::string folder = description.GetValue("path");
  if (folder.empty() || HasClimbingPart(folder)) return faults;
  // Every file under the folders, by its bare name.
  auto namesUnder = [](const std::vector<std::string>& roots) {
    std::set<std::string> names;
    for (const std::string& root : roots) {
      std::error_code error;
      for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
           it.increment(error))
        if (it->is_regular_file(error)) names.insert(it->path().filename().string());
    }
    return names;
  };
  const std::set<std::string> pictures = namesUnder({"data/bitmaps", folder + "/data/bitmaps"});
  std::set<std::string> sounds;
  for (const std::string& root : {std::string("data/sounds"), folder + "/data/sounds"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error))
      sounds.insert(entry.path().filename().string());
  }
  const struct {
    const char* pattern;
    const char* key;
    bool picture;
  } kNamed[] = {{"/data/spin/*.txt", "Sprite", true},
                {"/data/spin/*.txt", "Sound", false},
                {"/data/simulation/events/*.txt", "Texture", true},
                {"/data/simulation/events/*.txt", "GUISound", false}};
  for (const auto& named : kNamed) {
    GFileList files;
    files.fullPaths = true;
    files.AddFiles(folder + named.pattern);
    std::sort(files.names.begin(), files.names.end());
    for (const std::string& file : files.names) {
      IniLoader config;
      config.LoadSection("config", file);
      const std::string name = config.GetValue(named.key);
      if (name.empty() || (named.picture ? pictures : sounds).count(name) != 0) continue;
      faults.push_back({file, LineOf(config, named.key),
                        std::string(named.picture ? "the picture " : "the sound ") + Quoted(name) +
                            " is neither shipped nor made"});
    }
  }
  for (const char* gender : {"male", "female"}) {
    const std::string faces = folder + "/data/bitmaps/donors/" + gender;
    GFileList files;
    files.AddFiles(faces + "/*.png");
    const int32_t count = static_cast<int32_t>(files.names.size());
    for (int32_t i = 0; i < count; ++i) {
      const std::string name = std::string("don_") + gender[0] + "_" + std::to_string(i) + ".png";
      if (!fs::is_regular_file(faces + "/" + name))
        faults.push_back({faces, 0,
                          "the faces are not numbered from 0 without a gap: " + Quoted(name) +
                              " is missing, so the donors' pool would hand it out"});
    }
    if (count < kFewestFaces)
      faults.push_back({faces, 0,
                        "there are " + std::to_string(count) + " faces; the donors want " +
                            std::to_string(kFewestFaces) + " or more"});
  }
  return faults;
}

std::string Describe(const Fault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + ": " + fault.text;
}

std::vector<Fault> CheckRules() { return Checker().Run(); }

const std::vector<std::string>& TuningKeys() {
  static const std::vector<std::string> keys = {
      // Policies and policy groups
      "POLICY_POPULARITY_PREDICTION_FUZZINESS", "MINISTER_RESIGN_THRESHHOLD",
      // Finance and the world economy
      "CREDIT_RATING_AAA", "CREDIT_RATING_AA", "CREDIT_RATING_A", "CREDIT_RATING_BBB",
      "CREDIT_RATING_BB", "CREDIT_RATING_B", "CREDIT_RATING_CCC", "CREDIT_RATING_CC",
      "CREDIT_RATING_C", "DEBT_TO_GDP_MAX", "INTEREST_RATE_MIN", "INTEREST_RATE_MAX",
      "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS", "GLOBAL_ECONOMY_INTENSITY",
      // Voter memberships
      "MILITANCY_YOUNG_SKEW", "MILITANCY_RETIRED_SKEW", "PARTY_SYMPATHY_STEP",
      "PARTY_READINESS_FROM_MILITANCY", "PARTY_ROLL_LEAST", "PARTY_ROLL_SHARE", "PARTY_ROLL_KEEP",
      "PARTY_RENEWAL_TURNS",
      // Voter groups, the voter manager, capital, parties
      "MAXIMUM_CYNICISM_EFFECT", "VOTER_GROUP_MEMBERSHIP_THRESHHOLD",
      "POLITICAL_CAPITAL_MAX_MULTIPLIER", "VOTER_ACTIVIST_HAPPINESS_THRESHHOLD",
      "VOTER_ACTIVIST_INNATE_MIN", "PARTY_ACTIVIST_MULTIPLIER_EFFECT",
      // Complacency and cynicism
      "COMPLACENCY_MAX", "COMPLACENCY_ABSOLUTE_MAX", "COMPLACENCY_TERM_ACCUMULATOR",
      "COMPLACENCY_ACCUMULATOR", "COMPLACENCY_INCREASE_LEVEL", "COMPLACENCY_REDUCTION_LEVEL",
      "COMPLACENCY_REDUCER", "CYNICISM_GRUDGE_DECAY", "CYNICISM_HAPPINESS_THRESHHOLD",
      "CYNICISM_SADNESS_THRESHHOLD", "CYNICISM_FLIPFLOP_EFFECT", "CYNICISM_FLIPFLOP_HISTORY",
      "ELECTION_AFTER_CYNICAL", "ELECTION_BEFORE_CYNICAL",
      // Pressure groups and attacks
      "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT", "PRESSUREGROUP_JOIN_THRESHHOLD",
      "PRESSURE_GROUP_STRENGTH_MULTIPLIER", "PRESSURE_GROUP_STRENGTH_CAP", "PROTEST_RADICAL_RISES",
      "PROTEST_RADICAL_DECLINES", "PROTEST_RADICAL_BELOW_BASEGROUP", "ATTACK_BLOCKED_ABOVE",
      // Perceptions, elections, reports
      "ELECT_PERCEPTION_TOTAL_IMPACT", "ELECT_MINISTERS_TOTAL_IMPACT",
      "GLOBAL_ECONOMY_REPORT_SKIP_RANGE",
      // Ministers and the cabinet
      "COST_FIRE_MINISTER_MULTIPLIER", "MINISTER_DEFAULT_LOYALTY_MIN",
      "MINISTER_DEFAULT_LOYALTY_MAX", "MINISTER_EXPERIENCE_RATE", "MINISTER_START_EXPERIENCE_MIN",
      "MINISTER_START_EXPERIENCE_MAX", "MINISTER_VOLATILITY_MIN", "MINISTER_VOLATILITY_MAX",
      "MINISTER_LOYALTY_GAINRATE", "MINISTER_LOYALTY_GAIN_THRESHHOLD_MIN",
      "MINISTER_LOYALTY_GAIN_THRESHHOLD_MAX", "MINISTER_LOYALTY_DROP_RATE",
      "MINISTER_LOYALTY_DROP_THRESHHOLD_MIN", "MINISTER_LOYALTY_DROP_THRESHHOLD_MAX",
      "MINISTER_INEVITABLE_DISLOYALTY_OVER_TIME", "MINISTER_LOW_LOYALTY", "MINISTER_RESIGN_CHANCE",
      "MINISTER_SYMPATHY_INPUT", "MINISTER_VOTER_BOOST", "MINISTER_FIRED_GRUDGE_VALUE",
      "MINISTER_FIRED_GRUDGE_DECAY", "MINISTER_FIRED_LOYALTY_CHANGE",
      "MINISTER_RESIGNS_GRUDGE_VALUE", "MINISTER_RESIGNS_GRUDGE_DECAY",
      "MINISTER_RESIGNS_LOYALTY_CHANGE", "POLITICAL_CAPITAL_PER_MINISTER",
      "MINISTER_ELECTIONWIN_BOOST",
      // The campaign
      "ELECT_CAPITAL_PER_PLEDGE", "ELECT_PLEDGE_EFFECT", "ELECT_PLEDGE_DECAY",
      "ELECT_BROKEN_PROMISE_EFFECT", "ELECT_BROKEN_PROMISE_DECAY",
      "ELECT_MANIFESTO_BROKEN_CYNICISM", "CAMPAIGN_FUNDS_TOTAL_IMPACT", "DONOR_BASE_DONATION",
      "DONOR_MIN_VACANCY", "DONOR_NEW_CHANCE", "DONOR_QUIT_CHANCE", "DONOR_QUIT_LIMIT",
      "ELECT_DONOR_SYMPATHY_INPUT", "FUNDRAISE_MEMBER_MIN", "FUNDRAISE_MEMBER_MAX",
      "ELECT_CAPITAL_COST_SPEECH", "ELECT_SPEECH_EFFECT", "ELECT_SPEECH_DECAY",
      "SPIN_GRUDGE_WORKED_DECAY", "SPIN_GRUDGE_FAILED_DECAY",
      // Read by screens only
      "CABINET_RESHUFFLE_COST", "EXTREMIST_GROUP_MEMBERSHIP_SCALAR"};
  return keys;
}

const std::vector<std::string>& CodeStringKeys() {
  static const std::vector<std::string> keys = {
      // The global neurons' names
      "GLOBALSOCIALISM", "GLOBALLIBERALISM", "GLOBALECONOMY",
      // A voter group's own neurons
      "VOTERGROUP_CYNICISM", "VOTER_GROUP_MEMBERSHIP_EXP", "VOTER_GROUP_PERC_EXP",
      "VOTER_GROUP_INCOME_EXP",
      // A policy's money neurons
      "POLICY_COST_INBRACKETS", "POLICY_INCOME_INBRACKETS",
      // The credit ratings
      "CR_AAA", "CR_AA", "CR_A", "CR_BBB", "CR_BB", "CR_B", "CR_CCC", "CR_CC", "CR_C",
      // A voter group's complacency and the perceptions of the leader
      "COMPLACENCY", "PERCEPT_TRUSTWORTHINESS", "PERCEPT_TRUST_DESC", "PERCEPT_STRENGTH",
      "PERCEPT_STRONG_DESC", "PERCEPT_COMPASSION", "PERCEPT_COMPAS_DESC",
      // The quarterly report
      "REPORT_ECONOMY_TITLE", "REPORT_BUDGET_TITLE", "REPORT_POLLS_TITLE", "REPORT_ELECTION_TITLE",
      "REPORT_INTEL_TITLE", "REPORT_CABINET_TITLE", "REPORT_ELECTION_PARTYS_SIMILAR",
      "REPORT_ELECTION_PLAYER_BIGGERPARTY", "REPORT_ELECTION_OPP_BIGGERPARTY",
      "CABINET_REPORT_LOYALTY", "CABINET_REPORT_EFFECTIVE", "CABINET_REPORT_ANGRY",
      // The front end: the splash screen's line and the file picker
      "SPLASH_TEXT", "FILE_OPEN", "FILE_OPEN_TOOLTIP", "FILEOPEN_FILENAME"};
  return keys;
}

const std::vector<std::string>& CodePhraseSections() {
  static const std::vector<std::string> sections = {
      // Drawn by chance for the quarterly report
      "REPORT_SUMMARYCREDITRATING", "REPORT_SUMMARY_DEFICIT", "REPORT_SUMMARY_DEFICIT_SMALL",
      "REPORT_SUMMARY_SURPLUS", "REPORT_SUMMARY_SURPLUS_SMALL", "REPORT_SUMMARY_LOWAPPROVAL",
      "REPORT_SUMMARY_AVERAGEAPPROVAL", "REPORT_SUMMARY_HIGHAPPROVAL",
      // Picked by a value
      "report_global_economy", "report_election_time", "minister_loyalty",
      "minister_effectiveness"};
  return sections;
}

const std::vector<ElementName>& CodeElementNames() {
  static const std::vector<ElementName> names = {
      // The main screen: the control panel, the top strip, the voter groups
      // and the icons
      {"NEWPOLICYBUTTON", ElementName::FIXED},
      {"NEXTTURNBUTTON", ElementName::FIXED},
      {"TOPSTRIP_POLITICAL_CAPITAL", ElementName::FIXED},
      {"FINANCESUMMARY", ElementName::FIXED},
      {"POLLSBAR", ElementName::FIXED},
      {"VOTERSTRIP_", ElementName::VOTER_GROUP_PREFIX},
      {"POLICYICON", ElementName::FIXED},
      {"SIMICON", ElementName::FIXED},
      {"SITICON", ElementName::FIXED},
      // The details windows of a statistic and a situation
      {"SIM_QUIT", ElementName::FIXED},
      {"SITUATION_CLOSE", ElementName::FIXED},
      {"SITUATION_GRAPH", ElementName::FIXED},
      // The policy windows and the new policies
      {"POLICY_EFFECTS", ElementName::FIXED},
      {"POLICY_SLIDER", ElementName::FIXED},
      {"EFFECTSTRIP_", ElementName::NEURON_PREFIX},
      {"IMPLEMENTPOLICY", ElementName::FIXED},
      {"QUIT_POLICY", ElementName::FIXED},
      {"REVERT_CHANGES", ElementName::FIXED},
      {"NEWPOLICYTAB", ElementName::FIXED},
      {"NEWPOLICYSTRIP", ElementName::FIXED},
      // The finance, voter-group and intelligence windows
      {"FINANCE_CLOSE", ElementName::FIXED},
      {"VOTDET_CLOSE", ElementName::FIXED},
      {"VOTERGROUP_EFFECTS", ElementName::FIXED},
      {"INTEL_CLOSE", ElementName::FIXED},
      {"INTELINPUT", ElementName::FIXED},
      // The polls window's tab buttons and the voting intentions
      {"POLL_FOCUSGROUP", ElementName::FIXED},
      {"POLL_POPULARITY", ElementName::FIXED},
      {"VOTINGINTENTIONS", ElementName::FIXED},
      // The briefing of a new game
      {"STARTDIALOG", ElementName::FIXED},
      {"STARTDIALOG_CLOSE", ElementName::FIXED},
      // The advisor's own buttons
      {"TUTORIAL_NEXT", ElementName::FIXED},
      {"TUTORIAL_QUIT", ElementName::FIXED}};
  return names;
}

const std::vector<std::string>& TutorialStartNames() {
  static const std::vector<std::string> names = {
      "Welcome",  "Cabinet",        "Parties",     "Stumpora", "Manifestos", "Fundraising",
      "Speeches", "Speech Results", "Perceptions", "Report",   "Intel",      "Polling",
      "Polls",    "Expenses",       "Income",      "Charts"};
  return names;
}

ReportWatch::ReportWatch() : folder_(GetDebug()->LogFolder()) {
  if (folder_.empty()) return;
  debugStart_ = SizeOf(folder_ + kDebugLog);
  errorStart_ = SizeOf(folder_ + kErrorLog);
}

std::vector<std::string> ReportWatch::Reports() const {
  std::vector<std::string> reports;
  if (folder_.empty()) {
    reports.push_back("the logs are off: nothing the game reports can be read");
    return reports;
  }
  for (const std::string& line : LinesFrom(folder_ + kErrorLog, errorStart_))
    if (!line.empty()) reports.push_back(line);
  for (const std::string& line : LinesFrom(folder_ + kDebugLog, debugStart_)) {
    bool listed = IsWarning(line);
    for (const char* text : kListedDebugLines)
      listed = listed || line.find(text) != std::string::npos;
    if (listed) reports.push_back(line);
  }
  return reports;
}

PlayReport PlayEveryMission(int32_t turns) {
  PlayReport report;
  const ReportWatch watch;
  if (GetDebug()->LogFolder().empty()) {
    report.reports = watch.Reports();
    return report;
  }

  // Everything the content feeds is read afresh from the working folder.
  contentgame::ScopedHeadlessSettings settings;
  // The slider definitions go only once no policy holds one.
  SIM_GetSimulation()->Release();
  GTranslation::Close();
  GTranslation::ForgetMissingKeys();
  SIM_GetSimConfig()->Reset();
  GUI_GetPolicySliders()->ClearSliderConfigs();
  SIM_GetAchievements()->Release();
  SIM_GetMissions()->Clear();
  SIM_GetMissions()->LoadMissions();
  for (const std::unique_ptr<SIM_Mission>& mission : SIM_GetMissions()->GetMissions()) {
    GetDebug()->Debug("Debug::content check: mission [%s]", mission->GetName().c_str());
    contentgame::NewGame(mission.get());
    for (int32_t turn = 0; turn < turns; ++turn) contentgame::NextTurn();
    contentgame::EndGame();
    ++report.missions;
  }
  report.missingStrings = GTranslation::GetMissingKeys();
  SIM_GetMissions()->Clear();
  GUI_GetPolicySliders()->ClearSliderConfigs();

  report.reports = watch.Reports();
  return report;
}

}  // namespace contentcheck
