/*
 * Exercises the text form and the in-memory form of a parameter descriptor. Section text goes
 * through a string stream into a ParamInfo, whose record is then inspected, written out and read
 * again. Later tests fill a record by hand with InitPInfo and SetValues and lend it to a Parameter
 * by assigning pinfo; range mapping, random drawing, copying and vector text all depend on that
 * shared record. The ParamInfo therefore has to outlive each use through the borrowing Parameter.
 * InitPInfo comes first, because it creates the record that SetValues fills.
 */
#include "parameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "error_capture.h"
#include "random_number.h"

namespace {

// The tests use its address alone: they check whether the Eval pointer is kept or cleared.
double Zero(double*, int) { return 0.0; }

struct Read {
  bool ok;
  std::string diag;
};

// Hands back the success flag together with the diagnostic text, so a test can compare the exact
// message. The input stream is local, so whatever follows the section is dropped.
Read ReadSection(const std::string& text, ParamInfo& info) {
  std::istringstream in(text);
  std::ostringstream diag;
  const bool ok = ReadParameterSection(in, info, diag);
  return {ok, diag.str()};
}

TEST(ParameterSection, ReadsEveryItem) {
  ParamInfo info;
  // Short item forms: g sets encoding 1, s 3 the shift interval, n noise, w mtxcomb and u function
  // -1. After them comes one triple per parameter, bits then lower then upper bound: 8 0 1 and 4
  // -5 5.
  const Read r = ReadSection("#p 2 g s 3 n w u 8 0 1 4 -5 5", info);
  ASSERT_TRUE(r.ok) << r.diag;
  EXPECT_EQ(r.diag, "");
  const paraminfotype& rec = *info.pinfo;
  EXPECT_EQ(rec.nparams, 2);
  EXPECT_EQ(rec.encoding, 1);
  EXPECT_EQ(info.ShiftInterval, 3);
  EXPECT_EQ(rec.noise, 1);
  EXPECT_EQ(rec.mtxcomb, 1);
  EXPECT_EQ(rec.func, -1);
  EXPECT_EQ(std::vector<int16_t>(rec.nbits, rec.nbits + 2), (std::vector<int16_t>{8, 4}));
  // intmax is two to the power of the bit count: 8 bits give 256, 4 bits give 16.
  EXPECT_EQ(std::vector<int16_t>(rec.intmax, rec.intmax + 2), (std::vector<int16_t>{256, 16}));
  EXPECT_EQ(std::vector<double>(rec.lbound, rec.lbound + 2), (std::vector<double>{0, -5}));
  EXPECT_EQ(std::vector<double>(rec.ubound, rec.ubound + 2), (std::vector<double>{1, 5}));
  EXPECT_EQ(rec.Eval, nullptr);
}

// Expected fields for one section text. An item missing from the text is expected to read as 0.
struct OptionalItemsCase {
  const char* text;
  int encoding, shift, noise, mtxcomb, func;
};

TEST(ParameterSection, OptionalItems) {
  const OptionalItemsCase cases[] = {
      {"#Parameters# 1 Binary Function 0 16 -1 1", 0, 0, 0, 0, 0},
      {"#Parameters# 1 Function 7 16 -1 1", 0, 0, 0, 0, 7},
      {"#P 1 Gray ShiftInterval 4 Function 2 16 -1 1", 1, 4, 0, 0, 2},
      {"#P 1 Binary Noisy Evaluation Enabled Function 3 16 -1 1", 0, 0, 1, 0, 3},
      {"#P 1 b noise w f 1 16 -1 1", 0, 0, 1, 1, 1},
  };
  for (const OptionalItemsCase& c : cases) {
    // A fresh descriptor per case, so that a value set by one text cannot satisfy the next.
    ParamInfo info;
    const Read r = ReadSection(c.text, info);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.diag;
    EXPECT_EQ(info.pinfo->encoding, c.encoding) << c.text;
    EXPECT_EQ(info.ShiftInterval, c.shift) << c.text;
    EXPECT_EQ(info.pinfo->noise, c.noise) << c.text;
    EXPECT_EQ(info.pinfo->mtxcomb, c.mtxcomb) << c.text;
    EXPECT_EQ(info.pinfo->func, c.func) << c.text;
    EXPECT_EQ(info.GetNBits(0), 16) << c.text;
    EXPECT_EQ(info.GetLower(0), -1.0) << c.text;
  }
}

TEST(ParameterSection, WordsThatDoNotConvertLeaveZeros) {
  ParamInfo info;
  // Bit counts and bounds are read leniently: x and y become 0 and 0.5abc keeps its leading 0.5,
  // while the read still succeeds. The parameter count and the function number are strict, as the
  // bad-input cases show.
  const Read r = ReadSection("#P 1 Function 0 x 0.5abc y", info);
  ASSERT_TRUE(r.ok) << r.diag;
  EXPECT_EQ(info.GetNBits(0), 0);
  EXPECT_EQ(info.GetLower(0), 0.5);
  EXPECT_EQ(info.GetUpper(0), 0.0);
}

TEST(ParameterSection, WriteThenReadBack) {
  ParamInfo info;
  ASSERT_TRUE(ReadSection("#p 2 g s 3 n w u 8 0 1 4 -5 5.25", info).ok);
  std::ostringstream out;
  out << info;
  // The writer uses the long item words although the input used the short ones. 5.25 has an exact
  // binary form and few digits, so it can be compared exactly after the round trip.
  EXPECT_EQ(out.str(),
            "#Parameters#\n2\nGray\nShiftInterval 3\nNoisy Evaluation Enabled\nFunction -1\n"
            "8 0 1\n4 -5 5.25\n");

  ParamInfo back;
  const Read r = ReadSection(out.str(), back);
  ASSERT_TRUE(r.ok) << r.diag;
  EXPECT_EQ(back.pinfo->mtxcomb, 0);  // not written
  EXPECT_EQ(back.pinfo->noise, 1);
  EXPECT_EQ(back.pinfo->func, -1);
  EXPECT_EQ(back.ShiftInterval, 3);
  EXPECT_EQ(back.GetUpper(1), 5.25);

  // A descriptor that was never given a record writes nothing at all, not even the header word.
  ParamInfo none;
  std::ostringstream empty;
  empty << none;
  EXPECT_EQ(empty.str(), "");
}

struct BadSectionCase {
  const char* text;
  const char* diag;
};

TEST(ParameterSection, BadInputIsReportedToTheCaller) {
  // The case table keeps c_str() pointers into these two strings, so they must stay alive and
  // unmodified while the table is in use.
  const std::string header = "Error in configuration file -- see documentation for correct format\n";
  const std::string truncated = "Parameter section: input ends before the section is complete\n";
  // Three stages can fail: the header word, a missing item, and a number that is malformed or out
  // of range. With a count of 2, a single triple counts as truncated. A count too large for an
  // integer type is still reported with the digits as typed.
  const BadSectionCase cases[] = {
      {"", header.c_str()},
      {"#Workspace# 1", header.c_str()},
      {"#", header.c_str()},
      {"#P", truncated.c_str()},
      {"#P 1", truncated.c_str()},
      {"#P 1 Binary", truncated.c_str()},
      {"#P 1 Binary Function", truncated.c_str()},
      {"#P 1 Binary Function 0 16 -1", truncated.c_str()},
      {"#P 2 Binary Function 0 16 -1 1", truncated.c_str()},
      {"#P one Binary", "Parameter section: \"one\" is not a number\n"},
      {"#P 1 Binary Function zero 16 -1 1", "Parameter section: \"zero\" is not a number\n"},
      {"#P 1 Shift x", "Parameter section: \"x\" is not a number\n"},
      {"#P -1 Binary Function 0",
       "Parameter section: parameter count -1 is out of range (0 to 32767)\n"},
      {"#P 40000 Binary Function 0",
       "Parameter section: parameter count 40000 is out of range (0 to 32767)\n"},
      {"#P 99999999999999999999999 Binary",
       "Parameter section: parameter count 99999999999999999999999 is out of range (0 to 32767)\n"},
  };
  for (const BadSectionCase& c : cases) {
    ParamInfo info;
    const Read r = ReadSection(c.text, info);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.diag, c.diag) << c.text;
  }
}

