// The network view through real windows: what it paints, how selection,
// dragging and the sample controls behave, its menu, and its files.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "file_dialog_choice.h"
#include "file_size_limit.h"
#include "network_file.h"
#include "network_view_controls.h"
#include "network_view_menu.h"
#include "platform/edit.h"
#include "platform/scroll_bar.h"
#include "read_file.h"
#include "view_fixture.h"
#include "weight_colors.h"

namespace {

// The colours the view is expected to paint with. Gray stands for the unfilled part of a weight's
// line, and for the whole bar of a weight without a step size.
const TColor kBackground(0, 0, 96);
const TColor kGray(64, 64, 64);
const TColor kWhite(255, 255, 255);
const TColor kBlack(0, 0, 0);

// The point a share t of the way from a to b, each coordinate truncated to a whole pixel: from y
// 100 to y 201 with t 0.25 gives 125. With a weight's P1 and P2, t 0.25 lies nearer the source
// node and 0.75 nearer the destination.
TPoint Between(const TPoint& a, const TPoint& b, double t) {
  return TPoint(static_cast<int>(a.x + t * (b.x - a.x)), static_cast<int>(a.y + t * (b.y - a.y)));
}

TColor At(const TKorvanWindow& view, const TPoint& p) { return SurfacePixel(view, p.x, p.y); }

// The outermost pixel of a node's ring left of its centre (or, with bFromBelow,
// under it, where no line of the output row ends): the first one, coming
// from outside, that is not background.
TColor OuterRing(const TKorvanWindow& view, const TPoint& centre, float r, bool bFromBelow = false) {
  // The search starts two pixels outside the radius, so a ring drawn slightly large by rounding is
  // still met from outside: with r 20.5 it begins at 22. When nothing but background is met down
  // to one pixel from the centre, the background itself is returned, which no ring colour equals.
  const TColor background(0, 0, 96);
  for (int d = static_cast<int>(r) + 2; d > 0; --d) {
    const TColor c = bFromBelow ? SurfacePixel(view, centre.x, centre.y + d) : SurfacePixel(view, centre.x - d, centre.y);
    if (c != background) return c;
  }
  return background;
}

// "%lf" in the C locale, whatever locale the run has adopted.
std::string Fixed(double d) {
  // uselocale switches the calling thread alone, unlike setlocale. The previous locale must be put
  // back before freelocale, because freeing a locale still in use is undefined. The result has six
  // decimals, so 0.5 becomes "0.500000".
  const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = uselocale(c);
  char text[64];
  std::snprintf(text, sizeof text, "%lf", d);
  uselocale(previous);
  freelocale(c);
  return text;
}

// The fitness the view should show: the root of the network fitness.
double RootFitness(const TKorvanWindow& view) {
  // NetEval runs on a copy, so computing the expected value does not run an evaluation on the
  // view's own network. It uses the view's current weights, which a drag may have moved away from
  // the chromosome's genes.
  Network nn = view.ViewNetwork();
  return std::sqrt(nn.NetEval(view.Weights(), view.NumWeights()));
}

// The cast is unchecked: the id must be that of the edit control, or using the result is
// undefined.
TEdit* SampleEdit(TKorvanWindow& view) {
  return static_cast<TEdit*>(view.ChildWithId(NetworkViewControl::SAMPLE_EDIT));
}
TScrollBar* SampleScroll(TKorvanWindow& view) {
  return static_cast<TScrollBar*>(view.ChildWithId(NetworkViewControl::SAMPLE_SCROLL));
}

// Qt's mouse events carry the button that changed and the buttons held afterwards. A press
// therefore has the left button in both places, a move has no changed button but the left one
// held, and a release has the left one changed and none held.
void Press(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
void DragTo(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
void Release(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

// Everything a failed load must leave as it was.
struct ViewState {
  // The vectors hold copies of the view's numbers, so a later change in the view cannot alter the
  // snapshot. Weights and genes are kept apart because dragging changes the first and leaves the
  // second.
  std::vector<double> weights;
  std::vector<double> genes;
  int iParams;
  int iNetworkWeights;
  int iSample;
  int iSelected;
  std::string file;
  std::string caption;
  explicit ViewState(const TKorvanWindow& v)
      : weights(v.Weights(), v.Weights() + v.NumWeights()),
        genes(v.ViewChromosome().chr, v.ViewChromosome().chr + v.ViewChromosome().len),
        iParams(v.ViewParameter().GetNParams()),
        iNetworkWeights(v.ViewNetwork().NumWeights()),
        iSample(v.Sample()),
        iSelected(v.SelectedNode()),
        file(v.FileName()),
        caption(v.GetCaption()) {}
  // Compares member by member, the doubles exactly: a failed load may not even round a weight.
  bool operator==(const ViewState&) const = default;
};

}  // namespace

using NetworkViewTest = ViewFixture;

TEST_F(NetworkViewTest, OpensBesideNothingWithItsCaptionSampleAndMenu) {
  // The 2-3-1 network has 2 * 3 + 3 * 1 = 9 weights, so 18 genes are nine weights followed by nine
  // step sizes.
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.1));
  EXPECT_EQ(pView->Attr.X, 475);
  EXPECT_EQ(pView->Attr.Y, 200);
  EXPECT_EQ(pView->GetWindowRect().Width(), 275);
  EXPECT_EQ(pView->GetWindowRect().Height(), 325);
  EXPECT_STREQ(pView->GetCaption(), "Network Editor - G12N3");
  EXPECT_STREQ(pView->ChildWithId(NetworkViewControl::SAMPLE_EDIT)->GetCaption(), "0");
  // Starting at -1 makes a GetRange that writes nothing show up, since 0 is the expected minimum.
  int iMin = -1, iMax = -1;
  SampleScroll(*pView)->GetRange(iMin, iMax);
  // Samples are counted from 0, so the four samples of the XOR set give the range 0 to 3.
  EXPECT_EQ(iMin, 0);
  EXPECT_EQ(iMax, 3);
  EXPECT_EQ(SampleScroll(*pView)->Attr.Y, pView->GetClientRect().bottom - 25);
  EXPECT_FALSE(pView->IsMenuItemEnabled(NetworkViewMenu::FILE_SAVE));  // until a file is known
  EXPECT_TRUE(pView->IsMenuItemChecked(NetworkViewMenu::VOLATILITY));
  pView->ChooseMenuItem(NetworkViewMenu::VOLATILITY);
  EXPECT_FALSE(pView->IsMenuItemChecked(NetworkViewMenu::VOLATILITY));
}

TEST_F(NetworkViewTest, TwoThreeOneRowsAreCentredWithRingsAndDiscs) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.0));
  const TRect client = pView->GetClientRect();
  const float r = pView->NodeRadius();
  // The tighter direction decides the size. Three rows, and three nodes in the widest row, each
  // need 3 diameters and 4 gaps of the same size, hence 7. A client area of 275 by 300 would give
  // 205 / 7 = 29.3 down and 235 / 7 = 33.6 across, so a radius of about 14.6.
  EXPECT_FLOAT_EQ(r, std::min((client.Height() - 95) / 7.0f, (client.Width() - 40) / 7.0f) / 2.0f);
  const std::vector<TPoint>& c = pView->NodeCenters();
  // Nodes are numbered row by row from the inputs: 0 and 1 are inputs, 2 to 4 hidden, 5 the
  // output.
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[5].x, client.Width() / 2);  // the single output on the centre line
  EXPECT_EQ(c[3].x, client.Width() / 2);  // the middle hidden node too
  // The outer nodes of a row lie evenly about the centre line. Centres are whole pixels, so their
  // midpoint may be off by up to one.
  EXPECT_NEAR((c[0].x + c[1].x) / 2.0, 20 + (client.Width() - 40) / 2.0, 1.0);
  EXPECT_NEAR((c[2].x + c[4].x) / 2.0, 20 + (client.Width() - 40) / 2.0, 1.0);
  for (const TPoint& p : c) EXPECT_EQ(At(*pView, p), kWhite);  // activity disc
  EXPECT_EQ(OuterRing(*pView, c[0], r), kBlack);
  EXPECT_EQ(OuterRing(*pView, c[5], r, true), kBlack);
  EXPECT_EQ(SurfacePixel(*pView, 2, c[0].y), kBackground);
}

