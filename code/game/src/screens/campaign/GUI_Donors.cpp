/*
 * Builds and draws a two by two grid of donor cards from the fundraising data. The panel's
 * Initialise makes one card per slot, each card makes its own sympathy rows, and every position
 * comes from a static layout function, so Resize can work the places out again from the current
 * rectangle. Text and colours are fetched while building and stored; drawing uses the stored
 * copies and scales the bars by the time since the card's first draw. Initialise has to come
 * before the first Draw, since it creates the children and picks the colours.
 */
#include "GUI_Donors.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowBackground.h"
#include "SIM_Fundraising.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char kTitleKey[] = "DONORS_TITLE";
const char kNameKey[] = "DONOR_NAME";
const char kHappinessKey[] = "DONOR_HAPPINESS";
const char kGenerosityKey[] = "DONOR_GENEROSITY";
const char kSympathyKey[] = "DONOR_SYMPATHY";
const char kFrameTexture[] = "window_background.dds";
// A label or a name longer than this is cut (between characters).
constexpr size_t kTextBytes = 256;
constexpr float kClickVolume = 1.0f;

RECT Inset(const RECT& r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The lookup happens at the call, so a label stored by a constructor stays as it was when the
// window was built.
std::string Text(const char* key) {
  std::string text = GTranslation::GetString(key);
  text.resize(Utf8CutBytes(text, kTextBytes));
  return text;
}

// The bar as far as it has grown, from its left end.
RECT Grown(const RECT& bar, float growth) {
  RECT grown = bar;
  // The cast drops the fraction: a bar 101 px wide at growth 0.5 shows 50 px, and at growth 1 all
  // 101.
  grown.right = bar.left + static_cast<int32_t>(static_cast<float>(bar.right - bar.left) * growth);
  return grown;
}

// Black, placed by the logical box and without the old spacing.
void Queue(const std::string& text, int32_t x, int32_t y) {
  GetTextEngine()->AddQueueString(text, static_cast<float>(x), static_cast<float>(y),
                                  GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT, 0.0f,
                                  0.0f, true, true);
}

// Cropping measures text in the current font, so the font is set here to the one the panel draws
// with; another font would cut at the wrong place. A row without width gives an empty string and
// leaves the font alone.
std::string CroppedToDots(const std::string& text, int32_t width) {
  if (width <= 0) return std::string();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  return GetTextEngine()->GetCroppedToDots(width, text, LibTextEngine::ALIGN_LEFT, true, true);
}

}  // namespace

// --- A sympathy row ------------------------------------------------------------------------

std::string GUI_DonorSympathy::MoodLine(const std::string& label, float mood) {
  char value[kMoodBytes];
  // Moves -1..1 onto 0..100: a mood of -0.2 gives 0.8 / 2 * 100 = 40. The number is formatted
  // apart from the label, so a long label is cut without losing the number.
  std::snprintf(value, sizeof(value), " %.0f%%",
                static_cast<double>((mood + 1.0f) / 2.0f * 100.0f));
  std::string line = label.substr(0, Utf8CutBytes(label, kMoodBytes));
  return line + value;
}

void GUI_DonorSympathy::LeaveFor(SIM_VoterType* group) {
  GUI_Host::OpenLeaving(GUI_Host::OPENER_VOTERGROUP, reinterpret_cast<uintptr_t>(group));
}

// The group is read at once and must not be null; GUI_Donor::Initialise skips missing groups. The
// mood in the tooltip is the one at this moment and does not follow later changes.
GUI_DonorSympathy::GUI_DonorSympathy(SIM_VoterType* group) : PGroup(group) {
  PTooltip = std::make_unique<GUI_Tooltip>(group->GetGUIName().c_str(), kTooltipDelay);
  PTooltip->AddText(MoodLine(Text(kHappinessKey), group->GetValue()));
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
}

// Defined here because the header only declares GUI_Tooltip, and the unique_ptr needs the complete
// type to delete it.
GUI_DonorSympathy::~GUI_DonorSympathy() = default;

