// Reals in the windows' texts, as printf's "%f" writes them in the C locale:
// six decimals after a decimal point. The application adopts the user's
// locale, whose decimal comma printf would otherwise take.
#pragma once

#include <string>

std::string FixedText(double d);
