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

// The number formatter's steps are inlined into its quick path; the rare
// long way stays out of it.
#define SIM_SAVE_HOT inline __attribute__((always_inline))
#define SIM_SAVE_COLD __attribute__((noinline))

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

const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// 2^exponent as a double, for exponents a double holds in its normal range.
SIM_SAVE_HOT double PowerOfTwo(int32_t exponent) {
  const uint64_t raw = static_cast<uint64_t>(exponent + 1023) << 52;
  double result;
  std::memcpy(&result, &raw, sizeof(result));
  return result;
}

// Whether the designed form reads back as the value, from `off`, the
// distance of the value times `scale` (a power of ten up to 10^8, so the
// product is exact in a double) to its nearest whole number: 1 yes, 0 no,
// -1 too close to tell. The designed text reads back when that distance is
// below half the gap to the neighbouring floats (scaled alike).
SIM_SAVE_HOT int JudgeDesignedForm(float value, double scale, double off) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  const int32_t field = static_cast<int32_t>((bits >> 23) & 0xffu);
  const bool powerOfTwo = (bits & 0x7fffffu) == 0;
  // Half the gap to the floats either side, as powers of two: 2^-150 among
  // the smallest floats; below a power of two the gap is half as wide.
  const int32_t above = field == 0 ? -150 : field - 151;
  const int32_t below = field > 1 && powerOfTwo ? above - 1 : above;
  if (off < scale * PowerOfTwo(below)) return 1;
  if (off > scale * PowerOfTwo(above)) return 0;
  return -1;
}

// Whether the designed form (the value rounded to `decimals` places) reads
// back as the value, told without writing and reading it: 1 yes, 0 no, -1
// too close to tell. A save writes some 300000 numbers, and this spares a
// read of nearly every one.
int DesignedFormReadsBack(float value, int decimals) {
  if (decimals < 0 || decimals > 8) return -1;
  const double scale = kPowersOfTen[decimals];
  const double scaled = static_cast<double>(value) * scale;
  return JudgeDesignedForm(value, scale, std::fabs(scaled - NearestWhole(scaled)));
}

// "00" to "99": two digits a step.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

SIM_SAVE_HOT void PutPair(char* out, uint32_t pair) { std::memcpy(out, kDigitPairs + 2 * pair, 2); }

// A whole number in decimal, no leading zeros; the end of what was written.
char* PutWhole(char* out, uint64_t number) {
  if (number < 10) {
    *out = static_cast<char>('0' + number);
    return out + 1;
  }
  char digits[24];
  char* start = digits + sizeof(digits);
  while (number >= 100) {
    start -= 2;
    PutPair(start, static_cast<uint32_t>(number % 100));
    number /= 100;
  }
  if (number >= 10) {
    start -= 2;
    PutPair(start, static_cast<uint32_t>(number));
  } else {
    *--start = static_cast<char>('0' + number);
  }
  const size_t length = static_cast<size_t>(digits + sizeof(digits) - start);
  std::memcpy(out, start, length);
  return out + length;
}

// The scaled whole number as "<whole part>.<Places digits>" (no point for
// none); the end of what was written. The places are known when compiled,
// so the divisions become multiplications.
template <int Places>
SIM_SAVE_HOT char* PutFixedPlaces(char* out, uint64_t scaled) {
  constexpr uint64_t kPower = [] {
    uint64_t power = 1;
    for (int i = 0; i < Places; ++i) power *= 10;
    return power;
  }();
  uint32_t fraction;
  // Most scaled values fit 32 bits, where the divisions are cheaper (and
  // need no library call on 32-bit x86).
  if (scaled <= UINT32_MAX) {
    const uint32_t small = static_cast<uint32_t>(scaled);
    const uint32_t whole = small / static_cast<uint32_t>(kPower);
    if (whole < 10) {
      *out++ = static_cast<char>('0' + whole);
    } else {
      out = PutWhole(out, whole);
    }
    fraction = small % static_cast<uint32_t>(kPower);
  } else {
    out = PutWhole(out, scaled / kPower);
    fraction = static_cast<uint32_t>(scaled % kPower);
  }
  if constexpr (Places == 0) {
    return out;
  } else {
    *out++ = '.';
    char* end = out + Places;
    char* at = end;
    for (int i = Places; i >= 2; i -= 2) {
      at -= 2;
      PutPair(at, fraction % 100);
      fraction /= 100;
    }
    if constexpr (Places % 2 == 1) *--at = static_cast<char>('0' + fraction);
    return end;
  }
}

