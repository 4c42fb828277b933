// The mission browser in a window, on missions the tests write into the
// install folder (the built art and strings): the strip's order and the
// first mission shown; nine missions scrolled to the end, the first four
// neither drawn nor clickable; the wheel over the strip and over the
// description; a click on an icon; statistics cut at their rectangle; no
// missions; a first icon without a mission; and Play and the close cross
// with the mode switches they ask for and the mission handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ChromeTestSupport.h"
#include "GEngine.h"
#include "GUIDriver.h"
#include "GUITestSupport.h"
#include "GUI_ButtonTypes.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Host.h"
#include "GUI_Mission.h"
#include "GUI_MissionBrowser.h"
#include "GUI_MissionDetails.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GUI_WindowManager.h"
#include "RecordingPresenter.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "TextEngineUTF8.h"

namespace {

const char kLongDescription[] =
    "A long description that needs its scroll bar. The harbour towns argue with the hill farms, "
    "the hill farms argue with the capital, and the capital argues with itself. Every budget is "
    "a compromise, every compromise a grievance, and every grievance a vote at the next "
    "election. The fishing fleet wants cheaper fuel, the schools want more teachers, the "
    "hospitals want everything, and the treasury wants to be left alone. Meanwhile the weather "
    "turns, the ferries run late, and the newspapers keep count of every promise made and "
    "broken. Somebody has to govern all of this, and from today that somebody is you. Good luck "
    "with the first quarter; the second one is usually worse, and the third one worse again.";

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::vector<int32_t> ShownGUIDs(const GUI_MissionBrowser* browser) {
  std::vector<int32_t> guids;
  for (const GUI_Mission* icon : browser->ShownIcons)
    guids.push_back(icon->PMission ? icon->PMission->GetGUID() : -1);
  return guids;
}

int32_t CurrentGUID(const GUI_MissionBrowser* browser) {
  const SIM_Mission* mission = browser->PDetails->PCurrentMission;
  return mission ? mission->GetGUID() : -1;
}

int32_t Count(const std::string& text, const std::string& what) {
  int32_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class MissionBrowserTest : public chrometest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    SIM_GetMissions()->Clear();
    // A click's sound stays in the playing list however slowly the frames
    // come.
    soundClock_ = std::make_unique<guitest::SoundClockStopped>();
  }
  void TearDown() override {
    soundClock_.reset();
    presenter_.OnSetGameMode = nullptr;
    GUI_GetWindowManager()->Release();
    SIM_GetMissions()->Clear();
    ScreenTest::TearDown();
  }

  // A mission folder of the install folder; folders load in name order.
  void WriteMission(const std::string& folder, int32_t guid,
                    const std::string& description = "A small country.",
                    const std::string& stats = "Capital = Kelvarra\n") {
    ASSERT_TRUE(testsupport::WriteFile(
        install_ / ("data/missions/" + folder + "/" + folder + ".txt"),
        "[config]\nname = " + folder + "\nguiname = Country " + std::to_string(guid) +
            "\ndescription = " + description + "\ndetails_image = mission_ostreval.jpg\nGUID = " +
            std::to_string(guid) + "\n\n[stats]\n" + stats));
  }
  void WriteNine(const std::string& description = "A small country.") {
    for (int32_t guid = 1; guid <= 9; ++guid)
      WriteMission("m" + std::to_string(guid), guid, description);
  }

  // The browser as its mode opens it, after its first frame.
  GUI_MissionBrowser* Open() {
    {
      gltest::ScopedRendererLock hold;
      GUI_MissionBrowser::Create();
    }
    guidrive::Frame();
    return GUI_MissionBrowser::PTheWindow;
  }

