/*
 * Builds a panel whose collaborators are recording doubles, so a test reads what the panel did
 * from lists of strings. PanelFixture owns the containers; the page factory, handed over to the
 * panel, writes into them by reference, which keeps pages and endings readable from the test. Log
 * entries are a word followed by the arguments, with a BOOL TRUE written as 1. The Zr store double
 * is reached through the global g_zrVideoStore, which is set before the panel is created and
 * cleared once it is destroyed.
 */
#pragma once
// Doubles of what the video store panel drives: pages, the live frame, the
// page factory, the tab list, the Zr store and the host callback.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UtilPw.h"
#include "ChannelPages/ChannelPageFactory.h"
#include "StorePanel/TabListCtrl.h"
#include "StorePanel/VideoStorePanel.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StorePanel/ZrChannelPageParam.h"
#include "StorePanel/ZrVideoStore.h"
#include "basalt/RkData.h"
#include "dromel/ChannelData.h"

namespace lx::testing {

// A page that records what the panel tells it. UpdatePage loads it.
template <typename Base>
class TRecordingPage : public Base {
 public:
  std::vector<std::wstring> calls;
  // Set by UpdatePage whatever its argument and not cleared again by the page; HasColumnData
  // answers from it. A test can reset it to play a page that has lost its data.
  bool bLoaded = false;
  BOOL bCanDestroy = TRUE;
  BOOL bMinimizes = FALSE;
  BOOL bExposed = FALSE;

  // Logged under a shorter word than the method's name: ReportPendingExposure(TRUE) appears as
  // "Visible 1".
  void ReportPendingExposure(BOOL b) override { calls.push_back(L"Visible " + std::to_wstring(b)); }
  BOOL IsPageExposed() override { return bExposed; }
  void UpdatePage(BOOL b) override {
    calls.push_back(L"UpdatePage " + std::to_wstring(b));
    bLoaded = true;
  }
  BOOL HasColumnData() override { return bLoaded ? TRUE : FALSE; }
  void OnShowChannelPage() override { calls.push_back(L"OnShowChannelPage"); }
  void OnHideChannelPage(BOOL b) override { calls.push_back(L"OnHideChannelPage " + std::to_wstring(b)); }
  void SwitchTryRefreshList() override { calls.push_back(L"SwitchTryRefreshList"); }
  void OnSwitchChannelPage(BOOL b) override { calls.push_back(L"OnSwitchChannelPage " + std::to_wstring(b)); }
  BOOL NotifyPlayerColumns() override { return bCanDestroy; }
  BOOL OnMinimizeMemory() override {
    calls.push_back(L"OnMinimizeMemory");
    return bMinimizes;
  }
};

using CPageDouble = TRecordingPage<IChannelPageCtrl>;

class CLiveFrameDouble : public TRecordingPage<ILiveListFrameCtrl> {
 public:
  void Create(IPwFrame* pParent, int nPageType) override {
    // The conditions run left to right, so a refusal or a null parent stops before an object is
    // made, and a fresh double's GetFrameElement stays null.
    if (bRefuseElement || !pParent || !CreatePwObject<IPwFrame>(&m_spFrame.p) || FAILED(m_spFrame->Create(pParent, nullptr)))
      return;
    m_spFrame->SetName(L"live");
  }
  IPwFrame* GetFrameElement() const override { return m_spFrame; }
  void Show(int nCmd) override { calls.push_back(L"Show " + std::to_wstring(nCmd)); }
  void SwitchLiveListTab(int nTab) override { calls.push_back(L"SwitchLiveListTab " + std::to_wstring(nTab)); }

  bool bRefuseElement = false;  // Create makes no element

 private:
  CComPtr<IPwFrame> m_spFrame;
};

// Makes recording pages and keeps every page it made, by channel id.
class CPageFactoryDouble : public IChannelPageFactory {
 public:
  // These refer to the fixture's containers, which must outlive the factory.
  std::map<std::wstring, std::shared_ptr<CPageDouble>>& pages;
  std::shared_ptr<CLiveFrameDouble>& live;
  std::vector<std::wstring>& ended;
  std::wstring strRefused;  // a channel id for which no page is made
  bool bLiveWithoutElement = false;  // the live frame it makes gets no element

  CPageFactoryDouble(std::map<std::wstring, std::shared_ptr<CPageDouble>>& p, std::shared_ptr<CLiveFrameDouble>& l,
                     std::vector<std::wstring>& e)
      : pages(p), live(l), ended(e) {}

