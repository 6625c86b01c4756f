// The picture service over local files: pending answers on a later loop
// turn, the cache that answers at once, refusals, priorities and removal.
#include "dromel/PictureService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/DromelDataManager.h"
#include "platform/dromel/PictureServiceTestSupport.h"

namespace {

class RecordingCallback : public lx::com::TComObject<RecordingCallback, IPicDataCallback> {
 public:
  // "URL PATH", the path empty on failure; an answer with a record says so first.
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszPath, LONG) override {
    answers.push_back(std::wstring(pNode ? L"record " : L"") + pszUrl + L" " + pszPath);
    if (onAnswer) onAnswer();
    return S_OK;
  }
  std::vector<std::wstring> answers;
  std::function<void()> onAnswer;
};

// A request record: only its identity matters to the service.
class Record : public lx::com::TComObject<Record, IUnknown> {};

class PictureServiceTest : public lx::testing::PictureServiceFixture<RecordingCallback> {
 protected:
  LONG Request(const wchar_t* url, CComBSTR* pPath = nullptr, LONG nPriority = 0) {
    LONG nStatus = -1;
    CComBSTR bstrPath;
    m_spService->RequestPicture(nullptr, url, m_spCallback, &nStatus, &bstrPath, nPriority, nullptr);
    if (pPath) *pPath = bstrPath;
    return nStatus;
  }
};

TEST_F(PictureServiceTest, AnswersOnALaterTurnThenFromTheCache) {
  EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/x/a.png"));
  EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/x/missing.png"));
  EXPECT_TRUE(m_spCallback->answers.empty()) << "never inside the request";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/x/a.png " + PathOf("a.png"),
                                       L"https://pic.test/x/missing.png "}),
            m_spCallback->answers);

  CComBSTR bstrPath;
  EXPECT_EQ(PicRequest_Ready, Request(L"https://pic.test/x/a.png", std::addressof(bstrPath)));
  EXPECT_EQ(PathOf("a.png"), std::wstring(bstrPath.m_str));
  EXPECT_EQ(3u, lx::plat::PictureRequests().size());
}

TEST_F(PictureServiceTest, AFolderGivenRelativeToTheWorkingDirectoryAnswersWholePaths) {
  // A relative path would read as a resource name to whoever sizes the picture.
  const std::filesystem::path relative = std::filesystem::relative(m_dir);
  ASSERT_FALSE(relative.is_absolute());
  lx::plat::SetPictureFolder(lx::Utf8ToWide(relative.string()));
  CComBSTR bstrPath;
  Request(L"https://pic.test/x/b.png");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(PicRequest_Ready, Request(L"https://pic.test/x/b.png", std::addressof(bstrPath)));
  EXPECT_EQ(PathOf("b.png"), std::wstring(bstrPath.m_str));
  EXPECT_EQ(L'/', bstrPath.m_str[0]);
}

// An address names the file at its path after the host when there is one,
// else the file of its last segment; a path that would leave the folder
// never names a file outside it.
TEST_F(PictureServiceTest, AnAddressNamesTheFileAtItsPathBeforeTheFileOfItsLastSegment) {
  namespace fs = std::filesystem;
  for (const char* nested : {"x/a.png", "v/0/g1/450", "450"}) {
    fs::create_directories((m_dir / nested).parent_path());
    std::ofstream(m_dir / nested) << "png";
  }
  // A file beside the folder, reachable only by climbing out of it.
  const fs::path outside = m_dir.parent_path() / (m_dir.filename().string() + "_outside");
  fs::create_directories(outside);
  std::ofstream(outside / "c.png") << "png";
  const std::wstring up = L"../" + lx::Utf8ToWide(outside.filename().string());
  struct Case {
    std::wstring url;
    const char* file;  // nullptr: no file, the request fails
  };
  const std::vector<Case> cases = {
      {L"https://pic.test/a.png", "a.png"},
      {L"https://pic.test/x/a.png", "x/a.png"},
      {L"https://pic.test/x/a.png?w=3#top", "x/a.png"},
      {L"https://pic.test:8080/x/a.png", "x/a.png"},
      {L"http://pic.test/x/a.png", "x/a.png"},
      {L"https://pic.test/y/a.png", "a.png"},
      {L"https://pic.test/y/b.png", "b.png"},
      {L"https://pic.test/v/0/g1/450", "v/0/g1/450"},
      {L"https://pic.test/v/0/g2/450", "450"},
      {L"https://pic.test/x//a.png", "a.png"},
      {L"https://pic.test/./x/a.png", "a.png"},
      {L"https://pic.test/" + up + L"/c.png", nullptr},
      {L"https://pic.test/x/../" + up + L"/c.png", nullptr},
      {L"https://pic.test/x/", nullptr},
      {L"https://pic.test/x", nullptr},
  };
  for (const Case& c : cases) Request(c.url.c_str());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  std::vector<std::wstring> expected;
  for (const Case& c : cases)
    expected.push_back(c.url + L" " + (c.file ? PathOf(c.file) : L""));
  EXPECT_EQ(expected, m_spCallback->answers);
  std::error_code ec;
  fs::remove_all(outside, ec);
}

