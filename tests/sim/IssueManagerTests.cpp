// The items of the quarterly report: what each kind shows, and the list that
// every turn starts empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SIM_IssueManager.h"
#include "SIM_Minister.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SimTestSupport.h"

namespace {

// Checks how the issue manager builds, finds, prunes and reloads report items, each of which pairs
// a kind with an untyped pointer to the object it concerns. Every test works on the one shared
// manager, which is released before and after it, so that list sizes can be counted from zero.
// Items keep plain pointers, so neurons made through the fixture, or even the addresses of local
// integers, stand in for their objects. Where errors matter, a local Reports object gathers them
// for the length of that test.
class IssueManagerTest : public simtest::NetworkTest {
 protected:
  void SetUp() override { SIM_GetIssueManager()->Release(); }
  // The items go before the base class takes the network down, so none is left pointing at a
  // neuron that no longer exists.
  void TearDown() override {
    SIM_GetIssueManager()->Release();
    NetworkTest::TearDown();
  }
};

// The items pile up in one list across the rows, since nothing clears it between them; the running
// count therefore also proves that a row with a missing object still adds its item.
TEST_F(IssueManagerTest, EachKindShowsItsPicture) {
  simtest::Reports reports;
  // Built from a table row because the row carries the icon, riots.png, that the two situation
  // kinds must show. The plain pointer is taken before ownership moves to the fixture.
  auto made = std::make_unique<SIM_Situation>();
  made->Initialise("#,Riots,Riots,Angry crowds,Law And Order,riots.png,,,0,0.6,0.4,0,0");
  SIM_Situation* riots = made.get();
  owned_.push_back(std::move(made));
  // Only its address is used. It has to be non-null to count as an object, and it must never be
  // read as a real dilemma, minister or event.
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
    // The error count runs on through the whole table, so each row compares the difference. The
    // situation row without an object takes it from 0 to 1 and the event row from 1 to 2, which
    // shows that a repeat is reported again.
    const int before = reports.Errors("PObject");
    const ISSUETYPE type = static_cast<ISSUETYPE>(c.given.type);
    SIM_Issue* issue = SIM_GetIssueManager()->AddIssue(c.given.object, type);
    ASSERT_EQ(SIM_GetIssueManager()->GetIssues().size(), ++count);
    EXPECT_EQ(SIM_GetIssueManager()->GetIssues().back().get(), issue) << "added at the end";
    EXPECT_EQ(issue->object, c.given.object);
    EXPECT_EQ(issue->type, type);
    EXPECT_EQ(issue->texture, c.expect.texture);
    // Adding an item sets its picture but none of its texts.
    EXPECT_TRUE(issue->title.empty() && issue->text.empty() && issue->dynamicName.empty() &&
                issue->dynamicDescription.empty());
    EXPECT_EQ(reports.Errors("PObject") - before, c.expect.reported ? 1 : 0);
  }
  SIM_GetIssueManager()->Initialise();
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty()) << "a turn starts with no items";
  // The list has just been emptied, so it needs an item again for the release below to have
  // something to clear.
  SIM_GetIssueManager()->AddIssue(riots, ISSUE_SITEND);
  SIM_GetIssueManager()->Release();
  EXPECT_TRUE(SIM_GetIssueManager()->GetIssues().empty()) << "nor does a new game";
}

