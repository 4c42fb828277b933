// The reader of saved games. The whole file is held in memory and checked
// before anything of the running game changes (size, tags, nesting, the
// sections in order, "</xml>" last); only a file that passes replaces the
// game. Then each section is read forward by a tag scanner, and an element
// is sought only inside its own record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "GRandom.h"
#include "SIM_SaveGame.h"

class SIM_LoadLookups;
class SIM_ManifestoPledge;
class SIM_NeuralEffect;
class SIM_Neuron;
class SIM_Voter;
class SIM_VoterType;

// A whole saved file and the scanner's place in it.
class SIM_LoadFileBuffer {
 public:
  // Takes the bytes; the position and the mark go back to 0.
  void Assign(std::string bytes);
  // Reads the whole file. False, reported, when it cannot be read whole or
  // is larger than a save can be; the buffer is then empty.
  bool Load(const char* path);
  void Release();

  // The byte at the position, and the position moved on; 0 at the end.
  char GetChar();

  const std::string& Bytes() const { return bytes_; }
  int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }

  int32_t position = 0;
  int32_t mark = 0;

 private:
  std::string bytes_;
};

class SIM_LoadGame {
 public:
  // A run between "<" and ">" longer than this is no tag.
  static constexpr size_t kMaxTagLength = 127;
  // Bytes of a value kept; the rest is skipped.
  static constexpr size_t kMaxValueLength = 2047;
  // Largest file a save can be.
  static constexpr size_t kMaxSaveFileBytes = 64u * 1024u * 1024u;
  // Deepest nesting of tags a save holds.
  static constexpr int32_t kMaxNesting = 8;
  // The date of a save is found within its first bytes.
  static constexpr size_t kDateLookupBytes = 4096;

  SIM_LoadGame();
  virtual ~SIM_LoadGame();
  SIM_LoadGame(const SIM_LoadGame&) = delete;
  SIM_LoadGame& operator=(const SIM_LoadGame&) = delete;

  // ---- Jobs ---------------------------------------------------------------
  // Main thread: the load job "Load Game" behind the loading screen, with
  // EndLoadFunc and PostLoadFunc. Refused (a warning, false, no mode
  // changed) while another job runs.
  bool LoadGame(const std::string& name);
  // The job on the worker: the save read; only when it replaced the game
  // are the ministers' faces cached and the flag set; the finished flag.
  static int LoadGameThread(void* unused);
  // The loading screen's end function (main thread): after a load, the
  // election count when the countdown read is over, else the turn report
  // and the quarterly report, then the main screen's widgets. After a
  // failed load nothing opens.
  static void EndLoadFunc(uintptr_t unused);
  // The click: back to the main screen while a game is in memory, else to
  // the main menu (a failed load from the menu). Also the save job's click.
  static void PostLoadFunc(uintptr_t unused);
  // Whether the last load job replaced the game.
  bool LastLoadSucceeded() const { return lastLoadSucceeded_; }

  // Reads the save named by SetSaveName over the current game. False, with
  // one report and the running game unchanged, when the file is missing,
  // unreadable or fails the check.
  bool ProcessGameLoad();
  // Reads the save "autosave" back on the calling thread, replacing the
  // current game. False, with the current game left as it was, when the
  // save cannot be opened or fails the check.
  static bool AutoLoad();
  void SetSaveName(const std::string& name) { saveName_ = name; }
  const std::string& SaveName() const { return saveName_; }
  // The named save into the buffer; false, reported once, when it cannot.
  bool OpenSavedFile(const std::string& name);
  // Reads every section from the buffer (after the check passed).
  void LoadGameData();
  // The random sequences as the file saved them, put back once the load's
  // own draws and keepers are over; nothing for a file without them.
  void PutBackRandomState();
  // The "date" text of the named save, from its first bytes only; "" and no
  // report when there is none.
  static std::string LoadDateFromFile(const std::string& name);

  // ---- The check ----------------------------------------------------------
  // True when the bytes can be read as a save; otherwise false with the
  // reason and the line it was found on.
  static bool CheckFile(const std::string& bytes, std::string* reason, int32_t* line);
  // A record of a checked file: the place after its opening tag and the
  // place of the "<" of its closing tag.
  struct RecordSpan {
    int32_t inside;
    int32_t end;
  };