// With copies, what a requester does with its download (the cards remove an
// empty one) never changes the folder: each download is a copy in the cache
// folder, made again once it is gone, and the cache folder goes with a reset.
TEST_F(PictureServiceTest, ADownloadIsACopyAndTheFolderNeverChanges) {
  namespace fs = std::filesystem;
  lx::plat::SetPictureCopies(true);
  const auto CopyOf = [](const char* name) { return lx::plat::PictureCacheFolder() + L"/" + lx::Utf8ToWide(name); };
  std::ofstream(m_dir / "empty.png").flush();
  const auto listing = [this] {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(m_dir))
      out.push_back(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())));
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = listing();
  EXPECT_EQ((std::vector<std::string>{"a.png 3", "b.png 3", "empty.png 0"}), before);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    m_spCallback->answers.clear();
    EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/a.png"));
    EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/empty.png"));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/a.png " + CopyOf("a.png"),
                                         L"https://pic.test/empty.png " + CopyOf("empty.png")}),
              m_spCallback->answers);
    std::ifstream copy(lx::WideToUtf8(CopyOf("a.png")), std::ios::binary);
    EXPECT_EQ("png", std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()));
    EXPECT_EQ(0u, fs::file_size(lx::WideToUtf8(CopyOf("empty.png"))));
    // As the card does with an empty download, and as a requester may with any.
    fs::remove(lx::WideToUtf8(CopyOf("empty.png")));
    fs::remove(lx::WideToUtf8(CopyOf("a.png")));
    EXPECT_EQ(before, listing());
  }
  const std::string cache = lx::WideToUtf8(lx::plat::PictureCacheFolder());
  EXPECT_NE(std::string::npos, cache.find("lumenfold-pictures"));
  EXPECT_TRUE(fs::is_directory(cache));
  lx::plat::ResetPictureService();
  EXPECT_FALSE(fs::exists(cache));
}

// Whatever waits in the temporary folder at the names a cache folder could
// be guessed by (a link to another's folder, a planted poster, a plain
// file) is never taken: the copies go to a new folder of this user's only.
TEST_F(PictureServiceTest, TheCacheFolderIsNewAndPrivateWhateverWasPlanted) {
  namespace fs = std::filesystem;
  const fs::path tmp = lx::testing::UniqueTempPath("tmp");
  const fs::path other = lx::testing::UniqueTempPath("other");
  fs::create_directories(tmp);
  fs::create_directories(other);
  std::ofstream(other / "a.png", std::ios::binary) << "planted";
  const std::string prefix = "lumenfold-pictures-" + std::to_string(::getpid()) + "-";
  for (int n = 0; n < 64; ++n) {
    const fs::path name = tmp / (prefix + std::to_string(n));
    if (n % 2 == 0) fs::create_directory_symlink(other, name);
    else std::ofstream(name) << "file";
  }
  const char* old = std::getenv("TMPDIR");
  const std::string oldTmp = old ? old : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  lx::plat::SetPictureCopies(true);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    lx::plat::SetPictureCopies(true);
    m_spCallback->answers.clear();
    EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/a.png"));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const fs::path cache = lx::WideToUtf8(lx::plat::PictureCacheFolder());
    EXPECT_EQ(tmp, cache.parent_path());
    EXPECT_EQ(0u, cache.filename().string().rfind(prefix, 0)) << cache;
    EXPECT_FALSE(fs::is_symlink(cache));
    EXPECT_EQ(fs::perms::owner_all, fs::status(cache).permissions() & fs::perms::all);
    EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/a.png " + lx::Utf8ToWide((cache / "a.png").string())}),
              m_spCallback->answers);
    std::ifstream copy(cache / "a.png", std::ios::binary);
    EXPECT_EQ("png", std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()));
  }
  std::ifstream planted(other / "a.png", std::ios::binary);
  EXPECT_EQ("planted", std::string(std::istreambuf_iterator<char>(planted), std::istreambuf_iterator<char>()));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(other), fs::directory_iterator()));
  lx::plat::ResetPictureService();
  if (old) ::setenv("TMPDIR", oldTmp.c_str(), 1);
  else ::unsetenv("TMPDIR");
  fs::remove_all(tmp);
  fs::remove_all(other);
}

