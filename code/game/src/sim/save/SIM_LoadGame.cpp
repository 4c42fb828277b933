#include "SIM_LoadGame.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GRandom.h"
#include "SIM_CampaignPresenter.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadLookups.h"
#include "SIM_MainScreenPresenter.h"
#include "SIM_MenusPresenter.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PortraitManager.h"
#include "SIM_Presenter.h"
#include "SIM_ReportManager.h"
#include "SIM_SaveSections.h"
#include "SIM_SavesPresenter.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterFactory.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace {

const char* FindByte(const std::string& bytes, int32_t from, int32_t to, char c) {
  if (from >= to) return nullptr;
  return static_cast<const char*>(
      std::memchr(bytes.data() + from, c, static_cast<size_t>(to - from)));
}

// The line ends between the two places, eight bytes at a time: a save of
// some 4 MB is counted through once a load.
int32_t CountNewlines(const char* from, const char* to) {
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
  constexpr uint64_t kNewlines = 0x0a0a0a0a0a0a0a0aull;
  int32_t count = 0;
  while (to - from >= 8) {
    // Each byte of the word that is a line end gives a high bit, exactly.
    uint64_t word;
    std::memcpy(&word, from, sizeof(word));
    const uint64_t other = word ^ kNewlines;
    const uint64_t ends = ~(((other & kLow7) + kLow7) | other) & ~kLow7;
    // Their count: the marks moved to each byte's lowest bit, summed.
    count += static_cast<int32_t>(((ends >> 7) * 0x0101010101010101ull) >> 56);
    from += 8;
  }
  for (; from < to; ++from) count += *from == '\n';
  return count;
}

// The tag starting at the "<" at `open`: its name's first byte and its
// length, or false when no ">" closes it within kMaxTagLength bytes before
// `to` (then it is no tag).
bool TagAt(const std::string& bytes, int32_t open, int32_t to, int32_t* nameStart,
           int32_t* nameLength) {
  const int32_t start = open + 1;
  const int32_t window = static_cast<int32_t>(SIM_LoadGame::kMaxTagLength) + 1;
  const char* close = FindByte(bytes, start, std::min(to, start + window), '>');
  if (close == nullptr) return false;
  *nameStart = start;
  *nameLength = static_cast<int32_t>(close - bytes.data()) - start;
  return true;
}

// ---- The check's steps ----------------------------------------------------
// Each step that finds a fault gives the reason and the place it was found
// (the line is counted from it only then), and false. The scan leaves the
// place at the last tag it read, which a later fault with no place of its
// own keeps. A place of -1 is line 0.

// A section of a saved file: its tag and the place its "<" stands.
struct TopTag {
  std::string_view name;
  int32_t at;
};

// What the tag scan finds for the checks after it.
struct ScannedSave {
  // The sections in file order.
  std::vector<TopTag> top;
  // The electorate's records, and each party's type as the reader reads it
  // (missing, it is 0).
  int32_t voterRecords = 0;
  std::vector<int32_t> partyTypes;
  // Each record's span, in the order the records open.
  std::vector<SIM_LoadGame::RecordSpan>* records = nullptr;
  // A record opened inside one of its own name: the spans then do not say
  // which closing tag the reader takes first.
  bool nestsItsOwnName = false;
};

// The line of the place: 1 and the line ends before it.
int32_t LineAt(const std::string& bytes, int32_t at) {
  if (at < 0) return 0;
  return 1 + CountNewlines(bytes.data(), bytes.data() + at);
}

