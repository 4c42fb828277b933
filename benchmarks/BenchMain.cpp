// The benchmark program's start and end: what every benchmark may assume
// before the first one runs, and an exit status that says whether any of
// them failed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchWorlds.h"
#include "PlatformUtils.h"

namespace {

// Hands every run on to the reporter the flags chose and keeps the names of
// those that ended in an error: the library itself exits with success
// whatever its benchmarks report.
class ErrorWatch : public benchmark::BenchmarkReporter {
 public:
  explicit ErrorWatch(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override {
    shown_->SetOutputStream(&GetOutputStream());
    shown_->SetErrorStream(&GetErrorStream());
    return shown_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) failed_.push_back(run.benchmark_name());
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }

  const std::vector<std::string>& Failed() const { return failed_; }

 private:
  benchmark::BenchmarkReporter* shown_;  // not owned
  std::vector<std::string> failed_;
};

}  // namespace

// The worlds are let go before the program ends: a game torn down during
// the static destructors outlives the tuning store it reads. A player's
// game keeps its boxes; this program switches them off, as the tests do.
int main(int argc, char** argv) {
  // A failed check goes to the logs and the run goes on: nobody is there
  // to close a box, and a box would stop every benchmark after it.
  PlatformUtils::SetNonInteractive(true);
  // Sound is opened once a process, by whichever benchmark comes first, so
  // the output is chosen before any: OpenAL Soft's null output plays on a
  // machine with no sound device, unless the environment names a driver.
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorWatch watch(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&watch);
  benchmark::Shutdown();
  benchworld::ReleaseAll();
  for (const std::string& name : watch.Failed())
    std::fprintf(stderr, "velmorant_bench: %s reported an error\n", name.c_str());
  return watch.Failed().empty() ? 0 : 1;
}
