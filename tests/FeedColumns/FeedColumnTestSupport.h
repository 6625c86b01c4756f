/*
 * Sets up a CNewFeedsPlayerMovieControls with controllable surroundings and turns what it did into
 * strings that tests can compare. MakeList builds the data, CreateFeed hands it to the control
 * together with the doubles, and the static readers pick play commands and statistics out of the
 * platform's logs. The doubles answer from public fields at the time of the call, so a test can
 * change a field after creation and the next question sees it. TearDown takes the feed down while
 * its parent and host callback still exist.
 */
#pragma once
// The feed column under test: the player host's platform, a column panel, a
// page and a host callback that answer what the column asks, a pool of the
// test's own and a module as the module-list model writes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "dromel/SubscriptionMgr.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "keylo/LoginService.h"
#include "ledger/Business.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

namespace lx::testing {

class FeedColumnPanelDouble : public ColumnCallbackDouble {
 public:
  // The number and the title agree with the module MakeList writes, m70, and its strName; the stag
  // in CreateFeed names the same module.
  FeedColumnPanelDouble() : ColumnCallbackDouble(70, L"看点推荐", L"feeds") {
    height = 618;
    panelInView = TRUE;
  }
};

class FeedPageDouble : public IChannelPageCallBack {
 public:
  CString id = L"feeds";
  CString channelName = L"看点";
  BOOL listVisible = TRUE;
  int listArea = 740;
  int content = 740;
  CString tagId;
  CString GetChannelPageID() override { return id; }
  CString GetTagId() override { return tagId; }
  CString GetChannelReportText() override { return channelName; }
  BOOL IsPageVisible() override { return TRUE; }
  BOOL IsChannelListPageVisibleEx() override { return listVisible; }
  int GetListAreaHeight() override { return listArea; }
  int GetPageContentHeight() override { return content; }
};

class FeedProviderDouble : public IColumnPanelInformationProvider {
 public:
  // One flag answers for single elements and for the whole panel, so the two cannot disagree in a
  // test.
  BOOL inView = TRUE;
  // The page's view in screen coordinates.
  RECT view{0, 0, 1220, 800};
  RECT GetScrollPanelRect() override { return RECT{0, 0, 1220, 2000}; }
  RECT GetScrollViewRect() override { return view; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return inView; }
  // An empty weak pointer: locking it gives null, so the column has to manage without a template
  // manager.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return inView; }
};

class FeedHostDouble : public CQuietHostCallback {
 public:
  BOOL permission = TRUE;
  BOOL refusal = FALSE;
  std::vector<std::wstring> followAfterLogin;
  BOOL CanColumnPlay() override { return permission; }
  BOOL IsColumnPlayBlocked() override { return refusal; }
  // Stores type and key as one string, so type 2 with key u1 becomes "2 u1". A null key leaves the
  // number and a trailing space.
  void SetFollowAfterLogin(int nType, LPCWSTR lpszKey) override {
    followAfterLogin.push_back(std::to_wstring(nType) + L" " + (lpszKey ? lpszKey : L""));
  }
};

// Fills one item of a list: its position and the record.
using FeedItemFiller = std::function<void(int, IRkData*)>;

class FeedColumnFixture : public PlayerHostFixture {
 protected:
  // The base comes first because it provides the main dialog. The host callback is registered
  // before its handle is put on that dialog as a property, which is where the code under test can
  // find it.
  void SetUp() override {
    PlayerHostFixture::SetUp();
    Kiro_SetVideoStoreTab(L"feeds");
    // The display attributes the column reads, as the catalogue maps them.
    for (const wchar_t* name : {L"vid", L"cid", L"title"}) business::SetCommonInfo(name, name);
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    m_spParent = MakeColumnFrame(L"ColumnRoot", 0, 0);
    m_spParent->SetSize(1220, 640);
    // The default video plays for an hour: nothing ends by itself.
    lx::plat::MediaEntry e;
    e.id = L"clip";
    e.timeline = true;
    e.duration = 3600.0;
    lx::plat::SetMediaEntry(e);
  }
  // The feed goes first, while its parent frame and host callback are still valid; a test that
  // never created one leaves m_feed null. The property is cleared before the callback is
  // unregistered, so the dialog never carries a dead handle.
  void TearDown() override {
    if (m_feed) m_feed->Destroy();
    m_feed.reset();
    m_spParent.Release();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    PlayerHostFixture::TearDown();
  }