  void ClickAt(POINT p) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    guidrive::Frame();
    guidrive::Click();
    guidrive::Frame();
  }

  void WheelAt(POINT p, int32_t steps) {
    ASSERT_TRUE(guidrive::MoveMouse(p.x, p.y));
    guidrive::Frame();
    guidrive::Wheel(steps);
    guidrive::Frame();
  }

  static void ForgetSounds() {
    GUI_GetSounds()->StopAllSounds();
    GUI_GetSounds()->Process();
  }
  bool Playing(const char* sound) const {
    const std::vector<std::string> sounds = PlayingSounds();
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

  simtest::RecordingPresenter presenter_;
  std::unique_ptr<guitest::SoundClockStopped> soundClock_;
};

}  // namespace

// The manager loads the folders in name order (GUIDs 30, 10, 20); the strip
// lists them by GUID and shows the smallest at once, with Play.
TEST_F(MissionBrowserTest, TheStripListsMissionsByGUIDAndShowsTheFirst) {
  WriteMission("a", 30);
  WriteMission("b", 10);
  WriteMission("c", 20);
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(ShownGUIDs(browser), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(CurrentGUID(browser), 10);
  EXPECT_TRUE(browser->PDetails->PPlayButton->BVisible);
  EXPECT_TRUE(browser->PDetails->PPlayButton->BEnabled);
  EXPECT_EQ(browser->PScrollBar->MaxScrollPos, 0) << "three icons fit whole";
  EXPECT_EQ(browser->PDetails->PDescription->Text, "A small country.");
  EXPECT_EQ(Count(ErrorLog(), "-- pm"), 0);
}

// Five icons fit whole, so nine scroll four; at the end the first four are
// no children of the browser (not drawn, not offered the mouse), and a click
// where the first stood reaches the fifth.
TEST_F(MissionBrowserTest, NineMissionsScrollFourAndHideTheOnesBefore) {
  WriteNine();
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->PScrollBar->MaxScrollPos, 4);
  ASSERT_EQ(browser->ShownIcons.size(), 9u);
  const RECT firstPlace = browser->ShownIcons[0]->Rect;

  // The clipped part of the sixth icon takes no click.
  const RECT sixth = browser->ShownIcons[5]->Rect;
  ClickAt({(browser->Places.clip.right + sixth.right) / 2, (sixth.top + sixth.bottom) / 2});
  EXPECT_EQ(CurrentGUID(browser), 1);

  browser->PScrollBar->SetScrollPos(4);
  guidrive::Frame();
  EXPECT_EQ(ShownGUIDs(browser), (std::vector<int32_t>{5, 6, 7, 8, 9}));
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const GUI_Mission* hidden = browser->AllIcons[i].get();
    EXPECT_EQ(hidden->PParent, nullptr);
    EXPECT_EQ(std::count(browser->Children.begin(), browser->Children.end(), hidden), 0);
  }
  ClickAt(Centre(firstPlace));
  EXPECT_EQ(CurrentGUID(browser), 5);
  // Scrolled back, the first is there again.
  browser->PScrollBar->SetScrollPos(0);
  guidrive::Frame();
  ClickAt(Centre(firstPlace));
  EXPECT_EQ(CurrentGUID(browser), 1);
}

// Over the strip a notch moves it one icon, with the scroll sound; over the
// description it scrolls the text and leaves the strip.
TEST_F(MissionBrowserTest, TheWheelMovesTheStripOverItAndTheDescriptionElsewhere) {
  WriteNine(kLongDescription);
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  GUI_TextContainer* description = browser->PDetails->PDescription;
  ASSERT_FALSE(description->BFits) << "the text must need its bar";
  const POINT strip = Centre(browser->ShownIcons[1]->Rect);
  const POINT text = Centre(browser->PDetails->Places.description);
  // clang-format off
  const struct { const char* what; bool overStrip; int32_t steps; int32_t strip; bool textMoved; } kCases[] = {
    //                                   over strip  steps  strip pos  text moved
    {"down over the strip: one icon",    true,       -1,    1,         false},
    {"down again: two",                  true,       -1,    2,         false},
    {"up over the strip: back one",      true,        1,    1,         false},
    {"down over the description",        false,      -1,    1,         true},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ForgetSounds();
    description->PScrollBar->SetScrollPos(0);
    WheelAt(c.overStrip ? strip : text, c.steps);
    EXPECT_EQ(browser->PScrollBar->ScrollPos, c.strip);
    EXPECT_EQ(browser->ShownIcons.front()->PMission->GetGUID(), c.strip + 1);
    EXPECT_EQ(description->PScrollBar->ScrollPos > 0, c.textMoved);
    EXPECT_TRUE(Playing("vq_gui_scroll.ogg"));
  }
}

