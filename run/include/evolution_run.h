// EvolutionRun: the strategy state of the control panel and the generation
// cycle that advances it, without any window.
//
// The control panel derives from it (with its window base class first) and
// so keeps the member names its windows and dialogs use; korvan-run and the
// tests use it directly. Both drive the run through IdleStep(), so there is
// one copy of the cycle. What a window adds (status texts, the slider
// widget, repainting the plot) hooks in through RunWasReset() and
// GenerationCompleted(), which do nothing here.
//
// Start-up: LoadConfigFile(), then BindStrategy(), then Reset() (StartUp()
// does all three). A failed step returns -1; ConfigDiagnostics() then holds
// every message of the load, which also went to standard error.
//
// Changes of the strategy, the network and the problem (ApplyStrategy,
// ApplyNetworkArchitecture, LoadProblem) either succeed and end in Reset(),
// or are refused and leave everything as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_draws.h"
#include "csv_problem.h"
#include "es_workspace.h"
#include "fitness.h"
#include "generation_state.h"
#include "history_lists.h"
#include "network.h"
#include "parameter.h"
#include "population.h"
#include "strategy_limits.h"
#include "uniform_stream.h"
#include "validation_set.h"

class ChildBatchThread;

// The field of a configuration dialog that a refused change concerns.
enum class ConfigField { NONE, PARENTS, CHILDREN, HIDDEN_LAYERS, NODES_PER_LAYER };

// What a check of a configuration change found: nothing (field NONE, empty
// text), or the field holding a value the run cannot use and a message that
// names it.
struct ConfigRefusal {
  ConfigField field = ConfigField::NONE;
  std::string text;
  bool Refused() const { return field != ConfigField::NONE; }
};

class EvolutionRun {
 public:
  EvolutionRun();
  virtual ~EvolutionRun();
  EvolutionRun(const EvolutionRun&) = delete;
  EvolutionRun& operator=(const EvolutionRun&) = delete;

  // Start-up.
  // Reads the four sections of the file into mParams, mES, mPInfo and
  // TestNet; the training set named in the file is looked up in the file's
  // folder. A UTF-8 byte order mark at the start is skipped; a folder or a
  // device is not opened. Returns -1 when the configuration cannot be run.
  // With OwnTrainingSet::REPLACED the network's description is read but the
  // set it names is not loaded: the caller loads another one into TestNet
  // before BindStrategy().
  enum class OwnTrainingSet { LOAD, REPLACED };
  int LoadConfigFile(const char* pFile = "default.cfg", OwnTrainingSet trainingSet = OwnTrainingSet::LOAD);
  // Binds the network, the parameter descriptor and the workspace to each
  // other, widening the descriptor and resizing the chromosome to the
  // network's weight count where they differ. Returns -1 when they cannot
  // be bound: the chromosome would be too long, the populations would not
  // fit into memory, or the operators refuse the layout.
  int BindStrategy();
  // LoadConfigFile, BindStrategy and Reset; returns -1 if one failed.
  int StartUp(const char* pFile = "default.cfg");
  // Every message written while loading and binding.
  const std::string& ConfigDiagnostics() const { return mConfigDiagnostics; }

  // Preparing a run.
  // Builds fresh populations and draws and scores random parents; returns 0.
  int InitES();
  // Stops the run and starts a new one: random parents as generation 0, the
  // statistics list emptied, the saved-generation list holding generation 0.
  // The memory the old lists held goes back to the system.
  void Reset();
  // Resizes workspace, descriptor, network binding and sigma bounds to iLen
  // object variables with a step size each (and their rotation angles when
  // in use); the caller resets next. Returns false, with nothing changed,
  // when the workspace cannot take that length (NetworkFitError says why
  // beforehand, the workspace on diag).
  bool SetChromosomeLength(int iLen, std::ostream& diag = std::cerr);

  // The cycle.
  // Starts a generation: state START, no children yet; returns 0.
  int InitGenerationCycle();
  // Performs the step of the current state: 0 while the generation goes on,
  // 1 when it is complete (DONE), -1 for a state outside START ... DONE.
  int GenerationCycle();
  // A whole generation at once (no statistics record); 0, or -1 as above.
  int Generation();
  // One step as the panel's idle call performs it: nothing while stopped;
  // otherwise one state of the cycle, and when that completes the
  // generation, the statistics record and GenerationCompleted(). Returns
  // true when this step completed a generation.
  bool IdleStep();
  // The same step for a program that is not kept responsive (korvan-run):
  // the children of a generation are one step. Their draws are taken in
  // slot order from the run's generator, exactly as one IdleStep() each
  // would take them; with several threads the children are then formed
  // from those draws and scored on the evaluation threads, and entered into
  // their slots and the child statistics in slot order, so the run, the
  // generator and the workspace are the same bit for bit whatever the
  // thread count.
  bool BatchStep();
  // Threads that score a batch (1: the calling thread alone; 0: one per
  // core). Each thread scores with its own copy of TestNet, taken here and
  // at every Reset(); a changed TestNet takes effect from the next Reset().
  void SetEvaluationThreads(int iThreads);
  int EvaluationThreads() const { return miEvaluationThreads; }
  // The processors this process may run on, as many threads as 0 gives.
  static int Processors();

