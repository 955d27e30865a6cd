// The korvan program: the control panel (see command_line.h for its
// options). Exits with 0 when the panel was closed, 1 when the configuration
// could not be run, 2 for a wrong command line.
#include "darrow_app.h"

int main(int argc, char* argv[]) { return OwlMain(argc, argv); }