TEST_F(NetworkViewTest, AnInputNodesDiscShowsTheSamplesValue) {
  // The identity set's input is 0 in sample 0 and 1 in sample 1.
  TKorvanWindow* pView = Open(kColumnSection, {0.5, 0.5, 0.1, 0.1});
  const float r = pView->NodeRadius();
  // Counts white pixels from the centre to the right up to the first of another colour. The centre
  // is read anew at each call, and a centre that is not white gives 0.
  auto discRadius = [&] {
    const TPoint c = pView->NodeCenters()[0];
    int x = c.x;
    while (SurfacePixel(*pView, x, c.y) == kWhite) ++x;
    return x - c.x;
  };
  // An input of 0 still draws a disc of half the full size, and an input of 1 fills it up to two
  // pixels inside the radius. With r 20 these are 9 and 18 pixels.
  EXPECT_NEAR(discRadius(), (r - 2.0f) / 2.0f, 1.0);
  SampleEdit(*pView)->SetText("1");
  // The disc is measured from painted pixels, so the view has to paint the new sample before the
  // next reading.
  Paint(*pView);
  EXPECT_NEAR(discRadius(), r - 2.0f, 1.0);
  // Even the full disc leaves the black ring around it visible.
  EXPECT_EQ(SurfacePixel(*pView, pView->NodeCenters()[0].x + static_cast<int>(r) - 1, pView->NodeCenters()[0].y), kBlack);
}

