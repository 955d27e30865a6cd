// A CSV file through File > Load Problem: the import dialog lists the file's
// columns, the targets selected there become the loaded problem's outputs,
// its check box switches the scaling, and a file or a choice that cannot be
// used says why and leaves the run as it was. File > Save Problem As writes
// the loaded problem as a training set that reads back to the same samples.
#include <QListWidget>
#include <fstream>
#include <string>
#include <vector>

#include "csv_import_dialog.h"
#include "csv_import_options_dialog.h"
#include "flowers_csv.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "platform/list_box.h"
#include "read_file.h"
#include "training_set.h"

namespace {

// What the import dialog showed when it opened.
struct ImportSeen {
  bool bShown = false;
  std::string caption;
  std::vector<std::string> columns;
  std::vector<int> selected;
  bool bScaling = false;
};

// A click in the middle of an item of the dialog's target list.
void ClickItem(TListBox& list, int iIndex) {
  auto* pList = static_cast<QListWidget*>(WidgetOf(list));
  const QRect item = pList->visualItemRect(pList->item(iIndex));
  QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

class PanelCsvImport : public PanelFixture {
 protected:
  // Chooses the file in the problem's file dialog; then, in the import
  // dialog, records it, clicks the given items of the target list, sets
  // the scaling box and presses the button.
  void LoadCsv(const std::string& path, std::vector<int> clicks = {}, bool bScaling = true,
               int iButton = IDOK) {
    TModalRequest fileDialog;
    RecordNextModal(fileDialog, IDOK, path);
    AnswerNextModal([this, clicks, bScaling, iButton](const TModalRequest& r) {
      auto* pDialog = dynamic_cast<TCsvImportDialog*>(r.dialog);
      if (pDialog == nullptr) return TModalReply{IDCANCEL, ""};
      TListBox& list = *pDialog->TargetList();
      mSeen = {true, r.caption, {}, list.GetSelIndexes(),
               r.dialog->IsControlChecked(CsvImportDialog::SCALING_CHECK)};
      for (int i = 0; i < list.GetCount(); i++) mSeen.columns.push_back(list.GetString(i));
      for (int i : clicks) ClickItem(list, i);
      r.dialog->SetControlChecked(CsvImportDialog::SCALING_CHECK, bScaling);
      return TModalReply{iButton, ""};
    });
    Click(mpPanel->mpProblemButton);
    EXPECT_EQ(fileDialog.caption, "Open Training File");
  }

  // As LoadCsv, pressing the button, and records the message box that follows.
  void LoadCsvAnd(const std::string& path, std::vector<int> clicks, int iButton, TModalRequest& rBox) {
    TModalRequest fileDialog;
    RecordNextModal(fileDialog, IDOK, path);
    AnswerNextModal([this, clicks, iButton](const TModalRequest& r) {
      auto* pDialog = dynamic_cast<TCsvImportDialog*>(r.dialog);
      if (pDialog == nullptr) return TModalReply{IDCANCEL, ""};
      mSeen.bShown = true;
      for (int i : clicks) ClickItem(*pDialog->TargetList(), i);
      return TModalReply{iButton, ""};
    });
    RecordNextModal(rBox);
    Click(mpPanel->mpProblemButton);
  }

  ImportSeen mSeen;
};

TEST_F(PanelCsvImport, TheDialogListsTheColumnsWithTheLastAsTargetAndScalingOn) {
  Open();
  LoadCsv(Write("flowers.csv", kFlowers));
  ASSERT_TRUE(mSeen.bShown);
  EXPECT_EQ(mSeen.caption, "CSV Import");
  EXPECT_EQ(mSeen.columns, (std::vector<std::string>{"length", "width", "height", "kind"}));
  EXPECT_EQ(mSeen.selected, std::vector<int>{3});
  EXPECT_TRUE(mSeen.bScaling);
  // The class column gives one output per class.
  EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("flowers (3i,2o,4s)"));
  EXPECT_EQ(mpPanel->mES.nvars, 3 * 4 + 4 * 2);
  EXPECT_EQ(GenerationText(), "0");
}

TEST_F(PanelCsvImport, TheSelectedTargetsBecomeTheOutputsInColumnOrder) {
  const struct {
    const char* pFile;
    std::vector<int> clicks;  // on the list, where the last column is selected
    const char* pText;
    std::vector<std::string> targets;
  } cases[] = {
      {"flowers.csv", {}, "flowers (3i,2o,4s)", {"kind"}},
      {"flowers.csv", {0}, "flowers (2i,3o,4s)", {"length", "kind"}},
      {"flowers.csv", {2}, "flowers (2i,3o,4s)", {"height", "kind"}},
      {"flowers.csv", {1, 0}, "flowers (1i,4o,4s)", {"length", "width", "kind"}},
      // Without a header the columns are listed, and taken, by number.
      {"numbers.csv", {1}, "numbers (1i,2o,2s)", {"2", "3"}},
  };
  Open();
  Write("flowers.csv", kFlowers);
  Write("numbers.csv", "1;2;3\n4;5,5;6\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pText);
    LoadCsv((mDir / c.pFile).string(), c.clicks);
    EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string(c.pText));
    std::vector<std::string> targets;
    for (const TargetColumn& target : TestNet.scaling.targets) targets.push_back(target.column.name);
    EXPECT_EQ(targets, c.targets);
  }
}

