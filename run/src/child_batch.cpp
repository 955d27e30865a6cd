// A generation's children as one batch, formed and scored on several
// threads.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "evolution_run.h"
#include "mutation.h"
#include "recombination.h"

int EvolutionRun::Processors() { return omp_get_num_procs(); }

void EvolutionRun::SetEvaluationThreads(int iThreads) {
  FinishChildBatch();
  miEvaluationThreads = iThreads > 0 ? iThreads : Processors();
  CopyEvaluationNetworks();
}

void EvolutionRun::CopyEvaluationNetworks() {
  mEvaluationNetworks.clear();
  if (miEvaluationThreads > 1) mEvaluationNetworks.assign(static_cast<std::size_t>(miEvaluationThreads), TestNet);
}

// The draws of the next child on the run's generator, in slot order: the
// generator, the workspace's parent records and the child's lineage end as
// FormChild() leaves them, and the slot takes the lineage its child will
// have.
void EvolutionRun::PlanChild(UniformStream& rStream, ChildDraws& rDraws, Chromosome& rSlot) {
  if (mES.mu == 1)
    mES.child.CopyWorthAndLineage(*mParent.pop[0]);
  else
    PlanCrossover(mES, mParent, rStream, rDraws);
  PlanMutation(rStream, MutationDeviates(mES), rDraws);
  rSlot.CopyWorthAndLineage(mES.child);
}

// The genes FormChild() would have given the planned child, written into its
// slot; pSigmas takes the effective step sizes (nsigma entries).
void EvolutionRun::FormPlannedChild(const ChildDraws& rDraws, Chromosome& rSlot, double* pSigmas) {
  if (mES.mu == 1) {
    const double* pParent = mParent.pop[0]->chr;
    std::copy(pParent, pParent + mES.clen, rSlot.chr);
  } else {
    FormPlannedCrossover(rDraws, mES, mParent, rSlot.chr);
  }
  FormPlannedMutation(rDraws, mES, rSlot.chr, pSigmas, mpLBSigma, mpUBSigma);
}

void EvolutionRun::GenerateChildBatch() {
  FormChildBatch(miChildrenGenerated, mES.lambda);
  EnterChildBatch(mES.lambda);
}

void EvolutionRun::FormChildBatch(int iFirst, int iEnd) {
  // The copies score as Eval scores through TestNet, as long as the
  // descriptor's fitness is Eval and its parameters are the leading genes
  // (what decoding would copy). Anything else is scored in turn as usual.
  const int iParams = mPInfo.GetNParams();
  bool bParallel = !mEvaluationNetworks.empty() && mPInfo.pinfo->Eval == Eval && iParams <= mES.clen &&
                   UniformStream::RunningState(mES.rn);
  for (int c = iFirst; c < iEnd && bParallel; c++) bParallel = mChild.pop[c]->len == mES.clen;
  if (bParallel) {
    // 1. Room for every child's draws and every thread's step sizes; sized
    //    once per layout.
    mChildDraws.resize(static_cast<std::size_t>(mES.lambda));
    for (int c = iFirst; c < iEnd; c++) mChildDraws[static_cast<std::size_t>(c)].SizeFor(mES);
    mThreadSigmas.resize(static_cast<std::size_t>(miEvaluationThreads) * static_cast<std::size_t>(mES.nsigma));
    // 2. Thread 0 takes every draw in slot order, which is cheap, and
    //    announces each child it has planned; every thread (thread 0 once
    //    all are planned) takes the next child in turn, waits for its plan
    //    and forms and scores it. A plan reads only the parents, never
    //    another child. The last child's effective step sizes go to the
    //    workspace, where forming one child after the other leaves them
    //    (for a part of the children, the last of the part).
    //    The counters lie apart in memory, so that threads taking children
    //    do not slow the thread that announces them, and a waiting thread
    //    yields after a short spin, so that on a busy machine the planning
    //    thread keeps its core. No task queue, no lock: children of a few
    //    microseconds still gain from threads.
    alignas(64) std::atomic<int> iPlanned(iFirst);
    alignas(64) std::atomic<int> iClaimed(iFirst);
#pragma omp parallel num_threads(miEvaluationThreads)
    {
      const auto iThread = static_cast<std::size_t>(omp_get_thread_num());
      if (iThread == 0) {
        UniformStream stream(mES.rn);
        for (int c = iFirst; c < iEnd; c++) {
          PlanChild(stream, mChildDraws[static_cast<std::size_t>(c)], *mChild.pop[c]);
          iPlanned.store(c + 1, std::memory_order_release);
        }
        stream.Return();
      }
      double* pScratch = &mThreadSigmas[iThread * static_cast<std::size_t>(mES.nsigma)];
      for (int c = iClaimed.fetch_add(1); c < iEnd; c = iClaimed.fetch_add(1)) {
        for (int iSpins = 0; iPlanned.load(std::memory_order_acquire) <= c; iSpins++)
          if (iSpins > 64) std::this_thread::yield();
        Chromosome& rChild = *mChild.pop[c];
        FormPlannedChild(mChildDraws[static_cast<std::size_t>(c)], rChild,
                         c == iEnd - 1 ? mES.tmpsigma : pScratch);
        rChild.worth = mEvaluationNetworks[iThread].NetEval(rChild.chr, iParams);
      }
    }
  } else {
    for (int c = iFirst; c < iEnd; c++) {
      FormChild();
      mChild.ExchangeMember(c, mES.child);
    }
    for (int c = iFirst; c < iEnd; c++) Evaluate(*mChild.pop[c], mES.param);
  }
  for (int c = iFirst; c < iEnd; c++) mChild.stats.ReplaceSample(c, mChild.pop[c]->worth);
}
