// Answers the next Qt file dialog to open (on the offscreen platform while a
// TRealFileDialogs lives) as a user does: once it shows, the file is chosen
// in it (an absolute path goes to its folder; a bare name is taken in the
// folder the dialog shows) and its Open or Save button is clicked. A dialog
// still open after the click (it refused the choice) is cancelled, so
// nothing waits.
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>

class FileDialogChoice : public QObject {
 public:
  explicit FileDialogChoice(QString file) : mFile(std::move(file)) { qApp->installEventFilter(this); }
  ~FileDialogChoice() override { qApp->removeEventFilter(this); }

  // Whether a file dialog showed, and whether it stayed open after the click.
  bool Shown() const { return mbShown; }
  bool Refused() const { return mbRefused; }
  // The dialog's title and the folder it opened in.
  const QString& Title() const { return mTitle; }
  const QString& OpenedIn() const { return mOpenedIn; }

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    auto* pDialog = qobject_cast<QFileDialog*>(pObject);
    if (pDialog != nullptr && pEvent->type() == QEvent::Show && !mbShown) {
      mbShown = true;
      mTitle = pDialog->windowTitle();
      mOpenedIn = pDialog->directory().absolutePath();
      // Chosen once the dialog's own loop runs.
      QMetaObject::invokeMethod(this, [this, dialog = QPointer<QFileDialog>(pDialog)] { Choose(dialog); },
                                Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Choose(const QPointer<QFileDialog>& dialog) {
    if (dialog == nullptr) return;
    dialog->selectFile(mFile);
    auto* pButtons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* pAccept = nullptr;
    if (pButtons != nullptr) {
      pAccept = pButtons->button(QDialogButtonBox::Open);
      if (pAccept == nullptr) pAccept = pButtons->button(QDialogButtonBox::Save);
    }
    if (pAccept != nullptr) QTest::mouseClick(pAccept, Qt::LeftButton);
    if (dialog != nullptr && dialog->isVisible()) {
      mbRefused = true;
      dialog->reject();
    }
  }

  QString mFile;
  bool mbShown = false;
  bool mbRefused = false;
  QString mTitle;
  QString mOpenedIn;
};
