// The frame of the detail windows (a statistic, a situation, a voter group):
// a centred panel that grows on wide and tall screens, the close cross in
// its corner, the big icon, the marker columns under the graph, the places
// of the two lists, the description box, and the head drawn above them all.
// The two lists under the graph and the marker columns are the shared
// panels (GUI_EffectsList, GUI_TimelineCollection). The windows open and
// close as the screen kit's full-screen windows; the player who follows a
// row leaves the open one for the next (LeaveForDetails).
#pragma once

#include "BaseSprite.h"
#include "GUI_WindowManager.h"
#include "PlainTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_EffectsList;
class GUI_TextContainer;
class GUI_TimelineCollection;
class GUI_WindowBackground;
class GUI_WindowBase;
class SIM_Neuron;

namespace detailwindow {

// The panel's half sizes, wide from 1280 px of screen and tall from 900.
constexpr int32_t kWideFrom = 1280;
constexpr int32_t kTallFrom = 900;
constexpr int32_t kWideHalfWidth = 620;
constexpr int32_t kNarrowHalfWidth = 512;
constexpr int32_t kTallHalfHeight = 410;
constexpr int32_t kShortHalfHeight = 370;
// Marker columns: one per turn, this many turns to a graph's width, each a
// square this big centred this far under the graph.
constexpr int32_t kMarkerTurns = 33;
constexpr int32_t kMarkerSize = 40;
// How long a history the window's graph shows.
constexpr int32_t kHistoryTurns = 33;

struct Frame {
  bool wide = false;
  bool tall = false;
  RECT panel = {0, 0, 0, 0};
  RECT closeButton = {0, 0, 0, 0};
  float iconX = 0.0f;  // the big icon's centre
  float iconY = 0.0f;
};
Frame FrameFor(int32_t width, int32_t height);

// The x of each marker column, from `right` leftwards by the graph's width
// div 33 while x is not left of `stop`; none when that step is 0 (a graph
// narrower than 33 px).
std::vector<int32_t> MarkerColumns(int32_t graphLeft, int32_t graphRight, int32_t stop);

// The two lists under the graph, from `top` to the panel's bottom.
void ListRects(const RECT& panel, int32_t top, RECT* influences, RECT* effects);

// The description box, in the grey of body text, a child of the window.
GUI_TextContainer* AddDescription(GUI_WindowBase* window);
// The big icon's disc and picture, in the disc's colours.
void SetUpIcon(CTexturedSprite* disc, CTexturedSprite* picture, const std::string& icon,
               LibColor top, LibColor bottom);
void PlaceIcon(const Frame& frame, CTexturedSprite* disc, CTexturedSprite* picture);
// The backdrop, the frame, the big icon when wide, the marker band when
// tall, and the name above the text.
void DrawHead(const Frame& frame, GUI_WindowBackground* background, CTexturedSprite* disc,
              CTexturedSprite* picture, const RECT& band, const RECT& text,
              const std::string& name);

// The two lists of the neuron, its inputs and its outputs, children of the
// window.
void AddLists(GUI_WindowBase* window, SIM_Neuron* neuron, const char* influencesKey,
              const char* effectsKey, GUI_EffectsList** influences, GUI_EffectsList** effects);
// The columns made again: one per x, centred under graphBottom, for the
// current turn at the first and one turn back at each next, filtered by
// the neuron.
void RebuildMarkers(GUI_WindowBase* owner, std::vector<GUI_TimelineCollection*>* columns,
                    const std::vector<int32_t>& xs, int32_t graphBottom, SIM_Neuron* neuron);

// A details window of kind T (with its static Close) left for the next
// one: it closes behind the wipe of the click and hands on the way back it
// carries, so what was left before it comes back after the last.
template <class T>
GUI_WayBack HandOn(T* window) {
  const GUI_WayBack back = window->TakeWayBack();
  T::Close(0);
  return back;
}

}  // namespace detailwindow
