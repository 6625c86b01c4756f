/*
 * Feeds small scripts to ParseScenario and compares the result with what a runner of the steps
 * would need. A good script gives ok and a list of steps, each with its kind, its line and the few
 * fields that kind uses; a bad one gives errorLine, error and the quoted errorText. Fields are
 * shared between kinds, so text, param, value, width and height mean different things from step to
 * step, and the tests fix which word lands where. The tests share no state: each parses its own
 * text, asserts ok and the step count first, and only then indexes into the steps.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

#include <iterator>

namespace lx::host {
namespace {

// A comment line is held as the caption of the next step and used up by it, while a blank line
// drops it. A comment on the step's own line serves as well, and a caption line wins over both.
// The caption line itself adds no step, so the twelve lines below give six.
TEST(ScenarioTest, EachStepTakesItsCaptionFromTheLinesAboveOrItsOwnComment) {
  const std::string text =
      "# the tv page after the first trailer\n"
      "dump tree\n"
      "dump players   # the players now\n"
      "# a comment that a blank line ends\n"
      "\n"
      "dump windows\n"
      "# overruled\n"
      "caption the movie page, paged\n"
      "dump tree  # overruled too\n"
      "wait 10\n"
      "## two marks, spaces after  \n"
      "picture end\n";
  ScenarioParseResult r = ParseScenario(text);
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  struct Case {
    int line;
    const char* caption;
  };
  const Case cases[] = {{2, "the tv page after the first trailer"},
                        {3, "the players now"},
                        {6, ""},
                        {9, "the movie page, paged"},
                        {10, ""},
                        {12, "two marks, spaces after"}};
  // Stops the test here if a step is missing, since the loop indexes both lists with the same i.
  ASSERT_EQ(r.steps.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(r.steps[i].line, cases[i].line);
    EXPECT_EQ(r.steps[i].caption, cases[i].caption);
  }
  // The word caption with nothing after it is an error like a bad step, reported on its own line
  // and not on the step before it.
  ScenarioParseResult empty = ParseScenario("wait 1\ncaption\n");
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.errorLine, 2);
  EXPECT_EQ(empty.error, "expected \"caption TEXT\"");
}

TEST(ScenarioTest, ParsesEveryStepKind) {
  const std::string text =
      "# a comment line\n"
      "\n"
      "wait 250\n"
      "click videoPanel/TabListView/tab_tv   # trailing comment\n"
      "hover btn_return\n"
      "leave btn_return\n"
      "scroll ListPanel bottom\n"
      "scroll ListPanel top\n"
      "scroll ListPanel -120\n"
      "resize 1366 768\n"
      "command mivo://openchannel/tab=movie#frag\n"
      "topic OnWindowShow\n"
      "topic OnPreLoadChannelPage tv  hot \n"
      "login 3\n"
      "online 0\n"
      "\tdump tree\n"
      "dump commands\n"
      "dump reports\n";
  ScenarioParseResult r = ParseScenario(text);
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  ASSERT_EQ(r.steps.size(), 16u);

  const auto& s = r.steps;
  EXPECT_EQ(s[0].kind, StepKind::Wait);
  EXPECT_EQ(s[0].value, 250);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].kind, StepKind::Click);
  // The path is split at the slashes, and the trailing comment with the spaces before it does not
  // reach the last name.
  EXPECT_EQ(s[1].path, (std::vector<std::string>{"videoPanel", "TabListView", "tab_tv"}));
  EXPECT_EQ(s[2].kind, StepKind::Hover);
  EXPECT_EQ(s[2].path, std::vector<std::string>{"btn_return"});
  EXPECT_EQ(s[3].kind, StepKind::Leave);
  EXPECT_EQ(s[4].scroll, ScrollTarget::Bottom);
  EXPECT_EQ(s[5].scroll, ScrollTarget::Top);
  EXPECT_EQ(s[6].scroll, ScrollTarget::By);
  // The pixel count is signed and kept in value; bottom and top need none, so scroll tells the
  // three forms apart.
  EXPECT_EQ(s[6].value, -120);
  EXPECT_EQ(s[7].kind, StepKind::Resize);
  EXPECT_EQ(s[7].width, 1366);
  EXPECT_EQ(s[7].height, 768);
  EXPECT_EQ(s[8].kind, StepKind::Command);
  // A # inside a word belongs to the word. Only the one after a space, as in the click line above,
  // starts a comment; otherwise the URL would lose "#frag".
  EXPECT_EQ(s[8].text, "mivo://openchannel/tab=movie#frag");
  EXPECT_EQ(s[9].kind, StepKind::Topic);
  EXPECT_EQ(s[9].text, "OnWindowShow");
  EXPECT_EQ(s[9].param, "");
  EXPECT_EQ(s[10].text, "OnPreLoadChannelPage");
  // The parameter is the rest of the line with its ends trimmed, so the two spaces inside stay
  // while the last one goes.
  EXPECT_EQ(s[10].param, "tv  hot");
  EXPECT_EQ(s[11].kind, StepKind::Login);
  EXPECT_EQ(s[11].value, 3);
  EXPECT_EQ(s[12].kind, StepKind::Online);
  EXPECT_EQ(s[12].value, 0);
  EXPECT_EQ(s[13].dump, DumpKind::Tree);
  EXPECT_EQ(s[13].line, 16);
  EXPECT_EQ(s[14].dump, DumpKind::Commands);
  EXPECT_EQ(s[15].dump, DumpKind::Reports);
}

// For a download, text holds the operation, param the ID and value the origin. The ID stays a
// string because it need not be a number, as "g&1" shows.
TEST(ScenarioTest, DownloadAndTopWindowStepsKeepTheirWords) {
  ScenarioParseResult r = ParseScenario("download complete 123 2\ndownload install g&1 0\ntopwindow player\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].kind, StepKind::Download);
  EXPECT_EQ(r.steps[0].text, "complete");
  EXPECT_EQ(r.steps[0].param, "123");
  EXPECT_EQ(r.steps[0].value, 2);
  EXPECT_EQ(r.steps[1].param, "g&1");
  EXPECT_EQ(r.steps[1].text, "install");
  EXPECT_EQ(r.steps[2].kind, StepKind::TopWindow);
  EXPECT_EQ(r.steps[2].text, "player");
  EXPECT_STREQ(StepKindName(StepKind::Download), "download");
  EXPECT_STREQ(StepKindName(StepKind::TopWindow), "topwindow");
}

TEST(ScenarioTest, AccountStepsAndTheTopicsDumpKeepTheirWords) {
  ScenarioParseResult r = ParseScenario("account back\naccount yield\naccount resume\naccount clear\ndump topics\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 5u);
  const char* ops[] = {"back", "yield", "resume", "clear"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.steps[i].kind, StepKind::Account);
    EXPECT_EQ(r.steps[i].text, ops[i]);
  }
  EXPECT_EQ(r.steps[4].kind, StepKind::Dump);
  EXPECT_EQ(r.steps[4].dump, DumpKind::Topics);
  EXPECT_STREQ(StepKindName(StepKind::Account), "account");
}

// The operation goes to text and the ID to param. A wheel step keeps its signed delta in value,
// next to a path split as for a click.
TEST(ScenarioTest, UserCenterAndWheelStepsKeepTheirWords) {
  ScenarioParseResult r = ParseScenario(
      "usercenter create uc_a\nusercenter switch uc_a\nusercenter update uc_b\nusercenter destroy\n"
      "wheel UserCenterFrame/ChannelScrollView 120\nwheel card -240\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 6u);
  const char* ops[] = {"create", "switch", "update", "destroy"};
  // destroy takes no ID, so its param has to come out empty and not carry over "uc_b" from the
  // line before.
  const char* ids[] = {"uc_a", "uc_a", "uc_b", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.steps[i].kind, StepKind::UserCenter);
    EXPECT_EQ(r.steps[i].text, ops[i]);
    EXPECT_EQ(r.steps[i].param, ids[i]);
  }
  EXPECT_EQ(r.steps[4].kind, StepKind::Wheel);
  EXPECT_EQ(r.steps[4].path, (std::vector<std::string>{"UserCenterFrame", "ChannelScrollView"}));
  EXPECT_EQ(r.steps[4].value, 120);
  EXPECT_EQ(r.steps[5].value, -240);
  EXPECT_STREQ(StepKindName(StepKind::UserCenter), "usercenter");
  EXPECT_STREQ(StepKindName(StepKind::Wheel), "wheel");
}

TEST(ScenarioTest, UserCenterAndWheelStepsRefuseWhatTheyCannotRun) {
  struct Case {
    const char* line;
    const char* error;
  };
  // These messages are compared whole. A wrong number of words gets the usage line, while a known
  // shape with a bad word or number gets a message that quotes it. The wheel rows sit on the
  // edges: 0 is refused although it lies inside the range, and 12001 is one past its end.
  const Case cases[] = {
      {"usercenter", "expected \"usercenter create|switch|update ID or usercenter destroy\""},
      {"usercenter create", "expected \"usercenter create|switch|update ID or usercenter destroy\""},
      {"usercenter destroy uc_a", "expected \"usercenter create|switch|update ID or usercenter destroy\""},
      {"usercenter remove uc_a", "usercenter needs create, switch, update or destroy, got \"remove\""},
      {"wheel card", "expected \"wheel PATH DELTA\""},
      {"wheel card 0", "wheel needs a delta from -12000 to 12000 other than 0, got \"0\""},
      {"wheel card 12001", "wheel needs a delta from -12000 to 12000 other than 0, got \"12001\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScenarioParseResult r = ParseScenario(std::string(c.line) + "\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 1);
    EXPECT_EQ(r.error, c.error);
  }
}

// The first word is the path, the second the function, and what follows is split at spaces into
// args, which may be empty. The Chinese argument must come through byte for byte.
TEST(ScenarioTest, WebCallKeepsItsPathFunctionAndArguments) {
  ScenarioParseResult r = ParseScenario("webcall game/BrowserListCtrlFrame showFilter 动作 action\nwebcall game openBrief\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_EQ(r.steps[0].kind, StepKind::WebCall);
  EXPECT_EQ(r.steps[0].path, (std::vector<std::string>{"game", "BrowserListCtrlFrame"}));
  EXPECT_EQ(r.steps[0].text, "showFilter");
  EXPECT_EQ(r.steps[0].args, (std::vector<std::string>{"动作", "action"}));
  EXPECT_TRUE(r.steps[1].args.empty());
  EXPECT_STREQ(StepKindName(StepKind::WebCall), "webcall");
}

TEST(ScenarioTest, RightClickMenuAndShownModalKeepTheirParts) {
  ScenarioParseResult r = ParseScenario(
      "rightclick game/BrowserListCtrlFrame 100 130\n"
      "menu LinkUrl\n"
      "menu 查看网页信息  # the caption\n"
      "modal ok show\n"
      "modal sheet/ok\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 5u);
  EXPECT_EQ(r.steps[0].kind, StepKind::RightClick);
  EXPECT_EQ(r.steps[0].path, (std::vector<std::string>{"game", "BrowserListCtrlFrame"}));
  // A right click stores its X in width and its Y in height, the same fields that resize uses for
  // a size.
  EXPECT_EQ(r.steps[0].width, 100);
  EXPECT_EQ(r.steps[0].height, 130);
  EXPECT_EQ(r.steps[1].kind, StepKind::Menu);
  EXPECT_EQ(r.steps[1].text, "LinkUrl");
  EXPECT_EQ(r.steps[2].text, "查看网页信息");
  EXPECT_EQ(r.steps[3].kind, StepKind::Modal);
  EXPECT_EQ(r.steps[3].path, std::vector<std::string>{"ok"});
  // The word show after the path sets bShow and is not taken into the path; without it the flag
  // stays false, as the last step checks.
  EXPECT_TRUE(r.steps[3].bShow);
  EXPECT_EQ(r.steps[4].path, (std::vector<std::string>{"sheet", "ok"}));
  EXPECT_FALSE(r.steps[4].bShow);
  EXPECT_STREQ(StepKindName(StepKind::RightClick), "rightclick");
  EXPECT_STREQ(StepKindName(StepKind::Menu), "menu");
}

// Settings are steps too, so the two set lines are counted among the eleven. A comment may stand
// before them, but no other step.
TEST(ScenarioTest, SettingsComeFirstAndScriptsKeepTheirText) {
  ScenarioParseResult r = ParseScenario(
      "# settings of this run\n"
      "set client Business UseNewChannelList 1\n"
      "set server Bubble Timer  5000 ms \n"
      "wait 10\n"
      "script choose(1); reload()\n"
      "dump windows\n"
      "dump players\n"
      "call OpenTagPage 1001 悬疑\n"
      "call OpenAccountPage 1001 2\n"
      "modal HintDlg/button1\n"
      "dump requests\n"
      "dump data live\n");
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  ASSERT_EQ(r.steps.size(), 11u);
  EXPECT_EQ(r.steps[10].kind, StepKind::Dump);
  EXPECT_EQ(r.steps[10].dump, DumpKind::Data);
  EXPECT_EQ(r.steps[10].text, "live");
  EXPECT_EQ(r.steps[5].dump, DumpKind::Players);
  EXPECT_EQ(r.steps[9].kind, StepKind::Dump);
  EXPECT_EQ(r.steps[9].dump, DumpKind::Requests);
  EXPECT_EQ(r.steps[6].kind, StepKind::Call);
  EXPECT_EQ(r.steps[6].text, "OpenTagPage");
  EXPECT_EQ(r.steps[6].args, (std::vector<std::string>{"1001", "悬疑"}));
  // The mode of OpenAccountPage is read as a number into value, which is why a mode of "x" is
  // refused further down.
  EXPECT_EQ(r.steps[7].value, 2);
  EXPECT_EQ(r.steps[8].kind, StepKind::Modal);
  EXPECT_EQ(r.steps[8].path, (std::vector<std::string>{"HintDlg", "button1"}));
  EXPECT_EQ(r.steps[0].kind, StepKind::Set);
  // For a setting, value tells the side: 0 for client and 1 for server. The section, key and value
  // of the setting go to section, text and param.
  EXPECT_EQ(r.steps[0].value, 0);
  EXPECT_EQ(r.steps[0].section, "Business");
  EXPECT_EQ(r.steps[0].text, "UseNewChannelList");
  EXPECT_EQ(r.steps[0].param, "1");
  EXPECT_EQ(r.steps[1].value, 1);
  // The setting's value runs to the end of the line with its ends trimmed, so it may hold spaces.
  EXPECT_EQ(r.steps[1].param, "5000 ms");
  EXPECT_EQ(r.steps[3].kind, StepKind::Script);
  // A script is one text up to the end of the line and is not split at spaces or semicolons.
  EXPECT_EQ(r.steps[3].text, "choose(1); reload()");
  EXPECT_EQ(r.steps[4].dump, DumpKind::Windows);

  struct Case {
    const char* line;
    const char* errorPart;
  } cases[] = {
      {"set client Business UseNewChannelList", "set client|server SECTION KEY VALUE"},
      {"set cloud Business UseNewChannelList 1", "set needs client or server"},
      {"call", "call OPERATION [ARGS]"},
      {"call Destroy", "call knows OpenTagPage"},
      {"call OpenTagPage 7", "call OpenTagPage takes 2 argument(s)"},
      {"call OpenChannelList", "call OpenChannelList takes 1 to 6 argument(s)"},
      {"call RefreshPage now", "call RefreshPage takes 0 argument(s)"},
      {"call OpenAccountPage 1001 x", "call OpenAccountPage needs a mode"},
      {"modal", "modal PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each line is parsed alone, so a set line cannot be refused for coming after another step. It
    // also has no line end, which shows that a last line without one is still read.
    ScenarioParseResult bad = ParseScenario(c.line);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find(c.errorPart), std::string::npos) << bad.error;
  }
}

// Text without steps is a success with an empty list, not an error. Tabs, indented comments and
// bare carriage returns all count as nothing.
TEST(ScenarioTest, EmptyAndCommentOnlyTextHasNoSteps) {
  for (const char* text : {"", "\n\n", "# only\n   # indented\n", "\r\n\t\r\n"}) {
    SCOPED_TRACE(text);
    ScenarioParseResult r = ParseScenario(text);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.steps.empty());
  }
}

TEST(ScenarioTest, WindowsLineEndsAreAccepted) {
  ScenarioParseResult r = ParseScenario("wait 5\r\nclick a/b\r\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.steps.size(), 2u);
  // The last name must be "b" without the carriage return, or it would match no element of that
  // name.
  EXPECT_EQ(r.steps[1].path, (std::vector<std::string>{"a", "b"}));
}

TEST(ScenarioTest, BadLineIsReportedWithItsNumber) {
  // Only a part of each message is searched for, but the rows for dump spell out the full list of
  // words, so a new dump word means changing several of them. The row with the twenty nines is too
  // large for a 64-bit integer and must be refused, not wrapped. The set row is well formed and
  // fails only because of the wait put before it.
  struct Case {
    const char* line;
    const char* errorPart;
  } cases[] = {
      {"jump 3", "unknown step \"jump\""},
      {"wait", "wait MS"},
      {"wait -1", "wait needs milliseconds"},
      {"wait 10ms", "wait needs milliseconds"},
      {"wait 99999999999999999999", "wait needs milliseconds"},
      {"wait 1 2", "wait MS"},
      {"click", "click PATH"},
      {"click a b", "click PATH"},
      {"click a//b", "empty element name"},
      {"hover /a", "empty element name"},
      {"leave a/", "empty element name"},
      {"scroll list", "scroll PATH bottom|top|BY"},
      {"scroll list middle", "bottom, top or a pixel count"},
      {"resize 800", "resize W H"},
      {"resize 0 600", "width and a height"},
      {"resize 800 x", "width and a height"},
      {"command", "command URL"},
      {"command a b", "command URL"},
      {"topic", "topic NAME"},
      {"login 1", "login 0|3"},
      {"login", "login 0|3"},
      {"online 3", "online 0|1"},
      {"dump", "dump tree|commands|reports|windows|players|requests|topics|data NAME"},
      {"dump log", "dump needs tree, commands, reports, windows, players, requests, topics or data, got \"log\""},
      {"dump everything", "dump needs tree, commands, reports, windows, players, requests, topics or data, got \"everything\""},
      {"dump data", "dump data NAME"},
      {"dump data live more", "dump data NAME"},
      {"set client Business UseNewChannelList 1", "set comes before every other step"},
      {"script", "script TEXT"},
      {"download complete 123", "download start|complete|error|install ID ORIGIN"},
      {"download paused 123 2", "is not start, complete, error or install"},
      {"download start 123 two", "download origin \"two\" is not 0..99"},
      {"download start 123 100", "is not 0..99"},
      {"topwindow", "topwindow main|player"},
      {"topwindow browser", "topwindow \"browser\" is not main or player"},
      {"account", "account back|yield|resume|clear"},
      {"account sideways", "account needs back, yield, resume or clear, got \"sideways\""},
      {"dump topic", "dump needs tree, commands, reports, windows, players, requests, topics or data, got \"topic\""},
      {"webcall game", "webcall PATH FUNCTION [ARG...]"},
      {"webcall game//frame openBrief", "empty element name"},
      {"rightclick game 10", "rightclick PATH X Y"},
      {"rightclick game 10 20 30", "rightclick PATH X Y"},
      {"rightclick game -1 20", "whole pixels from 0 to 100000, got \"-1 20\""},
      {"rightclick game 10 2x", "whole pixels from 0 to 100000"},
      {"rightclick game/ 10 20", "empty element name"},
      {"menu", "menu ITEM"},
      {"modal", "modal PATH [show]"},
      {"modal ok dump", "modal PATH [show]"},
      {"modal ok show more", "modal PATH [show]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScenarioParseResult r = ParseScenario(std::string("wait 1\n# note\n") + c.line + "\nwait 2\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 3);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_EQ(r.errorText, c.line);
    // A failed parse hands back no steps at all, not even the valid "wait 1" before the bad line,
    // so a script is never run in part.
    EXPECT_TRUE(r.steps.empty());
  }
}

// The limit counts characters, not bytes. "bogus " is 6, so 74 of the 100 x's fit before the dots.
// "bogus" is 5, so 75 Chinese characters fit, each 3 bytes in UTF-8, hence the 75 * 3. The wide
// line has only 37 characters and is quoted whole, without dots, and a carriage return is not
// quoted.
TEST(ScenarioTest, ErrorQuotesAtMostEightyCharactersOfTheLine) {
  const std::string longWord(100, 'x');
  const std::string wide = "click " + std::string(30, 'a') + "/";  // ends in an empty name
  std::string chinese;
  for (int i = 0; i < 90; ++i) chinese += "频";
  struct Case {
    std::string line;
    std::string text;
  } cases[] = {
      {"bogus\r", "bogus"},
      {"bogus " + longWord, "bogus " + longWord.substr(0, 74) + "..."},
      {wide, wide},
      {"bogus" + chinese, "bogus" + chinese.substr(0, 75 * 3) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScenarioParseResult r = ParseScenario("wait 1\n" + c.line + "\n");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, 2);
    EXPECT_EQ(r.errorText, c.text);
  }
}

TEST(ScenarioTest, ByteOrderMarkAtTheStartIsSkipped) {
  // The mark is three bytes that must not become part of the first word. In the literal, \xBF ends
  // at the w because w is no hex digit; a first word starting with a letter from a to f would be
  // swallowed into the escape.
  ScenarioParseResult r = ParseScenario("\xEF\xBB\xBFwait 5\nclick a/b\n");
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_EQ(r.steps[0].kind, StepKind::Wait);
  EXPECT_EQ(r.steps[0].value, 5);
  // Only at the start: elsewhere it is part of a word.
  ScenarioParseResult inside = ParseScenario("wait 5\n\xEF\xBB\xBFwait 5\n");
  EXPECT_FALSE(inside.ok);
  EXPECT_EQ(inside.errorLine, 2);
}

}  // namespace
}  // namespace lx::host
