/*
 * Keeps the description of a parameter set (bit counts, integer maxima, bounds, evaluation
 * function) and the value vectors interpreted through it. InitPInfo builds the record and
 * SetValues fills it, usually from the text section; a Parameter then loops up to pinfo->nparams
 * to randomize, scale, evaluate or print its vector, so vector and record must agree in length. A
 * Parameter frees the record only if CopyFrom made it; otherwise pinfo is borrowed.
 */
#include "parameter.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "count_limits.h"
#include "random_number.h"
#include "text_input.h"

namespace {

// 2^nbits computed as a real and truncated to 16 bits: 15 bits give -32768,
// 16 and more give 0, negative bit counts give 0.
int16_t IntMax(int nbits) {
  const double power = std::pow(2.0, nbits);
  // The conversion to int64_t is defined only below 2^63, about 9.22e18, so 63 bits and more leave
  // here.
  if (!(power < 9.2e18)) return 0;
  return static_cast<int16_t>(static_cast<int64_t>(power));
}

}  // namespace

ParamInfo::ParamInfo() : pinfo(nullptr), ShiftInterval(0), Shift(0), PrevShift(0) {}

ParamInfo::~ParamInfo() { ReleaseRecord(); }

void ParamInfo::ReleaseRecord() {
  if (pinfo == nullptr) return;
  delete[] pinfo->nbits;
  delete[] pinfo->intmax;
  delete[] pinfo->lbound;
  delete[] pinfo->ubound;
  delete pinfo;
  pinfo = nullptr;
}

// An existing record is reused, so pointers to it stay valid while its arrays are replaced. Eval
// is cleared each time, so SetEval has to come afterwards.
void ParamInfo::InitPInfo(int n) {
  if (pinfo != nullptr) {
    delete[] pinfo->nbits;
    delete[] pinfo->intmax;
    delete[] pinfo->lbound;
    delete[] pinfo->ubound;
  } else {
    pinfo = new paraminfotype{};
  }
  pinfo->nparams = static_cast<int16_t>(n);
  pinfo->Eval = nullptr;
  pinfo->nbits = new int16_t[n]();
  pinfo->intmax = new int16_t[n]();
  pinfo->lbound = new double[n]();
  pinfo->ubound = new double[n]();
}

// Changes the count without resizing the arrays; n must not exceed the count given to the last
// InitPInfo.
void ParamInfo::SetValues(int pos, int nbits, double lb, double ub, int n) {
  SetValues(pos, nbits, lb, ub);
  pinfo->nparams = static_cast<int16_t>(n);
}

void ParamInfo::SetValues(int pos, int nbits, double lb, double ub) {
  pinfo->nbits[pos] = static_cast<int16_t>(nbits);
  pinfo->lbound[pos] = lb;
  pinfo->ubound[pos] = ub;
  pinfo->intmax[pos] = IntMax(nbits);
}

bool ParamInfo::SetNumParameters(int iParams) {
  if (pinfo == nullptr || pinfo->nparams < 1 || iParams < 0 || iParams > kMaxCount) return false;
  // Parameter 0 is the template for all the new ones. It is saved first because InitPInfo deletes
  // the arrays it lives in.
  const int nbits = pinfo->nbits[0];
  const double lb = pinfo->lbound[0];
  const double ub = pinfo->ubound[0];
  InitPInfo(iParams);
  for (int i = 0; i < iParams; ++i) SetValues(i, nbits, lb, ub);
  return true;
}

void ParamInfo::SetEval(EvalFunction f) { pinfo->Eval = f; }

Parameter::Parameter() : param(nullptr) {}

Parameter::Parameter(int n) : param(new double[n]()) {}

Parameter::~Parameter() {
  delete[] param;
  param = nullptr;
  DropRecord();
}

// Clearing pinfo even when it is borrowed keeps the base destructor from freeing a record that
// belongs to someone else.
void Parameter::DropRecord() {
  if (ownrecord) ReleaseRecord();
  ownrecord = false;
  pinfo = nullptr;
}

