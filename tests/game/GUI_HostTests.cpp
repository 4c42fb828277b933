// The host's table of window openers, without a window or a shell: what an
// empty entry does, what an installed one is handed, and how entries are
// replaced and emptied.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GDebugEngine.h"
#include "GUI_Host.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "TestSupport.h"

namespace {

// What the recorders were handed, one line a call.
std::vector<std::string> gCalls;
GUI_WindowBase gOpened;
GUI_WindowBase gOther;

std::string Line(const char* who, uintptr_t value, int32_t tab, GUI_WindowBase* parent) {
  return std::string(who) + " value=" + std::to_string(value) + " tab=" + std::to_string(tab) +
         " parent=" +
         (parent == nullptr   ? "none"
          : parent == &gOther ? "other"
                              : "?");
}
GUI_WindowBase* Recorder(uintptr_t value, int32_t tab, GUI_WindowBase* parent) {
  gCalls.push_back(Line("first", value, tab, parent));
  return &gOpened;
}
GUI_WindowBase* Replacement(uintptr_t value, int32_t tab, GUI_WindowBase* parent) {
  gCalls.push_back(Line("second", value, tab, parent));
  return &gOther;
}
// An opener that finds nothing to open (a policy not introduced, say).
GUI_WindowBase* Refusing(uintptr_t value, int32_t tab, GUI_WindowBase* parent) {
  gCalls.push_back(Line("refusing", value, tab, parent));
  return nullptr;
}

// The table empty and the logs of this test's own, before and after.
class OpenerTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_Host::ClearOpeners();
    gCalls.clear();
    GetDebug()->Initialise(logs_.Path());
  }
  void TearDown() override {
    GetDebug()->Shutdown();
    GUI_Host::ClearOpeners();
  }
  int DebugLines(const std::string& text) const {
    const std::string log = testsupport::ReadFile(logs_ / "debug/debug.txt");
    int lines = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++lines;
    return lines;
  }
  std::string ErrorLog() const { return testsupport::ReadFile(logs_ / "debug/errors.txt"); }

  testsupport::TempDir logs_;
};

// Every entry, as a caller that does not know whether its window exists yet
// sees it: nothing opens, and the debug log says so once per entry however
// often it is asked.
TEST_F(OpenerTableTest, AnEmptyEntryOpensNothingAndSaysSoOnce) {
  GUI_Host* host = GUI_GetHost();
  for (int32_t i = 0; i < GUI_Host::kOpenerCount; ++i) {
    const auto opener = static_cast<GUI_Host::OPENER>(i);
    SCOPED_TRACE(GUI_Host::kOpenerNames[i]);
    EXPECT_FALSE(host->HasOpener(opener));
    for (int call = 0; call < 3; ++call)
      EXPECT_EQ(host->OpenWindow(opener, 7, 1, &gOther), nullptr);
    EXPECT_EQ(DebugLines("No window opens for " + std::string(GUI_Host::kOpenerNames[i]) + " yet"),
              1);
  }
  // Once the table is emptied again (a new run of the shell), the line is
  // owed again.
  GUI_Host::ClearOpeners();
  host->OpenWindow(GUI_Host::OPENER_CABINET);
  EXPECT_EQ(DebugLines("No window opens for CABINET yet"), 2);
  EXPECT_TRUE(gCalls.empty());
}

