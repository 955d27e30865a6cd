// TDarrowApp: Korvan's application object. Its main window is the control
// panel; when the configuration cannot be run it shows why and makes no main
// window, so that Run() returns a non-zero status.
#pragma once

#include <string>
#include <utility>

#include "platform/application.h"

inline constexpr const char* kPanelCaption = "Korvan - Neural Network Visualization Tool";
// The program's name, which is also the name of its desktop entry.
inline constexpr const char* kProgramName = "korvan";

class TDarrowApp : public TApplication {
 public:
  // pStartNote, when not empty, tells why the configuration had to be
  // looked for elsewhere; it heads the message box if start-up fails.
  explicit TDarrowApp(std::string configFile = "default.cfg", std::string startNote = "")
      : TApplication(kProgramName, nullptr), mConfigFile(std::move(configFile)), mStartNote(std::move(startNote)) {}
  void InitMainWindow() override;

 private:
  std::string mConfigFile;
  std::string mStartNote;
};

// The program's entry: the command line (see command_line.h), then the panel.
int OwlMain(int argc, char* argv[]);