  // The same batch on a thread of its own, for a program that stays
  // responsive meanwhile (the panel): in state GENERATE_CHILD, forms and
  // scores the children of the generation in progress up to slot iEnd
  // (at most lambda) as BatchStep() would, and returns at once; returned is
  // called on that thread when they are made. Until FinishChildBatch() the
  // caller may read the parents, the history lists and the configuration,
  // and changes nothing; every change of the run (a step, Reset(), a
  // configuration change, SetParentSigmas, SetEvaluationThreads) and the
  // end of the run finish the batch in flight first.
  void BeginChildBatch(int iEnd, std::function<void()> returned);
  bool ChildBatchInFlight() const;
  // The batch in flight is made: FinishChildBatch() will not wait.
  bool ChildBatchReturned() const;
  // Waits for the batch in flight, if any, and enters its children into
  // the generation (MERGE follows the last child). Returns the seconds its
  // thread spent on it, 0 when none was in flight.
  double FinishChildBatch();

  bool Running() const { return mbRunning; }
  // Comma selection needs at least as many children as parents.
  bool RunAllowed() const { return mbPlus || mES.lambda >= mES.mu; }
  void StartRunning() { mbRunning = true; }
  void PauseRunning() { mbRunning = false; }
  void StopRunning() { mbRunning = false; }

  // Mutation strength.
  double GetAverageSigma();
  // Sets every sigma of every parent to dSigma.
  void SetParentSigmas(double dSigma);

  // History lists.
  void InitGenerationStats();
  void AddGenerationStats();
  void SaveCurrentGeneration();
  void DeleteGenerationList();
  // The record of the last completed generation, also when the thinned
  // statistics list did not keep it. Zero before the first generation.
  const GenerationScore& LatestScore() const { return mLatestScore; }
  // Bytes both lists may hold together; trims at once.
  void SetHistoryBudget(std::size_t lBytes);
  // Whether the lists keep records at all (they do unless told otherwise).
  // A run that nothing reads back (korvan-run) turns them off: the lists are
  // emptied and stay empty, LatestScore() still gives every generation's
  // record, and the run's memory no longer grows with its length.
  void KeepHistory(bool bKeep);
  void AddHistoryListener(HistoryListener* pListener);
  void RemoveHistoryListener(HistoryListener* pListener);
  // Counts the times records were deleted from the statistics list (resets
  // and thinnings). A reader that keeps pointers into the list reads it anew
  // when the count changed; a trim of the saved generations leaves it alone.
  uint64_t ScoreListDeletions() const { return mllScoreListDeletions; }
  // How many times Reset() has replaced the saved-generation list. A
  // listener that finds it changed knows that every record it knew is gone,
  // also when new records of the same generation numbers have appeared.
  uint32_t ResetCount() const { return miResetCount; }

  // Configuration changes. Each Check tells, changing nothing, whether the
  // matching Apply would refuse the values. Each Apply returns an empty text
  // when it was applied (ending in Reset), or the Check's message with
  // nothing changed. A strategy that could not run the result (its
  // chromosome too long, its populations beyond memory, a layout the
  // operators refuse) is refused the same way.
  ConfigRefusal CheckStrategy(long lMu, long lLambda) const;
  std::string ApplyStrategy(long lMu, long lLambda, bool bPlus);
  // The network dialog's text: comma-separated tokens, one per hidden layer,
  // each a node count with an optional activation letter (S, T or L) after
  // its first character; layers without a token take the last count.
  ConfigRefusal CheckNetworkArchitecture(long lHiddenLayers, const char* pNodesPerLayer) const;
  std::string ApplyNetworkArchitecture(long lHiddenLayers, const char* pNodesPerLayer);
  // Loads a training set into TestNet, then resizes and resets. Returns -1,
  // with network, strategy and run untouched and a message naming the file
  // on the error stream, when the file does not load or the strategy could
  // not run the network it gives; that message also goes to *pReason when
  // given (without its last line end).
  // A *.csv file (any case) is imported with the default options for the
  // network's output activation, or with options' targets and scaling (its
  // output activation is always the network's). The import's scaling stays
  // with TestNet, so that a network saved from the run carries it.
  int LoadProblem(const char* pFile, std::string* pReason = nullptr);
  int LoadProblem(const char* pFile, const CsvImportOptions& options, std::string* pReason = nullptr);