// What the caller passes reaches the installed entry unchanged, and what the
// entry returns is the caller's answer; the entries are independent.
TEST_F(OpenerTableTest, AnInstalledEntryIsHandedTheCallersArguments) {
  struct Call {
    GUI_Host::OPENER opener;
    uintptr_t value;
    int32_t tab;
    GUI_WindowBase* parent;
  };
  struct Expect {
    std::vector<std::string> calls;
    bool opened;
  };
  const uintptr_t policy = 0x5eed;
  // clang-format off
  const struct { const char* what; GUI_Host::Opener open; Call call; Expect expect; } kCases[] = {
    //                                                                       value   tab parent
    {"defaults: no value, tab 0, no parent", Recorder,  {GUI_Host::OPENER_CABINET, 0,  0, nullptr}, {{"first value=0 tab=0 parent=none"},         true }},
    {"a pointer as the value, a tab",        Recorder,  {GUI_Host::OPENER_POLICY,  policy, 1, nullptr}, {{"first value=24301 tab=1 parent=none"}, true }},
    {"a panel's parent",                     Recorder,  {GUI_Host::OPENER_PLEDGE,  3,  0, &gOther}, {{"first value=3 tab=0 parent=other"},         true }},
    {"a tab alone",                          Recorder,  {GUI_Host::OPENER_FINANCE, 0,  2, nullptr}, {{"first value=0 tab=2 parent=none"},         true }},
    {"an entry that finds nothing: null",    Refusing,  {GUI_Host::OPENER_POLLS,   0,  4, nullptr}, {{"refusing value=0 tab=4 parent=none"},      false}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GUI_Host::ClearOpeners();
    gCalls.clear();
    GUI_Host::SetOpener(c.call.opener, c.open);
    EXPECT_TRUE(GUI_Host::HasOpener(c.call.opener));
    for (int32_t i = 0; i < GUI_Host::kOpenerCount; ++i) {
      if (i == c.call.opener) continue;
      EXPECT_FALSE(GUI_Host::HasOpener(static_cast<GUI_Host::OPENER>(i)));
    }
    GUI_WindowBase* opened =
        GUI_GetHost()->OpenWindow(c.call.opener, c.call.value, c.call.tab, c.call.parent);
    EXPECT_EQ(opened, c.expect.opened ? &gOpened : nullptr);
    EXPECT_EQ(gCalls, c.expect.calls);
  }
  EXPECT_EQ(DebugLines("No window opens"), 0) << "an installed entry is not empty";
}

// The table belongs to the process, not to a host: an entry installed while
// one host is in place answers through any other, and through none.
TEST_F(OpenerTableTest, TheTableOutlivesAChangeOfHost) {
  GUI_Host::SetOpener(GUI_Host::OPENER_REPORT, Recorder);
  GUI_Host other;
  GUI_SetHost(&other);
  EXPECT_EQ(GUI_GetHost()->OpenWindow(GUI_Host::OPENER_REPORT), &gOpened);
  GUI_SetHost(nullptr);
  EXPECT_EQ(GUI_GetHost()->OpenWindow(GUI_Host::OPENER_REPORT), &gOpened);
  EXPECT_EQ(gCalls.size(), 2u);
}

// A later installation replaces the earlier one; null empties the entry,
// which then behaves as one never installed.
TEST_F(OpenerTableTest, EntriesAreReplacedAndEmptied) {
  const GUI_Host::OPENER entry = GUI_Host::OPENER_VOTERGROUP;
  // clang-format off
  const struct { const char* what; GUI_Host::Opener install; bool has; GUI_WindowBase* opened; const char* call; int emptyLines; } kSteps[] = {
    {"installed",       Recorder,    true,  &gOpened, "first value=9 tab=1 parent=none",  0},
    {"replaced",        Replacement, true,  &gOther,  "second value=9 tab=1 parent=none", 0},
    {"emptied",         nullptr,     false, nullptr,  nullptr,                            1},
    {"emptied again",   nullptr,     false, nullptr,  nullptr,                            1},
    {"installed again", Recorder,    true,  &gOpened, "first value=9 tab=1 parent=none",  1},
  };
  // clang-format on
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    gCalls.clear();
    GUI_Host::SetOpener(entry, s.install);
    EXPECT_EQ(GUI_Host::HasOpener(entry), s.has);
    EXPECT_EQ(GUI_Host::OpenWindow(entry, 9, 1), s.opened);
    EXPECT_EQ(gCalls, s.call ? std::vector<std::string>{s.call} : std::vector<std::string>{});
    EXPECT_EQ(DebugLines("No window opens for VOTERGROUP yet"), s.emptyLines);
  }
}

// A panel is made inside its window: without one the call is a caller's
// fault, reported, and the entry is not called. Windows take no parent.
TEST_F(OpenerTableTest, APanelEntryNeedsItsParent) {
  // clang-format off
  const struct { GUI_Host::OPENER opener; bool panel; } kEntries[] = {
    {GUI_Host::OPENER_MINISTERWIDGET, true }, {GUI_Host::OPENER_PLEDGE,         true },
    {GUI_Host::OPENER_COMPASS,        true }, {GUI_Host::OPENER_MINISTERWARNING, false},
    {GUI_Host::OPENER_CAMPAIGN,       false}, {GUI_Host::OPENER_ACHIEVEMENTS,    false},
  };
  // clang-format on
  for (const auto& e : kEntries) {
    SCOPED_TRACE(GUI_Host::kOpenerNames[e.opener]);
    gCalls.clear();
    GUI_Host::SetOpener(e.opener, Recorder);
    EXPECT_EQ(GUI_Host::IsPanelOpener(e.opener), e.panel);
    EXPECT_EQ(GUI_Host::OpenWindow(e.opener), e.panel ? nullptr : &gOpened);
    EXPECT_EQ(gCalls.size(), e.panel ? 0u : 1u);
    EXPECT_EQ(GUI_Host::OpenWindow(e.opener, 0, 0, &gOther), &gOpened);
  }
  EXPECT_NE(ErrorLog().find("parent"), std::string::npos);
}