// Saving and looking up use different names for a minister: the item is saved as "Oda Merrin" but
// found as "minister_0". For a situation both are the neuron's name.
TEST_F(IssueManagerTest, SaveNamesAndLookUpsFollowTheObject) {
  SIM_Situation* riots = Make<SIM_Situation>("Riots", SIM_Neuron::NEURON_SITUATION);
  SIM_Minister* minister = Make<SIM_Minister>("minister_0", SIM_Neuron::NEURON_MINISTER);
  minister->SetFullName("Oda Merrin");
  SIM_IssueManager* issues = SIM_GetIssueManager();
  SIM_Issue* started = issues->AddIssue(riots, ISSUE_SITSTART);
  SIM_Issue* warning = issues->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
  // With no object its save name is empty, yet looking up an empty name must still return null and
  // not this item.
  SIM_Issue* manifesto = issues->AddIssue(nullptr, ISSUE_MANIFESTO);
  EXPECT_EQ(started->GetSaveName(), "Riots");
  EXPECT_EQ(warning->GetSaveName(), "Oda Merrin") << "a minister is saved by full name";
  EXPECT_EQ(manifesto->GetSaveName(), "");
  EXPECT_EQ(issues->GetIssue("Riots"), started);
  EXPECT_EQ(issues->GetIssue("minister_0"), warning) << "looked up by the neuron's name";
  EXPECT_EQ(issues->GetIssue(""), nullptr) << "the campaign reports never match";
  EXPECT_EQ(issues->GetIssue("riots"), nullptr) << "names match exactly";
}

TEST_F(IssueManagerTest, DilemmasAreAnsweredInTurnAndRemovalsStayReadable) {
  simtest::Reports reports;
  // Two variables give two distinct addresses, which is how the manager tells the dilemmas apart.
  int first = 0, second = 0;  // the dilemmas themselves are never read here
  SIM_IssueManager* issues = SIM_GetIssueManager();
  EXPECT_FALSE(issues->DilemmasPending());
  // Placed first in the list on purpose: the search for the first dilemma has to step over it and
  // return the next item that has an object.
  issues->AddIssue(nullptr, ISSUE_DILEMMA);  // reported, and never offered
  SIM_Issue* shown = issues->AddIssue(&first, ISSUE_DILEMMA);
  issues->AddIssue(&second, ISSUE_DILEMMA);
  EXPECT_FALSE(issues->HasIssueOfType(ISSUE_EVENT));
  EXPECT_TRUE(issues->HasIssueOfType(ISSUE_DILEMMA));
  EXPECT_TRUE(issues->DilemmasPending());
  EXPECT_EQ(static_cast<void*>(issues->GetFirstDilemma()), &first) << "the first with a dilemma";
  // Removal goes by the object's address, not by the item. The item itself has to outlive the
  // call, because its texture is read straight afterwards.
  issues->RemoveObject(&first);
  // An open report may still show the answered item until the next turn.
  EXPECT_EQ(shown->texture, "newturn_dilemma.jpg");
  EXPECT_EQ(static_cast<void*>(issues->GetFirstDilemma()), &second);
  issues->RemoveObject(&second);
  EXPECT_EQ(issues->GetFirstDilemma(), nullptr);
  EXPECT_FALSE(issues->DilemmasPending()) << "an item without its dilemma waits for nothing";

  const size_t before = issues->GetIssues().size();
  // This dilemma was already removed, so nothing matches. A total of exactly one error also shows
  // that the two earlier removals succeeded without a report.
  issues->RemoveObject(&first);
  EXPECT_EQ(reports.Errors("Failed to remove issue"), 1);
  EXPECT_EQ(issues->GetIssues().size(), before) << "the list is unchanged";
}

