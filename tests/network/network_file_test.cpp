// The network file: what it reads and writes, all-or-nothing loading, the
// training set's name and where it is looked up, and saves that fail safely.
#include "network_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "error_capture.h"
#include "file_size_limit.h"
#include "network_section.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

// A title line, then 4 samples, 2 inputs and 1 target, then one line per sample with its inputs
// before its target.
const char kXor[] = "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";

// The 1 after the section word counts the hidden layers. Layers of 2, 3 and 1 nodes need 2 * 3 + 3
// * 1 = 9 weights, the number the chromosome and the parameters are checked against.
const char kSection[] =
    "#########\n#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile xor.ts\n"
    "Input Linear 2\nHidden Sigmoid 3 \nOutput Sigmoid 1\n";

// A 2-3-1 file whose chromosome holds 9 weights and 9 sigmas.
std::string NetFile(const std::string& section = kSection, int iGenes = 18, int iParams = 9,
                    const std::string& header = "#Parameters#") {
  // The length line is built from iGenes, the same number that drives the loop below, so a wrong
  // gene count stays consistent within its section and fails only against the network.
  std::string text = section + "#Chromosome#\nGeneration 3\nIndex 7\nLength " + std::to_string(iGenes) + "\n";
  // Gene i holds 0.01 * (i + 1), so every gene differs and gene 17 is 0.18.
  for (int i = 0; i < iGenes; ++i) text += std::to_string(0.01 * (i + 1)) + "\n";
  text += header + "\n" + std::to_string(iParams) + "\nBinary\nFunction 0\n";
  // The last number of each line is the upper bound that GetUpper returns.
  for (int i = 0; i < iParams; ++i) text += "16 -1 1\n";
  return text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Replaces the first occurrence only. The text must contain from: otherwise find gives npos and
  // replace throws std::out_of_range.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Sentinel contents a failed read must leave alone.
struct Targets {
  // One weight and two genes, a shape no test file has, so any part that a read replaces shows up
  // at once.
  Network network = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  Chromosome chromosome{2};
  Parameter param;
  Targets() {
    chromosome.chr[0] = 4.5;
    chromosome.chr[1] = -2.5;
    chromosome.miGeneration = 11;
  }
};

}  // namespace

TEST(NetworkFileTest, ReadsAllFourPartsAndWritesThemBackExactly) {
  // The tests use bare file names and list ".", so the working directory has to be the scratch
  // folder.
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", kXor);
  dir.Write("in.net", NetFile());
  Targets t;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile("in.net", t.network, t.chromosome, t.param, error)) << error;
  EXPECT_EQ(t.network.NumWeights(), 9);
  EXPECT_EQ(t.network.GetNumSamples(), 4);
  EXPECT_EQ(t.chromosome.GetLength(), 18);
  EXPECT_EQ(t.chromosome.miGeneration, 3);
  EXPECT_EQ(t.chromosome.miIndex, 7);
  EXPECT_DOUBLE_EQ(t.chromosome.chr[17], 0.18);
  ASSERT_NE(t.param.pinfo, nullptr);
  EXPECT_EQ(t.param.GetNParams(), 9);
  EXPECT_EQ(t.param.GetUpper(8), 1.0);

  // Genes that six digits would round come back exactly.
  t.chromosome.chr[0] = 0.1234567890123456789;
  // One third has no finite decimal form, so it comes back equal only if the writer gives enough
  // digits, up to 17 for a double.
  t.chromosome.chr[17] = -1.0 / 3.0;
  ASSERT_TRUE(WriteNetworkFile("out.net", t.network, t.chromosome, t.param, error)) << error;
  // The file is read into fresh sentinels, so nothing that matches afterwards can be left over
  // from the first read.
  Targets back;
  ASSERT_TRUE(ReadNetworkFile("out.net", back.network, back.chromosome, back.param, error)) << error;
  ExpectSameNetwork(back.network, t.network);
  ASSERT_EQ(back.chromosome.GetLength(), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(back.chromosome.chr[i], t.chromosome.chr[i]) << i;
  EXPECT_EQ(back.param.GetNParams(), 9);
  const std::string text = dir.Read("out.net");
  EXPECT_NE(text.find("TestFile xor.ts\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n#Chromosome#\nGeneration 3\nIndex 7\nLength 18\n"), std::string::npos) << text;
  // The three are xor.ts, in.net and out.net.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3) << "no temporary file left";
}