// A decoder may still be reading an answer's copy when the same file is
// asked for again: the copy is made once and never written again.
TEST_F(PictureServiceTest, ACopyAnsweredOnceIsNeverRewritten) {
  lx::plat::SetPictureCopies(true);
  const std::string copy = lx::WideToUtf8(lx::plat::PictureCacheFolder() + L"/a.png");
  const auto Text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/a.png"));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ("png", Text(copy));
  // Marks the copy as a reader would find it halfway.
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << "read";
  // Other addresses of the same file are answered with the same copy.
  for (const wchar_t* url : {L"https://cdn.test/a.png", L"https://pic.test/x/a.png"}) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(url));
    m_spCallback->answers.clear();
    EXPECT_EQ(PicRequest_Pending, Request(url));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ((std::vector<std::wstring>{std::wstring(url) + L" " + lx::Utf8ToWide(copy)}),
              m_spCallback->answers);
    EXPECT_EQ("read", Text(copy));
  }
}

// A picture larger than the copies' bound is refused before a byte of it
// is copied: its download fails and the cache folder holds nothing of it.
TEST_F(PictureServiceTest, APictureLargerThanTheBoundIsNeverCopied) {
  namespace fs = std::filesystem;
  std::ofstream(m_dir / "large.png", std::ios::binary) << std::string(101, 'p');
  std::ofstream(m_dir / "bound.png", std::ios::binary) << std::string(100, 'p');
  lx::plat::SetPictureCopies(true, 100);
  const std::wstring cache = lx::plat::PictureCacheFolder();
  EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/large.png"));
  EXPECT_EQ(PicRequest_Pending, Request(L"https://pic.test/bound.png"));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/large.png ",
                                       L"https://pic.test/bound.png " + cache + L"/bound.png"}),
            m_spCallback->answers);
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(lx::WideToUtf8(cache)))
    copies.push_back(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())));
  EXPECT_EQ((std::vector<std::string>{"bound.png 100"}), copies);
}

TEST_F(PictureServiceTest, RefusesWhatIsNoWebAddress) {
  lx::plat::SetPictureRefused(L"https://pic.test/b.png", true);
  for (const wchar_t* url : {L"", L"file:///etc/passwd", L"@lumenkitres:x.svg", L"https://pic.test/b.png"}) {
    SCOPED_TRACE(lx::WideToUtf8(url));
    EXPECT_EQ(PicRequest_Refused, Request(url));
  }
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_spCallback->answers.empty());
}

TEST_F(PictureServiceTest, HigherPriorityFirstAndRemovedCallbacksHearNothing) {
  Request(L"https://pic.test/a.png", nullptr, 0);
  Request(L"https://pic.test/b.png", nullptr, 0);
  m_spService->SetPicturePriority(L"https://pic.test/b.png", 5);
  CComPtr<RecordingCallback> spOther;
  spOther.Attach(RecordingCallback::CreateInstance());
  LONG nStatus = 0;
  CComBSTR bstrPath;
  m_spService->RequestPicture(nullptr, L"https://pic.test/a.png", spOther, &nStatus, &bstrPath, 0, nullptr);
  m_spService->CancelPictures(spOther);
  // A callback may remove itself while answers are being delivered.
  m_spCallback->onAnswer = [this] { m_spService->CancelPictures(m_spCallback); };
  Request(L"https://pic.test/b.png", nullptr, -1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, m_spCallback->answers.size());
  EXPECT_EQ(L"https://pic.test/b.png " + PathOf("b.png"), m_spCallback->answers[0]);
  EXPECT_TRUE(spOther->answers.empty());
  EXPECT_EQ(0u, lx::plat::PendingPictureCount());
}