// The designed form from the value's scaled whole number (0 to 8 places);
// its length.
SIM_SAVE_HOT size_t PutFixed(bool negative, uint64_t scaled, int decimals, char* buffer) {
  char* out = buffer;
  if (negative) *out++ = '-';
  switch (decimals) {
    case 0:
      out = PutFixedPlaces<0>(out, scaled);
      break;
    case 1:
      out = PutFixedPlaces<1>(out, scaled);
      break;
    case 2:
      out = PutFixedPlaces<2>(out, scaled);
      break;
    case 3:
      out = PutFixedPlaces<3>(out, scaled);
      break;
    case 4:
      out = PutFixedPlaces<4>(out, scaled);
      break;
    case 5:
      out = PutFixedPlaces<5>(out, scaled);
      break;
    case 6:
      out = PutFixedPlaces<6>(out, scaled);
      break;
    case 7:
      out = PutFixedPlaces<7>(out, scaled);
      break;
    default:
      out = PutFixedPlaces<8>(out, scaled);
      break;
  }
  return static_cast<size_t>(out - buffer);
}

// The value rounded to `decimals` places (0 to 8), in the fixed form
// printf's "%.*f" gives it, written straight from the scaled whole number:
// the float times a power of ten up to 10^8 is exact in a double, and
// rounding it to the nearest whole number, ties to even, is the rounding the
// fixed form makes. Its length, or 0 when the scaled value is too large for
// a whole number of 64 bits to hold (the caller formats those the long way).
size_t DesignedForm(float value, int decimals, char* buffer) {
  if (decimals < 0 || decimals > 8) return 0;
  const double scaled = std::fabs(static_cast<double>(value) * kPowersOfTen[decimals]);
  if (!(scaled < kTwoTo52)) return 0;
  return PutFixed(std::signbit(value), static_cast<uint64_t>(NearestWhole(scaled)), decimals,
                  buffer);
}

// The shortest fixed text that reads back, for a value whose designed form
// does not. No decimal of `decimals` places or fewer does (the nearest one
// would), so it is the nearest decimal of the fewest places beyond that
// which lies inside the float's rounding interval. Told quickly where that
// interval is the same width either side (not at a power of two) and whole
// numbers are still apart (below 2^23); a value too close to the interval's
// edge to tell goes the long way.
SIM_SAVE_COLD size_t ShortestForm(float value, int decimals, char* buffer) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  if (decimals >= 0 && (bits & 0x7fffffu) != 0 && std::fabs(value) < 8388608.0f) {
    // Below 2^23 times 10^8 every scaled value is under 2^52.
    for (int places = decimals + 1; places <= 8; ++places) {
      const double scale = kPowersOfTen[places];
      const double size = std::fabs(static_cast<double>(value) * scale);
      const double whole = (size + kTwoTo52) - kTwoTo52;
      const int reads = JudgeDesignedForm(value, scale, std::fabs(size - whole));
      if (reads < 0) break;
      if (reads == 1) return PutFixed(value < 0.0f, static_cast<uint64_t>(whole), places, buffer);
    }
  }
  auto shortest = std::to_chars(buffer, buffer + SIM_SaveGame::kFloatTextBytes, value,
                                std::chars_format::fixed);
  if (shortest.ec != std::errc()) {
    buffer[0] = '0';
    return 1;
  }
  return static_cast<size_t>(shortest.ptr - buffer);
}

