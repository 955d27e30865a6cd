// The common file dialogs. TOpenSaveDialog::TData carries the flags, the
// "|"-separated filter ("Training Sets (*.ts)|*.ts|All Files (*.*)|*.*|"),
// the initial directory, the default extension and the file name, which holds
// the chosen file after OK. Execute() returns IDOK or IDCANCEL. A queued
// modal answer (see modal_answer.h) replaces the user.
//
// The open dialog accepts existing files only when OFN_FILEMUSTEXIST is set.
// The save dialog always lets the user name a new file (OFN_FILEMUSTEXIST does
// not apply to saving) and asks before replacing a file only with
// OFN_OVERWRITEPROMPT. A default extension is appended to a name without one,
// unless it is a wildcard such as "*".
//
// A dialog whose data names no initial directory opens in the folder of the
// file last chosen in a dialog of the same title, remembered across runs in
// the user's settings (korvan/korvan.conf in $XDG_CONFIG_HOME or ~/.config).
#pragma once

#include <cstdint>
#include <string>

#include "platform/constants.h"

class TWindow;
class TModule;

class TOpenSaveDialog {
 public:
  class TData {
   public:
    // maxPath 0 takes the default file-name length of 260.
    // A custom filter is not supported; customFilter is accepted and ignored.
    TData(uint32_t flags = 0, const char* filter = nullptr, const char* customFilter = nullptr,
          const char* initialDir = nullptr, const char* defExt = nullptr, int maxPath = 0,
          int filterIndex = 0);
    ~TData();
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    uint32_t Flags;
    uint32_t Error = 0;
    char* FileName;  // MaxPath characters, the chosen file after OK
    std::string Filter;
    int FilterIndex;
    std::string InitialDir;
    std::string DefExt;
    int MaxPath;

    // Sets FileName, cut to MaxPath - 1 characters.
    void SetFileName(const char* name);
  };

  TOpenSaveDialog(TWindow* parent, TData& data, const char* title, bool save);
  virtual ~TOpenSaveDialog() = default;
  int Execute();

 private:
  TWindow* mParent;
  TData& mData;
  std::string mTitle;
  bool mSave;
};

class TFileOpenDialog : public TOpenSaveDialog {
 public:
  // A custom template is not supported; templateId is accepted and ignored.
  TFileOpenDialog(TWindow* parent, TData& data, int templateId = 0, const char* title = nullptr,
                  TModule* module = nullptr);
};

class TFileSaveDialog : public TOpenSaveDialog {
 public:
  TFileSaveDialog(TWindow* parent, TData& data, int templateId = 0, const char* title = nullptr,
                  TModule* module = nullptr);
};