TEST_F(NetworkViewTest, LinesShowSignAndShareOfTheWeightAndBarsTheStepSize) {
  struct Case {
    const char* pName;
    std::vector<double> genes;  // two weights, then the step sizes
    // The line's coloured share is the weight's size over this maximum. 0.5 of 1.0 colours the
    // first half, so the quarter point is coloured and the three-quarter point gray. 2.0 of 1.0 is
    // held at the full length, and a maximum of 0 leaves the line gray.
    double dUpper;              // the largest weight shown
    bool bVolatility;
    TColor firstQuarter, lastQuarter;  // of weight 0's line
    // Green while the weight has a step size above 0, gray when that is 0 or absent, and plain
    // background when volatility is switched off. A lone step size of 0.25, shared by both
    // weights, reaches this point just as 1.0 does.
    TColor bar;                        // weight 0's bar, half-way out
  };
  const TColor kGreen(0, 255, 0);
  const std::vector<Case> cases = {
      {"full positive", {1.0, 0.5, 1.0, 0.5}, 1.0, true, TColor(0, 255, 255), TColor(0, 255, 255), kGreen},
      {"full negative", {-1.0, 0.5, 1.0, 0.5}, 1.0, true, TColor(255, 0, 0), TColor(255, 0, 0), kGreen},
      {"twice the maximum", {2.0, 0.5, 1.0, 0.5}, 1.0, true, TColor(0, 255, 255), TColor(0, 255, 255), kGreen},
      {"half", {0.5, 0.5, 1.0, 0.5}, 1.0, true, WeightToColor(0.5), kGray, kGreen},
      {"maximum weight 0", {0.5, 0.5, 1.0, 0.5}, 0.0, true, kGray, kGray, kGreen},
      {"all sigmas 0", {0.5, 0.5, 0.0, 0.0}, 1.0, true, WeightToColor(0.5), kGray, kGray},
      {"one sigma for both weights", {0.5, 0.5, 0.25}, 1.0, true, WeightToColor(0.5), kGray, kGreen},
      {"no step sizes", {0.5, 0.5}, 1.0, true, WeightToColor(0.5), kGray, kGray},
      {"volatility off", {0.5, 0.5, 1.0, 0.5}, 1.0, false, WeightToColor(0.5), kGray, kBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    TKorvanWindow* pView = Open(kColumnSection, c.genes, -1.0, c.dUpper);
    // A newly opened view shows volatility, so choosing the item once switches it off. The repaint
    // is needed before pixels are read.
    if (!c.bVolatility) {
      pView->ChooseMenuItem(NetworkViewMenu::VOLATILITY);
      Paint(*pView);
    }
    const TDrawnWeight& w = pView->WeightEndPoints()[0];
    // The line is vertical, so points between its ends differ in y alone and the bar can be probed
    // straight to the right.
    EXPECT_EQ(w.P1.x, w.P2.x);
    EXPECT_EQ(At(*pView, Between(w.P1, w.P2, 0.25)), c.firstQuarter);
    EXPECT_EQ(At(*pView, Between(w.P1, w.P2, 0.75)), c.lastQuarter);
    // The bar crosses the line at the handle, 2r - 2 long.
    const int iHalf = static_cast<int>((pView->NodeRadius() - 1.0f) / 2.0f);
    // The handle sits where the coloured part ends, so a full weight puts it at the destination
    // rim. The bar is probed just where the handle is more than two pixels from both ends, clear
    // of the nodes.
    if (w.PCenter.y > w.P1.y + 2 && w.PCenter.y < w.P2.y - 2) {
      EXPECT_EQ(SurfacePixel(*pView, w.PCenter.x + iHalf, w.PCenter.y), c.bar);
    }
  }
}

TEST_F(NetworkViewTest, ClickingANodeTogglesItsWhiteRingAndShowsItsInputAndOutput) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.2));
  // Centres are copied once, since selecting a node does not move it.
  const std::vector<TPoint> c = pView->NodeCenters();
  auto ringAt = [&](int iNode) { return OuterRing(*pView, c[iNode], pView->NodeRadius()); };
  const TRect client = pView->GetClientRect();
  // The strip that shows the selected node's numbers: 40 pixels high, ending 25 above the bottom,
  // where the scroll bar begins. The copied image stays as it is when the view paints again.
  auto panel = [&] { return SurfaceImage(*pView).copy(0, client.bottom - 65, client.Width(), 40); };
  const QImage emptyPanel = panel();

  Click(*pView, c[0]);
  EXPECT_EQ(pView->SelectedNode(), 0);
  EXPECT_EQ(ringAt(0), kWhite);
  // Clicking another node moves the selection, so the first ring must turn black again. A second
  // click on the same node clears it to -1.
  Click(*pView, c[4]);
  EXPECT_EQ(pView->SelectedNode(), 4);
  EXPECT_EQ(ringAt(0), kBlack);
  EXPECT_EQ(ringAt(4), kWhite);
  Click(*pView, c[4]);
  EXPECT_EQ(pView->SelectedNode(), -1);
  EXPECT_EQ(ringAt(4), kBlack);
  Click(*pView, TPoint(2, c[0].y));  // neither node nor handle
  EXPECT_EQ(pView->SelectedNode(), -1);

  // An input node shows the sample's raw value: the panels of input 0 on
  // sample 2 (1 0) and input 1 on sample 1 (0 1) read alike, and differ
  // from input 0 on sample 1.
  SampleEdit(*pView)->SetText("2");
  Click(*pView, c[0]);
  Paint(*pView);
  const QImage oneAtInput0 = panel();
  EXPECT_NE(oneAtInput0, emptyPanel);
  // With input 0 selected, this moves the selection to input 1 rather than clearing it, so the
  // panel has a node to describe.
  Click(*pView, c[1]);
  SampleEdit(*pView)->SetText("1");
  Paint(*pView);
  EXPECT_EQ(panel(), oneAtInput0);
  Click(*pView, c[0]);
  Paint(*pView);
  EXPECT_NE(panel(), oneAtInput0);
}

