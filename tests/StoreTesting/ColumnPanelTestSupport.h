#pragma once
// What the column panel tests share: the module record maker and a fixture
// with a page stack to put columns in.
#include <gtest/gtest.h>
#include <string>

#include "basalt/RkData.h"
#include "ChannelData/ChannelDataLookups.h"
#include "com/Bstr.h"
#include "pw/Pw.h"
#include "StoreTesting/ColumnModuleSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace lx::testing {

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

// A content planted in a column by a test: of one kind, with no frame; the
// panel's calls do nothing, and Destroy marks it destroyed.
class PlantedContent : public IColumnContent {
 public:
  explicit PlantedContent(ColumnContentKind emKind) : m_emKind(emKind) {}
  ColumnContentKind GetContentKind() const override { return m_emKind; }
  CColumnContentFrame* GetContentFrame() const override { return nullptr; }
  void Layout(int) override {}
  void ReleaseParent() override {}
  void OnSwitchChannelPage(BOOL) override {}
  void OnNetConnectionChanged(VARIANT_BOOL) override {}
  void RecycleMovieTemplate() override {}
  void OnStartMoviePreview(int) override {}
  void Destroy() override { m_bDestroyed = TRUE; }
  BOOL IsDestroyed() const override { return m_bDestroyed; }

 protected:
  ColumnContentKind m_emKind;
  BOOL m_bDestroyed = FALSE;
};

// The column's content of type T; null when the column has none.
template <typename T>
T* ContentOf(const CColumnPanel& panel) {
  for (CColumnContentFrame* p : panel.GetContentControls())
    if (auto* t = dynamic_cast<T*>(p)) return t;
  return nullptr;
}

// The page's guess-chase list kept under its id, the named data its top strip
// fills itself from: entry -> list -> n items "g0", "g1", ...; none at all
// when n is 0.
inline void PutNamedGuessChaseList(const wchar_t* szPage, int n) {
  IRkData* pNamed = GetDromelDataByName(CComBSTR(szPage));
  ASSERT_TRUE(pNamed);
  while (pNamed->GetChildCount() > 0) pNamed->RemoveChildAt(0);
  if (n == 0) return;
  CComPtr<IRkData> spEntry, spList;
  pNamed->InsertChild(nullptr, -1, &spEntry);
  spEntry->InsertChild(nullptr, -1, &spList);
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> spItem;
    spList->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"cid", (L"g" + std::to_wstring(i)).c_str());
  }
}

}  // namespace lx::testing
