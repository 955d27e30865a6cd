/*
 * Checks how an evolution-strategy configuration is parsed, laid out in memory and echoed back.
 * Text goes through an input stream into ReadESSection and ReadWorkspaceSection, which fill
 * ESParams and ESWorkspace and write complaints to a diagnostics stream that the tests compare
 * word for word. When both sections sit in one stream, they must be read in file order, since each
 * reader continues where the previous one stopped. Later tests change the number of variables
 * through SetNumVars and check that refused requests leave the chromosome layout alone.
 */
#include "es_workspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The four limits come first and a word starting with "#" closes the section. PrintFreq is read
// into params but has no line in the expected echo.
const char* const kESSection =
    "#ES#\n"
    "MaxEvals 100000\n"
    "Experiments 1\n"
    "PrintFreq 10\n"
    "Cutoff 0.001\n"
    "#\n";

// It has no tau entry, so both learning rates must be derived from Vars, and no Beta entry, so
// beta must keep its default.
const char* const kWorkspaceSection =
    "#Workspace#\n"
    "Mu 10\n"
    "Lambda 70\n"
    "Seed 4711\n"
    "Vars 41\n"
    "Sigmas 1\n"
    "LBSigma 0.001\n"
    "UBSigma 2.5\n"
    "Recombination Discrete X\n"
    "Recombination Averaged Population S\n"
    "#\n";

// Captures std::cout, where the rotation-angle entry is echoed.
class CoutCapture {
public:
  // Members are initialised in declaration order, so text_ has to stay declared above old_: its
  // buffer is already in use while old_ is being set.
  CoutCapture() : old_(std::cout.rdbuf(text_.rdbuf())) {}
  // Puts the old buffer back before text_ is destroyed; otherwise std::cout would go on writing to
  // a dead buffer. Being a destructor, it also runs when a failed ASSERT leaves the test early.
  ~CoutCapture() { std::cout.rdbuf(old_); }
  std::string str() const { return text_.str(); }

private:
  std::ostringstream text_;
  std::streambuf* old_;
};

struct WorkspaceRead {
  bool ok;
  std::string diag;
};

// Each call parses a fresh stream, but ws belongs to the caller, so calling twice with the same
// workspace shows what a second read keeps or replaces.
WorkspaceRead ReadWorkspace(const std::string& text, ESWorkspace& ws) {
  std::istringstream in(text);
  std::ostringstream diag;
  const bool ok = ReadWorkspaceSection(in, ws, diag);
  return {ok, diag.str()};
}

// Supplies the three entries that must come first, so body starts at the fourth. The body has to
// bring its own closing "#", or the read fails as truncated.
std::string Section(const std::string& body) { return "#Workspace# Mu 10 Lambda 70 Seed 5 " + body; }

TEST(ESSections, ExampleSectionsAndTheirEchoReports) {
  std::istringstream config(std::string(kESSection) + kWorkspaceSection + "#Parameters#");
  ESParams params;
  ESWorkspace ws;
  std::ostringstream diag;
  ASSERT_TRUE(ReadESSection(config, params, diag));
  ASSERT_TRUE(ReadWorkspaceSection(config, ws, diag));
  EXPECT_EQ(diag.str(), "");
  std::string next;
  config >> next;
  EXPECT_EQ(next, "#Parameters#");  // each section consumed its closing word

  EXPECT_EQ(params.maxevals, 100000);
  EXPECT_EQ(params.experiments, 1);
  EXPECT_EQ(params.printfreq, 10);
  EXPECT_EQ(params.cutoff, 0.001);
  EXPECT_EQ(ws.mu, 10);
  EXPECT_EQ(ws.lambda, 70);
  EXPECT_EQ(ws.nvars, 41);
  EXPECT_EQ(ws.nsigma, 1);
  EXPECT_EQ(ws.nalpha, 0);
  // One gene per variable, step size and angle: 41 + 1 + 0 = 42. The child and the parents must
  // have the same length.
  EXPECT_EQ(ws.clen, 42);
  EXPECT_EQ(ws.child.len, 42);
  EXPECT_EQ(ws.parent[1].len, 42);
  // Codes are 0 for Discrete, 2 for Averaged and 4 for Weighted, plus 1 with Population. So
  // "Discrete X" gives 0 and "Averaged Population S" gives 2 + 1 = 3.
  EXPECT_EQ(ws.rcxtype, 0);
  EXPECT_EQ(ws.rcstype, 3);
  EXPECT_EQ(ws.lbsigma, 0.001);
  EXPECT_EQ(ws.ubsigma, 2.5);
  EXPECT_EQ(ws.beta, 0.0873);
  EXPECT_EQ(ws.tau, 1 / std::sqrt(2.0 * std::sqrt(41)));
  EXPECT_EQ(ws.taup, 1 / std::sqrt(2.0 * 41));
  // The generator holds a seed that has not been drawn from as a negative number, so 4711 in the
  // text becomes -4711.
  EXPECT_EQ(ws.rn.GetSeed(), -4711);

  std::ostringstream echo;
  // The order matters: printing params first sets the precision that the workspace numbers are
  // then printed with. The two rates stand back to back on their line, 0.2794402994 followed by
  // 0.1104315261.
  echo << params << ws;
  EXPECT_EQ(echo.str(),
            "########ES Parameters########\n"
            "Max. Evals : 100000\n"
            "Experiments: 1\n"
            "Cutoff     : 0.001\n"
            "########ES Workspace########\n"
            "Mu          : 10\n"
            "Lambda      : 70\n"
            "Random Seed : -4711\n"
            "Tau Tau'   : 0.27944029940.1104315261\n"
            "LB Sigma   : 0.001\n"
            "Beta       : 0.0873\n"
            "NVars      : 41\n"
            "NSigma     : 1\n"
            "Reco. X    : Discrete\n"
            "Reco. Sigma: Averaged/Whole Population\n");
  // The precision stays changed on the caller's stream. A workspace echoed on its own, as in the
  // next test, shows the default six digits.
  EXPECT_EQ(echo.precision(), 10);
}

