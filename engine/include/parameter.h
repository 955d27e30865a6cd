// Parameter descriptors and the scratch parameter vector.
//
// paraminfotype describes a decoded parameter vector: per-parameter bounds and
// binary-coding bit counts, a few coding flags and the fitness function.
// ParamInfo owns one such record and releases it when destroyed. Parameter is
// a ParamInfo plus one current vector; it normally borrows the record of
// another ParamInfo (a plain pointer copy) and then never releases it. Only a
// record made by Parameter::Copy or CopyFrom belongs to the Parameter holding
// it, and goes with it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <iostream>

class RandomNumber;

// Fitness function: scores a vector of n parameters; lower is better.
using EvalFunction = double (*)(double*, int);

struct paraminfotype {
  int16_t* nbits;   // bit count of each parameter in a binary coding
  int16_t* intmax;  // 2^nbits[i] truncated to 16 bits
  double* lbound;
  double* ubound;
  int16_t nparams;
  int16_t encoding;  // 1 = Gray, 0 = plain binary
  int16_t mtxcomb;   // read and carried, never written back
  int16_t noise;
  int16_t func;  // number of a built-in test function; -1 = user-supplied
  EvalFunction Eval;
};

class ParamInfo {
public:
  paraminfotype* pinfo;  // owned; may be null
  int16_t ShiftInterval;
  int16_t Shift;
  int16_t PrevShift;

  ParamInfo();
  ~ParamInfo();
  ParamInfo(const ParamInfo&) = delete;
  ParamInfo& operator=(const ParamInfo&) = delete;

  // Replaces the four arrays by n zeroed entries (creating the record when
  // there is none) and clears Eval; the coding flags and func are kept.
  void InitPInfo(int n);
  void SetValues(int pos, int nbits, double lb, double ub, int n);
  void SetValues(int pos, int nbits, double lb, double ub);
  // Widens the descriptor to iParams copies of entry 0. Returns false, with
  // nothing changed, when there is no record, it has no entry 0 or iParams
  // lies outside 0..32767.
  bool SetNumParameters(int iParams);
  void SetEval(EvalFunction f);

  int GetNBits(int i) const { return pinfo->nbits[i]; }
  int GetIMax(int i) const { return pinfo->intmax[i]; }
  double GetLower(int i) const { return pinfo->lbound[i]; }
  double GetUpper(int i) const { return pinfo->ubound[i]; }
  int GetNParams() const { return pinfo->nparams; }
  int GetEncodingFlag() const { return pinfo->encoding; }
  int GetMatrixFlag() const { return pinfo->mtxcomb; }
  int GetNoiseFlag() const { return pinfo->noise; }
  int GetEvalFunc() const { return pinfo->func; }

protected:
  // Releases the four arrays and the record; pinfo becomes null.
  void ReleaseRecord();
};

class Parameter : public ParamInfo {
public:
  double* param;  // owned; its length is what it was allocated with

  Parameter();
  explicit Parameter(int n);
  ~Parameter();
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

  // New vector of n zeros; pinfo becomes null (the caller attaches a record).
  void InitParameter(int n);
  // New vector of iParams zeros; the record is untouched.
  void SetNumParameters(int iParams);
  // param[i] = rn.Random(ubound[i], lbound[i]) for every parameter in order.
  void Randomize(RandomNumber& rn);
  // An independent copy: own record, own vector of the first nparams values.
  // The caller owns the result; deleting it releases its record too.
  Parameter* Copy() const;
  // Makes this object such an independent copy of source.
  void CopyFrom(const Parameter& source);

  void SetParam(int i, double v) { param[i] = v; }
  double GetParam(int i) const { return param[i]; }
  double* GetParams() { return param; }

  // Maps integer codes 0..intmax onto the bounds, and back.
  void FitToRange();
  void ScaleToIntRange();
  // Scores the current vector with the descriptor's fitness function.
  double Evaluate();

private:
  bool ownrecord = false;  // set only for records made by Copy / CopyFrom
  void DropRecord();
};

// Reads the parameter section. Returns false when the section is abandoned
// (wrong header, refused or unreadable count, end of input, a number that does
// not convert); the reason goes to diag as one line. Never ends the program.
bool ReadParameterSection(std::istream& stream, ParamInfo& info,
                          std::ostream& diag = std::cerr);

// As ReadParameterSection with std::cerr; a failure sets the stream's failbit.
std::istream& operator>>(std::istream& stream, ParamInfo& info);
// Writes the parameter section; nothing when there is no record.
std::ostream& operator<<(std::ostream& stream, ParamInfo& info);
// "P[i] = value" entries, four to a line; nothing when there is no record.
std::ostream& operator<<(std::ostream& stream, Parameter& p);
// Reads nparams numbers into param; a failure sets the stream's failbit.
std::istream& operator>>(std::istream& stream, Parameter& p);
