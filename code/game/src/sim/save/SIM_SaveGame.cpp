#include "SIM_SaveGame.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GSettings.h"
#include "PlatformCore.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_Presenter.h"
#include "SIM_SaveSections.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

std::string gFixedDate;

const char kSaveJob[] = "Save Game";

// The shortest of the two forms that reads back as the same float.
bool ReadsBackAs(const char* text, size_t length, float value) {
  return SIM_LoadGame::ParseFloat(text, length) == value;
}

constexpr double kTwoTo52 = 4503599627370496.0;

// The whole number nearest to the value, ties to even, as the fixed form
// rounds: below 2^52 adding 2^52 leaves no bits below the point, and the
// addition itself rounds so; at and above it the value is whole already.
double NearestWhole(double value) {
  const double size = std::fabs(value);
  if (!(size < kTwoTo52)) return value;
  const double rounded = (size + kTwoTo52) - kTwoTo52;
  return std::copysign(rounded, value);
}

// Whether the designed form (the value rounded to `decimals` places) reads
// back as the value, told without writing and reading it: 1 yes, 0 no, -1
// too close to tell. A float times a power of ten up to 10^8 is exact in a
// double, and so is its distance to the nearest whole number; the designed
// text reads back when that distance is below half the gap to the
// neighbouring floats (scaled alike). A save writes some 200000 numbers, and
// this spares a read of nearly every one.
int DesignedFormReadsBack(float value, int decimals) {
  static const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals < 0 || decimals > 8) return -1;
  const double scale = kPowersOfTen[decimals];
  const double scaled = static_cast<double>(value) * scale;
  const double off = std::fabs(scaled - NearestWhole(scaled));
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  const int32_t field = static_cast<int32_t>((bits >> 23) & 0xffu);
  const bool powerOfTwo = (bits & 0x7fffffu) == 0;
  // Half the gap to the floats either side, as powers of two: 2^-150 among
  // the smallest floats; below a power of two the gap is half as wide.
  const int32_t above = field == 0 ? -150 : field - 151;
  const int32_t below = field > 1 && powerOfTwo ? above - 1 : above;
  auto power = [](int32_t exponent) {
    const uint64_t raw = static_cast<uint64_t>(exponent + 1023) << 52;
    double result;
    std::memcpy(&result, &raw, sizeof(result));
    return result;
  };
  if (off < scale * power(below)) return 1;
  if (off > scale * power(above)) return 0;
  return -1;
}

// The value rounded to `decimals` places (0 to 8), in the fixed form
// printf's "%.*f" gives it, written straight from the scaled whole number:
// the float times a power of ten up to 10^8 is exact in a double, and
// rounding it to the nearest whole number, ties to even, is the rounding the
// fixed form makes. Its length, or 0 when the scaled value is too large for
// a whole number of 64 bits to hold (the caller formats those the long way).
size_t DesignedForm(float value, int decimals, char* buffer) {
  static const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  static const uint64_t kWholePowers[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
  if (decimals < 0 || decimals > 8) return 0;
  const double scaled = std::fabs(static_cast<double>(value) * kPowersOfTen[decimals]);
  if (!(scaled < kTwoTo52)) return 0;
  const uint64_t whole = static_cast<uint64_t>(NearestWhole(scaled));
  char* out = buffer;
  if (std::signbit(value)) *out++ = '-';
  const uint64_t power = kWholePowers[decimals];
  out = std::to_chars(out, buffer + SIM_SaveGame::kFloatTextBytes, whole / power).ptr;
  if (decimals > 0) {
    *out++ = '.';
    uint32_t fraction = static_cast<uint32_t>(whole % power);
    int i = decimals;
    for (; i >= 2; i -= 2) {
      const uint32_t pair = fraction % 100;
      fraction /= 100;
      out[i - 1] = static_cast<char>('0' + pair % 10);
      out[i - 2] = static_cast<char>('0' + pair / 10);
    }
    if (i == 1) out[0] = static_cast<char>('0' + fraction);
    out += decimals;
  }
  return static_cast<size_t>(out - buffer);
}

}  // namespace

