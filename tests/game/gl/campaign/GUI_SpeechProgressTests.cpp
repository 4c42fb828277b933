// The speech reception in the real shell, on the shipped default game with
// its campaign add-on, played to a turn where a speech may be given: the
// model gives the speech of the chosen soundbytes as the speeches tab does,
// the reception opens over the map and plays out on a clock stepped at 60
// frames a second. The worm is revealed from the left, the crowd's gains
// follow it, the effects show and Continue works at the end. The pictures
// go to screens/speech-reception.png (mid-speech) and
// screens/speech-effects.png (at the end).
#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "GLTestSupport.h"
#include "GSettings.h"
#include "GTranslation.h"
#include "GUIDriver.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicySliderManager.h"
#include "GUI_SoundByte.h"
#include "GUI_Sounds.h"
#include "GUI_SpeechEffects.h"
#include "GUI_SpeechProgress.h"
#include "GUI_SpeechWorm.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialWindow.h"
#include "GUI_WindowManager.h"
#include "OAL_SoundKit.h"
#include "PlatformCore.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_GameState.h"
#include "SIM_SimulationConfig.h"
#include "SIM_SpeechManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "TestSupport.h"
#include "TextEngineUTF8.h"
#include "WindowedGame.h"

namespace {

using gltest::Pixel;
using R = GUI_SpeechProgress;
using W = GUI_SpeechWorm;

constexpr double kFrameMs = 1000.0 / 60.0;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool IsWorm(const Pixel& p) { return p.r > 200 && p.g < 90 && p.b < 90; }

float ALGainOf(int32_t handle) {
  ALfloat gain = -1.0f;
  alGetSourcef(OAL_Source_GetALSource(handle), AL_GAIN, &gain);
  return gain;
}

// The chart's points as the speech predicts them, worked out the plain way:
// each soundbyte's point is the mean clamped approval after it and every
// soundbyte before it, less the mean approval.
std::vector<double> Expected(const std::vector<SIM_Soundbyte*>& chosen, float factor) {
  const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->GetVoters();
  double base = 0.0;
  for (const SIM_Voter* v : voters) base += v->GetValue();
  base /= static_cast<double>(voters.size());
  std::vector<double> points;
  for (size_t k = 0; k < chosen.size(); ++k) {
    double sum = 0.0;
    for (const SIM_Voter* v : voters) {
      double r = v->GetValue();
      for (size_t j = 0; j <= k; ++j) {
        const SIM_Soundbyte* s = chosen[j];
        if (s->opposite) r -= v->GetMembership(s->opposite) * s->oppositeEffect * factor;
        if (s->group) r += v->GetMembership(s->group) * s->effect * factor;
      }
      sum += std::max(-1.0, std::min(1.0, r));
    }
    points.push_back(sum / static_cast<double>(voters.size()) - base);
  }
  return points;
}

// The shell started windowed with the shipped campaign add-on on; the
// default game played until a speech may be given.
class SpeechReceptionTest : public gltest::EngineStartTest {
 protected:
  void SetUp() override {
    EngineStartTest::SetUp();
    if (HasFatalFailure()) return;
    ResetCaches();
    game_ = std::make_unique<headless::WindowedGame>(true, /*shippedCampaign=*/true);
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->NewDefaultGame());
    ASSERT_TRUE(SIM_GameState::IsCampaignOn());
    // The turns of the term before the campaign are played as one: the
    // election is brought to the last turn without speeches, then a turn
    // is played into the campaign.
    SIM_ElectionManager* elections = SIM_GetElections();
    elections->SetTurnsUntilElection(
        std::min(elections->GetTurnsUntilElection(), SIM_SpeechManager::kSpeechTurns));
    ASSERT_TRUE(game_->NextTurn());
    GUI_NextTurn::Close();
    game_->Frame(2);
    ASSERT_TRUE(SIM_GetSpeechManager()->CanSpeak());
    SIM_SpeechManager* speeches = SIM_GetSpeechManager();
    if (speeches->GetSoundbytes().empty()) speeches->GenerateSoundbytes();
    ASSERT_GE(speeches->GetSoundbytes().size(), 4u);
  }
  void TearDown() override {
    R::Close();
    if (game_) game_->Frame();
    SetClockSource(nullptr);
    if (SIM_SpeechManager* speeches = SIM_GetSpeechManager()) speeches->Chosen().clear();
    game_.reset();
    ResetCaches();
    EngineStartTest::TearDown();
  }
  static void ResetCaches() {
    GUI_GetPolicySliders()->ClearSliderConfigs();
    SIM_GetAchievements()->Release();
    GTranslation::Close();
    SIM_GetSimConfig()->Reset();
  }

