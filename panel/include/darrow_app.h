// TDarrowApp: Korvan's application object. Its main window is the control
// panel; when the configuration cannot be run it shows why and makes no main
// window, so that Run() returns a non-zero status.
#pragma once

#include "platform/application.h"

inline constexpr const char* kPanelCaption = "Korvan - Neural Network Visualization Tool";

class TDarrowApp : public TApplication {
 public:
  TDarrowApp() : TApplication(nullptr, nullptr) {}
  void InitMainWindow() override;
};

// The program's entry; the arguments are not used.
int OwlMain(int argc, char* argv[]);
