/*
 * Builds one pledge card, lays it out, draws it and handles its clicks. The constructor takes the
 * name, icon, promise text, tooltip and frame tint from the target and the pledge. Initialise then
 * chooses between the pledge button and the three figures, and ends with Resize, which places
 * everything from Rect. Draw follows the choice kept in BOffered and works out no text of its own,
 * so a change in the game shows only on a card built or initialised again. A click on the button
 * runs MakePledge, which opens the follow-up dialog and then announces the change.
 */
#include "GUI_ManifestoPledge.h"

#include "APP_Input.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_Elect_PledgeMade.h"
#include "GUI_Host.h"
#include "GUI_PledgeDetails.h"
#include "GUI_Tooltip.h"
#include "SIM_ElectionManager.h"
#include "SIM_ManifestoManager.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

std::string Cut(const std::string& text) {
  return text.substr(0, Utf8CutBytes(text, GUI_ManifestoPledge::kTextLimit));
}

std::string Translated(const char* key) { return GTranslation::GetString(key); }

// "<label> <figure>".
std::string Labelled(const char* key, const std::string& figure) {
  // The cut falls on the joined text, so an overlong label costs the end of the figure, not of the
  // label.
  return Cut(Translated(key) + " " + figure);
}

// x and y are the sprite's centre, which lets two sprites of different sizes share one point.
void PlaceCentred(BaseSprite* sprite, float size, float x, float y) {
  sprite->Width = size;
  sprite->Height = size;
  sprite->PlaceLocal(x, y);
}

}  // namespace

float GUI_ManifestoPledge::PromisedValue(const SIM_ManifestoPledge& pledge,
                                         const SIM_Neuron* target) {
  // Once a pledge is no longer on offer its stored value is used, so the promise stays put while
  // the target moves.
  if (pledge.GetStatus() != SIM_ManifestoPledge::STATUS_OFFERED) return pledge.GetTargetValue();
  // A missing target counts as standing at zero.
  return pledge.PromiseFrom(target ? target->GetValue() : 0.0f);
}

// The promise names the figure it is judged at, written as "Promised:"
// writes it: an amount on the slider's own scale would read as a share of
// the figure shown, which it is not.
std::string GUI_ManifestoPledge::PledgeText(const SIM_ManifestoPledge& pledge,
                                            const SIM_Neuron* target) {
  // The two "don't" promises name no figure, because they only hold the target where it is. A type
  // outside these four gives an empty text.
  switch (pledge.GetType()) {
    case SIM_ManifestoPledge::PLEDGE_DONT_LOWER:
      return Cut(Translated(kKeepLevelKey));
    case SIM_ManifestoPledge::PLEDGE_DONT_RAISE:
      return Cut(Translated(kHoldDownKey));
    case SIM_ManifestoPledge::PLEDGE_LOWER:
      return Labelled(kCutKey,
                      GUI_PledgeDetails::FigureText(target, PromisedValue(pledge, target)));
    case SIM_ManifestoPledge::PLEDGE_RAISE:
      return Labelled(kRaiseKey,
                      GUI_PledgeDetails::FigureText(target, PromisedValue(pledge, target)));
    default:
      return std::string();
  }
}

LibColor GUI_ManifestoPledge::FrameTintFor(int32_t status, int32_t turnsRemaining,
                                           int32_t termLength, bool met) {
  // With a term of 20 turns, a made pledge with 25 turns left stays plain; from 20 down it is
  // green or red by met. Outside that range met is ignored.
  if (status != SIM_ManifestoPledge::STATUS_MADE || turnsRemaining > termLength) return kPlainTint;
  return met ? kKeptTint : kBrokenTint;
}

bool GUI_ManifestoPledge::CanMake(const SIM_ManifestoPledge& pledge) {
  // The status is tested first, so the manifesto is asked only about a pledge still on offer.
  return pledge.GetStatus() == SIM_ManifestoPledge::STATUS_OFFERED &&
         SIM_GetManifesto()->MayPledgeMore();
}

bool GUI_ManifestoPledge::Pledge(SIM_ManifestoPledge* pledge) {
  // The button is grey when this fails; a click that reaches here anyway
  // (a second click in one frame) changes nothing.
  if (!pledge || !CanMake(*pledge)) return false;
  return pledge->MakePledge();
}

void GUI_ManifestoPledge::MakePledge(uintptr_t value) {
  // The constructor handed the card's own address to the button as this value, so the cast must
  // name the same type.
  auto* card = reinterpret_cast<GUI_ManifestoPledge*>(value);
  if (!card) return;
  SIM_ManifestoPledge* pledge = card->PPledge;
  // A pledge that could not be made opens no dialog and rebuilds no cards.
  if (!Pledge(pledge)) return;
  GUI_Elect_PledgeMade::Create(pledge);
  // The manifesto tab builds its cards again: this one goes too (late: the
  // click is still being handled), so nothing of it is touched after.
  GUI_Host::NotifyChange(GUI_Host::CHANGE_PLEDGES);
}