TEST(ParameterSection, RefusedCountLeavesTheDescriptorAsItWas) {
  ParamInfo info;
  ASSERT_TRUE(ReadSection("#P 1 Function 0 16 -1 1", info).ok);
  // The count is refused without touching the existing record, so the one parameter read above
  // remains usable.
  EXPECT_FALSE(ReadSection("#P -3 Function 0", info).ok);
  EXPECT_EQ(info.GetNParams(), 1);
  EXPECT_EQ(info.GetNBits(0), 16);
}

TEST(ParameterSection, StreamOperatorSetsFailbitOnFailure) {
  ParamInfo info;
  // Text after the last bound, here the start of another section, does not make the read fail.
  std::istringstream good("#P 1 Function 0 16 -1 1 #Next");
  EXPECT_TRUE(static_cast<bool>(good >> info));
  std::istringstream bad("#X 1");
  // The stream operator has no argument for diagnostics, so the capture must be in place before
  // the failing read.
  ErrorCapture errors;
  EXPECT_FALSE(static_cast<bool>(bad >> info));
  EXPECT_NE(errors.Text(), "");
}

TEST(ParamInfo, IntMaxIsTruncatedToSixteenBits) {
  ParamInfo info;
  info.InitPInfo(4);
  // intmax is held in 16 signed bits. 15 bits give 32768, which wraps to -32768; 16 bits give
  // 65536, which wraps to 0; 3 bits give 8, which fits.
  info.SetValues(0, 15, 0, 1);
  info.SetValues(1, 16, 0, 1);
  info.SetValues(2, 3, 0, 1);
  info.SetValues(3, 0, 0, 1, 4);
  EXPECT_EQ(info.GetIMax(0), -32768);
  EXPECT_EQ(info.GetIMax(1), 0);
  EXPECT_EQ(info.GetIMax(2), 8);
  EXPECT_EQ(info.GetIMax(3), 1);
}

