#pragma once
// What the content column tests share: the platform with a column stack
// panel as the column panel gives it, page and column doubles that record
// what the controls ask of them; the element readers come with it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ledger/CommonInfo.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace lx::testing {

// The page: records reloads and view refreshes; answers its id, its second
// name and, for
// elements it was told, that they lie in the visible area.
class CContentPageDouble : public IChannelPageCallBack {
 public:
  explicit CContentPageDouble(const wchar_t* szId = L"page1") : m_strId(szId) {}
  CString GetChannelPageID() override { return m_strId; }
  CString GetRegisteredPageText() override { return m_strRegisteredText; }
  void ReloadColumnByIndex(int nIndex) override { reloads.push_back(nIndex); }
  void UpdateVisibleArea(int a, int b, int c, int d) override { viewUpdates.push_back({a, b, c, d}); }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override {
    return bAllVisible || visible.count(pElement) ? TRUE : FALSE;
  }
  RECT GetScrollViewRect() override { return RECT{1, 2, 3, 4}; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }

  CString m_strId;
  CString m_strRegisteredText;
  std::vector<int> reloads;
  std::vector<std::vector<int>> viewUpdates;
  // Everything lies in the visible area unless a test says otherwise.
  bool bAllVisible = true;
  std::set<IPwElement*> visible;
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// The column panel: its mode, and a record of what the control told it.
class CContentColumnDouble : public ColumnCallbackDouble {
 public:
  explicit CContentColumnDouble(int nMode = 1) : ColumnCallbackDouble(nMode, CString(), L"page1") { columns = 5; }
  void OnShowColumnPanel(BOOL b) override { calls.push_back(L"OnShowColumnPanel " + std::to_wstring(b)); }
  void SetColumnHeight(int n) override { heights.push_back(n); }
  void ShowSeedPanel(BOOL b) override { calls.push_back(L"ShowSeedPanel " + std::to_wstring(b)); }
  void UpdateRankChannelList() override { calls.push_back(L"UpdateRankChannelList"); }
  void SetRankStarHoverItem(int i, int v) override {
    calls.push_back(L"SetRankStarHoverItem " + std::to_wstring(i) + L" " + std::to_wstring(v));
  }

  int Count(const std::wstring& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<std::wstring> calls;
  std::vector<int> heights;
};

// The platform, the host frame and a vertical stack "ColumnStackPanel" in it.
class ContentColumnFixture : public VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spStack.p)));
    ASSERT_TRUE(SUCCEEDED(m_spStack->Create(m_spHostFrame, nullptr)));
    m_spStack->SetName(L"ColumnStackPanel");
    // Titles read straight from the item's "title".
    business::SetCommonInfo(L"title", L"title");
  }
  void TearDown() override {
    m_spStack.Release();
    VideoStoreFixture::TearDown();
  }
  CComPtr<IPwElement> m_spStack;
};

// A record with string values, under pParent when given.
inline CComPtr<IRkData> MakeRecord(IRkData* pParent,
                                   std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values = {}) {
  CComPtr<IRkData> sp;
  if (pParent)
    pParent->InsertChild(nullptr, -1, &sp);
  else
    Util::Data::CreateRkData(&sp);
  for (const auto& v : values) sp->SetString(v.first, v.second);
  return sp;
}

// A list of n items with "cid" c0, c1, ... and the title "t0", "t1", ...
inline CComPtr<IRkData> MakeItemList(int n) {
  CComPtr<IRkData> spList = MakeRecord(nullptr);
  for (int i = 0; i < n; ++i) {
    const std::wstring id = std::to_wstring(i);
    MakeRecord(spList, {{L"cid", (L"c" + id).c_str()}, {L"title", (L"t" + id).c_str()}});
  }
  return spList;
}

}  // namespace lx::testing
