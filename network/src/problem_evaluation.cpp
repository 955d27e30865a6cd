/*
 * Runs a network over a problem file and reports how well its outputs match the targets. Loading
 * replaces the network's samples but keeps its weights; evaluation then runs each sample and
 * gathers the outputs, the overall error and a result per target column; the two writers turn that
 * into a CSV table or a readable summary. A scaled problem is reported in the columns' own units
 * and class names. Targets share one flat output row, so the code walks it with a running offset
 * that must advance in the order of scaling.targets.
 */
#include "problem_evaluation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>

#include "stream_format.h"

namespace {

// The result counts from the start of the range, so it serves directly as a class index: for 0.9,
// 0.2, 0.7 with from 1 and count 2 it is 1. On a tie the earliest wins.
std::size_t LargestAt(const std::vector<double>& values, std::size_t from, std::size_t count) {
  std::size_t best = from;
  for (std::size_t i = from + 1; i < from + count; ++i)
    if (values[i] > values[best]) best = i;
  return best - from;
}

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside a quoted field is doubled, so a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::vector<std::string> TargetNames(const ProblemScaling& scaling) {
  std::vector<std::string> names;
  for (const TargetColumn& target : scaling.targets) names.push_back(target.column.name);
  return names;
}

}  // namespace

// All loading goes into a copy, and rNetwork is replaced only after the last check, so any failure
// leaves it as it was.
bool LoadEvaluationProblem(Network& rNetwork, const char* pFile, const CsvImportOptions& options,
                           std::string& rError) {
  const std::string file = pFile != nullptr ? pFile : "";
  std::unique_ptr<Network> pScratch = rNetwork.Copy();
  std::ostringstream diag;
  int iLoaded = 0;
  if (!IsCsvFile(file)) {
    iLoaded = pScratch->LoadTrainingSet(file.c_str(), diag);
  } else if (!rNetwork.scaling.Empty()) {
    // An empty choice is accepted. Otherwise the names must match in order too, since the order
    // decides which outputs belong to which target.
    if (!options.targets.empty() && options.targets != TargetNames(rNetwork.scaling)) {
      rError = file + ": the network was trained with other target columns; its own are taken without a choice";
      return false;
    }
    iLoaded = pScratch->LoadCsvProblem(file.c_str(), rNetwork.scaling, diag);
  } else {
    iLoaded = pScratch->LoadCsvProblem(file.c_str(), rNetwork.ImportOptionsForOutput(options), diag);
  }
  if (iLoaded < 0) {
    const std::string text = diag.str();
    rError = text.substr(0, text.find('\n'));
    return false;
  }
  // The loaded file may have changed the copy's input and output sizes, and the weights taken over
  // below fit only if both still agree.
  if (pScratch->GetNumInputs() != rNetwork.GetNumInputs() ||
      pScratch->GetNumOutputs() != rNetwork.GetNumOutputs()) {
    rError = file + " has " + std::to_string(pScratch->GetNumInputs()) + " inputs and " +
             std::to_string(pScratch->GetNumOutputs()) + " outputs, but the network has " +
             std::to_string(rNetwork.GetNumInputs()) + " and " + std::to_string(rNetwork.GetNumOutputs());
    return false;
  }
  if (pScratch->GetNumSamples() < 1) {
    rError = file + " holds no samples";
    return false;
  }
  // The layers are the same, so the network's own weights stay valid.
  pScratch->wtvec = rNetwork.wtvec;
  pScratch->delta = rNetwork.delta;
  rNetwork = std::move(*pScratch);
  return true;
}

// When the weight count is wrong, the layers are not ready or there are no samples, the result
// comes back empty, so callers can test outputs. Running the samples overwrites the network's
// activations.
ProblemEvaluation EvaluateProblem(Network& rNetwork, const double* pWeights, int iWeights) {
  ProblemEvaluation evaluation;
  const int samples = rNetwork.GetNumSamples();
  if (iWeights != rNetwork.NumWeights() || !rNetwork.LayersReady() || samples < 1) return evaluation;
  const int last = rNetwork.GetLayers() - 1;
  const ProblemScaling& scaling = rNetwork.scaling;

  // 1 - Every sample, the error summed in sample order as NetEval sums it.
  double errsum = 0.0;
  for (int s = 0; s < samples; ++s) {
    errsum += rNetwork.RunSample(pWeights, iWeights, s);
    // The output layer is copied now because the next sample overwrites it.
    evaluation.outputs.push_back(rNetwork.activ[last]);
  }
  // The mean is taken over samples, not over samples times outputs.
  evaluation.rmse = std::sqrt(errsum / samples);

  // 2 - Each target column of a scaled problem in its own terms.
  std::size_t first = 0;
  for (const TargetColumn& target : scaling.targets) {
    const std::size_t outputs = static_cast<std::size_t>(target.Outputs());
    if (target.IsClasses()) {
      ClassConfusion confusion;
      confusion.target = target.column.name;
      confusion.classes = target.classes;
      // A square table with the true class as row and the predicted class as column, so correct
      // answers add up on the diagonal.
      confusion.counts.assign(outputs, std::vector<int>(outputs, 0));
      for (int s = 0; s < samples; ++s) {
        const std::size_t truth = LargestAt(rNetwork.out[s], first, outputs);
        const std::size_t predicted = LargestAt(evaluation.outputs[s], first, outputs);
        ++confusion.counts[truth][predicted];
        confusion.correct += truth == predicted ? 1 : 0;
        ++confusion.samples;
      }
      evaluation.classes.push_back(std::move(confusion));
    } else {
      double squares = 0.0;
      for (int s = 0; s < samples; ++s) {
        // Both sides are converted back before subtracting, which gives the error in the column's
        // own units rather than in the scaled range.
        const double error = target.column.Unscaled(evaluation.outputs[s][first]) -
                             target.column.Unscaled(rNetwork.out[s][first]);
        squares += error * error;
      }
      evaluation.targetRmse.emplace_back(target.column.name, std::sqrt(squares / samples));
    }
    // Moves on to the next target's outputs: if the targets take 1 and 3 outputs, the second
    // starts at 1.
    first += outputs;
  }
  return evaluation;
}

