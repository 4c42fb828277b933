// The command line, kept for the one question the game asks of it: was it
// started with "-silent" (a relaunch after a restart)?
#pragma once

#include <string>
#include <vector>

class GCommandLine {
 public:
  GCommandLine();
  virtual ~GCommandLine();

  // Keeps argv[1] to argv[argc - 1] in order, each with every blank removed,
  // so "- silent" is kept as "-silent". Replaces what an earlier call kept.
  void Initialise(int argc, const char** argv);
  // True when one kept argument equals the text exactly (case-sensitive).
  bool HasLine(const char* text) const;

  const std::vector<std::string>& GetArguments() const { return arguments_; }

 private:
  std::vector<std::string> arguments_;
};

// The one command line, created on first use.
GCommandLine* GGetCommandLine();
