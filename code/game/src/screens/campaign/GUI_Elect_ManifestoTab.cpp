/*
 * Keeps a card for each listed pledge in cards_ and lends the tab's child list only the slice that
 * starts at the scroll position, tracked in shown_. Populate rebuilds the cards from the manifesto
 * and ends in Resize, which sets the rectangles and calls ArrangeIcons to place the slice.
 * Scrolling does not move cards directly: Draw sees the bar's Changed flag and arranges again
 * before it paints. Cards must leave the children through DetachShown before they are deleted or
 * chosen afresh.
 */
#include "GUI_Elect_ManifestoTab.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_ManifestoPledge.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"
#include "SIM_TutorialPresenter.h"
#include "TextEngineUTF8.h"

bool GUI_Elect_ManifestoTab::BPendingView = false;

namespace {

constexpr GUI_Host::FONTS kTextFont = GUI_Host::FONT_MEDIUM12;

// The cards of one list whose target exists; a missing target is reported
// once per name and its pledge shows no card.
void AddCards(const std::vector<std::unique_ptr<SIM_ManifestoPledge>>& pledges,
              std::vector<GUI_ManifestoPledge*>* cards) {
  // The card is given the bare pledge pointer while the manifesto's list keeps ownership, so a
  // card must not be used after its pledge is gone.
  for (const auto& pledge : pledges) {
    if (!pledge) continue;
    SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(pledge->GetTarget());
    if (target) cards->push_back(new GUI_ManifestoPledge(pledge.get(), target));
  }
}

}  // namespace

GUI_Elect_ManifestoTab::GUI_Elect_ManifestoTab() : GUI_SingleInstance(this) {
  BTopOnClick = false;
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  Description = GTranslation::GetString(kDescriptionKey);
  EmptyText = GTranslation::GetString(kEmptyKey);
  const SIM_ElectionManager* elections = SIM_GetElections();
  // Decided once, when the tab is built; Refresh reuses the answer. Without an election manager
  // the offered pledges stay out.
  BShowOffered =
      elections && elections->GetTurnsUntilElection() <= SIM_ManifestoManager::kOfferTurns;
  Frame.SetTexture(kFrameTexture);
}

GUI_Elect_ManifestoTab::~GUI_Elect_ManifestoTab() {
  // The cards on screen leave the children first, so the base does not
  // delete them a second time.
  DetachShown();
  for (GUI_ManifestoPledge* card : cards_) delete card;
  cards_.clear();
}

void GUI_Elect_ManifestoTab::Initialise() { Populate(); }

void GUI_Elect_ManifestoTab::Refresh() { Populate(); }

void GUI_Elect_ManifestoTab::OnGameChanged(uint32_t what) {
  // The argument is a set of bits, so other changes may arrive in the same call; only the pledge
  // bit causes a rebuild.
  if (what & GUI_Host::CHANGE_PLEDGES) Refresh();
}

void GUI_Elect_ManifestoTab::Populate() {
  // A card may be the one whose button is being clicked: each is hidden,
  // taken off the tab and deleted once the click has been handled.
  DetachShown();
  GUI_WindowManager* windows = GUI_GetWindowManager();
  for (GUI_ManifestoPledge* card : cards_) {
    // Deletion comes later, so the card is hidden now; clearing cards_ below leaves the window
    // manager as the one that deletes it.
    card->BVisible = false;
    windows->DeleteWindow(card);
  }
  cards_.clear();
  const SIM_ManifestoManager* manifesto = SIM_GetManifesto();
  AddCards(manifesto->GetMade(), &cards_);
  if (BShowOffered) AddCards(manifesto->GetOffered(), &cards_);
  if (PScrollBar) {
    // The new column may be shorter than the old scroll position, so it starts from the top.
    // Changed is cleared because the Resize below arranges the cards anyway.
    PScrollBar->SetScrollPos(0);
    PScrollBar->Changed = false;
  }
  Resize();
}

void GUI_Elect_ManifestoTab::DetachShown() {
  // This only unlinks the cards from the tab; they stay alive in cards_ and can be shown again.
  for (GUI_ManifestoPledge* card : shown_) RemoveChild(card);
  shown_.clear();
}

