#include "GUI_DLCBar.h"

// The bar is registered with the window manager and shows nothing until its
// list is read.
GUI_DLCBar::GUI_DLCBar() {
  BCloseOnRestart = false;
  BuildDLCList();
  AddToGUI();
}

GUI_DLCBar::~GUI_DLCBar() = default;

void GUI_DLCBar::Draw() { GUI_WindowBase::Draw(); }

void GUI_DLCBar::Resize() { GUI_WindowBase::Resize(); }

void GUI_DLCBar::BuildDLCList() { Packages.clear(); }

bool GUI_DLCBar::FindZIPDLC(const std::string& /*path*/) { return false; }