  // A module "m70" with one entry whose list "tab0" holds n items with
  // the vids "v0", "v1", ..., the cids "c0", "c1", ..., and a creator, a
  // tag and a full-programme record each.
  CComPtr<IRkData> MakeList(int n, const FeedItemFiller& fill = {}, LPCWSTR szVidList = nullptr) {
    // Taking the address of a CComPtr expects it to be empty, so a module from an earlier call is
    // released first. The new one stays in the fixture, because the list returned is only a child
    // inside it.
    m_spModule.Release();
    Util::Data::CreateRkData(&m_spModule);
    m_spModule->SetName(L"m70");
    m_spModule->SetString(L"strName", L"看点推荐");
    CComPtr<IRkData> spEntry, spList;
    m_spModule->InsertChild(L"feeds_entry", -1, &spEntry);
    spEntry->InsertChild(L"tab0", -1, &spList);
    // Without szVidList the field is absent rather than empty.
    if (szVidList) spList->SetString(L"vidlist", szVidList);
    for (int i = 0; i < n; ++i) {
      CComPtr<IRkData> spItem, spUser, spTag, spFull;
      spList->InsertChild(nullptr, -1, &spItem);
      // Titles count from 1 while the ids count from 0: the first item is "短片 1" with v0, c0 and
      // u0.
      spItem->SetString(L"title", (L"短片 " + std::to_wstring(i + 1)).c_str());
      spItem->SetString(L"vid", (L"v" + std::to_wstring(i)).c_str());
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
      spItem->InsertChild(L"user", -1, &spUser);
      spUser->SetString(L"vuid", (L"u" + std::to_wstring(i)).c_str());
      spUser->SetString(L"text", (L"创作者 " + std::to_wstring(i)).c_str());
      spItem->InsertChild(L"tag", -1, &spTag);
      spTag->SetString(L"text", L"萌宠");
      spTag->SetString(L"tagid", L"t7");
      spItem->InsertChild(L"full", -1, &spFull);
      // Runs after the defaults are written, so a filler can overwrite a field as well as add one.
      if (fill) fill(i, spItem);
    }
    return spList;
  }

  // The pool and the stag are set before Create, so they are in place when the column is built.
  // The stag pair must match the names MakeList uses, m70 and tab0.
  BOOL CreateFeed(IRkData* pList) {
    m_feed = std::make_unique<CNewFeedsPlayerMovieControls>();
    m_feed->SetPlayerPool(&Pool());
    m_feed->SetStag(L"feeds.m70", L"tab0");
    return m_feed->Create(m_spParent, pList, L"feeds", &m_panel, &m_page, &m_provider, 6, 0);
  }

  // The commands handed to the players, in order.
  static std::vector<std::wstring> PlayCommands() {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SorrelCallLog()) {
      // Strips "Play(" and the closing bracket: "Play(ab)" has 8 characters, so 2 are taken from
      // position 5. An empty "Play()" has 6 and is skipped.
      if (c.rfind(L"Play(", 0) == 0 && c.size() > 6) out.push_back(c.substr(5, c.size() - 6));
    }
    return out;
  }
  // Drops the statistics tail so that tests can compare the stable part of a command. Without that
  // marker find returns npos and the command stays whole.
  static std::wstring Head(const std::wstring& cmd) { return cmd.substr(0, cmd.find(L"&playstatisic=")); }
  static std::vector<std::wstring> Heads() {
    std::vector<std::wstring> out;
    for (const auto& c : PlayCommands()) out.push_back(Head(c));
    return out;
  }
  static std::vector<std::wstring> Reports(LONG type) {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == type) out.push_back(r.text);
    return out;
  }
  // Takes the fourth text of the reports that are not typed; those with fewer texts are passed
  // over, so the result may be shorter than the log.
  static std::vector<std::wstring> UserActions() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() > 3) out.push_back(r.texts[3]);
    return out;
  }
  // Reads the control's own data, not the list it was given, so items added or removed later show
  // up. An item without a vid yields an empty string and keeps its position; without a feed or
  // data the result is empty.
  std::vector<std::wstring> Vids() const {
    std::vector<std::wstring> out;
    IRkData* p = m_feed ? m_feed->GetData() : nullptr;
    for (int i = 0; p && i < p->GetChildCount(); ++i) {
      CComPtr<IRkData> sp;
      p->GetChildAt(i, &sp);
      CComBSTR b;
      sp->GetString(L"vid", &b);
      out.push_back(b.m_str ? b.m_str : L"");
    }
    return out;
  }
  // Gives null when there is no feed, no root element, no child of that name, or a child that does
  // not support T.
  template <typename T = IPwElement>
  CComPtr<T> Find(LPCWSTR name) {
    CComPtr<IPwElement> sp;
    if (m_feed && m_feed->GetElement()) m_feed->GetElement()->FindChild(name, &sp);
    return CComQIPtr<T>(sp);
  }
  // A null element reads as not hidden, so a false result alone does not show that the element
  // exists. Checked behaves alike, and Tip and Caption give an empty string.
  static BOOL Hidden(IPwElement* p) {
    BOOL b = FALSE;
    if (p) p->GetHidden(&b);
    return b;
  }
  static BOOL Checked(IPwButton* p) {
    BOOL b = FALSE;
    if (p) p->GetChecked(&b);
    return b;
  }
  static std::wstring Tip(IPwElement* p) {
    CComBSTR b;
    if (p) p->GetToolTip(&b);
    return b.m_str ? b.m_str : L"";
  }
  static std::wstring Caption(IPwButton* p) {
    CComBSTR b;
    if (p) p->GetCaption(&b);
    return b.m_str ? b.m_str : L"";
  }

  FeedColumnPanelDouble m_panel;
  FeedPageDouble m_page;
  FeedProviderDouble m_provider;
  FeedHostDouble m_host;
  HANDLE m_hHost = nullptr;
  CComPtr<IPwFrame> m_spParent;
  CComPtr<IRkData> m_spModule;
  // Create receives plain pointers to the panel, page and provider doubles. Members are destroyed
  // in reverse order, so with the feed declared last the doubles outlive it.
  std::unique_ptr<CNewFeedsPlayerMovieControls> m_feed;
};

}  // namespace lx::testing
