// ChildBatchParts: how the control panel splits a generation's children
// into parts for the run's batch thread when it runs on several threads.
//
// A part has at least one child per thread, so that every thread has work,
// and otherwise as many as take about kPartSeconds at the pace of the last
// part. Quick children (thousands a second) thus go as the whole rest of
// the generation in one part, with one hand-over per generation; slow ones
// (a large training set) go one per thread, so that whatever has to wait
// for the part in flight (a reset, a configuration change, closing the
// panel) waits about a part's time and never a whole generation's. How the
// children are split never changes what they are: the batch forms them in
// slot order whatever the parts.
#pragma once

class ChildBatchParts {
 public:
  static constexpr double kPartSeconds = 0.02;

  // The end of the part that starts at slot iFirst of iLambda children.
  // Before the first measurement, one child per thread.
  int NextEnd(int iFirst, int iLambda, int iThreads) const;
  // A part of iChildren took dSeconds; the next parts are sized by it.
  void Measured(int iChildren, double dSeconds);
  // Whether the message loop should go on polling for a part of iChildren
  // rather than sleep until it is back. Waking a sleeping loop takes some
  // tens of microseconds, a noticeable share of a short part (the whole
  // generation of quick children); a long part loses nothing by it, and the
  // loop's core is better left to the workers then.
  bool WorthPolling(int iChildren) const;

  static constexpr double kPollSeconds = 0.002;

 private:
  double mdSecondsPerChild = -1.0;  // below 0: not measured yet
};