  // The first n soundbytes of the offer, given as a speech; then the
  // reception, on the stepped clock.
  R* GiveSpeech(size_t n) {
    SIM_SpeechManager* speeches = SIM_GetSpeechManager();
    speeches->Chosen().clear();
    for (size_t k = 0; k < n; ++k) speeches->Chosen().push_back(speeches->GetSoundbytes()[k].get());
    chosen_ = speeches->Chosen();
    speeches->GiveSpeech();
    SetClockSource(&clock_);
    R::Create();
    return R::PTheWindow;
  }
  void Step(int32_t frames = 1, double ms = kFrameMs) {
    for (int32_t f = 0; f < frames; ++f) {
      clock_.AdvanceMs(ms);
      game_->Frame();
    }
  }
  Pixel At(const std::vector<Pixel>& screen, int32_t x, int32_t y) const {
    return screen[static_cast<size_t>(y) * game_->Width() + x];
  }
  // Worm pixels in the chart's columns [from, to).
  int32_t WormPixels(const std::vector<Pixel>& screen, const RECT& c, int32_t from,
                     int32_t to) const {
    int32_t n = 0;
    for (int32_t y = c.top + 1; y < c.bottom; ++y)
      for (int32_t x = std::max(from, c.left + 1); x < std::min(to, c.right); ++x)
        n += IsWorm(At(screen, x, y));
    return n;
  }

  std::unique_ptr<headless::WindowedGame> game_;
  testsupport::HandClock clock_;
  std::vector<SIM_Soundbyte*> chosen_;
};

