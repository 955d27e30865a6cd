// The user's remembered choices (a pace, a plot's axes, a colour scale): short
// texts under slash-separated keys such as "Plot/GenerationAxis", kept in the
// user's settings file (korvan/korvan.conf in $XDG_CONFIG_HOME or ~/.config),
// which the file dialogs' remembered folders share.
//
// A key that was never written, or whose file cannot be read, gives the
// fallback; a write that cannot be stored is lost without a word, since a
// forgotten choice costs the user one click.
#pragma once

#include <string>

std::string ReadSetting(const char *key, const std::string &fallback);
void WriteSetting(const char *key, const std::string &value);
