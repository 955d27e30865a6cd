// The fitness plot through its real window on the offscreen platform: the
// axes, marks, labels and captions, the curves with their clamping and
// order, repainting on resize but not on minimising, windows too narrow for
// a graph, and saving the picture and the statistics from the context menu.
#include "plot_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../run/run_fixture.h"
#include "file_size_limit.h"
#include "gui_test_support.h"
#include "platform/modal_answer.h"
#include "platform/settings.h"
#include "plot_geometry.h"
#include "read_file.h"

namespace {

const TColor kBackground(0, 0, 96);
const TColor kWhite(255, 255, 255);
const TColor kRed(255, 0, 0);
const TColor kBlue(0, 0, 255);
const TColor kGreen(0, 255, 0);
const TColor kYellow(255, 255, 0);

const TFont kCaptionFont("Times New Roman", 25, 0, 0, 0, FW_NORMAL);
const TFont kMarkFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL);
const TFont kFitnessFont("Times New Roman", 20, 0, 0, 0, FW_NORMAL, 0, true);

GenerationScore Score(int32_t iGeneration, double dMin, double dAverage, double dMax) {
  return {iGeneration, 0.25, dMin, dMax, dAverage, dMin, nullptr};
}

// Text drawn alone on the plot's background, to compare a label with.
class TTextSample : public TFrameWindow {
 public:
  TTextSample() : TFrameWindow(nullptr, "text") {
    Attr.W = 308;
    Attr.H = 127;
  }
  // The text's pixels, as an image of its extent.
  QImage Draw(const TFont& font, const char* pText) {
    if (!IsWindow()) Create();
    TClientDC dc(*this);
    dc.FillRect(GetClientRect(), TBrush(kBackground));
    dc.SelectObject(font);
    dc.SetBkColor(kBackground);
    dc.SetTextColor(kWhite);
    const TSize extent = dc.GetTextExtent(pText);
    dc.TextOut(0, 0, pText);
    return SurfaceImage(*this).copy(0, 0, extent.cx, extent.cy);
  }
};

class PlotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModalAnswers();
    // The specified axes, unless a test chooses others before it opens a
    // plot: the settings are shared with the other tests of this folder.
    WriteSetting(kGenerationAxisSetting, "linear");
    WriteSetting(kFitnessAxisSetting, "unit");
    mDir = std::filesystem::path(::testing::TempDir()) /
           ("plot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
  }
  void TearDown() override {
    delete mpPlot;
    ProcessEvents();
    EXPECT_EQ(PendingModalAnswers(), 0u);
    ClearModalAnswers();
    std::filesystem::remove_all(mDir);
  }

  // The list the window reads; records are linked in order.
  void SetScores(std::vector<GenerationScore> scores) {
    mScores = std::move(scores);
    for (std::size_t i = 0; i + 1 < mScores.size(); i++) mScores[i].pNext = &mScores[i + 1];
    mpHead = mScores.empty() ? nullptr : &mScores.front();
  }

  // Opens the plot with a client area of that size and paints it.
  // A plot with the default axes, whatever a test running beside this one
  // has just remembered.
  void Open(int iClientWidth = 392, int iClientHeight = 248) {
    OpenAsRemembered(iClientWidth, iClientHeight);
    mpPlot->SetAxes(GenerationAxis{}, FitnessAxis::UNIT);
    UpdateAll(*mpPlot);
  }

  // A plot with the axes the settings remember.
  void OpenAsRemembered(int iClientWidth = 392, int iClientHeight = 248) {
    mpPlot = new TESGraphWindow(nullptr, "ES Graph", &mpHead, &mpPlot);
    ASSERT_TRUE(mpPlot->Create());
    Resize(iClientWidth, iClientHeight);
  }

  void Resize(int iClientWidth, int iClientHeight) {
    mpPlot->MoveWindow(mpPlot->Attr.X, mpPlot->Attr.Y, iClientWidth + 8, iClientHeight + 27);
    ProcessEvents();
    UpdateAll(*mpPlot);
    ASSERT_EQ(mpPlot->GetClientRect(), TRect(0, 0, iClientWidth, iClientHeight));
  }

  // Whether a repaint without erasing, as for new records, leaves the
  // picture a whole repaint gives.
  bool RepaintEqualsWholeRepaint() {
    mpPlot->Invalidate(false);
    UpdateAll(*mpPlot);
    const QImage repainted = SurfaceImage(*mpPlot).copy();
    mpPlot->Invalidate(true);
    UpdateAll(*mpPlot);
    return repainted == SurfaceImage(*mpPlot);
  }

  // Grows the list in steps, with longer and longer generation labels and
  // values over the whole range; after each step the picture repainted for
  // the new records equals a whole repaint.
  void ExpectGrowingRepaintsEqualWholeOnes(const std::string& axes) {
    std::vector<GenerationScore> scores;
    int iGeneration = 0;
    for (int iRecords : {1, 2, 3, 10, 40, 400, 4000}) {
      while (static_cast<int>(scores.size()) < iRecords) {
        iGeneration += 1 + iGeneration / 500;
        const double d = std::fmod(iGeneration * 0.37, 1.4) - 0.2;
        scores.push_back(Score(iGeneration, d * 0.5, d, d * 1.5));
      }
      SetScores(scores);
      EXPECT_TRUE(RepaintEqualsWholeRepaint())
          << axes << ": " << iRecords << " records, last generation " << iGeneration;
    }
  }

  TRect Graph() const { return PlotGraphRect(mpPlot->GetClientRect()); }
  TColor Pixel(int x, int y) const { return SurfacePixel(*mpPlot, x, y); }

  // The text is drawn with its top left corner at origin.
  void ExpectText(const TFont& font, const std::string& text, TPoint origin) {
    const QImage sample = mSample.Draw(font, text.c_str());
    bool bInked = false;
    for (int y = 0; y < sample.height(); y++)
      for (int x = 0; x < sample.width(); x++) {
        bInked = bInked || sample.pixel(x, y) != sample.pixel(0, 0);
        if (SurfaceImage(*mpPlot).pixel(origin.x + x, origin.y + y) != sample.pixel(x, y)) {
          ADD_FAILURE() << "\"" << text << "\" at (" << origin.x << ", " << origin.y << ") differs at (" << x << ", "
                        << y << ")";
          return;
        }
      }
    EXPECT_TRUE(bInked) << text;
  }

  // x of the generation ticks: the white pixels of row B + 3 from the
  // vertical axis on (the fitness labels lie left of it).
  std::vector<int> GenerationTicks() const {
    std::vector<int> ticks;
    const TRect graph = Graph();
    for (int x = graph.left - 1; x < mpPlot->GetClientRect().right; x++)
      if (Pixel(x, graph.bottom + 3) == kWhite) ticks.push_back(x);
    return ticks;
  }

  // y of the fitness ticks: the white pixels of column L - 3 along the
  // vertical axis (the fitness caption lies above it).
  std::vector<int> FitnessTicks() const {
    std::vector<int> ticks;
    for (int y = Graph().top - 1; y <= Graph().bottom + 1; y++)
      if (Pixel(Graph().left - 3, y) == kWhite) ticks.push_back(y);
    return ticks;
  }

  int CountColor(TColor color) const {
    int iCount = 0;
    const TRect client = mpPlot->GetClientRect();
    for (int y = 0; y < client.bottom; y++)
      for (int x = 0; x < client.right; x++) iCount += Pixel(x, y) == color;
    return iCount;
  }

  // Opens the context menu with the right button, choosing the item id, and
  // answers the file dialog with that file; a message box, if one opens, is
  // recorded into rBox.
  void SaveFromContextMenu(unsigned id, const std::string& file, TModalRequest* pDialog = nullptr,
                           TModalRequest* pBox = nullptr) {
    AnswerNextModal([id](const TModalRequest& r) {
      EXPECT_EQ(r.kind, TModalKind::PopupMenu);
      return TModalReply{static_cast<int>(id), ""};
    });
    AnswerNextModal([file, pDialog](const TModalRequest& r) {
      if (pDialog != nullptr) *pDialog = r;
      return TModalReply{IDOK, file};
    });
    if (pBox != nullptr)
      AnswerNextModal([pBox](const TModalRequest& r) {
        *pBox = r;
        return TModalReply{IDOK, ""};
      });
    SendMouse(*mpPlot, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    SendMouse(*mpPlot, QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton, Qt::NoButton);
  }

  std::filesystem::path mDir;
  std::vector<GenerationScore> mScores;
  GenerationScore* mpHead = nullptr;
  TESGraphWindow* mpPlot = nullptr;
  TTextSample mSample;
};

}  // namespace

