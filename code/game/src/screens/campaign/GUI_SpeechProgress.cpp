/*
 * Runs a timed speech from its Draw: the first frames wait for the tutorial's note to go, then one
 * clock drives the rest. GetProgress turns that clock into a share, which the worm reads back
 * through PTheWindow to uncover itself and to give its present height. UpdateSounds turns that
 * height into target volumes and eases the playing sources toward them. When the share reaches 1
 * the effects panel is filled and Continue comes alive.
 */
#include "GUI_SpeechProgress.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Host.h"
#include "GUI_Sounds.h"
#include "GUI_SpeechEffects.h"
#include "GUI_SpeechWorm.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>

namespace {

// Room under the effects panel for the Continue button.
constexpr float kMarginUnderEffects = GUI_Dialog::kBottomMargin + 40.0f;
constexpr int32_t kContinueWidth = 300;
constexpr int32_t kContinueTop = 50;
constexpr int32_t kContinueBottom = 20;
constexpr float kTitleDown = 10.0f;
// The rounding a volume may carry after many steps.
constexpr float kStepSlack = 1.001f;

}  // namespace

void GUI_SpeechProgress::Create() {
  Replace();
  new GUI_SpeechProgress();
}

void GUI_SpeechProgress::Continue(uintptr_t /*value*/) { Replace(); }

void GUI_SpeechProgress::Close() { Replace(); }

GUI_SpeechProgress::Mix GUI_SpeechProgress::TargetsFor(float h) {
  h = NoNaN(h);
  Mix mix = {};
  if (h >= 0.0f) {
    mix.volume[CROWD_BOO] = 0.0f;
    // Applause falls twice as fast as cheering rises: h = 0.25 gives 0.5 and 0.25, h = 0.5 gives 0
    // and 0.5.
    mix.volume[CROWD_APPLAUSE] = 1.0f - 2.0f * h;
    mix.volume[CROWD_CHEER] = h;
  } else {
    mix.volume[CROWD_BOO] = -h;
    mix.volume[CROWD_APPLAUSE] = 1.0f + 2.0f * h;
    mix.volume[CROWD_CHEER] = 0.0f;
  }
  // Past half height the applause formula goes negative, -0.6 at h = 0.8, so it is held at 0 here.
  for (float& v : mix.volume) v = Clamp01(v);
  return mix;
}

float GUI_SpeechProgress::RampToward(float current, float target) {
  // A NaN would fail both comparisons below and come back as NaN on every later frame.
  current = NoNaN(current);
  target = NoNaN(target);
  // A target within a step (and its rounding) is reached: a hundred steps
  // of 0.01 in single precision fall just short of 1.
  if (std::fabs(target - current) <= kVolumeStep * kStepSlack) return target;
  // The step is per frame, not per millisecond: from 0 to 1 takes about a hundred frames, however
  // long they last.
  if (target > current) return current + kVolumeStep;
  return current - kVolumeStep;
}

GUI_SpeechProgress::GUI_SpeechProgress() : GUI_Dialog(false), GUI_SingleInstance(this) {
  BFirstDraw = true;
  PWorm = new GUI_SpeechWorm();
  PWorm->Initialise();
  AddChild(PWorm);
  PEffects = new GUI_SpeechEffects();
  PEffects->Initialise();
  AddChild(PEffects);
  BStarted = false;
  BEffectsShown = false;
  PContinueButton = new GUI_ButtonText(kContinueKey, Continue, 0);
  AddButton(PContinueButton);
  SetModal(true);
  Title = GTranslation::GetString(kTitleKey);
  Title.resize(Utf8CutBytes(Title, GUI_TitleBar::kTitleBufferBytes - 1));
  // Resize places the worm, the panel and the button through their pointers, so all three must
  // exist by now.
  Resize();
}

GUI_SpeechProgress::~GUI_SpeechProgress() = default;

float GUI_SpeechProgress::GetProgress() const {
  // 5000 ms reads as 0.25; a last frame that overshoots the end still reads 1.
  return Clamp01(static_cast<float>(SpeechTimer.Total) / kSpeechMs);
}

