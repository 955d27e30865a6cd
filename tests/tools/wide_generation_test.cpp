// korvan-run's generation counter beyond 32 bits: a chain of checkpoints that
// passes 2^31 goes on counting, and checkpoints of the first version still
// resume.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chromosome.h"
#include "long_run_fixture.h"
#include "network.h"
#include "network_file.h"
#include "parameter.h"

namespace {

// The CSV line without its generation, which is all a checkpoint's counter
// can change.
std::string Scores(const std::string& line) { return line.substr(line.find(',')); }

std::string GenerationOf(const std::string& line) { return line.substr(0, line.find(',')); }

// The checkpoint with its counter and every parent's generation stamp (the
// third word of a "parent" line) set to generation.
std::string MovedTo(const std::string& checkpoint, const std::string& generation) {
  std::string text;
  for (const std::string& line : Lines(checkpoint.substr(0, checkpoint.rfind("checksum ")))) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    if (words.size() == 2 && words[0] == "generation") {
      text += "generation " + generation + "\n";
    } else if (words.size() == 8 && words[0] == "parent") {
      words[2] = generation;
      for (std::size_t k = 0; k < words.size(); k++) text += (k > 0 ? " " : "") + words[k];
      text += "\n";
    } else {
      text += line + "\n";
    }
  }
  return text + ChecksumLine(text);
}

TEST_F(LongRunTest, ACheckpointChainPassesTwoToTheThirtyFirst) {
  ASSERT_EQ(Run("--generations 5 --save-run " + At("five.run") + " --config " + Config()).iStatus, 0);
  const ProcessResult unbroken = Run("--generations 10 --config " + Config());
  ASSERT_EQ(unbroken.iStatus, 0);
  const std::vector<std::string> unbrokenLines = Lines(unbroken.out);

  // The same run, as if it had reached generation 2^31 - 3: the counter and
  // every parent's stamp moved there.
  const std::string text = mScratch.Read("five.run");
  mScratch.Write("late.run", MovedTo(text, "2147483645"));
  const ProcessResult first = Run("--resume " + At("late.run") + " --generations 3 --save-run " + At("later.run"));
  ASSERT_EQ(first.iStatus, 0) << mScratch.Read("stderr.txt");
  const ProcessResult second =
      Run("--resume " + At("later.run") + " --generations 2 --save-best " + At("best.net"));
  ASSERT_EQ(second.iStatus, 0) << mScratch.Read("stderr.txt");

  std::vector<std::string> resumed = Lines(first.out);
  const std::vector<std::string> secondLines = Lines(second.out);
  resumed.insert(resumed.end(), secondLines.begin() + 1, secondLines.end());
  ASSERT_EQ(resumed.size(), 6u);
  const std::vector<std::string> generations = {"2147483646", "2147483647", "2147483648", "2147483649",
                                                "2147483650"};
  for (std::size_t k = 0; k < generations.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(GenerationOf(resumed[k + 1]), generations[k]);
    EXPECT_EQ(Scores(resumed[k + 1]), Scores(unbrokenLines[k + 6]));
  }
  EXPECT_NE(mScratch.Read("later.run").find("\ngeneration 2147483648\n"), std::string::npos);
  // The network file of the best parent reads back with its whole number.
  Network network;
  Chromosome best;
  Parameter param;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile(mScratch.PathOf("best.net").c_str(), network, best, param, error)) << error;
  EXPECT_EQ(best.miGeneration, 2147483650);
  char name[Chromosome::kNameSize];
  best.GetName(name);
  EXPECT_STREQ(name, "G2147483650N0");
}

TEST_F(LongRunTest, FirstVersionCheckpointsStillResume) {
  ASSERT_EQ(Run("--generations 5 --save-run " + At("five.run") + " --config " + Config()).iStatus, 0);
  const ProcessResult whole = Run("--generations 12 --config " + Config());
  const std::string text = mScratch.Read("five.run");
  ASSERT_EQ(text.rfind("korvan-run checkpoint 2\n", 0), 0u);

  mScratch.Write("old.run", Resealed(text, {{"checkpoint 2\n", "checkpoint 1\n"}}));
  const ProcessResult resumed = Run("--resume " + At("old.run") + " --generations 7");
  ASSERT_EQ(resumed.iStatus, 0) << mScratch.Read("stderr.txt");
  const std::vector<std::string> wholeLines = Lines(whole.out);
  std::vector<std::string> expected = {wholeLines[0]};
  expected.insert(expected.end(), wholeLines.begin() + 6, wholeLines.end());
  EXPECT_EQ(Lines(resumed.out), expected);

  // The first version counted in 32 bits: a count beyond them is damage.
  mScratch.Write("wide.run", Resealed(text, {{"checkpoint 2\n", "checkpoint 1\n"},
                                             {"\ngeneration 5\n", "\ngeneration 2147483648\n"}}));
  const ProcessResult refused = Run("--resume " + At("wide.run") + " --generations 1");
  EXPECT_EQ(refused.iStatus, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(mScratch.Read("stderr.txt").find("not a whole number from 0 to 2147483647"), std::string::npos)
      << mScratch.Read("stderr.txt");
}

}  // namespace
