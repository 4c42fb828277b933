// The items of the quarterly report: what each kind shows, and the list that
// every turn starts empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SIM_IssueManager.h"
#include "SIM_Situation.h"
#include "SimTestSupport.h"

namespace {

class IssueManagerTest : public simtest::NetworkTest {
 protected:
  void SetUp() override { SIM_GetIssueManager()->Release(); }
  void TearDown() override {
    SIM_GetIssueManager()->Release();
    NetworkTest::TearDown();
  }
};

TEST_F(IssueManagerTest, EachKindShowsItsPicture) {
  simtest::Reports reports;
  auto made = std::make_unique<SIM_Situation>();
  made->Initialise("#,Riots,Riots,Angry crowds,Law And Order,riots.png,,,0,0.6,0.4,0,0");
  SIM_Situation* riots = made.get();
  owned_.push_back(std::move(made));
  int other = 0;  // any dilemma, minister or event

  struct Given {
    int32_t type;
    void* object;
  };
  struct Expect {
    const char* texture;
    bool reported;  // an item that needs an object has none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                               type                     object    texture                 reported
    {"a dilemma",                                   {ISSUE_DILEMMA,          &other},  {"newturn_dilemma.jpg", false}},
    {"a situation started shows its icon",          {ISSUE_SITSTART,         riots},   {"riots.png",           false}},
    {"ended, the same",                             {ISSUE_SITEND,           riots},   {"riots.png",           false}},
    {"a minister's loyalty",                        {ISSUE_MINISTER_LOYALTY, &other},  {"newturn_dilemma.jpg", false}},
    {"an event",                                    {ISSUE_EVENT,            &other},  {"newturn_event.jpg",   false}},
    {"the manifesto report may stand alone",        {ISSUE_MANIFESTO,        nullptr}, {"manifesto.png",       false}},
    {"the speech report too",                       {ISSUE_SPEECH,           nullptr}, {"event_religion.jpg",  false}},
    {"an unknown kind",                             {9,                      &other},  {"newturn_dilemma.jpg", false}},
    {"a situation item without its situation",      {ISSUE_SITSTART,         nullptr}, {"",                    true}},
    {"an event item without its event",             {ISSUE_EVENT,            nullptr}, {"newturn_event.jpg",   true}},
  };
  // clang-format on
  size_t count = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const int before = reports.Errors("PObject");
    const ISSUETYPE type = static_cast<ISSUETYPE>(c.given.type);
    SIM_Issue* issue = SIM_GetIssueManager()->AddIssue(c.given.object, type);
    ASSERT_EQ(SIM_GetIssueManager()->GetIssues().size(), ++count);
    EXPECT_EQ(SIM_GetIssueManager()->GetIssues().back().get(), issue) << "added at the end";
    EXPECT_EQ(issue->object, c.given.object);
    EXPECT_EQ(issue->type, type);
    EXPECT_EQ(issue->texture, c.expect.texture);
    EXPECT_TRUE(issue->title.empty() && issue->text.empty() && issue->dynamicName.empty() &&
                issue->dynamicDescription.empty());
    EXPECT_EQ(reports.Errors("PObject") - before, c.expect.reported ? 1 : 0);
  }
  SIM_GetIssueManager()->Initialise();
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty()) << "a turn starts with no items";
  SIM_GetIssueManager()->AddIssue(riots, ISSUE_SITEND);
  SIM_GetIssueManager()->Release();
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty()) << "nor does a new game";
}

}  // namespace
