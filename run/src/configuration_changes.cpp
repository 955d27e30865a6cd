// Changes of the strategy, the network architecture and the problem: each is
// checked first and either applied in full (ending in Reset) or refused with
// nothing changed.
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "count_limits.h"
#include "copying_stream.h"
#include "evolution_run.h"

namespace {

struct PlannedLayer {
  long lSize;
  int iActivation;  // -1: keeps what SetNumLayers gives it
};

// Weight count of a network with these layer sizes, in a width that cannot
// overflow for 16-bit sizes.
long long WeightCount(const std::vector<long>& sizes) {
  long long llWeights = 0;
  for (std::size_t l = 1; l < sizes.size(); l++) llWeights += static_cast<long long>(sizes[l - 1]) * sizes[l];
  return llWeights;
}

// The refusal of a network the strategy cannot take, beginning with field;
// empty when it can.
std::string WeightsError(const std::string& field, long long llWeights, const ESWorkspace& rES) {
  const std::string error = NetworkFitError(rES, llWeights);
  return error.empty() ? "" : field + " the network would have " + error + ".";
}

// Reads the nodes-per-layer text into the planned hidden layers. A token is
// one layer: its number of nodes, and an activation letter (S, T or L) after
// its first character, of which the leftmost counts. Layers without a token
// take the size read last, or lDefault when there was none.
std::vector<PlannedLayer> PlanHiddenLayers(long lHiddenLayers, const char* pText, long lDefault) {
  std::vector<PlannedLayer> layers;
  long lSize = lDefault;
  const std::string text = pText != nullptr ? pText : "";
  std::size_t iStart = 0;
  while (iStart <= text.size() && static_cast<long>(layers.size()) < lHiddenLayers) {
    std::size_t iEnd = text.find(',', iStart);
    if (iEnd == std::string::npos) iEnd = text.size();
    std::string token = text.substr(iStart, iEnd - iStart);
    iStart = iEnd + 1;
    if (token.empty()) continue;
    int iActivation = -1;
    for (std::size_t k = token.size() - 1; k >= 1; k--) {
      const char cUpper = static_cast<char>(std::toupper(static_cast<unsigned char>(token[k])));
      const int iFound = cUpper == 'S' ? ACTIVATION_SIGMOID : cUpper == 'T' ? ACTIVATION_TANH
                         : cUpper == 'L' ? ACTIVATION_LINEAR : -1;
      if (iFound >= 0) {
        iActivation = iFound;
        token.resize(k);
      }
    }
    lSize = std::strtol(token.c_str(), nullptr, 10);
    layers.push_back({lSize, iActivation});
  }
  while (static_cast<long>(layers.size()) < lHiddenLayers) layers.push_back({lSize, -1});
  return layers;
}

// The hidden layers a network dialog's values ask for, or why they cannot
// be built; TestNet supplies the input and output layers and the size new
// layers take by default.
struct NetworkPlan {
  std::vector<PlannedLayer> hidden;
  ConfigRefusal refusal;
};

NetworkPlan PlanNetwork(long lHiddenLayers, const char* pNodesPerLayer, const ESWorkspace& rES) {
  NetworkPlan plan;
  auto refuse = [&plan](ConfigField field, std::string text) {
    plan.refusal = {field, std::move(text)};
    return plan;
  };
  if (lHiddenLayers < 0)
    return refuse(ConfigField::HIDDEN_LAYERS, "Hidden layers: the number of hidden layers must not be negative.");
  if (lHiddenLayers > kMaxCount - 2)
    return refuse(ConfigField::HIDDEN_LAYERS,
                  "Hidden layers: enter a number from 0 to " + std::to_string(kMaxCount - 2) + ".");
  const int iOldLast = TestNet.GetLayers() - 1;
  const long lDefault = iOldLast > 1 ? TestNet.GetLayerSize(1) : -1;
  plan.hidden = PlanHiddenLayers(lHiddenLayers, pNodesPerLayer, lDefault);
  std::vector<long> sizes{TestNet.GetNumInputs()};
  for (const PlannedLayer& rLayer : plan.hidden) {
    if (rLayer.lSize < 1)
      return refuse(ConfigField::NODES_PER_LAYER, "Hidden nodes per layer: every hidden layer needs at least 1 node.");
    if (rLayer.lSize > kMaxCount)
      return refuse(ConfigField::NODES_PER_LAYER,
                    "Hidden nodes per layer: a layer can have at most " + std::to_string(kMaxCount) + " nodes.");
    sizes.push_back(rLayer.lSize);
  }
  sizes.push_back(TestNet.GetNumOutputs());
  std::string error = WeightsError("Hidden nodes per layer:", WeightCount(sizes), rES);
  if (!error.empty()) return refuse(ConfigField::NODES_PER_LAYER, std::move(error));
  return plan;
}

}  // namespace

