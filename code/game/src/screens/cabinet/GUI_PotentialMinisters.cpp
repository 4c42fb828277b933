/*
 * Shows the available ministers as cards in a scrolling list of two columns, and lets the player
 * hire one when it was opened for an empty post. Populate makes all the cards once. ArrangeIcons
 * then makes children of just the cards in view at the current scroll position, and Draw calls it
 * whenever the scroll bar is marked as changed. A card's hire button leads to the list's Hire,
 * which returns to the cabinet if the hiring succeeds. The cards only queue their texts; the
 * list's Draw puts them on the screen while its clipping is in force.
 */
#include "GUI_PotentialMinisters.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Cabinet.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_Minister.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_ValueBars.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>

namespace {

const char kAtlas[] = "ui_atlas1.dds";
constexpr int32_t kAtlasRows = 4;
constexpr int32_t kAtlasColumns = 8;
constexpr int32_t kCapitalCell = 22;
// A card's capital figure is cut to this many bytes.
constexpr size_t kCapitalBytes = 31;
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;
constexpr float kCardCorner = 16.0f;

const char kJobToken[] = "<JOB>";

// The list: the title across the top, the cards from below it in two
// columns, the scroll bar down the right, the drawing clipped inside the
// frame.
constexpr float kTitleTop = 15.0f;
constexpr int32_t kCardsTop = 80;
constexpr int32_t kLeftColumnLeft = 30;
constexpr int32_t kLeftColumnRight = 20;
constexpr int32_t kRightColumnLeft = 10;
constexpr int32_t kRightColumnRight = 50;
constexpr int32_t kBarLeft = 50;
constexpr int32_t kBarRight = 20;
constexpr int32_t kBarTop = 84;
constexpr int32_t kBarBottom = 30;
constexpr int32_t kClipInset = 20;

// A card: the face at its left, the texts in two columns right of it, the
// bars in the right one.
constexpr int32_t kPortraitLeft = 20;
constexpr int32_t kPortraitTop = 10;
constexpr int32_t kPortraitWidth = 128;
constexpr int32_t kPortraitBottom = 148;
constexpr int32_t kIconGap = 5;
constexpr int32_t kTextGap = 10;
constexpr int32_t kBarsRight = 20;
constexpr int32_t kBarHeight = 10;
constexpr int32_t kExperienceBarTop = 95;
constexpr int32_t kLoyaltyBarTop = 115;
constexpr int32_t kCampaignBarTop = 135;
constexpr int32_t kHireWidth = 133;
constexpr int32_t kHireHeight = 20;
constexpr int32_t kHireTop = 155;
constexpr int32_t kCampaignHireTop = 175;
constexpr float kCapitalTextGap = 5.0f;
constexpr float kCapitalTextRise = 8.0f;
// The texts' rows, from the card's top. The bars' labels stand level
// with their bars, under the third wanted post; the sympathies' names
// start on their label's line.
constexpr float kNameRow = 10.0f;
constexpr float kDesiredRow = 30.0f;
constexpr float kExperienceRow = 90.0f;
constexpr float kLoyaltyRow = 110.0f;
constexpr float kCampaignRow = 130.0f;
constexpr float kSympathiesRow = 130.0f;
constexpr float kCampaignSympathiesRow = 150.0f;
constexpr float kRowStep = 20.0f;

using cabinet::Cut;
using cabinet::Translated;

// Must agree with the cards, which add their campaign row by the same test when they are built.
int32_t CardHeight() {
  return cabinet::CampaignOn() ? GUI_PotentialMinisters::kCampaignCardHeight
                               : GUI_PotentialMinisters::kCardHeight;
}

}  // namespace

// --- A card -----------------------------------------------------------------------------