TEST(ParamInfo, SetNumParametersWidensTheTemplateAndClearsEval) {
  ParamInfo info;
  info.InitPInfo(1);
  info.SetValues(0, 16, -1.0, 1.0);
  info.pinfo->encoding = 1;
  info.SetEval(Zero);
  // Parameter 0 serves as the template: its bits and bounds are repeated for all five parameters.
  // The encoding survives, but the evaluation function has to be set again afterwards.
  ASSERT_TRUE(info.SetNumParameters(5));
  EXPECT_EQ(info.GetNParams(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(info.GetNBits(i), 16);
    EXPECT_EQ(info.GetIMax(i), 0);
    EXPECT_EQ(info.GetLower(i), -1.0);
    EXPECT_EQ(info.GetUpper(i), 1.0);
  }
  EXPECT_EQ(info.pinfo->Eval, nullptr);
  EXPECT_EQ(info.GetEncodingFlag(), 1);
  // Refused counts leave the five parameters in place.
  EXPECT_FALSE(info.SetNumParameters(-1));
  EXPECT_FALSE(info.SetNumParameters(40000));
  EXPECT_EQ(info.GetNParams(), 5);

  // Widening needs a parameter 0 to copy from, so it fails both without a record and with a record
  // of zero parameters.
  ParamInfo empty;
  EXPECT_FALSE(empty.SetNumParameters(3));
  empty.InitPInfo(0);
  EXPECT_FALSE(empty.SetNumParameters(3));
  EXPECT_EQ(empty.GetNParams(), 0);
}

TEST(Parameter, BorrowedRecordSurvivesTheParameter) {
  ParamInfo owner;
  owner.InitPInfo(2);
  owner.SetValues(1, 4, -2.0, 2.0);
  {
    // The inner scope destroys the borrower first. Its destructor must not release a record it did
    // not create, or the owner would be left with a dangling pointer.
    Parameter borrower(2);
    borrower.pinfo = owner.pinfo;
  }
  ASSERT_NE(owner.pinfo, nullptr);
  EXPECT_EQ(owner.GetUpper(1), 2.0);
}

TEST(Parameter, CopyIsIndependent) {
  ParamInfo owner;
  owner.InitPInfo(2);
  owner.SetValues(0, 8, -1.0, 1.0);
  owner.SetEval(Zero);
  Parameter p(2);
  p.pinfo = owner.pinfo;
  p.ShiftInterval = 5;
  p.SetParam(1, 0.75);
  // The caller owns the returned object, hence the unique_ptr.
  std::unique_ptr<Parameter> copy(p.Copy());
  ASSERT_NE(copy->pinfo, owner.pinfo);
  EXPECT_EQ(copy->ShiftInterval, 5);
  EXPECT_EQ(copy->GetParam(1), 0.75);
  EXPECT_EQ(copy->GetIMax(0), 256);
  EXPECT_EQ(copy->pinfo->Eval, &Zero);
  // If the copy shared the owner's record, its lower bound would now read -9.
  owner.SetValues(0, 8, -9.0, 9.0);
  EXPECT_EQ(copy->GetLower(0), -1.0);
}

TEST(Parameter, RandomizeDrawsOncePerParameterInOrder) {
  ParamInfo owner;
  owner.InitPInfo(2);
  owner.SetValues(0, 8, -1.0, 1.0);
  owner.SetValues(1, 8, 10.0, 20.0);
  Parameter p(2);
  p.pinfo = owner.pinfo;
  RandomNumber rn, reference;
  rn.SeedRandom(11);
  reference.SeedRandom(11);
  p.Randomize(rn);
  // Each value is (upper - lower) * u + lower, here 2u - 1 and then 10u + 10. The reference
  // generator supplies the same u in the same order.
  EXPECT_EQ(p.GetParam(0), 2.0 * reference.Random() + -1.0);
  EXPECT_EQ(p.GetParam(1), 10.0 * reference.Random() + 10.0);
  // Equal states show that exactly two draws were made; an extra draw would move one generator
  // ahead.
  EXPECT_EQ(rn.GetSeed(), reference.GetSeed());
}

TEST(Parameter, RangeMappingRoundTrips) {
  ParamInfo owner;
  owner.InitPInfo(1);
  owner.SetValues(0, 4, -1.0, 1.0);  // intmax 16
  Parameter p(1);
  p.pinfo = owner.pinfo;
  // FitToRange maps 0..16 onto the bounds: 8 / 16 * 2 - 1 = 0. ScaleToIntRange goes the other way:
  // (1 + 1) / 2 * 16 = 16, so the upper bound lands on intmax itself, not on 15.
  p.SetParam(0, 8.0);
  p.FitToRange();
  EXPECT_EQ(p.GetParam(0), 0.0);
  p.SetParam(0, 1.0);
  p.ScaleToIntRange();
  EXPECT_EQ(p.GetParam(0), 16.0);
}

TEST(Parameter, VectorText) {
  ParamInfo owner;
  // Five values are enough to show the line break after the fourth entry. Entries are numbered
  // from 1 in the output.
  owner.InitPInfo(5);
  Parameter p(5);
  p.pinfo = owner.pinfo;
  std::istringstream in("1 2.5 -3 4 5e-1");
  ASSERT_TRUE(static_cast<bool>(in >> p));
  std::ostringstream out;
  out << p;
  EXPECT_EQ(out.str(),
            "P[1] =           1  P[2] =         2.5  P[3] =          -3  P[4] =           4  \n"
            "P[5] =         0.5  ");

  // Two values for five parameters: the read fails and reports it.
  std::istringstream shortInput("1 2");
  ErrorCapture errors;
  EXPECT_FALSE(static_cast<bool>(shortInput >> p));
  EXPECT_NE(errors.Text(), "");
}

}  // namespace
