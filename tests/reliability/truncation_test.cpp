// The example configuration cut after every word of each section in turn:
// start-up fails with the message of the first check that finds its word
// missing, korvan-run exits with status 1, and the complete sections before
// the cut keep their values.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "evolution_run.h"

using namespace bad_input;

namespace {

struct Word {
  std::size_t lEnd;  // offset just after the word in the file
  std::string text;
};

std::vector<Word> WordsOf(const std::string& text, std::size_t lFrom, std::size_t lTo) {
  std::vector<Word> words;
  std::size_t i = lFrom;
  while (i < lTo) {
    while (i < lTo && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t lStart = i;
    while (i < lTo && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > lStart) words.push_back({i, text.substr(lStart, i - lStart)});
  }
  return words;
}

struct Cut {
  std::string name;
  std::string config;   // the file up to the cut
  std::string message;  // expected in the diagnostics
  int iSection;         // 0 ES ... 3 network: the sections before it are complete
};

void PrintTo(const Cut& c, std::ostream* pOut) { *pOut << c.name; }

// The messages of the network section's checks, keyed by the word each
// check reads; a cut before a word makes the first check at or after it fail.
std::vector<std::pair<std::size_t, std::string>> NetworkChecks(const std::vector<Word>& words) {
  std::vector<std::pair<std::size_t, std::string>> checks;
  checks.push_back({1, "Error in Neural Network Config file"});
  checks.push_back({2, "Error in NN Config file--bad number of hidden layers: \n"});
  int iLayer = 0;
  for (std::size_t i = 3; i < words.size(); ++i) {
    const char c = words[i].text[0];
    if (i == 3 && c == 'L') checks.push_back({i, "Specify learning rate"});
    if (i == 5 && c == 'M') checks.push_back({i, "Specify momentum"});
    if (i == 7 && c == 'T') checks.push_back({i, "Error in NN Config file--specify training file"});
    // A layer is a label, an activation name and the size the check reads.
    if (i >= 9 && (i - 9) % 3 == 2)
      checks.push_back({i, "Error in NN Config file--bad size of layer " + std::to_string(iLayer++) + ": \n"});
  }
  return checks;
}

std::vector<Cut> Cuts() {
  const std::string text = ExampleText("default.cfg");
  const char* const kHeaders[] = {"#ES#", "#Workspace#", "#Parameters#", "#########\n#Network#"};
  const char* const kNames[] = {"ES", "Workspace", "Parameters", "Network"};
  const std::string kEnds[] = {
      "ES section: input ends before the section is complete",
      "Workspace section: input ends before the section is complete",
      "Parameter section: input ends before the section is complete",
      "",
  };
  const std::string kNoHeader[] = {
      "Error in configuration file -- see documentation for correct format",
      "Error in Workspace section -- see documentation for correct format",
      "Error in configuration file -- see documentation for correct format",
      "Error in Neural Network Config file",
  };
  std::vector<Cut> cuts;
  for (int s = 0; s < 4; ++s) {
    const std::size_t lStart = text.find(kHeaders[s]);
    const std::size_t lEnd = s < 3 ? text.find(kHeaders[s + 1]) : text.size();
    if (lStart == std::string::npos || lEnd == std::string::npos) {
      ADD_FAILURE() << "the example has no " << kNames[s] << " section";
      continue;
    }
    const std::vector<Word> words = WordsOf(text, lStart, lEnd);
    const auto checks = NetworkChecks(words);
    for (std::size_t k = 0; k < words.size(); ++k) {
      Cut cut{std::string(kNames[s]) + "After" + std::to_string(k) + "Words",
              text.substr(0, k == 0 ? lStart : words[k - 1].lEnd), k == 0 ? kNoHeader[s] : kEnds[s], s};
      if (s == 3)
        for (const auto& [lWord, message] : checks)
          if (lWord >= k) {
            cut.message = message;
            break;
          }
      cuts.push_back(cut);
    }
  }
  return cuts;
}

class TruncatedExample : public ::testing::TestWithParam<Cut> {
 protected:
  void SetUp() override {
    TestNet = Network();
    mFolder.Write("xor.ts", ExampleText("xor.ts"));
    mConfig = mFolder.Write("default.cfg", GetParam().config);
  }

  ScratchFolder mFolder;
  std::string mConfig;
};

TEST_P(TruncatedExample, FailsWithTheFirstMissingWordsMessage) {
  const Cut& c = GetParam();
  EvolutionRun run;
  int iResult;
  {
    ErrorCapture errors;
    iResult = run.StartUp(mConfig.c_str());
  }
  EXPECT_EQ(iResult, -1);
  EXPECT_NE(run.ConfigDiagnostics().find(c.message), std::string::npos) << run.ConfigDiagnostics();
  if (c.iSection > 0) {
    EXPECT_EQ(run.mParams.maxevals, 1000000);
    EXPECT_EQ(run.mParams.cutoff, 0.001);
  }
  if (c.iSection > 1) {
    EXPECT_EQ(run.mES.mu, 10);
    EXPECT_EQ(run.mES.lambda, 70);
    EXPECT_EQ(run.mES.clen, 24);
    EXPECT_EQ(run.mES.rcstype, 3);
  }
  if (c.iSection > 2) {
    ASSERT_NE(run.mPInfo.pinfo, nullptr);
    ASSERT_EQ(run.mPInfo.GetNParams(), 1);
    EXPECT_EQ(run.mPInfo.GetNBits(0), 16);
    EXPECT_EQ(run.mPInfo.GetUpper(0), 1.0);
  }
  EXPECT_EQ(TestNet.GetNumSamples(), 0) << "no training set is loaded from a cut section";
}

TEST_P(TruncatedExample, KorvanRunExitsWithStatus1) {
  const ProcessResult result =
      RunKorvanRun("--generations 1 --config " + ShellQuoted(mConfig), mFolder.PathOf("stderr.txt"));
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(EveryWordBoundary, TruncatedExample, ::testing::ValuesIn(Cuts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
