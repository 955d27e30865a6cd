// The strategy and network dialogs and the problem loader, driven through
// the panel's buttons with the dialogs answered by the test.
#include <QTest>

#include "es_dialog.h"
#include "network_dialog.h"
#include "panel_fixture.h"
#include "panel_menu.h"

namespace {

using PanelDialogs = PanelFixture;
namespace Es = EsDialog;
namespace Net = NetworkDialog;

// Hidden layer sizes and activation names of TestNet.
struct HiddenLayers {
  // Entry i of both vectors belongs to the same hidden layer, so the two must have equal length;
  // the output operator indexes both by the size of this one.
  std::vector<int> sizes;
  std::vector<std::string> activations;
  bool operator==(const HiddenLayers&) const = default;
};

HiddenLayers ReadHiddenLayers() {
  HiddenLayers layers;
  // Layer 0 is the input and the last layer the output, so both are skipped; a network without
  // hidden layers gives two empty vectors.
  for (int l = 1; l < TestNet.GetLayers() - 1; l++) {
    layers.sizes.push_back(TestNet.GetLayerSize(l));
    const char* pName = TestNet.GetActivationName(l);
    // A std::string must not be built from a null pointer, so a layer without an activation name
    // is recorded as an empty string.
    layers.activations.push_back(pName != nullptr ? pName : "");
  }
  return layers;
}

// GoogleTest prints a failed comparison through this operator and finds it because it sits in the
// namespace of HiddenLayers. Sizes 5 and 3 with Sigmoid and TanH print as "5Sigmoid 3TanH ".
std::ostream& operator<<(std::ostream& out, const HiddenLayers& layers) {
  for (std::size_t i = 0; i < layers.sizes.size(); i++) out << layers.sizes[i] << layers.activations[i] << " ";
  return out;
}

TEST_F(PanelDialogs, StrategyDialogShowsTheCurrentValuesAndOKResets) {
  Open();
  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  ASSERT_EQ(GenerationText(), "1");

  std::string shownMu, shownLambda;
  // Both flags start at the opposite of what is expected, so the checks fail if the callback never
  // runs.
  bool bShownPlus = false, bShownComma = true;
  // The answer is queued before the click, since the dialog opens and closes while the click is
  // being processed. The callback first reads the controls and only then overwrites them.
  AnswerNextModal([&](const TModalRequest& r) {
    shownMu = r.dialog->GetControlText(Es::PARENTS_EDIT);
    shownLambda = r.dialog->GetControlText(Es::CHILDREN_EDIT);
    bShownPlus = r.dialog->IsControlChecked(Es::PLUS_SELECTION);
    bShownComma = r.dialog->IsControlChecked(Es::COMMA_SELECTION);
    r.dialog->SetControlText(Es::PARENTS_EDIT, "5");
    r.dialog->SetControlText(Es::CHILDREN_EDIT, "20");
    r.dialog->SetControlChecked(Es::COMMA_SELECTION, true);
    return TModalReply{IDOK, ""};
  });
  Click(mpPanel->mpESButton);
  // 4 and 10 are the Mu and Lambda that PanelConfig writes into the configuration by default.
  EXPECT_EQ(shownMu, "4");
  EXPECT_EQ(shownLambda, "10");
  EXPECT_TRUE(bShownPlus);
  EXPECT_FALSE(bShownComma);
  EXPECT_EQ(mpPanel->mES.mu, 5);
  EXPECT_EQ(mpPanel->mES.lambda, 20);
  EXPECT_FALSE(mpPanel->mbPlus);
  EXPECT_EQ(mpPanel->mpESStatic->GetCaption(), std::string("(5,20)"));
  // OK applies the values and also drops the run: the generation count returns to 0, the best
  // score to NA, the run stops and the parent population is resized to the new mu.
  EXPECT_EQ(GenerationText(), "0");
  EXPECT_EQ(BestText(), "NA");
  EXPECT_FALSE(mpPanel->Running());
  EXPECT_EQ(mpPanel->mParent.size, 5);

  // Cancel leaves a run in progress alone; OK without changes resets it.
  Click(mpPanel->mpRunButton);
  // A generation's first idle call yields no child, so n calls leave n - 1 children: four calls
  // give the three checked below.
  Idle(4);
  AnswerDialog({{Es::PARENTS_EDIT, "7"}}, IDCANCEL);
  Click(mpPanel->mpESButton);
  EXPECT_TRUE(mpPanel->Running());
  EXPECT_EQ(mpPanel->miChildrenGenerated, 3);
  EXPECT_EQ(mpPanel->mES.mu, 5);
  // An empty input list changes no control and just presses OK, which is enough to reset the run.
  AnswerDialog({});
  Click(mpPanel->mpESButton);
  EXPECT_FALSE(mpPanel->Running());
  EXPECT_EQ(mpPanel->mGenerationState, NO_STATE);
  EXPECT_EQ(mpPanel->mpESStatic->GetCaption(), std::string("(5,20)"));
}

TEST_F(PanelDialogs, NetworkDialogReadsLayersNodesAndActivations) {
  const struct {
    const char* pLayers;
    // Commas separate the sizes, and a letter after a size picks the activation; without a letter
    // these cases give Sigmoid. If there are fewer sizes than layers, the last one repeats: three
    // layers of "2, 7" become 2, 7, 7. Empty entries are skipped, so ",,7,,8t" reads as 7 and 8t.
    const char* pNodes;
    HiddenLayers expected;
    // The caption holds the number of hidden layers and the size of the first one only, so layers
    // of 2, 7 and 7 read "3x2". Without hidden layers it reads "0x1".
    const char* pNetworkText;
  } cases[] = {
      {"2", "5s, 3t", {{5, 3}, {"Sigmoid", "TanH"}}, "Feedforward 2x5"},
      {"2", "5", {{5, 5}, {"Sigmoid", "Sigmoid"}}, "Feedforward 2x5"},
      {"1", "5 L", {{5}, {"Linear"}}, "Feedforward 1x5"},
      {"1", "5ts", {{5}, {"TanH"}}, "Feedforward 1x5"},  // the leftmost letter decides
      {"3", "6", {{6, 6, 6}, {"Sigmoid", "Sigmoid", "Sigmoid"}}, "Feedforward 3x6"},
      {"3", "2, 7", {{2, 7, 7}, {"Sigmoid", "Sigmoid", "Sigmoid"}}, "Feedforward 3x2"},
      {"2", ",,7,,8t", {{7, 8}, {"Sigmoid", "TanH"}}, "Feedforward 2x7"},
      {"0", "4", {{}, {}}, "Feedforward 0x1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pLayers << " layers of \"" << c.pNodes << "\"");
    // TestNet is shared by the whole program, so each case needs a new network and a new panel to
    // be independent of the case before. The pointer is cleared because TearDown deletes it too.
    delete mpPanel;
    mpPanel = nullptr;
    TestNet = Network();
    Open();
    AnswerDialog({{Net::HIDDEN_LAYERS_EDIT, c.pLayers}, {Net::NODES_PER_LAYER_EDIT, c.pNodes}});
    Click(mpPanel->mpNetworkButton);
    EXPECT_EQ(ReadHiddenLayers(), c.expected);
    EXPECT_EQ(mpPanel->mpNetworkStatic->GetCaption(), std::string(c.pNetworkText));
    // The strategy evolves one variable per weight, so a new architecture must resize it, and the
    // individuals in the parent population must be rebuilt to the new length.
    EXPECT_EQ(mpPanel->mES.nvars, TestNet.NumWeights());
    EXPECT_EQ(mpPanel->mParent.pop[0]->len, mpPanel->mES.clen);
    EXPECT_EQ(GenerationText(), "0");
  }
}

TEST_F(PanelDialogs, NetworkDialogShowsTheArchitectureAndRemembersBackpropagation) {
  Open();
  // The panel stays open across the cases, so each starts from the network the previous one left.
  // The first enters nothing and reads back the single layer of 4 nodes from the configuration.
  const struct {
    const char* pLayers;  // entered before the dialog is read back
    const char* pNodes;
    const char* pShownLayers;
    // Differing sizes are shown as a list, equal ones as a single number, and no hidden layer as
    // -1. The total is the sum over the layers: 4 + 3 + 2 = 9, and three layers of 4 give 12.
    const char* pShownNodes;
    const char* pShownTotal;
  } cases[] = {
      {nullptr, nullptr, "1", "4", "4"},
      {"3", "4,3,2", "3", "4, 3, 2", "9"},
      {"3", "4", "3", "4", "12"},
      {"0", "1", "0", "-1", "0"},
  };
  for (const auto& c : cases) {
    if (c.pLayers != nullptr) {
      AnswerDialog({{Net::HIDDEN_LAYERS_EDIT, c.pLayers},
                    {Net::NODES_PER_LAYER_EDIT, c.pNodes},
                    {Net::BACKPROPAGATION_CHECK, nullptr}});
      Click(mpPanel->mpNetworkButton);
    }
    std::string layers, nodes, total;
    // The flags for the radio button and the two disabled controls start opposite to the expected
    // state, so a callback that is not called cannot pass.
    bool bFeedforward = false, bBackprop = false, bHopfieldEnabled = true, bTotalEnabled = true;
    AnswerNextModal([&](const TModalRequest& r) {
      layers = r.dialog->GetControlText(Net::HIDDEN_LAYERS_EDIT);
      nodes = r.dialog->GetControlText(Net::NODES_PER_LAYER_EDIT);
      total = r.dialog->GetControlText(Net::TOTAL_NODES_EDIT);
      bFeedforward = r.dialog->IsControlChecked(Net::FEEDFORWARD_RADIO);
      bBackprop = r.dialog->IsControlChecked(Net::BACKPROPAGATION_CHECK);
      bHopfieldEnabled = r.dialog->IsControlEnabled(Net::HOPFIELD_RADIO);
      bTotalEnabled = r.dialog->IsControlEnabled(Net::TOTAL_NODES_EDIT);
      // Cancel keeps this reading pass from changing the network that the next case starts from.
      return TModalReply{IDCANCEL, ""};
    });
    Click(mpPanel->mpNetworkButton);
    EXPECT_EQ(layers, c.pShownLayers);
    EXPECT_EQ(nodes, c.pShownNodes);
    EXPECT_EQ(total, c.pShownTotal);
    EXPECT_TRUE(bFeedforward);
    EXPECT_EQ(bBackprop, c.pLayers != nullptr) << "the check box is remembered";
    EXPECT_FALSE(bHopfieldEnabled);
    EXPECT_FALSE(bTotalEnabled);
  }
}

TEST_F(PanelDialogs, ALayerListTooLongForTheBoxSurvivesAnUnchangedOK) {
  Open();
  // Nine two-digit sizes joined by ", " take 34 characters, more than the edit shows when the
  // dialog is opened again.
  AnswerDialog({{Net::HIDDEN_LAYERS_EDIT, "9"}, {Net::NODES_PER_LAYER_EDIT, "10,11,12,13,14,15,16,17,18"}});
  Click(mpPanel->mpNetworkButton);
  const std::vector<int> sizes = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  ASSERT_EQ(ReadHiddenLayers().sizes, sizes);

  std::string shown;
  // Presses OK without touching a control, which must count as no edit of the layer list.
  AnswerNextModal([&shown](const TModalRequest& r) {
    shown = r.dialog->GetControlText(Net::NODES_PER_LAYER_EDIT);
    return TModalReply{IDOK, ""};
  });
  Click(mpPanel->mpNetworkButton);
  // The shown text ends after 31 characters, at 17. Read as fresh input it would give eight sizes
  // and repeat 17 for the ninth layer, so the 18 checked next survives only if the cut text is not
  // parsed again.
  EXPECT_EQ(shown, "10, 11, 12, 13, 14, 15, 16, 17,");
  EXPECT_EQ(ReadHiddenLayers().sizes, sizes);
}

// What an open dialog shows: the text of each edit and which has the focus.
struct ShownDialog {
  // Texts are in the order of the case's inputs, so they can be compared directly with what was
  // typed.
  std::vector<std::string> edits;
  int iFocused = -1;
};

TEST_F(PanelDialogs, RefusedInputKeepsTheDialogOpenOnTheFieldAndCancelChangesNothing) {
  constexpr int kEs = PanelControl::ES_BUTTON, kNet = PanelControl::NETWORK_BUTTON;
  constexpr int kLayers = Net::HIDDEN_LAYERS_EDIT, kNodes = Net::NODES_PER_LAYER_EDIT;
  const struct {
    int iButton;
    // Only these controls are changed; the others keep the values the dialog opened with. The last
    // case is refused for its weight count: with 2 inputs and 1 output, three layers of 1000 need
    // 2000 + 1000000 + 1000000 + 1000 = 2003000 weights.
    std::vector<ControlInput> inputs;
    // The message must begin with this name of the refused field; the rest of its wording is left
    // open.
    const char* pField;
    int iField;
  } cases[] = {
      {kEs, {{Es::PARENTS_EDIT, "0"}, {Es::CHILDREN_EDIT, "20"}}, "Number of parents", Es::PARENTS_EDIT},
      {kEs, {{Es::PARENTS_EDIT, "abc"}}, "Number of parents", Es::PARENTS_EDIT},
      {kEs, {{Es::PARENTS_EDIT, "7"}, {Es::CHILDREN_EDIT, "-5"}}, "Number of children", Es::CHILDREN_EDIT},
      {kEs, {{Es::CHILDREN_EDIT, "40000"}}, "Number of children", Es::CHILDREN_EDIT},
      {kNet, {{kLayers, "-1"}, {kNodes, "6"}}, "Hidden layers", kLayers},
      {kNet, {{kNodes, "0"}}, "Hidden nodes per layer", kNodes},
      {kNet, {{kNodes, "s5"}}, "Hidden nodes per layer", kNodes},  // no digits before the letter
      {kNet, {{kLayers, "2"}, {kNodes, "4, -1"}}, "Hidden nodes per layer", kNodes},
      {kNet, {{kLayers, "3"}, {kNodes, "1000"}}, "Hidden nodes per layer", kNodes},  // too many weights
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.iButton << ", " << c.pField);
    delete mpPanel;
    mpPanel = nullptr;
    TestNet = Network();
    Open();
    Click(mpPanel->mpRunButton);
    CompleteGeneration();
    Idle(3);  // a generation in progress
    // Taken before the dialog opens, as the state that the refused input and the Cancel must leave
    // in place.
    const HiddenLayers layers = ReadHiddenLayers();
    const std::string strategy = mpPanel->mpESStatic->GetCaption();
    const std::string network = mpPanel->mpNetworkStatic->GetCaption();

    // Enter the values and press OK; read the message; look at the dialog
    // that is still open and cancel it.
    AnswerDialog(c.inputs);
    TModalRequest box;
    RecordNextModal(box);
    ShownDialog shown;
    // Queued third, so it answers the same dialog once the message box is closed. The captured
    // locals outlive it, because the click below returns only after all three answers are used.
    AnswerNextModal([&shown, &c](const TModalRequest& r) {
      for (const ControlInput& input : c.inputs) shown.edits.push_back(r.dialog->GetControlText(input.iId));
      shown.iFocused = r.dialog->FocusedControl();
      return TModalReply{IDCANCEL, ""};
    });
    Click(mpPanel->ChildWithId(c.iButton));
    EXPECT_EQ(box.kind, TModalKind::MessageBox);
    // A search limited to position 0 is a starts-with test: it returns 0 on a match and npos
    // otherwise.
    EXPECT_EQ(box.text.rfind(c.pField, 0), 0u) << box.text;
    EXPECT_EQ(box.caption, c.iButton == kEs ? "ES Configuration" : "Edit Network Architecture");
    std::vector<std::string> typed;
    // Each input in these cases has a text. A null one, which AnswerDialog takes as "check this
    // button", could not be turned into a string here.
    for (const ControlInput& input : c.inputs) typed.push_back(input.pText);
    EXPECT_EQ(shown.edits, typed) << "the dialog keeps what the user entered";
    EXPECT_EQ(shown.iFocused, c.iField);

    // No part of a refused entry may be applied, not even its valid fields: with 7 parents typed
    // beside -5 children, mu must still be 4.
    EXPECT_EQ(mpPanel->mES.mu, 4);
    EXPECT_EQ(mpPanel->mES.lambda, 10);
    EXPECT_TRUE(mpPanel->mbPlus);
    EXPECT_FALSE(mpPanel->mbUseBackpropagation);
    EXPECT_EQ(ReadHiddenLayers(), layers);
    EXPECT_EQ(mpPanel->mpESStatic->GetCaption(), strategy);
    EXPECT_EQ(mpPanel->mpNetworkStatic->GetCaption(), network);
    EXPECT_TRUE(mpPanel->Running());
    // Idle(3) left two children, and the same count shows that the generation in progress was
    // neither reset nor advanced.
    EXPECT_EQ(mpPanel->miChildrenGenerated, 2);
    EXPECT_EQ(GenerationText(), "1");
    // The list is asserted first because the next check dereferences it; at least two entries must
    // remain, which shows that the history was kept.
    ASSERT_NE(mpPanel->mpGenerationList, nullptr);
    EXPECT_NE(mpPanel->mpGenerationList->pNext, nullptr);
  }
}