// A click on an icon shows its mission, puts the description back at its
// top and plays the heavy click; the same icon again does all of it again.
TEST_F(MissionBrowserTest, AClickReplacesTheDetailsResetsTheScrollAndPlaysTheHeavyClick) {
  WriteMission("a", 1, kLongDescription);
  WriteMission("b", 2, std::string("Second. ") + kLongDescription, "Capital = Orrin\n");
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  GUI_TextContainer* description = browser->PDetails->PDescription;
  // clang-format off
  const struct { const char* what; size_t icon; int32_t guid; } kCases[] = {
    {"the second icon",        1, 2},
    {"the same one again",     1, 2},
    {"back to the first",      0, 1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WheelAt(Centre(browser->PDetails->Places.description), -3);
    ASSERT_GT(description->PScrollBar->ScrollPos, 0);
    ForgetSounds();
    ClickAt(Centre(browser->ShownIcons[c.icon]->Rect));
    EXPECT_EQ(CurrentGUID(browser), c.guid);
    EXPECT_EQ(description->Text, browser->PDetails->PCurrentMission->GetDescription());
    EXPECT_EQ(description->PScrollBar->ScrollPos, 0);
    EXPECT_TRUE(Playing("vq_heavy_click.ogg"));
  }
  EXPECT_TRUE(SaveScreen("mission-browser-fixture"));
}

// A statistics list longer than its rectangle shows only the pairs that
// start above the rectangle's bottom; a short one shows whole.
TEST_F(MissionBrowserTest, StatisticsStopWhereTheyPassTheirRectangle) {
  std::string many;
  for (int32_t i = 1; i <= 40; ++i)
    many += "Figure " + std::to_string(i) + " = " + std::to_string(i * 7) + "\n";
  WriteMission("a", 1, "Short.", many);
  WriteMission("b", 2, "Short.", "Capital = Orrin\nPopulation = 2 million\n");
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  const GUI_MissionDetails* details = browser->PDetails;
  const RECT stats = details->Places.stats;
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  const float line = GetTextEngine()->GetWrappedHeight("Figure 1", 260.0f);
  ASSERT_GT(line, 0.0f);

  std::vector<float> tops = details->StatTopsNow();
  ASSERT_FALSE(tops.empty());
  EXPECT_LT(tops.size(), 40u);
  EXPECT_LT(tops.back(), static_cast<float>(stats.bottom)) << "the last drawn starts inside";
  EXPECT_GE(tops.back() + line, static_cast<float>(stats.bottom)) << "the next would not";
  EXPECT_FLOAT_EQ(tops.front(), static_cast<float>(stats.top) - 3.0f);

  ClickAt(Centre(browser->ShownIcons[1]->Rect));
  tops = details->StatTopsNow();
  EXPECT_EQ(tops.size(), 2u);
}

// No missions: no icons, no range, nothing shown, and Play hidden where it
// would stand.
TEST_F(MissionBrowserTest, NoMissionsLeavePlayHidden) {
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->AllIcons.empty());
  EXPECT_EQ(browser->PScrollBar->MaxScrollPos, 0);
  EXPECT_EQ(browser->PDetails->PCurrentMission, nullptr);
  EXPECT_FALSE(browser->PDetails->PPlayButton->BVisible);
  EXPECT_FALSE(browser->PDetails->PPlayButton->BEnabled);
  presenter_.ClearCalls();
  ClickAt(Centre(browser->PDetails->Places.play));
  EXPECT_TRUE(presenter_.Calls().empty());
  EXPECT_EQ(Count(ErrorLog(), "-- pm"), 0) << "no missions is no fault";
}

