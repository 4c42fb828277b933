// The short items of the quarterly report, one per area of government (the
// world economy, the budget, the polls, the coming election, security and
// the cabinet), written on the main thread once a turn's job is over from
// the state the turn left, and kept until the next report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;

// One item: a title, a body and the area whose picture goes with it.
class CReportableItem {
 public:
  // The area; the quarterly report shows its picture with the item.
  enum ITEM_TYPE : int32_t {
    TYPE_NONE = 0,
    TYPE_ECONOMY = 1,
    TYPE_SECURITY = 2,
    TYPE_BUDGET = 3,
    TYPE_POLLS = 4,
    TYPE_ELECTION = 5,
    TYPE_CABINET = 6
  };

  CReportableItem(const std::string& title, const std::string& text, ITEM_TYPE type)
      : text(text), title(title), type(type) {}

  // UTF-8 text.
  std::string text;
  std::string title;
  ITEM_TYPE type;
};

class SIM_ReportManager {
 public:
  // Ratings worse than this one (A: BBB and below) are the budget's news
  // of their own.
  static constexpr int32_t kLastGoodRating = 2;
  // A deficit or surplus below this share of spending is a small one.
  static constexpr float kSmallBalanceRatio = 0.05f;
  // Polls below the first share are low, above the second high.
  static constexpr float kLowApproval = 0.45f;
  static constexpr float kHighApproval = 0.7f;
  // A group is news above the first threat; its texts change at the others.
  static constexpr float kThreatNews = 0.05f;
  static constexpr float kThreatMiddling = 0.2f;
  static constexpr float kThreatHigh = 0.4f;

  SIM_ReportManager();
  virtual ~SIM_ReportManager();
  SIM_ReportManager(const SIM_ReportManager&) = delete;
  SIM_ReportManager& operator=(const SIM_ReportManager&) = delete;

  // Empties the report and writes it anew from the state the turn left.
  void GenerateReport();
  // A new game, and after a load: no report yet.
  void Initialise();
  // Deletes every item (also when a game is let go).
  virtual void Release();

  void AddItem(const std::string& title, const std::string& text, CReportableItem::ITEM_TYPE type);
  // An item with no title; the number is not shown.
  void AddItem(const std::string& text, float number, CReportableItem::ITEM_TYPE type);
  // "SIMVALUE" for a statistic, "VOTERTYPE" for a voter group, else "".
  static std::string GetNeuronType(const SIM_Neuron* neuron);

  // The items in the order the quarterly report shows them.
  const std::vector<std::unique_ptr<CReportableItem>>& GetItems() const { return items_; }

 private:
  void ReportEconomy();
  void ReportBudget();
  void ReportPolls();
  void ReportElection();
  void ReportSecurity();
  void ReportCabinet();

  std::vector<std::unique_ptr<CReportableItem>> items_;
};

// The single SIM_ReportManager, created on first use.
SIM_ReportManager* SIM_GetReports();
