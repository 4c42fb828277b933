// The in-game options in the real shell and a real window, over the map of
// the default game, driven by a player's keys and clicks: opened by Escape
// and by the control panel's options button through the opener table's
// entry, closed by a second Escape; each volume slider dragged to its end
// changing its option and the music's gain at once while "config.txt"
// keeps the old value; Quit back to the main menu with the game let go and
// nothing saved; Save opening the save dialog. Picture:
// screens/ingame-options.png.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "APP_Game.h"
#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ControlPanel.h"
#include "GUI_Host.h"
#include "GUI_InGameOptions.h"
#include "GUI_NextTurn.h"
#include "GUI_OptionsSlider.h"
#include "GUI_SaveGame.h"
#include "GUI_Sounds.h"
#include "GUI_TextEditWindow.h"
#include "GUI_TopStrip.h"
#include "GUI_WindowManager.h"
#include "OAL_SoundKit.h"
#include "SIM_Presenter.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "TestSupport.h"
#include "WindowedGame.h"

namespace {

using headless::WindowedGame;
using O = GUI_InGameOptions;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

float MusicGain() {
  ALfloat value = -1.0f;
  alGetSourcef(OAL_Source_GetALSource(GUI_GetSounds()->GetMusicSource()), AL_GAIN, &value);
  return value;
}

// The value text of a line "key = value" of the options file.
std::string OptionText(const std::string& file, const std::string& key) {
  const std::string start = "\n" + key + " = ";
  const size_t at = file.find(start);
  if (at == std::string::npos) return "(missing)";
  const size_t from = at + start.size();
  return file.substr(from, file.find('\n', from) - from);
}

class InGameOptionsTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    WindowedGame::ResetCaches();
    game_ = std::make_unique<WindowedGame>(false);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    GUI_NextTurn::Close();
    game_->SettleTransition();
    ASSERT_TRUE(GUI_Host::HasOpener(GUI_Host::OPENER_INGAMEOPTIONS));
    ASSERT_TRUE(guidrive::MoveMouse(5, game_->Height() - 5));
    game_->Frame(2);
  }
  void TearDown() override {
    O::Close();
    GUI_SaveGame::Close();
    if (game_) game_->Frame(2);
    game_.reset();
    GUI_Host::ClearOpeners();
    WindowedGame::ResetCaches();
    EngineStartTest::TearDown();
  }

  void ClickAt(POINT at) {
    ASSERT_TRUE(guidrive::MoveMouse(at.x, at.y));
    game_->Frame(2);
    guidrive::Click();
    game_->Frame();
  }
  O* OpenByEscape() {
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    return O::PTheWindow;
  }
  O* OpenFromThePanel() {
    const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    if (!strip || !strip->PControlPanel) return nullptr;
    ClickAt(Centre(strip->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_OPTIONS]->Rect));
    game_->Frame();
    return O::PTheWindow;
  }
  std::string Config() const { return testsupport::ReadFile(game_->UserFolder() + "/config.txt"); }

  std::unique_ptr<WindowedGame> game_;
};

}  // namespace

// Both ways in open the same dialog, centred, 500 x 410, over the map; a
// second Escape closes it, and the map stays.
TEST_F(InGameOptionsTest, EscapeAndTheControlPanelOpenItAndEscapeClosesIt) {
  // clang-format off
  const struct { const char* what; bool byEscape; } kWays[] = {
    {"Escape on the map",               true},
    {"the control panel's options",     false},
  };
  // clang-format on
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.what);
    GTranslation::ForgetMissingKeys();
    const O* dialog = way.byEscape ? OpenByEscape() : OpenFromThePanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GUI_GetWindowManager()->Windows.back(), dialog);
    EXPECT_EQ(dialog->Width, 500);
    EXPECT_EQ(dialog->Height, 410);
    EXPECT_EQ(dialog->Rect.left, (game_->Width() - 500) / 2);
    EXPECT_EQ(dialog->Rect.top, (game_->Height() - 410) / 2);
    EXPECT_EQ(dialog->Title, GTranslation::GetString("GUI_INGAMEOPTIONS_TITLE"));
    // The buttons and sliders stand inside the frame, none over another.
    std::vector<RECT> placed = {dialog->PQuitButton->Rect, dialog->PSaveButton->Rect};
    for (const GUI_OptionsSlider* slider : dialog->PSliders) placed.push_back(slider->Rect);
    for (size_t i = 0; i < placed.size(); ++i) {
      const RECT& a = placed[i];
      EXPECT_TRUE(a.left >= dialog->Rect.left && a.right <= dialog->Rect.right &&
                  a.top >= dialog->Rect.top && a.bottom <= dialog->Rect.bottom)
          << i;
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const RECT& b = placed[j];
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
            << i << " over " << j;
      }
    }
    game_->Frame(2);
    EXPECT_EQ(GTranslation::GetMissingKeys(), std::vector<std::string>{});
    if (&way == &kWays[0]) {
      EXPECT_TRUE(game_->SavePicture("ingame-options", game_->Look()));
    }
    game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
    game_->Frame();
    EXPECT_EQ(O::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
  }
}