TEST_F(PanelCsvImport, TheScalingBoxDecidesWhetherInputsAreScaled) {
  const struct {
    bool bScaling;
    std::vector<double> first, last;  // the inputs of the first and the last sample
  } cases[] = {
      {true, {-1, -1, -1}, {1, 1, 1}},
      {false, {10, 200, 1}, {40, 800, 4}},
  };
  Open();
  const std::string path = Write("flowers.csv", kFlowers);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bScaling);
    LoadCsv(path, {}, c.bScaling);
    ASSERT_EQ(TestNet.GetNumSamples(), 4);
    EXPECT_EQ(TestNet.in[0], c.first);
    EXPECT_EQ(TestNet.in[3], c.last);
  }
}

// Each failure leaves the problem, the strategy and the run in progress as
// they were.
TEST_F(PanelCsvImport, AFileOrAChoiceThatCannotBeUsedSaysWhyAndLeavesTheRun) {
  const struct {
    const char* pName;
    const char* pText;
    std::vector<int> clicks;
    int iButton;
    bool bDialog;         // the import dialog opens
    const char* pBox;  // the message shown, null for none; "*" stands for the file
  } cases[] = {
      {"ragged.csv", "a,b,c\n1,2,x\n3,4\n", {}, IDOK, false,
       "File load failed!\nTraining set *: line 3 holds 2 fields, but line 1 holds 3"},
      {"text input.csv", kFlowers, {3, 1}, IDOK, true,
       "File load failed!\nTraining set *: line 2, column 4 (kind): not a number: rose"},
      {"cancelled.csv", kFlowers, {0}, IDCANCEL, true, nullptr},
  };
  Open();
  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  Idle(4);
  const int iChildren = mpPanel->miChildrenGenerated;
  const int iVars = mpPanel->mES.nvars;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const std::string path = Write(c.pName, c.pText);
    mSeen = ImportSeen();
    TModalRequest box;
    if (c.pBox != nullptr && c.bDialog) {
      LoadCsvAnd(path, c.clicks, c.iButton, box);
    } else if (c.pBox != nullptr) {
      TModalRequest fileDialog;
      RecordNextModal(fileDialog, IDOK, path);
      RecordNextModal(box);
      Click(mpPanel->mpProblemButton);
    } else {
      LoadCsv(path, c.clicks, true, c.iButton);
    }
    EXPECT_EQ(mSeen.bShown, c.bDialog);
    if (c.pBox != nullptr) {
      std::string expected = c.pBox;
      expected.replace(expected.find('*'), 1, path);
      EXPECT_EQ(box.text, expected);
      EXPECT_EQ(box.caption, "Error!");
    }
    EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("xor (2i,1o,4s)"));
    EXPECT_EQ(mpPanel->mES.nvars, iVars);
    EXPECT_TRUE(mpPanel->Running());
    EXPECT_EQ(mpPanel->miChildrenGenerated, iChildren);
    EXPECT_EQ(GenerationText(), "1");
  }
}

