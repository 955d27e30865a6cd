// A generation's children on the run's batch thread, for the panel, and
// how a batch's children enter the generation.
#include <utility>

#include "child_batch_thread.h"
#include "evolution_run.h"

void EvolutionRun::BeginChildBatch(int iEnd, std::function<void()> returned) {
  // Enters a batch still in flight, which moves miChildrenGenerated; read earlier, iFirst would
  // form those children a second time.
  FinishChildBatch();
  if (!mpBatchThread) mpBatchThread = std::make_unique<ChildBatchThread>();
  const int iFirst = miChildrenGenerated;
  miBatchEnd = iEnd;
  // Both bounds are captured by value, so the batch keeps its own range whatever the members
  // become.
  mpBatchThread->Begin([this, iFirst, iEnd] { FormChildBatch(iFirst, iEnd); }, std::move(returned));
}

bool EvolutionRun::ChildBatchInFlight() const { return mpBatchThread && mpBatchThread->InFlight(); }

bool EvolutionRun::ChildBatchReturned() const { return mpBatchThread && mpBatchThread->Returned(); }

double EvolutionRun::FinishChildBatch() {
  if (!ChildBatchInFlight()) return 0.0;
  const double dSeconds = mpBatchThread->Wait();
  // The children count moves on after Wait, so unfinished children are not counted as generated.
  EnterChildBatch(miBatchEnd);
  return dSeconds;
}

void EvolutionRun::EnterChildBatch(int iEnd) {
  miChildrenGenerated = static_cast<int16_t>(iEnd);
  if (iEnd >= mES.lambda) mGenerationState = MERGE;
}
