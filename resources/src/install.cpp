/*
 * Passes the menu, dialog and bitmap tables by address in one call.
 */
#include "korvan_resources.h"

void InstallKorvanResources() {
  InstallResources({&MenuResources(), &DialogResources(), &BitmapResources()});
}