// The values the quick path leaves: no number, too large for it, or a
// designed form too close to tell.
SIM_SAVE_COLD size_t FormatFloatTheLongWay(float value, int decimals, char* buffer) {
  if (!std::isfinite(value)) value = 0.0f;
  if (value == 0.0f) value = 0.0f;  // no "-0"
  const int known = DesignedFormReadsBack(value, decimals);
  if (known != 0) {
    size_t length = DesignedForm(value, decimals, buffer);
    if (length == 0) {
      auto designed = std::to_chars(buffer, buffer + SIM_SaveGame::kFloatTextBytes,
                                    static_cast<double>(value), std::chars_format::fixed, decimals);
      if (designed.ec == std::errc()) length = static_cast<size_t>(designed.ptr - buffer);
    }
    if (length != 0 && (known == 1 || ReadsBackAs(buffer, length, value))) return length;
  }
  return ShortestForm(value, decimals, buffer);
}

// The tags around a value.
char* PutOpeningTag(char* out, const char* name, size_t nameLength) {
  *out++ = '<';
  std::memcpy(out, name, nameLength);
  out += nameLength;
  *out++ = '>';
  return out;
}

char* PutClosingTag(char* out, const char* name, size_t nameLength) {
  *out++ = '<';
  *out++ = '/';
  std::memcpy(out, name, nameLength);
  out += nameLength;
  *out++ = '>';
  *out++ = '\n';
  return out;
}

}  // namespace

SIM_SaveGame::SIM_SaveGame() = default;
SIM_SaveGame::~SIM_SaveGame() = default;

std::string SIM_SaveGame::FormatFloat(float value, int decimals) {
  char buffer[kFloatTextBytes];
  return std::string(buffer, FormatFloatInto(value, decimals, buffer));
}

size_t SIM_SaveGame::FormatFloatInto(float value, int decimals, char* buffer) {
  // Nearly every value: its scaled whole number found once, judged, and
  // written. No number fails the size test and goes the long way. A zero
  // of either sign is written unsigned ("0.000", never "-0.000"); any other
  // value whose designed form rounds to zero cannot read back from it, so
  // the sign below is the sign's bit wherever the quick path writes.
  if (decimals >= 0 && decimals <= 8) {
    const double scale = kPowersOfTen[decimals];
    const double size = std::fabs(static_cast<double>(value) * scale);
    if (size < kTwoTo52) {
      const double whole = (size + kTwoTo52) - kTwoTo52;
      const int known = JudgeDesignedForm(value, scale, std::fabs(size - whole));
      if (known == 1) return PutFixed(value < 0.0f, static_cast<uint64_t>(whole), decimals, buffer);
      if (known == 0) return ShortestForm(value, decimals, buffer);
    }
  }
  return FormatFloatTheLongWay(value, decimals, buffer);
}

// ---- Names and places -------------------------------------------------------

bool SIM_SaveGame::IsValidSaveName(const std::string& name) {
  if (name.empty() || name.size() > kMaxSaveNameBytes) return false;
  // The file lists skip names that begin with a dot: such a save could
  // never be seen, loaded or deleted again.
  if (name[0] == '.') return false;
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
  used_ = 0;
  valueCutReported_ = false;
}

std::string SIM_SaveGame::Text() const {
  if (used_ == 0) return std::string();
  return std::string(text_.get(), used_);
}

void SIM_SaveGame::Grow(size_t bytes) {
  size_t capacity = std::max<size_t>(capacity_ * 2, kLineRoom);
  while (capacity - used_ < bytes) capacity *= 2;
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (used_ != 0) std::memcpy(grown.get(), text_.get(), used_);
  text_ = std::move(grown);
  capacity_ = capacity;
}

