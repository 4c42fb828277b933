#include "GUI_ResultsProgress.h"

#include "GUI_ElectionSidebar.h"
#include "GUI_ElectionVoterQueue.h"
#include "GUI_ResultsGraph.h"
#include "GUI_ScreenKit.h"

// ---- GUI_ElectionProgressBase ------------------------------------------------

void GUI_ElectionProgressBase::Draw() {
  if (BVisible) DrawChildren();
}

void GUI_ElectionProgressBase::MakeGraph() {
  PGraph = new GUI_ResultsGraph();
  AddChild(PGraph);
}

void GUI_ElectionProgressBase::StartGraph() {
  if (PGraph) PGraph->StartCount();
}

// ---- GUI_ResultsProgress -----------------------------------------------------

GUI_ResultsProgress::GUI_ResultsProgress() = default;

GUI_ResultsProgress::~GUI_ResultsProgress() = default;

void GUI_ResultsProgress::Initialise() {
  MakeGraph();
  PGraph->Initialise();
  Resize();
}

void GUI_ResultsProgress::StartCount() { StartGraph(); }

void GUI_ResultsProgress::Resize() {
  screenkit::Place(PGraph, Rect);
  GUI_WindowBase::Resize();
}

// ---- GUI_NewElectionScreen ---------------------------------------------------

GUI_NewElectionScreen::GUI_NewElectionScreen() = default;

GUI_NewElectionScreen::~GUI_NewElectionScreen() = default;

// The graph arms the fresh count before the queue fills: the queue sends a
// figure whose voter the count has already taken where it was counted, and
// a count left over from the last election would send it there.
void GUI_NewElectionScreen::Initialise() {
  PSidebar = new GUI_ElectionSidebar();
  AddChild(PSidebar);
  MakeGraph();
  PQueue = new GUI_ElectionVoterQueue();
  AddChild(PQueue);
  PSidebar->Initialise();
  PGraph->Initialise();
  PQueue->Initialise();
  Resize();
}

void GUI_NewElectionScreen::StartCount() {
  StartGraph();
  if (PQueue) PQueue->StartCounting();
}

void GUI_NewElectionScreen::Resize() {
  SidebarArea = RECT{Rect.left, Rect.top, Rect.left + kSidebarWidth, Rect.bottom};
  QueueArea = RECT{Rect.right - kQueueWidth, Rect.top, Rect.right - kQueueGap, Rect.bottom};
  screenkit::Place(
      PGraph, RECT{Rect.left + kSidebarWidth, Rect.top, Rect.right - kQueueWidth, Rect.bottom});
  screenkit::Place(PSidebar, SidebarArea);
  screenkit::Place(PQueue, QueueArea);
  GUI_WindowBase::Resize();
}