TEST_F(SpeechReceptionTest, AFourPartSpeechPlaysOutOnTheSteppedClockAndContinueCloses) {
  R* reception = GiveSpeech(4);
  ASSERT_NE(reception, nullptr);
  W* worm = reception->PWorm;
  ASSERT_EQ(worm->SoundBytes.size(), 4u);
  const float factor = SIM_GetSimConfig()->Get("ELECT_SPEECH_EFFECT");

  // The points: each soundbyte's cumulative change at 2, 12, 22 and 32,
  // the worm jittering in between; every point from 3 to 39 written.
  const std::vector<double> expected = Expected(chosen_, factor);
  EXPECT_EQ(worm->ChartPoints[0], 0.0f);
  const int32_t at[4] = {2, 12, 22, 32};
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(worm->ChartPoints[at[k]], expected[static_cast<size_t>(k)], 1e-5);
    const int32_t end = k == 3 ? W::kPoints : at[k + 1];
    for (int32_t i = at[k] + 1; i < end; ++i)
      EXPECT_LE(std::fabs(worm->ChartPoints[i] - worm->ChartPoints[at[k]]), 0.0051f) << i;
  }
  float largest = 0.0f;
  for (float p : worm->ChartPoints) largest = std::max(largest, std::fabs(p));
  EXPECT_FLOAT_EQ(worm->Scale, W::ScaleFor(largest));
  EXPECT_EQ(worm->TopLabel, W::TopLabelFor(largest));

  // Four cards above four sections, the dialog at its widest on 1440 px.
  EXPECT_EQ(reception->Rect.right - reception->Rect.left, R::kMaxWidth);
  const RECT c = worm->ChartRect;
  EXPECT_EQ(c.right - c.left, 1080);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(worm->SoundBytes[k]->Rect.left, c.left + static_cast<int32_t>(k) * 270);
    EXPECT_EQ(worm->SoundBytes[k]->Rect.bottom, worm->Rect.top + W::kCardHeight);
  }

  // The first frame starts the speech and the crowd at silence.
  Step();
  ASSERT_TRUE(reception->BStarted);
  EXPECT_FALSE(reception->PContinueButton->BEnabled);
  GUI_Sounds* sounds = GUI_GetSounds();
  const bool heard = sounds->IsDeviceOpen();
  if (!heard) std::printf("No audio device: the crowd's gains go unchecked.\n");
  if (heard) {
    for (int32_t k = 0; k < R::CROWD_COUNT; ++k) EXPECT_GE(reception->Sources[k], 0) << k;
  }

  // Half way: the worm shows left of the reveal only; the crowd has had
  // the time to swell to its targets, and the player holds the gains.
  Step(599);
  EXPECT_NEAR(reception->GetProgress(), 0.5f, 0.01f);
  const std::vector<Pixel> mid = game_->Look();
  EXPECT_TRUE(game_->SavePicture("speech-reception", mid));
  const int32_t reveal =
      c.left + static_cast<int32_t>(reception->GetProgress() * (c.right - c.left));
  EXPECT_GT(WormPixels(mid, c, c.left, reveal - 4), 100);
  EXPECT_EQ(WormPixels(mid, c, reveal + 4, c.right), 0);
  const float h = worm->GetRelativeHappiness();
  const R::Mix mix = R::TargetsFor(h);
  const float master = GetSettings()->GetOption("OPTIONS_MASTERVOLUME");
  for (int32_t k = 0; k < R::CROWD_COUNT; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(reception->Targets[k], mix.volume[k]);
    EXPECT_FLOAT_EQ(reception->Volumes[k], reception->Targets[k]) << "100 frames ramp all the way";
    if (heard) {
      EXPECT_NEAR(ALGainOf(reception->Sources[k]), reception->Volumes[k] * master, 1e-5);
    }
  }

  // Until the end Continue waits and the strips poll.
  while (reception->GetProgress() < 1.0f) {
    ASSERT_FALSE(reception->PContinueButton->BEnabled);
    for (const auto& strip : reception->PEffects->Icons) ASSERT_FALSE(strip->BShown);
    Step(1, 50.0);
  }
  EXPECT_TRUE(reception->PContinueButton->BEnabled);
  EXPECT_TRUE(reception->BEffectsShown);
  for (const auto& strip : reception->PEffects->Icons) EXPECT_TRUE(strip->BShown);
  // At the end, and for as long as it stays open, the worm reads point 39.
  Step(30);
  const float last = std::max(-1.0f, std::min(1.0f, worm->ChartPoints[39] * worm->Scale));
  EXPECT_FLOAT_EQ(worm->GetRelativeHappiness(), last);
  const std::vector<Pixel> end = game_->Look();
  EXPECT_TRUE(game_->SavePicture("speech-effects", end));
  EXPECT_GT(WormPixels(end, c, c.right - 40, c.right), 0) << "the whole worm shows";

  ASSERT_TRUE(guidrive::MoveMouse(Centre(reception->PContinueButton->Rect).x,
                                  Centre(reception->PContinueButton->Rect).y));
  game_->Frame(2);
  game_->ClickThroughTheLoop();
  game_->Frame();
  EXPECT_EQ(R::PTheWindow, nullptr);
}

TEST_F(SpeechReceptionTest, OneSoundbyteFillsOneSectionAndNoSoundbyteDrawsAFlatChart) {
  R* reception = GiveSpeech(1);
  ASSERT_NE(reception, nullptr);
  W* worm = reception->PWorm;
  const float factor = SIM_GetSimConfig()->Get("ELECT_SPEECH_EFFECT");
  EXPECT_NEAR(worm->ChartPoints[2], Expected(chosen_, factor)[0], 1e-5);
  for (int32_t i = 3; i < W::kPoints; ++i)
    EXPECT_LE(std::fabs(worm->ChartPoints[i] - worm->ChartPoints[2]), 0.0051f) << i;
  ASSERT_EQ(worm->SoundBytes.size(), 1u);
  EXPECT_EQ(worm->SoundBytes[0]->Rect.right - worm->SoundBytes[0]->Rect.left, 1080);

  // No soundbyte chosen: one empty section, a level chart, plain applause.
  SIM_GetSpeechManager()->Chosen().clear();
  R::Create();
  reception = R::PTheWindow;
  ASSERT_NE(reception, nullptr);
  worm = reception->PWorm;
  EXPECT_TRUE(worm->SoundBytes.empty());
  EXPECT_EQ(worm->Sections(), 1);
  for (float p : worm->ChartPoints) EXPECT_EQ(p, 0.0f);
  EXPECT_EQ(worm->Scale, 0.0f);
  EXPECT_EQ(worm->TopLabel, "0%");
  EXPECT_EQ(worm->BottomLabel, "0%");
  Step(300);
  EXPECT_EQ(worm->GetRelativeHappiness(), 0.0f);
  EXPECT_FLOAT_EQ(reception->Targets[R::CROWD_APPLAUSE], 1.0f);
  EXPECT_EQ(reception->Targets[R::CROWD_BOO], 0.0f);
  EXPECT_EQ(reception->Targets[R::CROWD_CHEER], 0.0f);
  // The worm runs along the middle line.
  const std::vector<Pixel> screen = game_->Look();
  const RECT& c = worm->ChartRect;
  const int32_t m = (c.top + c.bottom) / 2;
  EXPECT_GT(WormPixels(screen, {c.left, m - 3, c.right, m + 3}, c.left, c.left + 100), 50);
  EXPECT_EQ(WormPixels(screen, {c.left, c.top, c.right, m - 4}, c.left, c.right), 0);
}

