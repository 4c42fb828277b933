// The button types on a real window, driven by events as a player makes
// them: a text button's label fitted with the text engine's own widths, its
// colours by state, the picture button's two pictures by the pointer, the
// close cross deleting its window whatever the gate says, and the toggle and
// hold buttons. A picture of the buttons goes to screens/.
#include <algorithm>
#include <string>
#include <vector>

#include "APP_Input.h"
#include "ChromeTestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cursor.h"
#include "GUI_Dialog.h"
#include "GUI_GameBackground.h"
#include "GUI_WindowManager.h"
#include "TextEngineUTF8.h"

using chrometest::CellColour;
using chrometest::ChromeTest;
using chrometest::Near;
using chrometest::ScreenTest;
using gltest::Pixel;
using guitest::Journal;
using guitest::TestWindow;

namespace {

constexpr uint32_t kPanel = 0xFF804020;  // (32, 64, 128)
const Pixel kPanelPixel{32, 64, 128, 255};
const Pixel kNormal{200, 40, 40, 255};
const Pixel kLit{40, 200, 40, 255};

std::vector<uintptr_t> gValues;
void Record(uintptr_t value) { gValues.push_back(value); }

bool Playing(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool EndsWithDots(const std::string& text) {
  return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0;
}

class ButtonTypesTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    if (HasFatalFailure()) return;
    gValues.clear();
    ASSERT_TRUE(WriteBitmap("icon_normal.dds", chrometest::SolidDds(kNormal)));
    ASSERT_TRUE(WriteBitmap("icon_lit.dds", chrometest::SolidDds(kLit)));
    Keep("icon_normal.dds");
    Keep("icon_lit.dds");
  }

  // The pointer to (x, y) and a frame, so the buttons have seen it.
  void PointAt(int32_t x, int32_t y) {
    ASSERT_TRUE(guidrive::MoveMouse(x, y));
    guidrive::Frame();
  }

  // A panel filled with the test colour, holding the button.
  TestWindow* Panel(GUI_ButtonBase* button, Journal* journal = nullptr) {
    auto* panel = new TestWindow("PANEL", {50, 50, 700, 500}, kPanel, TestWindow::kPlain, journal);
    panel->AddButton(button);
    return panel;
  }
};

}  // namespace

// A label is shown whole while it is at most the width less 10 pixels, as
// the text engine measures it; nothing shows before the button is placed or
// on a button of 10 pixels or less.
TEST_F(ButtonTypesTest, LabelsAreFittedWithTheTextEnginesWidths) {
  GUI_ButtonText button("Raise the pension age", Record, 1);
  EXPECT_EQ(button.ShownText, "") << "no width yet";
  const int32_t label = button.LabelWidth;
  ASSERT_GT(label, 40);
  EXPECT_EQ(label, button.GetTextWidthPx("Raise the pension age"));

  enum Shown { kWhole, kCut, kNothing };
  // clang-format off
  const struct { const char* what; int32_t width; Shown shown; } kCases[] = {
    {"exactly the width less 10: whole",   label + 10, kWhole  },
    {"one pixel more: cut with dots",      label + 9,  kCut    },
    {"much narrower: cut with dots",       label / 2,  kCut    },
    {"11 pixels: the dots alone",          11,         kCut    },
    {"10 pixels: nothing",                 10,         kNothing},
    {"no width: nothing",                  0,          kNothing},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    button.SetPosition(100.0f, 100.0f, 100.0f + c.width, 130.0f);
    switch (c.shown) {
      case kWhole:
        EXPECT_EQ(button.ShownText, "Raise the pension age");
        EXPECT_EQ(button.ShownWidth, label);
        break;
      case kCut:
        EXPECT_TRUE(EndsWithDots(button.ShownText)) << button.ShownText;
        if (c.width > 40) {
          EXPECT_GT(button.ShownText.size(), 3u);
          EXPECT_LE(button.ShownWidth, c.width - 10) << button.ShownText;
        } else {
          EXPECT_EQ(button.ShownText, "...");
        }
        break;
      case kNothing:
        EXPECT_EQ(button.ShownText, "");
        EXPECT_EQ(button.ShownWidth, 0);
        break;
    }
  }
  // A new text is measured again and fitted to the width in force.
  button.SetPosition(100.0f, 100.0f, 400.0f, 130.0f);
  button.SetRawText("Ban cars");
  EXPECT_EQ(button.ShownText, "Ban cars");
  button.SetRawText("");
  EXPECT_EQ(button.LabelWidth, 0);
  EXPECT_EQ(button.ShownText, "");
}

