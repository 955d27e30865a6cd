/*
 * Turns an evaluation's results into plain text: sample count and errors first, then for each
 * class target its accuracy and a tab-separated confusion table.
 */
#include "evaluation_text.h"

#include <charconv>

#include "fixed_text.h"

namespace {

// Rounded to two decimals, in the C locale.
std::string Percent(double dShare) {
  char pText[32];
  // to_chars writes no terminating null, so the string must end at result.ptr; a share of 0.875
  // gives "87.50%".
  const auto result = std::to_chars(pText, pText + sizeof pText, 100.0 * dShare, std::chars_format::fixed, 2);
  return std::string(pText, result.ptr) + "%";
}

}  // namespace

std::string EvaluationText(const std::string& fileName, const ProblemEvaluation& evaluation) {
  std::string text = fileName + ", " + std::to_string(evaluation.outputs.size()) + " samples\n";
  text += "Root-mean-square error: " + FixedText(evaluation.rmse) + "\n";
  for (const auto& [name, rmse] : evaluation.targetRmse)
    text += name + ": root-mean-square error " + FixedText(rmse) + " in its own units\n";
  for (const ClassConfusion& confusion : evaluation.classes) {
    text += "\n" + confusion.target + ": accuracy " + Percent(confusion.Accuracy()) + " (" +
            std::to_string(confusion.correct) + " of " + std::to_string(confusion.samples) + ")\n";
    text += "true class (rows) against predicted class (columns):\n";
    // The tab before each name leaves the first column empty, above the row names.
    for (const std::string& name : confusion.classes) text += "\t" + name;
    text += "\n";
    // Row t belongs to class t, so counts needs a row for every entry of classes.
    for (std::size_t t = 0; t < confusion.classes.size(); ++t) {
      text += confusion.classes[t];
      for (const int iCount : confusion.counts[t]) text += "\t" + std::to_string(iCount);
      text += "\n";
    }
  }
  return text;
}