TEST_F(PlotWindowTest, OpensAsESGraphBelowItsParentAndClearsTheCreatorsPointerWhenClosed) {
  TFrameWindow parent(nullptr, "parent");
  parent.Attr.X = 100;
  parent.Attr.Y = 70;
  TESGraphWindow* pPlot = nullptr;
  auto* pWindow = new TESGraphWindow(&parent, "ES Graph", &mpHead, &pPlot);
  EXPECT_EQ(pPlot, pWindow);
  EXPECT_EQ(pWindow->Attr.X, 153);
  EXPECT_EQ(pWindow->Attr.Y, 295);
  EXPECT_EQ(pWindow->Attr.W, 400);
  EXPECT_EQ(pWindow->Attr.H, 275);
  EXPECT_EQ(pWindow->mbScale, 1);
  ASSERT_TRUE(pWindow->Create());
  EXPECT_STREQ(pWindow->GetCaption(), "ES Graph");
  WidgetOf(*pWindow)->close();
  ProcessEvents();
  EXPECT_EQ(pPlot, nullptr);

  TESGraphWindow* pOrphan = nullptr;
  TESGraphWindow orphan(nullptr, "ES Graph", &mpHead, &pOrphan);
  EXPECT_EQ(orphan.Attr.X, 50);
  EXPECT_EQ(orphan.Attr.Y, 200);
}

TEST_F(PlotWindowTest, EmptyListShowsAxesMarksAndCaptionsButNoCurve) {
  Open();
  const TRect g = Graph();  // 40, 40, 382, 188: W 343, H 149
  EXPECT_EQ(Pixel(0, 0), kBackground);
  // The axes: L - 1 from T down to B, B + 1 from L - 1 to R - 1.
  for (int y = g.top; y <= g.bottom + 1; y++) EXPECT_EQ(Pixel(g.left - 1, y), kWhite) << y;
  for (int x = g.left - 1; x < g.right; x++) EXPECT_EQ(Pixel(x, g.bottom + 1), kWhite) << x;
  EXPECT_EQ(Pixel(g.right, g.bottom + 1), kBackground);
  EXPECT_EQ(Pixel(g.left - 1, g.top - 1), kBackground);
  EXPECT_EQ(Pixel(g.left, g.bottom), kBackground);

  // One generation mark, labelled 0.
  EXPECT_EQ(GenerationTicks(), std::vector<int>{g.left - 1});
  for (int y = g.bottom + 2; y < g.bottom + 6; y++) EXPECT_EQ(Pixel(g.left - 1, y), kWhite);
  ExpectText(kMarkFont, "0", {g.left - 1, g.bottom + 6});

  // Fitness marks every fifth of 149 pixels, labelled 0 ... 1.0, and the
  // captions.
  const std::vector<FitnessMark> marks = FitnessMarks(g);
  ASSERT_EQ(marks.size(), 6u);
  std::vector<int> expectedTicks;
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) expectedTicks.push_back(static_cast<int>(it->fY));
  EXPECT_EQ(FitnessTicks(), expectedTicks);
  TTextSample measure;
  int iTopLabelX = 0;
  for (const FitnessMark& m : marks) {
    const QImage label = measure.Draw(kMarkFont, m.label.c_str());
    const TPoint origin = FitnessLabelOrigin(g, m.fY, label.width(), label.height());
    ExpectText(kMarkFont, m.label, origin);
    iTopLabelX = origin.x;
  }
  EXPECT_EQ(marks.back().label, "1.0");
  const int iCaptionWidth = measure.Draw(kCaptionFont, "Generation").width();
  ExpectText(kCaptionFont, "Generation", GenerationCaptionOrigin(g, iCaptionWidth));
  ExpectText(kFitnessFont, "fitness", FitnessCaptionOrigin(g, iTopLabelX));
  EXPECT_EQ(FitnessCaptionOrigin(g, iTopLabelX).y, 10);

  for (TColor c : {kRed, kBlue, kGreen}) EXPECT_EQ(CountColor(c), 0);
}

