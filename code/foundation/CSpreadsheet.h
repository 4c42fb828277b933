// A data table read as rows: only the lines of the file that begin with "#"
// count; headers, notes and empty lines are skipped. Each row is then split
// with CSV, usually skipping its leading "#" cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSpreadsheet {
 public:
  // Never null. The file may be a member of a mod archive. A missing file
  // gives no rows and the debug line "Failed to find spreadsheet: <path>";
  // a path of at most one character gives no rows silently.
  static std::unique_ptr<CSpreadsheet> Create(const char* path);

  // Every line that began with "#", "#" included, without its line end, in
  // file order.
  std::vector<std::string> Rows;
  // The line of the file (counted from 1, every line counted) each row came
  // from, parallel to Rows, so a loader can name the row it reports on:
  //   GContentScope where(sheet->Path, sheet->Lines[i]);
  std::vector<int32_t> Lines;
  // The path the sheet was read from, as given ("" for none).
  std::string Path;
};