// Leaves n zeros and no record; pinfo must be set again before a method that loops over nparams is
// called.
void Parameter::InitParameter(int n) {
  delete[] param;
  param = new double[n]();
  DropRecord();
}

// Resizes the vector only; the count in the record stays as it was.
void Parameter::SetNumParameters(int iParams) {
  delete[] param;
  param = new double[iParams]();
}

void Parameter::Randomize(RandomNumber& rn) {
  for (int i = 0; i < pinfo->nparams; ++i) param[i] = rn.Random(pinfo->ubound[i], pinfo->lbound[i]);
}

Parameter* Parameter::Copy() const {
  auto* copy = new Parameter;
  copy->CopyFrom(*this);
  return copy;
}

// Makes a deep copy with a record of its own. DropRecord must run before InitPInfo, which would
// otherwise reuse a borrowed record and delete its owner's arrays.
void Parameter::CopyFrom(const Parameter& source) {
  if (&source == this) return;
  DropRecord();
  delete[] param;
  param = nullptr;
  ShiftInterval = source.ShiftInterval;
  Shift = source.Shift;
  PrevShift = source.PrevShift;
  // The length is known only from the record, so a source without one leaves this vector null.
  if (source.pinfo == nullptr) return;
  const int n = source.pinfo->nparams;
  InitPInfo(n);
  ownrecord = true;
  paraminfotype& to = *pinfo;
  const paraminfotype& from = *source.pinfo;
  to.encoding = from.encoding;
  to.mtxcomb = from.mtxcomb;
  to.noise = from.noise;
  to.func = from.func;
  to.Eval = from.Eval;
  param = new double[n]();
  for (int i = 0; i < n; ++i) {
    to.nbits[i] = from.nbits[i];
    to.intmax[i] = from.intmax[i];
    to.lbound[i] = from.lbound[i];
    to.ubound[i] = from.ubound[i];
    if (source.param != nullptr) param[i] = source.param[i];
  }
}

// Maps 0..intmax linearly onto lbound..ubound; intmax must not be 0. With bounds -5 and 5 and
// intmax 1024, the value 512 becomes -5 + 512 * 5 / 512 = 0.
void Parameter::FitToRange() {
  for (int i = 0; i < pinfo->nparams; ++i)
    param[i] = pinfo->lbound[i] + param[i] * ((pinfo->ubound[i] - pinfo->lbound[i]) / 2.0) /
                                      (pinfo->intmax[i] / 2.0);
}

// The inverse of FitToRange: with the same bounds and intmax, 0 becomes 5 * 512 / 5 = 512. The two
// bounds must differ.
void Parameter::ScaleToIntRange() {
  for (int i = 0; i < pinfo->nparams; ++i)
    param[i] = (param[i] - pinfo->lbound[i]) * (pinfo->intmax[i] / 2.0) /
               ((pinfo->ubound[i] - pinfo->lbound[i]) / 2.0);
}

double Parameter::Evaluate() { return pinfo->Eval(param, pinfo->nparams); }