TEST_F(NetworkViewTest, DraggingAHandleSetsTheWeightBetweenTheRimsAndShowsTheFitness) {
  struct Case {
    int iWeight;
    bool bDown;  // to below the destination rim, else above the source rim
    double dExpected;
  };
  // The bottom rim means the maximum of 2 and the top rim means 0, with the weight's sign kept:
  // weight 1 goes to -2, not 2. A result of -0.0 also passes, as it compares equal to 0.0.
  const Case cases[] = {{0, true, 2.0}, {0, false, 0.0}, {1, true, -2.0}, {1, false, 0.0}};
  TKorvanWindow* pView = nullptr;
  for (const Case& c : cases) {
    // Gives each case its own number: 1, 0, 3 and 2 in the order of the table.
    SCOPED_TRACE(c.iWeight * 2 + c.bDown);
    // Weight 0 positive, weight 1 negative, both half the maximum of 2.
    pView = Open(kColumnSection, {1.0, -1.0, 0.1, 0.1}, -2.0, 2.0);
    // A copy, because the handle and its end points are needed as they were before the drag moves
    // them.
    const TDrawnWeight w = pView->WeightEndPoints()[c.iWeight];
    Press(*pView, w.PCenter);
    EXPECT_EQ(pView->SelectedWeight(), c.iWeight);
    // The sideways shift of 7 pixels must not matter, since the expected weight depends on y
    // alone. The target lies half-way between the source rim and the handle.
    DragTo(*pView, TPoint(w.PCenter.x + 7, (w.P1.y + w.PCenter.y) / 2));
    // With rims at 100 and 180 and the handle at 140, the mouse goes to 120, and 2.0 * 20 / 80
    // gives 0.5. The sign is left out because weight 1 is negative.
    EXPECT_DOUBLE_EQ(std::fabs(pView->Weights()[c.iWeight]), 2.0 * ((w.P1.y + w.PCenter.y) / 2 - w.P1.y) / (w.P2.y - w.P1.y));
    // Going 40 pixels past the rim shows that the weight stops at its limit instead of growing
    // with the distance.
    DragTo(*pView, TPoint(w.PCenter.x, c.bDown ? w.P2.y + 40 : w.P1.y - 40));
    EXPECT_EQ(pView->Weights()[c.iWeight], c.dExpected);
    EXPECT_EQ(pView->GetCaption(), Fixed(RootFitness(*pView)));
    Release(*pView, w.PCenter);
    EXPECT_EQ(pView->SelectedWeight(), -1);
    // This move still reports the left button as held, so it is the view that must know the drag
    // has ended.
    DragTo(*pView, TPoint(w.PCenter.x, w.P2.y));
    EXPECT_EQ(pView->Weights()[c.iWeight], c.dExpected) << "no drag after the release";
  }
  // The chromosome keeps its genes: saving writes them, and the caption
  // names the file in lower case.
  ASSERT_EQ(pView->SaveAs((mDir / "Dragged.NET").c_str()), 0);
  EXPECT_STREQ(pView->GetCaption(), "Network Editor - dragged.net");
  Network nn;
  Chromosome saved;
  Parameter param;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile((mDir / "Dragged.NET").c_str(), nn, saved, param, error)) << error;
  EXPECT_EQ(std::vector<double>(saved.chr, saved.chr + saved.len), (std::vector<double>{1.0, -1.0, 0.1, 0.1}));
  EXPECT_TRUE(pView->IsMenuItemEnabled(NetworkViewMenu::FILE_SAVE));
}