TEST(NetworkFileTest, AFileThatDoesNotReadOrFitChangesNothing) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", kXor);
  dir.Write("empty.ts", "empty\n0\n2\n1\n");
  std::filesystem::create_directory("folder.net");
  struct Case {
    const char* pName;
    std::string text;  // empty: the file is not written
    const char* pReason;
  };
  // The cases fail at successive stages: opening, network section, training set, chromosome,
  // parameters, and last the fit between the parts. The cut of 12 characters takes the last
  // parameter line of 8 characters and half of the one before. In the last two cases every section
  // reads well by itself, and only the comparison with the 9 weights refuses it.
  const std::vector<Case> cases = {
      {"missing.net", "", "the file cannot be opened"},
      {"folder.net", "", "the file cannot be opened"},
      {"bad_section.net", Replace(NetFile(), "#Network#", "#Workspace#"), "Error in Neural Network Config file"},
      {"no_training_set.net", Replace(NetFile(), "xor.ts", "none.ts"),
       "Training set none.ts: the file cannot be opened"},
      {"no_samples.net", Replace(NetFile(), "xor.ts", "empty.ts"), "the training set holds no samples"},
      {"ends_after_section.net", kSection, "the file ends after the network section"},
      {"bad_chromosome.net", Replace(NetFile(), "Length 18", "Length many"),
       "Chromosome section: \"many\" is not a number"},
      {"parameters_without_word.net", NetFile(kSection, 18, 9, "Parameters"),
       "Error in configuration file -- see documentation for correct format"},
      {"parameters_cut_short.net", NetFile().substr(0, NetFile().size() - 12),
       "Parameter section: input ends before the section is complete"},
      {"fewer_genes_than_weights.net", NetFile(kSection, 8, 9), "the chromosome holds 8 genes for 9 weights"},
      {"fewer_parameters_than_weights.net", NetFile(kSection, 18, 8),
       "the parameter section declares 8 parameters for 9 weights"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    // Skipping the write keeps missing.net missing and folder.net a folder.
    if (!c.text.empty()) dir.Write(c.pName, c.text);
    Targets t;
    const Network before = t.network;
    std::string error;
    ErrorCapture errors;
    EXPECT_FALSE(ReadNetworkFile(c.pName, t.network, t.chromosome, t.param, error));
    // The whole reason is compared, without the line end that the section reader's own messages
    // carry.
    EXPECT_EQ(error, c.pReason);
    EXPECT_EQ(errors.Text(), "") << "the readers' messages become the reason";
    // Network, chromosome and parameters are all checked, because a late failure comes after
    // earlier parts have already been read well.
    ExpectSameNetwork(t.network, before);
    EXPECT_EQ(t.network.NumWeights(), 1);
    ASSERT_EQ(t.chromosome.GetLength(), 2);
    EXPECT_EQ(t.chromosome.chr[0], 4.5);
    EXPECT_EQ(t.chromosome.miGeneration, 11);
    EXPECT_EQ(t.param.pinfo, nullptr);
  }
}

TEST(NetworkFileTest, TheTrainingSetIsLookedUpBesideTheFileFirstThenInTheWorkingDirectory) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  std::filesystem::create_directory("nets");
  dir.Write("nets/a.net", NetFile());
  Targets t;
  std::string error;
  // Only the working directory has it.
  dir.Write("xor.ts", kXor);
  // nets/ holds no xor.ts yet, so the search has to go on to the working directory.
  ASSERT_TRUE(ReadNetworkFile("nets/a.net", t.network, t.chromosome, t.param, error)) << error;
  EXPECT_EQ(t.network.mpProblemName, "xor");
  // Beside the file it wins.
  dir.Write("nets/xor.ts", "beside\n1\n2\n1\n0 0 1\n");
  // The same file is read again into the same targets; only the title line of the training set
  // tells which of the two xor.ts files was used.
  ASSERT_TRUE(ReadNetworkFile("nets/a.net", t.network, t.chromosome, t.param, error)) << error;
  EXPECT_EQ(t.network.mpProblemName, "beside");
  // trainpath keeps the full path of the set that was found, which later lets a save name it from
  // another folder.
  EXPECT_EQ(t.network.trainpath, (std::filesystem::current_path() / "nets" / "xor.ts").string());
}

