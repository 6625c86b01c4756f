// The picture download manager's state machine over the picture service:
// backup rules, the same URL again, a synchronous answer inside the request,
// reconnection and results that no longer belong to the manager.
#include "ClientServices/PicDownloadMgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "com/Text.h"
#include "com/Unknown.h"
#include "dromel/PictureService.h"
#include "mivobase/MivoBase.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class Requester : public IPicDownloadMgrCallback {
 public:
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override {
    CComBSTR bstrPath = pMgr->GetLocalPicPath();
    heard.push_back(bstrPath.m_str ? bstrPath.m_str : L"");
  }
  std::vector<std::wstring> heard;  // the local path at each notice ("" failed)
};

// A request record: only its identity matters.
class Record : public lx::com::TComObject<Record, IUnknown> {};

class PicDownloadMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("lx_picmgr_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    for (const char* name : {"a.png", "b.png"}) std::ofstream(m_dir / name) << "png";
    lx::plat::SetPictureFolder(Folder());
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    PlatformFixture::TearDown();
  }
  std::wstring Folder() const { return lx::Utf8ToWide(m_dir.string()); }
  std::wstring Path(const wchar_t* name) const { return Folder() + L"/" + name; }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  static size_t Requests() { return lx::plat::PictureRequests().size(); }

  std::filesystem::path m_dir;
  Requester m_requester;
};

constexpr const wchar_t* kA = L"https://pic.test/a.png";
constexpr const wchar_t* kB = L"https://pic.test/b.png";
constexpr const wchar_t* kMissing = L"https://pic.test/missing.png";