TEST(ESSections, WorkspaceEchoWithAnglesAndTheRunningSeed) {
  ESWorkspace ws;
  CoutCapture out;
  ASSERT_TRUE(ReadWorkspace(Section("Vars 3 Sigmas 3 Alpha Reco W P A #"), ws).ok);
  EXPECT_EQ(out.str(), "AlphaWas read\n");
  // One draw replaces the loaded seed -5 with a running state, which is no longer negative. The
  // echo must show that state and not the seed from the text.
  ws.rn.Random();
  std::ostringstream echo;
  echo << ws;
  EXPECT_EQ(echo.str(),
            "########ES Workspace########\n"
            "Mu          : 10\n"
            "Lambda      : 70\n"
            "Random Seed : " + std::to_string(ws.rn.GetSeed()) + "\n"
            "Tau Tau'   : 0.5372850.408248\n"
            "LB Sigma   : 0.1\n"
            "Beta       : 0.0873\n"
            "NVars      : 3\n"
            "NSigma     : 3\n"
            "NAlpha     :3\n"
            "Reco. X    : Discrete\n"
            "Reco. Sigma: Discrete\n"
            "Reco. Alpha: Weighted Avg./Whole Population\n");
  EXPECT_GE(ws.rn.GetSeed(), 0);
}

TEST(ESSections, WorkspaceLayoutAndRates) {
  struct Case {
    const char* body;
    int nvars, nsigma, nalpha, clen;
    double tau, taup;
  };
  // The last two rows show that the tau entry reads numbers leniently: "0.125x" counts as 0.125
  // and "abc" as 0, whereas other entries refuse a word like "ten". In the third row 3 step sizes
  // give 3 * 2 / 2 = 3 angles, so the length is 3 + 3 + 3 = 9.
  const Case cases[] = {
      {"Vars 16 #", 16, 1, 0, 17, 1 / std::sqrt(8.0), 1 / std::sqrt(32.0)},
      {"V 41 S 1 #", 41, 1, 0, 42, 1 / std::sqrt(2.0 * std::sqrt(41)), 1 / std::sqrt(82.0)},
      {"vars 3 sigmas 3 alpha #", 3, 3, 3, 9, 1 / std::sqrt(2.0 * std::sqrt(3)),
       1 / std::sqrt(6.0)},
      {"V 4 Tau 0.25 0.125x #", 4, 1, 0, 5, 0.25, 0.125},
      {"V 4 T abc 2 #", 4, 1, 0, 5, 0.0, 2.0},
  };
  for (const Case& c : cases) {
    ESWorkspace ws;
    // Keeps the echo of the Alpha entry out of the test output.
    CoutCapture quiet;
    const WorkspaceRead r = ReadWorkspace(Section(c.body), ws);
    ASSERT_TRUE(r.ok) << c.body << ": " << r.diag;
    EXPECT_EQ(ws.nvars, c.nvars) << c.body;
    EXPECT_EQ(ws.nsigma, c.nsigma) << c.body;
    EXPECT_EQ(ws.nalpha, c.nalpha) << c.body;
    EXPECT_EQ(ws.clen, c.clen) << c.body;
    EXPECT_EQ(ws.child.len, c.clen) << c.body;
    EXPECT_DOUBLE_EQ(ws.tau, c.tau) << c.body;
    EXPECT_DOUBLE_EQ(ws.taup, c.taup) << c.body;
  }
}

