#include "CSpreadsheet.h"

#include <cstring>

#include "GBufferedFile.h"
#include "GDebugEngine.h"

std::unique_ptr<CSpreadsheet> CSpreadsheet::Create(const char* path) {
  std::unique_ptr<CSpreadsheet> sheet(new CSpreadsheet());
  if (path == nullptr || strlen(path) <= 1) return sheet;

  GBufferedFile file;
  if (!file.Load(path)) {
    GetDebug()->Debug("Failed to find spreadsheet: %s", path);
    return sheet;
  }
  // No line is longer than the file, so a line buffer of the file's size
  // keeps every row whole: a cut row would silently lose its last cells.
  const int lineSize = file.GetSize() + 2;
  std::unique_ptr<char[]> line(new char[lineSize]);
  while (!file.end) {
    line[0] = '\0';
    file.FGets(line.get(), lineSize);
    if (line[0] == '#') sheet->Rows.emplace_back(line.get());
  }
  return sheet;
}
