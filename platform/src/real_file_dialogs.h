// Set by tests (platform/test_access.h) so that a file dialog opens Qt's own
// dialog on a platform without a screen, where a test drives it with
// synthetic input.
#pragma once

bool& FileDialogsOpenWithoutScreen();
