// Preparing a run and the generation cycle of EvolutionRun.
#include "evolution_run.h"

#include <algorithm>
#include <cmath>

#include "child_batch_thread.h"
#include "mutation.h"
#include "recombination.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

EvolutionRun::EvolutionRun()
    : mGenerationState(NO_STATE),
      miChildrenGenerated(0),
      mbPlus(true),
      mbRunning(false),
      mpScoreList(nullptr),
      mpGenerationList(nullptr),
      mpLBSigma(nullptr),
      mpUBSigma(nullptr),
      mLatestScore{},
      mpScoreTail(nullptr),
      mpGenerationTail(nullptr),
      miScoreCount(0),
      miScoreStride(1),
      mllScoreListDeletions(0),
      miGenerationCount(0),
      mlGenerationBytes(0),
      mlHistoryBudget(kDefaultHistoryBudget),
      mbKeepHistory(true),
      miResetCount(0),
      miEvaluationThreads(1),
      miBatchEnd(0) {}

EvolutionRun::~EvolutionRun() {
  FinishChildBatch();
  const std::vector<HistoryListener*> listeners = mListeners;
  for (HistoryListener* pListener : listeners) pListener->HistoryClosed();
  InitGenerationStats();
  DeleteGenerationList();
  delete[] mpLBSigma;
  delete[] mpUBSigma;
}

int EvolutionRun::InitES() {
  // 1. Fresh populations (worth -1).
  mParent.InitPopulation(mES.mu, mES.clen);
  mChild.InitPopulation(mES.lambda, mES.clen);
  // 2. Every sigma shares the workspace's bounds.
  std::fill(mpLBSigma, mpLBSigma + mES.nsigma, mES.lbsigma);
  std::fill(mpUBSigma, mpUBSigma + mES.nsigma, mES.ubsigma);
  // 3. Random step sizes and angles.
  const int iSigmaEnd = mES.nvars + mES.nsigma;
  for (int i = 0; i < mES.mu; i++) {
    Chromosome& rParent = *mParent.pop[i];
    rParent.Randomize(mES.rn, mES.nvars, iSigmaEnd, mpLBSigma, mpUBSigma);
    if (mES.usealpha) rParent.Randomize(mES.rn, iSigmaEnd, mES.clen, -kPi, kPi);
  }
  // 4. Random weights within the descriptor's bounds, scored by Eval.
  mParent.Randomize(mES.rn, mES.param);
  // 5. Best first.
  mParent.Sort();
  // 6. The initial parents are generation 0.
  for (int i = 0; i < mES.mu; i++) {
    mParent.pop[i]->miIndex = static_cast<int16_t>(i);
    mParent.pop[i]->miGeneration = 0;
  }
  return 0;
}

void EvolutionRun::Reset() {
  FinishChildBatch();
  mES.generation = 0;
  mbRunning = false;
  mGenerationState = NO_STATE;
  InitES();
  InitGenerationStats();
  mLatestScore = GenerationScore{};
  DeleteGenerationList();
  miResetCount++;
  ReleaseFreedHistory();
  SaveCurrentGeneration();
  NotifyHistoryChanged();
  CopyEvaluationNetworks();
  RebindValidationSet();
  RunWasReset();
}

bool EvolutionRun::SetChromosomeLength(int iLen, std::ostream& diag) {
  FinishChildBatch();
  if (!mES.SetNumVars(iLen, diag)) return false;
  mPInfo.SetNumParameters(iLen);
  TestNet.InitNetwork(mES);
  BindParameter();
  AllocSigmaBounds();
  return true;
}

// Gives the workspace's scratch vector one entry per parameter of mPInfo's
// record (so decoding never writes beyond it) and attaches it to that record,
// whose fitness function becomes Eval.
void EvolutionRun::BindParameter() {
  mES.param.InitParameter(mPInfo.GetNParams());
  mES.param.pinfo = mPInfo.pinfo;
  mES.param.ShiftInterval = mPInfo.ShiftInterval;
  mPInfo.SetEval(Eval);
}

void EvolutionRun::AllocSigmaBounds() {
  delete[] mpLBSigma;
  delete[] mpUBSigma;
  mpLBSigma = new double[mES.nsigma];
  mpUBSigma = new double[mES.nsigma];
  std::fill(mpLBSigma, mpLBSigma + mES.nsigma, mES.lbsigma);
  std::fill(mpUBSigma, mpUBSigma + mES.nsigma, mES.ubsigma);
}