  // Both refusals, the id in strRefused and a type 4 page without a URL, return null before
  // anything is stored, so a refused page leaves no entry in the map. A second page for the same
  // channel id takes the first one's place there.
  std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
    if (spec.strChannelID.str() == strRefused || (spec.nPageType == 4 && spec.strPageUrl.IsEmpty())) return nullptr;
    auto spPage = std::make_shared<CPageDouble>();
    SetPageControlFields(*spPage, spec);
    // Stored before BuildInParent, so that code run from fnBeforeBuild can already find the page
    // in the map.
    pages[spec.strChannelID.str()] = spPage;
    BuildInParent(spPage, spec);
    return spPage;
  }
  // A page made inside a parent page is kept before it builds, then loads.
  static void BuildInParent(const std::shared_ptr<IChannelPageCtrl>& spPage, const ChannelPageSpec& spec) {
    // Other pages are returned unloaded, and HasColumnData stays FALSE until someone calls
    // UpdatePage on them.
    if (!spec.bInParentPage) return;
    if (spec.fnBeforeBuild) spec.fnBeforeBuild(spPage);
    // Such a page therefore comes out of CreatePage already loaded, with "UpdatePage 0" in its
    // log.
    spPage->UpdatePage(0);
  }
  std::shared_ptr<ILiveListFrameCtrl> CreateLiveListFrame() override {
    live = std::make_shared<CLiveFrameDouble>();
    // Copied before the frame is handed out, because its Create reads the flag; changing
    // bLiveWithoutElement later affects just the next frame.
    live->bRefuseElement = bLiveWithoutElement;
    return live;
  }
  // Only notes the ending: "tv release" when bOnRequest is set, "tv destroy" otherwise. The page
  // stays in the map, so its log can still be read afterwards.
  void EndPage(const std::shared_ptr<IChannelPageCtrl>& spPage, bool bOnRequest) override {
    ended.push_back(spPage->GetChannelPageID().str() + (bOnRequest ? L" release" : L" destroy"));
  }
};

// The Zr store: records its calls; Open answers bAccept.
class CZrStoreDouble : public IZrVideoStoreModel {
 public:
  std::vector<std::wstring> calls;
  BOOL bAccept = TRUE;
  BOOL bCreated = FALSE;
  ZrChannelPageParam lastParam;

  // The out pointer is nulled on failure, as COM requires, so a caller never keeps a stale
  // interface.
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are constant because the double is a plain member of the fixture, and releasing it
  // must not delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  void Create(IPwElement* pArea, IZrVideoStorePanelCallBack* pCallback) override {
    calls.push_back(L"Create");
    // The call is logged either way, but the store counts as created only when it got both an area
    // and a callback.
    bCreated = pArea && pCallback;
  }
  BOOL IsCreated() override { return bCreated; }
  void Reserved3() override {}
  BOOL Open(ZrChannelPageParam* pParam, int nFlag) override {
    // Channel "film" with page kind 2 is logged as "Open film 2". pParam must not be null.
    calls.push_back(L"Open " + pParam->strChannelId + L" " + std::to_wstring(pParam->nPageKind));
    // A copy, so the test can look at the parameters after the caller's own are gone.
    lastParam = *pParam;
    return bAccept;
  }
  void Refresh() override {}
  void Reserved6() override {}
  void Show() override { calls.push_back(L"Show"); }
  void Hide() override { calls.push_back(L"Hide"); }
  void SwitchIn() override { calls.push_back(L"SwitchIn"); }
  void SwitchOut() override { calls.push_back(L"SwitchOut"); }
  BOOL CreateAccountPage(IPwElement*) override { return FALSE; }
  void Reserved12() override {}
  IZrAccountPage* GetAccountPage() override { return nullptr; }
  void DestroyAccountPage() override {}
  void Preload(ZrChannelPageParam*) override {}
  void OpenHome(ZrChannelPageParam*) override {}
};

// A tab list that records what the panel asks of it; its items are ids.
class CTabListDouble : public ITabListCtrl {
 public:
  std::vector<std::wstring> calls;
  std::vector<std::wstring> items;
  void RedrawListCtrl() override { calls.push_back(L"RedrawListCtrl"); }
  void ClearSelection() override {}
  BOOL IsCurItemSelected() override { return FALSE; }
  void SetItemIndent(int) override {}
  void ReloadItems() override { calls.push_back(L"ReloadItems"); }
  void GetItemID(int nIndex, CString& strID) override {
    // An index out of range leaves strID as the caller had it.
    if (nIndex >= 0 && nIndex < static_cast<int>(items.size())) strID = items[nIndex].c_str();
  }
  int GetItemKind(int) override { return 0; }
  int GetItemCount() override { return static_cast<int>(items.size()); }
  void SetCurItemSelected(BOOL b) override { calls.push_back(L"SetCurItemSelected " + std::to_wstring(b)); }
  BOOL SetVipMode(BOOL b) override { return b; }
  long SelectItemByID(CString strID, CString&, CString&, CString&, BOOL) override {
    // Logged before the lookup, so a request for an unknown id shows up too. The three output
    // strings are left untouched, and the result is 0 for an id in items, E_INVALIDARG for
    // another.
    calls.push_back(L"SelectItemByID " + strID.str());
    for (const auto& id : items)
      if (id == strID.str()) return 0;
    return E_INVALIDARG;
  }
  // Reports success without a log entry or a look at the index; selection by id is the one that is
  // recorded.
  long SelectItem(int, CString&, CString&, CString&) override { return 0; }
  void StartBubble() override {}
  void RefreshBubblePos() override {}
  void OnListResized() override {}
  void ShowBubble(BOOL, BOOL) override {}
  BOOL GetListRect(RECT*) override { return FALSE; }
  void ShowScrollBar(BOOL) override {}
  void SetListHidden(BOOL b) override { calls.push_back(L"SetListHidden " + std::to_wstring(b)); }
  void Reload() override { calls.push_back(L"Reload"); }
};

