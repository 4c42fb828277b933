// The left-hand column of the campaign layout of election night: nine
// labelled indicators, each a value over a bar with a tooltip. Both parties'
// activists (where voting is compulsory: that they add nothing) and campaign
// spending are read once, when the column is built;
// the turnouts and what perceptions, fundraising and the ministers'
// campaigning won or lost are read from the count every frame. Reads the
// party manager, the fundraising, the current mission and the election
// results; it goes with the results screen.
#pragma once

#include "GUI_WindowBase.h"
#include "TalmericTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class GUI_Tooltip;
class GUI_ValueBar;

class GUI_SidebarIndicator : public GUI_WindowBase {
 public:
  // The shown text and the bar catch up with the newest value this often.
  static constexpr double kRefreshMs = 250.0;

  GUI_SidebarIndicator();
  ~GUI_SidebarIndicator() override;

  // The tooltip (following the mouse, no delay), the texts and the value,
  // shown at once, then the layout.
  void Initialise(const std::string& title, const std::string& tooltip,
                  const std::string& valueText, float value);
  // The bar runs from -1 to 1 and is green for a gain and red for a loss.
  void SetPlusMinus();
  // The shown text and the bar take the newest value.
  void UpdateValue();
  // The sidebar's newest value; it shows at the next refresh.
  void SetValue(const std::string& valueText, float value);
  void Draw() override;
  void Resize() override;
  void ProcessInput() override;

  std::string ValueText;
  float Value = 0.0f;
  GUI_ValueBar* PBar = nullptr;  // a child
  std::unique_ptr<GUI_Tooltip> PTooltip;
  std::string Title;
  RECT InnerRect = {0, 0, 0, 0};
  TalmericTimer RefreshTimer;
  std::string ShownText;
  bool BPlusMinus = false;
};

class GUI_ElectionSidebar : public GUI_WindowBase {
 public:
  // The indicators, top to bottom.
  enum INDICATOR : int32_t {
    INDICATOR_PLAYER_ACTIVISTS = 0,
    INDICATOR_OPPOSITION_ACTIVISTS,
    INDICATOR_PLAYER_TURNOUT,
    INDICATOR_OPPOSITION_TURNOUT,
    INDICATOR_PERCEPTIONS_IMPACT,
    INDICATOR_FUNDRAISING_IMPACT,
    INDICATOR_CAMPAIGN_IMPACT,
    INDICATOR_PLAYER_SPENDING,
    INDICATOR_OPPOSITION_SPENDING,
    INDICATOR_COUNT
  };
  // What an impact shows until a vote for either party has been counted.
  static constexpr const char* kUnknownImpact = "?";

  GUI_ElectionSidebar();
  ~GUI_ElectionSidebar() override;

  // The nine indicators, with the figures of the game as it stands.
  void Initialise();
  // The turnouts so far.
  void UpdateCounts();
  // The campaign's three impacts on the votes counted so far.
  void UpdateImpacts();
  void Draw() override;
  void Resize() override;

  // "12.34%" of a share 0..1 (C locale); with `plus`, a share above 0 has a
  // "+"; one that rounds to zero reads "0.00%", never "-0.00%".
  static std::string PercentText(float share, bool plus, int32_t decimals = 2);

  GUI_SidebarIndicator* Indicators[INDICATOR_COUNT] = {};  // children
};
