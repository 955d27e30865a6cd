/*
 * Builds the text of the progress line and rewrites it in place on a stream. Show notes the latest
 * generation and error and passes them to Write at most once per interval; End writes the noted
 * values a last time, so the final line is current even if Show had skipped it.
 */
#include "progress_line.h"

#include <cinttypes>
#include <cmath>

namespace {

constexpr auto kInterval = std::chrono::milliseconds(250);

std::string Duration(double dSeconds) {
  // Rounded before it is split, so 3725.4 seconds become 1:02:05.
  const long long llSeconds = static_cast<long long>(std::llround(dSeconds));
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", llSeconds / 3600, llSeconds / 60 % 60, llSeconds % 60);
  return text;
}

}  // namespace

std::string ProgressText(int64_t llGeneration, int64_t llLast, double dBestError, double dDone, double dSeconds) {
  char text[160];
  std::snprintf(text, sizeof text, "generation %" PRId64 " of %" PRId64 ", best error %.6g", llGeneration, llLast,
                dBestError);
  std::string line = text;
  if (dSeconds <= 0.0 || dDone <= 0.0) return line;
  const double dRate = dDone / dSeconds;
  std::snprintf(text, sizeof text, ", %.0f generations/s", dRate);
  line += text;
  // The rate covers this process's generations only: a run resumed at 1000 and at 1200 after 2 s
  // makes 100 a second, so 5000 is 0:00:38 away.
  if (std::isfinite(dRate) && dRate > 0.0)
    line += ", " + Duration(static_cast<double>(llLast - llGeneration) / dRate) + " left";
  return line;
}

ProgressLine::ProgressLine(std::FILE* pOut, int64_t llFirst, int64_t llLast)
    : mpOut(pOut), mllFirst(llFirst), mllLast(llLast), mStart(Clock::now()), mLastWritten(mStart) {}

void ProgressLine::Show(int64_t llGeneration, double dBestError) {
  mllShownGeneration = llGeneration;
  mdShownError = dBestError;
  const Clock::time_point now = Clock::now();
  if (mbWritten && now - mLastWritten < kInterval) return;
  mLastWritten = now;
  Write(llGeneration, dBestError);
}

void ProgressLine::End() {
  // Still -1 when Show was not called: then not even a line end is written.
  if (mllShownGeneration < 0) return;
  Write(mllShownGeneration, mdShownError);
  std::fputc('\n', mpOut);
  std::fflush(mpOut);
}

void ProgressLine::Write(int64_t llGeneration, double dBestError) {
  const std::chrono::duration<double> elapsed = Clock::now() - mStart;
  std::string line = ProgressText(llGeneration, mllLast, dBestError, static_cast<double>(llGeneration - mllFirst),
                                  elapsed.count());
  const std::size_t lLength = line.size();
  // A line of 57 characters after one of 60 gets three blanks; mlLength keeps the 57.
  if (lLength < mlLength) line.append(mlLength - lLength, ' ');
  mlLength = lLength;
  std::fputc('\r', mpOut);
  std::fputs(line.c_str(), mpOut);
  std::fflush(mpOut);
  mbWritten = true;
}
