// The count tab of election night, in two layouts behind one interface: the
// classic one is the count graph alone; the campaign one (while the
// campaign mod is enabled) puts the campaign's indicators to the graph's
// left and the queue of voters walking to the ballot boxes to its right.
// The results screen makes one, calls Initialise once and StartCount once.
#pragma once

#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstdint>

class GUI_ElectionSidebar;
class GUI_ElectionVoterQueue;
class GUI_ResultsGraph;

class GUI_ElectionProgressBase : public GUI_WindowBase {
 public:
  ~GUI_ElectionProgressBase() override = default;

  // Builds the tab's windows; building the graph arms a fresh count.
  virtual void Initialise() = 0;
  // The start button was pressed: the count runs from the next frame.
  virtual void StartCount() = 0;

  // The visible tab draws its windows.
  void Draw() override;

  // The count graph, a child once Initialise has run.
  GUI_ResultsGraph* PGraph = nullptr;

 protected:
  // The graph made and added; initialising it arms a fresh count.
  void MakeGraph();
  void StartGraph();
};

class GUI_ResultsProgress : public GUI_ElectionProgressBase {
 public:
  GUI_ResultsProgress();
  ~GUI_ResultsProgress() override;

  void Initialise() override;
  void StartCount() override;
  // The graph takes the whole tab.
  void Resize() override;
};

class GUI_NewElectionScreen : public GUI_ElectionProgressBase {
 public:
  // The sidebar's width from the tab's left; the queue's width from its
  // right, and its gap to the tab's right edge.
  static constexpr int32_t kSidebarWidth = 320;
  static constexpr int32_t kQueueWidth = 200;
  static constexpr int32_t kQueueGap = 10;

  GUI_NewElectionScreen();
  ~GUI_NewElectionScreen() override;

  void Initialise() override;
  void StartCount() override;
  // Sidebar, graph and queue side by side.
  void Resize() override;

  // Where the sidebar and the voter queue stand, worked out by Resize.
  RECT SidebarArea = {0, 0, 0, 0};
  RECT QueueArea = {0, 0, 0, 0};
  // Children once Initialise has run.
  GUI_ElectionSidebar* PSidebar = nullptr;
  GUI_ElectionVoterQueue* PQueue = nullptr;
};
