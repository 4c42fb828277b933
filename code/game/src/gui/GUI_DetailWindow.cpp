/*
 * Works out and builds the parts that the detail windows share. FrameFor turns a screen size into
 * a Frame, and PlaceIcon and DrawHead read their places from it, so they need a Frame made for the
 * present screen. MarkerColumns gives the x positions that RebuildMarkers turns into column
 * windows, and ListRects gives the places for the two lists that AddLists creates. Nothing is
 * remembered between calls: the caller holds the sprites, the list pointers and the vector of
 * columns and passes them in.
 */
#include "GUI_DetailWindow.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_TextContainer.h"
#include "GUI_TimelineCollection.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "SIM_Gameplay.h"
#include "TextEngineUTF8.h"

#include <memory>

namespace {

const char kDiscTexture[] = "ui_icon_base.dds";
constexpr float kDiscSize = 120.0f;
constexpr float kPictureSize = 75.0f;
constexpr int32_t kPictureTint = 24;
// The panel's corner pieces, from its edges.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;
constexpr int32_t kIconX = 74;
constexpr int32_t kIconY = 94;
constexpr int32_t kNameLeft = 5;
constexpr int32_t kNameTop = 20;
constexpr int32_t kListInset = 20;
constexpr int32_t kListGap = 5;
constexpr uint32_t kMarkerBandColour = 0x20000000;

}  // namespace

