// The catalogue's documents: each read through its row of the one table,
// skipped when absent, stopping the run with its name when it does not load.
#include "CatalogDocuments.h"

#include <gtest/gtest.h>

#include "dromel/SubscriptionMgr.h"
#include "lumenkit/KboAccountModel.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/FileText.h"
#include "basalt/testing/TempPath.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "lumenkit/ChannelPageListModel.h"
#include "mivodownload/GameTaskService.h"
#include "sorrel/MediaCatalog.h"
#include "mivomain/WatchRecordService.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboAlbumListModel.h"
#include "lumenkit/FilterContentModel.h"
#include "ledger/CommonInfo.h"
#include "dromel/WatchHistoryMgr.h"
#include "dromel/RoomInfoModel.h"
#include "dromel/HallData.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::host {
namespace {

// Keeps the path of each finished picture, with "record " before it when a node came with the
// answer. A test can so tell from one text whether a node was passed along.
class PictureAnswers : public lx::com::TComObject<PictureAnswers, IPicDataCallback> {
 public:
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR, LPCWSTR pszPath, LONG) override {
    answers.push_back(std::wstring(pNode ? L"record " : L"") + pszPath);
    return S_OK;
  }
  std::vector<std::wstring> answers;
};

// Gives each test a catalogue folder of its own below the temporary path. Tests put documents in
// with Write, run the table over the folder with Load, and then ask the platform's services what
// arrived.
class CatalogDocumentsTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_dir = lx::testing::UniqueTempPath("catalogue");
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // The error_code form does not throw when the folder cannot be removed, so the base fixture's
    // TearDown still runs.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    PlatformFixture::TearDown();
  }
  // A file below the catalogue, its folders made first.
  void Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(m_dir) / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before a loader opens the file. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Makes the folder again after removing it, so the next case meets an empty catalogue and not a
  // missing one.
  void Empty() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    std::filesystem::create_directories(m_dir);
  }
  // The media row stands in for the host's server: it records that it ran.
  std::vector<CatalogDocument> Table() {
    // The callback holds the fixture's pointer, so a table must not outlive the test; Load builds
    // a new one for each call. Returning true lets the table go on as after a good load.
    return CatalogDocuments([this](const std::string&, std::string&) {
      ++m_nMediaLoads;
      return true;
    });
  }
  bool Load(std::string& error) { return LoadCatalogDocuments(Table(), m_dir, error); }
  std::string m_dir;
  int m_nMediaLoads = 0;
};

TEST_F(CatalogDocumentsTest, AnEmptyCatalogueLoadsNothingAndSucceeds) {
  std::string error;
  EXPECT_TRUE(Load(error)) << error;
  EXPECT_EQ(0, lx::plat::ChannelCatalogCount());
  EXPECT_EQ(0, m_nMediaLoads) << "no media/videos.json, no media";
  // The same folder is loaded a second time with the document present, and the count goes from 0
  // to 1. This shows that the presence of the file alone decides whether the row runs.
  Write("media/videos.json", "{}");
  EXPECT_TRUE(Load(error)) << error;
  EXPECT_EQ(1, m_nMediaLoads);
}

// The picture folder is the catalogue's own even without a channel list; a
// download is a copy of its file, so the catalogue is never changed by a run.
TEST_F(CatalogDocumentsTest, ThePictureFolderIsSetWithoutTheChannelList) {
  Write("pictures/a.png", "png");
  std::string error;
  ASSERT_TRUE(Load(error)) << error;
  // Guards the premise of the test: with no channel list there, the picture folder cannot have
  // been set by reading one.
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/channels.json"));
  CComPtr<IPicDownloadService> spService;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kDromelModuleName, CLSID_PicDownloadService,
                                                            __uuidof(IPicDownloadService),
                                                            reinterpret_cast<void**>(&spService)));
  CComPtr<PictureAnswers> spAnswers;
  // Attach takes the pointer over without adding a reference.
  spAnswers.Attach(PictureAnswers::CreateInstance());
  LONG nStatus = -1;
  CComBSTR bstrPath;
  // The address has a folder "x" that the catalogue lacks, yet pictures/a.png answers it: the last
  // part of the address finds the file. The node is null, so the recorded answer has no "record "
  // before its path.
  spService->RequestPicture(nullptr, L"https://pic.lumenfold.test/x/a.png", spAnswers, &nStatus, &bstrPath, 0,
                            nullptr);
  // The loop runs until it has no more work, so an answer given later than the call itself is in
  // the list too.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  const std::wstring copy = lx::plat::PictureCacheFolder() + L"/a.png";
  // Comparing the whole list also proves that there was one answer and no second. The path must be
  // the copy in the cache folder, not the file in the catalogue.
  EXPECT_EQ(std::vector<std::wstring>{copy}, spAnswers->answers);
  EXPECT_EQ("png", lx::testing::ReadFileText(lx::WideToUtf8(copy)));
}

