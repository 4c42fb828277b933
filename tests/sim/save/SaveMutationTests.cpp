// A thousand broken saves, made from a good one by a seeded run of
// mutations (bits flipped, the file cut, lines deleted, doubled or swapped,
// long runs of one byte put in): each is read over a running game, and
// each either loads or is refused with one report. Nothing may crash, read
// outside the file or leak (run under AddressSanitizer by ./test --asan).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SaveFlowSupport.h"

namespace {

// A save holds the whole 2000-voter electorate, so every mutant that passes
// the check is a full load: a thousand keep the run near 20 s, and about
// 80 s under AddressSanitizer. The reading is single-threaded, and under
// ThreadSanitizer a thousand loads outlast CTest's 25 minutes on a busy
// machine: a tenth of the run still has each kind of fault reach the
// reader, and AddressSanitizer's run takes them all.
#if defined(__SANITIZE_THREAD__)
constexpr int kMutants = 100;
#else
constexpr int kMutants = 1000;
#endif

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  std::string Mutate(const std::string& good) {
    std::string bytes = good;
    const int steps = Pick(1, 3);
    for (int i = 0; i < steps && !bytes.empty(); ++i) bytes = Once(bytes);
    return bytes;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  size_t At(const std::string& bytes) { return static_cast<size_t>(Pick(0, bytes.size() - 1)); }

  std::string Once(std::string bytes) {
    std::vector<std::string> lines = SplitLines(bytes);
    const int last = static_cast<int>(lines.size()) - 1;
    switch (Pick(0, 6)) {
      case 0:  // bits flipped
        for (int n = Pick(1, 4); n > 0; --n) bytes[At(bytes)] ^= static_cast<char>(1 << Pick(0, 7));
        return bytes;
      case 1:  // cut short
        bytes.resize(At(bytes));
        return bytes;
      case 2:  // a line deleted
        lines.erase(lines.begin() + Pick(0, last));
        return JoinLines(lines);
      case 3:  // a line doubled
        lines.insert(lines.begin() + Pick(0, last), lines[Pick(0, last)]);
        return JoinLines(lines);
      case 4:  // two lines swapped
        std::swap(lines[Pick(0, last)], lines[Pick(0, last)]);
        return JoinLines(lines);
      case 5: {  // a long run of one byte put in
        static const char kRunBytes[] = {'a', '<', '>', '/', '\n', ',', '\0', '\xc3'};
        const std::string run(static_cast<size_t>(Pick(100, 200000)), kRunBytes[Pick(0, 7)]);
        bytes.insert(At(bytes), run);
        return bytes;
      }
      default: {  // a value made long
        const size_t open = bytes.find('>', At(bytes));
        if (open == std::string::npos) return bytes;
        bytes.insert(open + 1, std::string(static_cast<size_t>(Pick(2000, 5000)), 'v'));
        return bytes;
      }
    }
  }

  std::mt19937 random_;
};

// What was added to a log since the last look.
class LogTail {
 public:
  explicit LogTail(std::string path) : path_(std::move(path)) {}
  std::string Next() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::string();
    in.seekg(static_cast<std::streamoff>(read_));
    std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read_ += added.size();
    return added;
  }

 private:
  std::string path_;
  size_t read_ = 0;
};

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using SaveMutationTest = simtest::SaveFlowTest;

TEST_F(SaveMutationTest, EveryBrokenSaveLoadsOrIsRefusedWithOneReport) {
  ASSERT_TRUE(NewGame());
  ASSERT_TRUE(game_.NextTurn());
  ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("good"));
  const std::string good = testsupport::ReadFile(SavePath("good"));
  ASSERT_FALSE(good.empty());

  // A log folder of its own, read as it grows.
  simtest::Reports reports;
  LogTail errors(reports.ErrorsPath());
  Mutator mutator(77u);
  int loaded = 0;
  int refused = 0;
  for (int i = 0; i < kMutants; ++i) {
    const std::string bytes = mutator.Mutate(good);
    const bool ok = ReadOver("mutant", bytes);
    const std::string reported = errors.Next();
    const int failures = CountOf(reported, "Failed to load save game mutant: ");
    if (ok) {
      ++loaded;
      EXPECT_EQ(failures, 0) << "mutant " << i << "\n" << reported;
    } else {
      ++refused;
      // One report, and nothing read before it.
      EXPECT_EQ(failures, 1) << "mutant " << i << "\n" << reported;
      EXPECT_EQ(CountOf(reported, "missing tag"), 0) << "mutant " << i << "\n" << reported;
    }
    if (HasFailure()) break;
  }
  EXPECT_EQ(loaded + refused, kMutants);
  // The run means something only when both kinds are common.
  EXPECT_GT(loaded, kMutants / 10);
  EXPECT_GT(refused, kMutants / 10);
}

}  // namespace
