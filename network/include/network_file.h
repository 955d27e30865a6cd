// The network file (*.net): four consecutive parts, the network section
// (which names the training set), a marker line "#Chromosome#", the
// chromosome in its text form (generation, index, length, genes) and the
// parameter section; a network whose training set was imported from CSV
// has a fifth, the scaling part (scaling_section.h), which files of other
// networks lack.
//
// Reading is all or nothing: the parts go into scratch objects and reach the
// caller's only when every part parsed, the training set loaded and the parts
// fit each other. Writing goes to a temporary file beside the target that
// replaces it only when complete, so a failed save leaves the old file.
#pragma once

#include <string>

#include "chromosome.h"
#include "network.h"
#include "parameter.h"

// Reads pFile into the three. The training set the file names is looked up
// in the file's folder first, then in the working directory. Refused, with
// the reason in rError and the three untouched: a file that cannot be opened
// or is a folder or device; a part that does not parse; a training set that
// does not load or holds no samples; a chromosome with fewer genes or a
// descriptor with fewer parameters than the network has weights. rParam gets
// its own copy of the descriptor and a vector of as many zeros as it declares.
// A CSV training set is imported with the file's scaling part when it has
// one, so that it is scaled as the network was trained on it.
bool ReadNetworkFile(const char* pFile, Network& rNetwork, Chromosome& rChromosome, Parameter& rParam,
                     std::string& rError);

// The name under which a network file written to pFile refers to the training
// set: relative to pFile's folder when the set lies there or below, else its
// absolute path, or the relative way up when only that fits; the network's
// own name when it never loaded one.
// False, with the reason, when the name cannot be read back (longer than the
// section's field holds, or with blanks in it).
bool TrainingSetNameFor(const char* pFile, const Network& network, std::string& rName, std::string& rError);

// Writes the four parts to pFile. The genes are written with enough digits
// to read back exactly. False, with the reason and any old pFile intact, when
// the training set cannot be named or the file cannot be written.
bool WriteNetworkFile(const char* pFile, const Network& network, const Chromosome& chromosome, ParamInfo& info,
                      std::string& rError);
