// Modal dialogs driven by queued answers: the transfer buffer round trip, the
// file dialogs and message boxes.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "es_dialog.h"
#include "gui_test_support.h"
#include "network_dialog.h"
#include "platform/check_box.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/frame_window.h"
#include "platform/modal_answer.h"
#include "platform/resources.h"

namespace {

// Laid out like the controls below, in creation order.
struct TStrategyBuffer {
  // Each text field has the 12 bytes given to its TEdit as the limit: 11 characters and the
  // terminating zero.
  char pMu[12];
  char pLambda[12];
  // One 16-bit flag for each radio button, 1 when checked. The texts end at byte 24, so the flags
  // follow at 24 and 26 without padding.
  uint16_t bPlus;
  uint16_t bComma;
};

class TStrategyDialog : public TDialog {
 public:
  // The order of creation is the order of the buffer's fields. A control added or moved here needs
  // the same change in TStrategyBuffer, or the transfer reads and writes the wrong bytes.
  TStrategyDialog(TWindow* parent, TStrategyBuffer* buffer) : TDialog(parent, EsDialog::RESOURCE) {
    new TEdit(this, EsDialog::PARENTS_EDIT, 12);
    new TEdit(this, EsDialog::CHILDREN_EDIT, 12);
    new TRadioButton(this, EsDialog::PLUS_SELECTION);
    new TRadioButton(this, EsDialog::COMMA_SELECTION);
    // Execute writes through this pointer when OK is accepted, so the buffer must live until then.
    SetTransferBuffer(buffer);
  }
};

// A test queues its answers first and then runs the dialog, which hands its request to the next
// answerer and ends with the button in the reply.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue does not belong to the fixture, so answers left by an earlier test in the same
    // process are dropped here.
    ClearModalAnswers();
    std::strcpy(buffer.pMu, "10");
    std::strcpy(buffer.pLambda, "100");
    buffer.bPlus = 1;
    buffer.bComma = 0;
    ASSERT_TRUE(panel.Create());
  }
  // An answer still waiting means that an expected dialog never asked for it.
  void TearDown() override { EXPECT_EQ(PendingModalAnswers(), 0u); }

  // Records what the dialog showed, types 5 and 20, picks comma selection.
  TModalAnswerer ChangeAndPress(int button) {
    // The answerer runs inside Execute, after this function has returned, so button is captured by
    // value. What it sees goes into members, because the controls are checked after the dialog has
    // closed.
    return [this, button](const TModalRequest& r) {
      shownCaption = r.caption;
      shownMu = r.dialog->GetControlText(EsDialog::PARENTS_EDIT);
      shownLambda = r.dialog->GetControlText(EsDialog::CHILDREN_EDIT);
      shownPlus = r.dialog->IsControlChecked(EsDialog::PLUS_SELECTION);
      r.dialog->SetControlText(EsDialog::PARENTS_EDIT, "5");
      r.dialog->SetControlText(EsDialog::CHILDREN_EDIT, "20");
      // Plus selection is not unchecked here; checking its neighbour does that, which is why bPlus
      // comes back as 0.
      r.dialog->SetControlChecked(EsDialog::COMMA_SELECTION, true);
      return TModalReply{button, {}};
    };
  }

  TFrameWindow panel{nullptr, "panel"};
  TStrategyBuffer buffer;
  std::string shownCaption, shownMu, shownLambda;
  bool shownPlus = false;
};

TEST_F(DialogTest, OkCopiesTheControlsBackInCreationOrder) {
  AnswerNextModal(ChangeAndPress(IDOK));
  TStrategyDialog dialog(&panel, &buffer);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(shownCaption, "ES Configuration");
  EXPECT_EQ(shownMu, "10");
  EXPECT_EQ(shownLambda, "100");
  EXPECT_TRUE(shownPlus);
  EXPECT_STREQ(buffer.pMu, "5");
  EXPECT_STREQ(buffer.pLambda, "20");
  EXPECT_EQ(buffer.bPlus, 0);
  EXPECT_EQ(buffer.bComma, 1);
}

TEST_F(DialogTest, CancelLeavesTheBufferUntouched) {
  // The answerer changes the controls just as in the OK case; only the button differs, so
  // unchanged values here mean that the transfer back was left out.
  AnswerNextModal(ChangeAndPress(IDCANCEL));
  TStrategyDialog dialog(&panel, &buffer);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_STREQ(buffer.pMu, "10");
  EXPECT_STREQ(buffer.pLambda, "100");
  EXPECT_EQ(buffer.bPlus, 1);
  EXPECT_EQ(buffer.bComma, 0);
}