TEST_F(PlotWindowTest, OneRecordDrawsNoCurveAndGenerationZeroMarksLikeAnEmptyList) {
  SetScores({Score(7, 0.2, 0.5, 0.8)});
  Open();
  for (TColor c : {kRed, kBlue, kGreen}) EXPECT_EQ(CountColor(c), 0);
  EXPECT_GT(GenerationTicks().size(), 1u);

  SetScores({Score(0, 0.2, 0.5, 0.8), Score(0, 0.2, 0.5, 0.8), Score(0, 0.2, 0.5, 0.8)});
  delete mpPlot;
  Open();
  EXPECT_EQ(GenerationTicks(), std::vector<int>{Graph().left - 1});
  for (TColor c : {kRed, kBlue, kGreen}) EXPECT_GT(CountColor(c), 0);
}

TEST_F(PlotWindowTest, GenerationStepsForAGraphThreeHundredWide) {
  const struct {
    int32_t iLast;
    std::vector<int> ticks;  // L = 40
    std::vector<const char*> labels;
  } cases[] = {
      {100, {39, 190}, {"0", "50"}},
      {10, {39, 190}, {"0", "5"}},
      {5, {39, 100, 160, 220, 280}, {"0", "1", "2", "3", "4"}},
      // Beyond 16 bits the labels give the whole number.
      {100000, {39, 190}, {"0", "50000"}},
  };
  for (const auto& c : cases) {
    SetScores({Score(c.iLast / 2, 0.1, 0.1, 0.1), Score(c.iLast, 0.1, 0.1, 0.1)});
    delete mpPlot;
    Open(349, 248);  // W = 349 - 50 + 1
    EXPECT_EQ(GenerationTicks(), c.ticks) << c.iLast;
    for (std::size_t k = 0; k < c.ticks.size(); k++) ExpectText(kMarkFont, c.labels[k], {c.ticks[k], Graph().bottom + 6});
  }
}

TEST_F(PlotWindowTest, AGenerationLabelThatWouldRunPastTheEdgeIsLeftOut) {
  // W = 150 and generation 120,000: marks every 62.5 pixels for 0, 50,000
  // and 100,000; the last label would end beyond the client's right edge.
  SetScores({Score(60000, 0.1, 0.1, 0.1), Score(120000, 0.1, 0.1, 0.1)});
  Open(199, 248);
  const TRect g = Graph();
  EXPECT_EQ(GenerationTicks(), (std::vector<int>{39, 102, 165}));
  ExpectText(kMarkFont, "0", {39, g.bottom + 6});
  ExpectText(kMarkFont, "50000", {102, g.bottom + 6});
  int iInked = 0;
  for (int y = g.bottom + 6; y < g.bottom + 21; y++)
    for (int x = 165; x < mpPlot->GetClientRect().right; x++) iInked += Pixel(x, y) == kWhite;
  EXPECT_EQ(iInked, 0) << "a cut label";
}

TEST_F(PlotWindowTest, FitnessStepsForGraphHeights) {
  const struct {
    int iHeight;
    std::vector<const char*> labels;
  } cases[] = {
      {120, {"0", ".2", ".4", ".6", ".8", "1.0"}},
      {250, {"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1.0"}},
      {19, {"0", "1.0"}},
  };
  for (const auto& c : cases) {
    delete mpPlot;
    Open(392, c.iHeight + 99);
    const TRect g = Graph();
    const std::vector<int> ticks = FitnessTicks();
    const std::vector<FitnessMark> marks = FitnessMarks(g);
    ASSERT_EQ(ticks.size(), c.labels.size()) << c.iHeight;
    ASSERT_EQ(marks.size(), c.labels.size()) << c.iHeight;
    for (std::size_t k = 0; k < ticks.size(); k++) {
      // Bottom up in even steps from B + 1.
      const int y = ticks[ticks.size() - 1 - k];
      EXPECT_NEAR(y, g.bottom + 1 - static_cast<double>(c.iHeight) * k / (ticks.size() - 1), 1.0) << c.iHeight;
      const QImage label = mSample.Draw(kMarkFont, c.labels[k]);
      ExpectText(kMarkFont, c.labels[k], FitnessLabelOrigin(g, marks[k].fY, label.width(), label.height()));
    }
  }
  // 500 pixels: 21 marks, 25 apart, from B + 1 up to about T.
  delete mpPlot;
  Open(392, 599);
  const std::vector<int> ticks = FitnessTicks();
  ASSERT_EQ(ticks.size(), 21u);
  EXPECT_EQ(ticks.back(), Graph().bottom + 1);
  EXPECT_NEAR(ticks.front(), Graph().top, 1);
  EXPECT_EQ(ticks[ticks.size() - 1] - ticks[ticks.size() - 2], 25);
}

