// The download service stand-in: every object made from the module is one
// service; its events reach every advised sink with the task (key id, shown
// name, type, origin) or the event's own arguments, in COM's reversed order;
// unadvised sinks hear nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Com.h"
#include "mivodownload/GeneralFileDownloadManager.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// A sink that writes down each event: "dispid: key|name|type|origin" for a
// task, else the arguments as given.
class DownloadEventRecorder : public IDispatch {
 public:
  // The event interface is a pure dispatch interface, so one IDispatch pointer serves all three
  // ids. AddRef is not called, since the count is not kept.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == DIID__IGeneralFileDownloadManagerEvents) {
      *ppv = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    // The output is set to null before this, as COM asks of a failed QueryInterface.
    return E_NOINTERFACE;
  }
  // The recorder lives on the test's stack and must not be deleted by a release, so both counts
  // are a constant 1. Nothing keeps it alive for the service either: a test has to unadvise it
  // before it goes out of scope.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    std::wstring line = std::to_wstring(id) + L":";
    const UINT n = p ? p->cArgs : 0;
    for (UINT i = 0; i < n; ++i) {
      // COM passes arguments last to first. With two of them, i = 0 reads rgvarg[1], which is the
      // task, and i = 1 reads rgvarg[0], the speed, giving "8: 123|游戏.apk|5|2 640".
      const VARIANT& v = p->rgvarg[n - 1 - i];  // natural order
      line += L" ";
      if (v.vt == VT_DISPATCH) {
        // The object is asked for the task interface and not cast to it. If it does not answer,
        // key and name stay empty and both numbers stay -1, which no expected line contains.
        CComQIPtr<IGeneralFileDownloadTask> task(static_cast<IUnknown*>(v.pdispVal));
        CComBSTR key, name;
        LONG type = -1, origin = -1;
        if (task) task->get_KeyId(&key), task->get_ShowFileName(&name), task->get_Type(&type), task->get_Origin(&origin);
        line += key.str() + L"|" + name.str() + L"|" + std::to_wstring(type) + L"|" + std::to_wstring(origin);
      } else if (v.vt == VT_BSTR) {
        // A null BSTR is a valid empty string and adds nothing after the space.
        line += v.bstrVal ? v.bstrVal : L"";
      } else if (v.vt == VT_I4) {
        line += std::to_wstring(v.lVal);
      }
    }
    events.push_back(line);
    return S_OK;
  }
  std::vector<std::wstring> events;
};

class GeneralFileDownloadManagerTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Uses EXPECT and not ASSERT because gtest's ASSERT macros return without a value and cannot
  // stand in a function that returns one.
  static CComPtr<IUnknown> MakeService() {
    CComPtr<IUnknown> sp;
    EXPECT_EQ(FileCoCreateInstance(kMivoDownloadModuleName, CLSID_GeneralFileDownloadManager, nullptr, 0x17,
                                   __uuidof(IGeneralFileDownloadManager), reinterpret_cast<void**>(&sp)),
              S_OK);
    return sp;
  }
};

TEST_F(GeneralFileDownloadManagerTest, EveryEventReachesTheSinksOfAnyHandleWithItsArguments) {
  // Two handles are made and each gets its own sink. Firing once must reach both, which holds only
  // if the handles share one list of sinks.
  CComPtr<IUnknown> a = MakeService(), b = MakeService();
  ASSERT_TRUE(a && b);
  DownloadEventRecorder first, second;
  DWORD c1 = 0, c2 = 0;
  ASSERT_EQ(AtlAdvise(a, &first, DIID__IGeneralFileDownloadManagerEvents, &c1), S_OK);
  ASSERT_EQ(AtlAdvise(b, &second, DIID__IGeneralFileDownloadManagerEvents, &c2), S_OK);
  EXPECT_EQ(lx::plat::GeneralFileDownloadSinkCount(), 2u);
  const lx::plat::DownloadTaskInfo task{L"123", L"游戏.apk", 5, 2};
  struct Case {
    DISPID id;
    const wchar_t* expected;
  };
  // The arguments depend on the event: most bring the task, the speed event the task and the
  // number, event 9 the number alone, events 6 and 7 the text, and event 5 nothing. The same task,
  // 640 and "note" are offered every time, so the line shows which of them the event passes on.
  const Case cases[] = {
      {GFD_DownloadStart, L"1: 123|游戏.apk|5|2"},  {GFD_DownloadComplete, L"3: 123|游戏.apk|5|2"},
      {GFD_Event5, L"5:"},                          {GFD_Event6, L"6: note"},
      {GFD_Event7, L"7: note"},                     {GFD_DownloadSpeed, L"8: 123|游戏.apk|5|2 640"},
      {GFD_Event9, L"9: 640"},                      {GFD_InstallComplete, L"14: 123|游戏.apk|5|2"},
      {GFD_Installing, L"16: 123|游戏.apk|5|2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Both lists are emptied so that each comparison sees one event alone and a second delivery
    // would be noticed.
    first.events.clear();
    second.events.clear();
    ASSERT_EQ(lx::plat::FireGeneralFileDownloadEvent(c.id, task, 640, L"note"), S_OK);
    EXPECT_EQ(first.events, std::vector<std::wstring>{c.expected});
    EXPECT_EQ(second.events, std::vector<std::wstring>{c.expected});
  }
  // Ids 0 and 17 are refused, and the next check shows they are not recorded: the count equals the
  // number of cases.
  EXPECT_EQ(lx::plat::FireGeneralFileDownloadEvent(0, task), E_INVALIDARG);
  EXPECT_EQ(lx::plat::FireGeneralFileDownloadEvent(17, task), E_INVALIDARG);
  EXPECT_EQ(lx::plat::FiredDownloadEvents().size(), std::size(cases));
  // The first sink is taken off through the handle and cookie it was advised with. The second must
  // go on hearing events.
  ASSERT_EQ(AtlUnadvise(a, DIID__IGeneralFileDownloadManagerEvents, c1), S_OK);
  first.events.clear();
  second.events.clear();
  lx::plat::FireGeneralFileDownloadEvent(GFD_DownloadErr, task);
  EXPECT_TRUE(first.events.empty()) << "unadvised";
  EXPECT_EQ(second.events.size(), 1u);
  // Leaves no sink behind; the recorders are about to go out of scope and the service would keep
  // pointers to them.
  AtlUnadvise(b, DIID__IGeneralFileDownloadManagerEvents, c2);
  EXPECT_EQ(lx::plat::GeneralFileDownloadSinkCount(), 0u);
}

TEST_F(GeneralFileDownloadManagerTest, TheTaskAnswersItsDualInterfaceAndPlainDispatch) {
  CComPtr<IGeneralFileDownloadTask> task;
  // Attach takes over the reference of the newly made task, so it is released once, with the smart
  // pointer.
  task.Attach(lx::plat::MakeDownloadTask({L"9", L"", 0, 3}));
  CComPtr<IDispatch> disp;
  EXPECT_EQ(task->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&disp)), S_OK);
  // Goes back from the plain dispatch pointer to the task interface, the same way a sink does with
  // an event's argument.
  CComQIPtr<IGeneralFileDownloadTask> back(static_cast<IUnknown*>(disp.p));
  ASSERT_TRUE(back);
  LONG origin = 0;
  back->get_Origin(&origin);
  EXPECT_EQ(origin, 3);
  // A getter without a place for its result answers E_POINTER and does not write.
  EXPECT_EQ(back->get_KeyId(nullptr), E_POINTER);
}