// The evaluation must come from the samples the network holds now, since row s joins its stored
// outputs with the network's own inputs and targets for s.
void WriteEvaluationCsv(std::ostream& out, const Network& network, const ProblemEvaluation& evaluation) {
  const DefaultStreamFormat format(out);
  const ProblemScaling& scaling = network.scaling;
  const bool bScaled = !scaling.Empty();
  const int inputs = network.GetNumInputs();
  const int outputs = network.GetNumOutputs();

  // 1 - The header.
  std::vector<std::string> header;
  if (bScaled) {
    for (const ColumnScaling& input : scaling.inputs) header.push_back(input.name);
    for (const TargetColumn& target : scaling.targets) header.push_back(target.column.name);
    // A separate loop, so that all true values stand before the first output. A class target kind
    // with classes a and b adds output:kind=a, output:kind=b and predicted:kind. The sample lines
    // below must keep this same order.
    for (const TargetColumn& target : scaling.targets) {
      if (!target.IsClasses()) header.push_back("output:" + target.column.name);
      for (const std::string& name : target.classes)
        header.push_back("output:" + target.column.name + "=" + name);
      if (target.IsClasses()) header.push_back("predicted:" + target.column.name);
    }
  } else {
    for (int i = 1; i <= inputs; ++i) header.push_back("input" + std::to_string(i));
    for (int o = 1; o <= outputs; ++o) header.push_back("target" + std::to_string(o));
    for (int o = 1; o <= outputs; ++o) header.push_back("output" + std::to_string(o));
  }
  for (std::size_t h = 0; h < header.size(); ++h) out << (h > 0 ? "," : "") << CsvField(header[h]);
  out << '\n';

  // 2 - A line per sample.
  for (std::size_t s = 0; s < evaluation.outputs.size(); ++s) {
    const std::vector<double>& in = network.in[s];
    const std::vector<double>& target = network.out[s];
    const std::vector<double>& output = evaluation.outputs[s];
    std::ostringstream line;
    // Commas separate the fields, so the decimal sign must stay a point whatever the global locale
    // is.
    line.imbue(std::locale::classic());
    auto field = [&line](const auto& value) {
      // Nothing has been written before the first field, so it gets no leading comma.
      if (line.tellp() > 0) line << ',';
      line << value;
    };
    if (!bScaled) {
      for (const double value : in) field(value);
      for (const double value : target) field(value);
      for (const double value : output) field(value);
    } else {
      for (std::size_t i = 0; i < scaling.inputs.size(); ++i) field(scaling.inputs[i].Unscaled(in[i]));
      std::size_t first = 0;
      for (const TargetColumn& column : scaling.targets) {
        // The true class is not stored by name; it is found again as the largest of the target's
        // values.
        if (column.IsClasses())
          field(CsvField(column.classes[LargestAt(target, first, column.classes.size())]));
        else
          field(column.column.Unscaled(target[first]));
        first += static_cast<std::size_t>(column.Outputs());
      }
      // The second pass covers the same columns again, this time for the outputs, so the offset
      // starts over.
      first = 0;
      for (const TargetColumn& column : scaling.targets) {
        if (!column.IsClasses()) {
          field(column.column.Unscaled(output[first]));
        } else {
          // Class outputs are written as the network gave them, without unscaling, followed by the
          // name of the largest.
          for (std::size_t c = 0; c < column.classes.size(); ++c) field(output[first + c]);
          field(CsvField(column.classes[LargestAt(output, first, column.classes.size())]));
        }
        first += static_cast<std::size_t>(column.Outputs());
      }
    }
    out << line.str() << '\n';
  }
}

void WriteEvaluationSummary(std::ostream& out, const ProblemEvaluation& evaluation) {
  const DefaultStreamFormat format(out);
  out << "root-mean-square error " << evaluation.rmse << " over " << evaluation.outputs.size() << " samples\n";
  for (const auto& [name, rmse] : evaluation.targetRmse)
    out << "root-mean-square error of " << name << " in its own units " << rmse << '\n';
  for (const ClassConfusion& confusion : evaluation.classes) {
    out << "accuracy of " << confusion.target << ' ' << confusion.Accuracy() << " (" << confusion.correct
        << " of " << confusion.samples << ")\n";
    out << "confusion of " << confusion.target << " (a row per true class, a column per predicted class):\n";
    // The longest class name sets the width of the row labels, and the empty field below pads the
    // heading line by as much, so the headings start where the counts do.
    std::size_t width = 0;
    for (const std::string& name : confusion.classes) width = std::max(width, name.size());
    out << std::setw(static_cast<int>(width)) << "";
    for (const std::string& name : confusion.classes) out << "  " << name;
    out << '\n';
    for (std::size_t t = 0; t < confusion.classes.size(); ++t) {
      // Left alignment stays set on a stream until changed, so it is switched back for the counts,
      // which are padded to the width of their column's class name.
      out << std::left << std::setw(static_cast<int>(width)) << confusion.classes[t] << std::right;
      for (std::size_t p = 0; p < confusion.classes.size(); ++p)
        out << "  " << std::setw(static_cast<int>(confusion.classes[p].size())) << confusion.counts[t][p];
      out << '\n';
    }
  }
}