TEST(ESSections, RatesAreDerivedOnlyOnTheFirstReadWithoutT) {
  ESWorkspace ws;
  ASSERT_TRUE(ReadWorkspace(Section("V 16 #"), ws).ok);
  ASSERT_TRUE(ReadWorkspace(Section("V 41 #"), ws).ok);
  // Still the value for 16 variables, 1 / sqrt(2 * sqrt(16)), about 0.354; deriving it again for
  // 41 would give about 0.279.
  EXPECT_DOUBLE_EQ(ws.tau, 1 / std::sqrt(8.0));
}

TEST(ESSections, FirstThreeEntriesInAnyOrder) {
  ESWorkspace ws;
  // Keywords may be shortened to one letter in either case, and a seed that is already negative
  // keeps its sign.
  ASSERT_TRUE(ReadWorkspace("#w seed -77 l 5 m 2 V 1 #", ws).ok);
  EXPECT_EQ(ws.mu, 2);
  EXPECT_EQ(ws.lambda, 5);
  EXPECT_EQ(ws.rn.GetSeed(), -77);
  // An unknown word among the first three is passed over; without a seed the
  // generator keeps its state.
  const int32_t state = ws.rn.GetSeed();
  ASSERT_TRUE(ReadWorkspace("#W Mu 3 Comment Lambda 6 V 1 #", ws).ok);
  EXPECT_EQ(ws.rn.GetSeed(), state);
  // Lambda was not among the first three: "Lambda" then reads as LBSigma.
  ASSERT_TRUE(ReadWorkspace("#W Mu 3 Seed 1 Note Lambda 0.5 V 1 #", ws).ok);
  // The 6 is left over from the previous read, because ws is reused throughout this test.
  EXPECT_EQ(ws.lambda, 6);
  EXPECT_EQ(ws.lbsigma, 0.5);
}

TEST(ESSections, RecombinationEntries) {
  struct Case {
    const char* entries;
    int x, s, a;
  };
  // The columns are the codes for targets X, S and A; a target that no entry names stays 0.
  // "Weighted P A" gives 4 + 1 = 5 for A.
  const Case cases[] = {
      {"Reco Weighted P A", 0, 0, 5},
      {"Reco Discrete Population X", 1, 0, 0},
      {"R Averaged X R Weighted S", 2, 4, 0},
      {"R averaged p s", 0, 3, 0},
      {"Reco Weighted Z", 0, 0, 0},
      // Target Q is ignored; the next entry's type is A, its target X.
      {"Reco W P Q R A X", 2, 0, 0},
  };
  for (const Case& c : cases) {
    ESWorkspace ws;
    const WorkspaceRead r = ReadWorkspace(Section(std::string("V 2 ") + c.entries + " #"), ws);
    ASSERT_TRUE(r.ok) << c.entries << ": " << r.diag;
    EXPECT_EQ(ws.rcxtype, c.x) << c.entries;
    EXPECT_EQ(ws.rcstype, c.s) << c.entries;
    EXPECT_EQ(ws.rcatype, c.a) << c.entries;
  }
}

struct BadCase {
  const char* text;
  const char* diag;
};

