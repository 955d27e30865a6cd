// The main() of a benchmark program that opens windows: the benchmarks run
// under a QApplication on the offscreen platform unless QT_QPA_PLATFORM
// names another.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

// Runs the benchmarks the command line selects, reporting to pReporter (the
// console when null); returns main()'s exit code.
inline int RunOffscreenBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* pReporter = nullptr) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (pReporter != nullptr)
    benchmark::RunSpecifiedBenchmarks(pReporter);
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
