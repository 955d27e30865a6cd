/*
 * Turns a CSV table into a training set together with the scaling that its values went through. A
 * first import splits the columns into inputs and targets, derives the scaling from their values
 * and then fills the samples through it. An import for an existing network matches columns by name
 * to the scaling it is given and shares only the filling step. The column plan and the scaling run
 * in parallel, so entry i of one must belong to entry i of the other. Results are built in local
 * objects and moved to the caller's only on success.
 */
#include "csv_problem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "csv_table.h"
#include "network_limits.h"
#include "text_input.h"

using network_limits::kMaxCount;
using network_limits::kMaxProblemNameLength;
using network_limits::kMaxSampleValues;

namespace {

// Which table column feeds each input, and each target with its kind.
struct ColumnPlan {
  std::vector<std::size_t> inputs;
  std::vector<std::size_t> targets;
};

std::string CellText(const CsvTable& table, const CsvRow& row, std::size_t column) {
  return "line " + std::to_string(row.line) + ", column " + std::to_string(column + 1) + " (" +
         text_input::Printable(table.names[column]) + ")";
}

// The cell as a finite number, or why it is not one.
bool CellNumber(const CsvTable& table, const CsvRow& row, std::size_t column, double& value,
                std::string& error) {
  const std::string& field = row.fields[column];
  if (field.empty()) {
    error = CellText(table, row, column) + ": the value is missing";
    return false;
  }
  // The separator affects the reading: "0,5" is 0.5 in a semicolon table and is refused in a tab
  // table.
  if (!CsvNumber(field, table.separator, value)) {
    error = CellText(table, row, column) + ": not a number: " + text_input::Printable(field);
    return false;
  }
  // HoldsText does not test for this, so a field that parses as infinite or NaN is refused here
  // and does not turn its column into classes.
  if (!std::isfinite(value)) {
    error = CellText(table, row, column) + ": not a finite number: " + text_input::Printable(field);
    return false;
  }
  return true;
}

bool FindColumn(const CsvTable& table, const std::string& name, std::size_t& column) {
  const auto found = std::find(table.names.begin(), table.names.end(), name);
  // When nothing matches, column becomes names.size(), which is no valid index; use it only after
  // a true result.
  column = static_cast<std::size_t>(found - table.names.begin());
  return found != table.names.end();
}

bool PlanColumns(const CsvTable& table, const std::vector<std::string>& targetNames, ColumnPlan& plan,
                 std::string& error) {
  if (targetNames.empty()) {
    // Without named targets the last column is the target. A table of one column then has no input
    // left and is refused below.
    plan.targets.push_back(table.names.size() - 1);
  } else {
    for (const std::string& name : targetNames) {
      std::size_t column = 0;
      if (!FindColumn(table, name, column)) {
        error = "there is no column named " + text_input::Printable(name) + " to take as a target";
        return false;
      }
      if (std::find(plan.targets.begin(), plan.targets.end(), column) != plan.targets.end()) {
        error = "the column " + text_input::Printable(name) + " is named twice as a target";
        return false;
      }
      plan.targets.push_back(column);
    }
  }
  // Inputs keep the table's order while targets keep the order they were named in: for columns a,
  // b, c, d and targets d, b the plan is targets 3, 1 and inputs 0, 2.
  for (std::size_t c = 0; c < table.names.size(); ++c)
    if (std::find(plan.targets.begin(), plan.targets.end(), c) == plan.targets.end()) plan.inputs.push_back(c);
  if (plan.inputs.empty()) {
    error = "every column is a target; at least one must be an input";
    return false;
  }
  return true;
}

// A target column is one of classes when any of its cells is not a number.
bool HoldsText(const CsvTable& table, std::size_t column) {
  // Empty cells are passed over, so a gap in a numeric column is later reported as a missing
  // value. One word is enough to make the whole column classes: the cells 1, 2, x give three
  // classes.
  double ignored = 0.0;
  return std::any_of(table.rows.begin(), table.rows.end(), [&](const CsvRow& row) {
    return !row.fields[column].empty() && !CsvNumber(row.fields[column], table.separator, ignored);
  });
}

// The column's smallest and largest value; false with the first bad cell.
bool ColumnRange(const CsvTable& table, std::size_t column, double& low, double& high, std::string& error) {
  // The inverted start lets the first value set both ends. It relies on the table having at least
  // one row, which ReadCsvTable ensures.
  low = INFINITY;
  high = -INFINITY;
  for (const CsvRow& row : table.rows) {
    double value = 0.0;
    if (!CellNumber(table, row, column, value, error)) return false;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  return true;
}

// Maps low ... high onto to.low ... to.high; a constant column goes to the
// middle, keeping its unit, so that other values of new data still differ.
// False for a range too wide or too narrow for a finite factor other than 0.
bool RangeScaling(const std::string& name, double low, double high, TargetRange to, ColumnScaling& scaling) {
  // MakeScaling passes a name that lives inside scaling itself; the braces build a complete new
  // object before the assignment, so the name survives.
  scaling = {name, 0.0, 1.0};
  if (high > low) {
    // The pair fits the form (value - offset) * factor. For 10 ... 30 onto 0.1 ... 0.9 the factor
    // is 0.8 / 20 = 0.04 and the offset 10 - 0.1 / 0.04 = 7.5, so 10 gives 0.1 and 30 gives 0.9.
    scaling.factor = (to.high - to.low) / (high - low);
    scaling.offset = low - to.low / scaling.factor;
  } else {
    // The factor stays 1: a column of 5s onto 0.1 ... 0.9 gets the offset 4.5, so 5 gives 0.5 and
    // a later 6 gives 1.5.
    scaling.offset = low - (to.low + to.high) / 2;
  }
  // If high - low overflows to infinity the factor becomes 0, and a tiny difference can make it
  // infinite; isnormal refuses both, and subnormal factors too.
  return std::isnormal(scaling.factor) && std::isfinite(scaling.offset);
}

std::string UnscalableText(const std::string& name, double low, double high) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << "the column " << text_input::Printable(name) << " spans " << low << " to " << high
       << ", a range that cannot be scaled; without scaling its values are taken as they are";
  return text.str();
}

bool MakeScaling(const CsvTable& table, const ColumnPlan& plan, const CsvImportOptions& options,
                 ProblemScaling& scaling, std::string& error) {
  for (const std::size_t column : plan.inputs) {
    double low = 0.0, high = 0.0;
    // This runs even with scaling off, when the range goes unused, so a bad input cell is reported
    // either way. Text in an input column is an error; only targets can be classes.
    if (!ColumnRange(table, column, low, high, error)) return false;
    ColumnScaling input{table.names[column], 0.0, 1.0};
    if (options.scaling && !RangeScaling(input.name, low, high, {kInputLow, kInputHigh}, input)) {
      error = UnscalableText(input.name, low, high);
      return false;
    }
    scaling.inputs.push_back(std::move(input));
  }
  const TargetRange range = TargetRangeFor(options.pOutputActivation);
  for (const std::size_t column : plan.targets) {
    TargetColumn target;
    target.column.name = table.names[column];
    if (HoldsText(table, column)) {
      // The set drops duplicates and sorts, so the order of the outputs does not depend on the
      // order of the rows: b, a, b gives a, b. Labels are compared as exact text, so "1" and "1.0"
      // are two classes.
      std::set<std::string> classes;
      for (const CsvRow& row : table.rows) {
        if (row.fields[column].empty()) {
          error = CellText(table, row, column) + ": the class is missing";
          return false;
        }
        classes.insert(row.fields[column]);
      }
      // HoldsText found a cell with text, so the set has at least one entry and begin() can be
      // read for the message.
      if (classes.size() < 2) {
        error = "the class column " + text_input::Printable(target.column.name) + " holds one class only: " +
                text_input::Printable(*classes.begin());
        return false;
      }
      target.classes.assign(classes.begin(), classes.end());
      // Class targets take the output range even when options.scaling is off; that option governs
      // numeric columns only.
      target.low = range.low;
      target.high = range.high;
    } else {
      double low = 0.0, high = 0.0;
      if (!ColumnRange(table, column, low, high, error)) return false;
      if (options.scaling && !RangeScaling(target.column.name, low, high, range, target.column)) {
        error = UnscalableText(target.column.name, low, high);
        return false;
      }
    }
    scaling.targets.push_back(std::move(target));
  }
  return true;
}

// The rows through the scaling into the set; plan says where each column
// of the scaling stands in the table.
bool FillSamples(const CsvTable& table, const ColumnPlan& plan, const ProblemScaling& scaling,
                 const std::string& problemName, TrainingSet& set, std::string& error) {
  // This must equal the number of values pushed to out for each row: one for a numeric target and
  // one per class for a class target, so a number and three classes make 4.
  const int outputs = scaling.Outputs();
  const long values = static_cast<long>(table.rows.size()) * (static_cast<long>(plan.inputs.size()) + outputs);
  if (outputs > kMaxCount) {
    error = "the targets would need " + std::to_string(outputs) + " outputs; at most " +
            std::to_string(kMaxCount) + " can be held";
    return false;
  }
  if (values > kMaxSampleValues) {
    error = std::to_string(table.rows.size()) + " samples of " + std::to_string(plan.inputs.size() + outputs) +
            " values exceed the limit of " + std::to_string(kMaxSampleValues) + " stored values";
    return false;
  }
  TrainingSet read;
  read.problemName = problemName.substr(0, kMaxProblemNameLength);
  read.inputs = static_cast<int>(plan.inputs.size());
  read.outputs = outputs;
  for (const CsvRow& row : table.rows) {
    std::vector<double> in;
    std::vector<double> out;
    for (std::size_t i = 0; i < plan.inputs.size(); ++i) {
      double value = 0.0;
      // ReadCsvProblemWith arrives here without MakeScaling, so for its data this is the first
      // check of the cells.
      if (!CellNumber(table, row, plan.inputs[i], value, error)) return false;
      // The scaling is not refitted to new data: with the offset 7.5 and the factor 0.04, a new
      // value of 40 gives 1.3, beyond the range it was made for.
      in.push_back(scaling.inputs[i].Scaled(value));
    }
    for (std::size_t t = 0; t < plan.targets.size(); ++t) {
      const TargetColumn& target = scaling.targets[t];
      const std::size_t column = plan.targets[t];
      // The scaling decides the kind of a target, not the new cells, so labels that all look like
      // numbers are still matched as text against the class list.
      if (!target.IsClasses()) {
        double value = 0.0;
        if (!CellNumber(table, row, column, value, error)) return false;
        out.push_back(target.column.Scaled(value));
        continue;
      }
      const std::string& label = row.fields[column];
      const auto found = std::find(target.classes.begin(), target.classes.end(), label);
      // After MakeScaling each label is in the list, since the list came from the same rows; only
      // data read for an existing network can fail here.
      if (found == target.classes.end()) {
        error = CellText(table, row, column) + (label.empty() ? ": the class is missing"
                                                              : ": not one of the network's classes: " +
                                                                    text_input::Printable(label));
        return false;
      }
      // One output per class, in list order: for the classes a, b, c the label b gives low, high,
      // low.
      for (auto c = target.classes.begin(); c != target.classes.end(); ++c)
        out.push_back(c == found ? target.high : target.low);
    }
    read.in.push_back(std::move(in));
    read.out.push_back(std::move(out));
  }
  set = std::move(read);
  return true;
}

bool OpenFile(const std::string& path, std::ifstream& file, std::string& error) {
  std::error_code status;
  // The overload with an error code does not throw for a path that cannot be examined; it returns
  // false, which ends in the same message.
  if (!std::filesystem::is_regular_file(path, status)) {
    error = "the file cannot be opened";
    return false;
  }
  file.open(path, std::ios::binary);
  if (!file) error = "the file cannot be opened";
  return static_cast<bool>(file);
}

}  // namespace