TEST_F(PanelDialogs, AfterARefusalCorrectingTheFieldAndPressingOKAppliesEveryEdit) {
  Open();
  // Strategy: comma selection and 20 children are kept while mu is fixed.
  TModalRequest box;
  // A null text checks the button. The second answer sets the parents alone, so the 20 children
  // and the comma selection checked below can only come from this refused first attempt.
  AnswerDialog({{Es::PARENTS_EDIT, "0"}, {Es::CHILDREN_EDIT, "20"}, {Es::COMMA_SELECTION, nullptr}});
  RecordNextModal(box);
  AnswerDialog({{Es::PARENTS_EDIT, "5"}});
  Click(mpPanel->mpESButton);
  EXPECT_EQ(box.text.rfind("Number of parents", 0), 0u) << box.text;
  EXPECT_EQ(mpPanel->mES.mu, 5);
  EXPECT_EQ(mpPanel->mES.lambda, 20);
  EXPECT_FALSE(mpPanel->mbPlus);
  EXPECT_EQ(mpPanel->mpESStatic->GetCaption(), std::string("(5,20)"));

  // Network: two layers and the backpropagation box are kept while the
  // sizes are fixed.
  AnswerDialog({{Net::HIDDEN_LAYERS_EDIT, "2"}, {Net::NODES_PER_LAYER_EDIT, "0"},
                {Net::BACKPROPAGATION_CHECK, nullptr}});
  // The same record is filled again, so the check after this click sees the network dialog's
  // message, not the strategy's.
  RecordNextModal(box);
  AnswerDialog({{Net::NODES_PER_LAYER_EDIT, "5s, 3t"}});
  Click(mpPanel->mpNetworkButton);
  EXPECT_EQ(box.text.rfind("Hidden nodes per layer", 0), 0u) << box.text;
  EXPECT_EQ(ReadHiddenLayers(), (HiddenLayers{{5, 3}, {"Sigmoid", "TanH"}}));
  EXPECT_TRUE(mpPanel->mbUseBackpropagation);
  EXPECT_EQ(mpPanel->mpNetworkStatic->GetCaption(), std::string("Feedforward 2x5"));
  EXPECT_EQ(GenerationText(), "0");
}

