// Network > Evaluate on File: the editor's working weights over another
// file, a CSV file scaled as the network's training data was; the box shows
// the error and for a class target the accuracy and the confusion table. A
// file that does not fit says why; the editor's own problem stays.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "flowers_csv.h"
#include "network_view_menu.h"
#include "view_fixture.h"

namespace {

// Trained on kFlowers, lengths 10 ... 40, so a length of 35 enters the
// network as 2/3. No hidden layer: "rose" falls and "tulip" rises with the
// length alone.
const std::string kFlowerSection = Section("flowers.csv", "Input Linear 3\nOutput Sigmoid 2\n");
const std::vector<double> kLengthDecides = {-1, 0, 0, 1, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};

// The root fitness of the view's weights on a file, loaded as the view's
// network would load new data.
double RootFitnessOn(const TKorvanWindow& view, const std::string& file) {
  Network nn = view.ViewNetwork();
  std::ostringstream diag;
  const int iLoaded = nn.scaling.Empty() ? nn.LoadTrainingSet(file.c_str(), diag)
                                         : nn.LoadCsvProblem(file.c_str(), nn.scaling, diag);
  EXPECT_EQ(iLoaded, 0) << diag.str();
  return std::sqrt(nn.NetEval(view.Weights(), view.NumWeights()));
}

using NetworkViewEvaluation = ViewFixture;

TEST_F(NetworkViewEvaluation, TheBoxShowsTheErrorAndForClassesTheAccuracyAndConfusion) {
  Write("flowers.csv", kFlowers);
  Write("and.ts", "and\n4\n2\n1\n0 0 0\n0 1 0\n1 0 0\n1 1 1\n");
  // New flowers, their columns in another order.
  const std::string flowers =
      Write("new.csv", "kind,height,width,length\nrose,1,200,10\ntulip,4,800,40\nrose,3,700,35\n");
  TKorvanWindow* pClasses = Open(kFlowerSection, kLengthDecides);
  TKorvanWindow* pXor = Open(kXorSection, std::vector<double>(18, 0.3));
  const struct {
    TKorvanWindow* pView;
    std::string file;
    std::string text;  // after the error's line
  } cases[] = {
      {pClasses, flowers,
       "\nkind: accuracy 66.67% (2 of 3)\n"
       "true class (rows) against predicted class (columns):\n"
       "\trose\ttulip\n"
       "rose\t1\t1\n"
       "tulip\t0\t1\n"},
      {pXor, (mDir / "and.ts").string(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const int iSamples = c.pView->ViewNetwork().GetNumSamples();
    TModalRequest fileDialog, box;
    RecordNextModal(fileDialog, IDOK, c.file);
    RecordNextModal(box);
    ASSERT_TRUE(c.pView->ChooseMenuItem(NetworkViewMenu::EVALUATE_ON_FILE));
    EXPECT_EQ(fileDialog.kind, TModalKind::FileOpen);
    EXPECT_EQ(fileDialog.caption, "Evaluate on File");
    EXPECT_NE(fileDialog.filter.find("*.csv"), std::string::npos);
    EXPECT_EQ(box.caption, "Evaluation");
    const int iFileSamples = c.pView == pXor ? 4 : 3;
    EXPECT_EQ(box.text, c.file + ", " + std::to_string(iFileSamples) + " samples\nRoot-mean-square error: " +
                            FixedText(RootFitnessOn(*c.pView, c.file)) + "\n" + c.text);
    EXPECT_EQ(c.pView->ViewNetwork().GetNumSamples(), iSamples) << "the editor keeps its own problem";
  }
}

TEST_F(NetworkViewEvaluation, AFileThatDoesNotFitTheNetworkSaysWhy) {
  Write("flowers.csv", kFlowers);
  const struct {
    const char* pName;
    const char* pText;
    const char* pReason;  // after "File load failed!\n"; "*" stands for the file
  } cases[] = {
      {"three.ts", "three\n1\n3\n1\n0 0 0 1\n", "* has 3 inputs and 1 outputs, but the network has 3 and 2"},
      {"short.csv", "length,width,kind\n10,200,rose\n",
       "Training set *: there is no column named height, which the network takes as an input"},
      {"lily.csv", "length,width,height,kind\n10,200,1,lily\n",
       "Training set *: line 2, column 4 (kind): not one of the network's classes: lily"},
  };
  TKorvanWindow* pView = Open(kFlowerSection, kLengthDecides);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const std::string file = Write(c.pName, c.pText);
    TModalRequest fileDialog, box;
    RecordNextModal(fileDialog, IDOK, file);
    RecordNextModal(box);
    pView->ChooseMenuItem(NetworkViewMenu::EVALUATE_ON_FILE);
    EXPECT_EQ(box.caption, "Error!");
    std::string expected = std::string("File load failed!\n") + c.pReason;
    expected.replace(expected.find('*'), 1, file);
    EXPECT_EQ(box.text, expected);
  }
}

}  // namespace