TEST_F(SpeechReceptionTest, TheSpeechWaitsWhileATutorialWindowIsOpen) {
  GUI_TutorialEvent step;
  step.ID = 1;
  step.Name = "Waiting";
  step.Title = "A step";
  step.Text = "The crowd waits for you.";
  step.Width = 400;
  new GUI_TutorialWindow(&step);
  ASSERT_NE(GUI_TutorialWindow::PTheWindow, nullptr);
  R* reception = GiveSpeech(2);
  ASSERT_NE(reception, nullptr);
  Step(120);
  EXPECT_FALSE(reception->BStarted);
  EXPECT_EQ(reception->GetProgress(), 0.0f);
  EXPECT_FALSE(reception->PContinueButton->BEnabled);
  for (float v : reception->Volumes) EXPECT_EQ(v, 0.0f);
  const std::vector<Pixel> waiting = game_->Look();
  EXPECT_EQ(WormPixels(waiting, reception->PWorm->ChartRect, 0, game_->Width()), 0);

  GUI_TutorialWindow::Close();
  Step();
  EXPECT_TRUE(reception->BStarted);
  // The 20 s start only now.
  Step(199, 100.0);
  EXPECT_FALSE(reception->PContinueButton->BEnabled);
  Step(2, 100.0);
  EXPECT_TRUE(reception->PContinueButton->BEnabled);
}

TEST_F(SpeechReceptionTest, ANarrowScreenNarrowsTheChartAndResizesMoveOnlyTheCentre) {
  R* reception = GiveSpeech(3);
  ASSERT_NE(reception, nullptr);
  Step();
  auto layout = [&] {
    const RECT& d = reception->Rect;
    std::vector<int32_t> v;
    for (const RECT& r :
         {reception->PWorm->Rect, reception->PWorm->ChartRect, reception->PEffects->Rect,
          reception->PContinueButton->Rect, reception->PWorm->SoundBytes[2]->Rect}) {
      v.insert(v.end(), {r.left - d.left, r.top - d.top, r.right - d.left, r.bottom - d.top});
    }
    return v;
  };
  const std::vector<int32_t> wide = layout();
  EXPECT_EQ(reception->PContinueButton->Rect.right - reception->PContinueButton->Rect.left, 300);
  EXPECT_EQ(reception->Rect.bottom - reception->PContinueButton->Rect.bottom, 20);
  EXPECT_EQ(reception->PEffects->Rect.bottom - reception->PEffects->Rect.top, R::kEffectsHeight);
  EXPECT_EQ(reception->Rect.bottom - reception->PEffects->Rect.bottom, 56)
      << "room for Continue under the effects";
  EXPECT_LT(reception->PEffects->Rect.bottom, reception->PContinueButton->Rect.top);

  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(game_->Width(), 1024);
  EXPECT_EQ(reception->Rect.right - reception->Rect.left, 1024);
  EXPECT_EQ(reception->Rect.bottom - reception->Rect.top, R::kHeight);
  EXPECT_EQ(reception->PWorm->ChartRect.right - reception->PWorm->ChartRect.left, 910);

  for (const auto& size : {std::pair<int32_t, int32_t>{1280, 800}, {1440, 900}, {1366, 768}}) {
    game_->ResizeWindow(size.first, size.second);
    game_->ResizeWindow(1440, 900);
  }
  EXPECT_EQ(layout(), wide) << "only the centring changes";
  EXPECT_EQ(reception->Rect.left, (game_->Width() - R::kMaxWidth) / 2);

  // Escape closes it at any time.
  game_->KeyThroughTheLoop(SDL_SCANCODE_ESCAPE);
  game_->Frame();
  EXPECT_EQ(R::PTheWindow, nullptr);
}

