/*
 * Holds the program's arguments, stripped of blanks, in one shared object; lookups find nothing
 * until Initialise has run.
 */
#include "GCommandLine.h"

#include "Utils.h"

GCommandLine::GCommandLine() = default;

GCommandLine::~GCommandLine() = default;

void GCommandLine::Initialise(int argc, const char** argv) {
  // Cleared before the null check, so a null argv leaves the list empty.
  arguments_.clear();
  if (!argv) return;
  for (int i = 1; i < argc; ++i) {
    if (argv[i]) arguments_.push_back(StripSpaces(argv[i]));
  }
}

bool GCommandLine::HasLine(const char* text) const {
  if (!text) return false;
  // The text itself is not stripped, so "- silent" never matches.
  for (const std::string& argument : arguments_) {
    if (argument == text) return true;
  }
  return false;
}

GCommandLine* GGetCommandLine() {
  static GCommandLine commandLine;
  return &commandLine;
}
