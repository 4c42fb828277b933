// The queue of voters on election night: the right-hand strip of the
// campaign layout's count tab. A grid of small figures, each drawn with the
// member picture of its voter's strongest group, stands still until the
// count starts; then the figures shuffle one place at a time towards the
// top-left corner, and the figure at the head flies across to the count
// graph's column its voter votes for and sinks into it, fading. The queue
// is paced so that the last figure lands as the count ends.
//
// It only shows the count, and never feeds it: a figure's column is a look
// at its voter's vote (SIM_Voter::LookAtVote, with a roll from the
// interface's random table) that records nothing, and a voter the running
// count has already counted goes where it was counted. So the queue shown,
// resized or left out changes neither the votes nor the simulation's
// random table.
//
// Reads the voter manager's voters and the election results when it fills
// (on Initialise and every Resize); its figures hold voters, so it closes
// with the results screen, before the game's objects go.
#pragma once

#include <cstdint>
#include <vector>

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "TalmericTimer.h"

class GUI_ElectionVoterIcon;
class SIM_Voter;

class GUI_ElectionVoterQueue : public GUI_WindowBase,
                               public GUI_SingleInstance<GUI_ElectionVoterQueue> {
 public:
  // The grid's steps: figures overlap sideways, as the column step is
  // narrower than a figure.
  static constexpr float kColumnStep = 15.75f;
  static constexpr float kRowStep = 42.0f;

  // PTheWindow becomes this queue until it goes; empty until the first
  // fill.
  GUI_ElectionVoterQueue();
  ~GUI_ElectionVoterQueue() override;

  // The shaded inner rectangle and the figures; once the count has
  // started, at most one shuffle a frame when a step interval has passed.
  void Draw() override;
  // The inner rectangle from the queue's own, then a fresh fill and the
  // figures laid out.
  void Resize() override;

  // The first fill; the count tab calls it once.
  void Initialise();
  // The count has started: the queue starts moving.
  void StartCounting();
  // Every figure goes; a new grid samples the voters evenly from the first.
  void Populate();

  // The centre of a queued figure standing at (row, column).
  float GridX(int32_t column) const;
  float GridY(int32_t row) const;

  // A voter without any group to show is reported once per queue: true the
  // first time the queue asks about it.
  bool FirstReportOfGroupless(const SIM_Voter* voter);

  std::vector<GUI_ElectionVoterIcon*> Icons;  // in creation order; not owned (the children)
  RECT InnerRect = {0, 0, 0, 0};
  float XMargin = 0.0f;
  float YMargin = 0.0f;
  // Milliseconds between two shuffles.
  float StepInterval = 0.0f;
  int32_t Columns = 0;
  int32_t Rows = 0;
  // Paused until StartCounting.
  TalmericTimer QueueTimer;

 private:
  // Every queued figure one place back in reading order; the one at the
  // head leaves.
  void Shuffle();

  std::vector<const SIM_Voter*> reportedGroupless_;  // not owned, compared only
};

class GUI_ElectionVoterIcon : public GUI_WindowBase {
 public:
  enum STATE : int32_t { STATE_QUEUED = 0, STATE_FLYING = 1, STATE_SINKING = 2, STATE_GONE = 3 };

  static constexpr float kFigureWidth = 21.0f;
  static constexpr float kFigureHeight = 42.0f;
  // A figure's flight: the first half across, the second down into the
  // column.
  static constexpr float kFlightMs = 500.0f;

  // A queued figure at (row, column) for the voter (not owned), with the
  // member picture of its strongest group and the column its vote goes to;
  // placed on the open queue's grid.
  GUI_ElectionVoterIcon(int32_t row, int32_t column, SIM_Voter* voter);
  ~GUI_ElectionVoterIcon() override;

  // Queued and flying figures are drawn with their picture; a sinking one
  // fades; a gone one is not drawn.
  void Draw() override;
  // Back to its place on the grid, while it is queued.
  void Resize() override;

  // The horizontal centre of the destination's column; 0 when the graph
  // shows none.
  float GetDestX() const;
  // The bottom edge of the destination's column, where a sinking figure
  // ends; the start height when the graph shows none.
  float GetDestBottom() const;
  // The figure leaves the queue from where it stands.
  void Leave();
  // The figure's centre at (x, y).
  void Place(float x, float y);

  SIM_Voter* PVoter = nullptr;  // not owned
  int32_t State = STATE_QUEUED;
  CTexturedSprite Figure;
  // Started when the figure leaves the queue.
  TalmericTimer FlightTimer;
  int32_t Row = 0;
  int32_t Column = 0;
  // SIM_Voter::VOTE: 0 player, 1 opposition, 2 abstainers.
  int32_t Destination = 0;
  float StartX = 0.0f;
  float StartY = 0.0f;

 private:
  // Where the standing count graph's column for the destination is on the
  // screen; false with no graph or no such column.
  bool DestColumn(RECT* column) const;
};
