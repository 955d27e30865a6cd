// The problem text uses the empty room right of it when its box of 300
// pixels is too narrow, and is shortened with "..." only when that room is
// not enough; the panel's client area cannot be sized below what shows
// every control whole. Where the text fits, the picture is the gallery's.
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <sstream>
#include <string>

#include "file_dialog_choice.h"
#include "panel_fixture.h"
#include "panel_layout.h"
#include "panel_texts.h"

namespace {

// A training set with this name, 4 inputs, 3 outputs and 150 samples.
std::string WideTrainingSet(const std::string& name) {
  std::ostringstream text;
  text << name << "\n150\n4\n3\n";
  for (int i = 0; i < 150; i++) text << i % 7 << " " << i % 5 << " " << i % 3 << " " << i % 2 << " 1 0 0\n";
  return text.str();
}

// White (text) pixels of a window's surface right of column x.
int TextPixelsRightOf(const TWindow& window, int x) {
  const QImage& image = SurfaceImage(window);
  int iCount = 0;
  for (int y = 0; y < image.height(); y++)
    for (int i = x; i < image.width(); i++) iCount += SurfacePixel(window, i, y) == TColor(255, 255, 255);
  return iCount;
}

// The part of an image that is not background, cut to its bounding box.
QImage Ink(const QImage& image, QRgb background) {
  QRect box;
  for (int y = 0; y < image.height(); y++)
    for (int x = 0; x < image.width(); x++)
      if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return image.copy(box).convertToFormat(QImage::Format_RGB32);
}

class PanelProblemText : public PanelFixture {
 protected:
  // Loads a training set through the Problem button, as the user does.
  void LoadProblemNamed(const std::string& name) {
    const std::string file = Write("wide.ts", WideTrainingSet(name));
    TModalRequest seen;
    RecordNextModal(seen, IDOK, file);
    Click(mpPanel->mpProblemButton);
    ProcessEvents();
    UpdateAll(*mpPanel);
  }
  int TextWidth(const std::string& text) { return TESStatic::GetTextWidth(mpPanel, text.c_str()); }
  int ClientWidth() { return mpPanel->GetClientRect().Width(); }
  void SizeClientTo(int iWidth, int iHeight) {
    WidgetOf(*mpPanel)->resize(iWidth, iHeight);
    ProcessEvents();
    UpdateAll(*mpPanel);
  }
  TESStatic& Label() { return *mpPanel->mpProblemStatic; }
};

TEST_F(PanelProblemText, TheGalleryPictureOfTheExampleIsUnchanged) {
  // As make screenshots draws docs/panel.png: the example after 40
  // generations of its seeded run.
  mpPanel = new TESMainWindow(kPanelCaption, KORVAN_SOURCE_DIR "/examples/default.cfg");
  ASSERT_TRUE(mpPanel->ConfigUsable());
  ASSERT_TRUE(mpPanel->Create());
  mpPanel->HandleRunButtonMsg();
  while (mpPanel->mES.generation < 40 || mpPanel->mGenerationState != NO_STATE) Idle(1);
  mpPanel->HandlePauseButtonMsg();
  EXPECT_EQ(Label().Attr.W, 300);
  const QImage expected = QImage(KORVAN_SOURCE_DIR "/docs/panel.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  EXPECT_TRUE(GrabWindow(*mpPanel) == expected);
}

TEST_F(PanelProblemText, ALongerTextWidensItsBoxAndIsShownWhole) {
  Open();
  const std::string text = "Iris Flowers, Raw Measurements (4i,3o,150s)";
  ASSERT_GT(TextWidth(text), 300) << "the case needs a text wider than the box";
  LoadProblemNamed("Iris Flowers, Raw Measurements");
  EXPECT_EQ(Label().GetCaption(), text);
  EXPECT_EQ(Label().Attr.W, TextWidth(text));
  EXPECT_GT(TextPixelsRightOf(Label(), 300), 0) << "the end of the text is drawn beyond the old box";
  // A short problem again: the box of 300 pixels.
  LoadProblemNamed("xor");
  EXPECT_EQ(Label().Attr.W, 300);
  EXPECT_EQ(Label().GetCaption(), std::string("xor (4i,3o,150s)"));
}

// Loaded from a folder "Übungen" chosen in Qt's own file dialog, the name
// read from the file is drawn with the glyphs it spells: the label's pixels
// are those of the text drawn directly with Qt in the label's font.
TEST_F(PanelProblemText, AProblemNamedOutsideAsciiIsDrawnAsWritten) {
  Open();
  std::filesystem::create_directory(mDir / "\xC3\x9C" "bungen");
  Write("\xC3\x9C" "bungen/iris.ts", WideTrainingSet("Schwertlilien \xE2\x80\x93 Bl\xC3\xBCtenma\xC3\x9F" "e"));
  const TRealFileDialogs realDialogs;
  FileDialogChoice choice(QString::fromStdString(mDir.string()) + QStringLiteral("/\u00DCbungen/iris.ts"));
  Click(mpPanel->mpProblemButton);
  ProcessEvents();
  UpdateAll(*mpPanel);
  ASSERT_TRUE(choice.Shown());
  ASSERT_FALSE(choice.Refused());
  const QString text = QStringLiteral("Schwertlilien \u2013 Bl\u00FCtenma\u00DFe (4i,3o,150s)");
  EXPECT_EQ(QString::fromStdString(Label().GetCaption()), text);

  const QRgb background = qRgb(0, 0, 96);
  const TFont font("MS Sans Serif", 18, 0, 0, 0, FW_NORMAL, 0, false, false, false, 1, 0, 0, PROOF_QUALITY);
  QImage direct(2 * Label().Attr.W, 2 * Label().Attr.H, QImage::Format_RGB32);
  direct.fill(background);
  QPainter painter(&direct);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(QtFontOf(font));
  painter.setPen(Qt::white);
  painter.drawText(10, Label().Attr.H, text);
  painter.end();
  const QImage expected = Ink(direct, background);
  ASSERT_FALSE(expected.isNull());
  EXPECT_TRUE(Ink(SurfaceImage(Label()), background) == expected);
}

TEST_F(PanelProblemText, ATextLongerThanTheRoomIsCutAtItsNameAndFollowsTheWindowsWidth) {
  Open();
  const std::string name(120, 'W');
  const std::string shape = " (4i,3o,150s)";
  LoadProblemNamed(name);
  const int iLeft = Label().Attr.X;
  // At each width the box reaches to the margin before the right edge, and
  // the text is the longest that fits in it.
  for (const int iWidth : {ClientWidth(), 1000, 640}) {
    SCOPED_TRACE(iWidth);
    SizeClientTo(iWidth, mpPanel->GetClientRect().Height());
    const int iRoom = ClientWidth() - 25 - iLeft;
    EXPECT_EQ(Label().Attr.W, iRoom);
    const std::string shown = Label().GetCaption();
    EXPECT_EQ(shown, FitProblemText(name, shape, iRoom, [this](const std::string& t) { return TextWidth(t); }));
    EXPECT_EQ(shown.substr(shown.size() - shape.size() - 3), "..." + shape);
    EXPECT_LE(TextWidth(shown), iRoom);
  }
  // Wide enough for the whole text.
  SizeClientTo(iLeft + TextWidth(name + shape) + 25, mpPanel->GetClientRect().Height());
  EXPECT_EQ(Label().GetCaption(), name + shape);
}

TEST_F(PanelProblemText, TheClientAreaKeepsEveryControlWhole) {
  Open();
  SizeClientTo(60, 40);
  const TRect client = mpPanel->GetClientRect();
  int iRight = 0, iBottom = 0;
  for (TWindow* pChild = mpPanel->GetFirstChild(); pChild != nullptr; pChild = pChild->Next()) {
    iRight = std::max(iRight, pChild->Attr.X + pChild->Attr.W);
    iBottom = std::max(iBottom, pChild->Attr.Y + pChild->Attr.H);
  }
  EXPECT_GE(client.Width(), iRight);
  EXPECT_GE(client.Height(), iBottom);
  // The problem text keeps at least its box.
  EXPECT_GE(Label().Attr.W, 300);
}

}  // namespace
