// The korvan program: the control panel on default.cfg in the working
// directory. Exits with 0 when the panel was closed, 1 when the
// configuration could not be run.
#include "darrow_app.h"

int main(int argc, char* argv[]) { return OwlMain(argc, argv); }
