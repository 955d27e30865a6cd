// A generation's children as one batch, scored on several threads.
#include <omp.h>

#include "evolution_run.h"

void EvolutionRun::SetEvaluationThreads(int iThreads) {
  miEvaluationThreads = iThreads > 0 ? iThreads : omp_get_num_procs();
  CopyEvaluationNetworks();
}

void EvolutionRun::CopyEvaluationNetworks() {
  mEvaluationNetworks.clear();
  if (miEvaluationThreads > 1) mEvaluationNetworks.assign(static_cast<std::size_t>(miEvaluationThreads), TestNet);
}

void EvolutionRun::GenerateChildBatch() {
  const int iFirst = miChildrenGenerated;
  const int iLambda = mES.lambda;
  // The copies score as Eval scores through TestNet, as long as the
  // descriptor's fitness is Eval and its parameters are the leading genes
  // (what decoding would copy). Anything else is scored in turn as usual.
  const int iParams = mPInfo.GetNParams();
  const bool bParallel = !mEvaluationNetworks.empty() && mPInfo.pinfo->Eval == Eval && iParams <= mES.clen;
  // Forming a child draws from the generator and reads only the parents,
  // never another child's worth, so one thread forms the children in slot
  // order while the others score those already formed. Each child takes
  // its slot's genes as GenerationCycle() does; the worth follows. A slot
  // is not touched again once its child is formed.
  if (bParallel) {
#pragma omp parallel num_threads(miEvaluationThreads)
#pragma omp single
    for (int c = iFirst; c < iLambda; c++) {
      FormChild();
      mChild.ExchangeMember(c, mES.child);
      Chromosome* pChild = mChild.pop[c];
#pragma omp task firstprivate(pChild)
      pChild->worth = mEvaluationNetworks[static_cast<std::size_t>(omp_get_thread_num())].NetEval(pChild->chr, iParams);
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