  // The validation set (validation_set.h); a run starts without one. A
  // reset keeps it while TestNet's inputs and outputs still fit it (a new
  // network architecture is taken over), and drops it, saying so on the
  // error stream, when a new problem changed them.
  // Loads one from a file and resets. -1, with the reason on the error
  // stream and in *pReason and the run as it was, when the file does not
  // load or does not fit TestNet.
  int LoadValidationSet(const char* pFile, std::string* pReason = nullptr);
  // Takes the set as it is, without a reset; the refusal, with nothing
  // changed, when it does not fit TestNet.
  std::string SetValidationSet(ValidationSet set);
  // Moves the samples HeldOutSamples(samples, dFraction, iSeed) picks out of
  // TestNet's training set into the validation set; the caller resets next.
  // The refusal, with nothing changed, when the fraction leaves no sample on
  // either side.
  std::string HoldOutTrainingSamples(double dFraction, int32_t iSeed);
  const ValidationSet* GetValidationSet() const { return mValidation ? &*mValidation : nullptr; }
  // The chromosome's error on the validation set; not a number without one.
  double ValidationError(const Chromosome& rChromosome);

  GenerationState mGenerationState;
  int16_t miChildrenGenerated;  // in the current generation
  ESWorkspace mES;
  ESParams mParams;              // read and kept, never consulted
  ParamInfo mPInfo;              // owns the record mES.param borrows
  Population mParent;            // mu parents, best first
  Population mChild;             // lambda children of this generation
  bool mbPlus;                   // (mu + lambda) selection, else (mu, lambda)
  bool mbRunning;
  GenerationScore* mpScoreList;  // heads of the history lists
  TGeneration* mpGenerationList;
  double* mpLBSigma;             // bounds of each sigma, mES.nsigma entries
  double* mpUBSigma;

 protected:
  // Called at the end of every Reset().
  virtual void RunWasReset() {}
  // Called by IdleStep() after a generation completed and its statistics
  // record was made.
  virtual void GenerationCompleted() {}

 private:
  void BindParameter();
  // Steps 1 and 2 of a child: recombination (or the copy of a single
  // parent) and mutation, into mES.child.
  void FormChild();
  // FormChild() in two halves for the batch: the draws in slot order, then
  // the arithmetic on any thread.
  void PlanChild(UniformStream& rStream, ChildDraws& rDraws, Chromosome& rSlot);
  void FormPlannedChild(const ChildDraws& rDraws, Chromosome& rSlot, double* pSigmas);
  // The rest of the generation's children as one batch; the state becomes
  // MERGE.
  void GenerateChildBatch();
  // Forms and scores the children of slots iFirst ... iEnd - 1, touching
  // neither the count of children nor the state.
  void FormChildBatch(int iFirst, int iEnd);
  // The children up to iEnd are made: counted, and MERGE after the last.
  void EnterChildBatch(int iEnd);
  // Copies of TestNet for the evaluation threads.
  void CopyEvaluationNetworks();
  // The statistics record and GenerationCompleted() after DONE; true.
  bool CompleteGeneration();
  void AllocSigmaBounds();
  void TrimGenerationList();
  void ThinScoreList();
  // Hands the heap's free pages back to the system (after a reset or a trim
  // that freed much of the history).
  void ReleaseFreedHistory();
  void NotifyHistoryChanged();
  // Binds the validation set to TestNet again, or drops it when it no
  // longer fits.
  void RebindValidationSet();

  std::string mConfigDiagnostics;
  GenerationScore mLatestScore;
  GenerationScore* mpScoreTail;
  TGeneration* mpGenerationTail;
  int32_t miScoreCount;
  int64_t miScoreStride;
  uint64_t mllScoreListDeletions;
  int32_t miGenerationCount;
  std::size_t mlGenerationBytes;
  std::size_t mlHistoryBudget;
  bool mbKeepHistory;
  uint32_t miResetCount;
  std::vector<HistoryListener*> mListeners;
  std::vector<HistoryListener*> mNotifying;  // the listeners being told, reused
  int miEvaluationThreads;
  std::vector<Network> mEvaluationNetworks;  // one per thread beyond 1
  std::optional<ValidationSet> mValidation;
  std::unique_ptr<ChildBatchThread> mpBatchThread;  // made with the first BeginChildBatch
  int miBatchEnd;                                    // of the batch in flight
  std::vector<ChildDraws> mChildDraws;       // one per child slot of a batch
  std::vector<double> mThreadSigmas;         // nsigma step sizes per thread
};
