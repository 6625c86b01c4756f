/*
 * Drives an account page history through short scripts of text steps and checks what each step
 * loads and what state is left at the end. One table holds the scripts with their expected
 * results. A helper turns each step into a call on the history and notes the id it loads, and a
 * second one copies the visited ids into plain strings so they compare directly with the table.
 * The final counts and the current id are read after the whole script has run.
 */
#include "UserCenter/AccountPageHistory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tallow/testing/PlatformFixture.h"

namespace {

using Texts = std::vector<std::wstring>;

class AccountPageHistoryTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Runs "open X", "open" (null id), "back", "leave", "yield", "resume" and
  // "clear" in order; returns the id loaded by each step that loads one,
  // "-" for a step that loads nothing.
  static Texts Run(CAccountPageHistory& history, const Texts& steps) {
    Texts loads;
    for (const std::wstring& step : steps) {
      // Reset for each step, so "leave", "yield" and "clear" always record "-" even though they
      // change the history.
      bool bLoad = false;
      // Matches only at the start of the text. "open " with its trailing space lands here and
      // passes an empty id, while plain "open" falls to the next branch and passes null.
      if (step.rfind(L"open ", 0) == 0) {
        bLoad = history.Open(step.substr(5).c_str());
      } else if (step == L"open") {
        bLoad = history.Open(nullptr);
      } else if (step == L"back") {
        bLoad = history.Back();
      } else if (step == L"leave") {
        history.LeaveCurrentPage();
      } else if (step == L"yield") {
        history.YieldBreak();
      } else if (step == L"resume") {
        bLoad = history.ResumeBreak();
      } else if (step == L"clear") {
        history.ClearHistory();
      } else {
        // Records a failure without leaving the loop, so the step still adds "-" and loads keeps
        // one entry per step.
        ADD_FAILURE() << "unknown step";
      }
      // The id is read back from the history after the step, so a load of the empty id records ""
      // and stays distinct from "-".
      loads.push_back(bLoad ? history.GetCurrentAccountId().str() : L"-");
    }
    return loads;
  }

  static Texts History(const CAccountPageHistory& history) {
    Texts ids;
    for (const CString& id : history.GetAccountHistory()) ids.push_back(id.str());
    return ids;
  }
};

TEST_F(AccountPageHistoryTest, StepsGiveHistoryBackEntriesAndCurrentAccount) {
  struct Case {
    const char* name;
    Texts steps;
    Texts loads;
    Texts history;
    // Not simply the history size less one: after "open X", "open Y", "yield" the history still
    // holds X and Y but this is 0, and "resume" brings it back to 1.
    std::size_t backCount;
    // Breaks still waiting for a resume. Two yields and one resume leave 1, and a resume refused
    // while back entries are held leaves the count as it was.
    std::size_t parked;
    // Empty both when nothing is shown and when the empty id is shown; only loads tells the two
    // apart.
    const wchar_t* current;
  };
  const Case cases[] = {
      {"first account", {L"open X"}, {L"X"}, {L"X"}, 0, 0, L"X"},
      {"three accounts", {L"open X", L"open Y", L"open Z"}, {L"X", L"Y", L"Z"}, {L"X", L"Y", L"Z"}, 2, 0, L"Z"},
      {"the shown id again", {L"open X", L"open X"}, {L"X", L"-"}, {L"X"}, 0, 0, L"X"},
      {"ids differ in case", {L"open X", L"open x"}, {L"X", L"x"}, {L"X", L"x"}, 1, 0, L"x"},
      // An empty id (or none) is an id like any other: it is shown once.
      {"an empty id", {L"open X", L"open", L"open "}, {L"X", L"", L"-"}, {L"X", L""}, 1, 0, L""},
      {"back twice then once more",
       {L"open X", L"open Y", L"open Z", L"back", L"back", L"back"},
       {L"X", L"Y", L"Z", L"Y", L"X", L"-"},
       {L"X"},
       0,
       0,
       L"X"},
      {"back with nothing to go back to", {L"back", L"open X", L"back"}, {L"-", L"X", L"-"}, {L"X"}, 0, 0, L"X"},
      {"a tab switch forgets the shown account",
       {L"open X", L"open Y", L"leave", L"open Z"},
       {L"X", L"Y", L"-", L"Z"},
       {L"X", L"Z"},
       1,
       0,
       L"Z"},
      {"back after a tab switch", {L"open X", L"open Y", L"leave", L"open Z", L"back"}, {L"X", L"Y", L"-", L"Z", L"X"},
       {L"X"}, 0, 0, L"X"},
      {"the left account opens anew", {L"open X", L"leave", L"open X"}, {L"X", L"-", L"X"}, {L"X"}, 0, 0, L"X"},
      {"back entry without a second account",
       {L"open X", L"open Y", L"leave", L"leave", L"open Z", L"back"},
       {L"X", L"Y", L"-", L"-", L"Z", L"-"},
       {L"Z"},
       0,
       0,
       L"Z"},
      {"yield parks the back list", {L"open X", L"open Y", L"yield"}, {L"X", L"Y", L"-"}, {L"X", L"Y"}, 0, 1, L""},
      {"yield and resume", {L"open X", L"open Y", L"yield", L"resume"}, {L"X", L"Y", L"-", L"Y"}, {L"X", L"Y"}, 1, 0,
       L"Y"},
      {"resume then back", {L"open X", L"open Y", L"yield", L"resume", L"back"}, {L"X", L"Y", L"-", L"Y", L"X"}, {L"X"},
       0, 0, L"X"},
      {"resume while back entries are held",
       {L"open X", L"yield", L"open Y", L"open Z", L"resume"},
       {L"X", L"-", L"Y", L"Z", L"-"},
       {L"X", L"Y", L"Z"},
       1,
       1,
       L"Z"},
      {"resume with nothing parked", {L"open X", L"resume"}, {L"X", L"-"}, {L"X"}, 0, 0, L"X"},
      {"two breaks resume the last first",
       {L"open X", L"yield", L"open Y", L"yield", L"resume"},
       {L"X", L"-", L"Y", L"-", L"Y"},
       {L"X", L"Y"},
       0,
       1,
       L"Y"},
      {"a break with nothing shown reloads the empty id", {L"yield", L"resume"}, {L"-", L""}, {}, 0, 0, L""},
      {"clear", {L"open X", L"open Y", L"yield", L"open Z", L"clear"}, {L"X", L"Y", L"-", L"Z", L"-"}, {}, 0, 0, L""},
      {"open after clear", {L"open X", L"open Y", L"clear", L"open X"}, {L"X", L"Y", L"-", L"X"}, {L"X"}, 0, 0, L"X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh history per row keeps the rows independent of each other and of their order.
    CAccountPageHistory history;
    EXPECT_EQ(Run(history, c.steps), c.loads);
    EXPECT_EQ(History(history), c.history);
    EXPECT_EQ(history.GetBackCount(), c.backCount);
    // Compares with exactly TRUE or FALSE, so another nonzero result would fail.
    EXPECT_EQ(history.CanGoBack(), c.backCount ? TRUE : FALSE);
    EXPECT_EQ(history.GetParkedCount(), c.parked);
    EXPECT_EQ(history.GetCurrentAccountId().str(), c.current);
  }
}

}  // namespace