TEST_F(NetworkViewTest, TheSampleEditAndScrollBarStayWithinTheSamples) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.3));
  struct Case {
    const char* pTyped;
    const char* pShown;
    int iSample;
  };
  // The cases run in order on one view. Numbers outside 0 to 3 are replaced by the nearest sample,
  // in the edit too, while text that is no number stays as typed with sample 0 current.
  const Case cases[] = {{"2", "2", 2}, {"99", "3", 3}, {"-5", "0", 0}, {"abc", "abc", 0}, {"1", "1", 1}};
  for (const Case& c : cases) {
    SampleEdit(*pView)->SetText(c.pTyped);
    EXPECT_EQ(pView->Sample(), c.iSample) << c.pTyped;
    EXPECT_STREQ(pView->ChildWithId(NetworkViewControl::SAMPLE_EDIT)->GetCaption(), c.pShown);
    EXPECT_EQ(SampleScroll(*pView)->GetPosition(), c.iSample);
  }
  // The outputs describe the current sample: input 1 of sample 1 is 1.
  EXPECT_EQ(pView->ViewNetwork().GetActivation(0, 1), 1.0);
}

TEST_F(NetworkViewTest, EvalAndActivationsBoxes) {
  // All weights 0: every output is 0.5, each sample's error 0.25, root 0.5.
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.0));
  TModalRequest seen;
  // The answer has to be arranged before the menu item is chosen, because the call returns after
  // the box is closed.
  RecordNextModal(seen);
  pView->ChooseMenuItem(NetworkViewMenu::EVAL);
  EXPECT_EQ(seen.kind, TModalKind::MessageBox);
  EXPECT_EQ(seen.caption, "Fitness");
  EXPECT_EQ(seen.text, "Fitness: 0.500000");
  RecordNextModal(seen);
  pView->ChooseMenuItem(NetworkViewMenu::VIEW_ACTIVATIONS);
  EXPECT_EQ(seen.caption, "Activations");
  // One line for each row of nodes, the inputs included.
  EXPECT_EQ(seen.text, "Linear\nSigmoid\nSigmoid\n");
}