TEST_F(PanelDialogs, AProblemThatFailsToLoadIsReportedAndChangesNothing) {
  const struct {
    const char* pName;
    const char* pText;
    const char* pReason;  // what the box says after the file's name
  } files[] = {
      {"short.ts", "and\n5\n2\n1\n0 0 0\n0 1 0\n1 0 0\n1 1 1\n",
       "the file holds 4 sample lines, but 5 are declared"},
      {"long.ts", "and\n3\n2\n1\n0 0 0\n0 1 0\n1 0 0\n1 1 1\n", "line 8 is a sample line beyond the 3 declared"},
      {"missing.ts", nullptr, "the file cannot be opened"},
  };
  Open();
  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  Idle(4);
  // One run spans all the files, so these values must hold after each failed load, not just the
  // first.
  const int iChildren = mpPanel->miChildrenGenerated;
  const int iVars = mpPanel->mES.nvars;
  for (const auto& f : files) {
    SCOPED_TRACE(f.pName);
    const std::string path = f.pText != nullptr ? Write(f.pName, f.pText) : (mDir / f.pName).string();
    TModalRequest fileDialog, box;
    RecordNextModal(fileDialog, IDOK, path);
    // Queued after the file dialog's answer, because the load starts only when a file has been
    // chosen and then reports its failure in a box.
    RecordNextModal(box);
    Click(mpPanel->mpProblemButton);
    EXPECT_EQ(fileDialog.kind, TModalKind::FileOpen);
    EXPECT_EQ(fileDialog.caption, "Open Training File");
    // Labels and patterns alternate between the bars, and the first pair offers both file types
    // together.
    EXPECT_EQ(fileDialog.filter,
              "Training Sets and CSV Files (*.ts, *.csv)|*.ts;*.csv|Training Sets (*.ts)|*.ts|CSV Files (*.csv)|"
              "*.csv|All Files (*.*)|*.*|");
    EXPECT_EQ(fileDialog.flags, 0x1800u);
    EXPECT_EQ(box.kind, TModalKind::MessageBox);
    EXPECT_EQ(box.text, "File load failed!\nTraining set " + path + ": " + f.pReason);
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(box.flags, static_cast<unsigned>(MB_OK));

    EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("xor (2i,1o,4s)"));
    EXPECT_EQ(TestNet.GetNumSamples(), 4);
    EXPECT_EQ(mpPanel->mES.nvars, iVars);
    EXPECT_TRUE(mpPanel->Running());
    EXPECT_EQ(mpPanel->miChildrenGenerated, iChildren);
    EXPECT_EQ(GenerationText(), "1");
  }
  // The run goes on with the next child.
  Idle(1);
  EXPECT_EQ(mpPanel->miChildrenGenerated, iChildren + 1);
}