void GUI_SpeechProgress::StartSounds() {
  GUI_Sounds* sounds = GUI_GetSounds();
  // The order must match CROWD, since one index picks the name, the source, the target and the
  // volume.
  const char* names[CROWD_COUNT] = {kBooSound, kApplauseSound, kCheerSound};
  for (int32_t k = 0; k < CROWD_COUNT; ++k)
    Sources[k] = sounds->Play2DSound(names[k], 0.0f, false, false);
  SoundTimer.StartTimer();
  UpdateSounds();
}

// The targets follow the worm a few times a second; the volumes slide
// toward them a step a frame, so the crowd swells and fades.
void GUI_SpeechProgress::UpdateSounds() {
  SoundTimer.Update();
  // The targets are still 0 until the first period has passed, so the crowd starts silent.
  if (SoundTimer.Total > kSoundPeriodMs) {
    SoundTimer.StartTimer();
    const Mix mix = TargetsFor(PWorm->GetRelativeHappiness());
    std::copy(std::begin(mix.volume), std::end(mix.volume), std::begin(Targets));
  }
  GUI_Sounds* sounds = GUI_GetSounds();
  for (int32_t k = 0; k < CROWD_COUNT; ++k) {
    Volumes[k] = RampToward(Volumes[k], Targets[k]);
    sounds->UpdateVolume(Volumes[k], Sources[k]);
  }
}

void GUI_SpeechProgress::Resize() {
  const GEngine* engine = GEngine::GetEngine();
  SetSize(static_cast<float>(std::min(engine->GetWidth(), kMaxWidth)), static_cast<float>(kHeight));
  PlaceCentral();
  // Set before UpdateClientArea, which would otherwise leave no strip for the button below the
  // panel.
  BottomMargin = kMarginUnderEffects;
  UpdateClientArea();
  const RECT& c = ClientRect;
  PWorm->SetPosition(static_cast<float>(c.left), static_cast<float>(c.top),
                     static_cast<float>(c.right), static_cast<float>(c.bottom - kEffectsHeight));
  PEffects->SetPosition(static_cast<float>(c.left), static_cast<float>(c.bottom - kEffectsHeight),
                        static_cast<float>(c.right), static_cast<float>(c.bottom));
  // The button is placed from Rect, not ClientRect, because it stands in the bottom margin: 50 to
  // 20 above the dialog's edge.
  const int32_t centre = (Rect.left + Rect.right) / 2;
  PContinueButton->SetPosition(static_cast<float>(centre - kContinueWidth / 2),
                               static_cast<float>(Rect.bottom - kContinueTop),
                               static_cast<float>(centre + kContinueWidth / 2),
                               static_cast<float>(Rect.bottom - kContinueBottom));
  GUI_WindowBase::Resize();
}

void GUI_SpeechProgress::Draw() {
  if (!BVisible) return;
  if (BFirstDraw) {
    BFirstDraw = false;
    // Started ahead of the NoteShown test below, so a note opened here can hold the speech back in
    // this same frame.
    SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  }
  // The speech waits while the tutorial's advisor speaks.
  if (!BStarted && !SIM_GetTutorialPresenter()->NoteShown()) {
    // Nothing resets this, so a note shown later does not pause the speech.
    BStarted = true;
    SpeechTimer.StartTimer();
    StartSounds();
  }
  if (BStarted) {
    SpeechTimer.Update();
    UpdateSounds();
  }
  // Once the effects are shown this block is skipped, so ShowData runs once; until then Continue
  // is disabled again each frame.
  if (!BEffectsShown) {
    if (GetProgress() >= 1.0f) {
      PContinueButton->BEnabled = true;
      PEffects->ShowData();
      BEffectsShown = true;
    } else {
      PContinueButton->BEnabled = false;
    }
  }
  GUI_Dialog::Draw();
  GUI_Host* host = GUI_GetHost();
  host->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Title, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top) + kTitleDown, GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  text->ProcessTextQueue(-1);
}