void GUI_DonorSympathy::SetPosition(float left, float top, float right, float bottom) {
  GUI_WindowBase::SetPosition(left, top, right, bottom);
  // Uses Width, so the base has to place the row first.
  ShownText = CroppedToDots(PGroup->GetGUIName(), Width);
}

void GUI_DonorSympathy::ProcessInput() {
  // A row reacts only while visible, under the mouse and with the mouse not taken elsewhere; the
  // base handling below runs in any case.
  if (BVisible && MouseInside() && !GetInput()->MouseTaken) {
    PTooltip->Ping(false);
    SetCursorClickable();
  }
  GUI_WindowBase::ProcessInput();
}

void GUI_DonorSympathy::Draw() {
  if (!BVisible) return;
  Queue(ShownText, Rect.left, Rect.top);
  PTooltip->Draw();
}

// The row goes with the dialog: nothing of it is read after the group's
// window opens.
bool GUI_DonorSympathy::CheckClick(float x, float y) {
  if (!BVisible || !PtInside(x, y)) return false;
  SIM_VoterType* group = PGroup;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  LeaveFor(group);
  return true;
}

// --- A card --------------------------------------------------------------------------------

uint32_t GUI_Donor::ColourFor(float x, float bottom) {
  // With a bottom of 0.4 each third is 0.2: red below 0.6, amber below 0.8, then green. A value
  // exactly on a mark takes the better colour.
  const float third = (1.0f - bottom) / 3.0f;
  if (x < bottom + third) return kRed;
  if (x < 1.0f - third) return kAmber;
  return kGreen;
}

uint32_t GUI_Donor::GetColor(float x, bool useQuitLimit) {
  // The limit shifts the marks: 0.5 is amber when counted from 0, but red with a quit limit of
  // 0.4.
  return ColourFor(x, useQuitLimit ? SIM_Fundraising::GetQuitLimit() : 0.0f);
}

float GUI_Donor::HappinessShare(float happiness, float quitLimit) {
  // Written as a negated test so that NaN also ends as an empty bar, and so that the division
  // below never meets a zero divisor. Happiness 0.7 with limit 0.4 gives 0.3 / 0.6 = 0.5, half a
  // bar; happiness at or under the limit gives 0.
  if (!(quitLimit < 1.0f)) return 0.0f;
  const float share = (happiness - quitLimit) / (1.0f - quitLimit);
  if (!(share > 0.0f)) return 0.0f;
  return std::min(share, 1.0f);
}

float GUI_Donor::GrowthAt(double elapsedMs) {
  // Zero, negative and NaN times all count as not started. 250 ms gives 0.25, and anything past
  // kGrowMs stays at 1.
  if (!(elapsedMs > 0.0)) return 0.0f;
  return static_cast<float>(std::min(elapsedMs / kGrowMs, 1.0));
}

std::string GUI_Donor::Percent(float share) {
  char text[kValueBytes];
  std::snprintf(text, sizeof(text), "%.0f%%", static_cast<double>(share * 100.0f));
  return text;
}

