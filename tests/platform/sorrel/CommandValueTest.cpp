// A player's client command read by key: the query part after the path's
// first "/", the first pair of the key, percent-decoded.
#include "com/Text.h"
#include "sorrel/CommandValue.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class CommandValueTest : public lx::plat::testing::PlatformFixture {};

// A key has to match a whole name, so xvid=1&vid=2 gives 2 for vid. A pair without "=" is passed
// over, and a value runs from its first "=", so vid=a=b gives a=b.
TEST_F(CommandValueTest, ReadsTheFirstPairOfTheKeyAfterThePath) {
  struct Case {
    const wchar_t* command;
    const wchar_t* key;
    // Empty covers both a key that is absent and one with nothing after its "=", so a caller can't
    // tell the two apart.
    const wchar_t* value;
  } cases[] = {
      {L"mivo://sso/vid=1&defn=hd", L"defn", L"hd"},
      {L"mivo://sso/vid=1&defn=hd", L"vid", L"1"},
      {L"mivo://sso/defn=hd&defn=sd", L"defn", L"hd"},
      {L"mivo://sso/vid=%E8%90%8C&x=1", L"vid", L"萌"},
      {L"mivo://sso/xvid=1&vid=2", L"vid", L"2"},
      {L"mivo://sso/vid&vid=3", L"vid", L"3"},
      {L"mivo://sso/vid=&defn=hd", L"vid", L""},
      {L"mivo://sso/vid=a=b", L"vid", L"a=b"},
      {L"mivo://sso/vid=1", L"defn", L""},
      {L"mivo://sso/", L"vid", L""},
      {L"mivo://sso", L"vid", L""},
      {L"vid=7&SkipAD=1", L"SkipAD", L"1"},
      {L"mivo://a/b/vid=1&c=2", L"c", L"2"},
      {L"mivo://a/b/vid=1&c=2", L"b/vid", L"1"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since all rows share one expectation.
    SCOPED_TRACE(lx::WideToUtf8(c.command) + " " + lx::WideToUtf8(c.key));
    EXPECT_EQ(lx::plat::CommandValue(c.command, c.key), c.value);
  }
}

}  // namespace