TEST(NetworkFileTest, TheTrainingSetIsNamedSoThatItReadsBackFromWhereTheFileIsWritten) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  const std::filesystem::path here = std::filesystem::current_path();
  // No layers or samples are needed: the name is worked out from trainpath and, when that is
  // empty, from mpTrainingFile.
  Network nn;
  nn.mpTrainingFile = "whatever.ts";
  struct Case {
    std::string setPath;
    std::string file;
    std::string expected;  // empty: refused
  };
  // The name is relative to the folder of the network file, not to the working directory, and must
  // fit in 31 characters. A set in or below that folder is named downwards and one elsewhere by
  // its absolute path, unless that is too long and a way up fits. The 47-character path fits in
  // neither form. A blank is refused because the section is read word by word and the name would
  // break in two.
  const std::vector<Case> cases = {
      {(here / "xor.ts").string(), "a.net", "xor.ts"},
      {(here / "sets" / "xor.ts").string(), (here / "a.net").string(), "sets/xor.ts"},
      {"/x/xor.ts", "a.net", "/x/xor.ts"},
      // An absolute path that the field cannot hold: the way up.
      {(here / "a_folder_of_a_long_enough_name" / "xor.ts").string(),
       (here / "a_folder_of_a_long_enough_name" / "deep" / "down" / "a.net").string(), "../../xor.ts"},
      {"/a/very/long/folder/name/that/cannot/fit/xor.ts", "a.net", ""},
      {(here / "with blank.ts").string(), "a.net", ""},
      {"", "a.net", "whatever.ts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setPath + " from " + c.file);
    nn.trainpath = c.setPath;
    std::string name, error;
    const bool bNamed = TrainingSetNameFor(c.file.c_str(), nn, name, error);
    EXPECT_EQ(bNamed, !c.expected.empty()) << name;
    if (bNamed) EXPECT_EQ(name, c.expected);
    else EXPECT_FALSE(error.empty());
  }
}

TEST(NetworkFileTest, AFailedSaveKeepsTheOldFile) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", kXor);
  dir.Write("old.net", NetFile());
  Targets t;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile("old.net", t.network, t.chromosome, t.param, error)) << error;
  const std::string old = dir.Read("old.net");
  // Makes the new content differ from the old, so a save that went through would show in the
  // comparison with old.
  t.chromosome.chr[0] = 9.0;

  // The new content cannot be written (as on a full disk): the target stays
  // as it was, and no temporary file is left beside it.
  {
    // The limit of 64 bytes is far below the size of the file, and it is confined to this block so
    // that the checks after it work without it.
    FileSizeLimit full(64);
    EXPECT_FALSE(WriteNetworkFile("old.net", t.network, t.chromosome, t.param, error));
  }
  EXPECT_NE(error.find("cannot write old.net"), std::string::npos) << error;
  // The old bytes must survive in full, so the target cannot be opened for writing before the new
  // content is complete.
  EXPECT_EQ(dir.Read("old.net"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
  // Nor can a folder be written over, or a name the file cannot hold.
  std::filesystem::create_directory("folder.net");
  EXPECT_FALSE(WriteNetworkFile("folder.net", t.network, t.chromosome, t.param, error));
  EXPECT_TRUE(std::filesystem::is_directory("folder.net"));
  t.network.trainpath = "/a/very/long/folder/name/that/cannot/fit/xor.ts";
  // The training set's name is refused before any file appears, so new.net must not exist even as
  // an empty file. The message names the limit of 31 characters.
  EXPECT_FALSE(WriteNetworkFile("new.net", t.network, t.chromosome, t.param, error));
  EXPECT_FALSE(std::filesystem::exists("new.net"));
  EXPECT_NE(error.find("31"), std::string::npos) << error;
}