int EvolutionRun::InitGenerationCycle() {
  mGenerationState = START;
  miChildrenGenerated = 0;
  return 0;
}

void EvolutionRun::FormChild() {
  // 1. Recombine; a single parent has no partner and is copied.
  if (mES.mu == 1)
    mES.child = *mParent.pop[0];
  else
    ESCrossover(mES, mParent);
  // 2. Mutate step sizes, angles and weights.
  ESMutate(mES, mpLBSigma, mpUBSigma);
}

int EvolutionRun::GenerationCycle() {
  switch (mGenerationState) {
    case START:
      // A parent that survives the merge shows itself as its only ancestor.
      for (int i = 0; i < mES.mu; i++) {
        Chromosome& rParent = *mParent.pop[i];
        rParent.miWeightParent1 = rParent.miIndex;
        rParent.miSigmaParent1 = rParent.miIndex;
        rParent.miWeightParent2 = -1;
        rParent.miSigmaParent2 = -1;
      }
      break;
    case GENERATE_CHILD:
      // 1. and 2. The layout was accepted when the strategy was bound
      //    (BindStrategy and the changes check it), so recombination cannot
      //    refuse here.
      FormChild();
      // 3. Score it and store it in its slot. The workspace child takes the
      //    slot's former genes, all of which the next child overwrites.
      Evaluate(mES.child, mES.param);
      mChild.ExchangeMember(miChildrenGenerated, mES.child);
      // 4. The merge follows the last child.
      miChildrenGenerated++;
      if (miChildrenGenerated < mES.lambda) return 0;
      break;
    case MERGE:
      if (mbPlus) {
        // Each child displaces the worst parent unless it is worse.
        for (int j = 0; j < mES.lambda; j++) mParent.AddMember(*mChild.pop[j]);
      } else {
        // The best children replace all parents. RunAllowed() keeps lambda
        // at least mu; a shorter child list replaces only as many parents.
        mChild.Sort();
        const int iReplaced = std::min<int>(mES.mu, mES.lambda);
        for (int i = 0; i < iReplaced; i++) mParent.AddMember(i, *mChild.pop[i]);
      }
      break;
    case INDEX:
      for (int i = 0; i < mES.mu; i++) {
        mParent.pop[i]->miIndex = static_cast<int16_t>(i);
        mParent.pop[i]->miGeneration = mES.generation + 1;
      }
      break;
    case SAVE:
      mES.generation += 1;
      SaveCurrentGeneration();
      break;
    case DONE:
      return 1;
    default:
      return -1;
  }
  mGenerationState = static_cast<GenerationState>(mGenerationState + 1);
  return 0;
}

int EvolutionRun::Generation() {
  InitGenerationCycle();
  int iResult;
  while ((iResult = GenerationCycle()) == 0) {
  }
  return iResult < 0 ? iResult : 0;
}

bool EvolutionRun::IdleStep() {
  FinishChildBatch();
  if (!mbRunning) return false;
  if (mGenerationState == NO_STATE) InitGenerationCycle();
  if (GenerationCycle() != 1) return false;
  return CompleteGeneration();
}

bool EvolutionRun::BatchStep() {
  FinishChildBatch();
  if (!mbRunning) return false;
  if (mGenerationState == NO_STATE) InitGenerationCycle();
  if (mGenerationState == GENERATE_CHILD) {
    GenerateChildBatch();
    return false;
  }
  if (GenerationCycle() != 1) return false;
  return CompleteGeneration();
}

bool EvolutionRun::CompleteGeneration() {
  mGenerationState = NO_STATE;
  AddGenerationStats();
  GenerationCompleted();
  return true;
}

double EvolutionRun::GetAverageSigma() {
  if (mParent.size < 1 || mES.nsigma < 1) return 0.0;
  long double lfSum = 0.0L;
  const int iSigmaEnd = mES.nvars + mES.nsigma;
  for (int n = 0; n < mParent.size; n++)
    for (int m = mES.nvars; m < iSigmaEnd; m++) lfSum += std::fabs(mParent.pop[n]->chr[m]);
  return static_cast<double>(lfSum / mParent.size / mES.nsigma);
}

void EvolutionRun::SetParentSigmas(double dSigma) {
  FinishChildBatch();
  const int iSigmaEnd = mES.nvars + mES.nsigma;
  for (int n = 0; n < mParent.size; n++)
    for (int m = mES.nvars; m < iSigmaEnd; m++) mParent.pop[n]->chr[m] = dSigma;
}
