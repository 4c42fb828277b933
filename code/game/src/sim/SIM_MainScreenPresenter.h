// What the game rules ask of the main screen: its four widgets, the icons
// of the map and of the policy-group ring, the lines between icons and the
// quarterly report. It does nothing until the main area installs its own.
#pragma once

#include <cstdint>

class SIM_MainScreenPresenter {
 public:
  // The four widgets of the main screen.
  enum MAINSCREENWIDGET : int32_t {
    WIDGET_TOPSTRIP = 0,
    WIDGET_VOTERTYPECLUSTER = 1,
    WIDGET_POLICYGROUPS = 2,
    WIDGET_ICONCONNECTIONS = 3
  };

  virtual ~SIM_MainScreenPresenter() = default;

  // Opening deletes an open widget and builds it anew (the icon connections
  // rebuild their lines); closing deletes it when it is open.
  virtual void OpenWidget(MAINSCREENWIDGET /*widget*/) {}
  virtual void CloseWidget(MAINSCREENWIDGET /*widget*/) {}
  // Deletes the icons of every sector of the policy-group ring, if it is
  // open.
  virtual void ClearPolicyGroupIcons() {}
  // The map icons that exist; none once the game's icons are deleted.
  virtual int32_t CountMapIcons() const { return 0; }
  // The main screen's lines between icons follow the policies in force.
  virtual void RefreshIconTargets() {}
  // The quarterly report of the turn just played.
  virtual void OpenQuarterlyReport() {}
  // The quarterly report, when it is open, lists the issues again.
  virtual void RefreshQuarterlyReport() {}
};

// The installed presenter of the main screen, or one that does nothing.
SIM_MainScreenPresenter* SIM_GetMainScreenPresenter();
// Installs it (not owned); null restores the silent one.
void SIM_SetMainScreenPresenter(SIM_MainScreenPresenter* presenter);
