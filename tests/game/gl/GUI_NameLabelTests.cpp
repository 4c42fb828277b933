// A name label on a real window with the real fonts: the line shown for the
// room it has (whole, the name alone giving way, the line itself cut when
// the words around the name do not fit, nothing in no room), never wider
// than its box and cut between characters; and the whole name's tooltip,
// which shows on a cut name only.
#include <memory>
#include <string>

#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_Host.h"
#include "GUI_NameLabel.h"
#include "GUI_Tooltip.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

using guitest::GUIWindowTest;
using guitest::TestWindow;

namespace {

constexpr uint32_t kGrey = 0xFF808080;
const char kTitle[] = "<NAME> is losing faith in you";
const char kWords[] = " is losing faith in you";
// A tooltip shows once the mouse has rested its delay; the wait is for the
// tooltip, bounded by this.
constexpr int32_t kMostFrames = 300;

int32_t Width(const std::string& text) {
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  return GetTextEngine()->GetStringLength(text.c_str(), LibTextEngine::ALIGN_LEFT, false, false);
}

class NameLabelTest : public GUIWindowTest {
 protected:
  // A label in the panel's top-left corner, `width` wide.
  GUI_NameLabel* Label(int32_t width, const std::string& line, const std::string& name) {
    auto* label = new GUI_NameLabel(GUI_Host::FONT_BOLD12, GUI_Host::TextColourBlack, 1);
    label->SetText(line, name);
    label->SetPosition(100.0f, 100.0f, 100.0f + static_cast<float>(width), 120.0f);
    panel_->AddChild(label);
    return label;
  }

  void SetUp() override {
    GUIWindowTest::SetUp();
    if (HasFatalFailure()) return;
    panel_ = new TestWindow("PANEL", {0, 0, 1024, 768}, kGrey);
  }

  TestWindow* panel_ = nullptr;  // the window manager's
};

}  // namespace

TEST_F(NameLabelTest, OnlyTheNameGivesWayAndTheLineStaysInItsBox) {
  const std::string longName = "Emerenziana Poggiovecchio-Łukasz";
  const int32_t words = Width(kWords);
  struct Expect {
    bool cut;
    std::string starts, ends;  // what the shown line begins and ends with
  };
  // clang-format off
  const struct { const char* what; int32_t width; const char* line; std::string name; Expect expect; } kCases[] = {
    //                                               width         line    name        cut    starts          ends
    {"a name that fits shows whole",                  600,         kTitle, "Ada Lovell", {false, "Ada Lovell is", kWords}},
    {"a long name gives way, the words stay",         words + 80,  kTitle, longName,     {true,  "Em",            std::string("...") + kWords}},
    {"a name alone is cut to its box",                90,          "<NAME>", longName,   {true,  "Em",            "..."}},
    {"words wider than the box cut the line",         words / 2,   kTitle, longName,     {true,  "",              "..."}},
    {"no room shows nothing",                         0,           kTitle, longName,     {true,  "",              ""}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_NameLabel* label = Label(c.width, c.line, c.name);
    const std::string shown = label->Shown();
    EXPECT_EQ(label->IsCut(), c.expect.cut) << shown;
    EXPECT_LE(Width(shown), c.width) << shown;
    EXPECT_EQ(shown.compare(0, c.expect.starts.size(), c.expect.starts), 0) << shown;
    ASSERT_GE(shown.size(), c.expect.ends.size()) << shown;
    EXPECT_EQ(shown.substr(shown.size() - c.expect.ends.size()), c.expect.ends) << shown;
    EXPECT_EQ(Utf8CutBytes(shown, shown.size()), shown.size()) << "cut inside a character";
    EXPECT_EQ(label->Tooltip()->Lines.front(), c.name);
  }
}

// Two labels over the same line, one cut and one whole: the mouse rests on
// both, and only the cut one's tooltip comes up.
TEST_F(NameLabelTest, TheWholeNameShowsOnHoverOnlyWhenItWasCut) {
  GUI_NameLabel* cut = Label(90, "<NAME>", "Emerenziana Poggiovecchio");
  GUI_NameLabel* whole = Label(90, "<NAME>", "Ada");
  ASSERT_TRUE(cut->IsCut());
  ASSERT_FALSE(whole->IsCut());
  ASSERT_TRUE(guidrive::MoveMouse(110, 110));
  for (int32_t frame = 0; frame < kMostFrames && !(cut->Tooltip()->Alpha > 0.0f); ++frame)
    guidrive::Frame();
  EXPECT_GT(cut->Tooltip()->Alpha, 0.0f);
  EXPECT_EQ(whole->Tooltip()->Alpha, 0.0f);
  // The label leaves the click and the mouse to its window.
  EXPECT_FALSE(cut->CheckClick(110.0f, 110.0f));
  EXPECT_TRUE(panel_->CheckClick(110.0f, 110.0f));
}
