/*
 * Turns the simulation's issues into the items of a next-turn report, and into the windows those
 * items open. The issue's type steers everything: it picks the title and text when an item is
 * built, and the opener or message box when its details are asked for. Ministers and situations
 * have their own item classes, which reuse the base item's title, text and click handling but draw
 * themselves differently. A situation that has ended opens a message box defined here, built from
 * strings taken out of the situation, with the same disc, picture and ring look as its report
 * item.
 */
#include "GUI_Issue.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_NameLabel.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "SIM_Dilemma.h"
#include "SIM_Event.h"
#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_Situation.h"
#include "TextEngineUTF8.h"
#include "app_assert.h"

namespace {

constexpr float kClickVolume = 1.0f;
constexpr float kSoundVolume = 1.0f;
const char kDiscTexture[] = "ui_icon_base.dds";
const char kRingTexture[] = "circ_highlight.dds";

// The resignation message's button: the cabinet, through the opener table.
void OpenCabinet(uintptr_t) { GUI_Host::OpenWindow(GUI_Host::OPENER_CABINET); }

// Shared by the report item and the message box, so a situation keeps the same colours in both.
void Gradient(CTexturedSprite* disc, bool good) {
  if (good)
    disc->SetColorGradient(GUI_NextTurnSituation::kGoodTop, GUI_NextTurnSituation::kGoodBottom);
  else
    disc->SetColorGradient(GUI_NextTurnSituation::kBadTop, GUI_NextTurnSituation::kBadBottom);
}

}  // namespace

// ---- GUI_Issue ----------------------------------------------------------------

std::string GUI_Issue::TitleFor(const SIM_Issue& issue) {
  // The object carries no type of its own here, so the issue's type alone decides the cast. A type
  // paired with the wrong kind of object would be read as something it is not.
  switch (issue.type) {
    case ISSUE_DILEMMA:
      return issue.object ? static_cast<const SIM_Dilemma*>(issue.object)->GetGUIName()
                          : std::string();
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
      return issue.object ? static_cast<const SIM_Situation*>(issue.object)->GetGUIName()
                          : std::string();
    case ISSUE_MINISTER_LOYALTY: {
      // The minister's name is put into the translated string in place of a token. Without an
      // object the token stays in the title as it is.
      std::string title = GTranslation::GetString("MINISTER_MESSAGE");
      if (issue.object)
        GTranslation::ReplaceToken(
            &title, kNameToken,
            static_cast<const SIM_Minister*>(issue.object)->GetFullName().c_str());
      return title;
    }
    case ISSUE_EVENT:
      return issue.object ? static_cast<const SIM_Event*>(issue.object)->GetGUIName()
                          : std::string();
    case ISSUE_MANIFESTO:
      return GTranslation::GetString("ELECT_MANIFESTO_REPORT");
    case ISSUE_SPEECH:
      return GTranslation::GetString("ELECT_SPEECH_REPORT");
    default:
      return std::string();
  }
}

std::string GUI_Issue::TextFor(const SIM_Issue& issue) {
  switch (issue.type) {
    case ISSUE_DILEMMA:
      return GTranslation::GetString("DILEMMA_EXPLANATION");
    case ISSUE_SITSTART:
      return GTranslation::GetString("NEXTTURN_SITSTART_DESC");
    case ISSUE_SITEND:
      return GTranslation::GetString("NEXTTURN_SITEND_DESC");
    case ISSUE_MINISTER_LOYALTY:
      return GTranslation::GetString("MINISTER_MESSAGE_TEXT");
    case ISSUE_MANIFESTO:
      return GTranslation::GetString("ELECT_MANIFESTO_REPORT_TEXT");
    case ISSUE_SPEECH:
      return GTranslation::GetString("ELECT_SPEECH_REPORT_TEXT");
    // Events end up here too: they have a title but no explanation text, so their item's text is
    // empty.
    default:
      return std::string();
  }
}

// The issue is kept by pointer and read again on a click, so it must live as long as the item. A
// null issue gives an item with no title or text, whose ShowDetails does nothing.
GUI_Issue::GUI_Issue(SIM_Issue* issue) : GUI_NextTurnItem(nullptr), PIssue(issue) {
  if (!issue) return;
  Picture.SetTexture(issue->texture);
  Title = TitleFor(*issue);
  Text = TextFor(*issue);
}

GUI_Issue::~GUI_Issue() = default;

