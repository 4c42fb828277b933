#include "GUI_SpeechWorm.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GUI_Host.h"
#include "GUI_SoundByte.h"
#include "GUI_SpeechProgress.h"
#include "SIM_SpeechManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>

namespace {

// The chart stands this far in from the worm's left edge and below its top
// (the cards' row above it), and leaves this much of the width for the
// labels; its size is kept to whole grid cells.
constexpr int32_t kChartLeft = 60;
constexpr int32_t kChartTop = 80;
constexpr int32_t kChartWidthRoom = 80;
constexpr int32_t kGrid = 10;
// The first soundbyte's point; point 1 lies half way to it.
constexpr int32_t kFirstSoundbytePoint = 2;
// The climb to the first soundbyte wobbles by this much, or by this share
// of the climb when it is at least kSmallClimb.
constexpr float kSmallClimb = 0.1f;
constexpr float kSmallClimbJitter = 0.02f;
constexpr float kClimbJitterShare = 0.2f;
// Between soundbytes the worm jitters by this much.
constexpr float kPlateauJitter = 0.005f;
// The largest point reaches this share of the chart's half height.
constexpr float kHeadroom = 1.2f;
// Labels are formatted into this many bytes.
constexpr size_t kLabelBytes = 64;

constexpr uint32_t kChartFill = 0xfff3f3f3;
constexpr uint32_t kGridColour = 0xffd3d3d3;
constexpr uint32_t kShadedSection = 0x20000000;
constexpr uint32_t kMiddleColour = 0xff080808;
constexpr float kMiddleThickness = 2.0f;
constexpr uint32_t kWormColour = 0xff0c0cff;
constexpr float kWormThickness = 4.0f;
// The labels end this far left of the chart, in a box this wide.
constexpr float kLabelGap = 10.0f;
constexpr float kLabelBox = 190.0f;
constexpr float kTopLabelDown = 10.0f;
constexpr float kBottomLabelUp = 30.0f;

// The value held to -1..1; NaN reads as 0.
float ClampUnit(float v) {
  if (!(v == v)) return 0.0f;
  return std::max(-1.0f, std::min(1.0f, v));
}

// The chart's reach above (1) or below (-1) the middle line, in per cent.
std::string Label(float side, float largest) {
  std::string text = FormatSignedC(side * NoNaN(largest * kHeadroom * 100.0f), 0).text + "%";
  text.resize(Utf8CutBytes(text, kLabelBytes - 1));
  return text;
}

}  // namespace

GUI_SpeechWorm::GUI_SpeechWorm() = default;

GUI_SpeechWorm::~GUI_SpeechWorm() = default;

void GUI_SpeechWorm::Initialise() {
  for (SIM_Soundbyte* soundbyte : SIM_GetSpeechManager()->Chosen()) {
    auto* card = new GUI_SoundByte(soundbyte, GUI_SoundByte::STYLE_DISPLAY);
    card->Initialise();
    AddChild(card);
    SoundBytes.push_back(card);
  }
  CalculateChartPoints();
  Resize();
}

void GUI_SpeechWorm::CalculateChartPoints() {
  CalculateChartPoints(SIM_GetSpeechManager()->Chosen(), SIM_GetVoterManager()->GetVoters(),
                       SIM_SpeechManager::GetEffectScale());
}

