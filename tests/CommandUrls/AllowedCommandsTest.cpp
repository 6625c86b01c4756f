/*
 * Feeds one table of links to IsAllowedOutsideCommand and CheckOutsideCommand and requires the
 * same verdict from both; the second must also log a refusal under its caller's name.
 */
#include "CommandUrls/AllowedCommands.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class AllowedCommandsTest : public lx::plat::testing::PlatformFixture {};

// What a link from data may be: a web page, or a client command of the
// list, its name ended by "/", "?" or the text's end.
TEST_F(AllowedCommandsTest, OnlyWebPagesAndListedClientCommandsPass) {
  struct Case {
    const wchar_t* command;
    bool bAllowed;
  };
  // Names belong to a scheme: openportal passes under mivoex but not under mivo, and openchannel
  // the other way round. Upper case is accepted, while a single leading space refuses a web
  // address.
  const Case cases[] = {
      {L"https://v.example.com/more?id=1", true},
      {L"HTTP://v.example.com/", true},
      {L"mivo://openchannel/tab=tv", true},
      {L"MIVO://SSO/vid=1", true},
      {L"mivo://sso?vid=1", true},
      {L"mivo://sso", true},
      {L"mivoex://openportal/portalurl=x", true},
      {L"javascript:alert(1)", false},
      {L"file:///etc/passwd", false},
      {L"data:text/html,x", false},
      {L"ftp://host/x", false},
      {L"", false},
      {L" https://v.example.com/", false},
      {L"mivo://unknowncmd/x=1", false},
      {L"mivo://download/vbarid=c1", false},
      {L"mivo://ssox/a=1", false},
      {L"mivo://openportal/x", false},
      {L"mivoex://openchannel/tab=tv", false},
      {L"mivo:sso/vid=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    EXPECT_EQ(c.bAllowed, IsAllowedOutsideCommand(c.command));
    // Clearing here keeps the refusals of earlier rows, and anything the first check logged, out
    // of the count below.
    m_log.Clear();
    EXPECT_EQ(c.bAllowed, CheckOutsideCommand(c.command, L"CCaller::OnClick"));
    EXPECT_EQ(c.bAllowed ? 0u : 1u, m_log.Count(L"[CCaller::OnClick] refused command = "));
  }
}

}  // namespace
