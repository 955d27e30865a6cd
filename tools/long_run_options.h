// The options of korvan-run for long runs: periodic checkpoints, stop
// criteria and the progress line.
#pragma once

#include <string>
#include <vector>

#include "run_options.h"

enum class OptionRead { NOT_MINE, TAKEN, REFUSED };

// Reads the option at words[i] (and its value, moving i on to it) when it is
// one of the long-run options; REFUSED, with the reason on standard error,
// for a value it cannot take.
OptionRead ReadLongRunOption(const std::vector<std::string>& words, std::size_t& i, Options& rOptions);

// Whether the options read together make a run that can end and write what
// it was asked to; false, with the reason on standard error, if not.
bool LongRunOptionsFit(const Options& options);

// What the usage text says of these options: after its first lines, how
// evaluations are counted; among the options, their lines; at its end, what
// the exit statuses mean.
std::string LongRunUsageHeader();
std::string LongRunUsage();
std::string ExitStatusUsage();
