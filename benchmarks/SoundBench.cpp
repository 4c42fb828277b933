// The cost of a click: the first play of a 0.3-s stereo Ogg (found, read,
// decoded and started: the hitch of a first click) and a play of one
// already decoded. Sound goes to OpenAL Soft's null output unless the
// environment names another driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "GFile.h"
#include "GUI_Sounds.h"
#include "PlatformCore.h"
#include "SoundTones.h"

namespace {

// An install folder of its own, holding the click, as the working folder,
// and the player built in it.
class SoundBench {
 public:
  SoundBench() {
    char pattern[] = "/tmp/velmorant-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return;
    folder_ = made;
    click_ = testsupport::OggTone(0.3, 2);
    if (chdir(folder_.c_str()) != 0 || !MakeFolderPath("data/sounds", nullptr)) return;
    ready_ = Write("click.ogg") && GUI_GetSounds()->IsDeviceOpen();
  }
  ~SoundBench() {
    GUI_ReleaseSounds();
    GFile::DeleteDirectory(folder_);
  }

  bool Ready() const { return ready_; }
  // A copy of the click under a name not used before in this run, which the
  // player has never decoded; its name.
  std::string WriteFresh() {
    const std::string name = "click" + std::to_string(written_++) + ".ogg";
    Write(name);
    return name;
  }

 private:
  std::string folder_;
  std::string click_;
  bool ready_ = false;
  int64_t written_ = 0;

  bool Write(const std::string& name) const {
    return GFile::WriteAtomically("data/sounds/" + name, click_);
  }
};

SoundBench& Bench() {
  static SoundBench bench;
  return bench;
}

// Each iteration plays a click the player has not met: the lookup, the
// whole read, the decode and the start on a free source.
void BM_PlayUncached(benchmark::State& state) {
  SoundBench& bench = Bench();
  if (!bench.Ready()) {
    state.SkipWithError("no sound device or install folder");
    return;
  }
  GUI_Sounds* sounds = GUI_GetSounds();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = bench.WriteFresh();
    sounds->StopAllSounds();
    sounds->Process();
    state.ResumeTiming();
    benchmark::DoNotOptimize(sounds->Play2DSound(name, 1.0f, false, false));
  }
  sounds->StopAllSounds();
}
BENCHMARK(BM_PlayUncached)->Unit(benchmark::kMillisecond);

// Each iteration plays the same click again: the lookup, the stop of the
// last one and the start of the decoded sample.
void BM_PlayCached(benchmark::State& state) {
  SoundBench& bench = Bench();
  if (!bench.Ready()) {
    state.SkipWithError("no sound device or install folder");
    return;
  }
  GUI_Sounds* sounds = GUI_GetSounds();
  sounds->Play2DSound("click.ogg", 1.0f, false, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(sounds->Play2DSound("click.ogg", 1.0f, false, false));
    // The shell prunes the list once a frame.
    sounds->Process();
  }
  sounds->StopAllSounds();
}
BENCHMARK(BM_PlayCached)->Unit(benchmark::kMicrosecond);

}  // namespace
