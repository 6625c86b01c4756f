// The game-download service: states by game id (from the catalogue's JSON
// or set directly), defaults for unknown games, recorded operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mivodownload/GameDownloadService.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class GameDownloadServiceTest : public lx::plat::testing::PlatformFixture {};

TEST_F(GameDownloadServiceTest, StatesComeFromTheJsonAndUnknownGamesHaveNone) {
  // Each entry leaves out some fields on purpose: 1001 has no install state, 1002 neither progress
  // nor enabled.
  ASSERT_TRUE(lx::plat::LoadGameDownloadStates(
      R"({"games":[{"id":"1001","download":1,"progress":0.5,"enabled":false},{"id":"1002","download":2,"install":2}]})"));
  struct Case {
    const wchar_t* id;
    LONG download;
    LONG install;
    double progress;
    BOOL enabled;
  };
  // A field left out reads the same as for an unknown game: states 0, progress 0.0 and enabled
  // TRUE. Unknown and empty ids are therefore enabled although they have no state.
  const Case kCases[] = {{L"1001", 1, 0, 0.5, FALSE}, {L"1002", 2, 2, 0.0, TRUE}, {L"9", 0, 0, 0.0, TRUE},
                         {L"", 0, 0, 0.0, TRUE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.id);
    EXPECT_EQ(mivodownload::GetGameDownloadState(c.id), c.download);
    EXPECT_EQ(mivodownload::GetGameInstallState(c.id), c.install);
    EXPECT_DOUBLE_EQ(mivodownload::GetGameDownloadProgress(c.id), c.progress);
    EXPECT_EQ(mivodownload::IsGameEntryEnabled(c.id), c.enabled);
  }
}

TEST_F(GameDownloadServiceTest, MalformedJsonChangesNothing) {
  // A known state is put in place first, so a failed load that cleared or replaced the table would
  // show.
  lx::plat::GameDownloadState state;
  state.download = 3;
  lx::plat::SetGameDownloadState(L"7", state);
  // Nested deeper than the platform's reader allows: an error, not an abort.
  const std::string deep = R"({"games":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // The texts fail at different depths: no JSON at all, "games" as an object, an entry without an
  // id, a list at the top, and 5000 nested brackets. Each one must give a reason and leave game 7
  // at state 3.
  const std::string kBad[] = {"not json", R"({"games":{}})", R"({"games":[{"download":1}]})", R"([1,2])", deep};
  for (const std::string& text : kBad) {
    // The nested text is over 10000 characters long, so the trace shows its start.
    SCOPED_TRACE(text.substr(0, 40));
    std::string error;
    EXPECT_FALSE(lx::plat::LoadGameDownloadStates(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(mivodownload::GetGameDownloadState(L"7"), 3);
  }
}

TEST_F(GameDownloadServiceTest, OperationsAreRecordedAndAnEmptyIdRefused) {
  EXPECT_TRUE(mivodownload::InstallGame(L"1"));
  EXPECT_TRUE(mivodownload::OpenGame(L"1"));
  EXPECT_TRUE(mivodownload::PauseGameDownload(L"2"));
  EXPECT_TRUE(mivodownload::ResumeGameDownload(L"2"));
  EXPECT_FALSE(mivodownload::InstallGame(L""));
  EXPECT_FALSE(mivodownload::OpenGame(nullptr));
  // The record keeps the order of the calls, and the two refused ones, with an empty and a null
  // id, are missing from it.
  EXPECT_EQ(lx::plat::GameDownloadCalls(),
            (std::vector<std::wstring>{L"InstallGame 1", L"OpenGame 1", L"PauseGameDownload 2", L"ResumeGameDownload 2"}));
}

}  // namespace
