#pragma once
// What the column panel tests share: a module record built to measure and a
// fixture with a page stack to put columns in.
#include <string>

#include "basalt/RkData.h"
#include "pw/Pw.h"
#include "VideoStorePanel/ColumnPanel.h"
#include "VideoStorePanel/VideoStoreTestSupport.h"

namespace lx::testing {

// A module record "m<iId>": nEntries entries, each with one tab list of
// nItems items ("cid" c0, c1 ...); entries carry strMore when it is given.
inline CComPtr<IRkData> MakeColumnModule(int iId, const wchar_t* name, int nEntries, int nItems,
                                         const wchar_t* strMore = nullptr) {
  CComPtr<IRkData> spModule;
  Util::Data::CreateRkData(&spModule);
  spModule->SetName((std::wstring(L"m") + std::to_wstring(iId)).c_str());
  spModule->SetInt(L"iId", iId);
  spModule->SetString(L"strName", name);
  for (int e = 0; e < nEntries; ++e) {
    CComPtr<IRkData> spEntry, spTab;
    spModule->InsertChild((L"entry" + std::to_wstring(e)).c_str(), -1, &spEntry);
    if (strMore) spEntry->SetString(L"strMore", strMore);
    spEntry->InsertChild(L"tab0", -1, &spTab);
    for (int i = 0; i < nItems; ++i) {
      CComPtr<IRkData> spItem;
      spTab->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    }
  }
  return spModule;
}

// The store's platform and a stack panel in the host frame, as a page's.
class ColumnPanelFixture : public VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spStack.p)));
    ASSERT_TRUE(SUCCEEDED(m_spStack->Create(m_spHostFrame, nullptr)));
  }
  void TearDown() override {
    m_spStack.Release();
    VideoStoreFixture::TearDown();
  }
  CComPtr<IPwElement> m_spStack;
};

// The column's content of type T; null when the column has none.
template <typename T>
T* ContentOf(const CColumnPanel& panel) {
  for (CColumnContentFrame* p : panel.GetContentControls())
    if (auto* t = dynamic_cast<T*>(p)) return t;
  return nullptr;
}

}  // namespace lx::testing
