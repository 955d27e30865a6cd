// Number conversions of the network's readers. They follow the C
// conversions "%lf" and "%d" (leading white space, then as much of the text as
// forms a number) but always with the C locale's decimal point, whatever
// locale the program runs in.
#pragma once

// False, with value unchanged, when the text does not begin with a number.
bool ParseReal(const char* pText, double& value);
// False, with value unchanged, unless the whole text is one number: "0,5",
// "x" and "1.5abc" are not, although "%lf" would read 0, nothing and 1.5.
bool ParseRealWord(const char* pText, double& value);
// False, with value unchanged, when the text does not begin with a whole
// number or the number does not fit a long.
bool ParseWholeNumber(const char* pText, long& value);