// Every tag of the file, opened and closed in turn, not nested too deep,
// "</xml>" last. The place ends at the last tag read.
bool ScanTags(const std::string& bytes, ScannedSave* scan, std::string* reason, int32_t* place) {
  // Views into the bytes, which outlive the scan, and the open records'
  // spans.
  std::vector<std::string_view> open;
  std::vector<size_t> openSpans;
  std::vector<SIM_LoadGame::RecordSpan>* records = scan->records;
  const char* const data = bytes.data();
  const int32_t size = static_cast<int32_t>(bytes.size());
  bool ended = false;
  int32_t at = 0;
  // The "<" after a tag is looked for once: it is where the next tag starts.
  const char* nextLt = FindByte(bytes, 0, size, '<');
  while (at < size) {
    const char* lt = nextLt;
    if (lt == nullptr) break;
    const int32_t tagStart = static_cast<int32_t>(lt - data);
    *place = tagStart;
    if (ended) {
      *reason = "text after </xml>";
      return false;
    }
    const char* gt = FindByte(bytes, tagStart + 1, size, '>');
    if (gt == nullptr) {
      *reason = "unterminated tag";
      return false;
    }
    nextLt = FindByte(bytes, tagStart + 1, size, '<');
    if (nextLt != nullptr && nextLt < gt) {
      *reason = "\"<\" inside a tag";
      return false;
    }
    const int32_t nameStart = tagStart + 1;
    const int32_t nameEnd = static_cast<int32_t>(gt - data);
    if (static_cast<size_t>(nameEnd - nameStart) > SIM_LoadGame::kMaxTagLength) {
      *reason = "tag too long";
      return false;
    }
    const std::string_view name(data + nameStart, static_cast<size_t>(nameEnd - nameStart));
    at = nameEnd + 1;
    if (name.empty() || name == "/") {
      *reason = "empty tag";
      return false;
    }
    if (name[0] == '/') {
      if (open.empty() && name == "/xml") {
        ended = true;
        continue;
      }
      if (open.empty() || open.back() != name.substr(1)) {
        *reason = "unbalanced tag";
        return false;
      }
      open.pop_back();
      if (records != nullptr) {
        (*records)[openSpans.back()].end = tagStart;
        openSpans.pop_back();
      }
      continue;
    }
    if (std::find(open.begin(), open.end(), name) != open.end()) scan->nestsItsOwnName = true;
    open.push_back(name);
    if (static_cast<int32_t>(open.size()) > SIM_LoadGame::kMaxNesting) {
      *reason = "nested too deep";
      return false;
    }
    if (records != nullptr) {
      openSpans.push_back(records->size());
      records->push_back({at, -1});
    }
    if (open.size() == 1) scan->top.push_back({name, tagStart});
    if (open.size() == 2 && name == "voter" && open[0] == "voters") ++scan->voterRecords;
    if (open.size() == 2 && name == "party" && open[0] == "parties") scan->partyTypes.push_back(0);
    if (open.size() == 3 && name == "type" && open[1] == "party" && open[0] == "parties") {
      const char* end = FindByte(bytes, at, size, '<');
      const int32_t to = end != nullptr ? static_cast<int32_t>(end - data) : size;
      scan->partyTypes.back() = StringToIntC(bytes.substr(at, to - at).c_str());
    }
  }
  if (!open.empty()) {
    *place = size;
    *reason = "unclosed tag <" + std::string(open.back()) + ">";
    return false;
  }
  if (!ended) {
    *place = size;
    *reason = "no </xml> at the end";
    return false;
  }
  return true;
}

// The sections the writer writes only with the campaign on.
constexpr std::string_view kCampaignSections[] = {"manifesto_current", "manifesto_potential",
                                                  "fundraising", "perceptions", "spin"};

bool HoldsCampaignSection(const ScannedSave& scan) {
  for (const TopTag& tag : scan.top)
    for (std::string_view section : kCampaignSections)
      if (tag.name == section) return true;
  return false;
}

// Every required section, each after the one before it.
bool CheckSectionOrder(const ScannedSave& scan, int32_t size, std::string* reason, int32_t* place) {
  const std::vector<TopTag>& top = scan.top;
  size_t count = 0;
  const SIM_SaveSection* sections = SIM_SaveSections(&count);
  size_t next = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!sections[i].required) continue;
    size_t found = next;
    while (found < top.size() && top[found].name != sections[i].tag) ++found;
    if (found == top.size()) {
      bool earlier = false;
      for (size_t k = 0; k < next; ++k) earlier = earlier || top[k].name == sections[i].tag;
      *place = next < top.size() ? top[next].at : size;
      *reason =
          std::string(earlier ? "section out of order: " : "missing section: ") + sections[i].tag;
      return false;
    }
    next = found + 1;
  }
  return true;
}