GUI_Donor::Layout GUI_Donor::LayoutFor(const RECT& card, bool donor, float generosity,
                                       float happiness, float quitLimit) {
  // A card {0, 0, 400, 150} has inner {4, 4, 396, 146}, so the portrait's side is 142 - 10 = 132
  // and its place {9, 9, 141, 141}. Labels start at 146, values at 146 + 245 / 2 = 268, and a full
  // bar is 391 - 268 = 123 px long.
  Layout l;
  l.inner = Inset(card, kInset);
  if (!donor) return l;
  const RECT& in = l.inner;
  // The portrait's size follows from the height alone, so a wider card gives its extra width to
  // the text and bars.
  const int32_t side = (in.bottom - in.top) - kPortraitRoom;
  const float centreX = static_cast<float>(in.left + kGap) + static_cast<float>(side) / 2.0f;
  const float centreY = static_cast<float>((in.top + in.bottom) / 2);
  const float half = static_cast<float>(side) / 2.0f;
  l.portrait = {static_cast<int32_t>(centreX - half), static_cast<int32_t>(centreY - half),
                static_cast<int32_t>(centreX + half), static_cast<int32_t>(centreY + half)};
  l.labelX = l.portrait.right + kGap;
  l.valueX = l.labelX + ((in.right - kGap) - l.labelX) / 2;
  l.barLength = (in.right - kGap) - l.valueX;
  const float length = static_cast<float>(l.barLength);
  // Held to 0..1 so that the bar cannot run past the value column; HappinessShare does the same
  // for the other bar.
  const float generous = std::clamp(generosity, 0.0f, 1.0f);
  l.generosity = {l.valueX, in.top + kGenerosityBar[0],
                  l.valueX + static_cast<int32_t>(length * generous), in.top + kGenerosityBar[1]};
  l.happiness = {l.valueX, in.top + kHappinessBar[0],
                 l.valueX + static_cast<int32_t>(length * HappinessShare(happiness, quitLimit)),
                 in.top + kHappinessBar[1]};
  // Rows run to the inner edge, without the gap the bars keep. Tops 26 and 46 with height 20 make
  // the second start where the first ends.
  for (int32_t k = 0; k < 2; ++k)
    l.rows[k] = {l.valueX, in.top + kRowTops[k], in.right, in.top + kRowTops[k] + kRowHeight};
  return l;
}

GUI_Donor::GUI_Donor(SIM_Donor* donor) : PDonor(donor) {
  // An empty slot keeps its strings empty; Draw stops after the outline for it.
  if (!donor) return;
  NameLabel = Text(kNameKey);
  Name = donor->GetName();
  Name.resize(Utf8CutBytes(Name, kTextBytes));
  HappinessLabel = Text(kHappinessKey);
  // This is the plain happiness, while the bar starts at the quit limit: at 0.7 with limit 0.4 the
  // text says 70% beside a half-full bar.
  HappinessValue = Percent(donor->GetHappiness());
  GenerosityLabel = Text(kGenerosityKey);
  GenerosityValue = Percent(donor->GetGenerosity());
  SympathyLabel = Text(kSympathyKey);
  // A donor of a campaign without faces has none to show.
  hasPortrait_ = !donor->GetPortrait().empty();
  if (hasPortrait_) Portrait.SetTexture(donor->GetPortrait());
}

GUI_Donor::~GUI_Donor() = default;

void GUI_Donor::Initialise() {
  if (PDonor) {
    // Colours are settled here and percentages in the constructor, whereas Resize reads the
    // donor's figures again for the bar lengths.
    GenerosityColour = GetColor(PDonor->GetGenerosity(), false);
    HappinessColour = GetColor(PDonor->GetHappiness(), true);
    SIM_VoterType* groups[2] = {PDonor->GetSympathyGroup1(), PDonor->GetSympathyGroup2()};
    for (int32_t k = 0; k < 2; ++k) {
      // A pair read from an old saved game may lack a group: no row for it.
      if (!groups[k]) continue;
      PSympathy[k] = new GUI_DonorSympathy(groups[k]);
      AddChild(PSympathy[k]);
    }
  }
  // The panel initialises a card before placing it, so this first layout uses whatever Rect the
  // card starts with.
  Resize();
}

void GUI_Donor::Resize() {
  if (PDonor) {
    Places = LayoutFor(Rect, true, PDonor->GetGenerosity(), PDonor->GetHappiness(),
                       SIM_Fundraising::GetQuitLimit());
    const float side = static_cast<float>(Places.portrait.right - Places.portrait.left);
    Portrait.Width = side;
    Portrait.Height = side;
    // The sprite is placed by its centre, hence half a side added to the left and top edges.
    Portrait.PlaceLocal(static_cast<float>(Places.portrait.left) + side / 2.0f,
                        static_cast<float>(Places.portrait.top) + side / 2.0f);
    for (int32_t k = 0; k < 2; ++k)
      if (PSympathy[k]) screenkit::Place(PSympathy[k], Places.rows[k]);
    ShownName = CroppedToDots(Name, (Places.inner.right - kGap) - Places.valueX);
  } else {
    Places = LayoutFor(Rect, false, 0.0f, 0.0f, 0.0f);
  }
  GUI_WindowBase::Resize();
}