TEST_F(PlotWindowTest, CurvesAreClampedToTheEdgesAndDrawnMaxAverageMinWithMinOnTop) {
  // Minimum below 0, maximum above 1, average in between: three lines.
  std::vector<GenerationScore> scores;
  for (int g = 1; g <= 50; g++) scores.push_back(Score(g, -0.5, 0.5, 2.0));
  SetScores(scores);
  Open();
  const TRect g = Graph();
  const int yMiddle = static_cast<int>(g.bottom - (g.bottom - g.top) * 0.5);
  for (int x = g.left; x < g.left + 200; x++) {
    EXPECT_EQ(Pixel(x, g.top), kRed) << x;
    EXPECT_EQ(Pixel(x, yMiddle), kBlue) << x;
    EXPECT_EQ(Pixel(x, g.bottom), kGreen) << x;
  }
  EXPECT_EQ(Pixel(g.left, g.top - 1), kBackground);
  EXPECT_EQ(Pixel(g.left, g.bottom + 1), kWhite);  // the axis stays

  // Where curves coincide the later one shows: the minimum over the
  // average over the maximum.
  scores.clear();
  for (int g = 1; g <= 50; g++) scores.push_back(Score(g, 0.25, 0.75, 0.75));
  SetScores(scores);
  mpPlot->Invalidate(false);
  UpdateAll(*mpPlot);
  EXPECT_EQ(Pixel(g.left + 10, static_cast<int>(g.bottom - (g.bottom - g.top) * 0.75)), kBlue);
  EXPECT_EQ(CountColor(kRed), 0);
  scores.clear();
  for (int g = 1; g <= 50; g++) scores.push_back(Score(g, 0.5, 0.5, 0.5));
  SetScores(scores);
  mpPlot->Invalidate(false);
  UpdateAll(*mpPlot);
  EXPECT_EQ(Pixel(g.left + 10, yMiddle), kGreen);
  EXPECT_EQ(CountColor(kRed), 0);
  EXPECT_EQ(CountColor(kBlue), 0);
}

TEST_F(PlotWindowTest, MinimisingDoesNotRepaintRestoringAndResizingRepaintEverything) {
  SetScores({Score(1, 0.1, 0.2, 0.3), Score(2, 0.1, 0.2, 0.3)});
  Open();
  TClientDC(*mpPlot).FillRect({5, 5, 8, 8}, TBrush(kYellow));
  WidgetOf(*mpPlot)->showMinimized();
  ProcessEvents();
  UpdateAll(*mpPlot);
  EXPECT_EQ(Pixel(6, 6), kYellow);
  WidgetOf(*mpPlot)->showNormal();
  ProcessEvents();
  UpdateAll(*mpPlot);
  EXPECT_EQ(Pixel(6, 6), kBackground);

  // Larger: the axes move with the bottom and right edges.
  TClientDC(*mpPlot).FillRect({5, 5, 8, 8}, TBrush(kYellow));
  const TRect before = Graph();
  Resize(500, 350);
  const TRect after = Graph();
  EXPECT_EQ(Pixel(6, 6), kBackground);
  EXPECT_EQ(after.bottom, before.bottom + 102);
  EXPECT_EQ(Pixel(after.right - 1, after.bottom + 1), kWhite);
  EXPECT_EQ(Pixel(before.left + 5, before.bottom + 1), kBackground);
}

TEST_F(PlotWindowTest, WindowsTooNarrowOrFlatForAGraphPaintWithoutMarksAndWithoutHanging) {
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  SetScores({Score(kMax - 1, 0.1, 0.5, 0.9), Score(kMax, 0.2, 0.6, 1.0)});
  Open();
  // Client widths of 49 and less leave the graph no width; 50 and 51 leave
  // one and two pixels for two billion generations, where a second label
  // could not stand clear of the first.
  const struct {
    TSize client;
    std::vector<int> ticks;
  } cases[] = {
      {{45, 200}, {}}, {{49, 200}, {}}, {{50, 200}, {39}}, {{51, 200}, {39}}, {{20, 60}, {}}, {{0, 0}, {}},
  };
  for (const auto& c : cases) {
    Resize(c.client.cx, c.client.cy);  // paints
    if (Graph().bottom + 3 < c.client.cy) {
      EXPECT_EQ(GenerationTicks(), c.ticks) << c.client.cx;
    }
  }
}

TEST_F(PlotWindowTest, SavedPictureHoldsTheClientAreaAsDrawnAndReplacesAnOldFile) {
  SetScores({Score(1, 0.1, 0.4, 0.9), Score(2, 0.05, 0.3, 0.8), Score(3, 0.02, 0.2, 0.6)});
  Open();
  const std::filesystem::path file = mDir / "plot.png";
  std::ofstream(file) << "old";
  TModalRequest dialog;
  SaveFromContextMenu(TESGraphWindow::CM_SAVEPICTURE, file.string(), &dialog);
  EXPECT_EQ(dialog.kind, TModalKind::FileSave);
  EXPECT_EQ(dialog.caption, "Save Picture");
  QImage saved(QString::fromStdString(file.string()));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), SurfaceImage(*mpPlot));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir), {}), 1);
}

TEST_F(PlotWindowTest, SavedStatisticsAreTheListAsCsv) {
  SetScores({Score(1, 0.1, 0.4, 0.9), {40000, 1.0 / 3, 1e-300, 0.5, 2.5, 0.125, nullptr}});
  Open();
  const std::filesystem::path file = mDir / "stats.csv";
  TModalRequest menu;
  AnswerNextModal([&](const TModalRequest& r) {
    menu = r;
    return TModalReply{static_cast<int>(TESGraphWindow::CM_SAVESTATISTICS), ""};
  });
  AnswerNextModal([&](const TModalRequest&) { return TModalReply{IDOK, file.string()}; });
  SendMouse(*mpPlot, QEvent::MouseButtonPress, {200, 100}, Qt::RightButton, Qt::RightButton);
  SendMouse(*mpPlot, QEvent::MouseButtonRelease, {200, 100}, Qt::RightButton, Qt::NoButton);
  ASSERT_GE(menu.menuItems.size(), 2u);
  EXPECT_EQ(menu.menuItems[0].text, "Save Picture...");
  EXPECT_EQ(menu.menuItems[1].text, "Save Statistics...");
  EXPECT_TRUE(menu.menuItems[0].enabled && menu.menuItems[1].enabled);
  EXPECT_EQ(ReadFile(file),
            "generation,min,max,average,median,diversity\n"
            "1,0.10000000000000001,0.90000000000000002,0.40000000000000002,0.10000000000000001,0.25\n"
            "40000,1e-300,0.5,2.5,0.125,0.33333333333333331\n");
}

