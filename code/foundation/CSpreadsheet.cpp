#include "CSpreadsheet.h"

#include "GBufferedFile.h"
#include "GDebugEngine.h"

#include <cstring>

std::unique_ptr<CSpreadsheet> CSpreadsheet::Create(const char* path) {
  std::unique_ptr<CSpreadsheet> sheet(new CSpreadsheet());
  if (path == nullptr) return sheet;
  sheet->Path = path;
  if (strlen(path) <= 1) return sheet;

  GBufferedFile file;
  if (!file.Load(path)) {
    GetDebug()->Debug("Failed to find spreadsheet: %s", path);
    return sheet;
  }
  // No line is longer than the file, so a line buffer of the file's size
  // keeps every row whole: a cut row would silently lose its last cells.
  const int lineSize = file.GetSize() + 2;
  std::unique_ptr<char[]> line(new char[lineSize]);
  // Each read takes one line of the file up to its line feed, so counting
  // reads gives the line numbers an editor shows.
  for (int32_t number = 1; !file.end; ++number) {
    line[0] = '\0';
    file.FGets(line.get(), lineSize);
    if (line[0] != '#') continue;
    sheet->Rows.emplace_back(line.get());
    sheet->Lines.push_back(number);
  }
  return sheet;
}
