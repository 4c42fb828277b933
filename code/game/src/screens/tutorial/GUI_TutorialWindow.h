// The advisor window of one tutorial step: the advisor's picture, the step's
// title and body, a Next button (hidden when the step has none) and a Quit
// button, placed where the step's row says. A dialog: Escape and leaving the
// main screen close it like any other. Several may stand for a moment (a
// start during a shown step leaves the older one up); PTheWindow is the
// newest, and Next, Quit and the awaited click act on it.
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

class GUI_ButtonText;

class GUI_TutorialWindow : public GUI_WindowBase, public GUI_SingleInstance<GUI_TutorialWindow> {
 public:
  // The body is cut to this many bytes before and after "<PRESIDENT>" is
  // filled in, at a character boundary.
  static constexpr size_t kBodyLimit = 2047;
  static constexpr const char* kPresidentToken = "<PRESIDENT>";
  static constexpr const char* kAdvisorTexture = "advisor.dds";
  static constexpr const char* kBackgroundTexture = "window_background.dds";
  // The text column is the window's width less this.
  static constexpr int32_t kTextRoom = 168;
  // The body's height and this make the window's, which is never lower
  // than kMinHeight.
  static constexpr int32_t kChromeHeight = 94;
  static constexpr int32_t kMinHeight = 198;
  static constexpr float kAdvisorSize = 128.0f;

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
};