TEST_F(CatalogDocumentsTest, TheGameTasksAreReadThroughTheTable) {
  // The second task has nothing but its id, which is enough for it to be listed. The ids must come
  // back in the document's order.
  Write("games.json", R"({"tasks":[{"gameId":"7","kind":2,"stateCode":1},{"gameId":"8"}]})");
  std::string error;
  ASSERT_TRUE(Load(error)) << error;
  std::vector<std::wstring> ids;
  for (const auto& t : lx::plat::GameTasks()) ids.push_back(t.gameId);
  EXPECT_EQ((std::vector<std::wstring>{L"7", L"8"}), ids);
}

TEST_F(CatalogDocumentsTest, TheAccountsAndTheSubscriptionsAreReadThroughTheTable) {
  // The document holds no id of its own: the file's name, acc1, is what the request below asks
  // for.
  Write("accounts/acc1.json", R"({"strName": "n", "@items": [{"@name": "m"}]})");
  Write("subscriptions.json", R"({"subscribed": ["acc1", "acc7"]})");
  std::string error;
  ASSERT_TRUE(Load(error)) << error;
  EXPECT_TRUE(lx::plat::IsSubscribed(L"acc1"));
  EXPECT_TRUE(lx::plat::IsSubscribed(L"acc7"));
  EXPECT_FALSE(lx::plat::IsSubscribed(L"acc2"));
  // Lives on the stack, so AddRef and Release count nothing and never delete it. It must stay
  // alive until the loop has been pumped.
  struct Answers : IKboModelCallback {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT OnRequestFinish(int, ULONG nResult, BOOL, BSTR, LONG, BSTR) override {
      results.push_back(nResult);
      return S_OK;
    }
    std::vector<int> results;
  } answers;
  // Declared after the callback object, so the model is released before that object goes.
  CComPtr<IKboAccountModel> spModel;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kLumenkitModuleName, CLSID_KboAccountModel,
                                                            __uuidof(IKboAccountModel),
                                                            reinterpret_cast<void**>(&spModel)));
  LONG lId = 0;
  spModel->RequestAccountHome(CComBSTR(L"acc1"), 20, &answers, &lId);
  spModel->RequestAccountHome(CComBSTR(L"acc2"), 20, &answers, &lId);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The results stand in request order: 0 for acc1, which has a document, and 1088 for acc2, which
  // has none.
  EXPECT_EQ(answers.results, (std::vector<int>{0, 1088}));
}

