/*
 * Lists the spin events aimed at one perception as scrolling rows and triggers the one the player
 * picks. The dialog builds a row per event once, then attaches as children just those that fit
 * from the scroll position, each rereading its affordability and used state as it is placed. A
 * scroll or a resize goes through ArrangeIcons again. Rows stay owned by the dialog's list, so
 * they are detached before they are rearranged or destroyed. A pick closes the dialog first, then
 * launches the event, recounts the voters and refreshes the perceptions tab if it is open.
 */
#include "GUI_SpinDialog.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonTypes.h"
#include "GUI_ElectPerceptionsTab.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "SIM_Gameplay.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Spin.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <cstdio>

namespace {

// A row: its inset, the picture's inset, the description's box, the launch
// button, the three figures and the price tag on the button.
constexpr int32_t kRowInset = 2;
constexpr int32_t kPictureInset = 4;
constexpr int32_t kTextGap = 10;
constexpr int32_t kNameGap = 15;
constexpr int32_t kDescriptionTop = 25;
constexpr int32_t kDescriptionBottom = 125;
// The button runs from 300 to 5 left of the inner right edge and from 35 to 5 above the inner
// bottom, so it is 295 by 30.
constexpr int32_t kButtonWidth = 300;
constexpr int32_t kButtonTop = 35;
constexpr int32_t kButtonInset = 5;
constexpr int32_t kIconRight = 10;
constexpr int32_t kFigureRight = 10;
// The three figures' lines are measured down from the row's inner top.
constexpr int32_t kCapitalLine = 120;
constexpr int32_t kImpactLine = 140;
constexpr int32_t kSuccessLine = 160;
constexpr int32_t kTagGap = 5;
constexpr int32_t kTagRise = 12;
constexpr uint32_t kRowShade = 0x10000000;
constexpr uint32_t kPictureColour = 0xffffffffu;
// The dialog: the description's box above the rows.
constexpr int32_t kDescriptionRise = 80;

std::string Cut(std::string text) {
  text.resize(Utf8CutBytes(text, GUI_SpinEvent::kTextBytes - 1));
  return text;
}

// A share of 0.256 reads as 26%.
std::string Percent(float share) {
  char text[GUI_SpinEvent::kTextBytes];
  std::snprintf(text, sizeof(text), "%.0f%%", static_cast<double>(share * 100.0f));
  return text;
}

bool Affordable(const SIM_SpinEvent* event) {
  // Points equal to the cost are enough.
  return SIM_GetPoliticalCapital()->GetPoints() >= event->GetPoliticalCapitalCost();
}

// The launch button's label is centred on it, and the price tag covers its
// right end: a label wider than the room the tag leaves about the centre is
// cut with dots to that room.
void FitLabelLeftOf(GUI_ButtonText* button, float tagLeft) {
  const float centre = static_cast<float>(button->Rect.left + button->Rect.right) / 2.0f;
  // A centred label grows both ways, so the gap from centre to tag counts twice: a tag starting 90
  // right of the centre leaves 180, less kLabelRoom.
  const int32_t room = static_cast<int32_t>(2.0f * (tagLeft - centre)) - GUI_ButtonText::kLabelRoom;
  if (room <= 0 || button->ShownWidth <= room) return;
  // Measuring selects the label's font for the cut.
  button->GetTextWidthPx(button->LabelText);
  // Only the shown copy is cut; LabelText keeps the whole label for the next measurement.
  button->ShownText = GetTextEngine()->GetCroppedToDots(room, button->LabelText);
  button->ShownWidth = button->GetTextWidthPx(button->ShownText);
}

}  // namespace

// --- One stunt -------------------------------------------------------------------

bool GUI_SpinEvent::Launch(SIM_SpinEvent* event) {
  // The state is checked again at the moment of launch, not just when the button was enabled. A
  // refusal changes nothing and returns false.
  if (!event || event->IsUsed() || !Affordable(event)) return false;
  event->Trigger();
  // The perception moved: the voters see it at once.
  SIM_GetGameplay()->RecountVoters();
  // Refreshed after the recount, so the tab reads the new state; it may not be open at all.
  if (GUI_ElectPerceptionsTab* tab = GUI_ElectPerceptionsTab::PTheWindow) tab->Refresh();
  return true;
}

