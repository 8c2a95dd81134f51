#pragma once
// Runs the benchmarks asked for, as benchmark_main does, but the exit status
// is non-zero once any of them ended in an error: a result that differs from
// its reference, or a figure that must stay 0 and did not, is never read as
// a good run by whoever reads the status.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace checked_run {

// Shows every report as the flags ask and notes whether one was an error.
class ErrorWatch : public benchmark::BenchmarkReporter {
 public:
  ErrorWatch() : shown(benchmark::CreateDefaultDisplayReporter()) {}
  bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed = failed || run.error_occurred;
    shown->ReportRuns(runs);
  }
  void Finalize() override { shown->Finalize(); }
  bool Failed() const { return failed; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown;
  bool failed = false;
};

inline int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorWatch watch;
  benchmark::RunSpecifiedBenchmarks(&watch);
  benchmark::Shutdown();
  return watch.Failed() ? 1 : 0;
}

}  // namespace checked_run