TEST(ESSections, BadWorkspaceSectionsLeaveTheWorkspaceUninitialised) {
  const char* truncated = "Workspace section: input ends before the section is complete\n";
  // Diagnostics name the entry and its allowed range where there is one. In the last row the
  // length is 4 + 300 + 300 * 299 / 2 = 45154, which must be computed in more than 16 bits to be
  // reported correctly.
  const BadCase cases[] = {
      {"", "Error in Workspace section -- see documentation for correct format\n"},
      {"#ES# Mu 10", "Error in Workspace section -- see documentation for correct format\n"},
      {"#Workspace#", truncated},
      {"#Workspace# Mu 10 Lambda", truncated},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4", truncated},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Reco Discrete", truncated},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Reco Discrete X", truncated},
      {"#Workspace# Mu ten Lambda 70", "Workspace section: \"ten\" is not a number\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Beta big #",
       "Workspace section: \"big\" is not a number\n"},
      {"#Workspace# Mu -1 Lambda 70", "Workspace section: Mu -1 is out of range (1 to 32767)\n"},
      {"#Workspace# Mu 10 Lambda 70000",
       "Workspace section: Lambda 70000 is out of range (1 to 32767)\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 99999999999",
       "Workspace section: Seed 99999999999 is out of range (-2147483648 to 2147483647)\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars -4 #",
       "Workspace section: Vars -4 is out of range (0 to 32767)\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 recombination Discrete X #",
       "Workspace data incorrect \n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Sigmas 0 #",
       "There must be at least 1 sigma\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Sigmas -3 #",
       "There must be at least 1 sigma\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Sigmas 2 #",
       "Workspace section: the number of variables (Vars) must be given\n"},
      {"#Workspace# Lambda 70 Seed 1 Note Vars 4 #",
       "Workspace section: Mu and Lambda must be given among the first three entries\n"},
      {"#Workspace# Mu 10 Lambda 70 Seed 1 Vars 4 Sigmas 300 Alpha #",
       "Workspace section: a chromosome of 45154 genes is too long (at most 32767)\n"},
  };
  for (const BadCase& c : cases) {
    ESWorkspace ws;
    CoutCapture quiet;
    const WorkspaceRead r = ReadWorkspace(c.text, ws);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.diag, c.diag) << c.text;
    // A new workspace that fails to load must own no arrays, even if some entries were already
    // stored before the error.
    EXPECT_EQ(ws.clen, 0) << c.text;
    EXPECT_EQ(ws.child.chr, nullptr) << c.text;
    EXPECT_EQ(ws.tmpsigma, nullptr) << c.text;
  }
}

TEST(ESSections, FailedReadKeepsAnEarlierLayout) {
  ESWorkspace ws;
  ASSERT_TRUE(ReadWorkspace(Section("V 5 #"), ws).ok);
  EXPECT_FALSE(ReadWorkspace(Section("V 8 Sigmas 0 #"), ws).ok);
  EXPECT_EQ(ws.nvars, 8);  // values read stay in place ...
  // 5 variables and 1 step size from the first read.
  EXPECT_EQ(ws.clen, 6);   // ... but the workspace keeps its layout
  EXPECT_EQ(ws.child.len, 6);
}

TEST(ESSections, BadESSections) {
  const char* header = "Error in configuration file -- see documentation for correct format\n";
  const char* keys = "First 4 lines of data file incorrect -- see documentation \n";
  const char* truncated = "ES section: input ends before the section is complete\n";
  // Once the four limits are read, words are skipped until one starts with "#", so "no end here"
  // runs into the end of input and counts as truncated.
  const BadCase cases[] = {
      {"", header},
      {"#Workspace#", header},
      {"#ES#", truncated},
      {"#ES# MaxEvals 1 Experiments 1 PrintFreq 1 Cutoff 0.1", truncated},
      {"#ES# MaxEvals 1 Experiments 1 PrintFreq 1 Cutoff 0.1 no end here", truncated},
      {"#ES# MaxEvals 1 F 1", keys},
      {"#ES# MaxEvals many", "ES section: \"many\" is not a number\n"},
      {"#ES# MaxEvals 3000000000",
       "ES section: MaxEvals 3000000000 is out of range (-2147483648 to 2147483647)\n"},
      {"#ES# Experiments 40000",
       "ES section: Experiments 40000 is out of range (-32768 to 32767)\n"},
  };
  for (const BadCase& c : cases) {
    std::istringstream in(c.text);
    std::ostringstream diag;
    ESParams params;
    EXPECT_FALSE(ReadESSection(in, params, diag)) << c.text;
    EXPECT_EQ(diag.str(), c.diag) << c.text;
  }

  // Limits read before the bad key stay; those after it keep -1.
  std::istringstream in("#ES# MaxEvals 5 F 1 PrintFreq 2 Cutoff 1 #");
  std::ostringstream diag;
  ESParams params;
  EXPECT_FALSE(ReadESSection(in, params, diag));
  EXPECT_EQ(params.maxevals, 5);
  EXPECT_EQ(params.experiments, -1);
  EXPECT_EQ(params.printfreq, -1);
  EXPECT_EQ(params.cutoff, -1.0);
}

TEST(ESSections, CommentsBeforeTheClosingWordAreSkipped) {
  std::istringstream in("#es m 1 e 2 p 3 c 4 any words here #end next");
  ESParams params;
  // Called without a diagnostics stream, which is optional. "#end" closes the section just as a
  // bare "#" does.
  EXPECT_TRUE(ReadESSection(in, params));
  EXPECT_EQ(params.cutoff, 4.0);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "next");
}