// On the narrowest screen a strip is a quarter of 1024 px less the frames:
// the polling word stands whole inside every strip, centred in it, and
// once the figures show, every group's name ends inside its strip (the
// widest names cut to it).
TEST_F(SpeechReceptionTest, AtTenTwentyFourEveryStripsTextsStandInsideIt) {
  game_->ResizeWindow(1024, 768);
  ASSERT_EQ(game_->Width(), 1024);
  auto inside = [](const RECT& drawn, const RECT& box) {
    EXPECT_GT(drawn.right, drawn.left) << "not drawn";
    EXPECT_GE(drawn.left, box.left);
    EXPECT_LE(drawn.right, box.right);
    EXPECT_GE(drawn.top, box.top);
    EXPECT_LE(drawn.bottom, box.bottom);
  };
  R* reception = GiveSpeech(4);
  ASSERT_NE(reception, nullptr);
  Step();
  ASSERT_TRUE(reception->BStarted);
  int32_t strips = 0;
  for (const auto& strip : reception->PEffects->Icons) {
    if (strip->PParent != reception->PEffects) continue;
    SCOPED_TRACE(strip->GroupName);
    ASSERT_FALSE(strip->BShown);
    const RECT& box = strip->Rect;
    const RECT& drawn = strip->PollingRect;
    EXPECT_EQ(strip->PollingShown, strip->PollingText) << "cut on a 1024 px screen";
    inside(drawn, box);
    EXPECT_NEAR(drawn.left - box.left, box.right - drawn.right, 2) << "not centred";
    ++strips;
  }
  EXPECT_GT(strips, 0);
  EXPECT_TRUE(game_->SavePicture("speech-effects-polling-1024", game_->Look()));

  // Every group moved, the widest names first, in the strips of three rows.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  std::vector<SIM_VoterType*> groups;
  SIM_VoterManager* voters = SIM_GetVoterManager();
  for (int32_t g = 0; g < voters->GetVoterTypeCount(); ++g)
    groups.push_back(voters->GetVoterType(g));
  auto width = [](const SIM_VoterType* group) {
    return GetTextEngine()->GetStringLength(group->GetGUIName().c_str());
  };
  std::stable_sort(
      groups.begin(), groups.end(),
      [&](const SIM_VoterType* a, const SIM_VoterType* b) { return width(a) > width(b); });
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();
  speeches->ClearEffects();
  for (SIM_VoterType* group : groups) speeches->AddEffect(group, 2.0f, true);
  R::Create();
  reception = R::PTheWindow;
  ASSERT_NE(reception, nullptr);
  Step();
  Step(201, 100.0);
  ASSERT_TRUE(reception->BEffectsShown);
  Step();
  const GUI_SpeechEffect* widest = reception->PEffects->Icons.at(0).get();
  EXPECT_NE(widest->NameShown, widest->GroupName) << "the widest name fits: nothing to cut";
  for (const auto& strip : reception->PEffects->Icons) {
    if (strip->PParent != reception->PEffects) continue;
    SCOPED_TRACE(strip->GroupName);
    inside(strip->NameRect, strip->Rect);
  }
  EXPECT_TRUE(game_->SavePicture("speech-effects-1024", game_->Look()));
}

