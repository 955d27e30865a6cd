// A generation's children as one batch, scored on several threads.
#include <omp.h>

#include "evolution_run.h"

void EvolutionRun::SetEvaluationThreads(int iThreads) {
  FinishChildBatch();
  miEvaluationThreads = iThreads > 0 ? iThreads : omp_get_num_procs();
  CopyEvaluationNetworks();
}

void EvolutionRun::CopyEvaluationNetworks() {
  mEvaluationNetworks.clear();
  if (miEvaluationThreads > 1) mEvaluationNetworks.assign(static_cast<std::size_t>(miEvaluationThreads), TestNet);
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
  const bool bParallel = !mEvaluationNetworks.empty() && mPInfo.pinfo->Eval == Eval && iParams <= mES.clen;
  // Forming a child draws from the generator and reads only the parents,
  // never another child's worth, so one thread forms the children in slot
  // order while the others score those already formed. Each child takes
  // its slot's genes as GenerationCycle() does; the worth follows. A slot
  // is not touched again once its child is formed.
  if (bParallel) {
#pragma omp parallel num_threads(miEvaluationThreads)
#pragma omp single
    for (int c = iFirst; c < iEnd; c++) {
      FormChild();
      mChild.ExchangeMember(c, mES.child);
      Chromosome* pChild = mChild.pop[c];
#pragma omp task firstprivate(pChild)
      pChild->worth = mEvaluationNetworks[static_cast<std::size_t>(omp_get_thread_num())].NetEval(pChild->chr, iParams);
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