// An id outside the table is reported and never indexes past it.
TEST_F(OpenerTableTest, AnIdOutsideTheTableChangesNothing) {
  for (int32_t id : {-1, GUI_Host::kOpenerCount, 1000}) {
    SCOPED_TRACE(id);
    const auto opener = static_cast<GUI_Host::OPENER>(id);
    GUI_Host::SetOpener(opener, Recorder);
    EXPECT_FALSE(GUI_Host::HasOpener(opener));
    EXPECT_EQ(GUI_Host::OpenWindow(opener), nullptr);
  }
  EXPECT_TRUE(gCalls.empty());
  for (int32_t i = 0; i < GUI_Host::kOpenerCount; ++i)
    EXPECT_FALSE(GUI_Host::HasOpener(static_cast<GUI_Host::OPENER>(i)));
  EXPECT_NE(ErrorLog().find("opener"), std::string::npos);
}

// Every entry has its own name, the one its debug line uses.
TEST(GUI_HostOpeners, EveryEntryHasItsOwnName) {
  std::vector<std::string> names;
  for (const char* name : GUI_Host::kOpenerNames) {
    ASSERT_NE(name, nullptr);
    for (const std::string& seen : names) EXPECT_NE(seen, name);
    names.emplace_back(name);
  }
}

// --- The change notice ---------------------------------------------------------

// A window that writes what it heard under its name; on hearing it may
// close another window, or let its child go and take a new one.
class Hearing : public GUI_WindowBase {
 public:
  Hearing(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void OnGameChanged(uint32_t what) override {
    log_->push_back(name_ + " " + std::to_string(what));
    if (closes) GUI_GetWindowManager()->DeleteWindow(closes);
    if (rebuilds && !Children.empty()) {
      GUI_WindowBase* old = Children.front();
      RemoveChild(old);
      GUI_GetWindowManager()->DeleteWindow(old);
      AddChild(new Hearing(name_ + "'s new child", log_));
    }
  }
  GUI_WindowBase* closes = nullptr;  // not owned
  bool rebuilds = false;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// Each window on the stacks hears a notice once (a modal full-screen
// window stands on two), then its children; a window closed meanwhile, a
// child let go, a window waiting for deletion and one never listed hear
// nothing, and a child made while hearing hears it too.
TEST(GUI_HostChangeNotice, EveryListedWindowAndItsChildrenHearItOnce) {
  GUI_WindowManager* windows = GUI_GetWindowManager();
  std::vector<std::string> log;
  auto* strip = new Hearing("strip", &log);
  strip->AddToGUI();
  auto* panel = new Hearing("panel", &log);
  strip->AddChild(panel);
  panel->AddChild(new Hearing("row", &log));
  auto* report = new Hearing("report", &log);
  report->BFullScreen = true;
  report->AddToGUI();
  report->SetModal(true);
  report->rebuilds = true;
  report->AddChild(new Hearing("report's child", &log));
  auto* closed = new Hearing("closed", &log);
  closed->AddToGUI();
  strip->closes = closed;
  auto* dying = new Hearing("dying", &log);
  dying->AddToGUI();
  Hearing unlisted("unlisted", &log);
  {
    GUI_WindowManager::Dispatch dispatch;
    windows->DeleteWindow(dying);
    GUI_Host::NotifyChange(GUI_Host::CHANGE_CABINET | GUI_Host::CHANGE_DILEMMAS);
    const std::string what = std::to_string(GUI_Host::CHANGE_CABINET | GUI_Host::CHANGE_DILEMMAS);
    const std::vector<std::string> expect = {"strip " + what, "panel " + what, "row " + what,
                                             "report " + what, "report's new child " + what};
    EXPECT_EQ(log, expect);
  }
  EXPECT_TRUE(windows->DeathList.empty());
  log.clear();
  // Nothing open: nobody to tell.
  windows->Release();
  GUI_Host::NotifyChange(GUI_Host::CHANGE_POLICIES);
  EXPECT_TRUE(log.empty());
}

// The way back to the main menu is the installed one while it is there.
TEST(GUI_HostChangeNotice, TheWayBackToTheMenuIsTheInstalledOne) {
  static int asked = 0;
  asked = 0;
  GUI_Host::SetQuitToMainMenu([] { ++asked; });
  GUI_Host::QuitToMainMenu();
  GUI_Host::QuitToMainMenu();
  EXPECT_EQ(asked, 2);
  GUI_Host::SetQuitToMainMenu(nullptr);
}

}  // namespace