  // ---- Reader primitives --------------------------------------------------
  // The bytes to read; the record bounds and reported names start afresh.
  void Assign(std::string bytes);
  // The same, read as a load reads a file that passed its check; false,
  // with the reason and its line, when the check refuses the bytes (they
  // are then read tag by tag).
  bool AssignChecked(std::string bytes, std::string* reason, int32_t* line);
  SIM_LoadFileBuffer& Buffer() { return buffer_; }
  // Moves to just after the next opening tag of that name within the
  // current record. A miss leaves the position where it was; unless
  // optional it is reported once per name.
  bool Seek(const char* tag, bool optional);
  bool LoadVar(const char* name);
  void LoadFloat(float* out, const char* name);
  int32_t LoadInt(int32_t* out, const char* name);
  void LoadString(std::string* out, const char* name);
  void LoadHistory(SIM_Neuron* neuron, const std::string& name);
  void LoadActiveHistory(SIM_Neuron* neuron, const std::string& name);
  // What SaveNeuronState wrote, when the file has it; the value is pushed
  // into the neuron's effects.
  void LoadNeuronState(SIM_Neuron* neuron, const std::string& name);
  // Each entry of a comma list in turn, as (text, length), up to `most`
  // entries; the entries visited. The trailing comma makes no entry.
  template <typename Visit>
  static int32_t ForEachEntry(const std::string& list, Visit visit, int32_t most = INT32_MAX) {
    int32_t entries = 0;
    const char* at = list.data();
    const char* const end = at + list.size();
    while (entries < most && at < end) {
      // Entries are a few bytes: the comma is looked for in place.
      const char* comma = at;
      while (comma < end && *comma != ',') ++comma;
      visit(at, static_cast<size_t>(comma - at));
      ++entries;
      at = comma < end ? comma + 1 : end;
    }
    return entries;
  }
  // A list of numbers separated by commas into at most count entries from
  // entry 0 upward; the number of entries the list held. Entries past the
  // list's end read as 0 when zeroRest, else keep their values.
  int32_t LoadFloatList(float* out, int32_t count, const char* name, bool zeroRest);
  int32_t LoadIntList(int32_t* out, int32_t count, const char* name, bool zeroRest);
  bool CheckNextTag(const char* tag);
  // True when the element stands ahead within the current record (the
  // position does not move): elements a file written before them lacks.
  bool HasElement(const char* name);
  // Consumes the next tag, leaving its name in the value.
  bool LoadNextTag();
  void Checkpoint() { buffer_.mark = buffer_.position; }
  void Revert() { buffer_.position = buffer_.mark; }
  // A record: Seek its opening tag, and until LeaveRecord every element is
  // sought only up to its closing tag. LeaveRecord moves past that closing
  // tag. Records nest.
  bool EnterRecord(const char* tag, bool optional);
  void LeaveRecord();
  const std::string& Value() const { return value_; }
  // The line of the file the reader stands on (counted on demand).
  int32_t CurrentLine() const;

  // What this load looks up by name, built once per load.
  SIM_LoadLookups& Lookups() { return *lookups_; }
  // A name the game does not know, reported once per message and name with
  // the file and the line the reader stands on.
  void ReportUnknown(const char* message, const std::string& name);
  // An event, dilemma or stunt the game does not know: while the campaign
  // is left out its add-on may have given it, so it is a line in the debug
  // log; otherwise reported as ReportUnknown.
  void ReportUnknownContent(const char* message, const std::string& name);

  void AddHash(const std::string& name, int32_t index);
  std::string HashToText(int32_t index) const;
  void LoadHashes();

  // The current name of a dilemma or event renamed since older games were
  // saved; any other name as it is.
  static std::string FixupGerman(const std::string& name);

  // A value as a float in the C locale: the blanks strtod skips, then the
  // number; no number, or one that is not finite, reads as 0.
  static float ParseFloat(const char* text, size_t length);
  // A value as a whole number the way StringToIntC reads the same text.
  static int32_t ParseInt(const char* text, size_t length);
  // The numbers of a comma list from *from, each as ParseFloat reads its
  // entry alone, up to `most`; *from moves past the entries read (to `end`
  // after the last). The count read.
  static int32_t ReadNumbers(const char** from, const char* end, float* out, int32_t most);
  // Each number of a comma list in turn, as ForEachEntry with ParseFloat
  // would give them, read in one pass.
  template <typename Visit>
  static int32_t ForEachNumber(const char* text, size_t length, Visit visit,
                               int32_t most = INT32_MAX) {
    constexpr int32_t kChunk = 64;
    float chunk[kChunk];
    const char* at = text;
    const char* const end = text + length;
    int32_t entries = 0;
    while (entries < most && at < end) {
      const int32_t read = ReadNumbers(&at, end, chunk, std::min(kChunk, most - entries));
      for (int32_t i = 0; i < read; ++i) visit(chunk[i]);
      entries += read;
    }
    return entries;
  }

