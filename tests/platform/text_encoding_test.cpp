// Texts outside ASCII: what the program hands the window layer is UTF-8 and
// reaches Qt as the characters it spells, and what a user types comes back
// as UTF-8 bytes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/frame_window.h"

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

}  // namespace
