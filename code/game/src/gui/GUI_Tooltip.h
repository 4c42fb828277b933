// The small help box beside a control once the mouse has rested on it. Its
// owner pings it every frame the mouse is over the control and asks it to
// draw every frame; it fades itself in and out and paints last, above the
// rest of the frame, from a list the game mode empties once a frame.
#pragma once

#include "GUI_BaseElement.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_Tooltip : public GUI_BaseElement {
 public:
  // Lines wider than this wrap.
  static constexpr float kWrapWidth = 240.0f;
  // Room between the box and its text, and below each line.
  static constexpr int32_t kMargin = 4;
  // Each ping adds this much opacity, each paint takes kFadeStep away.
  static constexpr float kPingStep = 0.25f;
  static constexpr float kFadeStep = 0.125f;
  static constexpr float kMaxAlpha = 1.5f;
  // Following the mouse: the gap to the pointer and the room kept at the
  // right edge.
  static constexpr float kFollowGap = 30.0f;
  static constexpr float kFollowEdge = 40.0f;

  enum POSITIONMODE : int32_t { POSITION_ANCHORED = 0, POSITION_FOLLOW_MOUSE = 1 };

  GUI_Tooltip(const char* text, int32_t delay);
  ~GUI_Tooltip() override;

  void Draw() override;

  void SetText(const char* text);
  void AddText(const std::string& line);
  // The anchor alone; a laid-out tooltip stays where it is until the next
  // layout.
  void SetPosition(float x, float y);
  // The anchor, and the layout at once.
  void ReCalcPosition(float x, float y);
  // The owner's call for each frame the mouse is over it; unless forced,
  // the mouse must have rested longer than the delay.
  void Ping(bool force);

  float CalcWidth() const;
  void Calculate();
  void AutoPosition();
  bool ReallyDraw();

  // Paints the tooltips queued this frame (all, or only the first that
  // paints) and empties the queue.
  static void DrawAll(bool all);
  static const std::vector<GUI_Tooltip*>& GetDrawList() { return DrawList; }

  std::vector<std::string> Lines;
  int32_t Delay = 0;
  float Alpha = 0.0f;
  int32_t PositionMode = POSITION_ANCHORED;
  float AnchorX = 0.0f;
  float AnchorY = 0.0f;
  bool BCalculated = false;

  static LibColor Outline;
  static LibColor Text;
  static LibColor Fill;

 private:
  static std::vector<GUI_Tooltip*> DrawList;  // not owned
};
