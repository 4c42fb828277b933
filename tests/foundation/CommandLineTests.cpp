// The command line keeps its arguments without blanks and answers exact,
// case-sensitive questions.
#include "GCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, KeepsArgumentsWithoutBlanksAndMatchesExactly) {
  const char* argv[] = {"velmorant3", "- silent", "--extra arg"};
  GCommandLine line;
  line.Initialise(3, argv);
  // The program name in the first slot is not kept, and blanks inside an argument go too, so "-
  // silent" is stored as "-silent".
  EXPECT_EQ(line.GetArguments(), (std::vector<std::string>{"-silent", "--extraarg"}));
  struct Case {
    const char* text;
    bool found;
  };
  // Only the stored side loses its blanks: asking for "- silent" finds nothing although that was
  // the argument given.
  const Case cases[] = {{"-silent", true},     {"-SILENT", false}, {"- silent", false},
                        {"velmorant3", false}, {"", false},        {"--extraarg", true}};
  for (const Case& c : cases) EXPECT_EQ(line.HasLine(c.text), c.found) << c.text;
  EXPECT_FALSE(line.HasLine(nullptr));
}

TEST(CommandLine, TheSharedLineStartsEmptyAndIsReplacedByInitialise) {
  GCommandLine* line = GGetCommandLine();
  EXPECT_EQ(line, GGetCommandLine());
  // Holds only while nothing earlier in this process has initialised the shared line.
  EXPECT_FALSE(line->HasLine("-silent"));
  const char* first[] = {"velmorant3", "-silent"};
  line->Initialise(2, first);
  EXPECT_TRUE(line->HasLine("-silent"));
  const char* second[] = {"velmorant3"};
  // A count of one leaves no arguments, so "-silent" must be gone rather than added to.
  line->Initialise(1, second);
  EXPECT_FALSE(line->HasLine("-silent"));
}

}  // namespace
