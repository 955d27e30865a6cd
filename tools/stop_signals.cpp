/*
 * Records the latest caught stop signal in a flag that the run can poll, since a handler may do
 * little more than set a volatile sig_atomic_t.
 */
#include "stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void AskToStop(int iSignal) { gStopSignal = iSignal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  // SA_RESTART resumes restartable system calls that the signal interrupts, instead of letting
  // them fail with EINTR.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int iSignal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction inherited {};
    if (sigaction(iSignal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(iSignal, &action, nullptr);
  }
}

int StopSignal() { return gStopSignal; }