TEST_F(PicDownloadMgrTest, BackupRules) {
  struct Case {
    const char* name;
    const wchar_t* url;
    const wchar_t* backup;
    const wchar_t* expectedPath;  // "" failed
    std::vector<std::wstring> expectedRequests;
  };
  const Case cases[] = {
      {"url fails, backup used", kMissing, L"https://pic.test/b.png", L"b.png", {kMissing, kB}},
      {"backup equal to url: no fallback", kMissing, kMissing, L"", {kMissing}},
      {"empty url: backup is the url", L"", kMissing, L"", {kMissing}},
      {"backup fails too: failed once", kMissing, L"https://pic.test/gone.png", L"",
       {kMissing, L"https://pic.test/gone.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(Folder());
    Requester requester;
    CPicDownloadMgr mgr(&requester);
    EXPECT_EQ(CPicDownloadMgr::State_Pending, mgr.RequestPic(CComBSTR(c.url), CComBSTR(c.backup), CComBSTR(L"x")));
    Pump();
    std::wstring expected = *c.expectedPath ? Path(c.expectedPath) : L"";
    EXPECT_EQ(std::vector<std::wstring>{expected}, requester.heard);
    EXPECT_EQ(c.expectedRequests, lx::plat::PictureRequests());
    EXPECT_EQ(*c.expectedPath ? CPicDownloadMgr::State_Ready : CPicDownloadMgr::State_Failed, mgr.GetState());
  }
  CPicDownloadMgr mgr(&m_requester);
  EXPECT_EQ(CPicDownloadMgr::State_Failed, mgr.RequestPic(CComBSTR(L""), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_TRUE(m_requester.heard.empty());
}

TEST_F(PicDownloadMgrTest, SameUrlAgainAndSynchronousAnswer) {
  CPicDownloadMgr mgr(&m_requester);
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(1u, Requests()) << "one request while pending";
  Pump();
  EXPECT_EQ(std::vector<std::wstring>{Path(L"a.png")}, m_requester.heard);
  // Ready: answered at once from what the manager has, without the service.
  EXPECT_EQ(2, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(2u, m_requester.heard.size());
  EXPECT_EQ(1u, Requests());

  // A second manager finds the picture in the service's cache: it is told
  // inside its own request, which then answers 2.
  Requester other;
  CPicDownloadMgr mgr2(&other);
  EXPECT_EQ(2, mgr2.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(std::vector<std::wstring>{Path(L"a.png")}, other.heard);

  // Failed: the same URL is told at once and not asked again.
  CPicDownloadMgr mgr3(&other);
  mgr3.RequestPic(CComBSTR(kMissing), CComBSTR(L""), CComBSTR(L""));
  Pump();
  const size_t nBefore = Requests();
  EXPECT_EQ(3, mgr3.RequestPic(CComBSTR(kMissing), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(nBefore, Requests());
  EXPECT_EQ((std::vector<std::wstring>{Path(L"a.png"), L"", L""}), other.heard);
}

TEST_F(PicDownloadMgrTest, OffLineRefusalFallsBackAtOnce) {
  lx::plat::SetOnLine(false);
  lx::plat::SetPictureRefused(kMissing, true);
  lx::plat::SetPictureFile(kB, Path(L"b.png"));
  CPicDownloadMgr mgr(&m_requester);
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kMissing), CComBSTR(kB), CComBSTR(L"")));
  Pump();
  EXPECT_EQ(std::vector<std::wstring>{Path(L"b.png")}, m_requester.heard);
}

TEST_F(PicDownloadMgrTest, ReconnectionAsksTheUrlAgainOnlyAfterAFailure) {
  CPicDownloadMgr mgr(&m_requester);
  mgr.RequestPic(CComBSTR(kMissing), CComBSTR(L"https://pic.test/gone.png"), CComBSTR(L""));
  Pump();
  ASSERT_EQ(CPicDownloadMgr::State_Failed, mgr.GetState());
  lx::plat::SetNetConnected(false, true);
  EXPECT_EQ(2u, Requests()) << "a lost connection asks nothing";
  lx::plat::SetPictureFile(kMissing, Path(L"a.png"));
  lx::plat::SetNetConnected(true, true);
  EXPECT_EQ(kMissing, lx::plat::PictureRequests().back()) << "the URL, not the backup";
  Pump();
  EXPECT_EQ(CPicDownloadMgr::State_Ready, mgr.GetState());
  EXPECT_EQ(Path(L"a.png"), m_requester.heard.back());
  const size_t nBefore = Requests();
  lx::plat::SetNetConnected(true, true);
  EXPECT_EQ(nBefore, Requests()) << "nothing to redo when ready";
  EXPECT_TRUE(m_log.Contains(L"恢复网络后，重新下载图片"));
}

TEST_F(PicDownloadMgrTest, ResultsForOtherUrlsChangeNothing) {
  CPicDownloadMgr mgr(&m_requester);
  mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L""));
  Pump();
  mgr.RequestPic(CComBSTR(kB), CComBSTR(L""), CComBSTR(L""));
  Pump();
  ASSERT_EQ(Path(L"b.png"), m_requester.heard.back());
  const size_t nHeard = m_requester.heard.size();
  // A late success and a late failure of the URL it held before.
  EXPECT_EQ(0, mgr.OnGetPicDataFinished(nullptr, kA, Path(L"a.png").c_str(), 0));
  EXPECT_EQ(0, mgr.OnGetPicDataFinished(nullptr, kA, L"", 0));
  EXPECT_EQ(nHeard, m_requester.heard.size());
  EXPECT_EQ(CPicDownloadMgr::State_Ready, mgr.GetState());
  EXPECT_EQ(Path(L"b.png"), std::wstring(mgr.GetLocalPicPath().m_str));
  // A reported file that does not exist is a failure.
  EXPECT_EQ(0, mgr.OnGetPicDataFinished(nullptr, kB, Path(L"nothere.png").c_str(), 0));
  EXPECT_EQ(CPicDownloadMgr::State_Failed, mgr.GetState());
}

// The manager is handed to the service as its picture callback, and an
// answer's record and flag are not read.
TEST_F(PicDownloadMgrTest, ItIsThePictureCallbackAndReadsNoRecordOrFlag) {
  CPicDownloadMgr mgr(&m_requester);
  IPicDataCallback* pCallback = &mgr;
  void* pFace = nullptr;
  EXPECT_EQ(S_OK, pCallback->QueryInterface(lx::com::MakeGuid("{27EAADF3-A14F-48F8-80E8-E6971F059510}"), &pFace));
  EXPECT_EQ(pCallback, pFace);
  EXPECT_EQ(CPicDownloadMgr::State_Pending, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  CComPtr<Record> spRecord;
  spRecord.Attach(Record::CreateInstance());
  EXPECT_EQ(0, mgr.OnGetPicDataFinished(spRecord, kA, Path(L"a.png").c_str(), 7));
  EXPECT_EQ(CPicDownloadMgr::State_Ready, mgr.GetState());
  EXPECT_EQ(std::vector<std::wstring>{Path(L"a.png")}, m_requester.heard);
}

TEST_F(PicDownloadMgrTest, AFailureOfAFormerUrlLeavesThePendingOneAlone) {
  CPicDownloadMgr mgr(&m_requester);
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kMissing), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(0, mgr.OnGetPicDataFinished(nullptr, kMissing, L"", 0));
  EXPECT_TRUE(m_log.Contains(
      L"[CPicDownloadMgr::OnGetPicDataFinished]图片下载失败,strUrl=https://pic.test/missing.png,strImageName="))
      << "the former URL's failure is still logged";
  EXPECT_TRUE(m_requester.heard.empty()) << "no placeholder for the pending picture";
  EXPECT_EQ(CPicDownloadMgr::State_Pending, mgr.GetState());
  EXPECT_EQ(1, mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L"")));
  EXPECT_EQ(2u, Requests());
  // The service's own answers: the former URL's failure, then the picture.
  Pump();
  EXPECT_EQ(std::vector<std::wstring>{Path(L"a.png")}, m_requester.heard);
  EXPECT_EQ(CPicDownloadMgr::State_Ready, mgr.GetState());
}

// The one service reference, seen from a handler that runs after the
// process's own objects went.
IPicDownloadService* g_pExitService = nullptr;
ULONG g_nHeldRefs = 0;
void CheckServiceReleased() {
  const ULONG n = g_pExitService->AddRef();
  g_pExitService->Release();
  if (n != g_nHeldRefs - 1) {
    std::fprintf(stderr, "service references at exit: %lu, held: %lu\n", static_cast<unsigned long>(n),
                 static_cast<unsigned long>(g_nHeldRefs));
    std::_Exit(1);
  }
}

TEST_F(PicDownloadMgrTest, TheServiceIsReleasedWhenTheProcessExits) {
  // The service is made once per process: check it in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(CheckServiceReleased);  // runs after what is made below
        CComPtr<IPicDownloadService> spService = GetPicDownloadService();
        if (!spService || GetPicDownloadService() != spService) std::exit(2);
        g_pExitService = spService.p;
        spService.Release();
        g_nHeldRefs = g_pExitService->AddRef();  // with the one the process keeps
        g_pExitService->Release();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(PicDownloadMgrTest, DestroyedManagerHearsNothing) {
  {
    CPicDownloadMgr mgr(&m_requester);
    mgr.RequestPic(CComBSTR(kA), CComBSTR(L""), CComBSTR(L""));
  }
  Pump();
  EXPECT_TRUE(m_requester.heard.empty());
  EXPECT_EQ(0u, lx::plat::PendingPictureCount());
}

}  // namespace
