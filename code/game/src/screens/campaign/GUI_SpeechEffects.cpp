#include "GUI_SpeechEffects.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "SIM_SpeechManager.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kFrameTexture = "window_background.dds";
constexpr const char* kArrowTexture = "gui_arrow.dds";
constexpr const char* kHeadshotPrefix = "headshot_";
constexpr const char* kPollingKey = "ELECT_POLLING";
constexpr const char* kTitleKey = "ELECT_SPEECH_FINAL_EFFECTS";
// Names and texts are cut to this many bytes (less one).
constexpr size_t kTextBytes = 256;
constexpr float kCornerSize = 21.0f;
constexpr float kArrowAngle = 270.0f;
// A strip's figure is a percentage with this many decimals.
constexpr int kValueDecimals = 2;
const LibColor kGainColour = {6, 192, 6, 255};
const LibColor kLossColour = {192, 6, 6, 255};
const LibColor kEvenColour = {61, 61, 61, 255};

// A strip: the headshot fills its height less this, this far in; the
// arrow stands right of it and a little low; the texts start beside it.
constexpr int32_t kHeadshotInset = 12;
constexpr float kHeadshotLeft = 10.0f;
constexpr float kArrowRight = 20.0f;
constexpr float kArrowDown = 10.0f;
constexpr float kNameLeft = 10.0f;
constexpr float kNameTop = 10.0f;
constexpr float kValueLeft = 40.0f;
constexpr float kValueTop = 34.0f;
// Texts keep this far from the strip's sides. While the audience is
// polled the strip shows nothing else, so the word stands centred.
constexpr int32_t kTextSide = 10;
// The strips' texts, in the font the panel draws them in.
constexpr GUI_Host::FONTS kStripFont = GUI_Host::FONT_MEDIUM12;

// The panel: the strips' area inside the frame, below the title.
constexpr int32_t kInnerSide = 10;
constexpr int32_t kInnerTop = 50;
constexpr int32_t kInnerBottom = 10;
constexpr float kTitleTop = 10.0f;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

float HeadshotSide(const RECT& strip) {
  return static_cast<float>(std::max(0, strip.bottom - strip.top - kHeadshotInset));
}

float HeadshotRight(const RECT& strip) {
  return static_cast<float>(strip.left) + kHeadshotLeft + HeadshotSide(strip);
}

// The width the polling text is centred in.
int32_t PollingWidth(const RECT& strip) {
  return std::max(0, strip.right - strip.left - 2 * kTextSide);
}

std::string Cut(std::string text, size_t bytes) {
  text.resize(Utf8CutBytes(text, bytes - 1));
  return text;
}

}  // namespace

// --- One group's strip -----------------------------------------------------------------

GUI_SpeechEffect::GUI_SpeechEffect(SIM_VoterType* group, float effect) : PVoterType(group) {
  if (group) {
    Headshot.SetTexture(kHeadshotPrefix + Lower(group->GetName()) + ".dds");
    GroupName = Cut(group->GetGUIName(), kTextBytes);
  }
  const float value = NoNaN(SIM_SpeechManager::GetEffectScale() * effect);
  Background.SetTexture(kFrameTexture);
  Arrow.SetTexture(kArrowTexture);
  Arrow.Width = kArrowSize;
  Arrow.Height = kArrowSize;
  Arrow.Angle = kArrowAngle;
  // The arrow follows the figure as written: a gain that reads as zero is
  // no gain, nor a loss.
  const int32_t sign = FormatSignedC(value * 100.0f, kValueDecimals).sign;
  if (sign > 0) {
    ArrowColour = kGainColour;
    Arrow.SetUV(0.0f, 0.0f, 1.0f, 1.0f);
  } else {
    // A loss points the other way; its minus sign comes from the number.
    ArrowColour = sign < 0 ? kLossColour : kEvenColour;
    Arrow.SetUV(1.0f, 0.0f, 0.0f, 1.0f);
  }
  ValueText = ValueTextFor(value);
  Arrow.SetVertexColor(ArrowColour);
  BShown = false;
  PollingText = Cut(GTranslation::GetString(kPollingKey), kTextBytes);
}

GUI_SpeechEffect::~GUI_SpeechEffect() = default;

std::string GUI_SpeechEffect::ValueTextFor(float value) {
  return Cut(FormatSignedC(NoNaN(value) * 100.0f, kValueDecimals).text + "%", kValueBytes);
}

void GUI_SpeechEffect::Initialise() { Resize(); }