TEST_F(PanelDialogs, ALoadedProblemResizesTheStrategyAndResets) {
  Open();
  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  // Declares 8 samples of 3 inputs and 1 output; the last number of each line is the output, 1
  // when the inputs hold an odd number of ones.
  const std::string path = Write("parity3.ts", "3-Bit Parity\n8\n3\n1\n0 0 0 0\n0 0 1 1\n0 1 0 1\n0 1 1 0\n"
                                               "1 0 0 1\n1 0 1 0\n1 1 0 0\n1 1 1 1\n");
  TModalRequest fileDialog;
  RecordNextModal(fileDialog, IDOK, path);
  Click(mpPanel->mpProblemButton);
  EXPECT_EQ(mpPanel->mpProblemStatic->GetCaption(), std::string("3-Bit Parity (3i,1o,8s)"));
  // The 4 hidden nodes from the configuration stay while the inputs grow from 2 to 3, so the
  // weights go from 2 * 4 + 4 * 1 = 12 to 16.
  EXPECT_EQ(mpPanel->mES.nvars, 3 * 4 + 4 * 1);
  EXPECT_EQ(GenerationText(), "0");
  EXPECT_EQ(BestText(), "NA");
  EXPECT_FALSE(mpPanel->Running());

  // A cancelled file dialog changes nothing.
  Click(mpPanel->mpRunButton);
  // Two idle calls leave one child, which must still be the count after the cancelled dialog.
  Idle(2);
  RecordNextModal(fileDialog, IDCANCEL);
  Click(mpPanel->mpProblemButton);
  EXPECT_TRUE(mpPanel->Running());
  EXPECT_EQ(mpPanel->miChildrenGenerated, 1);
}

}  // namespace