// An icon without a mission in front: reported once, nothing chosen.
TEST_F(MissionBrowserTest, AFirstIconWithoutAMissionReportsOnceAndChoosesNothing) {
  GUI_MissionBrowser* browser = Open();
  ASSERT_NE(browser, nullptr);
  browser->AllIcons.push_back(std::make_unique<GUI_Mission>(nullptr));
  browser->ShowFirstMission();
  EXPECT_EQ(Count(ErrorLog(), "-- pm"), 1);
  EXPECT_EQ(browser->PDetails->PCurrentMission, nullptr);
  EXPECT_FALSE(browser->PDetails->PPlayButton->BVisible);
  guidrive::Frame();
  EXPECT_EQ(Count(ErrorLog(), "-- pm"), 1) << "a frame reports nothing more";
}

// Play takes the mission before it asks for the customise mode behind a
// transition, then hands it to the customise dialog the switch opened; a
// switch that opened none is reported. The cross goes back to the main
// menu behind a transition.
TEST_F(MissionBrowserTest, PlayHandsTheMissionOnAndTheCrossGoesToTheMenu) {
  WriteMission("a", 30);
  WriteMission("b", 10);
  const std::vector<std::string> kToCustomise = {"InitiateTransition()", "SetGameMode(6)"};
  const std::vector<std::string> kToMenu = {"InitiateTransition()", "SetGameMode(3)"};
  // clang-format off
  const struct { const char* what; bool play; bool switchOpensDialog; std::vector<std::string> calls; int32_t handedGUID; int32_t reports; } kCases[] = {
    //                                       play   opens  calls         handed reports
    {"Play with the dialog opened",          true,  true,  kToCustomise, 10,    0},
    {"Play with no dialog to take it",       true,  false, kToCustomise, -1,    1},
    {"the cross",                            false, true,  kToMenu,      -1,    0},
  };
  // clang-format on
  const std::string kReport = "GUI_CustomiseDialog::PTheWindow";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The switch closes the browser and opens the dialog, as the modes do.
    presenter_.OnSetGameMode = [&](SIM_Presenter::GAMEMODE mode) {
      if (mode != SIM_Presenter::GAMEMODE_CUSTOMISEMISSION) return;
      GUI_MissionBrowser::Close();
      if (c.switchOpensDialog) GUI_CustomiseDialog::Create();
    };
    const int32_t reportsBefore = Count(ErrorLog(), kReport);
    GUI_MissionBrowser* browser = Open();
    ASSERT_NE(browser, nullptr);
    presenter_.ClearCalls();
    ForgetSounds();
    const GUI_MissionDetails* details = browser->PDetails;
    ClickAt(Centre(c.play ? details->Places.play : details->Places.close));
    EXPECT_EQ(presenter_.Calls(), c.calls);
    const GUI_CustomiseDialog* dialog = GUI_CustomiseDialog::PTheWindow;
    EXPECT_EQ(dialog && dialog->PMission ? dialog->PMission->GetGUID() : -1, c.handedGUID);
    EXPECT_EQ(Count(ErrorLog(), kReport) - reportsBefore, c.reports);
    EXPECT_TRUE(Playing(c.play ? "vq_heavy_click.ogg" : "vq_gui_click.ogg"));
    presenter_.OnSetGameMode = nullptr;
    GUI_CustomiseDialog::Close();
    GUI_MissionBrowser::Close();
  }
}

// A second Create leaves one browser, the new one; Close leaves none, and
// the window manager deletes the old one.
TEST_F(MissionBrowserTest, CreateReplacesTheOpenBrowserAndCloseLeavesNone) {
  WriteMission("a", 1);
  GUI_MissionBrowser* first = Open();
  ASSERT_NE(first, nullptr);
  GUI_MissionBrowser* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.size(), 1u);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.back(), second);
  GUI_MissionBrowser::Close();
  EXPECT_EQ(GUI_MissionBrowser::PTheWindow, nullptr);
  EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
}
