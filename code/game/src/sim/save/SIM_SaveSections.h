// The sections of a saved game, in file order. One table drives the writer,
// the reader (with the debug line written before each section is read) and
// the check a file passes before it may replace the running game.
#pragma once

#include <cstddef>

class SIM_SaveGame;
class SIM_LoadGame;

struct SIM_SaveSection {
  // The section's first top-level tag.
  const char* tag;
  // A required section must stand in the file, after the required sections
  // before it; an optional one may be absent (the campaign's sections, and
  // the ones older saves lack).
  bool required;
  // Written to the debug log before the section is read; null for a section
  // the load does not read (the header).
  const char* loadDebugLine;
  void (SIM_SaveGame::*save)();
  void (SIM_LoadGame::*load)();
};

// The sections in file order; "</xml>" follows the last.
const SIM_SaveSection* SIM_SaveSections(size_t* count);