GUI_PotentialMinister::GUI_PotentialMinister(SIM_Minister* minister, bool hiring)
    : PMinister(minister),
      DesiredLabel(Translated("CABSEL_DESIRED")),
      ExperienceLabel(Translated("CABSEL_EXPERIENCE")),
      SympathiesLabel(Translated("CABSEL_SYMPATHIES")),
      LoyaltyLabel(Translated("CABSEL_LOYALTY")),
      BCapital(cabinet::CapitalInUse()) {
  Background.SetTexture(kBackgroundTexture);
  CapitalIcon.SetTexture(kAtlas);
  CapitalIcon.SetUV(kAtlasRows, kAtlasColumns, kCapitalCell);
  CapitalIcon.SetVertexColor(GUI_Host::TextColourDark);
  CapitalIcon.Width = CapitalIcon.Height = static_cast<float>(kIconSize);
  PPortrait = new GUI_Minister(minister);
  AddChild(PPortrait);
  if (hiring) {
    // The button carries the card's own address as its value, and the static Hire casts it back,
    // so the card must stay at one address for as long as the button can be pressed.
    PHireButton = new GUI_ButtonText("CABINET_HIRE", Hire, reinterpret_cast<uintptr_t>(this));
    PHireButton->SoundID = SOUND_HEAVYCLICK;
    AddButton(PHireButton);
  }
  // Kept apart from Name, which FitTexts may shorten: a later Resize with more room starts from
  // this fuller name again.
  if (minister) fullName_ = Cut(minister->GetFullName());
  Name = fullName_;
  PExperience = new GUI_ValueBar();
  AddChild(PExperience);
  PLoyalty = new GUI_ValueBar();
  AddChild(PLoyalty);
  if (minister) {
    PExperience->SetPercentage(minister->GetExperience(), false);
    PLoyalty->SetPercentage(minister->GetLoyalty(), false);
    const std::string capital = FormatSignedC(minister->GetPoliticalCapital(), 1).text;
    CapitalText = capital.substr(0, Utf8CutBytes(capital, kCapitalBytes));
  }
  if (cabinet::CampaignOn()) {
    CampaignLabel = Translated("ELECTION_MINISTER_CAMPAIGN");
    // PCampaign stays null when the campaign is off, and Resize, FitTexts and Draw take that as
    // the sign to leave out the campaign row.
    PCampaign = new GUI_ValueBar();
    AddChild(PCampaign);
    if (minister) PCampaign->SetPercentage(minister->GetCampaignValue(), false);
  }
}

GUI_PotentialMinister::~GUI_PotentialMinister() = default;

// Crops the card's texts to the room they have. Resize sets the font before calling this, the same
// one that Draw uses, so the cropped texts match what is drawn. The labels are translated afresh
// each time, because the stored ones may already be cropped and could not grow back when the card
// widens.
void GUI_PotentialMinister::FitTexts(int32_t column, int32_t nameRoom) {
  LibTextEngineUTF8* text = GetTextEngine();
  // A card narrower than its face and gaps would give a negative width, so it counts as no room at
  // all.
  const int32_t room = std::max(0, column);
  const auto fit = [&](const std::string& s) { return text->GetCroppedToDots(room, s); };
  Name = text->GetCroppedToDots(std::max(0, nameRoom), fullName_);
  DesiredLabel = fit(Translated("CABSEL_DESIRED"));
  ExperienceLabel = fit(Translated("CABSEL_EXPERIENCE"));
  SympathiesLabel = fit(Translated("CABSEL_SYMPATHIES"));
  LoyaltyLabel = fit(Translated("CABSEL_LOYALTY"));
  if (PCampaign) CampaignLabel = fit(Translated("ELECTION_MINISTER_CAMPAIGN"));
  // Emptied first, since a minister may have fewer wanted posts or sympathies than there are
  // places, and Draw queues every place whether it is filled or not.
  for (std::string& desired : Desired) desired.clear();
  for (std::string& sympathy : Sympathies) sympathy.clear();
  if (!PMinister) return;
  for (int32_t k = 0; k < SIM_Minister::kTopSuitabilities; ++k)
    if (SIM_PolicyGroup* wanted = PMinister->GetTopSuitability(k))
      Desired[k] = fit(Cut(wanted->GetGUIName()));
  if (SIM_VoterType* first = PMinister->GetSympathyGroup1())
    Sympathies[0] = fit(Cut(first->GetGUIName()));
  if (SIM_VoterType* second = PMinister->GetSympathyGroup2())
    Sympathies[1] = fit(Cut(second->GetGUIName()));
}

