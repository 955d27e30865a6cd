// The number of threads the control panel runs the evolution on, as the
// user chooses it in the ES menu and as the settings remember it.
//
// One thread is the run of the idle calls alone, one child per idle call.
// More threads make each generation's children in parts on the run's batch
// thread, scored on that many threads, while the message loop serves the
// windows; 0 stands for one thread per core. The run is the same bit for
// bit whatever the choice.
#pragma once

#include <string>

// Where the user's choice is remembered (platform/settings.h).
inline constexpr const char* kThreadsSettingKey = "Panel/Threads";

namespace ThreadChoice {

// The choices of the menu, in its order; 0 is every core.
inline constexpr int kChoices[] = {1, 2, 4, 8, 0};

// The choice when the user has made none: one thread. Where a child is
// quick, as on every example (exclusive-or, the encoders, iris), more
// threads make no more children a second than one, and they keep cores busy
// that the machine may want for other work. A user with a large training
// set chooses more, and the choice stays.
inline constexpr int kDefault = 1;
// The threads of the run's team for a choice on a machine of iProcessors
// processors: the choice, but one processor stays the message loop's. The
// team's threads wait for each other by spinning, so a team as large as
// the machine, sharing it with the loop, is slowed down whenever the loop
// runs (to a third of korvan-run's rate on 15 cores); a team of one less
// keeps up with korvan-run on all of them. The run is the same whatever
// the team.
int TeamSize(int iChoice, int iProcessors);
// The choice as the settings keep it ("1", "4", "0", ...), and back; a text
// that is not one of kChoices gives iFallback.
std::string ToSetting(int iChoice);
int FromSetting(const std::string& text, int iFallback);

}  // namespace ThreadChoice