TEST_F(GeneralFileDownloadManagerTest, TheServiceCountsTheGamesItRaisedEventsFor) {
  CComPtr<IUnknown> sp = MakeService();
  CComQIPtr<IGeneralFileDownloadManager> service(sp.p);
  ASSERT_TRUE(service);
  // Three events for two key ids: the start and the completion of "1" count as one task, so the
  // total is 2.
  lx::plat::FireGeneralFileDownloadEvent(GFD_DownloadStart, {L"1", L"", 0, 2});
  lx::plat::FireGeneralFileDownloadEvent(GFD_DownloadComplete, {L"1", L"", 0, 2});
  lx::plat::FireGeneralFileDownloadEvent(GFD_DownloadStart, {L"2", L"", 0, 2});
  EXPECT_EQ(lx::plat::GeneralFileDownloadTaskCount(), 2);
}

}  // namespace

namespace {

// The game operations and the download events are one class of the module:
// an object made for either answers both, over the one game task table.
TEST_F(GeneralFileDownloadManagerTest, TheGameOperationsAndTheEventsAreOneObject) {
  CComPtr<IMivoGameDownloadService> games;
  ASSERT_EQ(FileCoCreateInstance(kMivoDownloadModuleName, CLSID_MivoGameDownloadService, nullptr, 0x17,
                                 __uuidof(IMivoGameDownloadService), reinterpret_cast<void**>(&games.p)),
            S_OK);
  // The connection points are asked of the object made as the game service, not of one made under
  // the download manager's class id.
  CComQIPtr<IConnectionPointContainer> events(games.p);
  ASSERT_TRUE(events) << "the game service is the event source too";
  DownloadEventRecorder sink;
  DWORD cookie = 0;
  ASSERT_EQ(AtlAdvise(games, &sink, DIID__IGeneralFileDownloadManagerEvents, &cookie), S_OK);
  lx::plat::FireGeneralFileDownloadEvent(GFD_DownloadStart, {L"7", L"", 0, 2});
  EXPECT_EQ(sink.events.size(), 1u);

  lx::plat::GameTaskRecord record;
  record.gameId = L"7";
  lx::plat::SetGameTask(record);
  // Now the other way round: an object made under the download manager's class id is asked for the
  // game interface, and it has to see the task that was put straight into the table.
  CComPtr<IUnknown> other = MakeService();
  CComQIPtr<IMivoGameDownloadService> same(other.p);
  ASSERT_TRUE(same);
  LONG has = 0;
  CComBSTR id(L"7");
  ASSERT_EQ(same->HasTask(id, 0, &has), S_OK);
  EXPECT_EQ(has, 1);
  const auto calls = lx::plat::GameTaskServiceCalls();
  ASSERT_FALSE(calls.empty());
  // The last recorded call is the one made through the second object, so both write to one record.
  EXPECT_EQ(calls.back(), L"HasTask 7 0");
  // The sink must be taken off before the test ends, since it is a local object that the service
  // does not own.
  EXPECT_EQ(AtlUnadvise(games, DIID__IGeneralFileDownloadManagerEvents, cookie), S_OK);
}

}  // namespace