// Each soundbyte's point is the change of the average approval the speech
// has made so far; the voters' results are clamped as their approval is,
// so a group already at its limit moves no further.
void GUI_SpeechWorm::CalculateChartPoints(const std::vector<SIM_Soundbyte*>& chosen,
                                          const std::vector<SIM_Voter*>& voters, float effect) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(chosen.size()), kPoints);
  std::fill(std::begin(ChartPoints), std::end(ChartPoints), -1.0f);
  if (n == 0) {
    // Nothing was said: a flat chart.
    std::fill(std::begin(ChartPoints), std::end(ChartPoints), 0.0f);
  } else {
    double baseSum = 0.0;
    std::vector<double> sums(static_cast<size_t>(n), 0.0);
    for (const SIM_Voter* voter : voters) {
      float r = voter->GetValue();
      baseSum += r;
      for (int32_t k = 0; k < n; ++k) {
        const SIM_Soundbyte* soundbyte = chosen[static_cast<size_t>(k)];
        if (soundbyte) {
          if (soundbyte->opposite)
            r -= voter->GetMembership(soundbyte->opposite) * soundbyte->oppositeEffect * effect;
          if (soundbyte->group)
            r += voter->GetMembership(soundbyte->group) * soundbyte->effect * effect;
        }
        sums[static_cast<size_t>(k)] += ClampUnit(r);
      }
    }
    const double count = static_cast<double>(voters.size());
    const float base = voters.empty() ? 0.0f : static_cast<float>(baseSum / count);
    ChartPoints[0] = 0.0f;
    const int32_t per = kPoints / n;
    for (int32_t k = 0; k < n; ++k) {
      const float mean =
          voters.empty() ? 0.0f : static_cast<float>(sums[static_cast<size_t>(k)] / count);
      ChartPoints[kFirstSoundbytePoint + k * per] = NoNaN(mean - base);
    }
    const float d = ChartPoints[kFirstSoundbytePoint] - ChartPoints[0];
    const float jitter = d < kSmallClimb ? kSmallClimbJitter : kClimbJitterShare * d;
    ChartPoints[1] = ChartPoints[0] + d / 2.0f + GRandom::UIRandReal(-jitter, jitter);
    for (int32_t k = 0; k < n; ++k) {
      const int32_t at = kFirstSoundbytePoint + k * per;
      for (int32_t i = at + 1; i < at + per && i < kPoints; ++i)
        ChartPoints[i] = ChartPoints[at] + GRandom::UIRandReal(-kPlateauJitter, kPlateauJitter);
    }
  }
  float largest = 0.0f;
  for (float p : ChartPoints) largest = std::max(largest, std::fabs(p));
  Scale = ScaleFor(largest);
  TopLabel = TopLabelFor(largest);
  BottomLabel = BottomLabelFor(largest);
}

float GUI_SpeechWorm::ScaleFor(float largest) {
  // A chart with nothing on it keeps the worm on the middle line.
  if (!(largest > 0.0f)) return 0.0f;
  const float scale = 1.0f / (kHeadroom * largest);
  return std::isfinite(scale) ? scale : 0.0f;
}

std::string GUI_SpeechWorm::TopLabelFor(float largest) { return Label(1.0f, largest); }

std::string GUI_SpeechWorm::BottomLabelFor(float largest) { return Label(-1.0f, largest); }

int32_t GUI_SpeechWorm::Sections() const {
  return std::max<int32_t>(1, static_cast<int32_t>(SoundBytes.size()));
}

float GUI_SpeechWorm::GetRelativeHappiness() const {
  const GUI_SpeechProgress* reception = GUI_SpeechProgress::PTheWindow;
  TalmericAssert(reception != nullptr, __FILE__, __LINE__, "GUI_SpeechProgress::PTheWindow");
  if (!reception) return 0.0f;
  const int32_t i =
      std::min(kPoints - 1, static_cast<int32_t>(std::floor(reception->GetProgress() * kPoints)));
  return ClampUnit(ChartPoints[std::max(0, i)] * Scale);
}

void GUI_SpeechWorm::Resize() {
  const int32_t width = kGrid * ((Rect.right - Rect.left - kChartWidthRoom) / kGrid);
  const int32_t height = kGrid * ((Rect.bottom - (Rect.top + kChartTop)) / kGrid);
  ChartRect.left = Rect.left + kChartLeft;
  ChartRect.top = Rect.top + kChartTop;
  ChartRect.right = ChartRect.left + std::max(0, width);
  ChartRect.bottom = ChartRect.top + std::max(0, height);
  const int32_t s = (ChartRect.right - ChartRect.left) / Sections();
  for (size_t k = 0; k < SoundBytes.size(); ++k) {
    const int32_t left = ChartRect.left + static_cast<int32_t>(k) * s;
    SoundBytes[k]->SetPosition(static_cast<float>(left), static_cast<float>(Rect.top),
                               static_cast<float>(left + s),
                               static_cast<float>(Rect.top + kCardHeight));
  }
  GUI_WindowBase::Resize();
}

