// The speeches tab's button without a window: the state for the speech's
// price, the player's capital, whether a speech may be given and how many
// soundbytes are ticked, and what each state shows (the label, whether the
// button takes clicks, whether the list hides, the capital icon's alpha);
// the priced label's layout, a long translation cut between characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI_ElectSpeechesTab.h"
#include "Utils.h"

namespace {

using Tab = GUI_ElectSpeechesTab;

}  // namespace

// Lacking capital comes first: a tab that may not speak at all but lacks
// capital shows the capital state. Capital equal to the price is enough.
TEST(SpeechesTabStateTest, TheStateFollowsCapitalTheSpeechAndTheTicks) {
  // clang-format off
  const struct { const char* what; int32_t cost, capital; bool canSpeak; int32_t ticked; Tab::BUTTONSTATUS status; const char* key; bool priced, enabled, hidesList; int32_t alpha; } kCases[] = {
    //                                          cost cap  speak  ticks status                  key                          priced enabled hides  alpha
    {"capital one below the price",             3,   2,   true,  1,  Tab::STATUS_NO_CAPITAL, "ELECT_GIVE_SPEECH_CAPITAL", true,  false,  true,  255},
    {"capital below, and no speech either",     3,   0,   false, 0,  Tab::STATUS_NO_CAPITAL, "ELECT_GIVE_SPEECH_CAPITAL", true,  false,  true,  255},
    {"capital equal, a soundbyte ticked",       3,   3,   true,  1,  Tab::STATUS_READY,      "ELECT_GIVE_SPEECH",         true,  true,   false, 255},
    {"capital equal, nothing ticked",           3,   3,   true,  0,  Tab::STATUS_NOTHING,    "ELECT_GIVE_SPEECH_SELECT",  false, false,  false, 0},
    {"no speech now (given, or too early)",     3,   9,   false, 2,  Tab::STATUS_NO_SPEECH,  "ELECT_GIVE_SPEECH_MADE",    false, false,  true,  0},
    {"four ticked",                             3,   9,   true,  4,  Tab::STATUS_READY,      "ELECT_GIVE_SPEECH",         true,  true,   false, 255},
    {"capital off: 9999 points",                3,   9999, true, 1,  Tab::STATUS_READY,      "ELECT_GIVE_SPEECH",         true,  true,   false, 255},
    {"a free speech with no capital at all",    0,   0,   true,  0,  Tab::STATUS_NOTHING,    "ELECT_GIVE_SPEECH_SELECT",  false, false,  false, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Tab::BUTTONSTATUS status = Tab::StatusFor(c.cost, c.capital, c.canSpeak, c.ticked);
    EXPECT_EQ(status, c.status);
    const Tab::Look look = Tab::LookFor(status);
    EXPECT_STREQ(look.key, c.key);
    EXPECT_EQ(look.priced, c.priced);
    EXPECT_EQ(look.enabled, c.enabled);
    EXPECT_EQ(look.hidesList, c.hidesList);
    EXPECT_EQ(look.iconAlpha, c.alpha);
  }
}

// Three blanks, the price, four blanks: the icon stands in the room after
// it. A translation too long for the label loses its end, whole characters
// only, and never the price.
TEST(SpeechesTabStateTest, ThePricedLabelKeepsItsPrice) {
  EXPECT_EQ(Tab::PricedLabel("Give the speech", 3), "Give the speech   3    ");
  EXPECT_EQ(Tab::PricedLabel("", 0), "   0    ");
  std::string longText;
  for (int k = 0; k < 200; ++k) longText += "\xc3\xa9";  // 400 bytes of two-byte letters
  const std::string label = Tab::PricedLabel(longText, 12);
  EXPECT_LT(label.size(), Tab::kLabelBytes);
  EXPECT_EQ(label.substr(label.size() - 9), "   12    ");
  const std::string text = label.substr(0, label.size() - 9);
  EXPECT_EQ(Utf8CutBytes(text, text.size()), text.size()) << "cut inside a character";
  EXPECT_EQ(text.size() % 2, 0u);
}