TEST(ESSections, AFailedConversionStopsLaterReaders) {
  std::istringstream config("#ES# MaxEvals x Experiments 1 PrintFreq 1 Cutoff 1 # #Workspace#");
  std::ostringstream diag;
  ESParams params;
  ESWorkspace ws;
  EXPECT_FALSE(ReadESSection(config, params, diag));
  // The first reader gives up at "x", so this one fails on its header although "#Workspace#"
  // appears later in the text.
  EXPECT_FALSE(ReadWorkspaceSection(config, ws, diag));
  EXPECT_EQ(diag.str(),
            "ES section: \"x\" is not a number\n"
            "Error in Workspace section -- see documentation for correct format\n");
}

TEST(ESWorkspace, SetNumVars) {
  ESWorkspace ws;
  ASSERT_TRUE(ReadWorkspace(Section("V 2 #"), ws).ok);
  // Moves the generator away from its loaded seed, so that a reseed inside SetNumVars would show
  // up in the comparison below.
  ws.rn.Random();
  const int32_t state = ws.rn.GetSeed();
  ASSERT_TRUE(ws.SetNumVars(5));
  EXPECT_EQ(ws.nvars, 5);
  // SetNumVars gives every variable its own step size, so the single one read from the text
  // becomes 5 and the length 5 + 5 = 10.
  EXPECT_EQ(ws.nsigma, 5);
  EXPECT_EQ(ws.nalpha, 0);
  EXPECT_EQ(ws.clen, 10);
  EXPECT_EQ(ws.child.len, 10);
  EXPECT_EQ(ws.rn.GetSeed(), state);

  // With angles, their count follows the step sizes.
  ESWorkspace angled;
  {
    // The inner braces end the capture right after this read.
    CoutCapture quiet;
    ASSERT_TRUE(ReadWorkspace(Section("V 2 S 2 A #"), angled).ok);
  }
  ASSERT_TRUE(angled.SetNumVars(4));
  // 4 * 3 / 2 = 6 angles, hence 4 + 4 + 6 = 14 genes.
  EXPECT_EQ(angled.nalpha, 6);
  EXPECT_EQ(angled.clen, 14);

  // The length SetNumVars would give, and the longest it accepts:
  // 2 * 254 + 254 * 253 / 2 = 32639 and 2 * 16383 = 32766 genes.
  EXPECT_EQ(angled.LengthForVars(300), 45450);
  EXPECT_EQ(ws.LengthForVars(300), 600);
  std::ostringstream diag;
  EXPECT_FALSE(angled.SetNumVars(300, diag));
  // The first count too large with angles: 2 * 255 + 255 * 254 / 2 = 32895. Without angles it is
  // 16384, whose 32768 genes are one over the limit.
  EXPECT_FALSE(angled.SetNumVars(255, diag));
  EXPECT_FALSE(ws.SetNumVars(16384, diag));
  EXPECT_FALSE(ws.SetNumVars(-1, diag));
  // Refused calls must not touch the layout set by the last successful one.
  EXPECT_EQ(angled.clen, 14);
  EXPECT_EQ(ws.clen, 10);
  EXPECT_EQ(diag.str(),
            "Workspace: 300 variables with one step size each and their rotation angles do not fit in a chromosome "
            "of at most 32767 genes\n"
            "Workspace: 255 variables with one step size each and their rotation angles do not fit in a chromosome "
            "of at most 32767 genes\n"
            "Workspace: 16384 variables with one step size each do not fit in a chromosome of at most 32767 genes\n"
            "Workspace: -1 variables with one step size each do not fit in a chromosome of at most 32767 genes\n");
  ASSERT_TRUE(angled.SetNumVars(254));
  EXPECT_EQ(angled.clen, 32639);
  EXPECT_EQ(angled.nalpha, 32131);
  ASSERT_TRUE(ws.SetNumVars(16383));
  EXPECT_EQ(ws.clen, 32766);
}

TEST(ESWorkspace, PrintRecoType) {
  // The position in the array is the code; odd codes are the whole-population forms.
  const char* names[] = {"Discrete",      "Discrete/Whole Popluation",    "Averaged",
                         "Averaged/Whole Population", "Weighted Avg.",
                         "Weighted Avg./Whole Population"};
  for (int code = 0; code < 6; ++code) {
    std::ostringstream out;
    PrintRecoType(out, code);
    EXPECT_EQ(out.str(), names[code]);
  }
  // Codes just outside 0 to 5 print nothing.
  for (int code : {-1, 6}) {
    std::ostringstream out;
    PrintRecoType(out, code);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
