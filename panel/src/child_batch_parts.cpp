/*
 * Sizes each part from the time per child of the latest valid measurement.
 */
#include "child_batch_parts.h"

#include <algorithm>

int ChildBatchParts::NextEnd(int iFirst, int iLambda, int iThreads) const {
  const int iRest = iLambda - iFirst;
  const int iPerThread = std::max(iThreads, 1);
  int iChildren = iPerThread;
  // A measured time of zero would make the division below meaningless, so the whole rest goes.
  if (mdSecondsPerChild == 0.0) {
    iChildren = iRest;
  } else if (mdSecondsPerChild > 0.0) {
    // In double, so that a very quick child cannot overflow the count.
    const double dFit = kPartSeconds / mdSecondsPerChild;
    // Rounds down to whole rounds of the threads: at 0.0015 seconds a child, 13 fit, so four
    // threads get 12.
    iChildren = dFit >= iRest ? iRest : std::max(iPerThread, static_cast<int>(dFit) / iPerThread * iPerThread);
  }
  return iFirst + std::clamp(iChildren, 0, iRest);
}

void ChildBatchParts::Measured(int iChildren, double dSeconds) {
  if (iChildren > 0 && dSeconds >= 0.0) mdSecondsPerChild = dSeconds / iChildren;
}

bool ChildBatchParts::WorthPolling(int iChildren) const {
  return mdSecondsPerChild >= 0.0 && iChildren * mdSecondsPerChild < kPollSeconds;
}