TEST_F(ButtonTypesTest, TheSuggestedWidthIsTheLabelAndItsRoomUpToTheMost) {
  GUI_ButtonText button("Cancel", Record, 1);
  EXPECT_EQ(button.GetSuggestedWidth(1000), button.LabelWidth + 10);
  // clang-format off
  const struct { int32_t label, suggested; } kCases[] = {{150, 160}, {195, 200}, {0, 10}};
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    button.LabelWidth = c.label;
    EXPECT_EQ(button.GetSuggestedWidth(200), c.suggested);
  }
}

// The first state that applies gives the colours: disabled before the
// pointer, the pointer before the toggle.
TEST_F(ButtonTypesTest, ColoursFollowTheStateInOrder) {
  struct Given {
    bool enabled, toggled, pointed;
  };
  struct Expect {
    LibColor frame;
    uint32_t text;
  };
  const LibColor white{255, 255, 255, 255}, blue{44, 158, 255, 255}, light{149, 206, 255, 255};
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                          enabled toggled pointed   frame  text
    {"plain",                                  {true,  false,  false},  {white, 0xff3d3d3d}},
    {"under the pointer",                      {true,  false,  true },  {blue,  0xffffffff}},
    {"toggled",                                {true,  true,   false},  {light, 0xff3d3d3d}},
    {"toggled under the pointer shows hover",  {true,  true,   true },  {blue,  0xffffffff}},
    {"disabled",                               {false, false,  false},  {white, 0x80808080}},
    {"disabled stays grey under the pointer",  {false, false,  true },  {white, 0x80808080}},
    {"disabled stays grey when toggled",       {false, true,   true },  {white, 0x80808080}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* button = new GUI_ButtonText("", Record, 1);
    button->SetPosition(100.0f, 100.0f, 300.0f, 140.0f);
    button->BEnabled = c.given.enabled;
    button->Toggled = c.given.toggled;
    Panel(button);
    PointAt(c.given.pointed ? 200 : 600, c.given.pointed ? 120 : 400);
    guidrive::Frame();
    EXPECT_EQ(button->TextColour, c.expect.text);
    for (const BaseSprite& slice : button->Frame.Slices)
      EXPECT_EQ(slice.Verts[0].colour, BaseSprite::PackColour(c.expect.frame));
    // The frame's middle cell, tinted.
    const Pixel cell = CellColour(5);
    const Pixel tinted{uint8_t(cell.r * c.expect.frame.r / 255),
                       uint8_t(cell.g * c.expect.frame.g / 255),
                       uint8_t(cell.b * c.expect.frame.b / 255), 255};
    EXPECT_TRUE(Near(At(200, 120), tinted, 1)) << At(200, 120) << " for " << tinted;
    GUI_GetWindowManager()->Release();
  }
}

