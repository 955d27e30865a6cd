// Parsing of the korvan program's command line.
#include "command_line.h"

// Reads the options from left to right and returns at the first help, version or wrong option, so
// what follows it is not looked at. When --config is repeated, the last file wins.
KorvanCommandLine ParseKorvanCommandLine(int argc, const char* const argv[]) {
  KorvanCommandLine line;
  for (int i = 1; i < argc; i++) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      line.action = KorvanCommandLine::Action::HELP;
      return line;
    }
    if (option == "--version") {
      line.action = KorvanCommandLine::Action::VERSION;
      return line;
    }
    // An empty file name is refused like a missing one, because an empty configFile means that the
    // option was not given. The next argument is taken as the name even if it starts with dashes.
    if (option == "--config" && i + 1 < argc && argv[i + 1][0] != '\0') {
      line.configFile = argv[++i];
    } else {
      line.action = KorvanCommandLine::Action::WRONG;
      line.error = option == "--config" ? "--config needs a file name" : "unknown option: " + option;
      return line;
    }
  }
  return line;
}

std::string KorvanUsage() {
  return "usage: korvan [--config FILE]\n"
         "  --config FILE  the configuration to start from; without it, default.cfg in the\n"
         "                 working directory, else $XDG_CONFIG_HOME/korvan/default.cfg\n"
         "                 (~/.config/korvan/default.cfg), made from the examples on first use\n"
         "  --help         print this text\n"
         "  --version      print the version\n";
}

std::string KorvanVersion() { return std::string("korvan ") + KORVAN_VERSION + "\n"; }