TEST_F(SpeechReceptionTest, TheEffectsPollUntilTheEndThenAllShowInRowsOfFour) {
  SIM_VoterManager* voters = SIM_GetVoterManager();
  ASSERT_GE(voters->GetVoterTypeCount(), 13);
  SIM_SpeechManager* speeches = SIM_GetSpeechManager();

  // Soundbytes that cancel out on a group leave it out.
  SIM_Soundbyte pleases = {voters->GetVoterType(0), nullptr, 2.0f, 0.0f};
  SIM_Soundbyte annoys = {voters->GetVoterType(1), voters->GetVoterType(0), 1.0f, 2.0f};
  speeches->Chosen() = {&pleases, &annoys};
  speeches->GiveSpeech();
  ASSERT_EQ(speeches->GetEffects().size(), 1u);
  SetClockSource(&clock_);
  R::Create();
  ASSERT_NE(R::PTheWindow, nullptr);
  ASSERT_EQ(R::PTheWindow->PEffects->Icons.size(), 1u);
  EXPECT_EQ(R::PTheWindow->PEffects->Icons[0]->PVoterType, voters->GetVoterType(1));
  speeches->Chosen().clear();

  // Thirteen groups moved, gains and losses by turn: three rows of four
  // and one strip of a fourth row, which is left out.
  speeches->ClearEffects();
  for (int32_t g = 0; g < 13; ++g)
    speeches->AddEffect(voters->GetVoterType(g), static_cast<float>(1 + g % 3), g % 2 == 0);
  R::Create();
  R* reception = R::PTheWindow;
  ASSERT_NE(reception, nullptr);
  GUI_SpeechEffects* panel = reception->PEffects;
  ASSERT_EQ(panel->Icons.size(), 13u);
  EXPECT_EQ(panel->InnerRect.bottom - panel->InnerRect.top, 140);
  const int32_t w = (panel->InnerRect.right - panel->InnerRect.left) / 4;
  for (size_t k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    const GUI_SpeechEffect* strip = panel->Icons[k].get();
    if (k == 12) {
      EXPECT_EQ(strip->PParent, nullptr) << "a fourth row is not attached";
      continue;
    }
    EXPECT_EQ(strip->PParent, panel);
    EXPECT_EQ(strip->Rect.left, panel->InnerRect.left + static_cast<int32_t>(k % 4) * w);
    EXPECT_EQ(strip->Rect.top, panel->InnerRect.top + static_cast<int32_t>(k / 4) * 70);
  }
  EXPECT_EQ(panel->Icons[8]->Rect.top, panel->InnerRect.bottom) << "the third row on the edge";

  const float factor = SIM_GetSimConfig()->Get("ELECT_SPEECH_EFFECT");
  const GUI_SpeechEffect* gain = panel->Icons[0].get();
  const GUI_SpeechEffect* loss = panel->Icons[1].get();
  EXPECT_EQ(gain->ValueText, GUI_SpeechEffect::ValueTextFor(factor * 1.0f));
  EXPECT_EQ(loss->ValueText, GUI_SpeechEffect::ValueTextFor(factor * -2.0f));
  EXPECT_EQ(loss->ValueText[0], '-');
  EXPECT_GT(loss->Arrow.Verts[0].u, loss->Arrow.Verts[1].u) << "a loss's arrow is mirrored";
  EXPECT_LT(gain->Arrow.Verts[0].u, gain->Arrow.Verts[1].u);

  // Polling, then every strip shows its figures in the same frame.
  Step();
  Step(198, 100.0);
  for (const auto& strip : panel->Icons) EXPECT_FALSE(strip->BShown);
  const std::vector<Pixel> polling = game_->Look();
  auto arrowPixel = [&](const std::vector<Pixel>& screen, const GUI_SpeechEffect* strip) {
    return At(screen, static_cast<int32_t>(strip->Arrow.GetCenterX()),
              static_cast<int32_t>(strip->Arrow.GetCenterY()));
  };
  Step(3, 100.0);
  for (const auto& strip : panel->Icons) EXPECT_TRUE(strip->BShown);
  const std::vector<Pixel> shown = game_->Look();
  const Pixel green = arrowPixel(shown, gain);
  const Pixel red = arrowPixel(shown, loss);
  EXPECT_GT(green.g, green.r + 60) << "a gain's arrow is green";
  EXPECT_GT(red.r, red.g + 60) << "a loss's arrow is red";
  EXPECT_NE(arrowPixel(polling, gain).g, green.g) << "no arrow while polling";
}

}  // namespace
