// The columns of a CSV file as the import sees them, for a person to choose
// the targets from before the import: the header's names, or the column
// numbers from 1 when the file has no header row.
#pragma once

#include <string>
#include <vector>

// False, with the reason (naming the line where the text is at fault), when
// the file cannot be opened or its text is not CSV the import can read.
bool ReadCsvColumnNames(const std::string& path, std::vector<std::string>& names, std::string& error);
