// The stop signals of korvan-run (SIGINT, SIGTERM, SIGHUP): caught, they
// end the run after the generation in progress instead of at once.
#pragma once

// A stop signal ends the run after the generation in progress, so that the
// CSV ends with a whole line and the outputs hold the last completed
// generation. The handler is reset at once: a second signal ends the
// program as it would have without one. A signal the program was started
// to ignore (SIGHUP under nohup, SIGINT in a shell's background job) stays
// ignored.
void CatchStopSignals();

// The signal that asked the run to stop, or 0.
int StopSignal();