  // ---- Sections -----------------------------------------------------------
  void LoadMission();
  void LoadParties();
  void LoadVoters();
  void LoadPolicies();
  void LoadSituations();
  void LoadDilemmas();
  void LoadSimValues();
  void LoadVoterTypes();
  void LoadGrudges();
  void LoadEvents();
  void LoadFinances();
  void LoadMinisters();
  void LoadElection();
  void LoadPolls();
  void LoadPressureGroups();
  void LoadSimulation();
  void LoadGlobalEconomy();
  void LoadGameplay();
  void LoadEffects();
  void LoadIssues();
  void LoadChangelog();
  void LoadCompassProgress();
  void LoadStats();
  void LoadManifestos();
  // One pledge group, read into a new pledge.
  std::unique_ptr<SIM_ManifestoPledge> LoadPledge();
  void LoadFundraising();
  void LoadPerceptions();

 private:
  // CheckFile, keeping the span of every record in file order when the
  // spans are where the reader would find each closing tag (else none).
  // `campaign`, when given, tells whether a section only the campaign
  // writes stands in the file.
  static bool CheckBytes(const std::string& bytes, std::string* reason, int32_t* line,
                         std::vector<RecordSpan>* records, bool* campaign = nullptr);
  // The "name" of the file's mission section ("" when there is none), read
  // without a report; the reading position goes back to the start.
  std::string SavedMissionName();
  // An empty section: its record, skipped whole.
  void LoadEmptySection(const char* tag, bool optional);
  // Where the current record ends (the whole buffer outside records).
  int32_t Limit() const;
  void ReportMissing(const char* tag);
  // The effect an "effects" or "effecthistories" record names, with the
  // place its numbers start; null, reported once, when the game has none.
  SIM_NeuralEffect* NextSavedEffect(const std::string& value, bool history, size_t* rest);
  // One "index = strength" link of a saved voter: its group (reported, and
  // left out, when the file or the game lacks it) and strength.
  void LoadVoterLink(int32_t index, float strength,
                     std::vector<std::pair<SIM_VoterType*, float>>* links);
  void LoadVoterGroups(SIM_Voter* voter);
  void LoadMemberOrder(SIM_VoterType* type);
  // Whether a saved report item of the type (an ISSUETYPE) about the object
  // is read back; else it is passed over.
  bool KeepsIssue(int32_t type, const std::string& object);
  // The place in the voters' section of a voter read there; -1 for another.
  int32_t VoterPlace(const SIM_Voter* voter) const;

  SIM_LoadFileBuffer buffer_;
  // The file's table: the first name given each index.
  std::unordered_map<int32_t, std::string> hashes_;
  std::string value_;
  std::string saveName_;
  // Ends of the records entered, innermost last.
  std::vector<int32_t> recordEnds_;
  // The spans of the checked file's records, kept from its check; empty
  // when the closing tags are sought as text.
  std::vector<RecordSpan> records_;
  std::unordered_set<std::string> reportedMissing_;
  std::unique_ptr<SIM_LoadLookups> lookups_;
  // The voters read, by address, with their places: made for the voter
  // groups' member lists. And a mark for each place.
  std::vector<std::pair<const SIM_Voter*, int32_t>> voterPlaces_;
  std::vector<uint8_t> placeMarks_;
  // A voter's groups as saved and as joined before, kept between voters.
  std::vector<SIM_VoterType*> savedGroups_;
  std::vector<SIM_VoterType*> joinedGroups_;
  bool valueCutReported_ = false;
  // The bytes passed the check: every "<" opens a tag that closes within
  // kMaxTagLength bytes, before the next "<", so a tag can be sought as
  // text. Bytes handed in by Assign are read tag by tag.
  bool checked_ = false;
  // Written by the load job before its finished flag, read after it.
  bool lastLoadSucceeded_ = false;
  // The file holds the campaign's sections and the campaign is off: they
  // are left out, and the player is told once the load has ended.
  bool campaignLeftOut_ = false;
  // The random sequences the file saved, until they are put back; or the
  // file's were refused as read (some of their parts missing, a seed or a
  // place that is no whole number).
  std::optional<GRandom::SimulationState> savedRandom_;
  bool randomRefused_ = false;
};

SIM_LoadGame* SIM_GetLoadGame();
