// Network > Evaluate on File: the editor's network over another problem.
#include <string>

#include "evaluation_text.h"
#include "network_view.h"
#include "platform/file_dialog.h"
#include "problem_evaluation.h"
#include "problem_file_filter.h"

void TKorvanWindow::CmNetworkEvaluateOnFile() {
  TOpenSaveDialog::TData data(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kProblemFileFilter, nullptr, "", "*");
  if (TFileOpenDialog(this, data, 0, "Evaluate on File").Execute() != IDOK) return;
  // A copy takes the file, so the editor's own samples stay as they are.
  Network network(mNetwork);
  std::string error;
  if (!LoadEvaluationProblem(network, data.FileName, CsvImportOptions{}, error)) {
    ShowFileFailure(("File load failed!\n" + error).c_str());
    return;
  }
  const ProblemEvaluation evaluation = EvaluateProblem(network, mpWeights.data(), miWeights);
  if (evaluation.outputs.empty()) {
    ShowFileFailure("The network cannot run the weights it shows.");
    return;
  }
  MessageBox(EvaluationText(data.FileName, evaluation).c_str(), "Evaluation", MB_OK);
}
