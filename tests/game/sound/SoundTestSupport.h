// Helpers shared by the sound tests: WAVE files made by hand, an install
// folder of the test's own with the logs, the options, the mods and the
// shell's answers under the test's control, a clock moved by hand, what
// OpenAL itself says about a source, and child programs.
#pragma once

#include <AL/al.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GDebugEngine.h"
#include "GSettings.h"
#include "GUI_MusicManager.h"
#include "GUI_Sounds.h"
#include "OAL_SoundKit.h"
#include "PlatformCore.h"
#include "SIM_PollsManager.h"
#include "SIM_Presenter.h"
#include "SoundTones.h"
#include "TestSupport.h"

extern char** environ;

namespace soundtest {

// --- WAVE files by hand -------------------------------------------------------

inline std::string Le16(uint32_t value) {
  return std::string{char(value & 0xFF), char((value >> 8) & 0xFF)};
}
inline std::string Le32(uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// A RIFF chunk, padded to an even length.
inline std::string Chunk(const char* id, const std::string& body) {
  std::string chunk = std::string(id, 4) + Le32(uint32_t(body.size())) + body;
  if (body.size() % 2 != 0) chunk += '\0';
  return chunk;
}

struct WavFormat {
  uint16_t tag = 1;  // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
};

// "fmt " then any further chunks, then "data" declaring `declared` bytes
// (its real size when negative) and holding `data`.
inline std::string Wav(const WavFormat& f, const std::string& data, const std::string& before = "",
                       int64_t declared = -1) {
  const uint32_t blockAlign = f.channels * f.bits / 8;
  const std::string fmt = Le16(f.tag) + Le16(f.channels) + Le32(f.rate) +
                          Le32(f.rate * blockAlign) + Le16(blockAlign) + Le16(f.bits);
  const uint32_t size = declared < 0 ? uint32_t(data.size()) : uint32_t(declared);
  std::string body = "WAVE" + Chunk("fmt ", fmt) + before + "data" + Le32(size) + data;
  return "RIFF" + Le32(uint32_t(body.size())) + body;
}

// 16-bit samples as the bytes of a data chunk.
inline std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += Le16(uint16_t(s));
  return bytes;
}

// A 16-bit tone as a WAVE file.
inline std::string WavTone(double seconds, uint16_t channels, uint32_t rate = 44100) {
  WavFormat f;
  f.channels = channels;
  f.rate = rate;
  return Wav(f, Pcm16(testsupport::SineTone(seconds, channels, int32_t(rate), 440.0, 0.5)));
}

// --- Logs -----------------------------------------------------------------------

// The debug and error logs of a fresh folder.
class Logs {
 public:
  Logs() { GetDebug()->Initialise(folder_.Path()); }
  ~Logs() { GetDebug()->Shutdown(); }
  std::string Debug() const { return testsupport::ReadFile(folder_ / "debug/debug.txt"); }
  std::string Errors() const { return testsupport::ReadFile(folder_ / "debug/errors.txt"); }
  // The messages of the debug log, without their time stamps, in order.
  std::vector<std::string> DebugMessages() const { return Messages(Debug()); }
  std::vector<std::string> ErrorMessages() const { return Messages(Errors()); }
  int DebugCount(const std::string& text) const { return Count(Debug(), text); }
  const std::string& Folder() const { return folder_.Path(); }

  static std::vector<std::string> Messages(const std::string& log) {
    std::vector<std::string> messages;
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      start = end + 1;
      // Debug lines: "[hh:mm:ss.mmm]- text"; error lines: "date - time - text".
      if (!line.empty() && line[0] == '[') {
        const size_t stamp = line.find("]- ");
        if (stamp != std::string::npos) messages.push_back(line.substr(stamp + 3));
        continue;
      }
      const size_t date = line.find(" - ");
      const size_t time = date == std::string::npos ? date : line.find(" - ", date + 3);
      if (time != std::string::npos) messages.push_back(line.substr(time + 3));
    }
    return messages;
  }
  static int Count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size())) {
      ++n;
    }
    return n;
  }

 private:
  testsupport::TempDir folder_;
};

// --- The shell's answers ----------------------------------------------------------

// Options set by the test (the shell's defaults otherwise) and the enabled
// mods' folders.
class SoundSettings : public GSettings {
 public:
  float GetOption(const std::string& key) const override {
    auto found = options.find(key);
    return found != options.end() ? found->second : GSettings::GetOption(key);
  }
  std::vector<std::string> ModFolders() const override { return mods; }