SIM_SaveGame::SIM_SaveGame() = default;
SIM_SaveGame::~SIM_SaveGame() = default;

std::string SIM_SaveGame::FormatFloat(float value, int decimals) {
  char buffer[kFloatTextBytes];
  return std::string(buffer, FormatFloatInto(value, decimals, buffer));
}

size_t SIM_SaveGame::FormatFloatInto(float value, int decimals, char* buffer) {
  if (!std::isfinite(value)) value = 0.0f;
  if (value == 0.0f) value = 0.0f;  // no "-0"
  const int known = DesignedFormReadsBack(value, decimals);
  if (known != 0) {
    size_t length = DesignedForm(value, decimals, buffer);
    if (length == 0) {
      auto designed = std::to_chars(buffer, buffer + kFloatTextBytes, static_cast<double>(value),
                                    std::chars_format::fixed, decimals);
      if (designed.ec == std::errc()) length = static_cast<size_t>(designed.ptr - buffer);
    }
    if (length != 0 && (known == 1 || ReadsBackAs(buffer, length, value))) return length;
  }
  // The shortest fixed text that reads back. No decimal of `decimals` places
  // or fewer does (the nearest one would), so it is the nearest decimal of
  // the fewest places beyond that which lies inside the float's rounding
  // interval. Told quickly where that interval is the same width either side
  // (not at a power of two) and whole numbers are still apart (below 2^23);
  // a value too close to the interval's edge to tell goes the long way.
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  if (decimals >= 0 && (bits & 0x7fffffu) != 0 && std::fabs(value) < 8388608.0f) {
    for (int places = decimals + 1; places <= 8; ++places) {
      const int reads = DesignedFormReadsBack(value, places);
      if (reads < 0) break;
      if (reads == 1) {
        const size_t length = DesignedForm(value, places, buffer);
        if (length != 0) return length;
        break;
      }
    }
  }
  auto shortest = std::to_chars(buffer, buffer + kFloatTextBytes, value, std::chars_format::fixed);
  if (shortest.ec != std::errc()) {
    buffer[0] = '0';
    return 1;
  }
  return static_cast<size_t>(shortest.ptr - buffer);
}

void SIM_SaveGame::AppendFloat(std::string* text, float value, int decimals) {
  char buffer[kFloatTextBytes];
  text->append(buffer, FormatFloatInto(value, decimals, buffer));
}