namespace detailwindow {

// A screen of 1280 by 900 passes both limits: the centre is (640, 450), the panel runs from (20,
// 40) to (1260, 860) and the icon's centre is (94, 134). Width and height are judged apart, so a
// panel can be wide and short. The smallest panel takes 1024 by 740 pixels.
Frame FrameFor(int32_t width, int32_t height) {
  Frame f;
  f.wide = width >= kWideFrom;
  f.tall = height >= kTallFrom;
  const int32_t halfWidth = f.wide ? kWideHalfWidth : kNarrowHalfWidth;
  const int32_t halfHeight = f.tall ? kTallHalfHeight : kShortHalfHeight;
  const int32_t cx = width / 2;
  const int32_t cy = height / 2;
  f.panel = {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  // Both insets are used on both axes, which keeps the cross square: 74 - 10 = 64 pixels a side.
  f.closeButton = {f.panel.right - kCloseLeft, f.panel.top + kCloseInset,
                   f.panel.right - kCloseInset, f.panel.top + kCloseLeft};
  f.iconX = static_cast<float>(f.panel.left + kIconX);
  f.iconY = static_cast<float>(f.panel.top + kIconY);
  return f;
}

// The step is a whole number of pixels. A graph from 100 to 760 gives 660 / 33 = 20, and with a
// stop of 700 the columns are 760, 740, 720 and 700.
std::vector<int32_t> MarkerColumns(int32_t graphLeft, int32_t graphRight, int32_t stop) {
  std::vector<int32_t> columns;
  const int32_t step = (graphRight - graphLeft) / kMarkerTurns;
  // A step of 0 would never leave the right edge.
  if (step <= 0) return columns;
  // The right edge comes first because RebuildMarkers reads an entry's index as the number of
  // turns back.
  for (int32_t x = graphRight; x >= stop; x -= step) columns.push_back(x);
  return columns;
}

// For a panel from x 20 to 1260 the middle is 640, so the lists run from 40 to 635 and from 645 to
// 1240.
void ListRects(const RECT& panel, int32_t top, RECT* influences, RECT* effects) {
  const int32_t middle = (panel.left + panel.right) / 2;
  *influences = {panel.left + kListInset, top, middle - kListGap, panel.bottom - kListInset};
  *effects = {middle + kListGap, top, panel.right - kListInset, panel.bottom - kListInset};
}

// The box comes back without text or position; the caller has yet to give it both.
GUI_TextContainer* AddDescription(GUI_WindowBase* window) {
  auto* description = new GUI_TextContainer();
  description->TextColour = GUI_Host::TextColourGrey;
  window->AddChild(description);
  return description;
}

// Sets textures and colours only. The sprites have no size or place until PlaceIcon has run.
void SetUpIcon(CTexturedSprite* disc, CTexturedSprite* picture, const std::string& icon,
               LibColor top, LibColor bottom) {
  disc->SetTexture(kDiscTexture);
  disc->SetColorGradient(top, bottom);
  picture->SetTexture(icon);
  picture->SetVertexColor(kPictureTint, kPictureTint, kPictureTint, 255);
}

// Both sprites share one centre, which leaves 22.5 pixels of disc visible on each side of the
// picture.
void PlaceIcon(const Frame& frame, CTexturedSprite* disc, CTexturedSprite* picture) {
  disc->Width = kDiscSize;
  disc->Height = kDiscSize;
  disc->PlaceLocal(frame.iconX, frame.iconY);
  picture->Width = kPictureSize;
  picture->Height = kPictureSize;
  picture->PlaceLocal(frame.iconX, frame.iconY);
}

// Paints from back to front, so the order of the calls decides what covers what. The band is used
// only on a tall frame, the two sprites only on a wide one.
void DrawHead(const Frame& frame, GUI_WindowBackground* background, CTexturedSprite* disc,
              CTexturedSprite* picture, const RECT& band, const RECT& text,
              const std::string& name) {
  GUI_GetGameBackground()->Draw();
  background->Draw();
  if (frame.wide) {
    disc->Draw();
    picture->Draw();
  }
  if (frame.tall) GEngine::GetEngine()->FillRect(&band, kMarkerBandColour);
  GUI_GetHost()->SetFont(GUI_Host::FONT_BLACK18);
  LibTextEngineUTF8* queue = GetTextEngine();
  // The x follows the text column while the y follows the panel, so the name keeps its height
  // wherever the text starts.
  queue->AddQueueString(name, static_cast<float>(text.left + kNameLeft),
                        static_cast<float>(frame.panel.top + kNameTop), GUI_Host::TextColourBlack,
                        0.0f, LibTextEngine::ALIGN_LEFT);
  // The queue is flushed before the font changes, so the name goes out under the title font. The
  // medium font stays selected for whatever the caller draws next.
  queue->ProcessTextQueue(-1);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
}

// Each list joins the window before it is initialised. The lists get no rectangle here, and the
// out pointers are overwritten without being read.
void AddLists(GUI_WindowBase* window, SIM_Neuron* neuron, const char* influencesKey,
              const char* effectsKey, GUI_EffectsList** influences, GUI_EffectsList** effects) {
  *influences = new GUI_EffectsList(neuron);
  window->AddChild(*influences);
  (*influences)->Initialise(GTranslation::GetString(influencesKey), GUI_EffectsList::INPUTS);
  *effects = new GUI_EffectsList(neuron);
  window->AddChild(*effects);
  (*effects)->Initialise(GTranslation::GetString(effectsKey), GUI_EffectsList::OUTPUTS);
}

void RebuildMarkers(GUI_WindowBase* owner, std::vector<GUI_TimelineCollection*>* columns,
                    const std::vector<int32_t>& xs, int32_t graphBottom, SIM_Neuron* neuron) {
  for (GUI_TimelineCollection* column : *columns) {
    // The owner must let go of the column before it is deleted at the end of this pass, or it
    // would keep a dangling child.
    owner->RemoveChild(column);
    std::unique_ptr<GUI_TimelineCollection> gone(column);
  }
  columns->clear();
  const SIM_Gameplay* gameplay = SIM_GetGameplay();
  // Without a running game the first column stands for turn 0.
  const int32_t turn = gameplay ? gameplay->GetCurrentTurn() : 0;
  const int32_t half = kMarkerSize / 2;
  // With a graph bottom of 600 and an x of 740, the square runs from (720, 600) to (760, 640): its
  // top edge touches the graph's bottom.
  const int32_t cy = graphBottom + half;
  for (size_t k = 0; k < xs.size(); ++k) {
    auto column = std::make_unique<GUI_TimelineCollection>();
    column->SetPosition(static_cast<float>(xs[k] - half), static_cast<float>(cy - half),
                        static_cast<float>(xs[k] + half), static_cast<float>(cy + half));
    // The plain pointer is taken first, since release() leaves the unique_ptr empty.
    GUI_TimelineCollection* shown = column.get();
    owner->AddChild(column.release());
    // At turn 12 the columns get 12, 11, 10 and so on. Early in a game the number can drop below
    // zero and is passed on as it is.
    shown->Initialise(turn - static_cast<int32_t>(k), neuron);
    columns->push_back(shown);
  }
}

}  // namespace detailwindow