TEST_F(CatalogDocumentsTest, TheFirstDocumentThatDoesNotLoadStopsWithItsName) {
  struct Case {
    const char* file;
    std::string text;
    std::string message;  // after "cannot read <dir>/"
  };
  // Well-formed JSON of 1000 arrays inside each other, well past the limit of 512 levels. It is
  // refused for its depth, not for its syntax.
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  // Each text breaks one rule of its own document. The error names the file below the catalogue,
  // and for the tab-separated tables also the line, counted from 1: in rooms.tsv the first line is
  // good and the second is reported.
  const Case cases[] = {
      {"channels.json", "{ not json", "channels.json: "},
      {"modules/tv.json", "[]", "modules/tv.json: not an object with a \"modules\" array"},
      {"control_lists/hot.json", "{ \"pages\": [ 1 ] }", "control_lists/hot.json: a page of \"pages\" is not an array"},
      {"common_info.json", "{ \"a\": 1 }", "common_info.json: the value of \"a\" is not a text"},
      {"watch_history.json", deep, "watch_history.json: nested deeper than 512 levels"},
      {"games.json", R"({"games":[]})", "games.json: no \"tasks\" list"},
      {"accounts/acc1.json", R"({"@items": [1]})", "accounts/acc1.json: a home module is not a record"},
      {"subscriptions.json", R"({"subscribed": [""]})", "subscriptions.json: not {\"subscribed\": [\"id\", ...]}"},
      {"theater/rooms.tsv", "1001\tA\nroom\tB\n", "theater/rooms.tsv line 2: not a room number"},
      {"theater/hall.tsv", "ctx\t1001\textra\n", "theater/hall.tsv line 1: not a page context"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Without this, the bad document of an earlier case would still be there and could stop the
    // table first.
    Empty();
    Write(c.file, c.text);
    std::string error;
    EXPECT_FALSE(Load(error));
    // Only the beginning is compared, because the entry for channels.json gives no more than its
    // name and leaves the wording after it open.
    const std::string expected = "cannot read " + m_dir + "/" + c.message;
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
  }
}

// A document that does not load stops the table there: later rows are not read.
TEST_F(CatalogDocumentsTest, NothingAfterTheFailedDocumentIsRead) {
  // The channel list's row comes before the media row. The media document is present and would
  // raise the count to 1 if the table went on.
  Write("channels.json", "{ not json");
  Write("media/videos.json", "{}");
  std::string error;
  EXPECT_FALSE(Load(error));
  EXPECT_EQ(0, m_nMediaLoads);
}

// Every platform loader has the one shape: 0 without its document, what it
// read from the sample catalogue (every document of a folder), -1 with an
// error that begins with the document's path below the catalogue.
TEST_F(CatalogDocumentsTest, EveryPlatformLoaderHasTheOneShape) {
  // The media loader takes one argument more than the others. This lambda fills it in, and as it
  // captures nothing it converts to the plain function pointer of the table.
  static const auto media = [](const std::wstring& dir, std::string* error) {
    return lx::plat::LoadMediaCatalog(dir, "", error);
  };
  struct Case {
    const char* name;  // a file, or a folder with "/"
    int (*load)(const std::wstring&, std::string*);
    const char* bad;  // the document (a folder's: bad.json in it)
  };
  // watch_history.json stands twice because two loaders read it. Each has a bad text of its own:
  // the first is given an array, the second a record with only a "vid".
  const Case cases[] = {
      {"channels.json", lx::plat::LoadChannelCatalog, "[]"},
      {"modules/", lx::plat::LoadModuleCatalog, "[]"},
      {"control_lists/", lx::plat::LoadControlListCatalog, "[]"},
      {"albums/", lx::plat::LoadAlbumCatalog, "[]"},
      {"filters/", lx::plat::LoadFilterContentCatalog, "[]"},
      {"accounts/", lx::plat::LoadAccountCatalog, "[]"},
      {"common_info.json", lx::plat::LoadCommonInfoCatalog, "{ \"a\": 1 }"},
      {"watch_history.json", lx::plat::LoadWatchRecordCatalog, "[]"},
      {"watch_history.json", lx::plat::LoadWatchHistoryRecordCatalog, "{\"records\": [{\"vid\": \"v\"}]}"},
      {"games.json", lx::plat::LoadGameTaskCatalog, "{}"},
      {"theater/rooms.tsv", lx::plat::LoadRoomInfoCatalog, "room\tA\n"},
      {"theater/hall.tsv", lx::plat::LoadHallCatalog, "ctx\t1\tx\n"},
      {"media/videos.json", media, "{ not json"},
  };
  const std::string sample = std::string(LX_SOURCE_DIR) + "/host/catalog";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const bool bFolder = name.back() == '/';
    Empty();
    // A marker that both successful loads must leave alone. It is not set again between them, so a
    // loader that clears or fills the error without failing is caught.
    std::string error = "untouched";
    EXPECT_EQ(0, c.load(lx::Utf8ToWide(m_dir), &error)) << "without the document";
    EXPECT_EQ("untouched", error);

    int nExpected = 1;
    // For a folder the expected number is its count of .json files, other entries left out, and
    // must match exactly. A single document may hold many entries, so there one is the least that
    // is accepted.
    if (bFolder) {
      nExpected = 0;
      for (const auto& entry : std::filesystem::directory_iterator(sample + "/" + name))
        nExpected += entry.path().extension() == ".json" ? 1 : 0;
    }
    const int nRead = c.load(lx::Utf8ToWide(sample), &error);
    if (bFolder)
      EXPECT_EQ(nExpected, nRead) << "every document of the folder";
    else
      EXPECT_GE(nRead, nExpected) << "the entries of the document";
    EXPECT_EQ("untouched", error);

    // A folder's bad document becomes, for example, "modules/bad.json"; a single document keeps
    // its own name. It is the only file in the emptied catalogue, so the failure can only come
    // from it.
    const std::string path = bFolder ? name + "bad.json" : name;
    Write(path, c.bad);
    EXPECT_EQ(-1, c.load(lx::Utf8ToWide(m_dir), &error));
    EXPECT_TRUE(error.rfind(path + ": ", 0) == 0 || error.rfind(path + " line ", 0) == 0) << error;
  }
}

}  // namespace
}  // namespace lx::host