void GUI_Elect_ManifestoTab::ArrangeIcons() {
  DetachShown();
  VisibleCount = 0;
  // With an all-zero Rect the inner rectangle runs from 8 to -8, so the width is -16 - 40 = -56
  // and no card is placed until the tab has a real size.
  const int32_t width = InnerRect.right - InnerRect.left - kTextRoom;
  const int32_t position = PScrollBar ? PScrollBar->ScrollPos : 0;
  if (width > 0) {
    // The height measured next depends on the current font, so this must be the one Draw uses, or
    // the first card would not start where the description ends.
    GUI_GetHost()->SetFont(kTextFont);
    int32_t y = InnerRect.top + kTextTop +
                static_cast<int32_t>(GetTextEngine()->GetWrappedHeight(Description.c_str(),
                                                                       static_cast<float>(width)));
    for (size_t i = 0; i < cards_.size(); ++i) {
      // Cards before the scroll position are skipped without advancing y, so the card at that
      // position takes the top place. A card that starts at or above the bottom edge is still
      // placed, even if it is cut off there.
      if (static_cast<int32_t>(i) < position || y > InnerRect.bottom) continue;
      GUI_ManifestoPledge* card = cards_[i];
      AddChild(card);
      shown_.push_back(card);
      card->BVisible = true;
      card->SetPosition(static_cast<float>(InnerRect.left + kCardLeft), static_cast<float>(y),
                        static_cast<float>(InnerRect.right - kCardRight),
                        static_cast<float>(y + kCardHeight));
      card->SetClipRect(CardClip);
      card->Initialise();
      // Only cards that end above the bottom edge count. With the bottom at 500 and the first card
      // at 100, the tops 100, 180, 260 and 340 count, while the cards at 420 and 500 are placed
      // but not counted.
      if (y < InnerRect.bottom - kCardHeight) ++VisibleCount;
      y += kCardHeight;
    }
  }
  if (!PScrollBar) return;
  const int32_t total = static_cast<int32_t>(cards_.size());
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(VisibleCount));
  // The furthest position leaves the last countable cards in view: ten cards with four counted
  // give 6, which shows cards 6 to 9. When all of them count the result is 0 and the bar is hidden
  // below.
  PScrollBar->SetMaxScrollPos(total - VisibleCount);
  PScrollBar->SetPosition(static_cast<float>(InnerRect.right - kBarLeft),
                          static_cast<float>(InnerRect.top + kBarTop),
                          static_cast<float>(InnerRect.right - kBarRight),
                          static_cast<float>(InnerRect.bottom - kBarBottom));
  PScrollBar->Resize();
  PScrollBar->BVisible = total - VisibleCount > 0;
}

void GUI_Elect_ManifestoTab::Resize() {
  InnerRect = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  // The clip ends 10 above the inner rectangle's bottom (18 against 8), so cards cut off at the
  // end of the column stay off the frame's lower edge.
  CardClip = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset,
              Rect.bottom - kClipBottom};
  Frame.SetPosition(InnerRect, kFrameCorner, true);
  // Needs both rectangles above, since cards are placed by one and clipped by the other.
  ArrangeIcons();
  GUI_WindowBase::Resize();
}

void GUI_Elect_ManifestoTab::Draw() {
  if (!BVisible) return;
  if (BTutorialPending) {
    BTutorialPending = false;
    SIM_GetTutorialPresenter()->StartTutorial(kTutorial);
  }
  Frame.Draw();
  // Arranging also sets up the bar, so the flag is cleared afterwards; a change raised by that
  // setup does not cause another pass in the next frame.
  if (PScrollBar && PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  // Reached only when the tab is visible, so a hidden tab keeps the mark. It is cleared before the
  // notice goes out, so a listener that reads it finds it already down.
  if (BPendingView) {
    BPendingView = false;
    // The next-turn button stops pointing here.
    GUI_Host::NotifyChange(GUI_Host::CHANGE_PLEDGES_SEEN);
  }
  GEngine* engine = GEngine::GetEngine();
  // Holds for the text and the children alike and must be undone by RestoreViewport; a return
  // added in between would leave the clip in force.
  engine->ClipViewport(CardClip);
  GUI_GetHost()->SetFont(kTextFont);
  LibTextEngineUTF8* text = GetTextEngine();
  const float width = static_cast<float>(InnerRect.right - InnerRect.left - kTextRoom);
  const float x = static_cast<float>(InnerRect.left + kTextLeft);
  const float y = static_cast<float>(InnerRect.top + kTextTop);
  text->AddWrappedString(Description, x, y, width, GUI_Host::TextColourBlack, 0);
  if (cards_.empty()) {
    const float h = text->GetWrappedHeight(Description.c_str(), width);
    text->AddWrappedString(EmptyText, x, y + h + static_cast<float>(kEmptyGap),
                           static_cast<float>(InnerRect.right - InnerRect.left - kEmptyRoom),
                           GUI_Host::TextColourBlack, 0);
  }
  // The queued text is drawn before the children, so the cards come out on top of it and the text
  // is still inside the clip.
  text->ProcessTextQueue(-1);
  DrawChildren();
  engine->RestoreViewport();
}

void GUI_Elect_ManifestoTab::MouseWheelUp() {
  // The wheel counts only with the pointer over the tab and a bar on show; a column that fits
  // ignores it.
  if (PScrollBar && PScrollBar->BVisible && MouseInside()) PScrollBar->ScrollUp();
}

void GUI_Elect_ManifestoTab::MouseWheelDown() {
  if (PScrollBar && PScrollBar->BVisible && MouseInside()) PScrollBar->ScrollDown();
}