// Nothing stands right of the name, so only the card's inset cuts it.
RECT GUI_PotentialMinister::NameBox() const {
  // On a card from 0 to 400 the name starts at 20 + 128 + 10 = 158 and ends at 380. On a very
  // narrow card the right edge stops at the left one, so the width is never negative.
  const int32_t left = Rect.left + kPortraitLeft + kPortraitWidth + kTextGap;
  const int32_t top = Rect.top + static_cast<int32_t>(kNameRow);
  return {left, top, std::max(left, Rect.right - kBarsRight), top + static_cast<int32_t>(kRowStep)};
}

void GUI_PotentialMinister::Resize() {
  const RECT& r = Rect;
  const RECT portrait = {r.left + kPortraitLeft, r.top + kPortraitTop,
                         r.left + kPortraitLeft + kPortraitWidth, r.top + kPortraitBottom};
  screenkit::Place(PPortrait, portrait);
  // Centres the icon under the face. Draw reads the icon's corner and middle again to set the
  // capital figure beside it, so this must have run first.
  CapitalIcon.PlaceVerts(static_cast<float>((portrait.left + portrait.right) / 2 - kIconSize / 2),
                         static_cast<float>(portrait.bottom + kIconGap),
                         static_cast<float>((portrait.left + portrait.right) / 2 + kIconSize / 2),
                         static_cast<float>(portrait.bottom + kIconGap + kIconSize));
  // The left edge of the right column. On a card from 0 to 400 the face ends at 148, so this is
  // 400 - (400 - 148 + 10) / 2 = 269, and the bars run from 269 to 380. Draw repeats the sum for
  // the texts above them; change both together.
  const int32_t x1 = r.right - (r.right - portrait.right + kTextGap) / 2;
  const auto barAt = [&](int32_t top) {
    return RECT{x1, r.top + top, r.right - kBarsRight, r.top + top + kBarHeight};
  };
  screenkit::Place(PExperience, barAt(kExperienceBarTop));
  screenkit::Place(PLoyalty, barAt(kLoyaltyBarTop));
  screenkit::Place(PCampaign, barAt(kCampaignBarTop));
  // The campaign row pushes the sympathies down by 20, and the button goes down by the same
  // amount, from 155 to 175.
  const int32_t hireTop = r.top + (PCampaign ? kCampaignHireTop : kHireTop);
  screenkit::Place(PHireButton, {portrait.right + kTextGap, hireTop,
                                 portrait.right + kTextGap + kHireWidth, hireTop + kHireHeight});
  Background.SetPosition(Rect, kCardCorner, true);
  // Needed before FitTexts, which crops the texts for this font.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  const RECT name = NameBox();
  FitTexts((r.right - portrait.right - kTextGap) / 2, name.right - name.left);
  GUI_WindowBase::Resize();
}

