// The advisor window of one tutorial step: the advisor's picture, the step's
// title and body, a Next button (hidden when the step has none) and a Quit
// button, placed where the step's row says. A dialog: Escape and leaving the
// main screen close it like any other. One stands at a time (a chain started
// during a shown step closes it first), and Next, Quit and the awaited click
// act on it. A modal note keeps itself on top of every stack, so it answers
// the first click even over the modal window it explains, is drawn above
// it and goes first on Escape.
//
// The row gives the note's place; where that would hide what the note
// explains (a control or a list row of the window under it, what the
// window draws for the player to read, what the spotlight lights, the
// element the step awaits), the note stands at the nearest place that hides
// nothing, or, on a screen the window fills, at one that hides no control,
// then as little as it can of what is drawn, then the fewest of the rest.
// It finds its place as it is built, again whenever what it must leave in
// view has changed (a window lays itself out after the note came, a start
// script lights something) and when the screen is resized.
//
// It closes through the window manager, late while input or drawing is
// dispatched; the step's finish script runs once, when it is asked to go
// (so before the next step's start script), or else as it is deleted.
#pragma once

#include "BaseSprite.h"
#include "GUI_SingleInstance.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "PlainTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonText;

class GUI_TutorialWindow : public GUI_WindowBase, public GUI_SingleInstance<GUI_TutorialWindow> {
 public:
  // The body is cut to this many bytes before and after "<PRESIDENT>" is
  // filled in, at a character boundary.
  static constexpr size_t kBodyLimit = 2047;
  static constexpr const char* kPresidentToken = "<PRESIDENT>";
  static constexpr const char* kAdvisorTexture = "advisor.dds";
  static constexpr const char* kBackgroundTexture = "window_background.dds";
  static constexpr const char* kQuitTooltipKey = "TUTORIAL_QUIT_TT";
  // Frames the pointer rests on Quit before its tooltip shows.
  static constexpr int32_t kQuitTooltipDelay = 20;
  // The text column is the window's width less this.
  static constexpr int32_t kTextRoom = 168;
  // The body's height and this make the window's, which is never lower
  // than kMinHeight.
  static constexpr int32_t kChromeHeight = 94;
  static constexpr int32_t kMinHeight = 198;
  static constexpr float kAdvisorSize = 128.0f;
  // The places a note tries when its row's place hides something lie on a
  // grid of this pitch.
  static constexpr int32_t kPlacePitch = 8;

  // Something on screen a note should leave in view, from the least to
  // the most weighty: a list row or an element the spotlight lights; what
  // a window draws for the player to read (a chart's lines, a pie); a
  // control the player presses (a button, a named control, the element the
  // step awaits).
  enum Weight : int32_t { WEIGHT_ROW, WEIGHT_DRAWN, WEIGHT_CONTROL };
  struct Obstacle {
    RECT rect;
    Weight weight;
  };

  // Builds and shows the window of the step, which becomes PTheWindow. The
  // window keeps a copy of the step, so a reload of the steps never leaves
  // it reading a freed one.
  explicit GUI_TutorialWindow(const GUI_TutorialEvent* step);
  ~GUI_TutorialWindow() override;

  // The window's rectangle for a body of that wrapped height on a screen of
  // that size: negative x and y count from the right and bottom edges, the
  // bottom is kept on screen, the right edge is not.
  static RECT RectFor(const GUI_TutorialEvent& step, int32_t bodyHeight, int32_t screenWidth,
                      int32_t screenHeight);
  // The step's body cut to kBodyLimit bytes, the job title filled in, cut
  // again.
  static std::string BodyFor(const std::string& text, const std::string& jobTitle);
  // The wanted rectangle when it hides no obstacle; else the rectangle of
  // its size on the screen that hides the fewest controls, then the fewest
  // drawn things, then the fewest rows, then lies nearest to it.
  static RECT ClearPlace(const RECT& wanted, int32_t screenWidth, int32_t screenHeight,
                         const std::vector<Obstacle>& obstacles);
  // What the note must leave in view: the controls, list rows and drawn
  // content of the window under it (the top modal window, else the
  // full-screen window on show, else the topmost dialog; none over the
  // map), what the spotlight lights and the element the step awaits. A list
  // row is a child window that shares its kind with a visible sibling.
  std::vector<Obstacle> ObstaclesUnder() const;

  // Asks the newest window to go; its finish script runs now.
  static void Close();
  // The buttons' callbacks.
  static void Next(uintptr_t);
  static void Quit(uintptr_t);

  void Draw() override;
  void Resize() override;
  bool IsDialog() const override { return true; }

  GUI_ButtonText* PNextButton = nullptr;  // one of the buttons
  GUI_ButtonText* PQuitButton = nullptr;  // one of the buttons
  GUI_WindowBackground Background;
  GUI_TutorialEvent Step;
  CTexturedSprite Advisor;
  std::string Body;

 private:
  // The step's finish script, the first time only.
  void FinishOnce();

  bool finished_ = false;
  std::vector<Obstacle> placedFor_;  // what the note's place leaves in view
};