void SIM_SaveGame::AppendInt(std::string* text, int32_t value) {
  char buffer[16];
  text->append(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

// ---- Names and places -------------------------------------------------------

bool SIM_SaveGame::IsValidSaveName(const std::string& name) {
  if (name.empty() || name.size() > kMaxSaveNameBytes) return false;
  if (name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string SIM_SaveGame::SaveFolder() { return GetSettings()->SaveGameFolder(); }

std::string SIM_SaveGame::SavePath(const std::string& name) {
  return SaveFolder() + "/" + name + ".xml";
}

// ---- Output -----------------------------------------------------------------

void SIM_SaveGame::BeginText() {
  pending_.clear();
  valueCutReported_ = false;
}

void SIM_SaveGame::Write(const char* data, size_t size) {
  pending_.append(data, size);
  if (file_ != nullptr && pending_.size() >= kSaveStreamBuffer) Flush();
}

void SIM_SaveGame::Flush() {
  if (file_ == nullptr || pending_.empty()) return;
  file_->Append(pending_);
  pending_.clear();
}

// ---- Writer primitives ------------------------------------------------------

void SIM_SaveGame::SaveString(const char* text) {
  Write(text, std::strlen(text));
  Write("\n", 1);
}

void SIM_SaveGame::SaveKeyValue(const char* name, const char* text) {
  // The reader's value ends at the first "<"; what follows would be lost
  // and would break the line's closing tag, so it is not written.
  size_t length = std::strcspn(text, "<");
  if (length > SIM_LoadGame::kMaxValueLength) {
    length = Utf8CutLength(text, length, SIM_LoadGame::kMaxValueLength);
    if (!valueCutReported_) {
      valueCutReported_ = true;
      TalmericErrorF(__FILE__, __LINE__, "Save value too long, cut: %s", name);
    }
  }
  const size_t nameLength = std::strlen(name);
  // Most lines are short: put together here and written at once.
  char line[256];
  if (2 * nameLength + length + 6 <= sizeof(line)) {
    char* out = line;
    *out++ = '<';
    std::memcpy(out, name, nameLength);
    out += nameLength;
    *out++ = '>';
    std::memcpy(out, text, length);
    out += length;
    *out++ = '<';
    *out++ = '/';
    std::memcpy(out, name, nameLength);
    out += nameLength;
    *out++ = '>';
    *out++ = '\n';
    Write(line, static_cast<size_t>(out - line));
    return;
  }
  Write("<", 1);
  Write(name, nameLength);
  Write(">", 1);
  Write(text, length);
  Write("</", 2);
  Write(name, nameLength);
  Write(">\n", 2);
}

void SIM_SaveGame::SaveKeyValue(const char* name, const std::string& text) {
  SaveKeyValue(name, text.c_str());
}

void SIM_SaveGame::SaveKeyValue(const char* name, float value) {
  char buffer[kFloatTextBytes + 1];
  buffer[FormatFloatInto(value, kFloatDecimals, buffer)] = '\0';
  SaveKeyValue(name, buffer);
}

void SIM_SaveGame::SaveKeyValue(const char* name, int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  *result.ptr = '\0';
  SaveKeyValue(name, buffer);
}

void SIM_SaveGame::SaveHistory(const SIM_Neuron* neuron, const std::string& name) {
  std::string list;
  list.reserve(SIM_Neuron::kHistorySize * 8);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    AppendFloat(&list, neuron->GetHistory(i), kHistoryDecimals);
    list += ',';
  }
  SaveKeyValue(name.c_str(), list);
}

void SIM_SaveGame::SaveActiveHistory(const SIM_Neuron* neuron, const std::string& name) {
  std::string list;
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i)
    list += neuron->GetActiveHistory(i) ? "1," : "0,";
  SaveKeyValue(name.c_str(), list);
}

void SIM_SaveGame::SaveNeuronState(const SIM_Neuron* neuron, const std::string& name) {
  SaveKeyValue(name.c_str(), neuron->GetValue());
  SaveHistory(neuron, name + "_hist");
  SaveActiveHistory(neuron, name + "_activehist");
}

void SIM_SaveGame::SaveFloatList(const char* name, const float* values, int32_t count,
                                 int decimals) {
  std::string list;
  for (int32_t i = 0; i < count; ++i) {
    AppendFloat(&list, values[i], decimals);
    list += ',';
  }
  SaveKeyValue(name, list);
}

void SIM_SaveGame::SaveIntList(const char* name, const int32_t* values, int32_t count) {
  std::string list;
  for (int32_t i = 0; i < count; ++i) {
    AppendInt(&list, values[i]);
    list += ',';
  }
  SaveKeyValue(name, list);
}

void SIM_SaveGame::AddHash(const std::string& name) {
  hashes_.push_back({name, hashCounter_});
  indexByName_.emplace(name, hashCounter_);
  nameByIndex_.emplace(hashCounter_, name);
  ++hashCounter_;
}

int32_t SIM_SaveGame::TextToHash(const std::string& name) const {
  const auto found = indexByName_.find(name);
  if (found != indexByName_.end()) return found->second;
  TalmericError("Save hash not found", __FILE__, __LINE__);
  return -1;
}

std::string SIM_SaveGame::HashToText(int32_t index) const {
  const auto found = nameByIndex_.find(index);
  if (found != nameByIndex_.end()) return found->second;
  TalmericError("Save hash not found", __FILE__, __LINE__);
  return std::string();
}

// ---- Header and hash table --------------------------------------------------

std::string SIM_SaveGame::DateText() {
  if (!gFixedDate.empty()) return gFixedDate;
  const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), "%d/%d/%d (DD-MM-YYYY) - %d:%d", now.Day, now.Month,
                now.Year, now.Hour, now.Minute);
  return buffer;
}