// The row dies with its dialog, late: the stunt is taken first and nothing
// of the row is touched after the dialog is handed over.
void GUI_SpinEvent::Select(uintptr_t value) {
  // The value is the row's own address, handed to the button in the constructor.
  const auto* row = reinterpret_cast<const GUI_SpinEvent*>(value);
  if (!row) return;
  // The event belongs to the spin manager, not to the row, so this pointer stays good once the
  // dialog is closed.
  SIM_SpinEvent* event = row->PEvent;
  GUI_SpinDialog::Close();
  Launch(event);
}

// The event must not be null, as it is read straight away. Texts and figures are taken once here;
// what can change while the dialog is open is left to Initialise.
GUI_SpinEvent::GUI_SpinEvent(SIM_SpinEvent* event)
    : PEvent(event), CapitalColour(GUI_Host::TextColourDark) {
  Picture.Width = Picture.Height = static_cast<float>(kPictureSide);
  Picture.SetTexture(event->GetSprite());
  // The button keeps this row's address, so the row must not move. The dialog holds rows by
  // unique_ptr, and growing its list leaves them in place.
  PSelectButton = new GUI_ButtonText(kSelectKey, Select, reinterpret_cast<uintptr_t>(this));
  AddButton(PSelectButton);
  Name = Cut(event->GetGUIName());
  Description = Cut(event->GetDescription());
  ImpactLabel = Cut(GTranslation::GetString("SPIN_IMPACT"));
  CapitalLabel = Cut(GTranslation::GetString("SPIN_CAPITAL"));
  SuccessLabel = Cut(GTranslation::GetString("SPIN_SUCCESS"));
  ImpactText = Percent(event->GetImpact());
  char cost[kTextBytes];
  std::snprintf(cost, sizeof(cost), "%d", static_cast<int>(event->GetPoliticalCapitalCost()));
  CostText = cost;
  SuccessText = Percent(event->GetSuccessChance());
  PDescription = new GUI_TextContainer();
  AddChild(PDescription);
  CapitalIcon.SetTexture(kIconTexture);
  CapitalIcon.SetUV(kIconRows, kIconColumns, kIconCell);
  CapitalIcon.Width = CapitalIcon.Height = static_cast<float>(kIconSide);
  CapitalIcon.SetVertexColor(GUI_Host::TextColourDark);
}

GUI_SpinEvent::~GUI_SpinEvent() = default;

// Worked out whole each time the row is placed, so a row scrolled back into
// view shows the capital and the stunts as they are now.
void GUI_SpinEvent::Initialise() {
  BAffordable = Affordable(PEvent);
  const bool used = PEvent->IsUsed();
  PSelectButton->BEnabled = BAffordable && !used;
  // A used event says so on its button; one that is merely too dear keeps the usual label but is
  // disabled.
  PSelectButton->SetText(used ? kAlreadyDoneKey : kSelectKey);
  CapitalColour = BAffordable && !used ? GUI_Host::TextColourDark : kGreyedCapital;
  CapitalIcon.SetVertexColor(CapitalColour);
  // Comes after SetText, because Resize fits the label just chosen beside the price tag.
  Resize();
}