// A warning survives only if its loyalty is below 1.0 and strictly below that of any warning
// before it. With 0.4, 0.2, 0.2 the second takes over from the first, and the third, being equal,
// does not replace it.
TEST_F(IssueManagerTest, OnlyTheLeastLoyalWarningSurvives) {
  struct Given {
    float loyalties[3];
  };
  struct Expect {
    int survivor;  // index of the warning kept, -1 for none
  };
  // clang-format off
  const struct { const char* what; Given given; Expect expect; } kCases[] = {
    //                                                  loyalties            survivor
    {"the first of two equal lowest is kept",          {{0.4f, 0.2f, 0.2f}}, {1}},
    {"all at 1.0 go",                                  {{1.0f, 1.0f, 1.0f}}, {-1}},
    {"above 1.0 too",                                  {{1.5f, 1.0f, 1.2f}}, {-1}},
    {"the lowest wherever it stands",                  {{0.3f, 0.5f, 0.1f}}, {2}},
  };
  // clang-format on
  SIM_Situation* riots = Make<SIM_Situation>("Riots", SIM_Neuron::NEURON_SITUATION);
  // The same three ministers serve all the rows; each row sets their loyalties anew and starts
  // from an emptied list.
  SIM_Minister* ministers[3];
  for (int i = 0; i < 3; ++i)
    ministers[i] = Make<SIM_Minister>("m" + std::to_string(i), SIM_Neuron::NEURON_MINISTER);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SIM_IssueManager* issues = SIM_GetIssueManager();
    issues->Initialise();
    issues->AddIssue(riots, ISSUE_SITSTART);
    SIM_Issue* warnings[3];
    for (int i = 0; i < 3; ++i) {
      ministers[i]->SetLoyalty(c.given.loyalties[i]);
      warnings[i] = issues->AddIssue(ministers[i], ISSUE_MINISTER_LOYALTY);
    }
    issues->PruneDuplicates();
    // One item is the situation alone; two are the situation and the warning that was kept.
    const size_t expected = c.expect.survivor < 0 ? 1 : 2;
    ASSERT_EQ(issues->GetIssues().size(), expected);
    EXPECT_EQ(issues->GetIssues()[0]->object, riots) << "other kinds stay";
    // The situation was added first, so the survivor moves up to index 1 whichever warning it was.
    // It must be the very item that was added, not a copy.
    if (c.expect.survivor >= 0) {
      EXPECT_EQ(issues->GetIssues()[1].get(), warnings[c.expect.survivor]);
    }
  }
}

TEST_F(IssueManagerTest, SavedItemsComeBackWithTheirObjects) {
  simtest::Reports reports;
  auto made = std::make_unique<SIM_Situation>();
  made->Initialise("#,Riots,Riots,Angry crowds,Law And Order,riots.png,,,0,0.6,0.4,0,0");
  SIM_IssueManager* issues = SIM_GetIssueManager();

  // A manifesto report saves no object and comes back with its own picture.
  SIM_Issue* manifesto = issues->AddIssue(nullptr, ISSUE_MANIFESTO);
  manifesto->title = "Pledges";
  manifesto->text = "Two kept";
  // Copied out before the release, which destroys the item; the manifesto pointer may not be used
  // after that.
  const std::string saved = manifesto->GetSaveName();
  issues->Release();
  // The picture is not among the arguments, so it has to be worked out again from the kind. An
  // empty save name is no failure here, as this kind may stand without an object.
  SIM_Issue* back = issues->LoadIssue(ISSUE_MANIFESTO, saved, "Pledges", "Two kept", "", "");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->object, nullptr);
  EXPECT_EQ(back->texture, "manifesto.png");
  EXPECT_EQ(back->title, "Pledges");
  EXPECT_EQ(back->text, "Two kept");

  // An item whose object this game does not have is reported and left out.
  struct Given {
    ISSUETYPE type;
    // The text by which the error is counted; it differs by kind, so a row also shows which
    // look-up failed.
    const char* report;
  };
  // clang-format off
  const Given kMissing[] = {
    // type                     report
    {ISSUE_DILEMMA,            "pissue->PObject"},
    {ISSUE_SITSTART,           "pissue->PObject"},
    {ISSUE_SITEND,             "pissue->PObject"},
    {ISSUE_MINISTER_LOYALTY,   "pmin"},
    {ISSUE_EVENT,              "pe"},
  };
  // clang-format on
  for (const auto& c : kMissing) {
    SCOPED_TRACE(c.type);
    // Three kinds share one text, so the count carries over between rows: the third of them starts
    // at 2 and must end at 3.
    const int before = reports.Errors(c.report);
    EXPECT_EQ(issues->LoadIssue(c.type, "Gone", "", "", "", ""), nullptr);
    EXPECT_EQ(reports.Errors(c.report) - before, 1);
  }
  // The one item left is the manifesto report loaded above; the five failed loads added nothing.
  EXPECT_EQ(issues->GetIssues().size(), 1u) << "nothing listed without its object";
  EXPECT_EQ(issues->GetFirstDilemma(), nullptr);
  EXPECT_EQ(issues->GetIssue("Gone"), nullptr);
}

}  // namespace
