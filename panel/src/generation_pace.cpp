/*
 * Grants generation starts by a due time that a new rate or a restart sets to now and each paced
 * grant advances.
 */
#include "generation_pace.h"

#include <algorithm>

GenerationPace::GenerationPace() = default;

void GenerationPace::SetGenerationsPerSecond(int iPerSecond) {
  miPerSecond = std::max(iPerSecond, 0);
  mBeat = FullSpeed() ? Clock::duration{} : Clock::duration(std::chrono::seconds(1)) / miPerSecond;
  Restart();
}

void GenerationPace::Restart() { mNextStart = Now(); }

bool GenerationPace::StartGeneration() {
  if (FullSpeed()) return true;
  const Time now = Now();
  if (now < mNextStart) return false;
  mNextStart += mBeat;
  // Missed beats are dropped: at a 100 ms beat, a start due at 0 but granted at 250 puts the next
  // at 350.
  if (mNextStart <= now) mNextStart = now + mBeat;
  return true;
}

std::string GenerationPace::ToSetting(int iPerSecond) { return std::to_string(iPerSecond); }

int GenerationPace::FromSetting(const std::string& text) {
  for (const int iChoice : kChoices)
    if (text == std::to_string(iChoice)) return iChoice;
  // Text must match a choice exactly, so "010" ends here too.
  return 0;
}
