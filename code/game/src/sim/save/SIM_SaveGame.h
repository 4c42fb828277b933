// The writer of saved games. A save is one text file in the saves folder,
// one "<name>value</name>" line per value and the sections in a fixed order
// (SIM_SaveSections.h), ending with "</xml>". The lines gather in one large
// buffer that goes to a fresh temporary file beside the save whenever it
// fills; only a whole, flushed file is renamed over the old save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GAtomicWriter;
class SIM_ManifestoPledge;
class SIM_Neuron;

// One voter type's small number in one saved file.
struct SaveLoadHash {
  std::string name;
  int32_t index = 0;
};

class SIM_SaveGame {
 public:
  // Name of the save the end of every turn writes when the player asks for
  // it.
  static constexpr const char* kAutoSaveName = "autosave";
  // The lines gather in memory and leave in pieces this large.
  static constexpr size_t kSaveStreamBuffer = 4145152;
  // Room past a full buffer for the line that filled it.
  static constexpr size_t kLineRoom = 65536;
  // A save's name, in bytes (the player types it).
  static constexpr size_t kMaxSaveNameBytes = 200;
  // Decimals of a plain float value.
  static constexpr int kFloatDecimals = 8;
  // Decimals of a neuron's value history.
  static constexpr int kHistoryDecimals = 3;

  SIM_SaveGame();
  ~SIM_SaveGame();
  SIM_SaveGame(const SIM_SaveGame&) = delete;
  SIM_SaveGame& operator=(const SIM_SaveGame&) = delete;

  // ---- Jobs ---------------------------------------------------------------
  // Main thread: the save job "Save Game" behind the loading screen, whose
  // click returns to the main screen. Refused (a warning, false, no mode
  // changed) while another job runs.
  bool MultithreadSaveGame(const std::string& name);
  // The job on the worker: the named save written, the finished flag last.
  static int SaveGameThread(void* unused);

  // Writes the whole game as the named save. False, with the old file kept
  // and one report, when the name is not a save name or any write, flush or
  // rename fails.
  bool SaveGame(const std::string& name);
  // Writes the current game as the save "autosave", on the calling thread.
  // True only when the whole file was written.
  static bool AutoSave();
  // The end of a turn's autosave (see SIM_Gameplay::SetAutoSave): AutoSave,
  // and once the whole file is written SIM_LoadGame::AutoLoad reads it
  // straight back, so the game goes on from the file. False after a failed
  // save, with nothing read.
  static bool AutoSaveAndReload();

  // True for a name that stays inside the saves folder and shows in its
  // lists: 1 to kMaxSaveNameBytes bytes, no "/", "\" or control byte, and
  // no "." first (the lists skip such files).
  static bool IsValidSaveName(const std::string& name);
  // The saves folder and "<folder>/<name>.xml".
  static std::string SaveFolder();
  static std::string SavePath(const std::string& name);

  // ---- Writing to memory (tests, and the job before the file opens) ------
  // Starts a file held in memory; Text() is what was written since.
  void BeginText();
  std::string Text() const;

  // ---- Writer primitives --------------------------------------------------
  void SaveString(const char* text);
  // "<name>text</name>". A text ends before its first "<" (the reader would
  // stop there) and is cut at a character boundary past the longest value
  // the reader keeps, reported once.
  void SaveKeyValue(const char* name, const char* text);
  void SaveKeyValue(const char* name, const std::string& text);
  void SaveKeyValue(const char* name, float value);
  void SaveKeyValue(const char* name, int32_t value);
  void SaveHistory(const SIM_Neuron* neuron, const std::string& name);
  void SaveActiveHistory(const SIM_Neuron* neuron, const std::string& name);
  // A neuron's value, history and active history as the elements name,
  // name + "_hist" and name + "_activehist".
  void SaveNeuronState(const SIM_Neuron* neuron, const std::string& name);
  // A short list: each entry and a comma.
  void SaveFloatList(const char* name, const float* values, int32_t count, int decimals);
  void SaveIntList(const char* name, const int32_t* values, int32_t count);
  void AddHash(const std::string& name);
  // -1, reported, for a name not in the table.
  int32_t TextToHash(const std::string& name) const;
  // "", reported, for an index not in the table.
  std::string HashToText(int32_t index) const;
  const std::vector<SaveLoadHash>& Hashes() const { return hashes_; }