void GUI_Issue::ShowDetails() {
  if (!PIssue) return;
  GUI_GetSounds()->PlayGUISound(SOUND_CLICK, kClickVolume);
  void* object = PIssue->object;
  // Openers take the object as a plain integer; a null object is passed on as 0.
  const uintptr_t value = reinterpret_cast<uintptr_t>(object);
  switch (PIssue->type) {
    case ISSUE_DILEMMA:
      GUI_Host::OpenWindow(GUI_Host::OPENER_DILEMMA, value);
      break;
    case ISSUE_SITSTART:
      GUI_Host::OpenWindow(GUI_Host::OPENER_SITUATION, value);
      break;
    case ISSUE_SITEND:
      // The message is built from the situation's strings, so without a situation there is nothing
      // to show and no window is made.
      if (const SIM_Situation* situation = static_cast<SIM_Situation*>(object))
        new GUI_SituationMessage(situation->GetIcon(), situation->GetGUIName(),
                                 situation->GetEndMessage(), static_cast<SIM_Situation*>(object));
      break;
    case ISSUE_MINISTER_LOYALTY:
      GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWARNING, value);
      break;
    case ISSUE_EVENT: {
      const SIM_Event* event = static_cast<SIM_Event*>(object);
      if (!event) break;
      // Only the resignation event gets a message box with a button to the cabinet; every other
      // event goes to the event window.
      if (event->GetName() != kResignationEvent) {
        GUI_Host::OpenWindow(GUI_Host::OPENER_EVENT, value);
        break;
      }
      GUI_ImageMessage::Create(event->GetTexture(), event->GetGUIName(), event->GetDescription(),
                               "MANAGE_CABINET", OpenCabinet);
      // The sound handle is stored in the message window, so the sound starts only when that
      // window exists after Create.
      if (!event->GetSound().empty() && GUI_ImageMessage::PTheWindow)
        GUI_ImageMessage::PTheWindow->SoundHandle =
            GUI_GetSounds()->Play2DSound(event->GetSound(), kSoundVolume, false, false);
      break;
    }
    case ISSUE_MANIFESTO:
      // The report goes with this item: nothing of it is touched after.
      GUI_NextTurn::Leave();
      GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kManifestoTab);
      break;
    case ISSUE_SPEECH:
      GUI_NextTurn::Leave();
      GUI_Host::OpenWindow(GUI_Host::OPENER_CAMPAIGN, 0, kSpeechTab);
      break;
    default:
      break;
  }
}

// ---- GUI_Loyalty --------------------------------------------------------------

GUI_Loyalty::GUI_Loyalty(SIM_Issue* issue) : GUI_Issue(issue) {
  TalmericAssert(issue != nullptr, __FILE__, __LINE__, "pissue");
  if (!issue) return;
  TalmericAssert(issue->type == ISSUE_MINISTER_LOYALTY, __FILE__, __LINE__,
                 "pissue->Type == ISSUE_MINISTER_LOYALTY");
  // The type is tested again after the assert, before the cast. On a mismatch the constructor
  // stops with no portrait or title made, which is why Draw tests both pointers.
  if (issue->type != ISSUE_MINISTER_LOYALTY) return;
  PMinister = static_cast<SIM_Minister*>(issue->object);
  PPortrait = GUI_Host::OpenWindow(GUI_Host::OPENER_MINISTERWIDGET,
                                   reinterpret_cast<uintptr_t>(PMinister), 0, this);
  // The opener was handed this item as parent and may have attached the widget already; adding it
  // again would list the child twice.
  if (PPortrait && PPortrait->PParent != this) AddChild(PPortrait);
  PTitle = new GUI_NameLabel(GUI_Host::FONT_BOLD12, GUI_Host::TextColourBlack, kNameTooltipDelay);
  PTitle->SetText(GTranslation::GetString("MINISTER_MESSAGE"),
                  PMinister ? PMinister->GetFullName() : std::string());
  AddChild(PTitle);
}

GUI_Loyalty::~GUI_Loyalty() = default;

