#pragma once
// Shared main for the benchmark executables that compare our code with a
// plain baseline doing the same work (memcpy, fread, ...).
//
// Usage, in a bench_<area>*.cpp:
//
//   static void BM_OurRead(benchmark::State& state) { for (auto _ : state) ... }
//   static void BM_PlainRead(benchmark::State& state) { for (auto _ : state) ... }
//   BENCHMARK(BM_OurRead);
//   BENCHMARK(BM_PlainRead);
//
//   VZ_RATIO_MAIN({"zvk_read", "BM_OurRead", "BM_PlainRead", 1.5})
//
// The main runs every registered benchmark several times (7 repetitions of at
// least 0.1 s each, in random turns, unless the command line says otherwise;
// any Google Benchmark flag passes through), takes the median real time per
// iteration of each, and prints one line per pair on standard output:
//
//   NAME ratio R target T        R = median(ours) / median(baseline)
//
// Time is the process's CPU time (user + system) by default: the machine is
// shared, and CPU time hardly moves when other work takes the cores. A pair
// whose work waits on a device (fsync, a child process) names Clock::Real as
// a fifth field: {"name", "BM_Ours", "BM_Plain", 1.5, vz::bench::Clock::Real}.
//
// A missed target adds " MISSED" to its line. The usual benchmark table goes to
// standard error. Exit status: 0 when every ratio is at most its target, 1 when
// one misses or a benchmark of a pair did not run (a misspelt name, an error).
//
// Benchmarks are named as Google Benchmark prints them without the repetition
// suffix: "BM_Name", or "BM_Name/240" for one registered with Arg(240).
// Include directory: ${CMAKE_SOURCE_DIR}/bench/common; link benchmark::benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace vz::bench {

enum class Clock { Cpu, Real };

struct RatioPair {
  std::string name;          // printed name of the comparison, e.g. "zvk_read"
  std::string ours;          // benchmark measuring our code
  std::string baseline;      // benchmark doing the same work the plain way
  double target;             // largest acceptable ours / baseline
  Clock clock = Clock::Cpu;  // which time the medians compare
};

// Shows the normal table on standard error and keeps each benchmark's medians.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  MedianCollector() : benchmark::ConsoleReporter(OO_Tabular) {
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
  }

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      benchmark::BenchmarkName key = run.run_name;
      key.repetitions.clear();
      const std::string name = key.str();
      // A single run (repetitions given as 1) is its own median.
      if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
          (run.run_type != Run::RT_Aggregate && run.repetitions <= 1)) {
        medians_[name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
      }
    }
    benchmark::ConsoleReporter::ReportRuns(reports);
  }

  const double* Median(const std::string& name, Clock clock) const {
    auto it = medians_.find(name);
    if (it == medians_.end()) return nullptr;
    return clock == Clock::Cpu ? &it->second.cpu : &it->second.real;
  }

 private:
  struct Times {
    double cpu;
    double real;
  };
  std::map<std::string, Times> medians_;
};

inline int RunRatioMain(int argc, char** argv, const std::vector<RatioPair>& pairs) {
  // Defaults first so that the same flags given on the command line win.
  std::vector<std::string> storage = {
      argv[0], "--benchmark_repetitions=7", "--benchmark_min_time=0.1",
      // Ours and the baseline take turns, so a slow spell of
      // the shared machine falls on both sides of a ratio.
      "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"};
  for (int i = 1; i < argc; ++i) storage.emplace_back(argv[i]);
  std::vector<char*> args;
  for (std::string& s : storage) args.push_back(s.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  bool allMet = true;
  for (const RatioPair& pair : pairs) {
    const double* ours = collector.Median(pair.ours, pair.clock);
    const double* base = collector.Median(pair.baseline, pair.clock);
    if (!ours || !base || *base <= 0) {
      std::printf("%s ratio nan target %.2f MISSED (no result for %s)\n", pair.name.c_str(),
                  pair.target, !ours ? pair.ours.c_str() : pair.baseline.c_str());
      allMet = false;
      continue;
    }
    const double ratio = *ours / *base;
    const bool met = ratio <= pair.target;
    std::printf("%s ratio %.3f target %.2f%s\n", pair.name.c_str(), ratio, pair.target,
                met ? "" : " MISSED");
    allMet = allMet && met;
  }
  std::fflush(stdout);
  return allMet ? 0 : 1;
}

}  // namespace vz::bench

// Defines main() for a benchmark executable; the arguments are RatioPair values.
#define VZ_RATIO_MAIN(...)                                       \
  int main(int argc, char** argv) {                              \
    return ::vz::bench::RunRatioMain(argc, argv, {__VA_ARGS__}); \
  }
