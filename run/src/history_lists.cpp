// The history lists of EvolutionRun and their memory budget.
#include "history_lists.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "evolution_run.h"

namespace {

// What the allocator adds to every block, as glibc does on 64-bit systems.
constexpr std::size_t kBlockOverhead = 16;

// Share of the budget the statistics list may use; the rest holds the saved
// generations, which are far larger per generation.
constexpr std::size_t kScoreShareDivisor = 8;

// Freeing at least this share of the budget at once is worth handing the
// pages back to the system; the steady trimming of one old generation per
// new one is not (the next saved generation reuses the space).
constexpr std::size_t kReleaseShareDivisor = 16;

}  // namespace

std::size_t ScoreRecordBytes() { return sizeof(GenerationScore) + kBlockOverhead; }

std::size_t GenerationRecordBytes(const TGeneration& rGeneration) {
  std::size_t lBytes = sizeof(TGeneration) + kBlockOverhead;
  lBytes += rGeneration.iSurvivors * sizeof(Chromosome) + kBlockOverhead;
  for (int i = 0; i < rGeneration.iSurvivors; i++)
    lBytes += rGeneration.pSurvivors[i].len * sizeof(double) + kBlockOverhead;
  return lBytes;
}

void DeleteGenerationRecord(TGeneration* pGeneration) {
  // Each chromosome's destructor releases its genes.
  delete[] pGeneration->pSurvivors;
  delete[] pGeneration->pDead;
  delete pGeneration;
}

void EvolutionRun::InitGenerationStats() {
  if (mpScoreList != nullptr) mllScoreListDeletions++;
  while (mpScoreList != nullptr) {
    GenerationScore* pNext = mpScoreList->pNext;
    delete mpScoreList;
    mpScoreList = pNext;
  }
  mpScoreTail = nullptr;
  miScoreCount = 0;
  miScoreStride = 1;
}

void EvolutionRun::AddGenerationStats() {
  // The parents' statistics hold their worths in ascending order.
  Statistics& rStats = mParent.stats;
  GenerationScore& rScore = mLatestScore;
  rScore.iGeneration = mES.generation;
  rScore.dDiversity = static_cast<double>(mParent.Diversity());
  rScore.dMin = std::sqrt(rStats.Min());
  rScore.dMax = std::sqrt(rStats.Max());
  rScore.dAverage = std::sqrt(rStats.Average());
  rScore.dMedian = std::sqrt(rStats.Median());
  rScore.pNext = nullptr;
  rScore.dValidation = ValidationError(*mParent.pop[0]);

  if (!mbKeepHistory || rScore.iGeneration % miScoreStride != 0) return;
  GenerationScore* pRecord = new GenerationScore(rScore);
  if (mpScoreTail == nullptr)
    mpScoreList = pRecord;
  else
    mpScoreTail->pNext = pRecord;
  mpScoreTail = pRecord;
  miScoreCount++;
  if (miScoreCount * ScoreRecordBytes() > mlHistoryBudget / kScoreShareDivisor) ThinScoreList();
}

void EvolutionRun::SaveCurrentGeneration() {
  if (!mbKeepHistory) return;
  TGeneration* pRecord = new TGeneration;
  pRecord->iSurvivors = mParent.size;
  // An empty chromosome allocates its genes in the assignment, so they are
  // written once instead of zeroed first.
  pRecord->pSurvivors = new Chromosome[mParent.size];
  for (int i = 0; i < mParent.size; i++) pRecord->pSurvivors[i] = *mParent.pop[i];
  pRecord->pDead = nullptr;
  pRecord->iDead = 0;
  pRecord->pNext = nullptr;

  if (mpGenerationTail == nullptr)
    mpGenerationList = pRecord;
  else
    mpGenerationTail->pNext = pRecord;
  mpGenerationTail = pRecord;
  miGenerationCount++;
  mlGenerationBytes += GenerationRecordBytes(*pRecord);
  TrimGenerationList();
}

