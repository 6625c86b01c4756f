/*
 * Parses command URLs into CommandUrlParams and compares the resulting fields. The table tests use
 * a fresh object for each command, while the reset and sticky tests run several commands through
 * one object, because what a command leaves standing from the one before is part of the behaviour.
 * The offline test also depends on the platform's connection state and on a real file. A last test
 * covers the allocator that hands out and takes back the player's strings.
 */
#include "CommandUrls/CommandUrlParams.h"

#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "brisco/U8String.h"
#include "mivobase/MivoBase.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class CommandUrlTest : public lx::plat::testing::PlatformFixture {};

std::string Narrow(const CString& s) { return lx::WideToUtf8(s.GetString()); }

TEST_F(CommandUrlTest, SingleCommands) {
  // Each row reads one field through its own function, so the same command can appear several
  // times to check different results of one parse.
  struct Case {
    const wchar_t* command;
    std::function<std::string(const CommandUrlParams&)> field;
    std::string expected;
  };
  // The id ends at the hyphen: videoid=abc-12 gives "abc".
  auto vid = [](const CommandUrlParams& p) { return Narrow(p.m_strVid); };
  auto sid = [](const CommandUrlParams& p) { return Narrow(p.m_strSid); };
  // vbarid wins over cid when both are present.
  auto cid = [](const CommandUrlParams& p) { return Narrow(p.m_strCid); };
  // A pid gives 1 even beside a vid, a videoid gives 8, a cid gives 9 and a localvideo gives 10.
  // sourcecid leaves 0, which shows that the key cid is not found inside a longer key.
  auto openType = [](const CommandUrlParams& p) { return std::to_string(p.m_nOpenType); };
  // Leading spaces are skipped and trailing text is dropped, so " 123x" reads as 123. Text without
  // digits, 4294967295 and anything larger read as 0.
  auto uin = [](const CommandUrlParams& p) { return std::to_string(p.m_dwUin); };
  // A key with an empty value counts as 1; an explicit 0 stays 0.
  auto tips = [](const CommandUrlParams& p) { return std::to_string(p.m_nTips); };
  // -1 means the key was absent, which differs from 0 for a value that is not a number.
  auto start = [](const CommandUrlParams& p) { return std::to_string(p.m_nStart); };
  auto pageLoop = [](const CommandUrlParams& p) { return std::to_string(p.m_bPageLoop); };
  auto receiver = [](const CommandUrlParams& p) { return Narrow(p.m_strReceiver); };
  // Both values are joined so that one row proves the keys are kept apart: silentlogout=1 alone
  // must give "0/1", not set the logout value as well.
  auto logouts = [](const CommandUrlParams& p) {
    return std::to_string(p.m_nLogout) + "/" + std::to_string(p.m_nSilentLogout);
  };
  // The path is unescaped when pathencoded=1 is given and kept as written otherwise. localvideo
  // takes precedence over localfile.
  auto file = [](const CommandUrlParams& p) { return Narrow(p.m_strFile); };
  auto payUrl = [](const CommandUrlParams& p) { return Narrow(p.m_strWithPayUrl); };
  auto trace = [](const CommandUrlParams& p) { return Narrow(p.GetTraceId()) + "|" + Narrow(p.GetSceneId()); };
  // The parts are prefix, name, picture address, completeness and atag. With a name and an address
  // the prefix is the text before "&name", the pair is complete and atag stays empty. Without a
  // name just the address is filled, and a command that starts with &img_url fills no picture part
  // but does read atag.
  auto image = [](const CommandUrlParams& p) {
    const auto& i = p.m_imagePair;
    return Narrow(i.m_strPrefix) + "|" + Narrow(i.m_strName) + "|" + Narrow(i.m_strImgUrl) + "|" +
           std::to_string(i.m_bComplete) + "|" + Narrow(p.m_strATag);
  };

  const Case cases[] = {
      {L"mivo://sso/videoid=abc-12&sid=x9", vid, "abc"},
      {L"mivo://sso/videoid=abc-12&sid=x9", sid, ""},
      {L"mivo://sso/videoid=abc-12&sid=x9", openType, "8"},
      {L"mivo://sso/sid=42&projectid=7", sid, "42"},
      {L"mivo://sso/projectid=7", sid, "7"},
      {L"mivo://sso/pid=p1&vid=v1", openType, "1"},
      {L"mivo://sso/x&pid=p1", openType, "1"},
      {L"mivo://sso/cid=c1&vbarid=b2", cid, "b2"},
      {L"mivo://sso/cid=c1", cid, "c1"},
      {L"mivo://sso/cid=c1", openType, "9"},
      {L"mivo://sso/sourcecid=c1", openType, "0"},
      {L"mivo://sso/localvideo=a.mp4", openType, "10"},
      {L"mivo://sso/title&name=N&img_url=I&atag=t", image, "mivo://sso/title|N|I|1|"},
      {L"mivo://sso/title&img_url=I", image, "||I|0|"},
      {L"&img_url=I&atag=t", image, "|||0|t"},
      {L"mivo://sso/kirouin=abc", uin, "0"},
      {L"mivo://sso/kirouin=4294967295", uin, "0"},
      {L"mivo://sso/kirouin=99999999999", uin, "0"},
      {L"mivo://sso/kirouin= 123x", uin, "123"},
      {L"mivo://sso/tips=", tips, "1"},
      {L"mivo://sso/tips=0", tips, "0"},
      {L"mivo://sso/start=-5", start, "-5"},
      {L"mivo://sso/start=abc", start, "0"},
      {L"mivo://sso/vid=1", start, "-1"},
      {L"mivo://sso/page=loop", pageLoop, "1"},
      {L"mivo://sso/page=1", pageLoop, "0"},
      {L"mivo://sso/receiver=r1", receiver, ""},
      {L"mivo://sso/reportLogID=L&receiver=r1", receiver, "r1"},
      {L"mivo://sso/silentlogout=1", logouts, "0/1"},
      {L"mivo://sso/silentlogout=1&logout=2", logouts, "2/1"},
      {L"mivo://playlocal/file=%E4%B8%AD.mp4&pathencoded=1", file, "中.mp4"},
      {L"mivo://playlocal/file=%E4%B8%AD.mp4", file, "%E4%B8%AD.mp4"},
      {L"mivo://sso/localfile=x.mp4&localvideo=y.mp4", file, "y.mp4"},
      {L"mivo://sso/withpayurl=http%3A%2F%2Fpay%3Fa%3D1", payUrl, "http://pay?a=1"},
      {L"mivo://sso/vid=1&trace_id=T&scene_id=S", trace, "T|S"},
      {L"mivo://other/trace_id=T&scene_id=S", trace, "|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    CommandUrlParams p;
    ParseCommandUrl(p, c.command, 1);
    EXPECT_EQ(c.field(p), c.expected);
  }
}

// An escaped NUL is text like any other: the rest of the command is read,
// and a command without the three prefixes still leaves the command part.
TEST_F(CommandUrlTest, AnEscapedNulIsReadLikeAnyOtherText) {
  struct Case {
    const wchar_t* command;
    const char* vid;
    const char* cid;
    const char* trace;
    const char* scene;
    int openType;
    const char* url;
  };
  const Case cases[] = {
      {L"mivo://sso/videoid=abc&withpayurl=https%3A%2F%2Fp.invalid%2F%00file&trace_id=t1&scene_id=s1", "abc", "",
       "t1", "s1", 8, ""},
      {L"mivo://sso/vbarid=c1%00&trace_id=t2", "", "c1%00", "t2", "", 9, ""},
      {L"mivo://openchannel/tab=tv%00movie&url=x", "before", "", "", "", 0, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    CommandUrlParams p;
    // The preset value tells a reset from a field left alone: the sso row with vbarid must empty
    // it, while openchannel must leave "before" in place.
    p.m_strVid = L"before";
    ParseCommandUrl(p, c.command, 1);
    EXPECT_EQ(c.vid, Narrow(p.m_strVid));
    EXPECT_EQ(c.cid, Narrow(p.m_strCid));
    EXPECT_EQ(c.trace, Narrow(p.GetTraceId()));
    EXPECT_EQ(c.scene, Narrow(p.GetSceneId()));
    EXPECT_EQ(c.openType, p.m_nOpenType);
    EXPECT_EQ(c.url, Narrow(p.m_strUrl));
  }
  CommandUrlParams pay;
  ParseCommandUrl(pay, cases[0].command, 1);
  // Position 0 means the address starts with this text; what comes after the escaped NUL is not
  // pinned down.
  EXPECT_EQ(0, Narrow(pay.m_strWithPayUrl).rfind("https://p.invalid/", 0)) << Narrow(pay.m_strWithPayUrl);
}

TEST_F(CommandUrlTest, EmptyCommandLeavesEverything) {
  CommandUrlParams p;
  p.m_strVid = L"keep";
  p.m_nTips = 7;
  // Empty and null commands both have to return before any field is reset, or the two preset
  // values would be lost.
  ParseCommandUrl(p, L"", 1);
  ParseCommandUrl(p, nullptr, 1);
  EXPECT_EQ(p.m_strVid, L"keep");
  EXPECT_EQ(p.m_nTips, 7u);
}

TEST_F(CommandUrlTest, CommonPartAloneDoesNotResetTheCommandPart) {
  CommandUrlParams p;
  ParseCommandUrl(p, L"mivo://sso/vid=v1&pid=p1&command=5", 1);
  ASSERT_EQ(p.m_nCommand, 5u);
  // This command overwrites just the fields it names: atag becomes x and the empty command value
  // turns 5 into 0, while both ids and open type 1 survive from the sso command.
  ParseCommandUrl(p, L"mivo://other/atag=x&command=", 1);
  EXPECT_EQ(p.m_strVid, L"v1");
  EXPECT_EQ(p.m_strPid, L"p1");
  EXPECT_EQ(p.m_nOpenType, 1);
  EXPECT_EQ(p.m_strATag, L"x");
  EXPECT_EQ(p.m_nCommand, 0u);

  // A reset keeps the programme id but drops the video id.
  ParseCommandUrl(p, L"mivo://sso/atag=y", 1);
  EXPECT_EQ(p.m_strPid, L"p1");
  EXPECT_EQ(p.m_strVid, L"");
}

TEST_F(CommandUrlTest, TheatreFlagIsSticky) {
  CommandUrlParams p;
  ParseCommandUrl(p, L"mivo://sso/vid=1&openMovieTheaterPlayer=1", 1);
  EXPECT_EQ(p.m_bOpenMovieTheaterPlayer, 1);
  EXPECT_EQ(p.m_bTheaterPlayerSticky, 1);
  // The plain flag follows the latest command, but the sticky one stays set for as long as the
  // object is reused.
  ParseCommandUrl(p, L"mivo://sso/vid=1&openMovieTheaterPlayer=0", 1);
  EXPECT_EQ(p.m_bOpenMovieTheaterPlayer, 0);
  EXPECT_EQ(p.m_bTheaterPlayerSticky, 1);
}

TEST_F(CommandUrlTest, OfflineLocalFileOpensAsLocalVideo) {
  // Opening as a local video takes both a lost connection and a file that exists, so the same
  // command is parsed online, offline, and offline again after the file is deleted.
  const auto path = std::filesystem::path(lx::testing::UniqueTempPath("local.mp4"));
  { std::ofstream(path) << "x"; }
  const std::wstring command = L"mivo://sso/vid=v1&localfile=" + lx::Utf8ToWide(path.string());

  CommandUrlParams online;
  ParseCommandUrl(online, command.c_str(), 1);
  EXPECT_EQ(online.m_nOpenType, 8);
  EXPECT_EQ(online.m_strFile, L"");

  // This stays in force to the end of the test, so the two later parses run offline as well.
  lx::plat::SetOnLine(false);
  CommandUrlParams offline;
  ParseCommandUrl(offline, command.c_str(), 1);
  EXPECT_EQ(offline.m_nOpenType, 10);
  std::filesystem::remove(path);

  CommandUrlParams missing;
  ParseCommandUrl(missing, command.c_str(), 1);
  EXPECT_EQ(missing.m_nOpenType, 8);

  CommandUrlParams encoded;
  // The encoded flag gives type 10 without naming a file.
  ParseCommandUrl(encoded, L"mivo://sso/vid=v1&is_encode_video=1", 1);
  EXPECT_EQ(encoded.m_nOpenType, 10);
}

}  // namespace

namespace {

TEST(PlayerU8StringAllocator, FreesThroughThePlayerModule) {
  // Load has to come first because it fills the two function pointers; the assertions stop the
  // test before a call through a null pointer.
  PlayerU8StringAllocator::Load();
  ASSERT_NE(PlayerU8StringAllocator::s_pfnAlloc, nullptr);
  ASSERT_NE(PlayerU8StringAllocator::s_pfnFree, nullptr);
  char* text = PlayerU8StringAllocator::s_pfnAlloc("trace");
  // Counted after the allocation, so a correct Free brings the count down by exactly one.
  const auto live = lx::plat::LiveU8StringCount();
  PlayerU8StringAllocator::Free(text);
  EXPECT_EQ(lx::plat::LiveU8StringCount(), live - 1);
  PlayerU8StringAllocator::Free(nullptr);
}

}  // namespace
