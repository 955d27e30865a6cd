// The texts of the control panel's status labels, built from plain values so
// that the panel, the tests and any other caller format them the same way.
// Every function returns the complete label text; numbers are decimal
// without leading zeros or blanks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "network.h"

// "(mu+lambda)" for plus selection, "(mu,lambda)" for comma selection.
std::string StrategyStaticText(int iMu, int iLambda, bool bPlus);

// "name (2i,1o,4s)": the problem's name, its inputs, outputs and samples.
std::string ProblemStaticText(const char* pName, int iInputs, int iOutputs, int iSamples);
// " (2i,1o,4s)": the part of the problem text after the name.
std::string ProblemShapeText(int iInputs, int iOutputs, int iSamples);

// The text name + shape as it fits into iMaxWidth pixels, measured by
// width: whole when it fits; else the name cut short with "..." and the
// shape kept whole, so the counts stay readable; else the whole text cut
// short; "..." when not even one character fits beside it.
std::string FitProblemText(const std::string& name, const std::string& shape, int iMaxWidth,
                           const std::function<int(const std::string&)>& width);

// The text the network dialog shows for the hidden layers' sizes: one size
// when all hidden layers are equal (-1 without hidden layers), else every
// size joined by ", ".
std::string HiddenNodesPerLayerText(const Network& rNet);

// "Feedforward 1x4": the number of hidden layers and the size of the first
// layer after the inputs (the output layer when there is no hidden layer).
std::string NetworkStaticText(int iHiddenLayers, int iFirstLayerSize);

// The whole 32-bit generation counter; it never wraps to a negative number
// within a run.
std::string GenerationNumStaticText(int64_t iGeneration);

// "NA" before the first completed generation, else the square root of the
// best parent's worth with six decimals.
std::string BestScoreStaticText(int64_t iGeneration, double dBestWorth);