void GUI_PotentialMinister::Draw() {
  if (!BVisible) return;
  Background.Draw();
  if (BCapital) CapitalIcon.Draw();
  DrawChildren();
  DrawButtons();
  // The buttons leave their own font behind.
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  // The texts are only queued from here on. The list's Draw processes the queue after its children
  // have drawn and before it restores the viewport, so a half-scrolled card has its texts cut
  // along with it.
  LibTextEngineUTF8* text = GetTextEngine();
  const uint32_t black = GUI_Host::TextColourBlack;
  const auto left = LibTextEngine::ALIGN_LEFT;
  const float top = static_cast<float>(Rect.top);
  const float x0 = static_cast<float>(Rect.left + kPortraitLeft + kPortraitWidth + kTextGap);
  const float x1 = static_cast<float>(
      Rect.right - (Rect.right - (Rect.left + kPortraitLeft + kPortraitWidth) + kTextGap) / 2);
  const bool campaign = PCampaign != nullptr;
  const RECT name = NameBox();
  text->AddQueueString(Name, static_cast<float>(name.left), static_cast<float>(name.top), black,
                       0.0f, left);
  text->AddQueueString(DesiredLabel, x0, top + kDesiredRow, black, 0.0f, left);
  text->AddQueueString(ExperienceLabel, x0, top + kExperienceRow, black, 0.0f, left);
  text->AddQueueString(LoyaltyLabel, x0, top + kLoyaltyRow, black, 0.0f, left);
  if (campaign) text->AddQueueString(CampaignLabel, x0, top + kCampaignRow, black, 0.0f, left);
  text->AddQueueString(SympathiesLabel, x0,
                       top + (campaign ? kCampaignSympathiesRow : kSympathiesRow), black, 0.0f,
                       left);
  if (BCapital) {
    const float iconRight = CapitalIcon.Verts[BaseSprite::TOP_RIGHT].x;
    const float iconMiddle = CapitalIcon.GetCenterY();
    text->AddQueueString(CapitalText, iconRight + kCapitalTextGap, iconMiddle - kCapitalTextRise,
                         black, 0.0f, left);
  }
  // Each wanted post is one row of 20 below the last: the first at 30 from the card's top, the
  // second at 50. Missing ones are empty strings and keep their row.
  for (int32_t k = 0; k < SIM_Minister::kTopSuitabilities; ++k)
    text->AddQueueString(Desired[k], x1, top + kDesiredRow + kRowStep * static_cast<float>(k),
                         black, 0.0f, left);
  // Gives the same row as the sympathies' label: 130, or 150 when the campaign row takes 130.
  const float sympathies = campaign ? kCampaignSympathiesRow : kSympathiesRow;
  for (int32_t k = 0; k < 2; ++k)
    text->AddQueueString(Sympathies[k], x1, top + sympathies + kRowStep * static_cast<float>(k),
                         black, 0.0f, left);
}

void GUI_PotentialMinister::Hire(uintptr_t value) {
  auto* card = reinterpret_cast<GUI_PotentialMinister*>(value);
  SIM_Minister* minister = card ? card->PMinister : nullptr;
  // A successful hire closes the list, and the cards go with it, so nothing may use the card after
  // this call.
  if (GUI_PotentialMinisters::PTheWindow) GUI_PotentialMinisters::PTheWindow->Hire(minister);
}

// --- The list ---------------------------------------------------------------------------

GUI_PotentialMinisters::Arrangement GUI_PotentialMinisters::ArrangementFor(const RECT& panel,
                                                                           int32_t cards,
                                                                           int32_t cardHeight,
                                                                           int32_t position) {
  // Lays out the cards from a scroll position counted in rows, not cards: position 1 starts at
  // card 2. A row that crosses the panel's bottom is still laid out but does not count as visible.
  // With a panel from 0 to 600, five cards of height 180 and position 0, the rows start at 80, 260
  // and 440. The third would end at 620, so two rows are visible out of three and maxScroll is 1.
  Arrangement a;
  const int32_t count = std::max(0, cards);
  const int32_t centre = (panel.left + panel.right) / 2;
  int32_t y = panel.top + kCardsTop;
  bool right = false;
  for (int32_t index = std::max(0, position) * 2; index < count && y < panel.bottom; ++index) {
    if (!right) {
      // Counted at the left card only, so that a row counts once, even a last row with no right
      // card. A card that ends exactly on the panel's bottom is not counted.
      if (y + cardHeight < panel.bottom) ++a.visibleRows;
      a.cards.push_back(
          {index, {panel.left + kLeftColumnLeft, y, centre - kLeftColumnRight, y + cardHeight}});
    } else {
      // kRightColumnLeft is taken off the centre, not added: with the centre at 400 the left card
      // ends at 380 and the right one starts at 390. Only the right card moves y down, since it
      // completes the row.
      a.cards.push_back(
          {index, {centre - kRightColumnLeft, y, panel.right - kRightColumnRight, y + cardHeight}});
      y += cardHeight;
    }
    right = !right;
  }
  // Rounded up, so that an odd last card has a row of its own: five cards make three rows.
  a.rows = (count + 1) / 2;
  a.maxScroll = std::max(0, a.rows - a.visibleRows);
  return a;
}