void GUI_SpeechWorm::DrawChartGrid() {
  const RECT& c = ChartRect;
  GEngine* engine = GEngine::GetEngine();
  engine->FillRect(&c, kChartFill);
  const float left = static_cast<float>(c.left);
  const float right = static_cast<float>(c.right);
  for (int32_t y = c.bottom;; y -= kGrid) {
    engine->RenderLine(left, static_cast<float>(y), right, static_cast<float>(y), kGridColour);
    if (y <= c.top) break;
  }
  for (int32_t x = c.left; x <= c.right; x += kGrid)
    engine->RenderLine(static_cast<float>(x), static_cast<float>(c.top), static_cast<float>(x),
                       static_cast<float>(c.bottom), kGridColour);
  // Neighbouring soundbytes' sections alternate.
  const int32_t n = Sections();
  const int32_t s = (c.right - c.left) / n;
  for (int32_t k = 1; k < n; k += 2) {
    const RECT section = {c.left + k * s, c.top, c.left + (k + 1) * s, c.bottom};
    engine->FillRect(&section, kShadedSection);
  }
  const float m = static_cast<float>((c.top + c.bottom) / 2);
  engine->SetTexture(nullptr);
  engine->RenderThickLine({left, m}, {right, m}, kMiddleThickness, kMiddleColour);
  engine->FrameRect(&c, kMiddleColour);
}

void GUI_SpeechWorm::DrawWorm() {
  const GUI_SpeechProgress* reception = GUI_SpeechProgress::PTheWindow;
  TalmericAssert(reception != nullptr, __FILE__, __LINE__, "GUI_SpeechProgress::PTheWindow");
  if (!reception) return;
  const RECT& c = ChartRect;
  const int32_t width = c.right - c.left;
  const int32_t shown = static_cast<int32_t>(reception->GetProgress() * static_cast<float>(width));
  // Nothing of the worm is uncovered yet.
  if (shown <= 0) return;
  const int32_t step = width / (kPoints - 1);
  const int32_t m = (c.top + c.bottom) / 2;
  const int32_t half = (c.bottom - c.top) / 2;
  auto y = [&](int32_t i) {
    return static_cast<float>(m) - static_cast<float>(half) * ClampUnit(ChartPoints[i] * Scale);
  };
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(c.left, c.top, c.left + shown, c.bottom);
  engine->SetTexture(nullptr);
  for (int32_t i = 0; i + 1 < kPoints; ++i) {
    engine->RenderThickLine({static_cast<float>(c.left + i * step), y(i)},
                            {static_cast<float>(c.left + (i + 1) * step), y(i + 1)}, kWormThickness,
                            kWormColour);
  }
  engine->RestoreViewport();
}

void GUI_SpeechWorm::AddDrawnContent(std::vector<RECT>* content) const {
  content->push_back(ChartRect);
}

void GUI_SpeechWorm::Draw() {
  if (!BVisible) return;
  DrawChildren();
  DrawChartGrid();
  DrawWorm();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float labelLeft = static_cast<float>(ChartRect.left) - kLabelGap - kLabelBox;
  text->AddQueueString(TopLabel, labelLeft, static_cast<float>(ChartRect.top) + kTopLabelDown,
                       GUI_Host::TextColourBlack, kLabelBox, LibTextEngine::ALIGN_RIGHT);
  text->AddQueueString(BottomLabel, labelLeft,
                       static_cast<float>(ChartRect.bottom) - kBottomLabelUp,
                       GUI_Host::TextColourBlack, kLabelBox, LibTextEngine::ALIGN_RIGHT);
  text->ProcessTextQueue(-1);
}