ConfigRefusal EvolutionRun::CheckStrategy(long lMu, long lLambda) const {
  const std::string range = "enter a number from 1 to " + std::to_string(kMaxCount) + ".";
  if (lMu < 1 || lMu > kMaxCount) return {ConfigField::PARENTS, "Number of parents: " + range};
  if (lLambda < 1 || lLambda > kMaxCount) return {ConfigField::CHILDREN, "Number of children: " + range};
  if (!PopulationsFit(lMu, lLambda, mES.clen))
    return {ConfigField::CHILDREN, "Number of children: parents and children together would not fit into memory."};
  // The operators must accept the layout with the new population sizes.
  ESWorkspace trial;
  CopyLayout(mES, trial);
  trial.mu = static_cast<int16_t>(lMu);
  trial.lambda = static_cast<int16_t>(lLambda);
  const std::string layout = StrategyLayoutError(trial);
  if (!layout.empty()) return {ConfigField::PARENTS, "Number of parents: the strategy cannot run: " + layout + "."};
  return {};
}

std::string EvolutionRun::ApplyStrategy(long lMu, long lLambda, bool bPlus) {
  const ConfigRefusal refusal = CheckStrategy(lMu, lLambda);
  if (refusal.Refused()) return refusal.text;
  FinishChildBatch();
  mES.mu = static_cast<int16_t>(lMu);
  mES.lambda = static_cast<int16_t>(lLambda);
  mbPlus = bPlus;
  Reset();
  return "";
}

ConfigRefusal EvolutionRun::CheckNetworkArchitecture(long lHiddenLayers, const char* pNodesPerLayer) const {
  return PlanNetwork(lHiddenLayers, pNodesPerLayer, mES).refusal;
}

std::string EvolutionRun::ApplyNetworkArchitecture(long lHiddenLayers, const char* pNodesPerLayer) {
  // 1. Check the request against a plan of the new layer sizes; TestNet is
  //    not touched until everything fits.
  const NetworkPlan plan = PlanNetwork(lHiddenLayers, pNodesPerLayer, mES);
  if (plan.refusal.Refused()) return plan.refusal.text;
  const std::vector<PlannedLayer>& hidden = plan.hidden;

  // 2. Reshape the network; new hidden layers start as the old first one.
  FinishChildBatch();
  TestNet.SetNumLayers(static_cast<int>(lHiddenLayers + 2));
  for (std::size_t i = 0; i < hidden.size(); i++) {
    const int iLayer = static_cast<int>(i + 1);
    TestNet.SetLayerSize(iLayer, static_cast<int>(hidden[i].lSize));
    if (hidden[i].iActivation >= 0) TestNet.SetActivation(iLayer, static_cast<ActivationType>(hidden[i].iActivation));
  }
  TestNet.AllocWeights();

  // 3. Resize the strategy to it, as PlanNetwork found it can, and start
  //    over.
  SetChromosomeLength(TestNet.NumWeights());
  Reset();
  return "";
}

int EvolutionRun::LoadProblem(const char* pFile, std::string* pReason) {
  CsvImportOptions options;
  return LoadProblem(pFile, options, pReason);
}

int EvolutionRun::LoadProblem(const char* pFile, const CsvImportOptions& options, std::string* pReason) {
  // The readers and the checks below say why on the error stream; the
  // caller may want to show the same words.
  std::string messages;
  CopyingStream diag(std::cerr, messages);
  auto fail = [&messages, pReason] {
    if (pReason != nullptr) *pReason = messages.substr(0, messages.find_last_not_of('\n') + 1);
    return -1;
  };
  // 1. Load into a copy, so that a bad file leaves the running problem.
  FinishChildBatch();
  std::unique_ptr<Network> pScratch = TestNet.Copy();
  CsvImportOptions imported = options;
  if (pScratch->GetLayers() >= 2) imported.pOutputActivation = pScratch->mppActivations.back();
  const bool bCsv = pFile != nullptr && IsCsvFile(pFile);
  if ((bCsv ? pScratch->LoadCsvProblem(pFile, imported, diag) : pScratch->LoadTrainingSet(pFile, diag)) < 0)
    return fail();
  // 2. The new shape must fit the strategy.
  std::vector<long> sizes;
  for (int l = 0; l < pScratch->GetLayers(); l++) sizes.push_back(pScratch->GetLayerSize(l));
  if (pScratch->GetNumSamples() < 1) {
    diag << pFile << ": the training set holds no samples" << std::endl;
    return fail();
  }
  const std::string error = WeightsError(std::string(pFile) + ":", WeightCount(sizes), mES);
  if (!error.empty()) {
    diag << error << std::endl;
    return fail();
  }
  // 3. Take it over, resize the strategy as WeightsError found it can and
  //    start over.
  TestNet = std::move(*pScratch);
  SetChromosomeLength(TestNet.NumWeights(), diag);
  Reset();
  return 0;
}