TEST_F(NetworkViewTest, ASmallClientAreaShowsOnlyTheBackground) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.3));
  pView->MoveWindow(475, 200, 275, 125, true);
  Paint(*pView);
  const TRect client = pView->GetClientRect();
  // Makes sure the window really became too low to draw a network; otherwise the pixel check below
  // would test the wrong case.
  ASSERT_LT(client.Height(), 90);
  // The 25 rows at the top and at the bottom are left out; the scroll bar lies in the lower ones.
  // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
  for (int y = 25; y < client.bottom - 25; ++y)
    for (int x = 0; x < client.right; ++x) ASSERT_EQ(SurfacePixel(*pView, x, y), kBackground) << x << "," << y;
  // Nothing drawn, nothing to hit.
  Click(*pView, TPoint(client.Width() / 2, 40));
  EXPECT_EQ(pView->SelectedNode(), -1);
}

TEST_F(NetworkViewTest, ASavedFileLoadsIntoAnotherViewThatLooksTheSame) {
  std::vector<double> genes;
  // The sines give weights of both signs and many sizes, with digits that a rounded file would
  // lose.
  for (int i = 0; i < 18; ++i) genes.push_back(std::sin(i + 1.0));
  TKorvanWindow* pA = Open(kXorSection, genes);
  const std::string file = (mDir / "round.net").string();
  ASSERT_EQ(pA->SaveAs(file.c_str()), 0) << pA->LastFileError();
  // The second view starts with a different network and other genes, so an equal picture can come
  // from the load alone.
  TKorvanWindow* pB = Open(kColumnSection, {0.1, 0.2, 0.3, 0.4});
  TModalRequest seen;
  RecordNextModal(seen, IDOK, file);
  pB->ChooseMenuItem(NetworkViewMenu::FILE_LOAD);
  EXPECT_EQ(seen.kind, TModalKind::FileOpen);
  EXPECT_EQ(seen.caption, "Load Network");
  EXPECT_EQ(pB->FileName(), file);
  EXPECT_STREQ(pB->GetCaption(), "Network Editor - round.net");
  Paint(*pA);
  Paint(*pB);
  EXPECT_EQ(SurfaceImage(*pB), SurfaceImage(*pA));
  // The first 9 of the 18 genes are the weights, and they must come back from the text file bit
  // for bit equal in value.
  EXPECT_EQ(std::vector<double>(pB->Weights(), pB->Weights() + pB->NumWeights()),
            std::vector<double>(genes.begin(), genes.begin() + 9));
}

// Chosen in Qt's own file dialog: the caption shows the name as written,
// only its ASCII letters in lower case.
TEST_F(NetworkViewTest, ANetworkFileNamedOutsideAsciiNamesTheCaptionAsWritten) {
  TKorvanWindow* pA = Open(kXorSection, std::vector<double>(18, 0.25));
  // The literal is split because a hex escape takes as many hex digits as follow, and the b of the
  // name would otherwise be read as part of it.
  std::filesystem::create_directory(mDir / "\xC3\x9C" "bungen");
  const std::string file = (mDir / "\xC3\x9C" "bungen" / "\xC3\x9C" "bung.NET").string();
  ASSERT_EQ(pA->SaveAs(file.c_str()), 0) << pA->LastFileError();
  TKorvanWindow* pB = Open(kColumnSection, {0.1, 0.2, 0.3, 0.4});
  const TRealFileDialogs realDialogs;
  // Set up before the menu item is chosen, since the dialog holds up that call until something
  // answers it.
  FileDialogChoice choice(QString::fromStdString(mDir.string()) + QStringLiteral("/\u00DCbungen/\u00DCbung.NET"));
  pB->ChooseMenuItem(NetworkViewMenu::FILE_LOAD);
  ASSERT_TRUE(choice.Shown());
  EXPECT_EQ(choice.Title(), QStringLiteral("Load Network"));
  EXPECT_EQ(pB->FileName(), file);
  // The capital U with umlaut stays, as it is outside ASCII, while the ending .NET becomes .net.
  // The file name in the check above keeps its case, as it must still find the file.
  EXPECT_EQ(WidgetOf(*pB)->windowTitle(), QStringLiteral("Network Editor - \u00DCbung.net"));
  EXPECT_EQ(pB->NumWeights(), 9) << "the network of the file";
}

