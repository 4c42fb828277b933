// The feature gate: the allowed list of element names and the switched-off
// features, as scripts and the tutorial change them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI_Cursor.h"

namespace {

// A gate of its own for each case; the single one is left alone.
struct Step {
  // The two operations that act on everything, kEnableAll and kClearAllowed, make no use of the
  // name in the step.
  enum Op { kDisable, kEnable, kEnableAll, kAllow, kClearAllowed } op;
  const char* name;
};

}  // namespace

// Each case replays its steps in order on a new gate and then reads all three answers. An empty
// allowed list lets every button through; the first name added shuts out all the others.
TEST(GUI_FeatureManager, ScriptsSteerTheGate) {
  using S = Step;
  // clang-format off
  struct Expect { bool iconsDisabled; bool nextTurnAllowed, policyAllowed; };
  const struct { const char* what; std::vector<Step> steps; Expect expect; } kCases[] = {
    //                                                   steps                                                                  icons  next   policy
    {"a fresh gate allows every button",                {},                                                                    {false, true,  true }},
    {"an allowed list lets only its names react",       {{S::kAllow, "NEXTTURNBUTTON"}},                                        {false, true,  false}},
    {"names are exact, letter case counts",             {{S::kAllow, "nextturnbutton"}},                                        {false, false, false}},
    {"clearing the list frees every button",            {{S::kAllow, "NEXTTURNBUTTON"}, {S::kClearAllowed, ""}},                {false, true,  true }},
    {"two disables, then one enable: enabled",          {{S::kDisable, "ICON_MOUSEOVERS"}, {S::kDisable, "ICON_MOUSEOVERS"},
                                                         {S::kEnable, "ICON_MOUSEOVERS"}},                                      {false, true,  true }},
    {"a disable holds",                                 {{S::kDisable, "ICON_MOUSEOVERS"}},                                     {true,  true,  true }},
    {"enabling another feature leaves it",              {{S::kDisable, "ICON_MOUSEOVERS"}, {S::kEnable, "OTHER"}},              {true,  true,  true }},
    {"EnableAll keeps the allowed list",                {{S::kDisable, "ICON_MOUSEOVERS"}, {S::kAllow, "NEWPOLICYBUTTON"},
                                                         {S::kEnableAll, ""}},                                                  {false, false, true }},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Built inside the loop so that no disabled feature or allowed name carries over into the next
    // case.
    GUI_FeatureManager gate;
    for (const Step& s : c.steps) {
      switch (s.op) {
        case S::kDisable:
          // Disabling is a state and not a count: after two disables, a single enable is enough to
          // bring the feature back.
          gate.SetFeatureEnabled(s.name, false);
          break;
        case S::kEnable:
          gate.SetFeatureEnabled(s.name, true);
          break;
        case S::kEnableAll:
          // This clears the disabled features only. In the last case the list still holds
          // NEWPOLICYBUTTON, so the next-turn button stays refused while the icons are on again.
          gate.EnableAll();
          break;
        case S::kAllow:
          gate.AddAllowedButton(s.name);
          break;
        case S::kClearAllowed:
          gate.ClearAllowedButtons();
          break;
      }
    }
    // Features and buttons are answered from separate states: the case that only disables
    // ICON_MOUSEOVERS still expects both buttons to be allowed, and the cases that only change the
    // list leave the icons enabled.
    EXPECT_EQ(gate.IsDisabled("ICON_MOUSEOVERS"), c.expect.iconsDisabled);
    EXPECT_EQ(gate.IsButtonAllowed("NEXTTURNBUTTON"), c.expect.nextTurnAllowed);
    EXPECT_EQ(gate.IsButtonAllowed("NEWPOLICYBUTTON"), c.expect.policyAllowed);
  }
}
