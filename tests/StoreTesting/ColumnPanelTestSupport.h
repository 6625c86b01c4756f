#pragma once
// What the column panel tests share: the module record maker and a fixture
// with a page stack to put columns in.
#include <string>

#include "basalt/RkData.h"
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

// The column's content of type T; null when the column has none.
template <typename T>
T* ContentOf(const CColumnPanel& panel) {
  for (CColumnContentFrame* p : panel.GetContentControls())
    if (auto* t = dynamic_cast<T*>(p)) return t;
  return nullptr;
}

}  // namespace lx::testing
