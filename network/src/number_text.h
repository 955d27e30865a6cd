// Number conversions of the network's readers. They follow the C
// conversions "%lf" and "%d" (leading white space, then as much of the text as
// forms a number) but always with the C locale's decimal point, whatever
// locale the program runs in.
#pragma once

#include <istream>
#include <string>

// False, with value unchanged, when the text does not begin with a number.
bool ParseReal(const char* pText, double& value);
// False, with value unchanged, when the text does not begin with a whole
// number or the number does not fit a long.
bool ParseWholeNumber(const char* pText, long& value);

// Reads the next word: a run of characters other than white space. At most
// maxLength characters are kept; the rest of a longer word is consumed and
// tooLong is set. Returns false (and fails the stream) when no word is left
// or reading fails (badbit, as for a folder opened as a file).
bool ReadWord(std::istream& stream, std::string& word, bool& tooLong, std::size_t maxLength);