void EvolutionRun::DeleteGenerationList() {
  while (mpGenerationList != nullptr) {
    TGeneration* pNext = mpGenerationList->pNext;
    DeleteGenerationRecord(mpGenerationList);
    mpGenerationList = pNext;
  }
  mpGenerationTail = nullptr;
  miGenerationCount = 0;
  mlGenerationBytes = 0;
}

// The allocator keeps freed memory for the process, and the history lies
// below the populations built after it, so without this the process would
// keep its peak size after a reset.
void EvolutionRun::ReleaseFreedHistory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void EvolutionRun::SetHistoryBudget(std::size_t lBytes) {
  mlHistoryBudget = lBytes;
  TrimGenerationList();
  if (miScoreCount * ScoreRecordBytes() > mlHistoryBudget / kScoreShareDivisor) ThinScoreList();
}

void EvolutionRun::KeepHistory(bool bKeep) {
  mbKeepHistory = bKeep;
  if (bKeep) return;
  InitGenerationStats();
  DeleteGenerationList();
  ReleaseFreedHistory();
  NotifyHistoryChanged();
}

void EvolutionRun::AddHistoryListener(HistoryListener* pListener) { mListeners.push_back(pListener); }

void EvolutionRun::RemoveHistoryListener(HistoryListener* pListener) {
  mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), pListener), mListeners.end());
}

void EvolutionRun::NotifyHistoryChanged() {
  // A listener may unregister itself, or another, while being told: walk a
  // copy and skip whoever left. The copy reuses its storage, so a run that
  // trims every generation allocates nothing here.
  mNotifying.assign(mListeners.begin(), mListeners.end());
  for (HistoryListener* pListener : mNotifying)
    if (std::find(mListeners.begin(), mListeners.end(), pListener) != mListeners.end()) pListener->HistoryChanged();
}

// Drops the oldest saved generations after generation 0 until the list fits
// its share of the budget; the head and the newest record always stay.
void EvolutionRun::TrimGenerationList() {
  const std::size_t lShare = mlHistoryBudget - mlHistoryBudget / kScoreShareDivisor;
  std::size_t lFreed = 0;
  while (mlGenerationBytes > lShare && miGenerationCount > 2) {
    TGeneration* pOldest = mpGenerationList->pNext;
    mpGenerationList->pNext = pOldest->pNext;
    const std::size_t lBytes = GenerationRecordBytes(*pOldest);
    mlGenerationBytes -= lBytes;
    lFreed += lBytes;
    DeleteGenerationRecord(pOldest);
    miGenerationCount--;
  }
  if (lFreed == 0) return;
  NotifyHistoryChanged();
  if (lFreed >= mlHistoryBudget / kReleaseShareDivisor) ReleaseFreedHistory();
}

// Doubles the stride between kept statistics records and drops the records
// off the new stride, so the list stays an evenly spaced sample of the run
// (the plot spreads its records evenly over the width).
void EvolutionRun::ThinScoreList() {
  const std::size_t lShare = mlHistoryBudget / kScoreShareDivisor;
  std::size_t lFreed = 0;
  while (miScoreCount > 1 && miScoreCount * ScoreRecordBytes() > lShare) {
    miScoreStride *= 2;
    GenerationScore** ppLink = &mpScoreList;
    mpScoreTail = nullptr;
    while (*ppLink != nullptr) {
      GenerationScore* pRecord = *ppLink;
      if (pRecord->iGeneration % miScoreStride != 0) {
        *ppLink = pRecord->pNext;
        delete pRecord;
        miScoreCount--;
        lFreed += ScoreRecordBytes();
      } else {
        mpScoreTail = pRecord;
        ppLink = &pRecord->pNext;
      }
    }
  }
  if (lFreed == 0) return;
  mllScoreListDeletions++;
  NotifyHistoryChanged();
  if (lFreed >= mlHistoryBudget / kReleaseShareDivisor) ReleaseFreedHistory();
}