  std::map<std::string, float> options;
  std::vector<std::string> mods;
};

// The game mode as the shell's presenter keeps it. The polls are the
// simulation's own: a test sets the share on the polls manager, on the
// thread that plays the simulation's part.
class SoundPresenter : public SIM_Presenter {
 public:
  void SetGameMode(GAMEMODE next) override { mode = next; }
  GAMEMODE GetGameMode() const override { return mode.load(); }

  std::atomic<GAMEMODE> mode{GAMEMODE_NONE};
};

using testsupport::HandClock;

// --- Time and OpenAL ---------------------------------------------------------------

// Polls the condition every few milliseconds until it holds or the time is
// up; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline void Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// What OpenAL itself holds for the source behind a handle.
inline float ALGain(int32_t handle) {
  ALfloat gain = -1.0f;
  alGetSourcef(OAL_Source_GetALSource(handle), AL_GAIN, &gain);
  return gain;
}
inline ALint ALState(int32_t handle) {
  ALint state = 0;
  alGetSourcei(OAL_Source_GetALSource(handle), AL_SOURCE_STATE, &state);
  return state;
}
inline ALint ALSampleOffset(int32_t handle) {
  ALint offset = -1;
  alGetSourcei(OAL_Source_GetALSource(handle), AL_SAMPLE_OFFSET, &offset);
  return offset;
}
inline ALuint ALBuffer(int32_t handle) {
  ALint buffer = 0;
  alGetSourcei(OAL_Source_GetALSource(handle), AL_BUFFER, &buffer);
  return ALuint(buffer);
}
// Frames in the buffer a handle's source plays.
inline ALint ALBufferFrames(int32_t handle) {
  const ALuint buffer = ALBuffer(handle);
  ALint size = 0, channels = 0, bits = 0;
  alGetBufferi(buffer, AL_SIZE, &size);
  alGetBufferi(buffer, AL_CHANNELS, &channels);
  alGetBufferi(buffer, AL_BITS, &bits);
  return channels > 0 && bits > 0 ? size / (channels * bits / 8) : 0;
}
inline std::vector<float> ALPosition(int32_t handle) {
  ALfloat x = 0, y = 0, z = 0;
  alGetSource3f(OAL_Source_GetALSource(handle), AL_POSITION, &x, &y, &z);
  return {x, y, z};
}

// --- Child programs -------------------------------------------------------------

// Runs the program with the arguments, in this process's environment with
// the given "NAME=value" entries added or replaced, and waits for it; its
// exit status, or -1 when it could not run or did not exit.
inline int RunChild(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& ours : environment)
      if (text.compare(0, ours.find('=') + 1, ours, 0, ours.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(text);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// --- An install folder with a player ------------------------------------------------

// An install folder of the test's own as the working folder, fresh logs, the
// test's options, mods and shell answers, and a player built after them; all
// of it goes again at the end.
class SoundInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettings(&settings_);
    SIM_SetPresenter(&presenter_);
    SIM_GetPollsManager()->SetVoteShare(0.0f);
  }
  void TearDown() override {
    GUI_ReleaseMusic();
    GUI_ReleaseSounds();
    SetClockSource(nullptr);
    SIM_GetPollsManager()->SetVoteShare(0.0f);
    SIM_SetPresenter(nullptr);
    SetSettings(nullptr);
  }

  // Builds the player (once), which must have opened OpenAL Soft's output.
  GUI_Sounds* Player() {
    GUI_Sounds* player = GUI_GetSounds();
    EXPECT_TRUE(player->IsDeviceOpen())
        << "the sound tests play on OpenAL Soft's null output (./test sets ALSOFT_DRIVERS=null)";
    return player;
  }

  void Write(const std::string& relative, const std::string& bytes) const {
    ASSERT_TRUE(testsupport::WriteFile(install_ / relative, bytes)) << relative;
  }
  // Zips everything under the install folder's `source` into `archive`.
  void MakeArchive(const std::string& source, const std::string& archive) const {
    const std::string command =
        "cd '" + (install_ / source) + "' && zip -q -r '" + (install_ / archive) + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  testsupport::TempDir install_;
  testsupport::ScopedWorkingDir workingFolder_{install_.Path()};
  Logs logs_;
  SoundSettings settings_;
  SoundPresenter presenter_;
};

}  // namespace soundtest