  // The float as "%.<decimals>f" in the C locale when that reads back as the
  // same float, else the shortest fixed text that does; NaN and infinities
  // as 0. A save read back every turn must not drift.
  static std::string FormatFloat(float value, int decimals);
  // The same into a buffer of kFloatTextBytes; its length.
  static constexpr size_t kFloatTextBytes = 128;
  static size_t FormatFloatInto(float value, int decimals, char* buffer);

  // ---- Sections -----------------------------------------------------------
  void SaveHeader();
  void SaveHashes();
  void SaveMission();
  void SaveParties();
  void SaveVoters();
  void SavePolicies();
  void SaveSituations();
  void SaveDilemmas();
  void SaveSimValues();
  void SaveVoterTypes();
  void SaveGrudges();
  void SaveEvents();
  void SaveFinance();
  void SaveMinisters();
  void SaveElections();
  void SavePolls();
  void SavePressureGroups();
  void SaveSimulation();
  void SaveGlobalEconomy();
  void SaveGameplay();
  void SaveEffects();
  void SaveIssues();
  void SaveChangelog();
  void SaveCompassProgress();
  void SaveStats();
  void SaveManifesto();
  void SavePledge(const SIM_ManifestoPledge* pledge);
  void SaveFundraising();
  void SavePerceptions();
  // Every section in file order, then "</xml>".
  void SaveAllSections();

  // The "date" text of the header for this moment (UTC).
  static std::string DateText();
  // Tests pin the header's date; empty goes back to the clock.
  static void SetFixedDate(const std::string& date);

 private:
  // An empty section: its opening and closing lines.
  void SaveEmptySection(const char* tag);

  // The text in memory: Room makes space for `bytes` more at its end and
  // says where they go; Advance moves the end to what was written there.
  char* Room(size_t bytes) {
    if (capacity_ - used_ < bytes) Grow(bytes);
    return text_.get() + used_;
  }
  void Grow(size_t bytes);
  void Advance(const char* end) { used_ = static_cast<size_t>(end - text_.get()); }
  void Append(const char* data, size_t size);
  // After each whole line: a full buffer goes to the file.
  void EndLine();
  void Flush();
  // A value written piece by piece: OpenValue puts "<name>" and returns
  // where the value starts; the Put functions add to it; CloseValue cuts it
  // past the longest value the reader keeps, as SaveKeyValue does, and puts
  // "</name>".
  size_t OpenValue(const char* name, size_t nameLength);
  void CloseValue(const char* name, size_t nameLength, size_t start);
  // The same for a value holding texts: it ends before its first "<".
  void CloseTextValue(const char* name, size_t nameLength, size_t start);
  void PutFloat(float value, int decimals) {
    char* out = Room(kFloatTextBytes);
    used_ += FormatFloatInto(value, decimals, out);
  }
  void PutInt(int32_t value);
  void PutChar(char c) {
    *Room(1) = c;
    ++used_;
  }
  void PutText(const char* text, size_t length);
  void ReportValueCut(const char* name);
  // "<what> <file>: <the system's reason>." as one report.
  void ReportFailedSave(const char* what, const GAtomicWriter& writer) const;

  std::string saveName_;
  std::unique_ptr<char[]> text_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  GAtomicWriter* file_ = nullptr;
  bool valueCutReported_ = false;
  std::vector<SaveLoadHash> hashes_;
  // The first entry of each name and of each index, for the look-ups.
  std::unordered_map<std::string, int32_t> indexByName_;
  std::unordered_map<int32_t, std::string> nameByIndex_;
  int32_t hashCounter_ = 0;
};

SIM_SaveGame* SIM_GetSaveGame();
