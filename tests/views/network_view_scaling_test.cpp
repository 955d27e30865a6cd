// A network editor on a network whose problem was imported from CSV: its
// saved file carries the import's scaling, so the file's network sees its
// data as the editor's did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network_file.h"
#include "read_file.h"
#include "view_fixture.h"

using NetworkViewScalingTest = ViewFixture;

TEST_F(NetworkViewScalingTest, ASavedFileKeepsTheScalingOfACsvProblem) {
  Write("plants.csv", "height,leaf,kind\n120,3.25,fern\n80,1.5,moss\n200,7,fern\n");
  const std::string section = Section("plants.csv", "Input Linear 2\nHidden Sigmoid 3 \nOutput Sigmoid 1\n");
  // The import makes the class column two outputs.
  const Network shown = ReadNetwork(section);
  ASSERT_EQ(shown.scaling.inputs.size(), 2u);
  ASSERT_EQ(shown.GetNumOutputs(), 2);
  std::vector<double> genes;
  for (int i = 0; i < 2 * (2 * 3 + 3 * 2); ++i) genes.push_back(0.1 * (i % 7) - 0.3);
  TKorvanWindow* pView = Open(section, genes);
  const std::string file = (mDir / "plants.net").string();
  ASSERT_EQ(pView->SaveAs(file.c_str()), 0) << pView->LastFileError();
  EXPECT_NE(ReadFile(file).find("\n#Scaling#\nInputs 2\n\"height\" "), std::string::npos) << ReadFile(file);

  Network loaded;
  Chromosome chromosome;
  Parameter param;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile(file.c_str(), loaded, chromosome, param, error)) << error;
  EXPECT_TRUE(loaded.scaling == shown.scaling);
  EXPECT_EQ(loaded.in, shown.in);
  EXPECT_EQ(loaded.out, shown.out);
}
