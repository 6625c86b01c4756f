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

}  // namespace lx::testing
