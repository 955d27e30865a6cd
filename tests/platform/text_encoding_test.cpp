// Texts outside ASCII: what the program hands the window layer is UTF-8 and
// reaches Qt as the characters it spells, and what a user types comes back
// as UTF-8 bytes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "file_dialog_choice.h"
#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/frame_window.h"
#include "scratch_folder.h"

namespace {

const char* const kFileName = "\xC3\x9C" "bung.net";                                  // Übung.net
const char* const kProblem = "Schwertlilien \xE2\x80\x93 Bl\xC3\xBCtenma\xC3\x9F" "e";  // … – Blütenmaße

TEST(TextEncoding, CaptionsAndEditBoxesCarryUtf8BothWays) {
  TFrameWindow w(nullptr, kFileName);
  auto* edit = new TEdit(&w, 10, kProblem, 0, 0, 200, 25, 0);
  ASSERT_TRUE(w.Create());
  EXPECT_EQ(WidgetOf(w)->windowTitle(), QString::fromUtf8(kFileName));
  auto* line = static_cast<QLineEdit*>(WidgetOf(*edit));
  EXPECT_EQ(line->text(), QString::fromUtf8(kProblem));

  w.SetCaption(kProblem);
  EXPECT_EQ(WidgetOf(w)->windowTitle(), QString::fromUtf8(kProblem));
  line->setText(QString::fromUtf8(kFileName));  // as a user types it
  char text[64];
  edit->GetText(text, sizeof text);
  EXPECT_STREQ(text, kFileName);
}

// A letter with a diaeresis is one glyph as wide as its base letter; read as
// Latin-1 its two bytes would be two other glyphs.
TEST(TextEncoding, DrawnTextMeasuresTheCharactersItSpells) {
  TFrameWindow w(nullptr, "text");
  ASSERT_TRUE(w.Create());
  TClientDC dc(w);
  dc.SelectObject(TFont("Arial", 15, 0, 0, 0, FW_NORMAL));
  EXPECT_EQ(dc.GetTextExtent(kFileName), dc.GetTextExtent("Ubung.net"));
  dc.RestoreFont();
}

// Qt's own file dialog, choosing "Übung.net" in the folder "Übungen". The
// chosen name comes back as UTF-8 bytes, and the next dialog of that title
// opens in that folder again.
TEST(TextEncoding, AFileDialogTakesAFolderAndAFileOutsideAsciiAndGivesBackUtf8) {
  ScratchFolder scratch;
  scratch.Write("\xC3\x9C" "bungen/", "");
  const std::string file = scratch.Write("\xC3\x9C" "bungen/" + std::string(kFileName), "network");
  const QString folder = QString::fromStdString(scratch.Path().string()) + QStringLiteral("/\u00DCbungen");
  TFrameWindow w(nullptr, "owner");
  ASSERT_TRUE(w.Create());
  const TRealFileDialogs realDialogs;
  const char* pTitle = "Load \xC3\x9C" "bung";
  struct Case {
    QString choice;
    bool bOpensInFolder;
  };
  for (const Case& c : {Case{folder + QStringLiteral("/\u00DCbung.net"), false},
                        Case{QStringLiteral("\u00DCbung.net"), true}}) {
    SCOPED_TRACE(c.choice.toStdString());
    FileDialogChoice choice(c.choice);
    TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                                "Networks (*.net)|*.net|All Files (*.*)|*.*|", nullptr, "", "*");
    EXPECT_EQ(TFileOpenDialog(&w, data, 0, pTitle).Execute(), IDOK);
    EXPECT_TRUE(choice.Shown());
    EXPECT_FALSE(choice.Refused());
    EXPECT_EQ(choice.Title(), QStringLiteral("Load \u00DCbung"));
    if (c.bOpensInFolder) {
      EXPECT_EQ(choice.OpenedIn(), folder);
    }
    EXPECT_EQ(std::string(data.FileName), file);
  }
}

}  // namespace