void SIM_SaveGame::Append(const char* data, size_t size) {
  char* out = Room(size);
  std::memcpy(out, data, size);
  used_ += size;
}

void SIM_SaveGame::EndLine() {
  if (file_ != nullptr && used_ >= kSaveStreamBuffer) Flush();
}

void SIM_SaveGame::Flush() {
  if (file_ == nullptr || used_ == 0) return;
  file_->Append(text_.get(), used_);
  used_ = 0;
}

// ---- Writer primitives ------------------------------------------------------

size_t SIM_SaveGame::OpenValue(const char* name, size_t nameLength) {
  Advance(PutOpeningTag(Room(nameLength + 2), name, nameLength));
  return used_;
}

void SIM_SaveGame::CloseValue(const char* name, size_t nameLength, size_t start) {
  const size_t length = used_ - start;
  if (length > SIM_LoadGame::kMaxValueLength) {
    used_ = start + Utf8CutLength(text_.get() + start, length, SIM_LoadGame::kMaxValueLength);
    ReportValueCut(name);
  }
  Advance(PutClosingTag(Room(nameLength + 4), name, nameLength));
  EndLine();
}

void SIM_SaveGame::CloseTextValue(const char* name, size_t nameLength, size_t start) {
  *Room(1) = '\0';
  used_ = start + std::strcspn(text_.get() + start, "<");
  CloseValue(name, nameLength, start);
}

void SIM_SaveGame::ReportFailedSave(const char* what, const GAtomicWriter& writer) const {
  const std::string path = writer.Target().empty() ? SavePath(saveName_) : writer.Target();
  const std::string reason = writer.Failure().empty() ? "unknown error" : writer.Failure();
  TalmericErrorF(__FILE__, __LINE__,
                 "%s %s: %s. Nothing was saved; any earlier save of that name is kept.", what,
                 path.c_str(), reason.c_str());
}

void SIM_SaveGame::ReportValueCut(const char* name) {
  if (valueCutReported_) return;
  valueCutReported_ = true;
  TalmericErrorF(__FILE__, __LINE__, "Save value too long, cut: %s", name);
}

void SIM_SaveGame::PutInt(int32_t value) {
  char* out = Room(16);
  Advance(std::to_chars(out, out + 16, value).ptr);
}

void SIM_SaveGame::PutText(const char* text, size_t length) { Append(text, length); }

void SIM_SaveGame::SaveString(const char* text) {
  const size_t length = std::strlen(text);
  char* out = Room(length + 1);
  std::memcpy(out, text, length);
  out[length] = '\n';
  used_ += length + 1;
  EndLine();
}

void SIM_SaveGame::SaveKeyValue(const char* name, const char* text) {
  // The reader's value ends at the first "<"; what follows would be lost
  // and would break the line's closing tag, so it is not written.
  size_t length = std::strcspn(text, "<");
  if (length > SIM_LoadGame::kMaxValueLength) {
    length = Utf8CutLength(text, length, SIM_LoadGame::kMaxValueLength);
    ReportValueCut(name);
  }
  const size_t nameLength = std::strlen(name);
  char* out = PutOpeningTag(Room(2 * nameLength + length + 5), name, nameLength);
  std::memcpy(out, text, length);
  Advance(PutClosingTag(out + length, name, nameLength));
  EndLine();
}

void SIM_SaveGame::SaveKeyValue(const char* name, const std::string& text) {
  SaveKeyValue(name, text.c_str());
}

// A number is never cut and holds no "<": it goes straight between its tags.
void SIM_SaveGame::SaveKeyValue(const char* name, float value) {
  const size_t nameLength = std::strlen(name);
  char* out = PutOpeningTag(Room(2 * nameLength + kFloatTextBytes + 5), name, nameLength);
  out += FormatFloatInto(value, kFloatDecimals, out);
  Advance(PutClosingTag(out, name, nameLength));
  EndLine();
}

