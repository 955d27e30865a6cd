// The network view following the run's best parent (View > Follow Best).
#include "network_view.h"

#include "platform/response_table.h"

void TKorvanWindow::OpenedOnBestOf(EvolutionRun* pRun, const Network* pRunNetwork) {
  StopFollowing();
  mpRun = pRun;
  mpRunNetwork = pRunNetwork;
  miFollowedGeneration = pRun->mES.generation;
  miFollowedReset = pRun->ResetCount();
  pRun->AddHistoryListener(this);
}

void TKorvanWindow::StopFollowing() {
  if (mpRun != nullptr) mpRun->RemoveHistoryListener(this);
  HistoryClosed();
}

void TKorvanWindow::HistoryClosed() {
  mpRun = nullptr;
  mpRunNetwork = nullptr;
  mbFollowBest = false;
}

void TKorvanWindow::CmViewFollowBest() {
  if (mpRun == nullptr) return;
  mbFollowBest = !mbFollowBest;
  if (!mbFollowBest) return;
  // Shows the best of this moment at once, not only after the next generation.
  miFollowedGeneration = -1;
  FollowRunBest();
}

void TKorvanWindow::CeViewFollowBest(TCommandEnabler& ce) {
  ce.Enable(mpRun != nullptr);
  ce.SetCheck(mbFollowBest ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TKorvanWindow::FollowRunBest() {
  // At most one read per paint: at full speed the run completes thousands
  // of generations a second, and only what is painted is seen.
  if (mpRun == nullptr || miSelectedWeight != -1 || !mbFollowShown) return;
  const bool bReset = mpRun->ResetCount() != miFollowedReset;
  if (!bReset && mpRun->mES.generation == miFollowedGeneration) return;
  const Population& parents = mpRun->mParent;
  if (parents.size < 1 || parents.pop[0] == nullptr) return;
  miFollowedGeneration = mpRun->mES.generation;
  miFollowedReset = mpRun->ResetCount();
  // A reset may follow a change of the network, the problem or the
  // strategy: the network and the descriptor are read again with it.
  if (bReset) {
    mNetwork = *mpRunNetwork;
    mParam.CopyFrom(mpRun->mES.param);
  }
  mChromosome = *parents.pop[0];
  AdoptChromosome(mpRun->mES.nsigma);
  UpdateCaption();
  mbFollowShown = false;
  Invalidate(true);
}
