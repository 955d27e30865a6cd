// The network section: the last section of default.cfg and the first part of
// a network file (*.net). The reader consumes exactly the section's words, so
// a caller can go on reading whatever follows it on the same stream.
#pragma once

#include <iostream>
#include <string>

#include "network.h"

// Reads a section into nn and loads the training set it names; load status
// true when both succeeded. On the first failing check a message goes to
// std::cerr and reading stops: what was read before stays in nn (the layer
// count from the hidden-layer count on), the load status becomes false.
// Refused besides the keyword checks: input that ends before the section
// word, a hidden-layer count or layer size that is not a whole number or lies
// outside the limits of network_limits.h, and a training-file name longer
// than kMaxTrainingFileNameLength characters. A message quotes at most the
// first 40 characters of the word at fault, anything unprintable as '?'.
std::istream& operator>>(std::istream& stream, Network& nn);

// As operator>>, with a relative training-file name looked up in folder
// first and, when no file of that name is there, as it stands. Its messages
// and those of the training-set load (warnings included) go to diag.
std::istream& ReadNetworkSection(std::istream& stream, Network& nn, const std::string& folder,
                                 std::ostream& diag = std::cerr);

// The section's words alone: nn takes them as ReadNetworkSection reads
// them, but the training set is not loaded; its name, looked up in folder
// as there, goes to rTrainingPath. False (load status false) after the
// first failing check, with its message on diag.
bool ReadNetworkDescription(std::istream& stream, Network& nn, const std::string& folder,
                            std::string& rTrainingPath, std::ostream& diag);

// Writes the section with six significant digits and the C locale, whatever
// the stream's settings (which are restored). A network without hidden
// layers is written without the empty "Hidden" line, so that it reads back;
// one without a training-file name names the file "<none>". A network with
// fewer than two layers or a layer without activation is not written: the
// stream's failbit is set.
std::ostream& operator<<(std::ostream& stream, const Network& nn);
