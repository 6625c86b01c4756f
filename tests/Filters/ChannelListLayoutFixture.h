#pragma once
// The channel-list layouts' tests: a layout built in a frame of the page's
// size under the card fixture's parent, its kept elements checked in build
// order, and the tables the tests read its tree by (children, docks,
// hidden flags and margins, each looked up by name).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/Text.h"
#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"

namespace lx::testing {

struct LayoutChildren {
  const wchar_t* parent;
  std::vector<std::wstring> children;
};

struct LayoutDock {
  const wchar_t* name;
  LONG dock;
};

struct LayoutLook {
  const wchar_t* name;
  bool hidden;
  RECT margin;
};

template <typename Layout>
class ChannelListLayoutFixture : public CardLayoutFixture {
 protected:
  using Lookup = std::function<CComPtr<IPwElement>(const wchar_t*)>;

  ChannelListLayoutFixture(LONG cx, LONG cy, const std::vector<std::wstring>& kept) : m_size{cx, cy}, m_kept(kept) {}

  void SetUp() override {
    CardLayoutFixture::SetUp();
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_frame), S_OK);
    m_frame->Create(m_parent, nullptr);
    m_frame->SetSize(m_size.cx, m_size.cy);
    m_layout = MakeLayout<Layout>();
    ASSERT_EQ(m_layout->Create(m_frame), 1);
    ASSERT_EQ(m_layout->GetElementCount(), m_kept.size());
  }
  void TearDown() override {
    m_layout.reset();
    m_frame->Destroy();
    CardLayoutFixture::TearDown();
  }

  IPwElement* Root() { return m_layout->GetRoot(); }
  // A kept element by its name.
  IPwElement* At(const wchar_t* name) {
    for (std::size_t i = 0; i < m_kept.size(); ++i)
      if (m_kept[i] == name) return m_layout->GetElement(i);
    ADD_FAILURE() << lx::WideToUtf8(name);
    return nullptr;
  }
  // Any element of the tree by its name: the root, or the first found under it.
  CComPtr<IPwElement> Named(const wchar_t* name) {
    if (NameOf(Root()) == name) return CComPtr<IPwElement>(Root());
    CComPtr<IPwElement> sp;
    Root()->FindChild(name, &sp);
    return sp;
  }
  // Which elements carry the fill-parent flag (slot 143), by tree name.
  void ExpectFillsParent(const std::vector<std::pair<const wchar_t*, bool>>& cases) {
    for (const auto& [name, bFills] : cases) {
      SCOPED_TRACE(lx::WideToUtf8(name));
      CComPtr<IPwElement> sp = Named(name);
      ASSERT_TRUE(sp);
      PwSlotValue v;
      sp->GetSlot(PwSlot::ElementFlag143, &v);
      EXPECT_EQ(v.AsInt(), bFills ? 1 : 0);
    }
  }
  Lookup ByKeptName() {
    return [this](const wchar_t* name) { return CComPtr<IPwElement>(At(name)); };
  }
  Lookup ByTreeName() {
    return [this](const wchar_t* name) { return Named(name); };
  }

  // The kept elements in build order, the tree's element count, every update
  // closed, and the reviewed dump (a file of tests/Filters/FilterLayouts).
  void ExpectKeptInOrderAndDump(int nElements, const char* szGolden) {
    for (std::size_t i = 0; i < m_kept.size(); ++i) EXPECT_EQ(NameOf(m_layout->GetElement(i)), m_kept[i]) << i;
    EXPECT_EQ(CountCardElements(Root()), nElements);
    EXPECT_TRUE(OpenCardElements(m_frame).empty()) << "every update and suspension is closed";
    const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/" + szGolden;
    ExpectGoldenFile(DumpCardLayout(Root()), path, {m_layout->GetLayoutName()});
  }

  void ExpectChildren(const std::vector<LayoutChildren>& cases, const Lookup& find) {
    for (const LayoutChildren& c : cases) {
      CComPtr<IPwElement> sp = find(c.parent);
      ASSERT_TRUE(sp) << lx::WideToUtf8(c.parent);
      EXPECT_EQ(ChildNames(sp), c.children) << lx::WideToUtf8(c.parent);
    }
  }

  void ExpectDocks(IPwElement* pDockPanel, const std::vector<LayoutDock>& cases, const Lookup& find) {
    CComQIPtr<IPwDockPanel> spDock(pDockPanel);
    ASSERT_TRUE(spDock);
    for (const LayoutDock& d : cases) {
      LONG n = -1;
      spDock->GetChildDock(find(d.name), &n);
      EXPECT_EQ(n, d.dock) << lx::WideToUtf8(d.name);
    }
  }

  void ExpectLooks(const std::vector<LayoutLook>& cases, const Lookup& find) {
    for (const LayoutLook& c : cases) {
      SCOPED_TRACE(lx::WideToUtf8(c.name));
      CComPtr<IPwElement> sp = find(c.name);
      ASSERT_TRUE(sp);
      BOOL b = FALSE;
      sp->GetHidden(&b);
      EXPECT_EQ(b != FALSE, c.hidden);
      RECT rc{-7, -7, -7, -7};
      sp->GetMargin(&rc);
      EXPECT_EQ(std::vector<LONG>({rc.left, rc.top, rc.right, rc.bottom}),
                std::vector<LONG>({c.margin.left, c.margin.top, c.margin.right, c.margin.bottom}));
    }
  }

  // A layout built with no parent frame has a root without a parent.
  static void ExpectBuildsWithoutAParent() {
    LayoutPtr layout = MakeLayout<Layout>();
    ASSERT_EQ(layout->Create(nullptr), 1);
    CComPtr<IPwElement> spRoot(layout->GetRoot());
    ASSERT_TRUE(spRoot);
    CComPtr<IPwElement> spParent;
    spRoot->GetParent(&spParent);
    EXPECT_FALSE(spParent);
    layout.reset();
    spRoot->Destroy();
  }

  SIZE m_size;
  std::vector<std::wstring> m_kept;
  CComPtr<IPwElement> m_frame;
  LayoutPtr m_layout;
};

}  // namespace lx::testing