void SIM_SaveGame::SetFixedDate(const std::string& date) { gFixedDate = date; }

void SIM_SaveGame::SaveHeader() {
  SaveString("<header>");
  SaveKeyValue("version", GetSettings()->VersionText());
  SaveString("</header>");
  SaveString("<load_data>");
  SaveKeyValue("date", DateText());
  SaveString("</load_data>");
}

void SIM_SaveGame::SaveHashes() {
  hashCounter_ = 0;
  hashes_.clear();
  indexByName_.clear();
  nameByIndex_.clear();
  SaveString("<hashtable>");
  std::string text;
  SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t i = 0; i < voters->GetVoterTypeCount(); ++i) {
    const SIM_VoterType* type = voters->GetVoterType(i);
    if (type == nullptr) continue;
    text += type->GetName();
    text += ',';
    text += std::to_string(hashCounter_);
    text += ',';
    AddHash(type->GetName());
  }
  SaveKeyValue("hashes", text);
  SaveString("</hashtable>");
}

void SIM_SaveGame::SaveEmptySection(const char* tag) {
  std::string line = "<";
  line += tag;
  line += '>';
  SaveString(line.c_str());
  line.insert(1, "/");
  SaveString(line.c_str());
}

void SIM_SaveGame::SaveAllSections() {
  size_t count = 0;
  const SIM_SaveSection* sections = SIM_SaveSections(&count);
  for (size_t i = 0; i < count; ++i) (this->*sections[i].save)();
  SaveString("</xml>");
}

// ---- Saving -----------------------------------------------------------------

bool SIM_SaveGame::SaveGame(const std::string& name) {
  saveName_ = name;
  if (!IsValidSaveName(name) || SaveFolder().empty()) {
    TalmericError("Failed to open save game file", __FILE__, __LINE__);
    return false;
  }
  MakeFolderPath(SaveFolder().c_str(), nullptr);
  GAtomicWriter writer;
  if (!writer.Open(SavePath(name))) {
    TalmericError("Failed to open save game file", __FILE__, __LINE__);
    return false;
  }
  GetDebug()->DebugOut("Save file buffer set");
  file_ = &writer;
  BeginText();
  pending_.reserve(kSaveStreamBuffer);
  SaveAllSections();
  Flush();
  file_ = nullptr;
  std::string().swap(pending_);
  if (!writer.Commit()) {
    TalmericError("Failed to write save game file", __FILE__, __LINE__);
    return false;
  }
  GetDebug()->DebugOut("Save file writing complete");
  return true;
}

bool SIM_SaveGame::MultithreadSaveGame(const std::string& name) {
  // A running job may be a save reading the name: it changes only when no
  // job runs (and the request is then refused).
  if (!SIM_GetThreadManager()->IsThreadRunning()) saveName_ = name;
  return SIM_Gameplay::StartLoadingScreenJob(kSaveJob, SaveGameThread, nullptr, nullptr,
                                             SIM_LoadGame::PostLoadFunc);
}

int SIM_SaveGame::SaveGameThread(void*) {
  SIM_ThreadManager* threads = SIM_GetThreadManager();
  threads->SetJobReady(false);
  SIM_SaveGame* writer = SIM_GetSaveGame();
  writer->SaveGame(writer->saveName_);
  threads->SetJobFinished();
  return 0;
}

bool SIM_SaveGame::AutoSave() { return SIM_GetSaveGame()->SaveGame(kAutoSaveName); }

// Only a whole file is read back: reading an older one after a failed save
// would silently undo turns.
bool SIM_SaveGame::AutoSaveAndReload() {
  if (!AutoSave()) return false;
  GetDebug()->DebugOut("Debug::Autosave complete");
  if (SIM_LoadGame::AutoLoad()) GetDebug()->DebugOut("Debug::Autoload complete");
  return true;
}

SIM_SaveGame* SIM_GetSaveGame() {
  static SIM_SaveGame writer;
  return &writer;
}