// A null group opens the list for looking only: it has the general title and no card offers to
// hire.
void GUI_PotentialMinisters::Create(SIM_PolicyGroup* group) {
  Replace();
  new GUI_PotentialMinisters(group);  // the window manager's from now on
}

void GUI_PotentialMinisters::Close(uintptr_t /*value*/) {
  Replace();
  GUI_Cabinet::Create();
}

GUI_PotentialMinisters::GUI_PotentialMinisters(SIM_PolicyGroup* group)
    : GUI_SingleInstance(this), PHiringGroup(group) {
  screenkit::ShowFullScreen(this);

  if (group) {
    std::string title = GTranslation::GetString("NEW_MINISTER_TITLE");
    title = title.substr(0, Utf8CutBytes(title, kTitleBytes));
    const size_t at = title.find(kJobToken);
    // The size of the array counts the closing zero, so one is taken off: 6 - 1 = 5 characters are
    // replaced. Only the first token in the title is filled in.
    if (at != std::string::npos) title.replace(at, sizeof kJobToken - 1, group->GetGUIName());
    // Cut a second time, because the post's name may have made the title longer.
    Title = Cut(title);
  } else {
    Title = Translated("POTENTIAL_MINISTERS");
  }
  PCloseButton = screenkit::AddCloseCross(this, Close, 0);
  Populate();
  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  // Comes last because it needs the close button and the scroll bar in place. It sets PanelRect
  // and marks the scroll bar as changed, so the first Draw arranges the cards in the real panel.
  Resize();
}

// The cards are owned here, not as children: the shown ones leave the
// children first.
GUI_PotentialMinisters::~GUI_PotentialMinisters() {
  // Only the cards in view have this window as their parent; the others were never added or have
  // been taken out by ArrangeIcons.
  for (const std::unique_ptr<GUI_PotentialMinister>& card : Cards)
    if (card->PParent == this) RemoveChild(card.get());
  Cards.clear();
  Leave();
}

void GUI_PotentialMinisters::Hire(SIM_Minister* minister) {
  SIM_PolicyGroup* group = PHiringGroup;
  // If the hiring is refused, the list stays open and the player can choose another minister.
  if (!cabinet::Hire(group, minister)) return;
  Replace();
  GUI_Cabinet::Create();
}

void GUI_PotentialMinisters::Populate() {
  // Made before the cards are arranged, since ArrangeIcons reads its scroll position.
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  // A post already filled takes nobody: no card offers to hire then.
  const bool hiring = PHiringGroup && !PHiringGroup->GetMinister();
  // The cards point to ministers that the manager owns, so the list must be closed before those
  // ministers are destroyed.
  for (const std::unique_ptr<SIM_Minister>& minister : SIM_GetMinisters()->GetMinisters()) {
    if (minister->GetStatus() != SIM_Minister::STATUS_AVAILABLE) continue;
    // An available minister who already holds a post still gets a card, but without a hire button.
    Cards.push_back(std::make_unique<GUI_PotentialMinister>(minister.get(),
                                                            hiring && !minister->GetCurrentJob()));
  }
  ArrangeIcons();
}