// The target is used at once without a null test, and no pointer to it is kept: later methods look
// it up again by the pledge's target name.
GUI_ManifestoPledge::GUI_ManifestoPledge(SIM_ManifestoPledge* pledge, SIM_Neuron* target)
    : PPledge(pledge) {
  BTopOnClick = false;
  TargetName = Cut(target->GetGUIName());
  TargetType = target->GetType();
  IconBase.SetTexture(kIconBaseTexture);
  // The type test is what makes the downcast to SIM_SimValue valid. A target that is neither a sim
  // value nor a policy gets no icon texture and no gradient.
  if (TargetType == SIM_Neuron::NEURON_SIMVALUE) {
    IconBase.SetColorGradient(kSimValueTop, kSimValueBottom);
    TargetIcon.SetTexture(static_cast<SIM_SimValue*>(target)->GetIcon());
  } else if (TargetType == SIM_Neuron::NEURON_POLICY && target->GetPolicy()) {
    IconBase.SetColorGradient(kPolicyTop, kPolicyBottom);
    TargetIcon.SetTexture(target->GetPolicy()->GetIcon());
  }
  TargetIcon.SetVertexColor(kIconTint);
  CostText = std::to_string(SIM_ManifestoPledge::GetCost());
  PButton = new GUI_ButtonText(kButtonKey, MakePledge, reinterpret_cast<uintptr_t>(this));
  AddButton(PButton);
  CapitalIcon.SetTexture(kCapitalTexture);
  CapitalIcon.SetUV(kCapitalU0, kCapitalV0, kCapitalU1, kCapitalV1);
  CapitalIcon.Width = kCapitalWidth;
  CapitalIcon.Height = kCapitalHeight;
  CapitalIcon.SetVertexColor(GUI_Host::TextColourBlack);
  PledgeTextShown = PledgeText(*pledge, target);
  const std::string tip =
      Labelled(kTooltipKey, GUI_PledgeDetails::FigureText(target, target->GetValue()));
  PTooltip = std::make_unique<GUI_Tooltip>(tip.c_str(), kTooltipDelay);
  PTooltip->PositionMode = GUI_Tooltip::POSITION_FOLLOW_MOUSE;
  Frame.SetTexture(kFrameTexture);
  const SIM_ElectionManager* elections = SIM_GetElections();
  // Without an election manager the term is 0, so a made pledge counts as due only when no turns
  // are left.
  const int32_t term = elections ? elections->GetTermLength() : 0;
  // PledgeMet is asked only for a pledge that is due. This test must stay in step with the one in
  // FrameTintFor: were it narrower, a pledge not asked about would pass as unmet and be tinted as
  // broken.
  const bool due =
      pledge->GetStatus() == SIM_ManifestoPledge::STATUS_MADE && pledge->GetTurns() <= term;
  Frame.SetColor(
      FrameTintFor(pledge->GetStatus(), pledge->GetTurns(), term, due && pledge->PledgeMet()));
}

// The button and the tooltip go with the card.
GUI_ManifestoPledge::~GUI_ManifestoPledge() = default;

// Rect should be set before this call or followed by a Resize, since the layout at the end works
// from it.
void GUI_ManifestoPledge::Initialise() {
  if (PPledge->GetStatus() == SIM_ManifestoPledge::STATUS_OFFERED) {
    BOffered = true;
    PButton->BVisible = true;
    // The grey state is taken once here, not in each frame; Pledge asks CanMake again at the
    // click.
    PButton->BEnabled = CanMake(*PPledge);
  } else {
    BOffered = false;
    PButton->BVisible = false;
    PButton->BEnabled = false;
    // The target may be gone by now, so the current figure falls back to zero. The promised one
    // does not need the target, as a pledge past the offer carries its own value.
    const SIM_Neuron* target = SIM_Neuron::FindFirstNamed(PPledge->GetTarget());
    TurnsText = Cut(Translated(kTurnsKey) + " " + std::to_string(PPledge->GetTurns()));
    CurrentText = Labelled(
        kCurrentKey, GUI_PledgeDetails::FigureText(target, target ? target->GetValue() : 0.0f));
    TargetText = Labelled(kTargetKey,
                          GUI_PledgeDetails::FigureText(target, PromisedValue(*PPledge, target)));
  }
  Resize();
}

void GUI_ManifestoPledge::Resize() {
  InnerRect = {Rect.left + kInset, Rect.top + kInset, Rect.right - kInset, Rect.bottom - kInset};
  Frame.SetPosition(Rect, kFrameCorner, true);
  // s is the card's height inside the insets. A card 100 high gives s = 84, an icon of 63 and a
  // base plate of 100.8, both centred on the same point.
  const float s = static_cast<float>(Rect.bottom - Rect.top - 2 * kInset);
  const float x = static_cast<float>(InnerRect.left + kIconLeft) + kIconShare * s / 2.0f;
  const float y = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  PlaceCentred(&TargetIcon, kIconShare * s, x, y);
  PlaceCentred(&IconBase, kIconBaseShare * s, x, y);
  // A label 100 pixels wide gives 100 + 46.97 + 78, cut to 224 pixels.
  const int32_t width =
      static_cast<int32_t>(static_cast<float>(PButton->GetTextWidthPx(PButton->LabelText)) +
                           2.0f * kCapitalWidth + static_cast<float>(kButtonExtra));
  PButton->SetPosition(static_cast<float>(InnerRect.right - width),
                       static_cast<float>(InnerRect.bottom - kButtonHeight),
                       static_cast<float>(InnerRect.right), static_cast<float>(InnerRect.bottom));
  // The emblem is placed from the button's rectangle, so the button must have its position first.
  const RECT& b = PButton->Rect;
  CapitalIcon.PlaceLocal(static_cast<float>(b.right) - kCapitalRight - kCapitalWidth / 2.0f,
                         static_cast<float>(b.top + b.bottom) / 2.0f);
  GUI_WindowBase::Resize();
}