// OK without a target, or with every column a target, is refused in the
// dialog, which stays open with the selection as it was.
TEST_F(PanelCsvImport, TheDialogRefusesNoTargetAndNoInput) {
  const struct {
    std::vector<int> clicks;
    const char* pMessage;
    std::vector<int> selected;  // when the dialog goes on
  } cases[] = {
      {{3}, "Select at least one target column.", {}},
      {{0, 1, 2}, "At least one column must stay an input: deselect one of the targets.", {0, 1, 2, 3}},
  };
  Open();
  const std::string path = Write("flowers.csv", kFlowers);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pMessage);
    TModalRequest fileDialog, box;
    std::vector<int> selectedAfter;
    RecordNextModal(fileDialog, IDOK, path);
    AnswerNextModal([&c](const TModalRequest& r) {
      TListBox& list = *dynamic_cast<TCsvImportDialog&>(*r.dialog).TargetList();
      for (int i : c.clicks) ClickItem(list, i);
      return TModalReply{IDOK, ""};
    });
    RecordNextModal(box);
    AnswerNextModal([&selectedAfter](const TModalRequest& r) {
      selectedAfter = dynamic_cast<TCsvImportDialog&>(*r.dialog).TargetList()->GetSelIndexes();
      return TModalReply{IDCANCEL, ""};
    });
    Click(mpPanel->mpProblemButton);
    EXPECT_EQ(box.kind, TModalKind::MessageBox);
    EXPECT_EQ(box.text, c.pMessage);
    EXPECT_EQ(box.caption, "CSV Import");
    EXPECT_EQ(selectedAfter, c.selected);
    EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("xor (2i,1o,4s)"));
  }
}

TEST_F(PanelCsvImport, SaveProblemAsWritesATrainingSetThatReadsBackTheSameSamples) {
  Open();
  LoadCsv(Write("flowers.csv", kFlowers));
  const std::string file = (mDir / "flowers.ts").string();
  TModalRequest saveDialog;
  RecordNextModal(saveDialog, IDOK, file);
  ASSERT_TRUE(mpPanel->ChooseMenuItem(PanelMenu::SAVE_PROBLEM_AS));
  EXPECT_EQ(saveDialog.kind, TModalKind::FileSave);
  EXPECT_EQ(saveDialog.caption, "Save Problem");
  std::ifstream in(file, std::ios::binary);
  TrainingSet set;
  std::string error;
  ASSERT_TRUE(ReadTrainingSet(in, set, error)) << error;
  EXPECT_EQ(set.problemName, "flowers");
  EXPECT_EQ(set.inputs, 3);
  EXPECT_EQ(set.outputs, 2);
  EXPECT_EQ(set.in, TestNet.in);
  EXPECT_EQ(set.out, TestNet.out);

  // The saved file loads as a problem like any other.
  TModalRequest fileDialog;
  RecordNextModal(fileDialog, IDOK, file);
  Click(mpPanel->mpProblemButton);
  EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("flowers (3i,2o,4s)"));
  EXPECT_TRUE(TestNet.scaling.Empty());
}

TEST_F(PanelCsvImport, ASaveThatFailsSaysWhyAndLeavesTheOldFile) {
  Open();
  const std::string old = Write("old.ts", "kept");
  const struct {
    std::string file;
  } cases[] = {{(mDir / "missing" / "p.ts").string()}, {(mDir / "old.ts" / "p.ts").string()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TModalRequest saveDialog, box;
    RecordNextModal(saveDialog, IDOK, c.file);
    RecordNextModal(box);
    ASSERT_TRUE(mpPanel->ChooseMenuItem(PanelMenu::SAVE_PROBLEM_AS));
    const std::string start = "File save failed!\n" + c.file + ": ";
    EXPECT_EQ(box.text.substr(0, start.size()), start);
    EXPECT_GT(box.text.size(), start.size());
    EXPECT_EQ(box.caption, "Error!");
  }
  EXPECT_EQ(ReadFile(old), "kept");
}

}  // namespace