// The electorate and the parties as a game has them.
bool CheckCounts(const ScannedSave& scan, std::string* reason, int32_t* place) {
  // The electorate is the pool's voters exactly: more would find no voter to
  // take, fewer would leave every share short of its count.
  if (scan.voterRecords != SIM_VoterFactory::kPoolSize) {
    for (const TopTag& tag : scan.top)
      if (tag.name == "voters") *place = tag.at;
    *reason = "voters: " + std::to_string(scan.voterRecords) + " records, not " +
              std::to_string(SIM_VoterFactory::kPoolSize);
    return false;
  }
  // One player's party and one opposition, whatever their order.
  int32_t playerParties = 0;
  for (int32_t type : scan.partyTypes) playerParties += type == 0 ? 1 : 0;
  if (scan.partyTypes.size() != 2 || playerParties != 1) {
    *place = -1;
    for (const TopTag& tag : scan.top)
      if (tag.name == "parties") *place = tag.at;
    *reason = "parties: not one player's party and one opposition";
    return false;
  }
  return true;
}

const char kLoadJob[] = "Load Game";

void ReportFailedLoad(const std::string& name, const char* reason, int32_t line) {
  TalmericErrorF(__FILE__, __LINE__, "Failed to load save game %s: %s (line %d)", name.c_str(),
                 reason, line);
}

}  // namespace

// ---- File buffer ------------------------------------------------------------

void SIM_LoadFileBuffer::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  position = 0;
  mark = 0;
}

bool SIM_LoadFileBuffer::Load(const char* path) {
  Release();
  std::string bytes;
  if (!GFile::ReadWholeFile(path, &bytes, nullptr)) return false;
  Assign(std::move(bytes));
  return true;
}

void SIM_LoadFileBuffer::Release() {
  std::string().swap(bytes_);
  position = 0;
  mark = 0;
}

char SIM_LoadFileBuffer::GetChar() {
  if (position >= Size()) return '\0';
  return bytes_[position++];
}

// ---- The check --------------------------------------------------------------

bool SIM_LoadGame::CheckFile(const std::string& bytes, std::string* reason, int32_t* line) {
  return CheckBytes(bytes, reason, line, nullptr);
}

bool SIM_LoadGame::CheckBytes(const std::string& bytes, std::string* reason, int32_t* line,
                              std::vector<RecordSpan>* records, bool* campaign) {
  *line = 0;
  if (records != nullptr) records->clear();
  if (bytes.empty()) {
    *reason = "empty file";
    return false;
  }
  if (bytes.size() > kMaxSaveFileBytes) {
    *reason = "file too large";
    return false;
  }
  ScannedSave scan;
  scan.records = records;
  int32_t place = -1;
  const int32_t size = static_cast<int32_t>(bytes.size());
  if (!ScanTags(bytes, &scan, reason, &place) || !CheckSectionOrder(scan, size, reason, &place) ||
      !CheckCounts(scan, reason, &place)) {
    *line = LineAt(bytes, place);
    if (records != nullptr) records->clear();
    return false;
  }
  // Where the spans cannot stand for the reader's own search, it searches.
  if (records != nullptr && scan.nestsItsOwnName) records->clear();
  if (campaign != nullptr) *campaign = HoldsCampaignSection(scan);
  reason->clear();
  return true;
}

// ---- Reader primitives ------------------------------------------------------

SIM_LoadGame::SIM_LoadGame() : lookups_(new SIM_LoadLookups()) {}
SIM_LoadGame::~SIM_LoadGame() = default;

void SIM_LoadGame::Assign(std::string bytes) {
  buffer_.Assign(std::move(bytes));
  recordEnds_.clear();
  records_.clear();
  reportedMissing_.clear();
  lookups_->Clear();
  valueCutReported_ = false;
  checked_ = false;
  campaignLeftOut_ = false;
  value_.clear();
}

bool SIM_LoadGame::AssignChecked(std::string bytes, std::string* reason, int32_t* line) {
  Assign(std::move(bytes));
  checked_ = CheckBytes(buffer_.Bytes(), reason, line, &records_);
  return checked_;
}

