// The voting intentions: a small modal window centred on the screen that
// says how many voters would back the player's party now and at best so
// far, and charts that share over the last twenty turns against a red line
// at one half. Its polls button leads on to the polls window (through the
// opener table, on its first tab) and leaves no voting-intentions window
// behind. It is opened by the POLLSBAR under the voter groups and by the
// quarterly report's polls item, both through the VOTINGINTENTIONS entry.
//
// The two share lines are written when the window opens and stay as they
// are while it is open; the chart reads the polls record (SIM_PollsManager)
// as it draws. It holds no pointer into the game, but shows one game's
// figures, so the flow closes it with the other windows over the game
// (BCloseOnRestart stays set). At most one exists; Escape closes it.
#pragma once

#include "GUI_SingleInstance.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"
#include "SIM_PollsManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_NeuronGraph;
class GUI_TextContainer;

class GUI_VotingIntentions : public GUI_WindowBase,
                             public GUI_SingleInstance<GUI_VotingIntentions> {
 public:
  static constexpr int32_t kWidth = 650;
  static constexpr int32_t kHeight = 610;
  // The chart shows the polls record's whole history, newest on the right.
  static constexpr int32_t kHistoryPoints = SIM_PollsManager::kHistorySize;
  // A line is cut to this many bytes (less one, at a character boundary).
  static constexpr size_t kLineBytes = 256;
  static constexpr const char* kElementName = "VOTINGINTENTIONS";
  static constexpr const char* kTutorial = "Polls";
  static constexpr const char* kTitleKey = "VOTE_INTENT_TITLE";
  static constexpr const char* kDescriptionKey = "VOTE_INTENT_DESC";
  static constexpr const char* kCurrentKey = "VOTE_INTENT_CURR";
  static constexpr const char* kPeakKey = "VOTE_INTENT_PEAK";
  static constexpr const char* kPollsKey = "VOTING_INTENTIONS_POLLS";
  // Colour words (0xAABBGGRR): the half-way line, red at alpha 212, and
  // the share's line, opaque blue, 3 pixels wide.
  static constexpr uint32_t kHalfLineColour = 0xd42020ff;
  static constexpr uint32_t kShareColour = 0xffff4040;
  static constexpr float kShareWidth = 3.0f;
  static constexpr float kGridSpacing = 10.0f;

  // Where everything lies on a screen of that size.
  struct Layout {
    RECT window = {0, 0, 0, 0};
    RECT close = {0, 0, 0, 0};
    RECT polls = {0, 0, 0, 0};
    RECT description = {0, 0, 0, 0};
    RECT chart = {0, 0, 0, 0};
    // The top of the current and peak lines; the current line starts at
    // linesLeft, the peak line ends at linesRight.
    int32_t linesTop = 0;
    int32_t linesLeft = 0;
    int32_t linesRight = 0;
    // The one-pixel line at half the chart's height.
    int32_t halfLineY = 0;
  };
  static Layout LayoutFor(int32_t screenWidth, int32_t screenHeight);

  // "<label>: 45.67%": the share (0 to 1) as a percentage with two
  // decimals in the C locale, cut to kLineBytes.
  static std::string ShareLine(const std::string& label, float share);

  // The chart's points, entry 0 the newest turn at the right edge and the
  // oldest at the left, each share held to 0..1 (no share reads as 0).
  static std::array<V2, kHistoryPoints> PointsFor(const RECT& chart,
                                                  const std::array<float, kHistoryPoints>& shares);

  // Opens the window, replacing an open one. It starts no screen
  // transition: a caller that wants one starts it first.
  static void Create();
  // The close cross: the window goes.
  static void Close(uintptr_t value);
  // The polls button: the window goes and the polls open on their first tab.
  static void Polls(uintptr_t value);

  GUI_VotingIntentions();
  ~GUI_VotingIntentions() override;

  void Draw() override;
  void Resize() override;
  // The chart of the share, with the current and peak lines above it.
  void AddDrawnContent(std::vector<RECT>* content) const override;
  // Escape closes it, and it draws and works over the full-screen windows
  // (the quarterly report opens it).
  bool IsDialog() const override { return true; }
  void DrawGraph();

  GUI_IconButton* PCloseButton = nullptr;  // owned by the button list
  GUI_ButtonText* PPollsButton = nullptr;
  GUI_TextContainer* PDescriptionBox = nullptr;  // a child
  std::string Description;
  std::string CurrentLine;
  std::string PeakLine;
  std::string Title;
  Layout Places;

 private:
  std::unique_ptr<GUI_NeuronGraph> grid_;  // paints the chart's grid only
  GUI_WindowBackground frame_;
};