// Each slider dragged past its track's end: its option is 1 at once and the
// music's gain follows before the button is let go (music x master); the
// other volumes stay, and the options file keeps the old value.
TEST_F(InGameOptionsTest, EachSliderMovesItsVolumeAtOnceAndTheFileKeepsTheOld) {
  // clang-format off
  const struct { const char* what; O::SLIDER slider; float gain; } kCases[] = {
    //                           slider            music x master after
    {"the effects",              O::SLIDER_SFX,    0.25f * 0.8f},
    {"the music",                O::SLIDER_MUSIC,  1.0f * 0.8f},
    {"the master volume",        O::SLIDER_MASTER, 0.25f * 1.0f},
  };
  // clang-format on
  GUI_GetSounds()->StartMusic("vq_theme.ogg", false, true);
  ASSERT_TRUE(GUI_GetSounds()->IsMusicLoaded());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const float before[O::kSliderCount] = {0.5f, 0.25f, 0.8f};
    for (int32_t i = 0; i < O::kSliderCount; ++i)
      GetSettings()->SetOption(O::kSliderKeys[i], before[i]);
    ASSERT_TRUE(GetSettings()->SaveOptions());
    GUI_GetSounds()->UpdateVolumes();
    EXPECT_NEAR(MusicGain(), 0.2f, 1e-4f);
    const O* dialog = OpenByEscape();
    ASSERT_NE(dialog, nullptr);
    const std::string stored = OptionText(Config(), O::kSliderKeys[c.slider]);
    GUI_OptionsSlider* slider = dialog->PSliders[c.slider];
    EXPECT_FLOAT_EQ(slider->Value, before[c.slider]);
    ASSERT_TRUE(guidrive::MoveMouse(static_cast<int32_t>(slider->Knob.GetCenterX()),
                                    static_cast<int32_t>(slider->Knob.GetCenterY())));
    game_->Frame();
    guidrive::Press(SDL_BUTTON_LEFT);
    game_->Frame();
    ASSERT_TRUE(slider->BDragging);
    ASSERT_TRUE(
        guidrive::MoveMouse(game_->Width() - 2, static_cast<int32_t>(slider->Knob.GetCenterY())));
    game_->Frame();
    EXPECT_EQ(GetSettings()->GetOption(O::kSliderKeys[c.slider]), 1.0f);
    EXPECT_NEAR(MusicGain(), c.gain, 1e-4f);
    guidrive::Release(SDL_BUTTON_LEFT);
    game_->Frame();
    for (int32_t i = 0; i < O::kSliderCount; ++i) {
      if (i == c.slider) continue;
      EXPECT_EQ(GetSettings()->GetOption(O::kSliderKeys[i]), before[i]) << i;
    }
    EXPECT_EQ(OptionText(Config(), O::kSliderKeys[c.slider]), stored);
    O::Close();
    game_->Frame();
    EXPECT_EQ(OptionText(Config(), O::kSliderKeys[c.slider]), stored);
  }
  GUI_GetSounds()->StopMusic();
}

// Quit: the main menu, no game in memory, nothing written to the saves
// folder, no question asked.
TEST_F(InGameOptionsTest, QuitReturnsToTheMainMenuWithTheGameLetGoAndNothingSaved) {
  const std::string saves = SIM_SaveGame::SaveFolder();
  std::filesystem::create_directories(saves);
  const O* dialog = OpenByEscape();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(SIM_GetSimulation()->IsInitialised());
  ClickAt(Centre(dialog->PQuitButton->Rect));
  game_->SettleTransition();
  EXPECT_EQ(O::PTheWindow, nullptr);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
  EXPECT_FALSE(SIM_GetSimulation()->IsInitialised());
  EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
  EXPECT_TRUE(std::filesystem::is_empty(saves));
  game_->Frame(2);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_MAINMENU);
}

// Save: the options go and the save dialog opens in their place, its field
// holding the keyboard.
TEST_F(InGameOptionsTest, SaveOpensTheSaveDialogInItsPlace) {
  const O* dialog = OpenFromThePanel();
  ASSERT_NE(dialog, nullptr);
  ClickAt(Centre(dialog->PSaveButton->Rect));
  EXPECT_EQ(O::PTheWindow, nullptr);
  const GUI_SaveGame* save = GUI_SaveGame::PTheWindow;
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(GUI_GetHost()->GetKeyboardHandler(), save->PNameField);
  game_->Frame(2);
  EXPECT_EQ(GUI_GetWindowManager()->Windows.back(), save);
  EXPECT_EQ(GetGame()->ModeId(), SIM_Presenter::GAMEMODE_GAME);
}