int32_t SIM_LoadGame::Limit() const {
  return recordEnds_.empty() ? buffer_.Size() : recordEnds_.back();
}

void SIM_LoadGame::ReportMissing(const char* tag) {
  if (!reportedMissing_.insert(tag).second) return;
  TalmericErrorF(__FILE__, __LINE__, "missing tag: %s", tag);
}

bool SIM_LoadGame::Seek(const char* tag, bool optional) {
  const std::string& bytes = buffer_.Bytes();
  const int32_t limit = Limit();
  const size_t tagLength = std::strlen(tag);
  int32_t at = buffer_.position;
  if (checked_ && tagLength < kMaxTagLength) {
    // Each "<" is a tag's start and its name runs to the next ">": the name
    // is compared in place.
    const char* data = bytes.data();
    while (at < limit) {
      const char* lt = FindByte(bytes, at, limit, '<');
      if (lt == nullptr) break;
      const int32_t open = static_cast<int32_t>(lt - data);
      const int32_t close = open + 1 + static_cast<int32_t>(tagLength);
      if (close < limit && data[close] == '>' && std::memcmp(lt + 1, tag, tagLength) == 0) {
        buffer_.position = close + 1;
        return true;
      }
      at = open + 1;
    }
    if (!optional) ReportMissing(tag);
    return false;
  }
  while (at < limit) {
    const char* lt = FindByte(bytes, at, limit, '<');
    if (lt == nullptr) break;
    const int32_t open = static_cast<int32_t>(lt - bytes.data());
    int32_t nameStart = 0;
    int32_t nameLength = 0;
    if (!TagAt(bytes, open, limit, &nameStart, &nameLength)) {
      at = open + 1;
      continue;
    }
    if (static_cast<size_t>(nameLength) == tagLength &&
        bytes.compare(nameStart, nameLength, tag) == 0) {
      buffer_.position = nameStart + nameLength + 1;
      return true;
    }
    at = nameStart + nameLength + 1;
  }
  if (!optional) ReportMissing(tag);
  return false;
}

bool SIM_LoadGame::LoadVar(const char* name) {
  value_.clear();
  if (!Seek(name, false)) return false;
  const std::string& bytes = buffer_.Bytes();
  const int32_t limit = Limit();
  const char* lt = FindByte(bytes, buffer_.position, limit, '<');
  const int32_t end = lt != nullptr ? static_cast<int32_t>(lt - bytes.data()) : limit;
  const size_t length = static_cast<size_t>(end - buffer_.position);
  size_t kept = length;
  if (length > kMaxValueLength) {
    kept = Utf8CutLength(bytes.data() + buffer_.position, length, kMaxValueLength);
    if (!valueCutReported_) {
      valueCutReported_ = true;
      TalmericErrorF(__FILE__, __LINE__, "Save value too long, cut: %s", name);
    }
  }
  value_.assign(bytes, buffer_.position, kept);
  buffer_.position = end;
  // The closing tag is nearly always the next one: "</name>" at the value's end.
  const size_t nameLength = std::strlen(name);
  const int32_t close = end + 2 + static_cast<int32_t>(nameLength);
  if (nameLength < kMaxTagLength && close < limit && bytes[end + 1] == '/' && bytes[close] == '>' &&
      std::memcmp(bytes.data() + end + 2, name, nameLength) == 0) {
    buffer_.position = close + 1;
    return true;
  }
  std::string closing = "/";
  closing += name;
  return Seek(closing.c_str(), false);
}

void SIM_LoadGame::LoadFloat(float* out, const char* name) {
  LoadVar(name);
  *out = ParseFloat(value_.data(), value_.size());
}

int32_t SIM_LoadGame::LoadInt(int32_t* out, const char* name) {
  LoadVar(name);
  *out = ParseInt(value_.data(), value_.size());
  return *out;
}

void SIM_LoadGame::LoadString(std::string* out, const char* name) {
  LoadVar(name);
  size_t length = value_.size();
  while (length > 0 &&
         (value_[length - 1] == ' ' || value_[length - 1] == '\r' || value_[length - 1] == '\n')) {
    --length;
  }
  out->assign(value_, 0, length);
}