// One callback hears both kinds of request: a picture fetched before is
// handed over at once, and only a request with a record hears of it again
// on a later turn, with its record.
TEST_F(PictureServiceTest, AReadyPictureIsAnsweredAgainOnlyForARecord) {
  Request(L"https://pic.test/a.png");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  m_spCallback->answers.clear();
  CComBSTR bstrPath;
  EXPECT_EQ(PicRequest_Ready, Request(L"https://pic.test/a.png", std::addressof(bstrPath)));
  EXPECT_EQ(PathOf("a.png"), std::wstring(bstrPath.m_str));
  CComPtr<Record> spRecord;
  spRecord.Attach(Record::CreateInstance());
  LONG nStatus = -1;
  CComBSTR bstrRecordPath;
  m_spService->RequestPicture(spRecord, L"https://pic.test/a.png", m_spCallback, &nStatus, &bstrRecordPath, 0,
                              nullptr);
  EXPECT_EQ(PicRequest_Ready, nStatus);
  EXPECT_EQ(PathOf("a.png"), std::wstring(bstrRecordPath.m_str));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<std::wstring>{L"record https://pic.test/a.png " + PathOf("a.png")}), m_spCallback->answers);
}

// A cancel of one address drops that callback's requests of it and nothing else.
TEST_F(PictureServiceTest, ACancelOfOneAddressDropsOnlyThatCallbacksRequestsOfIt) {
  CComPtr<RecordingCallback> spOther;
  spOther.Attach(RecordingCallback::CreateInstance());
  Request(L"https://pic.test/a.png");
  Request(L"https://pic.test/a.png");
  Request(L"https://pic.test/b.png");
  LONG nStatus = -1;
  CComBSTR bstrPath;
  m_spService->RequestPicture(nullptr, L"https://pic.test/a.png", spOther, &nStatus, &bstrPath, 0, nullptr);
  EXPECT_EQ(S_OK, m_spService->CancelPicData(L"https://pic.test/a.png", m_spCallback));
  EXPECT_EQ(S_FALSE, m_spService->CancelPicData(L"https://pic.test/a.png", m_spCallback)) << "nothing left to drop";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/b.png " + PathOf("b.png")}), m_spCallback->answers);
  EXPECT_EQ((std::vector<std::wstring>{L"https://pic.test/a.png " + PathOf("a.png")}), spOther->answers);
}

}  // namespace

namespace {

// The request and priority logs keep nothing while switched off (the
// requests are still answered) and forget what they kept; a reset of the
// platform switches them on again.
TEST_F(PictureServiceTest, ItsLogsKeepRequestsOnlyWhileRecording) {
  struct Case {
    const char* step;
    std::function<void()> act;
    std::size_t requests;
    std::size_t priorities;
  };
  const Case cases[] = {
      {"recording", [&] { Request(L"https://pic.test/x/a.png", nullptr, 1); }, 1, 0},
      {"switched off", [] { lx::plat::SetPictureRequestRecording(false); }, 0, 0},
      {"asked while off", [&] {
         Request(L"https://pic.test/x/b.png", nullptr, 1);
         m_spService->SetPicturePriority(L"https://pic.test/x/b.png", 3);
         lx::plat::UiLoop::Instance().PumpUntilIdle();
         const auto& got = m_spCallback->answers;
         EXPECT_NE(std::find(got.begin(), got.end(), L"https://pic.test/x/b.png " + PathOf("b.png")), got.end());
       }, 0, 0},
      {"switched on", [&] {
         lx::plat::SetPictureRequestRecording(true);
         Request(L"https://pic.test/x/c.png");
       }, 1, 0},
      {"off, then a reset", [&] {
         lx::plat::SetPictureRequestRecording(false);
         lx::plat::ResetPictureService();
         m_spService->SetPicturePriority(L"https://pic.test/x/c.png", 2);
       }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(lx::plat::PictureRequestLog().size(), c.requests);
    EXPECT_EQ(lx::plat::PicturePriorityChanges().size(), c.priorities);
  }
}

}  // namespace