TEST_F(PlotWindowTest, FailedSaveSaysWhyAndLeavesWhatWasThere) {
  SetScores({Score(1, 0.1, 0.4, 0.9), Score(2, 0.05, 0.3, 0.8)});
  Open();
  const std::filesystem::path old = mDir / "old";
  std::ofstream(old) << "kept";
  const struct {
    unsigned id;
    std::filesystem::path target;
    bool bFull;  // the disk is full: no file may grow beyond 64 bytes
    int iWhy;  // the system's error, in the words of the user's language
  } cases[] = {
      {TESGraphWindow::CM_SAVEPICTURE, mDir / "missing" / "plot.png", false, ENOENT},
      {TESGraphWindow::CM_SAVESTATISTICS, mDir / "missing" / "stats.csv", false, ENOENT},
      {TESGraphWindow::CM_SAVESTATISTICS, mDir, false, EISDIR},  // a folder
      {TESGraphWindow::CM_SAVEPICTURE, old, true, EFBIG},
      {TESGraphWindow::CM_SAVESTATISTICS, old, true, EFBIG},
  };
  for (const auto& c : cases) {
    const std::string target = c.target.string();
    TModalRequest box;
    {
      std::unique_ptr<FileSizeLimit> pFull(c.bFull ? new FileSizeLimit(64) : nullptr);
      SaveFromContextMenu(c.id, target, nullptr, &box);
    }
    EXPECT_EQ(box.kind, TModalKind::MessageBox) << target;
    EXPECT_EQ(box.text.rfind("File save failed!\n", 0), 0u) << box.text;
    EXPECT_NE(box.text.find(std::strerror(c.iWhy)), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "Error!");
  }
  EXPECT_TRUE(std::filesystem::is_directory(mDir));
  EXPECT_EQ(ReadFile(old), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDir), {}), 1);
}

TEST_F(PlotWindowTest, GraphVariableOfAValueRecordsDoNotHoldIsALevelLineAtZero) {
  SetScores({Score(1, 0.5, 0.5, 0.5), Score(2, 0.5, 0.5, 0.5), Score(3, 0.5, 0.5, 0.5)});
  Open();
  TRect g = Graph();  // 40, 40, 382, 188: the points at x 40, 154, 268
  TColor yellow = kYellow;
  TClientDC dc(*mpPlot);
  mpPlot->GraphVariable(5, 1.0, 0.0, yellow, dc, g);
  for (int x = 30; x < 300; x++) EXPECT_EQ(Pixel(x, g.bottom) == kYellow, x >= 40 && x < 268) << x;
}

TEST_F(PlotWindowTest, RepaintsAsTheListGrowsEqualAWholeRepaint) {
  Open(420, 260);
  ExpectGrowingRepaintsEqualWholeOnes("the default axes");
  // And when the list empties again.
  SetScores({});
  EXPECT_TRUE(RepaintEqualsWholeRepaint());
}

namespace {

// A run of 381,000 generations as the bundled example gives it: the error
// falls within the first hundred generations, then stays near 0.01, and
// falls once more to 0.005 over the last thousand.
std::vector<GenerationScore> LongRun() {
  std::vector<GenerationScore> scores;
  scores.reserve(381000);
  for (int32_t g = 1; g <= 381000; g++) {
    const double dLate = g > 380000 ? 0.005 * (381000 - g) / 1000.0 : 0.005;
    const double dMin = 0.45 * std::exp(-(g - 1) / 12.0) + 0.005 + dLate;
    scores.push_back(Score(g, dMin, 1.5 * dMin, 2.0 * dMin));
  }
  return scores;
}

}  // namespace