void SIM_LoadGame::LoadHistory(SIM_Neuron* neuron, const std::string& name) {
  LoadVar(name.c_str());
  int32_t i = 0;
  ForEachNumber(
      value_.data(), value_.size(), [neuron, &i](float value) { neuron->SetHistory(i++, value); },
      SIM_Neuron::kHistorySize);
}

void SIM_LoadGame::LoadActiveHistory(SIM_Neuron* neuron, const std::string& name) {
  LoadVar(name.c_str());
  int32_t i = 0;
  ForEachEntry(
      value_,
      [neuron, &i](const char* text, size_t length) {
        neuron->SetActiveHistory(i++, ParseInt(text, length) != 0);
      },
      SIM_Neuron::kHistorySize);
}

void SIM_LoadGame::LoadNeuronState(SIM_Neuron* neuron, const std::string& name) {
  if (!HasElement(name.c_str())) return;
  float value = 0.0f;
  LoadFloat(&value, name.c_str());
  neuron->SetValue(value);
  LoadHistory(neuron, name + "_hist");
  LoadActiveHistory(neuron, name + "_activehist");
  neuron->UpdateOutputs();
}

int32_t SIM_LoadGame::LoadFloatList(float* out, int32_t count, const char* name, bool zeroRest) {
  LoadVar(name);
  int32_t i = 0;
  const int32_t read = ForEachNumber(
      value_.data(), value_.size(), [out, &i](float value) { out[i++] = value; }, count);
  if (zeroRest)
    for (int32_t i = read; i < count; ++i) out[i] = 0.0f;
  return read;
}

int32_t SIM_LoadGame::LoadIntList(int32_t* out, int32_t count, const char* name, bool zeroRest) {
  LoadVar(name);
  int32_t i = 0;
  const int32_t read = ForEachEntry(
      value_, [out, &i](const char* text, size_t length) { out[i++] = ParseInt(text, length); },
      count);
  if (zeroRest)
    for (int32_t i = read; i < count; ++i) out[i] = 0;
  return read;
}

int32_t SIM_LoadGame::CurrentLine() const {
  const std::string& bytes = buffer_.Bytes();
  const int32_t at = std::min(buffer_.position, buffer_.Size());
  return 1 + CountNewlines(bytes.data(), bytes.data() + at);
}

void SIM_LoadGame::ReportUnknown(const char* message, const std::string& name) {
  if (!lookups_->FirstReport(message, name)) return;
  GContentScope where(
      saveName_.empty() ? std::string("saved game") : SIM_SaveGame::SavePath(saveName_),
      CurrentLine());
  TalmericAssert(false, __FILE__, __LINE__, "%s", message);
}

void SIM_LoadGame::ReportUnknownContent(const char* message, const std::string& name) {
  if (!campaignLeftOut_) {
    ReportUnknown(message, name);
    return;
  }
  if (!lookups_->FirstReport(message, name)) return;
  GetDebug()->Debug("Saved [%s] left out with the campaign (%s, line %d)", name.c_str(), message,
                    CurrentLine());
}

bool SIM_LoadGame::HasElement(const char* name) {
  const int32_t at = buffer_.position;
  const bool found = Seek(name, true);
  buffer_.position = at;
  return found;
}

bool SIM_LoadGame::CheckNextTag(const char* tag) {
  Checkpoint();
  const bool found = LoadNextTag();
  Revert();
  return found && value_ == tag;
}

bool SIM_LoadGame::LoadNextTag() {
  value_.clear();
  const std::string& bytes = buffer_.Bytes();
  const int32_t limit = Limit();
  int32_t at = buffer_.position;
  while (at < limit) {
    const char* lt = FindByte(bytes, at, limit, '<');
    if (lt == nullptr) break;
    const int32_t open = static_cast<int32_t>(lt - bytes.data());
    int32_t nameStart = 0;
    int32_t nameLength = 0;
    if (TagAt(bytes, open, limit, &nameStart, &nameLength)) {
      value_.assign(bytes, nameStart, nameLength);
      buffer_.position = nameStart + nameLength + 1;
      return true;
    }
    at = open + 1;
  }
  buffer_.position = limit;
  return false;
}