// The face takes the picture's square and the title the line beside it to
// the item's inset, placed at each draw as the report moves its items.
void GUI_Loyalty::Draw() {
  if (!BVisible) return;
  DrawBackground();
  if (PPortrait) {
    // The picture itself is not drawn when there is a portrait, but its corners still place both
    // the portrait and the title.
    PPortrait->SetPosition(
        Picture.Verts[BaseSprite::TOP_LEFT].x, Picture.Verts[BaseSprite::TOP_LEFT].y,
        Picture.Verts[BaseSprite::BOTTOM_RIGHT].x, Picture.Verts[BaseSprite::BOTTOM_RIGHT].y);
  } else {
    Picture.Draw();
  }
  if (PTitle) {
    const float left = Picture.Verts[BaseSprite::TOP_RIGHT].x + kTitleGap;
    const float top = Picture.Verts[BaseSprite::TOP_RIGHT].y + kTitleDrop;
    PTitle->SetPosition(left, top, static_cast<float>(Rect.right - kInset),
                        top + static_cast<float>(kTitleHeight));
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  // Text queued by the children is drawn before the buttons, so it cannot land on top of them.
  GetTextEngine()->ProcessTextQueue(-1);
  DrawButtons();
}

// ---- GUI_NextTurnSituation ---------------------------------------------------

GUI_NextTurnSituation::GUI_NextTurnSituation(SIM_Issue* issue) : GUI_Issue(issue) {
  TalmericAssert(issue != nullptr, __FILE__, __LINE__, "pissue");
  // A null issue makes this false, so the cast further down never touches it.
  const bool situationType =
      issue && (issue->type == ISSUE_SITSTART || issue->type == ISSUE_SITEND);
  if (issue)
    TalmericAssert(situationType, __FILE__, __LINE__,
                   "pissue->Type == ISSUE_SITSTART || pissue->Type == ISSUE_SITEND");
  if (situationType) PSituation = static_cast<SIM_Situation*>(issue->object);
  // Replaces the texture the base constructor took from the issue: here the base picture serves as
  // the coloured disc, and the situation's icon has a sprite of its own.
  Picture.SetTexture(kDiscTexture);
  // A missing situation counts as bad and gets the bad colours.
  Gradient(&Picture, PSituation && PSituation->IsGood());
  Icon.Width = Icon.Height = kPictureSide * kIconShare;
  if (PSituation) Icon.SetTexture(PSituation->GetIcon());
  Icon.SetVertexColor(kIconColour);
  Ring.Width = Ring.Height = kPictureSide * kRingShare;
  Ring.SetTexture(kRingTexture);
}

GUI_NextTurnSituation::~GUI_NextTurnSituation() = default;

void GUI_NextTurnSituation::Draw() {
  if (!BVisible) return;
  DrawBackground();
  const float cx = static_cast<float>(Rect.left) + kDiscCentre;
  // Dividing as a float keeps the half pixel: a top of 100 and a bottom of 161 give 130.5.
  const float cy = static_cast<float>(Rect.top + Rect.bottom) / 2.0f;
  // The order is back to front: disc, icon, ring, all about one centre worked out anew each frame,
  // so they follow the item when it moves.
  for (CTexturedSprite* sprite : {&Picture, &Icon, &Ring}) {
    sprite->PlaceLocal(cx, cy);
    sprite->Draw();
  }
  // Read after the loop, since the disc's corner is only right once it has been placed for this
  // frame.
  const float x = Picture.Verts[BaseSprite::TOP_RIGHT].x + kTextGap;
  LibTextEngineUTF8* text = GetTextEngine();
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  text->AddQueueString(Title, x, static_cast<float>(Rect.top) + kTitleTop,
                       GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  // The title is flushed while the bold font is still set, before the switch to the text's font.
  text->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  // The wrap width leaves the same gap on the right as beside the disc: with a right edge of 600,
  // a gap of 10 and x at 120, it is 470.
  text->AddWrappedString(Text, x, static_cast<float>(Rect.top) + kTextTop,
                         static_cast<float>(Rect.right) - kTextGap - x, GUI_Host::TextColourGrey,
                         0);
  text->ProcessTextQueue(-1);
  DrawButtons();
}

// ---- GUI_SituationMessage ----------------------------------------------------

GUI_SituationMessage::GUI_SituationMessage(const std::string& picture, const std::string& name,
                                           const std::string& text, SIM_Situation* situation)
    : GUI_ImageMessage(picture, name, text, std::string(), nullptr),
      BGood(situation && situation->IsGood()) {
  // It keeps only its texts and colour: nothing of the game to outlive.
  BCloseOnRestart = false;
  Disc.Width = Disc.Height = kDiscSide;
  Disc.SetTexture(kDiscTexture);
  Ring.Width = Ring.Height = kRingSide;
  Ring.SetTexture(kRingTexture);
  Picture.Width = Picture.Height = kPictureSide;
  Layout();
}

GUI_SituationMessage::~GUI_SituationMessage() = default;

// The order matters: the client area follows from the window's size and place, and the sprites'
// centre is measured from the client area.
void GUI_SituationMessage::Layout() {
  SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
  PlaceCentral();
  UpdateClientArea();
  const float cx = static_cast<float>(ClientRect.left) + kCentre;
  const float cy = static_cast<float>(ClientRect.top) + kCentre;
  Picture.Width = Picture.Height = kPictureSide;
  for (CTexturedSprite* sprite : {&Disc, &Picture, &Ring}) sprite->PlaceLocal(cx, cy);
  Gradient(&Disc, BGood);
  Picture.SetVertexColor(GUI_NextTurnSituation::kIconColour);
}

void GUI_SituationMessage::Resize() {
  GUI_ImageMessage::Resize();
  // Runs after the base's resize so that this window's own size and sprite places win over
  // whatever the base set.
  Layout();
  GUI_WindowBase::Resize();
}

void GUI_SituationMessage::Draw() {
  if (!BVisible) return;
  // Calls the dialog's drawing directly, passing over the image message's level, because the
  // picture and text are laid out differently here.
  GUI_Dialog::Draw();
  const float x = Picture.Verts[BaseSprite::TOP_RIGHT].x + kTextGap;
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  GetTextEngine()->AddWrappedString(Text, x, static_cast<float>(ClientRect.top) + kTextTop,
                                    static_cast<float>(ClientRect.right) - x,
                                    GUI_Host::TextColourGrey, 0);
  Disc.Draw();
  Picture.Draw();
  Ring.Draw();
  // The text was queued before the sprites but is drawn only now, so it comes out above them.
  GetTextEngine()->ProcessTextQueue(-1);
}