// Refuses OK while mu reads "0", putting the focus on lambda's edit.
class TVetoDialog : public TStrategyDialog {
 public:
  using TStrategyDialog::TStrategyDialog;
  // A false return keeps the dialog open, and the next queued answer then meets it with its texts
  // and focus as they were left.
  bool CanClose() override {
    ++asked;
    if (GetControlText(EsDialog::PARENTS_EDIT) != "0") return true;
    FocusControl(EsDialog::CHILDREN_EDIT);
    return false;
  }
  int asked = 0;
};

TEST_F(DialogTest, ARefusedOkKeepsTheDialogOpenForTheNextAnswer) {
  const struct {
    const char* pName;
    std::vector<const char*> mus;  // typed before each press of OK
    int expected;
    const char* pBufferMu;
  } cases[] = {
      {"accepted at once", {"5"}, IDOK, "5"},
      {"refused, then corrected", {"0", "6"}, IDOK, "6"},
      {"refused twice, then corrected", {"0", "0", "7"}, IDOK, "7"},
      {"refused and left alone", {"0"}, IDCANCEL, "10"},  // no one answers: cancelled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    // An accepted case leaves its own text in the buffer, and every case expects to start from
    // "10".
    std::strcpy(buffer.pMu, "10");
    std::vector<std::string> seenMu;
    std::vector<int> seenFocus;
    // All answers are queued before the dialog exists. pMu is captured by value since the loop has
    // moved on when the answer runs; the vectors outlive Execute and are captured by reference.
    for (const char* pMu : c.mus)
      AnswerNextModal([&, pMu](const TModalRequest& r) {
        // Recorded before typing, so the first answer sees the buffer's "10" and a later one sees
        // what the refusal left.
        seenMu.push_back(r.dialog->GetControlText(EsDialog::PARENTS_EDIT));
        seenFocus.push_back(r.dialog->FocusedControl());
        r.dialog->SetControlText(EsDialog::PARENTS_EDIT, pMu);
        return TModalReply{IDOK, {}};
      });
    TVetoDialog dialog(&panel, &buffer);
    // With "0" then "6", the first OK is refused, the second answer replaces the text and "6"
    // reaches the buffer. With "0" alone the queue is empty after the refusal, so the dialog is
    // cancelled and "10" stays.
    EXPECT_EQ(dialog.Execute(), c.expected);
    // One question for each press of OK; the cancel that ends the last case does not ask.
    EXPECT_EQ(dialog.asked, static_cast<int>(c.mus.size()));
    EXPECT_STREQ(buffer.pMu, c.pBufferMu);
    // Every answer after a refusal saw the refused text and the focus moved.
    for (std::size_t i = 1; i < seenMu.size(); ++i) {
      EXPECT_EQ(seenMu[i], "0");
      EXPECT_EQ(seenFocus[i], EsDialog::CHILDREN_EDIT);
    }
  }
}

TEST_F(DialogTest, EditTransferKeepsWithinTheTextLimit) {
  AnswerNextModal([](const TModalRequest& r) {
    // Of these 15 characters 11 arrive, which with the terminating zero fill pMu exactly; more
    // would run into pLambda.
    r.dialog->SetControlText(EsDialog::PARENTS_EDIT, "123456789012345");
    return TModalReply{IDOK, {}};
  });
  TStrategyDialog dialog(&panel, &buffer);
  ASSERT_EQ(dialog.Execute(), IDOK);
  EXPECT_STREQ(buffer.pMu, "12345678901");
}

TEST_F(DialogTest, TemplateControlsWithoutObjectsAreShownAsTheTemplateSays) {
  AnswerNextModal([this](const TModalRequest& r) {
    shownCaption = r.caption;
    shownMu = r.dialog->GetControlText(NetworkDialog::HOPFIELD_RADIO);
    // The fixture's members are reused for other controls: shownPlus becomes true only if the
    // Hopfield button is enabled while the total is not.
    shownPlus = r.dialog->IsControlEnabled(NetworkDialog::HOPFIELD_RADIO) &&
                !r.dialog->IsControlEnabled(NetworkDialog::TOTAL_NODES_EDIT);
    return TModalReply{IDCANCEL, {}};
  });
  TDialog dialog(&panel, NetworkDialog::RESOURCE);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(shownCaption, "Edit Network Architecture");
  EXPECT_EQ(shownMu, "Hopfield");
  EXPECT_FALSE(shownPlus);  // Hopfield is disabled, as is the total
}

TEST_F(DialogTest, DialogUnitsFollowTheDialogFont) {
  // The base units are the font's average character width and its height; a dialog unit is a
  // quarter of the one across and an eighth of the other down. At 6 by 13, a control of 40 by 8
  // units takes 60 by 13 pixels. Ranges leave room for small differences in the font.
  TSize base = TDialog::DialogBaseUnits("MS Sans Serif", 8);
  EXPECT_GE(base.cx, 5);
  EXPECT_LE(base.cx, 7);
  EXPECT_GE(base.cy, 12);
  EXPECT_LE(base.cy, 14);
}