bool SIM_LoadGame::EnterRecord(const char* tag, bool optional) {
  if (!Seek(tag, optional)) return false;
  const int32_t inside = buffer_.position;
  int32_t end = Limit();
  // The check found where the record closes: the closing tag the search
  // below would find first, as no record nests inside one of its name.
  const auto span = std::lower_bound(
      records_.begin(), records_.end(), inside,
      [](const RecordSpan& record, int32_t place) { return record.inside < place; });
  if (checked_ && span != records_.end() && span->inside == inside && span->end <= end) {
    end = span->end;
  } else if (checked_) {
    // The closing tag as text: in a checked file no text between tags holds
    // a "<", so its first appearance is the tag the scan would find.
    std::string closing = "</";
    closing += tag;
    closing += '>';
    const std::string_view within(buffer_.Bytes().data() + inside,
                                  static_cast<size_t>(std::max(0, end - inside)));
    const size_t found = within.find(closing);
    if (found != std::string_view::npos) end = inside + static_cast<int32_t>(found);
  } else {
    std::string closing = "/";
    closing += tag;
    if (Seek(closing.c_str(), true)) {
      end = buffer_.position - static_cast<int32_t>(closing.size()) - 2;
    }
  }
  buffer_.position = inside;
  recordEnds_.push_back(end);
  return true;
}

void SIM_LoadGame::LeaveRecord() {
  if (recordEnds_.empty()) return;
  const int32_t end = recordEnds_.back();
  recordEnds_.pop_back();
  buffer_.position = end;
  // Past the closing tag itself.
  const char* gt = FindByte(buffer_.Bytes(), end, Limit(), '>');
  buffer_.position =
      gt != nullptr ? static_cast<int32_t>(gt - buffer_.Bytes().data()) + 1 : Limit();
}

void SIM_LoadGame::LoadEmptySection(const char* tag, bool optional) {
  if (EnterRecord(tag, optional)) LeaveRecord();
}

// ---- Hash table -------------------------------------------------------------

void SIM_LoadGame::AddHash(const std::string& name, int32_t index) { hashes_.emplace(index, name); }

std::string SIM_LoadGame::HashToText(int32_t index) const {
  const auto found = hashes_.find(index);
  if (found != hashes_.end()) return found->second;
  TalmericError("Save hash not found", __FILE__, __LINE__);
  return std::string();
}