void GUI_ManifestoPledge::Draw() {
  if (!BVisible) return;
  Frame.Draw();
  IconBase.Draw();
  TargetIcon.Draw();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const float textLeft = IconBase.Verts[BaseSprite::TOP_RIGHT].x + static_cast<float>(kTextGap);
  text->AddQueueString(TargetName, textLeft, static_cast<float>(InnerRect.top + kNameTop),
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddWrappedString(
      PledgeTextShown, textLeft, static_cast<float>(InnerRect.top + kTextTop),
      static_cast<float>(InnerRect.right) - textLeft - static_cast<float>(kTextGap),
      GUI_Host::TextColourBlack, 0);
  if (BOffered) {
    const uint32_t colour = PButton->BEnabled ? GUI_Host::TextColourDark : kDisabledColour;
    // The queued name and promise are written out before the button is drawn; the price is queued
    // after it and so lands on top of the button.
    text->ProcessTextQueue(-1);
    DrawButtons();
    CapitalIcon.SetVertexColor(colour);
    CapitalIcon.Draw();
    const RECT& b = PButton->Rect;
    text->AddQueueString(CostText,
                         CapitalIcon.Verts[BaseSprite::TOP_LEFT].x - static_cast<float>(kCostLeft),
                         static_cast<float>((b.top + b.bottom) / 2 - kCostRise), colour, 0.0f,
                         LibTextEngine::ALIGN_LEFT);
  } else {
    // The three lines start 30 above the card's middle and run 20 apart, at -30, -10 and +10.
    // Their box starts 310 from the inner right edge and is 300 wide, so the figures end 10 short
    // of that edge.
    const float y = static_cast<float>((Rect.top + Rect.bottom) / 2 - kFiguresRise);
    const float x = static_cast<float>(InnerRect.right - kFiguresRight);
    const std::string* figures[] = {&TurnsText, &CurrentText, &TargetText};
    for (int32_t i = 0; i < 3; ++i)
      text->AddQueueString(*figures[i], x, y + static_cast<float>(i * kFiguresGap),
                           GUI_Host::TextColourBlack, static_cast<float>(kFiguresBox),
                           LibTextEngine::ALIGN_RIGHT);
  }
  text->ProcessTextQueue(-1);
  // The icon is drawn again once the text is out, so it lies over any text that reaches it. The
  // tooltip comes last, above the whole card.
  IconBase.Draw();
  TargetIcon.Draw();
  PTooltip->Draw();
}

void GUI_ManifestoPledge::ProcessInput() {
  // The tooltip answers to the whole card, the clickable cursor to the icon's plate alone. The
  // base class gets its turn whatever this test finds.
  if (BVisible && !GetInput()->MouseTaken && MouseInside()) {
    PTooltip->Ping(false);
    const APP_Input* input = GetInput();
    if (IconBase.IsPointInside(static_cast<float>(input->MouseX),
                               static_cast<float>(input->MouseY)))
      SetCursorClickable();
  }
  GUI_WindowBase::ProcessInput();
}

bool GUI_ManifestoPledge::CheckClick(float x, float y) {
  if (!BVisible) return false;
  // The plate can be taller than the card (100.8 against 100 in a card 100 high), so the point
  // must lie inside the card as well.
  if (PtInside(x, y) && IconBase.IsPointInside(x, y)) {
    // The campaign dialog goes (late) with this card: what the opening
    // needs is taken first, and nothing of the card is touched after.
    SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(PPledge->GetTarget());
    // A click on the icon is used up even when the target is missing or has no window to open; it
    // does not go on to the base class.
    if (!target) return true;
    if (target->GetType() == SIM_Neuron::NEURON_SIMVALUE) {
      // The pointer is converted to SIM_SimValue before it becomes an integer, so the number holds
      // that type's address and must be read back as that type.
      GUI_Host::OpenLeaving(GUI_Host::OPENER_STATISTIC,
                            reinterpret_cast<uintptr_t>(static_cast<SIM_SimValue*>(target)));
    } else if (target->GetType() == SIM_Neuron::NEURON_POLICY && target->GetPolicy()) {
      GUI_Host::OpenLeaving(GUI_Host::OPENER_POLICY,
                            reinterpret_cast<uintptr_t>(target->GetPolicy()));
    }
    return true;
  }
  return GUI_WindowBase::CheckClick(x, y);
}