void GUI_Donor::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  engine->FrameRect(&Places.inner, kOutline);
  if (!PDonor) return;
  DrawChildren();

  // The bars grow from the card's first draw, so a card on a tab not yet
  // shown grows when the tab is first looked at.
  if (GrowTimer.IsPaused()) GrowTimer.StartTimer();
  // The timer is updated before Total is read, so the growth belongs to this frame.
  GrowTimer.Update();
  growth_ = GrowthAt(GrowTimer.Total);
  const RECT happiness = Grown(Places.happiness, growth_);
  const RECT generosity = Grown(Places.generosity, growth_);
  // A bar that has not grown yet, or whose value is 0, has no width and is not filled.
  if (happiness.right > happiness.left) engine->FillRect(&happiness, HappinessColour);
  if (generosity.right > generosity.left) engine->FillRect(&generosity, GenerosityColour);

  if (hasPortrait_) Portrait.Draw();

  const int32_t top = Places.inner.top;
  Queue(NameLabel, Places.labelX, top + kNameTop);
  Queue(ShownName, Places.valueX, top + kNameTop);
  Queue(SympathyLabel, Places.labelX, top + kSympathyTop);
  Queue(GenerosityLabel, Places.labelX, top + kGenerosityTop);
  Queue(GenerosityValue, Places.valueX, top + kGenerosityTop);
  Queue(HappinessLabel, Places.labelX, top + kHappinessTop);
  Queue(HappinessValue, Places.valueX, top + kHappinessTop);
}

// --- The panel -----------------------------------------------------------------------------

GUI_Donors::Layout GUI_Donors::LayoutFor(const RECT& panel) {
  // A panel {0, 0, 416, 256} has inner {8, 8, 408, 248}, so cards are (400 - 20) / 2 = 190 by (240
  // - 40) / 2 = 100. Slot 3 is column 3 % 2 = 1, row 3 / 2 = 1: {208, 148, 398, 248}. An odd pixel
  // is left at the right or bottom.
  Layout l;
  l.inner = Inset(panel, kInset);
  const int32_t w = ((l.inner.right - l.inner.left) - 2 * kGridLeft) / 2;
  const int32_t h = ((l.inner.bottom - l.inner.top) - kGridTop) / 2;
  const int32_t left = l.inner.left + kGridLeft;
  const int32_t top = l.inner.top + kGridTop;
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    const int32_t x = left + (slot % 2) * w;
    const int32_t y = top + (slot / 2) * h;
    l.cards[slot] = {x, y, x + w, y + h};
  }
  return l;
}

GUI_Donors::GUI_Donors() : frame_(std::make_unique<GUI_WindowBackground>()) {
  frame_->SetTexture(kFrameTexture);
  Title = Text(kTitleKey);
}

GUI_Donors::~GUI_Donors() = default;

void GUI_Donors::Initialise() {
  const SIM_Fundraising* funds = SIM_GetFundraising();
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    // A slot without a donor still gets a card, built with null, so the grid keeps its four
    // places. Cards are added without removing earlier ones; the tab makes a new panel for each
    // build.
    PCards[slot] = new GUI_Donor(funds->GetDonor(slot));
    PCards[slot]->Initialise();
    AddChild(PCards[slot]);
  }
  Resize();
}

void GUI_Donors::Resize() {
  Places = LayoutFor(Rect);
  frame_->SetPosition(Places.inner, kFrameCorner, true);
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (PCards[slot]) screenkit::Place(PCards[slot], Places.cards[slot]);
  GUI_WindowBase::Resize();
}

void GUI_Donors::Draw() {
  if (!BVisible) return;
  // The cards queue their text without setting a font, so they rely on this one.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddQueueString(Title, static_cast<float>(Places.inner.left + kTitleX),
                                  static_cast<float>(Places.inner.top + kTitleY),
                                  GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  frame_->Draw();
  DrawChildren();
}