// The host shows the store; whether the current tab is to be selected is set by tests.
class CShowingHostCallback : public CQuietHostCallback {
 public:
  BOOL bSelectable = TRUE;
  std::vector<std::wstring> calls;
  // When set, each question about the current tab is noted there too.
  std::vector<std::wstring>* pOrder = nullptr;
  BOOL CanColumnPlay() override { return TRUE; }
  BOOL IsCurTabSelectable() override {
    // Pointing pOrder at another double's log puts the question in sequence with that double's
    // calls.
    if (pOrder) pOrder->push_back(L"IsCurTabSelectable");
    return bSelectable;
  }
  void OnCurTabNotSelected() override { calls.push_back(L"OnCurTabNotSelected"); }
  void OnTabListLoaded(int n) override { calls.push_back(L"OnTabListLoaded " + std::to_wstring(n)); }
};

// The panel with the test's tab list put in place.
class CTestPanel : public CVideoStorePanel {
 public:
  void PutTabList(std::shared_ptr<ITabListCtrl> spList) { m_spTabListCtrl = std::move(spList); }
  void PutStrategy(IZrGlobalThroughoutStrategy* p) { m_pGlobalThroughoutStrategy = p; }
};

// A channel record of the channel-list data with its page type.
inline CComPtr<IRkData> AddChannel(const wchar_t* szId, int nType,
                                   std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attrs = {}) {
  // Works on the shared channel data and not through the panel, so records can be added whether or
  // not a panel exists.
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spRecord;
  spData->GetChannelListRoot(&spRoot);
  spRoot->GetChild(szId, TRUE, &spRecord);
  spRecord->SetString(L"strID", szId);
  spRecord->SetInt(L"iType", nType);
  // Written last, so a pair whose key is "strID" replaces the id set above.
  for (const auto& [key, value] : attrs) spRecord->SetString(key, value);
  return spRecord;
}

// The fixture: a created panel with the factory double and the Zr store double.
class PanelFixture : public VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_pages.clear();
    m_spLive.reset();
    m_ended.clear();
    m_zrStore = CZrStoreDouble();
    m_callback.bSelectable = TRUE;
    m_callback.calls.clear();
    // In place before the panel is created, so the panel meets the double from its first use of
    // the store.
    g_zrVideoStore.pModel = &m_zrStore;
    m_spPanel = std::make_shared<CTestPanel>();
    auto pFactory = std::make_unique<CPageFactoryDouble>(m_pages, m_spLive, m_ended);
    // Taken before the move, since the panel owns the factory from then on. The pointer holds only
    // as long as that factory does.
    m_pFactory = pFactory.get();
    m_spPanel->SetChannelPageFactory(std::move(pFactory));
    // A failure here skips the test body, but TearDown still runs and undoes the global.
    ASSERT_TRUE(m_spPanel->Create(m_spHostFrame, &m_callback));
  }
  void TearDown() override {
    // The panel goes first, while the store double, the callback and the host frame it was created
    // with still exist. The check allows for a test that has dropped the panel itself.
    if (m_spPanel) m_spPanel->Destroy();
    m_spPanel.reset();
    g_zrVideoStore.pModel = nullptr;
    VideoStoreFixture::TearDown();
  }
  void Switch(const wchar_t* szTab, const wchar_t* szSub = L"", BOOL bCreateSub = FALSE) {
    // Named locals stand in for the extra strings; whatever the panel might write to them is
    // dropped.
    CString strSub(szSub), strExt1, strExt2;
    m_spPanel->SwitchVideoStoreToTab(szTab, strSub, strExt1, strExt2, bCreateSub, 0);
  }
  bool Armed(UINT nId) const { return lx::plat::IsRkTimerArmed(m_spPanel->GetTimerCallback(), nId); }
  CString CurId() const {
    CString s;
    m_spPanel->GetCurChannelID(s);
    return s;
  }
  CString CurKey() const {
    CString s;
    m_spPanel->GetCurTabKey(s);
    return s;
  }
  BOOL Hidden(const wchar_t* szPath) const {
    // A path that finds no element also gives FALSE, so a test expecting something to be visible
    // should check separately that it exists.
    CComPtr<IPwElement> sp = FindByPath(m_spHostFrame, szPath);
    BOOL b = FALSE;
    if (sp) sp->GetHidden(&b);
    return b;
  }

  CShowingHostCallback m_callback;
  CZrStoreDouble m_zrStore;
  std::map<std::wstring, std::shared_ptr<CPageDouble>> m_pages;
  std::shared_ptr<CLiveFrameDouble> m_spLive;
  std::vector<std::wstring> m_ended;
  CPageFactoryDouble* m_pFactory = nullptr;
  // Declared last and so destroyed first, before the containers that its factory refers to.
  std::shared_ptr<CTestPanel> m_spPanel;
};

}  // namespace lx::testing
