// A generation's children as one batch, formed and scored on several
// threads.
#include <omp.h>

#include <algorithm>

#include "evolution_run.h"
#include "mutation.h"
#include "recombination.h"

void EvolutionRun::SetEvaluationThreads(int iThreads) {
  miEvaluationThreads = iThreads > 0 ? iThreads : omp_get_num_procs();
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
  const int iFirst = miChildrenGenerated;
  const int iLambda = mES.lambda;
  // The copies score as Eval scores through TestNet, as long as the
  // descriptor's fitness is Eval and its parameters are the leading genes
  // (what decoding would copy). Anything else is scored in turn as usual.
  const int iParams = mPInfo.GetNParams();
  bool bParallel = !mEvaluationNetworks.empty() && mPInfo.pinfo->Eval == Eval && iParams <= mES.clen &&
                   UniformStream::RunningState(mES.rn);
  for (int c = iFirst; c < iLambda && bParallel; c++) bParallel = mChild.pop[c]->len == mES.clen;
  if (bParallel) {
    // 1. Room for every child's draws and every thread's step sizes; sized
    //    once per layout.
    mChildDraws.resize(static_cast<std::size_t>(iLambda));
    for (int c = iFirst; c < iLambda; c++) mChildDraws[static_cast<std::size_t>(c)].SizeFor(mES);
    mThreadSigmas.resize(static_cast<std::size_t>(miEvaluationThreads) * static_cast<std::size_t>(mES.nsigma));
    // 2. One thread takes every draw in slot order, which is cheap; the
    //    threads form the planned children and score them. A plan reads only
    //    the parents, never another child, so a child is formed as soon as
    //    it is planned. The last child's effective step sizes go to the
    //    workspace, where forming one child after the other leaves them.
#pragma omp parallel num_threads(miEvaluationThreads)
#pragma omp single
    {
      UniformStream stream(mES.rn);
      for (int c = iFirst; c < iLambda; c++) {
        ChildDraws* pDraws = &mChildDraws[static_cast<std::size_t>(c)];
        Chromosome* pChild = mChild.pop[c];
        PlanChild(stream, *pDraws, *pChild);
        const bool bLast = c == iLambda - 1;
#pragma omp task firstprivate(pDraws, pChild, bLast)
        {
          const auto iThread = static_cast<std::size_t>(omp_get_thread_num());
          double* pSigmas = bLast ? mES.tmpsigma : &mThreadSigmas[iThread * static_cast<std::size_t>(mES.nsigma)];
          FormPlannedChild(*pDraws, *pChild, pSigmas);
          pChild->worth = mEvaluationNetworks[iThread].NetEval(pChild->chr, iParams);
        }
      }
      stream.Return();
    }
  } else {
    for (int c = iFirst; c < iLambda; c++) {
      FormChild();
      mChild.ExchangeMember(c, mES.child);
    }
    for (int c = iFirst; c < iLambda; c++) Evaluate(*mChild.pop[c], mES.param);
  }
  for (int c = iFirst; c < iLambda; c++) mChild.stats.ReplaceSample(c, mChild.pop[c]->worth);
  miChildrenGenerated = static_cast<int16_t>(iLambda);
  mGenerationState = MERGE;
}