// Stops at the first failure and returns false. Once the count has been read the old record
// contents are gone, so a later failure leaves a partly filled record.
bool ReadParameterSection(std::istream& stream, ParamInfo& info, std::ostream& diag) {
  using text_input::StartsWith;
  text_input::SectionReader in(stream, diag, "Parameter");
  std::string word;

  // 1. The header: '#' then 'P' or 'p'.
  if (!text_input::ReadWord(stream, word) || word.size() < 2 || word[0] != '#' ||
      (word[1] != 'P' && word[1] != 'p')) {
    diag << "Error in configuration file --" << " see documentation for correct format"
         << std::endl;
    return false;
  }

  // 2. The parameter count.
  long long count = 0;
  if (!in.Integer(count, 0, kMaxCount, "parameter count")) return false;
  const int n = static_cast<int>(count);
  info.InitPInfo(n);
  paraminfotype& rec = *info.pinfo;

  // 3. The optional coding items (Gray or Binary, a shift interval, noisy
  //    evaluation, matrix combination), each recognised by its first letter.
  if (!in.Word(word)) return false;
  // From here on, word holds the first word not yet interpreted. An item that matches reads the
  // next one; an item that is absent leaves word for the following test.
  if (StartsWith(word, 'G')) {
    rec.encoding = 1;
    if (!in.Word(word)) return false;
  } else {
    rec.encoding = 0;
    if (StartsWith(word, 'B') && !in.Word(word)) return false;
  }
  if (StartsWith(word, 'S')) {
    long long shift = 0;
    if (!in.Integer(shift, kMinCount, kMaxCount, "shift interval")) return false;
    info.ShiftInterval = static_cast<int16_t>(shift);
    if (!in.Word(word)) return false;
  } else {
    info.ShiftInterval = 0;
  }
  if (StartsWith(word, 'N')) {
    rec.noise = 1;
    if (!in.Word(word)) return false;
    // The writer puts the flag on the line "Noisy Evaluation Enabled".
    for (const char* tail : {"EVALUATION", "ENABLED"}) {
      std::string upper = word;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // A word that is not the expected tail stays in word for the tests below, so a bare N item
      // works too.
      if (upper != tail) break;
      if (!in.Word(word)) return false;
    }
  } else {
    rec.noise = 0;
  }
  if (StartsWith(word, 'W')) {
    rec.mtxcomb = 1;
    if (!in.Word(word)) return false;
  } else {
    rec.mtxcomb = 0;
  }

  // 4. U: a user-supplied function; otherwise a label and the function number.
  if (StartsWith(word, 'U')) {
    rec.func = -1;
  } else {
    long long func = 0;
    // The label in word is not checked; the number must be the word after it.
    if (!in.Integer(func, kMinCount, kMaxCount, "function number")) return false;
    rec.func = static_cast<int16_t>(func);
  }

  // 5. One line per parameter: bits, lower bound, upper bound. Words that do
  // not convert give 0.
  for (int i = 0; i < n; ++i) {
    std::string bits, lower, upper;
    if (!in.Word(bits) || !in.Word(lower) || !in.Word(upper)) return false;
    // SetValues derives intmax from the bit count, which is why the text does not carry it.
    info.SetValues(i, static_cast<int16_t>(text_input::WordToInteger(bits)),
                   text_input::WordToReal(lower), text_input::WordToReal(upper));
  }
  return true;
}

std::istream& operator>>(std::istream& stream, ParamInfo& info) {
  if (!ReadParameterSection(stream, info)) stream.setstate(std::ios::failbit);
  return stream;
}

// Writes the items in the order the reader tests them. A shift interval of 0 or less is left out
// and reads back as 0.
std::ostream& operator<<(std::ostream& stream, ParamInfo& info) {
  if (info.pinfo == nullptr) return stream;
  const paraminfotype& rec = *info.pinfo;
  stream << "#Parameters#\n" << rec.nparams << "\n" << (rec.encoding ? "Gray" : "Binary") << "\n";
  if (info.ShiftInterval > 0) stream << "ShiftInterval " << info.ShiftInterval << "\n";
  if (rec.noise) stream << "Noisy Evaluation Enabled\n";
  stream << "Function " << rec.func << "\n";
  for (int i = 0; i < rec.nparams; ++i)
    stream << rec.nbits[i] << " " << rec.lbound[i] << " " << rec.ubound[i] << "\n";
  return stream;
}

std::ostream& operator<<(std::ostream& stream, Parameter& p) {
  if (p.pinfo == nullptr || p.param == nullptr) return stream;
  for (int i = 0; i < p.pinfo->nparams; ++i) {
    stream << "P[" << i + 1 << "] = " << std::setw(11) << p.param[i] << "  ";
    if (i % 4 == 3) stream << "\n";
  }
  return stream;
}

std::istream& operator>>(std::istream& stream, Parameter& p) {
  if (p.pinfo == nullptr || p.param == nullptr) return stream;
  text_input::SectionReader in(stream, std::cerr, "Parameter vector");
  // On failure the values already read stay in the vector and the remaining entries are not read.
  for (int i = 0; i < p.pinfo->nparams; ++i) {
    if (!in.Real(p.param[i])) {
      stream.setstate(std::ios::failbit);
      break;
    }
  }
  return stream;
}