void SIM_LoadGame::LoadHashes() {
  hashes_.clear();
  if (!EnterRecord("hashtable", false)) return;
  LoadVar("hashes");
  const std::string list = value_;
  size_t start = 0;
  while (start < list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = list.substr(start, comma - start);
    start = comma + 1;
    if (start > list.size()) break;
    comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    AddHash(name, StringToIntC(list.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  LeaveRecord();
}

// ---- Loading ----------------------------------------------------------------

bool SIM_LoadGame::OpenSavedFile(const std::string& name) {
  buffer_.Release();
  if (!SIM_SaveGame::IsValidSaveName(name) || SIM_SaveGame::SaveFolder().empty()) {
    ReportFailedLoad(name, "Failed to open save game", 0);
    return false;
  }
  const std::string path = SIM_SaveGame::SavePath(name);
  // A file too large to be a save is refused before it is read into memory.
  std::error_code sizeError;
  const uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > kMaxSaveFileBytes) {
    ReportFailedLoad(name, "file too large", 0);
    return false;
  }
  std::string bytes;
  bool missing = false;
  if (!GFile::ReadWholeFile(path, &bytes, &missing)) {
    ReportFailedLoad(name, missing ? "Failed to open save game" : "Failed to read in file data", 0);
    return false;
  }
  Assign(std::move(bytes));
  return true;
}

void SIM_LoadGame::LoadGameData() {
  size_t count = 0;
  const SIM_SaveSection* sections = SIM_SaveSections(&count);
  for (size_t i = 0; i < count; ++i) {
    if (sections[i].load == nullptr) continue;
    GetDebug()->DebugOut(sections[i].loadDebugLine);
    (this->*sections[i].load)();
  }
  GetDebug()->DebugOut("Finishing Load");
}

bool SIM_LoadGame::ProcessGameLoad() {
  campaignLeftOut_ = false;
  if (!OpenSavedFile(saveName_)) return false;
  std::string reason;
  int32_t line = 0;
  bool campaign = false;
  // Nothing of the running game changes before the whole file passes.
  if (!CheckBytes(buffer_.Bytes(), &reason, &line, &records_, &campaign)) {
    ReportFailedLoad(saveName_, reason.c_str(), line);
    buffer_.Release();
    return false;
  }
  // The saved mission becomes current before the game is let go, so the
  // data files are read under it even from the main menu. A file of a
  // mission this game does not know is refused: every later look at the
  // current mission would find none.
  const std::string missionName = SavedMissionName();
  SIM_MissionManager* missions = SIM_GetMissions();
  missions->LoadMissions();
  SIM_Mission* mission = missions->FindByName(missionName);
  if (mission == nullptr) {
    ReportFailedLoad(saveName_, ("unknown mission [" + missionName + "]").c_str(), 0);
    buffer_.Release();
    return false;
  }
  missions->SetCurrent(mission);
  checked_ = true;
  GetDebug()->DebugOut("Debug::ProcessGameLoad");
  // A save of a game played with the campaign, read after its add-on was
  // switched off, is read as the writer would have written it with the
  // campaign off: no pledge, fund, perception, stunt or campaign report item
  // comes back.
  campaignLeftOut_ = campaign && !SIM_GameState::IsCampaignOn();
  if (campaignLeftOut_)
    GetDebug()->DebugOut("Debug::The campaign is off: its sections are left out");
  {
    // What the load draws to build the game afresh moves nothing of the
    // random sequences; the file's own are put back after.
    GRandomKeeper keepRandom;
    value_.clear();
    GetDebug()->DebugOut("Debug::Releasing gameplay...");
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    gameplay->Release();
    GetDebug()->DebugOut("Debug::preloading gameplay...");
    gameplay->PreLoadGame();
    GetDebug()->DebugOut("Debug::LoadingGameData");
    LoadGameData();
    gameplay->PostLoadGame();
    buffer_.Release();
    checked_ = false;
  }
  PutBackRandomState();
  return true;
}

// A save from before the sequences were kept leaves them where this
// process has them, as such a save always loaded; so does one whose state
// is refused, said once.
void SIM_LoadGame::PutBackRandomState() {
  const bool refused =
      randomRefused_ || (savedRandom_ && !GRandom::SetSimulationState(*savedRandom_));
  if (refused) {
    TalmericWarningF(__FILE__, __LINE__,
                     "%s: the saved random state is refused; the game draws on from this "
                     "process's",
                     SIM_SaveGame::SavePath(saveName_).c_str());
  }
  savedRandom_.reset();
  randomRefused_ = false;
}

std::string SIM_LoadGame::SavedMissionName() {
  std::string name;
  if (EnterRecord("mission", true)) {
    if (Seek("name", true)) {
      const std::string& bytes = buffer_.Bytes();
      const char* lt = FindByte(bytes, buffer_.position, Limit(), '<');
      const int32_t end = lt != nullptr ? static_cast<int32_t>(lt - bytes.data()) : Limit();
      name.assign(bytes, buffer_.position, static_cast<size_t>(end - buffer_.position));
      while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\n'))
        name.pop_back();
    }
    LeaveRecord();
  }
  buffer_.position = 0;
  buffer_.mark = 0;
  recordEnds_.clear();
  return name;
}

bool SIM_LoadGame::LoadGame(const std::string& name) {
  // A running job may be a load reading the name: it changes only when no
  // job runs (and the request is then refused).
  if (!SIM_GetThreadManager()->IsThreadRunning()) saveName_ = name;
  return SIM_Gameplay::StartLoadingScreenJob(kLoadJob, LoadGameThread, nullptr, EndLoadFunc,
                                             PostLoadFunc, SIM_Gameplay::GAMEOBJECTS_REPLACED);
}

int SIM_LoadGame::LoadGameThread(void*) {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  threads->SetJobReady(false);
  SIM_LoadGame* reader = SIM_GetLoadGame();
  reader->lastLoadSucceeded_ = reader->ProcessGameLoad();
  {
    // The faces and the flag move nothing of the sequences the game read
    // back draws on.
    GRandomKeeper keepRandom;
    // A refused file left the game as it was: its faces and flag stand.
    if (reader->lastLoadSucceeded_) {
      // The mark is not saved: the game read back starts with none, never
      // with the one the game before left (the turn's autosave, read back
      // here, is not this job and keeps its turn's mark).
      SIM_GetCampaignPresenter()->ClearManifestoPendingView();
      SIM_GetPortraitManager()->PreCacheMinisters();
      const SIM_Mission* mission = SIM_GetMissions()->GetCurrentOrNull();
      if (mission != nullptr) {
        SIM_Presenter* screens = SIM_GetPresenter();
        screens->LockRenderer(__FILE__, __LINE__);
        screens->SetFlag(mission->GetFlag());
        screens->UnlockRenderer();
      }
    }
  }
  threads->SetJobFinished();
  // Touches nothing of the game: the main thread may be ending the job.
  GetDebug()->DebugOut("Finished load game thread...");
  return 0;
}

void SIM_LoadGame::EndLoadFunc(uintptr_t) {
  const SIM_LoadGame* reader = SIM_GetLoadGame();
  if (!reader->lastLoadSucceeded_) return;
  SIM_Gameplay* gameplay = SIM_GetGameplay();
  const bool electionDue = SIM_GetElections()->GetTurnsUntilElection() <= 0;
  // Saved before the first turn ended: no quarter was played to report on,
  // so the player meets the briefing the new game opened (its welcome walk
  // was offered when the game began and is not started again).
  const bool atStart = !electionDue && gameplay->GetCurrentTurn() == 0;
  if (electionDue) {
    // The count is play: it draws as the election of a game never saved.
    SIM_GetElections()->ProcessElection();
  } else if (!atStart) {
    // Made again for the game read back: its wordings have a generator of
    // their own, so the turns that follow draw as they would have.
    SIM_GetReports()->GenerateReport();
    SIM_GetMainScreenPresenter()->OpenQuarterlyReport();
  }
  gameplay->RebuildGUI();
  // Over the map, as a new game opens it.
  if (atStart) SIM_GetMenusPresenter()->OpenStartScreen();
  // Last, so the notice stands above what the load opened.
  if (reader->campaignLeftOut_) SIM_GetSavesPresenter()->ShowCampaignLeftOut();
}

void SIM_LoadGame::PostLoadFunc(uintptr_t) {
  SIM_Presenter* screens = SIM_GetPresenter();
  screens->InitiateTransition();
  screens->SetGameMode(SIM_GetSimulation()->IsInitialised() ? SIM_Presenter::GAMEMODE_GAME
                                                            : SIM_Presenter::GAMEMODE_MAINMENU);
}

bool SIM_LoadGame::AutoLoad() {
  SIM_LoadGame* reader = SIM_GetLoadGame();
  reader->SetSaveName(SIM_SaveGame::kAutoSaveName);
  return reader->ProcessGameLoad();
}

std::string SIM_LoadGame::LoadDateFromFile(const std::string& name) {
  if (!SIM_SaveGame::IsValidSaveName(name) || SIM_SaveGame::SaveFolder().empty())
    return std::string();
  FILE* file = std::fopen(SIM_SaveGame::SavePath(name).c_str(), "rb");
  if (file == nullptr) return std::string();
  std::string head(kDateLookupBytes, '\0');
  head.resize(std::fread(&head[0], 1, head.size(), file));
  std::fclose(file);
  const size_t start = head.find("<date>");
  if (start == std::string::npos) return std::string();
  const size_t from = start + 6;
  const size_t end = head.find("</date>", from);
  if (end == std::string::npos) return std::string();
  return head.substr(from, end - from);
}

SIM_LoadGame* SIM_GetLoadGame() {
  static SIM_LoadGame reader;
  return &reader;
}
