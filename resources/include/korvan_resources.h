// Korvan's resources: menus 1 (network view), 2 (control panel) and 3,
// "ZOOM_MENU" (heredity windows), dialogs 1, 2 and 3, and the slider thumb.
#pragma once

#include <vector>

#include "platform/resources.h"

const std::vector<TMenuResource>& MenuResources();
const std::vector<TDialogResource>& DialogResources();
const std::vector<TBitmapResource>& BitmapResources();

// Installs the three tables as the program's resources.
void InstallKorvanResources();
