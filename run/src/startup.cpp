// Start-up of EvolutionRun: reading the configuration, checking that it can
// be run, and binding network, descriptor and workspace together.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "copying_stream.h"
#include "evolution_run.h"
#include "network_section.h"

namespace {

// While it lives, the working directory is the given file's folder, so that
// the names a file contains resolve against it.
class FolderOfFile {
 public:
  explicit FolderOfFile(const char* pFile) {
    std::error_code error;
    mOld = std::filesystem::current_path(error);
    const std::filesystem::path folder = std::filesystem::path(pFile).parent_path();
    mbChanged = !error && !folder.empty();
    if (mbChanged) std::filesystem::current_path(folder, error);
    mbChanged = mbChanged && !error;
  }
  ~FolderOfFile() {
    std::error_code error;
    if (mbChanged) std::filesystem::current_path(mOld, error);
  }
  FolderOfFile(const FolderOfFile&) = delete;
  FolderOfFile& operator=(const FolderOfFile&) = delete;

 private:
  std::filesystem::path mOld;
  bool mbChanged;
};

// Editors on other systems may save the file as UTF-8 with a byte order
// mark, which would otherwise spoil the first section's header word. The
// first bytes of a mark are dropped even when the rest is missing.
void SkipByteOrderMark(std::istream& rIn) {
  for (const int iByte : {0xEF, 0xBB, 0xBF}) {
    if (rIn.peek() != iByte) return;
    rIn.get();
  }
}

}  // namespace

int EvolutionRun::LoadConfigFile(const char* pFile, OwnTrainingSet trainingSet) {
  mConfigDiagnostics.clear();
  CopyingStream diag(std::cerr, mConfigDiagnostics);
  std::ifstream in(pFile);
  // A folder opens like a file and then reads as an empty one; a device
  // such as /dev/zero may never end a word, and the readers would not end.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(pFile, error);
  if (!in || std::filesystem::is_directory(status) || std::filesystem::is_character_file(status) ||
      std::filesystem::is_block_file(status)) {
    diag << "Cannot open the configuration file " << pFile << std::endl;
    return -1;
  }
  FolderOfFile folder(pFile);
  SkipByteOrderMark(in);

  // The sections stand in this order; each reader goes on where the last
  // one stopped, so the first section that fails ends the load.
  if (!ReadESSection(in, mParams, diag) || !ReadWorkspaceSection(in, mES, diag) ||
      !ReadParameterSection(in, mPInfo, diag))
    return -1;
  const bool bLoadSet = trainingSet == OwnTrainingSet::LOAD;
  if (bLoadSet) {
    ReadNetworkSection(in, TestNet, "", diag);
  } else {
    std::string trainingPath;
    ReadNetworkDescription(in, TestNet, "", trainingPath, diag);
  }

  bool bUsable = true;
  if (mES.mu < 1 || mES.lambda < 1) {
    diag << "The workspace needs Mu and Lambda of at least 1" << std::endl;
    bUsable = false;
  }
  if (mPInfo.pinfo == nullptr || mPInfo.GetNParams() < 1) {
    diag << "The parameter section declares no parameters" << std::endl;
    bUsable = false;
  }
  if (!TestNet.GetLoadStatus()) {
    diag << (bLoadSet ? "The network section could not be read or its training set did not load"
                      : "The network section could not be read")
         << std::endl;
    bUsable = false;
  } else if (bLoadSet && TestNet.GetNumSamples() < 1) {
    diag << "The training set " << TestNet.mpTrainingFile << " holds no samples" << std::endl;
    bUsable = false;
  }
  return bUsable ? 0 : -1;
}

int EvolutionRun::BindStrategy() {
  CopyingStream diag(std::cerr, mConfigDiagnostics);
  const int iWeights = TestNet.NumWeights();
  // The configuration usually describes one template parameter and may
  // state a variable count for another network: fit both to this network,
  // or every individual would get the fixed mismatch fitness.
  const bool bWiden = mES.nvars != iWeights;
  const std::string error = bWiden ? NetworkFitError(mES, iWeights) : iWeights < 1 ? "no weights" : "";
  if (!error.empty()) {
    diag << "The network has " << error << std::endl;
    return -1;
  }
  if (mPInfo.GetNParams() != iWeights) mPInfo.SetNumParameters(iWeights);
  if (bWiden) {
    // SetNumVars writes why it refuses.
    if (!SetChromosomeLength(iWeights, diag)) return -1;
  } else {
    TestNet.InitNetwork(mES);
    BindParameter();
    AllocSigmaBounds();
  }
  if (!PopulationsFit(mES.mu, mES.lambda, mES.clen)) {
    diag << "Mu " << mES.mu << " and Lambda " << mES.lambda << " with chromosomes of " << mES.clen
              << " genes would not fit into memory" << std::endl;
    return -1;
  }
  const std::string layout = StrategyLayoutError(mES);
  if (!layout.empty()) {
    diag << "The strategy cannot run: " << layout << std::endl;
    return -1;
  }
  return 0;
}

int EvolutionRun::StartUp(const char* pFile) {
  if (LoadConfigFile(pFile) < 0 || BindStrategy() < 0) return -1;
  Reset();
  return 0;
}
