// korvan-run --threads against the run without it: the same CSV and the same
// checkpoint, byte for byte, for every recombination type in every segment
// of the chromosome and every layout of step sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvan_run_process.h"
#include "read_file.h"
#include "scratch_folder.h"

namespace {

struct Layout {
  const char* pName;
  const char* pEntries;   // the workspace entries after the seed
  const char* pTestName;  // the name of its test case
};

const Layout kLayouts[] = {
    {"one step size", "Vars 12\nSigmas 1\n", "OneStepSize"},
    {"a step size per weight", "Vars 12\nSigmas 12\n", "AStepSizePerWeight"},
    {"rotation angles", "Vars 12\nSigmas 4\nAngles\nBeta 0.3\n", "RotationAngles"},
};

// The example's strategy and network with this layout and these
// recombination type codes of the object variables, step sizes and angles.
std::string Configuration(const Layout& layout, int x, int s, int a) {
  const char* words[] = {"Discrete", "Discrete Population", "Averaged", "Averaged Population", "Weighted",
                         "Weighted Population"};
  return std::string("#ES#\nMaxEvals 1000000\nExperiments 1\nPrintFreq 10\nCutoff 0.001\n#\n") +
         "#Workspace#\nMu 6\nLambda 20\nSeed 4711\n" + layout.pEntries + "LBSigma 0.001\nUBSigma 2.5\n" +
         "Recombination " + words[x] + " X\nRecombination " + words[s] + " S\nRecombination " + words[a] +
         " A\n#\n#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n#########\n#Network#\n1\nLearnRate 0.1\n"
         "Momentum 0.5\n\nTestFile xor.ts\nInput Linear 2\nHidden Sigmoid 4\nOutput Sigmoid 1\n";
}

class KorvanRunThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(KORVAN_EXAMPLES_DIR) / "xor.ts", mFolder.Path() / "xor.ts");
  }

  ProcessResult Run(const std::string& arguments) const {
    return RunKorvanRun(arguments, mFolder.Path() / "stderr.txt");
  }
  std::string Quoted(const std::string& name) const { return ShellQuoted(mFolder.PathOf(name)); }

  ScratchFolder mFolder;
};

}  // namespace

// One case per layout, so that each stays well within a test's time on a
// busy machine.
class KorvanRunThreadsLayoutTest : public KorvanRunThreadsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(KorvanRunThreadsLayoutTest, EveryThreadCountPrintsAndSavesTheSequentialRun) {
  const Layout& layout = GetParam();
  for (int t = 0; t < 6; t++) {
    const std::string config = Quoted(mFolder.Write("run.cfg", Configuration(layout, t, (t + 1) % 6, (t + 2) % 6)));
    for (const char* pSelection : {"", "--comma "}) {
      SCOPED_TRACE(testing::Message() << layout.pName << ", types " << t << (t + 1) % 6 << (t + 2) % 6 << " "
                                      << pSelection);
      const std::string arguments = std::string("--generations 30 ") + pSelection + "--config " + config;
      const ProcessResult plain = Run(arguments + " --save-run " + Quoted("plain.run"));
      ASSERT_EQ(plain.iStatus, 0) << plain.err;
      ASSERT_FALSE(plain.out.empty());
      for (const char* pThreads : {"1", "2", "4", "8"}) {
        SCOPED_TRACE(std::string("threads ") + pThreads);
        const ProcessResult threaded =
            Run(arguments + " --threads " + pThreads + " --save-run " + Quoted("threaded.run"));
        ASSERT_EQ(threaded.iStatus, 0) << threaded.err;
        EXPECT_EQ(threaded.out, plain.out);
        // The checkpoint holds every field of the generator and the
        // parents: the next generation starts from the same state.
        EXPECT_EQ(mFolder.Read("threaded.run"), mFolder.Read("plain.run"));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KorvanRunThreadsLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return info.param.pTestName; });

TEST_F(KorvanRunThreadsTest, CheckpointTakenOnThreadsResumesAsTheUnbrokenRun) {
  for (const Layout& layout : kLayouts) {
    for (const char* pSelection : {"", "--comma "}) {
      SCOPED_TRACE(testing::Message() << layout.pName << " " << pSelection);
      const std::string config = Quoted(mFolder.Write("run.cfg", Configuration(layout, 4, 3, 1)));
      const ProcessResult unbroken = Run(std::string("--generations 50 ") + pSelection + "--config " + config);
      ASSERT_EQ(unbroken.iStatus, 0) << unbroken.err;
      ASSERT_EQ(Run(std::string("--generations 20 --threads 4 ") + pSelection + "--config " + config +
                    " --save-run " + Quoted("first.run"))
                    .iStatus,
                0);
      const ProcessResult resumed = Run("--resume " + Quoted("first.run") + " --generations 30 --threads 8");
      ASSERT_EQ(resumed.iStatus, 0) << resumed.err;
      // The header line, then the generations after the checkpoint.
      const std::size_t lHeader = unbroken.out.find('\n') + 1;
      std::size_t lAfter = lHeader;
      for (int g = 0; g < 20; g++) lAfter = unbroken.out.find('\n', lAfter) + 1;
      EXPECT_EQ(resumed.out, unbroken.out.substr(0, lHeader) + unbroken.out.substr(lAfter));
    }
  }
}