TEST_F(NetworkViewTest, AFileThatDoesNotLoadLeavesTheViewExactlyAsItWas) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.25));
  const std::string good = (mDir / "good.net").string();
  ASSERT_EQ(pView->SaveAs(good.c_str()), 0);
  const std::string text = ReadFile(good);
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string t = text;
    // Replaces the first match. If the text is absent, find returns npos and replace throws, so a
    // change in the file format cannot turn a case into a load of the good file.
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Sample 3 and a selected node differ from a new view's state, so a failed load that resets
  // either is noticed.
  SampleEdit(*pView)->SetText("3");
  Paint(*pView);
  Click(*pView, pView->NodeCenters()[2]);
  const ViewState before(*pView);
  Paint(*pView);
  // Taken after a repaint and copied, so that later painting cannot change the picture being
  // compared with.
  const QImage picture = SurfaceImage(*pView).copy();
  struct Case {
    const char* pName;
    std::string text;
  };
  // Each file is the good one with a single damage. The network has 9 weights, so 5 genes or 4
  // parameters are too few; these files fail late, after the network section itself has been read
  // properly.
  const std::vector<Case> cases = {
      {"bad network section", replaced("#Network#", "#Workspace#")},
      {"training set missing", replaced("xor.ts", "gone.ts")},
      {"parameter section without its word", replaced("#Parameters#", "Parameters")},
      {"fewer genes than weights", replaced("Length 18", "Length 5")},
      {"fewer parameters than weights", replaced("#Parameters#\n9", "#Parameters#\n4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    const std::string file = Write(std::string(c.pName) + ".net", c.text);
    TModalRequest open, message;
    // Two answers are queued in the order the boxes appear: first the open dialog, which returns
    // the damaged file, then the error message.
    RecordNextModal(open, IDOK, file);
    RecordNextModal(message);
    pView->ChooseMenuItem(NetworkViewMenu::FILE_LOAD);
    EXPECT_FALSE(pView->LastFileError().empty());
    EXPECT_EQ(message.text, "File load failed!\n" + file + ": " + pView->LastFileError());
    EXPECT_EQ(message.caption, "Error!");
    // All cases go through the same view, so each failure must also leave it fit for the next one.
    EXPECT_TRUE(ViewState(*pView) == before);
    Paint(*pView);
    EXPECT_EQ(SurfaceImage(*pView), picture);
  }
}

TEST_F(NetworkViewTest, AFailedSaveSaysSoAndKeepsTheOldNameAndFile) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.25));
  const std::string file = (mDir / "kept.net").string();
  TModalRequest seen;
  RecordNextModal(seen, IDOK, file);
  pView->ChooseMenuItem(NetworkViewMenu::FILE_SAVE_AS);
  EXPECT_EQ(seen.kind, TModalKind::FileSave);
  EXPECT_EQ(seen.caption, "Save Network");
  EXPECT_EQ(seen.flags & OFN_FILEMUSTEXIST, 0u) << "a new name can be chosen";
  ASSERT_EQ(pView->FileName(), file);
  const std::string caption = pView->GetCaption();

  const std::string saved = ReadFile(file);

  // Save as onto a folder: refused, the editor keeps its file name.
  const std::string other = (mDir / "other.net").string();
  // A folder that already bears the chosen name makes the save fail without any change to
  // permissions.
  std::filesystem::create_directory(other);
  RecordNextModal(seen, IDOK, other);
  TModalRequest message;
  RecordNextModal(message);
  pView->ChooseMenuItem(NetworkViewMenu::FILE_SAVE_AS);
  EXPECT_EQ(message.caption, "Error!");
  EXPECT_NE(message.text.find("File save failed"), std::string::npos) << message.text;
  EXPECT_EQ(pView->FileName(), file);
  EXPECT_EQ(pView->GetCaption(), caption);
  EXPECT_TRUE(std::filesystem::is_directory(other));

  // Save while the disk is full: the message says why, the file is as it was
  // and nothing is left beside it.
  const auto listing = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mDir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  RecordNextModal(message);
  {
    // The limit lasts for this block alone, so the files read and listed afterwards are not
    // subject to it. Save needs no dialog here, as the file name is known, and one recorded
    // message is enough.
    FileSizeLimit full(64);
    pView->ChooseMenuItem(NetworkViewMenu::FILE_SAVE);
  }
  EXPECT_EQ(message.caption, "Error!");
  EXPECT_NE(message.text.find("File save failed: cannot write"), std::string::npos) << message.text;
  // The old contents must survive in full, so a save may not empty the file before the new text is
  // completely written.
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_EQ(listing(), before);
}