void GUI_SpeechEffect::Resize() {
  const float cy = static_cast<float>((Rect.top + Rect.bottom) / 2);
  const float side = HeadshotSide(Rect);
  Headshot.Width = side;
  Headshot.Height = side;
  Headshot.PlaceLocal(static_cast<float>(Rect.left) + kHeadshotLeft + side / 2.0f, cy);
  Arrow.PlaceLocal(HeadshotRight(Rect) + kArrowRight, cy + kArrowDown);
  Arrow.SetVertexColor(ArrowColour);
  // A strip too narrow for a text shows it cut.
  GUI_GetHost()->SetFont(kStripFont);
  LibTextEngineUTF8* text = GetTextEngine();
  PollingShown =
      text->GetCroppedToDots(PollingWidth(Rect), PollingText, LibTextEngine::ALIGN_CENTRE);
  const int32_t nameWidth =
      Rect.right - kTextSide - static_cast<int32_t>(HeadshotRight(Rect) + kNameLeft);
  NameShown = text->GetCroppedToDots(std::max(0, nameWidth), GroupName);
  Background.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
}

void GUI_SpeechEffect::Draw() {
  if (!BVisible) return;
  Background.Draw();
  const float headshotRight = HeadshotRight(Rect);
  const float nameTop = static_cast<float>(Rect.top) + kNameTop;
  LibTextEngineUTF8* text = GetTextEngine();
  if (BShown) {
    Headshot.Draw();
    Arrow.Draw();
    NameRect = text->AddQueueString(NameShown, headshotRight + kNameLeft, nameTop,
                                    GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(ValueText, headshotRight + kValueLeft,
                         static_cast<float>(Rect.top) + kValueTop, GUI_Host::TextColourBlack, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  } else {
    PollingRect = text->AddQueueString(
        PollingShown, static_cast<float>(Rect.left + kTextSide), nameTop, GUI_Host::TextColourGrey,
        static_cast<float>(PollingWidth(Rect)), LibTextEngine::ALIGN_CENTRE);
  }
}

// --- The panel -----------------------------------------------------------------------------

GUI_SpeechEffects::GUI_SpeechEffects() {
  Background.SetTexture(kFrameTexture);
  Title = Cut(GTranslation::GetString(kTitleKey), kTextBytes);
}

// Strips beyond the last row were never attached; the attached ones are
// given up first, so each is deleted here exactly once.
GUI_SpeechEffects::~GUI_SpeechEffects() {
  for (const auto& strip : Icons)
    if (strip->PParent == this) RemoveChild(strip.get());
}

void GUI_SpeechEffects::Initialise() {
  Populate();
  Resize();
}

void GUI_SpeechEffects::Populate() {
  TalmericAssert(Icons.empty(), __FILE__, __LINE__, "Icons.empty()");
  if (!Icons.empty()) return;
  for (const SIM_SpeechManager::SpeechEffect& entry : SIM_GetSpeechManager()->GetEffects())
    Icons.push_back(std::make_unique<GUI_SpeechEffect>(entry.group, entry.effect));
}

void GUI_SpeechEffects::ShowData() {
  for (const auto& strip : Icons) strip->BShown = true;
}

void GUI_SpeechEffects::Resize() {
  InnerRect = {Rect.left + kInnerSide, Rect.top + kInnerTop, Rect.right - kInnerSide,
               Rect.bottom - kInnerBottom};
  const int32_t w = (InnerRect.right - InnerRect.left) / kColumns;
  int32_t column = 0;
  int32_t y = InnerRect.top;
  for (const auto& strip : Icons) {
    if (y > InnerRect.bottom) {
      if (strip->PParent == this) RemoveChild(strip.get());
      continue;
    }
    if (strip->PParent != this) AddChild(strip.get());
    strip->SetPosition(static_cast<float>(InnerRect.left + column * w), static_cast<float>(y),
                       static_cast<float>(InnerRect.left + (column + 1) * w),
                       static_cast<float>(y + kRowHeight));
    strip->Resize();
    if (++column == kColumns) {
      column = 0;
      y += kRowHeight;
    }
  }
  Background.SetPosition(Rect, kCornerSize, true);
  GUI_WindowBase::Resize();
}

void GUI_SpeechEffects::Draw() {
  if (!BVisible) return;
  Background.Draw();
  GUI_Host* host = GUI_GetHost();
  host->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* text = GetTextEngine();
  text->AddQueueString(Title, static_cast<float>(Rect.left),
                       static_cast<float>(Rect.top) + kTitleTop, GUI_Host::TextColourBlack,
                       static_cast<float>(Rect.right - Rect.left), LibTextEngine::ALIGN_CENTRE);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(Rect);
  host->SetFont(kStripFont);
  DrawChildren();
  text->ProcessTextQueue(-1);
  engine->RestoreViewport();
}
