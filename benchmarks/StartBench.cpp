// From nothing to the first frame: a child process with a fresh user
// folder starts the game through the shell's own functions, draws one frame
// and ends (a first start: the options file, the user folders, the window,
// GL, shaders, render targets, the text engine and the sound player).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "GFile.h"

extern char** environ;

namespace {

// The child's exit status, or -1.
int RunFirstFrame(const std::string& dataHome) {
  std::vector<std::string> env = {"XDG_DATA_HOME=" + dataHome, "VELMORANT3_NONINTERACTIVE=1",
                                  "ALSOFT_DRIVERS=null"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("ALSOFT_DRIVERS=", 0) != 0)
      env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string program = VELMORANT_FIRST_FRAME;
  char* argv[] = {&program[0], nullptr};
  // The engine's own lines stay out of the benchmark's output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/velmorant-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    state.ResumeTiming();
    if (made == nullptr || RunFirstFrame(made) != 0) {
      state.SkipWithError("the first frame did not come");
      break;
    }
    state.PauseTiming();
    GFile::DeleteDirectory(made);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