// The widget must be a button or a label, since the second cast is used without a check for null.
QString TextOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return qobject_cast<QLabel*>(widget)->text();
}

void SetTextOf(QWidget* widget, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(text);
  else
    qobject_cast<QLabel*>(widget)->setText(text);
}

// The pixels a control's caption sets as it draws itself at its size: those
// that differ from the same control drawn without a caption.
struct TInk {
  int pixels = 0;
  // Starting values that the first ink pixel replaces. bottom is exclusive, so bottom - top is the
  // number of rows.
  int top = 1 << 20, bottom = -1;  // rows holding ink
};

// Grabs the widget with and without its caption and compares the two pictures, so frames, marks
// and backgrounds cancel out. The widget must keep its size between the two grabs.
TInk InkOf(QWidget* widget) {
  const QString text = TextOf(widget);
  const QImage with = widget->grab().toImage();
  SetTextOf(widget, QString());
  const QImage without = widget->grab().toImage();
  // The caption is put back because the caller measures the same widget again at another size.
  SetTextOf(widget, text);
  TInk ink;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++ink.pixels;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  return ink;
}

// Where a control's style puts its text.
QRect TextRoom(QWidget* widget) {
  // The style works out the rectangle from the option, which initFrom fills with the widget's
  // current size, state and font.
  QStyleOptionButton option;
  option.initFrom(widget);
  if (qobject_cast<QRadioButton*>(widget))
    return widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
  if (qobject_cast<QCheckBox*>(widget))
    return widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, widget);
  if (qobject_cast<QPushButton*>(widget))
    return widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
  // Labels have no such style element; their text may use the whole contents rectangle.
  return widget->contentsRect();
}

TEST_F(DialogTest, EveryCaptionOfTheDialogsShowsWholeOnOneLine) {
  for (int resId : {1, 2, 3}) {
    const TDialogResource* resource = FindDialogResource(resId);
    ASSERT_NE(resource, nullptr);
    std::vector<std::string> checked;
    // The measuring happens inside the answerer because the widgets can only be examined while the
    // dialog is open. The captions are collected for the comparison with the template afterwards.
    AnswerNextModal([&](const TModalRequest& r) {
      for (QWidget* widget : WidgetOf(*r.dialog)->findChildren<QWidget*>()) {
        // Edits, list boxes and plain containers have no caption to measure, and TextOf could not
        // handle them.
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLabel*>(widget)) continue;
        const QString text = TextOf(widget);
        const std::string caption = text.toStdString();
        SCOPED_TRACE(r.caption + ": \"" + caption + "\"");
        checked.push_back(caption);
        // 1. The text's extent in the dialog's font fits where the style
        //    puts the text (beside a radio button's or check box's mark).
        const QFontMetrics metrics = widget->fontMetrics();
        const QRect room = TextRoom(widget);
        EXPECT_LE(metrics.horizontalAdvance(text), room.width());
        EXPECT_LE(metrics.height(), room.height());
        // 2. Drawn in its box, the control shows as much text, on as few
        //    rows, as with room to spare.
        const QRect box = widget->geometry();
        const TInk inBox = InkOf(widget);
        // The box size must be measured before this. Three times the width and twice the height
        // give a reference in which the caption is neither cut nor wrapped, and the old geometry
        // is restored before the next widget.
        widget->resize(box.width() * 3, box.height() * 2);
        const TInk roomy = InkOf(widget);
        widget->setGeometry(box);
        // Without this, a control that draws no text at all would pass the comparisons below with
        // zero on both sides.
        EXPECT_GT(roomy.pixels, 0);
        EXPECT_EQ(inBox.pixels, roomy.pixels) << "the caption is clipped";
        EXPECT_EQ(inBox.bottom - inBox.top, roomy.bottom - roomy.top) << "the caption wraps";
      }
      return TModalReply{IDCANCEL, {}};
    });
    TDialog dialog(&panel, resId);
    ASSERT_EQ(dialog.Execute(), IDCANCEL);
    // Every control of the template with a caption was looked at.
    for (const TControlResource& c : resource->controls) {
      if (c.kind == TControlKind::Edit || c.kind == TControlKind::ListBox) continue;
      EXPECT_NE(std::find(checked.begin(), checked.end(), c.text), checked.end()) << c.text;
    }
  }
}

TEST_F(DialogTest, MissingResourceFailsWithMinusOne) {
  // No template has this number. The failure has a value of its own: a dialog that opened without
  // an answer would return IDCANCEL, as in the next test.
  TDialog dialog(&panel, 77);
  EXPECT_EQ(dialog.Execute(), -1);
}