void GUI_SpinEvent::Resize() {
  InnerRect = {Rect.left + kRowInset, Rect.top + kRowInset, Rect.right - kRowInset,
               Rect.bottom - kRowInset};
  const RECT& in = InnerRect;
  // The sprite is placed by its centre, hence the half side. Its corners are read just below to
  // start the text, so it has to be placed first.
  Picture.PlaceLocalFastAxisAligned(static_cast<float>(in.left + kPictureInset + kPictureSide / 2),
                                    static_cast<float>((Rect.top + Rect.bottom) / 2));
  const int32_t pictureRight = static_cast<int32_t>(Picture.Verts[BaseSprite::TOP_RIGHT].x);
  PDescription->Initialise(Description, {pictureRight + kTextGap, in.top + kDescriptionTop,
                                         in.right, in.top + kDescriptionBottom});
  const RECT button = {in.right - kButtonWidth, in.bottom - kButtonTop, in.right - kButtonInset,
                       in.bottom - kButtonInset};
  screenkit::Place(PSelectButton, button);
  // The icon's centre sits one and a half icon widths left of the inset, so one icon width plus
  // the inset stays free on its right for the cost.
  CapitalIcon.PlaceLocalFastAxisAligned(
      static_cast<float>(button.right - kIconRight) - kIconSide / 2.0f - kIconSide,
      static_cast<float>(button.top + button.bottom) / 2.0f);
  // Needs both the button and the icon in their final places, since it measures between them.
  FitLabelLeftOf(PSelectButton, CapitalIcon.Verts[BaseSprite::TOP_LEFT].x);
  GUI_WindowBase::Resize();
}

void GUI_SpinEvent::Draw() {
  if (!BVisible) return;
  GEngine::GetEngine()->FillRect(&InnerRect, kRowShade);
  Picture.SetVertexColor(kPictureColour);
  Picture.Draw();
  const float x = Picture.Verts[BaseSprite::TOP_RIGHT].x + static_cast<float>(kNameGap);
  const float y0 = static_cast<float>(InnerRect.top);
  // Labels start at x and values are right-aligned in this width, so the values end kFigureRight
  // short of the inner edge.
  const float box = static_cast<float>(InnerRect.right - kFigureRight) - x;
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Name, x, y0, GUI_Host::TextColourBlack, 0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  // The cost is coloured by affordability alone here, while the tag on the button is greyed for a
  // used event too.
  const struct {
    const std::string& label;
    const std::string& value;
    int32_t line;
    uint32_t colour;
  } lines[] = {
      {CapitalLabel, CostText, kCapitalLine,
       BAffordable ? GUI_Host::TextColourBlack : kUnaffordableCost},
      {ImpactLabel, ImpactText, kImpactLine, GUI_Host::TextColourBlack},
      {SuccessLabel, SuccessText, kSuccessLine, GUI_Host::TextColourBlack},
  };
  for (const auto& line : lines) {
    const float y = y0 + static_cast<float>(line.line);
    text->AddQueueString(line.label, x, y, line.colour, 0.0f, LibTextEngine::ALIGN_LEFT);
    text->AddQueueString(line.value, x, y, line.colour, box, LibTextEngine::ALIGN_RIGHT);
  }
  text->ProcessTextQueue(-1);
  // The button goes down before the icon and the cost, which lie on top of its right end.
  DrawButtons();
  CapitalIcon.Draw();
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  text->AddQueueString(CostText, CapitalIcon.Verts[BaseSprite::TOP_RIGHT].x + kTagGap,
                       CapitalIcon.GetCenterY() - kTagRise, CapitalColour, 0.0f,
                       LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}

// --- The dialog ------------------------------------------------------------------

void GUI_SpinDialog::Create(SIM_Perceptions::PERCEPTIONS perception) {
  Replace();
  new GUI_SpinDialog(perception);
}

void GUI_SpinDialog::Close(uintptr_t /*value*/) { Replace(); }

int32_t GUI_SpinDialog::HeightFor(int32_t rows, int32_t screenHeight) {
  const int32_t margins = static_cast<int32_t>(kTopMargin + kBottomMargin) + kDescriptionRoom;
  // An empty list is sized as one row. Rows are then dropped until the dialog fits, down to none
  // on a very low screen. If margins came to 200 and a row to 180, five rows in 800 would shrink
  // to three: 200 + 3 * 180 = 740.
  int32_t fit = rows < 1 ? 1 : rows;
  while (fit > 0 && margins + fit * kRowHeight > screenHeight - kScreenRoom) --fit;
  return margins + fit * kRowHeight;
}

GUI_SpinDialog::GUI_SpinDialog(SIM_Perceptions::PERCEPTIONS perception)
    : GUI_Dialog(true), GUI_SingleInstance(this), Perception(perception) {
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  // The rows must exist before Resize, which takes the dialog's height from their number.
  Populate();
  // Widened here and not in Resize, which can run again and would add the room each time.
  TopMargin += static_cast<float>(kDescriptionRoom);
  DescriptionText = GTranslation::GetString(kDescriptionKey);
  PDescription = new GUI_TextContainer();
  AddChild(PDescription);
  SetModal(true);
  Resize();
}

// The rows are freed with the list, so they leave the child list first; otherwise the base would
// be left holding dead pointers.
GUI_SpinDialog::~GUI_SpinDialog() { DetachRows(); }

void GUI_SpinDialog::DetachRows() {
  // Rows scrolled out of view are not children of the dialog, so the parent is checked before
  // removal.
  for (const std::unique_ptr<GUI_SpinEvent>& row : Rows)
    if (row->PParent == this) RemoveChild(row.get());
}

void GUI_SpinDialog::Populate() {
  // Used events are listed too; their rows show them as done.
  for (const std::unique_ptr<SIM_SpinEvent>& event : SIM_GetSpinManager()->GetEvents())
    if (event->GetTarget() == Perception)
      Rows.push_back(std::make_unique<GUI_SpinEvent>(event.get()));
}

void GUI_SpinDialog::ArrangeIcons() {
  // Everything comes off first, so a row that stays in view is not added twice.
  DetachRows();
  const RECT& c = ClientRect;
  int32_t y = c.top;
  Shown = 0;
  // A negative position reads as 0, and a row is shown only if it fits whole: a client area 500
  // high with rows of 180 takes two.
  for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos < 0 ? 0 : PScrollBar->ScrollPos);
       i < Rows.size() && y <= c.bottom - kRowHeight; ++i) {
    GUI_SpinEvent* row = Rows[i].get();
    screenkit::Place(row, {c.left, y, c.right - kScrollBarWidth, y + kRowHeight});
    // Called after Place, since the row lays itself out from its Rect.
    row->Initialise();
    AddChild(row);
    y += kRowHeight;
    ++Shown;
  }
  const int32_t total = static_cast<int32_t>(Rows.size());
  PScrollBar->Setup(static_cast<float>(total), static_cast<float>(Shown));
  // Five rows with three shown scroll from 0 to 2, which brings the last row to the bottom.
  PScrollBar->SetMaxScrollPos(total - Shown);
  // Nothing to scroll, no bar.
  PScrollBar->BVisible = total > Shown;
  screenkit::Place(PScrollBar, {c.right - kScrollBarWidth, c.top, c.right, c.bottom});
  PScrollBar->Resize();
}