TEST_F(PlotWindowTest, AxisItemsAreCheckedRememberedAndReadByTheNextPlot) {
  SetScores({Score(1, 0.1, 0.4, 0.9), Score(2, 0.05, 0.3, 0.8)});
  Open();
  // The items after the two saves, each with the check mark it shows.
  const auto axisItems = [this] {
    TModalRequest menu;
    AnswerNextModal([&menu](const TModalRequest& r) {
      menu = r;
      return TModalReply{0, ""};
    });
    SendMouse(*mpPlot, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    SendMouse(*mpPlot, QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton, Qt::NoButton);
    std::vector<std::pair<std::string, bool>> items;
    for (std::size_t i = 2; i < menu.menuItems.size(); i++) {
      EXPECT_TRUE(menu.menuItems[i].enabled) << menu.menuItems[i].text;
      items.emplace_back(menu.menuItems[i].text, menu.menuItems[i].checked);
    }
    return items;
  };
  using Items = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(axisItems(), (Items{{"Generations: Linear", true},
                                {"Generations: Logarithmic", false},
                                {"Generations: Last 1,000", false},
                                {"Generations: Last 10,000", false},
                                {"Generations: Last 100,000", false},
                                {"Fitness: 0 to 1", true},
                                {"Fitness: Fitted to Data", false},
                                {"Fitness: Logarithmic", false}}));

  const struct {
    unsigned id;
    const char* pKey;
    const char* pValue;
    std::size_t lChecked[2];  // the items checked after the choice
  } cases[] = {
      {TESGraphWindow::CM_GENERATIONS_LOG, kGenerationAxisSetting, "log", {1, 5}},
      {TESGraphWindow::CM_FITNESS_FITTED, kFitnessAxisSetting, "fitted", {1, 6}},
      {TESGraphWindow::CM_GENERATIONS_LAST_10000, kGenerationAxisSetting, "last10000", {3, 6}},
      {TESGraphWindow::CM_FITNESS_LOG, kFitnessAxisSetting, "log", {3, 7}},
      {TESGraphWindow::CM_GENERATIONS_LAST_100000, kGenerationAxisSetting, "last100000", {4, 7}},
      {TESGraphWindow::CM_GENERATIONS_LAST_1000, kGenerationAxisSetting, "last1000", {2, 7}},
  };
  for (const auto& c : cases) {
    AnswerNextModal([&c](const TModalRequest&) { return TModalReply{static_cast<int>(c.id), ""}; });
    SendMouse(*mpPlot, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    SendMouse(*mpPlot, QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(ReadSetting(c.pKey, ""), c.pValue);
    const Items items = axisItems();
    for (std::size_t i = 0; i < items.size(); i++)
      EXPECT_EQ(items[i].second, i == c.lChecked[0] || i == c.lChecked[1]) << c.pValue << ": " << items[i].first;
  }

  // The next plot opens with the axes chosen last.
  delete mpPlot;
  OpenAsRemembered();
  EXPECT_EQ(mpPlot->GetGenerationAxis(), (GenerationAxis{GenerationAxisKind::LAST, 1000}));
  EXPECT_EQ(mpPlot->GetFitnessAxis(), FitnessAxis::LOGARITHMIC);
}

TEST_F(PlotWindowTest, ChoosingTheSpecifiedAxesAgainGivesTheSpecifiedPicture) {
  std::vector<GenerationScore> scores;
  for (int g = 1; g <= 300; g++) scores.push_back(Score(g, 0.2 / g, 0.3 / g + 0.05, 0.45 / std::sqrt(g)));
  SetScores(scores);
  Open();
  const QImage specified = SurfaceImage(*mpPlot).copy();
  const struct {
    GenerationAxis generations;
    FitnessAxis fitness;
  } cases[] = {
      {{GenerationAxisKind::LOGARITHMIC, 0}, FitnessAxis::UNIT},
      {{}, FitnessAxis::FITTED},
      {{GenerationAxisKind::LAST, 100}, FitnessAxis::LOGARITHMIC},
  };
  for (const auto& c : cases) {
    mpPlot->SetAxes(c.generations, c.fitness);
    UpdateAll(*mpPlot);
    EXPECT_FALSE(SurfaceImage(*mpPlot) == specified) << GenerationAxisSetting(c.generations);
    mpPlot->SetAxes({}, FitnessAxis::UNIT);
    UpdateAll(*mpPlot);
    EXPECT_TRUE(SurfaceImage(*mpPlot) == specified) << GenerationAxisSetting(c.generations);
  }
}

TEST_F(PlotWindowTest, ALongRunsDescentShowsOnTheLogarithmicAxisAndItsLateFallInTheLastThousand) {
  SetScores(LongRun());
  Open();
  const TRect g = Graph();
  // The columns where the minimum curve rises over a fitness of .1, and
  // the rows it covers from a column on.
  const auto descentColumns = [&] {
    int iColumns = 0;
    const int yTenth = static_cast<int>(g.bottom - (g.bottom - g.top) * 0.1);
    for (int x = g.left; x <= g.right; x++) {
      bool bHigh = false;
      for (int y = g.top; y < yTenth; y++) bHigh = bHigh || Pixel(x, y) == kGreen;
      iColumns += bHigh;
    }
    return iColumns;
  };
  const auto rowsFrom = [&](int xFrom) {
    int iTop = g.bottom + 1;
    int iBottom = g.top - 1;
    for (int x = xFrom; x <= g.right; x++)
      for (int y = g.top; y <= g.bottom; y++)
        if (Pixel(x, y) == kGreen) {
          iTop = std::min(iTop, y);
          iBottom = std::max(iBottom, y);
        }
    return iBottom - iTop + 1;
  };
  // The specified axes: the descent in the first two columns, the late
  // fall (right of the middle) within a pixel or two.
  EXPECT_LE(descentColumns(), 2);
  EXPECT_LE(rowsFrom((g.left + g.right) / 2), 2);

  mpPlot->SetAxes({GenerationAxisKind::LOGARITHMIC, 0}, FitnessAxis::UNIT);
  UpdateAll(*mpPlot);
  EXPECT_GE(descentColumns(), 80);

  // The last thousand on a fitted axis: the fall of the minimum from .01
  // to .005 spans about a third of the height from .005 to .02.
  mpPlot->SetAxes({GenerationAxisKind::LAST, 1000}, FitnessAxis::FITTED);
  UpdateAll(*mpPlot);
  EXPECT_GE(rowsFrom(g.left), (g.bottom - g.top) / 4);
}

TEST_F(PlotWindowTest, LogarithmicAxesMarkPowersOfTenAndDrawZeroOnTheBottomEdge) {
  std::vector<GenerationScore> scores;
  for (int g = 1; g <= 100000; g++) scores.push_back(Score(g, g > 50000 ? 0.0 : 0.002, 0.01, 0.4));
  SetScores(scores);
  Open(392, 248);
  mpPlot->SetAxes({GenerationAxisKind::LOGARITHMIC, 0}, FitnessAxis::LOGARITHMIC);
  UpdateAll(*mpPlot);
  const TRect g = Graph();
  // Generations: ticks at 1, 10, ... 100,000, five decades over R - L.
  std::vector<int> expectedTicks;
  const char* kLabels[] = {"1", "10", "100", "1000", "10000", "100000"};
  for (int k = 0; k <= 5; k++) {
    expectedTicks.push_back(g.left + static_cast<int>(k / 5.0 * (g.right - g.left)));
    if (k < 5) ExpectText(kMarkFont, kLabels[k], {expectedTicks.back(), g.bottom + 6});
  }
  EXPECT_EQ(GenerationTicks(), expectedTicks);
  // Fitness: the decades from .001 to 1, labelled bottom up.
  const std::vector<int> fitnessTicks = FitnessTicks();
  ASSERT_EQ(fitnessTicks.size(), 4u);
  const char* kFitnessLabels[] = {".001", ".01", ".1", "1"};
  for (int k = 0; k < 4; k++) {
    const float fY = static_cast<float>(g.bottom + 1) - static_cast<float>((g.bottom - g.top + 1) * (k / 3.0));
    EXPECT_EQ(fitnessTicks[3 - k], static_cast<int>(fY)) << k;
    const QImage label = mSample.Draw(kMarkFont, kFitnessLabels[k]);
    ExpectText(kMarkFont, kFitnessLabels[k], FitnessLabelOrigin(g, fY, label.width(), label.height()));
  }
  // The minimum, 0 for the newer half, lies on the bottom edge at the right.
  EXPECT_EQ(Pixel(g.right - 2, g.bottom), kGreen);

  // Errors down to 1e-200: marks every 50 decades, and the graph moves
  // right so that the widest label stands whole, 2 pixels from the edge.
  for (GenerationScore& score : scores) score.dMin = std::pow(10.0, -200.0 * score.iGeneration / 100000);
  SetScores(scores);
  mpPlot->Invalidate(false);
  UpdateAll(*mpPlot);
  const char* kTinyLabels[] = {"1e-200", "1e-150", "1e-100", "1e-50", "1"};
  int iWidest = 0;
  for (const char* pLabel : kTinyLabels) iWidest = std::max(iWidest, mSample.Draw(kMarkFont, pLabel).width());
  TRect moved = g;
  moved.left = 2 + iWidest + 8;
  ASSERT_GT(moved.left, g.left);
  EXPECT_EQ(Pixel(moved.left - 1, moved.top + 5), kWhite);  // the axis
  for (int k = 0; k < 5; k++) {
    const float fY = static_cast<float>(g.bottom + 1) - static_cast<float>((g.bottom - g.top + 1) * (k / 4.0));
    const QImage label = mSample.Draw(kMarkFont, kTinyLabels[k]);
    ExpectText(kMarkFont, kTinyLabels[k], FitnessLabelOrigin(moved, fY, label.width(), label.height()));
  }
}

TEST_F(PlotWindowTest, RepaintsAsTheListGrowsEqualAWholeRepaintOnEveryAxis) {
  const struct {
    GenerationAxis generations;
    FitnessAxis fitness;
  } cases[] = {
      {{GenerationAxisKind::LOGARITHMIC, 0}, FitnessAxis::UNIT},
      {{GenerationAxisKind::LAST, 1000}, FitnessAxis::FITTED},
      {{}, FitnessAxis::LOGARITHMIC},
  };
  for (const auto& c : cases) {
    delete mpPlot;
    Open(420, 260);
    mpPlot->SetAxes(c.generations, c.fitness);
    ExpectGrowingRepaintsEqualWholeOnes(GenerationAxisSetting(c.generations) + ", " +
                                        FitnessAxisSetting(c.fitness));
  }
}

TEST_F(PlotWindowTest, TheUserCannotSizeThePlotBelowWhereItsTextsMeet) {
  Open();
  WidgetOf(*mpPlot)->resize(60, 40);
  ProcessEvents();
  const TRect client = mpPlot->GetClientRect();
  EXPECT_GE(client.Width(), 200);
  EXPECT_GE(client.Height(), 150);
}

namespace {

// A record of a run with a validation set.
GenerationScore ValidatedScore(int32_t iGeneration, double dMin, double dAverage, double dMax,
                               double dValidation) {
  GenerationScore score = Score(iGeneration, dMin, dAverage, dMax);
  score.dValidation = dValidation;
  return score;
}

}  // namespace

TEST_F(PlotWindowTest, TheValidationErrorIsAYellowCurveWithALegendAndLeavesTheRestOfThePicture) {
  std::vector<GenerationScore> scores;
  for (int g = 1; g <= 50; g++) scores.push_back(Score(g, 0.25, 0.5, 0.75));
  SetScores(scores);
  Open();
  // Without a validation error the plot is the three curves alone.
  const QImage specified = SurfaceImage(*mpPlot).copy();
  EXPECT_EQ(CountColor(kYellow), 0);

  for (GenerationScore& r : scores) r.dValidation = 0.125;
  SetScores(scores);
  mpPlot->Invalidate(false);
  UpdateAll(*mpPlot);
  const TRect g = Graph();
  const int yValidation = static_cast<int>(g.bottom - (g.bottom - g.top) * 0.125);
  const int xLast = CurvePointX(49, 50, g);
  for (int x = g.left - 2; x < xLast + 3; x++)
    EXPECT_EQ(Pixel(x, yValidation) == kYellow, x >= g.left && x < xLast) << x;

  // The legend, as its layout places it in the mark font: a white frame,
  // and a line three pixels thick in each curve's colour before its name.
  const char* const kNames[4] = {"maximum", "average", "minimum", "validation"};
  const TColor kColors[4] = {kRed, kBlue, kGreen, kYellow};
  std::vector<int> widths;
  int iHeight = 0;
  {
    TClientDC dc(*mpPlot);
    dc.SelectObject(kMarkFont);
    for (const char* pName : kNames) widths.push_back(dc.GetTextExtent(pName).cx);
    iHeight = dc.GetTextExtent("M").cy;
  }
  const LegendLayout legend = LayOutPlotLegend(g, widths, iHeight);
  ASSERT_EQ(legend.rows.size(), 4u);
  EXPECT_EQ(Pixel(legend.box.left, legend.box.top), kWhite);
  EXPECT_EQ(Pixel(legend.box.right - 1, legend.box.bottom - 1), kWhite);
  for (int i = 0; i < 4; i++) {
    const LegendRow& row = legend.rows[static_cast<std::size_t>(i)];
    for (int y = row.iLineY - 1; y <= row.iLineY + 1; y++)
      for (int x = row.iLineLeft; x < row.iLineRight; x++) EXPECT_EQ(Pixel(x, y), kColors[i]) << kNames[i];
    EXPECT_NE(Pixel(row.iLineLeft, row.iLineY - 2), kColors[i]) << kNames[i];
    EXPECT_NE(Pixel(row.iLineLeft, row.iLineY + 2), kColors[i]) << kNames[i];
    ExpectText(kMarkFont, kNames[i], row.text);
  }
  // Every other pixel is as it was.
  const QImage validated = SurfaceImage(*mpPlot).copy();
  int iChanged = 0;
  for (int y = 0; y < validated.height(); y++)
    for (int x = 0; x < validated.width(); x++) {
      if (validated.pixel(x, y) == specified.pixel(x, y)) continue;
      iChanged++;
      const bool bInLegend =
          x >= legend.box.left && x < legend.box.right && y >= legend.box.top && y < legend.box.bottom;
      EXPECT_TRUE(bInLegend || Pixel(x, y) == kYellow) << "(" << x << ", " << y << ")";
    }
  EXPECT_GT(iChanged, 0);

  // GetVar and GraphVariable keep to the four values they number.
  EXPECT_EQ(mpPlot->GetVar(5, &mScores[0]), 0.0);
  EXPECT_EQ(mpPlot->GetVar(1, &mScores[0]), 0.25);
}

TEST_F(PlotWindowTest, TheValidationCurveFollowsTheFittedAndLogarithmicFitnessAxes) {
  // Errors of .1 to .3 on training, held out one far off: a fitness axis
  // fitted to the training values alone would put it on an edge.
  const struct {
    FitnessAxis fitness;
    double dValidation;
  } kCases[] = {{FitnessAxis::FITTED, 0.9}, {FitnessAxis::FITTED, 0.01}, {FitnessAxis::LOGARITHMIC, 0.02}};
  Open();
  for (const auto& c : kCases) {
    std::vector<GenerationScore> scores;
    for (int g = 1; g <= 50; g++) scores.push_back(ValidatedScore(g, 0.1, 0.2, 0.3, c.dValidation));
    SetScores(scores);
    mpPlot->SetAxes({}, c.fitness);
    UpdateAll(*mpPlot);
    const TRect g = Graph();
    int iYellowRow = -1;
    for (int y = 0; y < mpPlot->GetClientRect().bottom && iYellowRow < 0; y++)
      if (Pixel(g.left + 5, y) == kYellow) iYellowRow = y;
    EXPECT_GT(iYellowRow, g.top) << FitnessAxisSetting(c.fitness) << " " << c.dValidation;
    EXPECT_LT(iYellowRow, g.bottom) << FitnessAxisSetting(c.fitness) << " " << c.dValidation;
  }
}

TEST_F(PlotWindowTest, RepaintsOfAGrowingValidatedListEqualWholeRepaints) {
  Open(420, 260);
  std::vector<GenerationScore> scores;
  for (int iRecords : {1, 2, 3, 40, 400}) {
    while (static_cast<int>(scores.size()) < iRecords) {
      const int g = static_cast<int>(scores.size()) + 1;
      const double d = std::fmod(g * 0.37, 1.4) - 0.2;
      scores.push_back(ValidatedScore(g, d * 0.5, d, d * 1.5, 1.0 - d));
    }
    SetScores(scores);
    EXPECT_TRUE(RepaintEqualsWholeRepaint()) << iRecords << " records";
  }
}

TEST_F(PlotWindowTest, SavedStatisticsOfAValidatedListHoldTheValidationColumn) {
  SetScores({ValidatedScore(1, 0.1, 0.4, 0.9, 0.5), ValidatedScore(2, 0.1, 0.3, 0.8, 1.0 / 3)});
  Open();
  const std::filesystem::path file = mDir / "validated.csv";
  SaveFromContextMenu(TESGraphWindow::CM_SAVESTATISTICS, file.string());
  EXPECT_EQ(ReadFile(file),
            "generation,min,max,average,median,diversity,validation\n"
            "1,0.10000000000000001,0.90000000000000002,0.40000000000000002,0.10000000000000001,0.25,0.5\n"
            "2,0.10000000000000001,0.80000000000000004,0.29999999999999999,0.10000000000000001,0.25,"
            "0.33333333333333331\n");
}

namespace {

// The plot of a real run, beside a fresh plot opened on the same list.
class PlotOfARunTest : public RunFixture {
 protected:
  void TearDown() override {
    delete mpPlot;
    RunFixture::TearDown();
  }
  void OpenPlot() {
    mpPlot = new TESGraphWindow(nullptr, "ES Graph", &mRun.mpScoreList, &mpPlot, &mRun);
    ASSERT_TRUE(mpPlot->Create());
    mpPlot->SetAxes({}, FitnessAxis::UNIT);
    UpdateAll(*mpPlot);
  }
  // The run's next generations, as the panel repaints the plot after each.
  void RunGenerations(int iCount) {
    for (int i = 0; i < iCount; i++) {
      CompleteGeneration();
      mpPlot->Invalidate(false);
    }
    UpdateAll(*mpPlot);
  }
  // The open plot shows what a plot opened now on the list shows, and
  // whether it holds yellow pixels (the validation curve).
  bool ShowsAsAFreshPlotWithValidation(const std::string& what) {
    const QImage shown = SurfaceImage(*mpPlot).copy();
    TESGraphWindow* pFresh = nullptr;
    new TESGraphWindow(nullptr, "ES Graph", &mRun.mpScoreList, &pFresh, &mRun);
    pFresh->Create();
    pFresh->SetAxes({}, FitnessAxis::UNIT);
    UpdateAll(*pFresh);
    EXPECT_TRUE(shown == SurfaceImage(*pFresh)) << what;
    delete pFresh;
    for (int y = 0; y < shown.height(); y++)
      for (int x = 0; x < shown.width(); x++)
        if (shown.pixel(x, y) == qRgb(kYellow.Red(), kYellow.Green(), kYellow.Blue())) return true;
    return false;
  }

  TESGraphWindow* mpPlot = nullptr;
};

}  // namespace

TEST_F(PlotOfARunTest, ThinningsResetsAndADroppedSetKeepTheValidationCurveAsTheListHoldsIt) {
  WriteSetting(kGenerationAxisSetting, "linear");
  Start();
  ASSERT_EQ(mRun.LoadValidationSet(Write("held.ts", "held\n2\n2\n1\n0 1 1\n1 1 0\n").c_str()), 0);
  OpenPlot();
  RunGenerations(40);
  EXPECT_TRUE(ShowsAsAFreshPlotWithValidation("40 generations"));
  // Thinned to every second, fourth, ... generation while the plot is open.
  mRun.SetHistoryBudget(8 * 12 * ScoreRecordBytes());
  RunGenerations(30);
  EXPECT_TRUE(ShowsAsAFreshPlotWithValidation("thinned"));
  mRun.SetHistoryBudget(kDefaultHistoryBudget);
  // A reset empties the list: no curve until two records are there.
  mRun.Reset();
  UpdateAll(*mpPlot);
  EXPECT_FALSE(ShowsAsAFreshPlotWithValidation("reset"));
  RunGenerations(3);
  EXPECT_TRUE(ShowsAsAFreshPlotWithValidation("after the reset"));
  // A problem of three inputs drops the set: the new run's plot has no
  // validation curve.
  ASSERT_EQ(mRun.LoadProblem(Write("parity.ts", "parity\n2\n3\n1\n0 0 0 0\n1 1 1 1\n").c_str()), 0);
  RunGenerations(10);
  EXPECT_FALSE(ShowsAsAFreshPlotWithValidation("set dropped"));
}
