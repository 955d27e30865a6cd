/*
 * Runs the open and save dialogs on a TData record that carries the settings in and the chosen
 * name out. Execute first looks for a queued answer, then cancels if no person can reply, and
 * otherwise shows a QFileDialog. When the caller gives no initial folder, the one last used under
 * the same title is read from the user's settings and stored again after a choice.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/modal_answer.h"
#include "platform/window.h"
#include "real_file_dialogs.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

constexpr int kDefaultMaxPath = 260;

// "Text (*.txt)|*.txt|All Files (*.*)|*.*|" as Qt name filters. Patterns are
// separated by ";" there and by blanks here, and "*.*" means every file.
QStringList NameFilters(const std::string& filter) {
  QStringList parts = ToQt(filter).split('|');
  QStringList result;
  // Pieces are taken in pairs of description and patterns, and the bound drops the empty piece
  // after the last bar. "All Files (*.*)|*.*|" splits into three pieces, runs the loop once and
  // becomes "All Files (*)": the description is cut at its parenthesis because the patterns are
  // put back in their own.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    int paren = description.indexOf('(');
    if (paren >= 0) description = description.left(paren);
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == "*.*") p = "*";
    }
    result << QString("%1(%2)").arg(description, patterns.join(' '));
  }
  return result;
}

bool IsWildcard(const std::string& extension) {
  return extension.find_first_of("*?") != std::string::npos;
}

// The title is the whole key, so dialogs with the same title share one remembered folder.
QString FolderKey(const std::string& title) { return "FileDialogFolders/" + ToQt(title); }

QSettings UserSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "korvan", "korvan"); }

std::string RememberedFolder(const std::string& title) {
  return FromQt(UserSettings().value(FolderKey(title)).toString());
}

void RememberFolder(const std::string& title, const char* chosenFile) {
  const QString folder = QFileInfo(ToQt(chosenFile)).absolutePath();
  if (!folder.isEmpty()) UserSettings().setValue(FolderKey(title), folder);
}

}  // namespace

// Returned by reference so that callers can switch it. While it is false, Execute cancels when no
// person can answer.
bool& FileDialogsOpenWithoutScreen() {
  static bool bOpen = false;
  return bOpen;
}

TOpenSaveDialog::TData::TData(uint32_t flags, const char* filter, const char*,
                              const char* initialDir, const char* defExt, int maxPath,
                              int filterIndex)
    : Flags(flags),
      FileName(nullptr),
      Filter(filter ? filter : ""),
      FilterIndex(filterIndex),
      InitialDir(initialDir ? initialDir : ""),
      DefExt(defExt ? defExt : ""),
      MaxPath(maxPath > 0 ? maxPath : kDefaultMaxPath) {
  // Allocated in the body, where MaxPath already has its value whatever the order of the members.
  // The parentheses zero the buffer, so the name starts out empty.
  FileName = new char[MaxPath]();
}

TOpenSaveDialog::TData::~TData() { delete[] FileName; }

void TOpenSaveDialog::TData::SetFileName(const char* name) {
  // A longer name is cut to MaxPath - 1 bytes, 259 for the default size, which leaves room for the
  // zero. A null name empties the buffer.
  std::size_t n = std::min(std::strlen(name ? name : ""), static_cast<std::size_t>(MaxPath - 1));
  std::memcpy(FileName, name ? name : "", n);
  FileName[n] = '\0';
}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data, const char* title, bool save)
    : mParent(parent),
      mData(data),
      mTitle(title ? title : (save ? "Save As" : "Open")),
      mSave(save) {}

int TOpenSaveDialog::Execute() {
  TModalRequest request;
  request.kind = mSave ? TModalKind::FileSave : TModalKind::FileOpen;
  request.caption = mTitle;
  request.flags = mData.Flags;
  request.filter = mData.Filter;
  request.fileName = mData.FileName;
  const bool rememberFolder = mData.InitialDir.empty();
  request.folder = rememberFolder ? RememberedFolder(mTitle) : mData.InitialDir;
  ModalTakesMouse();
  if (std::optional<TModalReply> reply = TakeModalAnswer(request)) {
    // Every queued result other than IDOK counts as a cancel and leaves the record and the
    // remembered folder as they were.
    if (reply->result != IDOK) return IDCANCEL;
    mData.SetFileName(reply->fileName.c_str());
    if (rememberFolder) RememberFolder(mTitle, mData.FileName);
    return IDOK;
  }
  if (NoPersonToAsk() && !FileDialogsOpenWithoutScreen()) {
    std::fprintf(stderr, "File dialog \"%s\": no one to answer; cancelled.\n", mTitle.c_str());
    return IDCANCEL;
  }

  QWidget* parentWidget = mParent ? TWindowImpl::Widget(*mParent) : nullptr;
  QWidget* owner = parentWidget ? parentWidget->window() : nullptr;
  QFileDialog dialog(owner, ToQt(mTitle), ToQt(request.folder));
  QStringList filters = NameFilters(mData.Filter);
  dialog.setNameFilters(filters);
  // FilterIndex counts from 1. Zero or a number beyond the list leaves the choice of filter to Qt.
  if (mData.FilterIndex > 0 && mData.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[mData.FilterIndex - 1]);
  if (mSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(mData.Flags & OFN_OVERWRITEPROMPT));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((mData.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
  }
  std::string extension = mData.DefExt;
  // Both ".txt" and "txt" give the suffix "txt". An extension with a wildcard is not set, because
  // Qt would append it literally to the typed name.
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  if (!extension.empty() && !IsWildcard(extension))
    dialog.setDefaultSuffix(ToQt(extension));
  if (mData.FileName[0] != '\0') dialog.selectFile(ToQt(mData.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
  mData.SetFileName(FromQt(dialog.selectedFiles().front()).c_str());
  // Back to counting from 1: the first filter gives 1, and a selected filter that is not in the
  // list gives -1 + 1 = 0.
  mData.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (rememberFolder) RememberFolder(mTitle, mData.FileName);
  return IDOK;
}

TFileOpenDialog::TFileOpenDialog(TWindow* parent, TData& data, int, const char* title, TModule*)
    : TOpenSaveDialog(parent, data, title, false) {}

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, int, const char* title, TModule*)
    : TOpenSaveDialog(parent, data, title, true) {}