void GUI_SpinDialog::Resize() {
  // The order matters: the size settles the centring, both settle the client area, and the rows
  // and the description are placed from that.
  SetSize(static_cast<float>(kWidth),
          static_cast<float>(
              HeightFor(static_cast<int32_t>(Rows.size()), GEngine::GetEngine()->GetHeight())));
  PlaceCentral();
  UpdateClientArea();
  ArrangeIcons();
  const RECT& c = ClientRect;
  PDescription->Initialise(DescriptionText, {c.left, c.top - kDescriptionRise, c.right, c.top});
  // Without a perception the title ends in empty brackets.
  const SIM_Perception* perception = SIM_GetPerceptions()->GetPerception(Perception);
  SetRawTitle(std::string(GTranslation::GetString(kTitleKey)) + " (" +
              (perception ? perception->GetGUIName() : std::string()) + ")");
  GUI_WindowBase::Resize();
}

void GUI_SpinDialog::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  // Handled before the children are drawn, so a scroll shows in the same frame. The flag is
  // cleared last, because ArrangeIcons sets up the bar itself.
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  DrawButtons();
}

void GUI_SpinDialog::MouseWheelUp() {
  // Only the bar moves here; the rows follow in Draw once the bar reports a change.
  if (MouseInside()) PScrollBar->ScrollUp();
}

void GUI_SpinDialog::MouseWheelDown() {
  if (MouseInside()) PScrollBar->ScrollDown();
}
