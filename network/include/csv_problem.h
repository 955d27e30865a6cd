// The CSV import: a CSV file (a spreadsheet's or data frame's export) read
// into the same TrainingSet the *.ts reader makes, with the ProblemScaling
// that says how its columns became inputs and targets.
//
// What a file may hold: a header row of column names (the first row is the
// header when none of its fields is a number), comma, semicolon or tab as
// separator (detected from the first lines), fields quoted with '"' (a
// doubled quote inside stands for one, line ends inside are kept), CR LF or
// LF line ends, empty lines (skipped), a UTF-8 byte order mark, and in a
// semicolon-separated file the decimal comma ("5,1"). Blanks around an
// unquoted field are dropped. Without a header the columns are named by
// their numbers from 1.
//
// Every column but the targets is an input and must hold numbers. A target
// column of numbers is one output; a target column holding any text is a
// class column with one output per class, the classes in byte order of
// their names. Refused, with the line (counted from 1, where the record
// begins) and the reason: a missing (empty) value, a row with another number
// of fields than the first, a non-numeric or infinite input value, a class
// column with one class only, an unknown or repeated target name, no input
// column, more than kMaxCount rows, columns or outputs, more than
// kMaxSampleValues values, a field longer than kMaxCsvFieldLength bytes,
// no row of data.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "activation.h"
#include "problem_scaling.h"
#include "training_set.h"

inline constexpr std::size_t kMaxCsvFieldLength = 1000;

struct CsvImportOptions {
  std::vector<std::string> targets;  // column names in output order; empty: the last column
  // Inputs into kInputLow ... kInputHigh and numeric targets into the
  // output's TargetRange, from each column's smallest and largest value.
  // Off: both as the file holds them (classes are still placed).
  bool scaling = true;
  const Activation* pOutputActivation = &gpActivations[ACTIVATION_SIGMOID];
};

struct CsvProblem {
  TrainingSet set;  // problem name, counts and samples as the network sees them
  ProblemScaling scaling;
};

// Whether the file is taken as CSV: its name ends in ".csv" in any case.
bool IsCsvFile(const std::string& path);

// The problem name of a CSV file: its name without folder and extension.
std::string CsvProblemName(const std::string& path);

// Imports a CSV text, the scaling computed from its own columns.
bool ReadCsvProblem(std::istream& stream, const std::string& problemName, const CsvImportOptions& options,
                    CsvProblem& problem, std::string& error);
// Imports a CSV text with a scaling made before (new data for a trained
// network): every column of the file must be one the scaling names (in any
// order), every column it names must be there, and every class one it knows.
bool ReadCsvProblemWith(std::istream& stream, const std::string& problemName, const ProblemScaling& scaling,
                        CsvProblem& problem, std::string& error);

// The same for a file (opened as binary; a folder or device is refused),
// the problem named after the file.
bool ReadCsvProblemFile(const std::string& path, const CsvImportOptions& options, CsvProblem& problem,
                        std::string& error);
bool ReadCsvProblemFileWith(const std::string& path, const ProblemScaling& scaling, CsvProblem& problem,
                            std::string& error);