TEST_F(DialogTest, UnansweredDialogIsCancelledWithoutAScreen) {
  TStrategyDialog dialog(&panel, &buffer);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_STREQ(buffer.pMu, "10");
}

TEST_F(DialogTest, FileOpenDialogReturnsTheAnsweredName) {
  TModalRequest seen;
  AnswerNextModal([&](const TModalRequest& r) {
    // A copy is kept because the request is read after the dialog has ended.
    seen = r;
    return TModalReply{IDOK, "/tmp/xor.ts"};
  });
  TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                              "Training Sets (*.ts)|*.ts|All Files (*.*)|*.*|", nullptr, "", "*");
  EXPECT_EQ(TFileOpenDialog(&panel, data, 0, "Open Training File").Execute(), IDOK);
  EXPECT_STREQ(data.FileName, "/tmp/xor.ts");
  EXPECT_EQ(seen.kind, TModalKind::FileOpen);
  EXPECT_EQ(seen.caption, "Open Training File");
  // OFN_FILEMUSTEXIST is 0x1000 and OFN_PATHMUSTEXIST is 0x800, so the flags arrive unchanged.
  EXPECT_EQ(seen.flags, 0x1800u);
  EXPECT_EQ(seen.filter, "Training Sets (*.ts)|*.ts|All Files (*.*)|*.*|");
}

TEST_F(DialogTest, CancelledFileDialogKeepsTheOldName) {
  // The reply carries a name although it cancels, to show that the button decides whether the name
  // is taken.
  AnswerNextModal([](const TModalRequest&) { return TModalReply{IDCANCEL, "/tmp/other.net"}; });
  TOpenSaveDialog::TData data(0, "Networks (*.net)|*.net|");
  data.SetFileName("old.net");
  EXPECT_EQ(TFileSaveDialog(&panel, data, 0, "Save Network").Execute(), IDCANCEL);
  EXPECT_STREQ(data.FileName, "old.net");
}

// Folders persist across runs of the tests, so every check follows a choice
// made here.
TEST_F(DialogTest, FileDialogsOpenInTheFolderLastChosenUnderTheirTitle) {
  // Returns the folder in which the dialog opened, not the one chosen; a choice shows only in a
  // later call with the same title.
  auto open = [this](const char* pTitle, int iAnswer, const char* pChoice, const char* pInitialDir = "") {
    std::string folder;
    AnswerNextModal([&folder, iAnswer, pChoice](const TModalRequest& r) {
      folder = r.folder;
      return TModalReply{iAnswer, pChoice};
    });
    TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST, "Networks (*.net)|*.net|", nullptr, pInitialDir, "*");
    TFileOpenDialog(&panel, data, 0, pTitle).Execute();
    return folder;
  };
  // The result is ignored, as the folder offered here may come from an earlier run.
  open("Remembering A", IDOK, "/tmp/first/xor.ts");
  EXPECT_EQ(open("Remembering A", IDOK, "/tmp/second/parity.ts"), "/tmp/first");
  open("Remembering B", IDOK, "/tmp/other/b.net");
  EXPECT_EQ(open("Remembering A", IDCANCEL, "/tmp/cancelled/x.ts"), "/tmp/second") << "titles keep their own";
  EXPECT_EQ(open("Remembering A", IDOK, "/tmp/third/x.ts"), "/tmp/second") << "cancel remembers nothing";
  // The initial folder given by the caller replaces the remembered /tmp/other for this call only.
  // Although a file in /tmp/named is accepted, the next call without a folder opens in /tmp/other
  // again.
  EXPECT_EQ(open("Remembering B", IDOK, "/tmp/named/b.net", "/tmp/named"), "/tmp/named") << "a named folder wins";
  EXPECT_EQ(open("Remembering B", IDOK, "/tmp/other/b.net"), "/tmp/other") << "and is not remembered";
}

TEST_F(DialogTest, MessageBoxReportsItsTextsAndTheAnswer) {
  std::vector<TModalRequest> seen;
  AnswerNextModal([&](const TModalRequest& r) {
    seen.push_back(r);
    return TModalReply{IDOK, {}};
  });
  AnswerNextModal([&](const TModalRequest& r) {
    seen.push_back(r);
    return TModalReply{IDNO, {}};
  });
  // Answers are taken in the order they were queued, so the first box gets IDOK and the second
  // IDNO.
  EXPECT_EQ(panel.MessageBox("File load failed!", "Error!", MB_OK), IDOK);
  EXPECT_EQ(panel.MessageBox("Replace?", "Save", MB_YESNO), IDNO);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, TModalKind::MessageBox);
  EXPECT_EQ(seen[0].text, "File load failed!");
  EXPECT_EQ(seen[0].caption, "Error!");
  EXPECT_EQ(seen[1].flags, MB_YESNO);
}

}  // namespace
