// Korvan's application object and entry function.
#include "darrow_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "command_line.h"
#include "formats_reference.h"
#include "main_window.h"
#include "user_config.h"

namespace {

// The running program's own file, for the examples installed beside it.
std::filesystem::path ProgramFile(const char* pArgv0) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute(pArgv0, error);
  return program;
}

}  // namespace

void TDarrowApp::InitMainWindow() {
  auto* pPanel = new TESMainWindow(kPanelCaption, mConfigFile.c_str());
  if (!pPanel->ConfigUsable()) {
    // The program was perhaps started from a desktop menu, where standard
    // error is not seen: say it in a box too.
    std::string text = WithFormatsReference(pPanel->ConfigDiagnostics());
    if (!mStartNote.empty()) text = mStartNote + "\n" + text;
    pPanel->MessageBox(text.c_str(), "Korvan cannot start", MB_OK | MB_ICONSTOP);
    delete pPanel;
    return;
  }
  pPanel->RestorePace();
  pPanel->RestoreThreads();
  SetMainWindow(pPanel);
}

int OwlMain(int argc, char* argv[]) {
  const KorvanCommandLine line = ParseKorvanCommandLine(argc, argv);
  switch (line.action) {
    case KorvanCommandLine::Action::HELP:
      std::cout << KorvanUsage();
      return 0;
    case KorvanCommandLine::Action::VERSION:
      std::cout << KorvanVersion();
      return 0;
    case KorvanCommandLine::Action::WRONG:
      std::cerr << "korvan: " << line.error << "\n" << KorvanUsage();
      return 2;
    case KorvanCommandLine::Action::RUN:
      break;
  }
  const ConfigChoice choice =
      ChooseConfigFile(line.configFile, UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                       ExamplesFolderFor(ProgramFile(argc > 0 ? argv[0] : "korvan")));
  if (!choice.error.empty()) std::cerr << "korvan: " << choice.error << "\n";
  TDarrowApp app(choice.file, choice.error);
  return app.Run();
}
