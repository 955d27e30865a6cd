// GenerationPace: how fast the control panel runs the evolution. At full
// speed (the default) the panel performs one step of the generation cycle
// per idle call, as fast as idle time allows. At a pace of n generations per
// second it starts a generation only when one is due, one every 1/n
// seconds, and lets the message loop sleep in between; a generation that
// has started runs at full speed, so a pace never changes what the run
// computes, only when.
//
// Generations are due on a fixed beat from the moment the run started or
// the pace was chosen, so a late wake-up (a busy machine) is made up by the
// next generation starting early. A run that falls a whole beat behind
// (generations slower than the pace, a machine that stalled) starts the
// beat anew from that moment instead of racing to catch up.
#pragma once

#include <chrono>
#include <functional>
#include <string>

// Where the user's chosen pace is remembered (platform/settings.h).
inline constexpr const char* kPaceSettingKey = "Panel/Pace";

class GenerationPace {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  // The paces a user can choose, in generations per second; 0 is full speed.
  static constexpr int kChoices[] = {0, 1, 10, 100, 1000};

  // Full speed, on the steady clock.
  GenerationPace();

  // 0 for full speed; other values below 1 are taken as full speed too.
  void SetGenerationsPerSecond(int iPerSecond);
  int GenerationsPerSecond() const { return miPerSecond; }
  bool FullSpeed() const { return miPerSecond == 0; }

  // The run starts or resumes: its next generation may start at once.
  void Restart();
  // Asked before a generation starts. True when it may start now, and it
  // then counts as started; false when it has to wait until NextStart().
  bool StartGeneration();
  Time NextStart() const { return mNextStart; }

  // The clock the beat is read from (tests give their own).
  void SetClock(std::function<Time()> clock) { mClock = std::move(clock); }
  Time Now() const { return mClock(); }

  // The pace as the settings keep it ("0", "10", ...), and back; a text
  // that is not one of kChoices gives full speed.
  static std::string ToSetting(int iPerSecond);
  static int FromSetting(const std::string& text);

 private:
  int miPerSecond = 0;
  Clock::duration mBeat{};
  Time mNextStart{};
  std::function<Time()> mClock = Clock::now;
};
