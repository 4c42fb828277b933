// The crash handler in forked children that really fault: on the main
// thread, on a second thread, and with a log that cannot be written. Each
// leaves its log and its message, then dies by the signal itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "APP_Main.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadFile;

// A write to a page that allows nothing: a real fault, which no sanitizer
// takes for a null pointer of its own.
void Fault() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

struct Crash {
  int signal = 0;  // 0 when the child did not die by a signal
  std::string err;
};

// Forks a child that installs the handler for the log path, sends its
// standard error to a file and faults where asked.
Crash CrashChild(const std::string& logPath, bool onSecondThread, const std::string& errPath) {
  Crash crash;
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    APP_InstallCrashHandler(logPath);
    if (onSecondThread) {
      std::thread worker(Fault);
      worker.join();
    } else {
      Fault();
    }
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFSIGNALED(status)) crash.signal = WTERMSIG(status);
  crash.err = ReadFile(errPath);
  return crash;
}

TEST(APP_Crash, AFaultLeavesTheLogAndTheMessageThenEndsTheProcess) {
  testsupport::TempDir folder;
  const std::string kHeader =
      "Crash Log: Velmorant3 for Linux\n\n=====================\n==== STACK TRACE ====\n"
      "=====================\n\n";
  struct Given {
    bool secondThread;
    bool writableLog;
  };
  // clang-format off
  const struct { const char* what; Given given; } kCases[] = {
    {"on the main thread",          {false, true }},
    {"on a second thread",          {true,  true }},
    {"with a log nowhere to write", {false, false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string log =
        c.given.writableLog ? folder / "crash.log" : folder / "missing-folder/crash.log";
    std::remove(log.c_str());
    const Crash crash = CrashChild(log, c.given.secondThread, folder / "stderr.txt");
    EXPECT_EQ(crash.signal, SIGSEGV);
    EXPECT_EQ(crash.err,
              "\n\nVelmorant3 has unexpectedly encountered a fatal error.\nA full description of "
              "the error can be found in the file\n" +
                  log + "\n\n");
    const std::string written = ReadFile(log);
    if (!c.given.writableLog) {
      EXPECT_EQ(written, "");
      continue;
    }
    ASSERT_EQ(written.substr(0, kHeader.size()), kHeader);
    // At least one return address after the header, one per line.
    const std::string stack = written.substr(kHeader.size());
    EXPECT_FALSE(stack.empty());
    EXPECT_NE(stack.find("[0x"), std::string::npos);
  }
}

}  // namespace
