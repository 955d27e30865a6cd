/*
 * Reads and checks a whole CSV file just to list its column names; names is assigned last, so a
 * failure leaves the caller's list as it was.
 */
#include "csv_columns.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "csv_table.h"

bool ReadCsvColumnNames(const std::string& path, std::vector<std::string>& names, std::string& error) {
  std::error_code status;
  std::ifstream file;
  // A folder or a device is not opened.
  if (std::filesystem::is_regular_file(path, status)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    error = "the file cannot be opened";
    return false;
  }
  CsvTable table;
  if (!ReadCsvTable(file, table, error)) return false;
  names = table.names;
  return true;
}