bool IsCsvFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char outside ASCII may hold.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".csv";
}

// Only the last extension is removed, so "iris.v2.csv" gives "iris.v2".
std::string CsvProblemName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool ReadCsvProblem(std::istream& stream, const std::string& problemName, const CsvImportOptions& options,
                    CsvProblem& problem, std::string& error) {
  CsvTable table;
  ColumnPlan plan;
  CsvProblem read;
  if (!ReadCsvTable(stream, table, error) || !PlanColumns(table, options.targets, plan, error) ||
      !MakeScaling(table, plan, options, read.scaling, error) ||
      !FillSamples(table, plan, read.scaling, problemName, read.set, error)) {
    return false;
  }
  problem = std::move(read);
  return true;
}

bool ReadCsvProblemWith(std::istream& stream, const std::string& problemName, const ProblemScaling& scaling,
                        CsvProblem& problem, std::string& error) {
  CsvTable table;
  if (!ReadCsvTable(stream, table, error)) return false;
  ColumnPlan plan;
  std::vector<bool> used(table.names.size(), false);
  // Columns are appended in the scaling's order, wherever they stand in the file: for inputs x, y
  // and target z, a file with the columns z, y, x gives inputs 2, 1 and target 0. A file without a
  // header has the names "1", "2" and so on, and is matched by those.
  auto place = [&](const std::string& name, const char* pRole, std::vector<std::size_t>& columns) {
    std::size_t column = 0;
    if (!FindColumn(table, name, column)) {
      error = "there is no column named " + text_input::Printable(name) + ", which the network takes as " +
              pRole;
      return false;
    }
    used[column] = true;
    columns.push_back(column);
    return true;
  };
  for (const ColumnScaling& input : scaling.inputs)
    if (!place(input.name, "an input", plan.inputs)) return false;
  for (const TargetColumn& target : scaling.targets)
    if (!place(target.column.name, "a target", plan.targets)) return false;
  const auto unused = std::find(used.begin(), used.end(), false);
  if (unused != used.end()) {
    error = "the column " + text_input::Printable(table.names[unused - used.begin()]) +
            " is neither an input nor a target of the network";
    return false;
  }
  CsvProblem read;
  if (!FillSamples(table, plan, scaling, problemName, read.set, error)) return false;
  // The copy is made before problem is replaced, so scaling may refer to problem.scaling itself.
  read.scaling = scaling;
  problem = std::move(read);
  return true;
}

bool ReadCsvProblemFile(const std::string& path, const CsvImportOptions& options, CsvProblem& problem,
                        std::string& error) {
  std::ifstream file;
  return OpenFile(path, file, error) && ReadCsvProblem(file, CsvProblemName(path), options, problem, error);
}

bool ReadCsvProblemFileWith(const std::string& path, const ProblemScaling& scaling, CsvProblem& problem,
                            std::string& error) {
  std::ifstream file;
  // The problem is named after the new file, while its scaling stays the one passed in.
  return OpenFile(path, file, error) && ReadCsvProblemWith(file, CsvProblemName(path), scaling, problem, error);
}
