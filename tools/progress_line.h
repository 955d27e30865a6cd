// korvan-run's progress line: one line on standard error, rewritten in place
// with a carriage return, that tells how far the run is ("generation 1200
// of 5000, best error 0.0123, 3400 generations/s, 0:00:01 left").
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class ProgressLine {
 public:
  // A run whose generation counter goes from llFirst to at most llLast.
  ProgressLine(std::FILE* pOut, int64_t llFirst, int64_t llLast);

  // Rewrites the line for a completed generation, unless it was rewritten
  // less than a quarter of a second ago: a terminal shows no more than
  // that, and writing each of thousands of generations a second would slow
  // the run.
  void Show(int64_t llGeneration, double dBestError);
  // The line for the last generation shown, then the end of the line, so
  // that whatever follows on the terminal starts on a line of its own.
  void End();

 private:
  using Clock = std::chrono::steady_clock;
  void Write(int64_t llGeneration, double dBestError);

  std::FILE* mpOut;
  int64_t mllFirst;
  int64_t mllLast;
  Clock::time_point mStart;
  Clock::time_point mLastWritten;
  bool mbWritten = false;
  int64_t mllShownGeneration = -1;
  double mdShownError = 0.0;
  std::size_t mlLength = 0;  // of the line on the screen, to blank what a shorter one leaves
};

// The line's text for generation llGeneration of a run that has done
// dDone generations in dSeconds since it started here.
std::string ProgressText(int64_t llGeneration, int64_t llLast, double dBestError, double dDone, double dSeconds);