// Takes every shown card out of the children and adds back those that the scroll position brings
// into view. Cards outside the view stay in Cards, neither drawn nor placed, so scrolling builds
// no card again. It changes the list of children, so it must not run while that list is being
// walked.
void GUI_PotentialMinisters::ArrangeIcons() {
  for (const std::unique_ptr<GUI_PotentialMinister>& card : Cards)
    if (card->PParent == this) RemoveChild(card.get());
  const Arrangement a = ArrangementFor(PanelRect, static_cast<int32_t>(Cards.size()), CardHeight(),
                                       PScrollBar->ScrollPos);
  // A card cut by the frame takes the mouse only where it shows.
  const RECT clip = {PanelRect.left + kClipInset, PanelRect.top + kClipInset,
                     PanelRect.right - kClipInset, PanelRect.bottom - kClipInset};
  for (const Card& place : a.cards) {
    GUI_PotentialMinister* card = Cards[static_cast<size_t>(place.index)].get();
    AddChild(card);
    screenkit::Place(card, place.rect);
    card->SetClipRect(clip);
    // Place comes first because the card works out its parts from its own rectangle, and this is
    // also where its texts are cropped.
    card->Resize();
  }
  // The bar is measured in rows, the same unit ArrangementFor expects for the position.
  PScrollBar->Setup(static_cast<float>(a.rows), static_cast<float>(a.visibleRows));
  PScrollBar->SetMaxScrollPos(a.maxScroll);
  screenkit::Place(PScrollBar, {PanelRect.right - kBarLeft, PanelRect.top + kBarTop,
                                PanelRect.right - kBarRight, PanelRect.bottom - kBarBottom});
  PScrollBar->Resize();
}

void GUI_PotentialMinisters::Resize() {
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  // The screen and the panel are halved separately, so an odd screen size shifts the panel by half
  // a pixel at most and does not change its size.
  PanelRect = {width / 2 - kPanelWidth / 2, height / 2 - kPanelHeight / 2,
               width / 2 + kPanelWidth / 2, height / 2 + kPanelHeight / 2};
  // kCloseLeft also serves as the distance to the button's bottom edge, which makes it a square:
  // 74 - 10 = 64 each way.
  screenkit::Place(PCloseButton, {PanelRect.right - kCloseLeft, PanelRect.top + kCloseInset,
                                  PanelRect.right - kCloseInset, PanelRect.top + kCloseLeft});
  if (PCloseButton) PCloseButton->PlaceSprite();
  Background.SetPosition(PanelRect, kFrameCorner, true);
  GUI_WindowBase::Resize();
  // The next frame places the cards in the new room.
  if (PScrollBar) PScrollBar->Changed = true;
}

void GUI_PotentialMinisters::Draw() {
  if (!BVisible) return;
  // Done before anything is drawn, so that the children do not change during DrawChildren. Several
  // changes between two frames cost one arrangement.
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  GUI_GetFlag()->Draw();
  Background.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(PanelRect.left),
                       static_cast<float>(PanelRect.top) + kTitleTop, GUI_Host::TextColourDark,
                       static_cast<float>(PanelRect.right - PanelRect.left),
                       LibTextEngine::ALIGN_CENTRE);
  // The title is put out before the viewport is clipped: it starts 15 below the panel's top, while
  // the clipping begins at 20 and would cut it.
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(PanelRect.left + kClipInset, PanelRect.top + kClipInset,
                       PanelRect.right - kClipInset, PanelRect.bottom - kClipInset);
  DrawChildren();
  // Processed while the clipping still holds; after RestoreViewport the texts of a half-scrolled
  // card would run over the frame.
  text->ProcessTextQueue(-1);
  engine->RestoreViewport();
  // The close button starts 10 from the panel's edge, outside the clipped area, so it is drawn
  // once the full viewport is back.
  DrawButtons();
}

// The wheel only moves the scroll bar; the cards follow in the next Draw that finds the bar
// changed.
void GUI_PotentialMinisters::MouseWheelUp() { PScrollBar->ScrollUp(); }

void GUI_PotentialMinisters::MouseWheelDown() { PScrollBar->ScrollDown(); }

// Escape goes back to the cabinet, as the close button does.
bool GUI_PotentialMinisters::AskToClose() {
  Close(0);
  return true;
}