// The picture follows the pointer's position; a disabled button always
// shows its normal picture in grey at half alpha.
TEST_F(ButtonTypesTest, APictureButtonShowsItsPictureByThePointer) {
  auto* icon = new GUI_IconButton("icon_normal.dds", Record, 1);
  icon->SetHighlightTexture("icon_lit.dds");
  icon->SetPosition(100.0f, 100.0f, 164.0f, 164.0f);
  Panel(icon);
  // Half grey at half alpha over the panel.
  const auto faded = [](uint8_t picture, uint8_t panel) {
    return uint8_t((picture * 128 / 255) * 128 / 255 + panel * 127 / 255);
  };
  const Pixel grey{faded(kNormal.r, 32), faded(kNormal.g, 64), faded(kNormal.b, 128), 255};
  // clang-format off
  const struct { const char* what; bool enabled; int32_t x, y; Pixel seen; } kCases[] = {
    {"the pointer outside: normal",        true,  400, 400, kNormal},
    {"the pointer inside: highlight",      true,  130, 130, kLit   },
    {"at the last pixel inside",           true,  163, 163, kLit   },
    {"disabled, outside: grey",            false, 400, 400, grey   },
    {"disabled, inside: still grey",       false, 130, 130, grey   },
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    icon->BEnabled = c.enabled;
    PointAt(c.x, c.y);
    EXPECT_TRUE(Near(At(110, 110), c.seen, 2)) << At(110, 110) << " for " << c.seen;
    EXPECT_TRUE(Near(At(165, 110), kPanelPixel, 0)) << "nothing outside the button";
  }
  // A name of one character gives no picture.
  GUI_IconButton bare("x", Record, 1);
  EXPECT_EQ(bare.Sprite.Texture.PEntry, nullptr);
  EXPECT_EQ(bare.HighlightSprite.Texture.PEntry, nullptr);
}

// The cross plays its click and deletes its window even where the gate
// refuses every other button; the window is gone before the next frame.
TEST_F(ButtonTypesTest, TheCloseCrossDeletesItsWindowWhateverTheGate) {
  const guitest::SoundClockStopped soundClock;
  Journal journal;
  auto* cross = new GUI_CloseButton();
  cross->SetPosition(600.0f, 60.0f, 664.0f, 124.0f);
  TestWindow* panel = Panel(cross, &journal);
  auto* gated = new GUI_ButtonText("Next turn", Record, 7);
  gated->SetName("NEXTTURNBUTTON");
  gated->SetPosition(100.0f, 100.0f, 300.0f, 140.0f);
  panel->AddButton(gated);
  GUI_GetFeatureManager()->AddAllowedButton("NEWPOLICYBUTTON");

  PointAt(200, 120);
  guidrive::Click();
  EXPECT_TRUE(gValues.empty()) << "the gate refuses the other button";
  EXPECT_FALSE(Playing(PlayingSounds(), "vq_gui_click.ogg"));

  PointAt(630, 90);
  EXPECT_EQ(At(620, 80), CellColour(28)) << "the cross lights under the pointer";
  journal.clear();
  guidrive::Click();
  EXPECT_TRUE(Playing(PlayingSounds(), "vq_gui_click.ogg"));
  EXPECT_EQ(journal, (Journal{"PANEL:click", "PANEL:deleted"}));
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
  guidrive::Frame();
  EXPECT_EQ(At(200, 120), (Pixel{0, 0, 0, 0})) << "nothing is drawn any more";
}

TEST_F(ButtonTypesTest, ACrossWithoutAWindowOnlyReports) {
  GUI_CloseButton cross;
  cross.Click();
  EXPECT_NE(ErrorLog().find("POwner"), std::string::npos) << ErrorLog();
}

