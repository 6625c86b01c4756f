#pragma once
// The channel page's test fixture: a platform with the module-list model,
// the page-age object, the page-state and observer services, a host frame
// of 1200 x 800 and an owner panel that records destroy requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UtilPw.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnInstanceManager.h"
#include "ColumnPanel/ColumnPanel.h"
#include "dromel/ChannelData.h"
#include "dromel/PageAgeClock.h"
#include "keylo/LoginService.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/PageStateService.h"
#include "tallow/ClientInfo.h"
#include "vantor/ObserverService.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace lx::testing {

// n modules "m0".."m<n-1>" of the given styles (cycled), one entry with one
// tab of 10 items each.
inline std::string ModulesJson(int n, std::vector<int> styles = {33}) {
  std::string out = "{\"modules\":[";
  for (int i = 0; i < n; ++i) {
    if (i) out += ",";
    out += "{\"@name\":\"m" + std::to_string(i) + "\",\"strName\":\"Module " + std::to_string(i) +
           "\",\"iId\":" + std::to_string(100 + i) + ",\"iStyle\":" + std::to_string(styles[i % styles.size()]) +
           ",\"@items\":[{\"@name\":\"e0\",\"@items\":[{\"@name\":\"t0\",\"@items\":[";
    for (int k = 0; k < 10; ++k) out += std::string(k ? "," : "") + "{\"cid\":\"c" + std::to_string(k) + "\"}";
    out += "]}]}]}";
  }
  return out + "]}";
}

class RecordingPagePanel : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString strChannelPageID) override {
    destroyed.push_back(strChannelPageID.GetString());
    if (onDestroy) onDestroy();
    return TRUE;
  }
  void NotifyHostFromPage() override { ++notices; }
  // A page already kept under the id (a sub-channel page is registered before its Init).
  IChannelPageCallBack* FindChannelPage(const CString& strChannelPageID) override { return registered; }
  IChannelPageCallBack* registered = nullptr;
  CString GetSecondPageName(const CString&) override { return secondName; }
  CString secondName;
  // The store's current channel (sub-channel or tab).
  void GetCurChannelID(CString& strID) const override { strID = curChannel; }
  CString curChannel;
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  std::vector<std::wstring> destroyed;
  int notices = 0;
  std::function<void()> onDestroy;
};

class ChannelPageFixture : public VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    // The list end adds a channel-list column unless the channel says "0";
    // the tests of that column clear it.
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    m_spHostFrame->SetSize(1200, 800);
    m_nPoolBase = GetColumnInstanceManager()->GetInstanceCount();
  }
  void TearDown() override {
    for (auto& page : m_pages) page->Destroy();
    m_pages.clear();
    VideoStoreFixture::TearDown();
  }
  // Destroys the idle panels released pages left in the process-wide pool.
  static void EmptyColumnPool() {
    CColumnInstanceManager* pPool = GetColumnInstanceManager();
    for (int nMode = 0; nMode <= 83; ++nMode) {
      while (pPool->CountUnusedInstances(nMode) > 0) {
        CColumnPanel* pPanel = nullptr;
        pPool->ReferenceUnusedInstance(&pPanel, nMode, L"", 0);
        if (!pPanel) break;
        pPool->DestroyInstance(pPanel);
      }
    }
  }
  std::shared_ptr<CChannelPage> MakePage(const wchar_t* id = L"tv", bool current = true) {
    auto page = std::make_shared<CChannelPage>();
    page->SetChannelPageID(id);
    page->SetVideoStorePanel(&m_panel);
    if (current) {
      Kiro_SetVideoStoreTab(id);
      m_panel.curChannel = id;
    }
    m_pages.push_back(page);
    return page;
  }
  // A frame of its own in the host frame, as the panel gives each page (a
  // destroyed page takes it out of the tree).
  CComPtr<IPwFrame> NewPageFrame() {
    CComPtr<IPwFrame> spFrame;
    if (!CreateCoreObject<IPwFrame>(&spFrame.p) || !spFrame || FAILED(spFrame->Create(nullptr, nullptr))) return nullptr;
    spFrame->SetLayoutFlag(TRUE);
    if (FAILED(m_spHostFrame->AddChild(spFrame, 0))) return nullptr;
    return spFrame;
  }
  std::shared_ptr<CChannelPage> LoadedPage(int nModules, std::vector<int> styles = {33}) {
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(nModules, styles));
    auto page = MakePage();
    EXPECT_EQ(page->Init(NewPageFrame()), 1);
    // As the panel opens a page it has not loaded: the reload, then the show.
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    return page;
  }
  // Lets every posted answer and due timer run.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      lx::plat::UiLoop::Instance().Advance(300);
    }
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  std::vector<lx::plat::ModuleListRequest> Requests() { return lx::plat::ModuleListRequests(); }
  // Fresh module and channel data for "tv" as a channel of short-video
  // feeds after its ordinary columns.
  static void StartFeedChannel() {
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    lx::plat::SetChannelAttribute(L"tv", L"IsFeedsAndColumn", L"1");
  }
  // An insert-column reply: a head child and the control "ctrl_9" of one
  // item with that cid.
  static CComPtr<IRkData> InsertReply(const wchar_t* szCid) {
    CComPtr<IRkData> spReply, spHead, spControl, spItem;
    Util::Data::CreateRkData(&spReply);
    spReply->InsertChild(L"head", -1, &spHead);
    spReply->InsertChild(L"ctrl_9", -1, &spControl);
    spControl->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"cid", szCid);
    return spReply;
  }

  RecordingPagePanel m_panel;
  std::vector<std::shared_ptr<CChannelPage>> m_pages;
  std::size_t m_nPoolBase = 0;
};

}  // namespace lx::testing