void SIM_SaveGame::SaveKeyValue(const char* name, int32_t value) {
  const size_t nameLength = std::strlen(name);
  char* out = PutOpeningTag(Room(2 * nameLength + 16 + 5), name, nameLength);
  out = std::to_chars(out, out + 16, value).ptr;
  Advance(PutClosingTag(out, name, nameLength));
  EndLine();
}

void SIM_SaveGame::SaveHistory(const SIM_Neuron* neuron, const std::string& name) {
  const size_t nameLength = std::strlen(name.c_str());
  const size_t start = OpenValue(name.c_str(), nameLength);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    char* out = Room(kFloatTextBytes + 1);
    out += FormatFloatInto(neuron->GetHistory(i), kHistoryDecimals, out);
    *out++ = ',';
    Advance(out);
  }
  CloseValue(name.c_str(), nameLength, start);
}

void SIM_SaveGame::SaveActiveHistory(const SIM_Neuron* neuron, const std::string& name) {
  const size_t nameLength = std::strlen(name.c_str());
  const size_t start = OpenValue(name.c_str(), nameLength);
  char* out = Room(2 * SIM_Neuron::kHistorySize);
  for (int32_t i = 0; i < SIM_Neuron::kHistorySize; ++i) {
    *out++ = neuron->GetActiveHistory(i) ? '1' : '0';
    *out++ = ',';
  }
  Advance(out);
  CloseValue(name.c_str(), nameLength, start);
}

void SIM_SaveGame::SaveNeuronState(const SIM_Neuron* neuron, const std::string& name) {
  SaveKeyValue(name.c_str(), neuron->GetValue());
  SaveHistory(neuron, name + "_hist");
  SaveActiveHistory(neuron, name + "_activehist");
}

void SIM_SaveGame::SaveFloatList(const char* name, const float* values, int32_t count,
                                 int decimals) {
  const size_t nameLength = std::strlen(name);
  const size_t start = OpenValue(name, nameLength);
  for (int32_t i = 0; i < count; ++i) {
    char* out = Room(kFloatTextBytes + 1);
    out += FormatFloatInto(values[i], decimals, out);
    *out++ = ',';
    Advance(out);
  }
  CloseValue(name, nameLength, start);
}

void SIM_SaveGame::SaveIntList(const char* name, const int32_t* values, int32_t count) {
  const size_t nameLength = std::strlen(name);
  const size_t start = OpenValue(name, nameLength);
  for (int32_t i = 0; i < count; ++i) {
    char* out = Room(17);
    out = std::to_chars(out, out + 16, values[i]).ptr;
    *out++ = ',';
    Advance(out);
  }
  CloseValue(name, nameLength, start);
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

// One report says which file and why, in the system's words: the player
// can do something about a full disk or a folder they may not write to.
// Nothing was written over, so the save of that name made before stays.
bool SIM_SaveGame::SaveGame(const std::string& name) {
  saveName_ = name;
  if (!IsValidSaveName(name)) {
    TalmericErrorF(__FILE__, __LINE__, "Failed to open save game file: \"%s\" is no save name",
                   name.c_str());
    return false;
  }
  if (SaveFolder().empty()) {
    TalmericError("Failed to open save game file: there is no saves folder", __FILE__, __LINE__);
    return false;
  }
  MakeFolderPath(SaveFolder().c_str(), nullptr);
  GAtomicWriter writer;
  if (!writer.Open(SavePath(name))) {
    ReportFailedSave("Failed to open save game file", writer);
    return false;
  }
  GetDebug()->DebugOut("Save file buffer set");
  file_ = &writer;
  BeginText();
  // The buffer is kept for the next save (the autosave writes every turn).
  Room(kSaveStreamBuffer + kLineRoom);
  SaveAllSections();
  Flush();
  file_ = nullptr;
  if (!writer.Commit()) {
    ReportFailedSave("Failed to write save game file", writer);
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