TEST_F(ButtonTypesTest, AToggleFlipsItsPictureOnEachClick) {
  auto* toggle = new GUI_ToggleButton("icon_normal.dds", Record, 3);
  toggle->SecondSprite.SetTexture("icon_lit.dds");
  toggle->SetPosition(100.0f, 100.0f, 164.0f, 164.0f);
  Panel(toggle);
  PointAt(130, 130);
  EXPECT_EQ(At(110, 110), kLit) << "not toggled: the second picture";
  guidrive::Click();
  guidrive::Frame();
  EXPECT_TRUE(toggle->BToggled);
  EXPECT_EQ(gValues, std::vector<uintptr_t>{3});
  EXPECT_EQ(At(110, 110), kNormal) << "toggled: the first picture";
  guidrive::Click();
  guidrive::Frame();
  EXPECT_FALSE(toggle->BToggled);
  EXPECT_EQ(At(110, 110), kLit);
  // A disabled toggle is faint.
  toggle->BEnabled = false;
  guidrive::Frame();
  const Pixel faint{uint8_t(40 * 32 / 255 + 32 * 223 / 255),
                    uint8_t(200 * 32 / 255 + 64 * 223 / 255),
                    uint8_t(40 * 32 / 255 + 128 * 223 / 255), 255};
  EXPECT_TRUE(Near(At(110, 110), faint, 2)) << At(110, 110);
}

// The callback runs on the press and in every frame while the button stays
// down with the pointer on the button; leaving stops it for good, until the
// next click.
TEST_F(ButtonTypesTest, AHoldButtonRepeatsWhileHeldOnIt) {
  auto* hold = new GUI_IconHoldButton("icon_normal.dds", Record, 5);
  hold->SetPosition(100.0f, 100.0f, 164.0f, 164.0f);
  Panel(hold);
  PointAt(130, 130);
  guidrive::Press(1);
  EXPECT_EQ(gValues.size(), 1u) << "the click";
  guidrive::Frames(3);
  EXPECT_EQ(gValues.size(), 4u) << "one a frame while held";
  PointAt(400, 400);
  guidrive::Frames(2);
  EXPECT_EQ(gValues.size(), 4u) << "the pointer left";
  PointAt(130, 130);
  guidrive::Frames(2);
  EXPECT_EQ(gValues.size(), 4u) << "coming back does not start it again";
  guidrive::Release(1);
  guidrive::Press(1);
  guidrive::Frame();
  EXPECT_EQ(gValues.size(), 6u) << "a new click starts it again";
  guidrive::Release(1);
  guidrive::Frames(2);
  EXPECT_EQ(gValues.size(), 6u) << "letting go stops it";

  // A refused click does not hold either.
  GUI_GetFeatureManager()->AddAllowedButton("SOMETHINGELSE");
  guidrive::Press(1);
  guidrive::Frames(2);
  EXPECT_EQ(gValues.size(), 6u);
  guidrive::Release(1);
}

TEST_F(ScreenTest, PictureOfButtons) {
  GUI_Dialog* panel = nullptr;
  {
    gltest::ScopedRendererLock hold;
    panel = new GUI_Dialog(true);
    panel->SetPosition(112.0f, 134.0f, 912.0f, 634.0f);
    panel->SetRawTitle("Buttons");
    const char* labels[] = {"Plain", "Under the pointer", "Toggled", "Disabled",
                            "A label much too long for its button"};
    for (int i = 0; i < 5; ++i) {
      auto* button = new GUI_ButtonText("", Record, i);
      button->SetPosition(160.0f, 220.0f + 60.0f * i, 400.0f, 250.0f + 60.0f * i);
      button->SetRawText(labels[i]);
      button->Toggled = i == 2;
      button->BEnabled = i != 3;
      panel->AddButton(button);
    }
    auto* tab = new GUI_ButtonText("", Record, 9);
    tab->SetRawText("Tab");
    tab->SetPosition(460.0f, 220.0f, 460.0f + tab->GetSuggestedWidth(200), 250.0f);
    panel->AddButton(tab);
    auto* cross = new GUI_CloseButton();
    cross->SetPosition(460.0f, 300.0f, 524.0f, 364.0f);
    panel->AddButton(cross);
  }
  ASSERT_TRUE(guidrive::MoveMouse(280, 295));
  guidrive::Frames(2, {[] { GUI_GetGameBackground()->Draw(); }, false, nullptr});
  EXPECT_TRUE(SaveScreen("gui-buttons"));
}
