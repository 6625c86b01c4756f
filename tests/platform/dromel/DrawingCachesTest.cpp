// The drawing-resource caches: what they keep for whom, and for how long.
#include "dromel/DrawingCaches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// An owner that notes what the caches tell it.
class CCacheOwner : public ICustomD2DWidget, public ICustomGDIWidget {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Owners are members of the fixture, so their lifetime is not counted: both calls return a
  // constant and nothing is deleted.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnD2DResourcesReleased() override {
    log.push_back("released");
    return S_OK;
  }
  HRESULT OnD2DDeviceLost() override {
    log.push_back("lost");
    return S_OK;
  }
  // One entry per notice, in call order. It is not emptied by reading, so a test that reuses an
  // owner clears it by hand.
  std::vector<std::string> log;
};

// A counted object to store.
class CCounted : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++nRef; }
  // Never deletes, because the counted objects are locals of the tests; reaching a low count has
  // no effect beyond the number.
  ULONG Release() override { return --nRef; }
  // Starts at 1 for the test's own hold. A reading of 1 therefore means that no cache holds the
  // object, and 2 means one stored reference.
  ULONG nRef = 1;
};

class DrawingCachesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, FileCoCreateInstance(kDromelModuleName, CLSID_DromelPaintCache, nullptr, CLSCTX_ALL,
                                         __uuidof(IDromelPaintCache), reinterpret_cast<void**>(&m_spPaint)));
    ASSERT_EQ(S_OK, FileCoCreateInstance(kDromelModuleName, CLSID_DromelTextureCache, nullptr, CLSCTX_ALL,
                                         __uuidof(IDromelTextureCache), reinterpret_cast<void**>(&m_spTexture)));
  }

 public:
  // Made-up handles that serve as keys only. The test that needs DestroyWindow creates host
  // windows instead.
  HWND m_hA = reinterpret_cast<HWND>(0x10), m_hB = reinterpret_cast<HWND>(0x20);
  CComPtr<IDromelPaintCache> m_spPaint;
  CComPtr<IDromelTextureCache> m_spTexture;
  CCacheOwner m_owner, m_other;
};

// Follows the counts through store, read, replace and drop. The brush goes from 1 to 2 when
// stored, 3 when handed out, 2 after the caller's Release, and back to 1 when the geometry takes
// its place.
TEST_F(DrawingCachesTest, ThePaintCacheKeepsAReferenceAndHandsOneOut) {
  CCounted brush, geometry;
  m_spPaint->RegisterOwner(m_hA, &m_owner);
  EXPECT_EQ(S_OK, m_spPaint->SetResource(m_hA, &m_owner, DromelPaint_BitmapBrush, &brush));
  EXPECT_EQ(2u, brush.nRef);
  IUnknown* p = nullptr;
  EXPECT_EQ(S_OK, m_spPaint->GetResource(m_hA, &m_owner, DromelPaint_BitmapBrush, &p));
  EXPECT_EQ(&brush, p);
  EXPECT_EQ(3u, brush.nRef) << "handed out with a reference";
  p->Release();
  // Another kind, window or owner is another entry.
  EXPECT_EQ(S_FALSE, m_spPaint->GetResource(m_hA, &m_owner, DromelPaint_CornerCutGeometry, &p));
  // p still held the brush's address before this miss, so the check shows that a miss clears the
  // out pointer.
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(S_FALSE, m_spPaint->GetResource(m_hB, &m_owner, DromelPaint_BitmapBrush, &p));
  EXPECT_EQ(S_FALSE, m_spPaint->GetResource(m_hA, &m_other, DromelPaint_BitmapBrush, &p));
  // Replaced: the old one is let go.
  m_spPaint->SetResource(m_hA, &m_owner, DromelPaint_BitmapBrush, &geometry);
  EXPECT_EQ(1u, brush.nRef);
  EXPECT_EQ(2u, geometry.nRef);
  // Dropped.
  m_spPaint->SetResource(m_hA, &m_owner, DromelPaint_BitmapBrush, nullptr);
  EXPECT_EQ(1u, geometry.nRef);
  // Storing null removes the entry itself; no empty entry stays behind to be counted.
  EXPECT_EQ(0u, lx::plat::PaintCacheEntryCount());
  EXPECT_EQ(E_POINTER, m_spPaint->GetResource(m_hA, &m_owner, 1, nullptr));
  EXPECT_EQ(E_POINTER, m_spPaint->SetResource(m_hA, nullptr, 1, &brush));
}

// Each case starts from the same three entries, makes one call and counts what is left. Four cases
// take away both entries of m_owner and leave 1. Naming its present window again, or releasing
// under a window where it has nothing, leaves all 3.
TEST_F(DrawingCachesTest, WhatAnOwnerLosesAndWhen) {
  struct Case {
    const char* name;
    std::function<void(DrawingCachesTest&)> act;
    std::size_t nLeft;  // of the three entries: owner under A (kinds 1 and 3), other under A
  };
  const Case cases[] = {
      {"unregistered under its window", [](DrawingCachesTest& t) { t.m_spPaint->UnregisterOwner(t.m_hA, &t.m_owner); }, 1},
      {"its resources released there", [](DrawingCachesTest& t) { t.m_spPaint->ReleaseOwnerResources(t.m_hA, &t.m_owner, 0); }, 1},
      {"its resources released everywhere", [](DrawingCachesTest& t) { t.m_spPaint->ReleaseAllOwnerResources(&t.m_owner, 0); }, 1},
      {"registered under another window", [](DrawingCachesTest& t) { t.m_spPaint->RegisterOwner(t.m_hB, &t.m_owner); }, 1},
      {"registered again under the same window", [](DrawingCachesTest& t) { t.m_spPaint->RegisterOwner(t.m_hA, &t.m_owner); }, 3},
      {"released under another window", [](DrawingCachesTest& t) { t.m_spPaint->ReleaseOwnerResources(t.m_hB, &t.m_owner, 0); }, 3},
  };
  CCounted a, b, c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the entries and registrations of the case before, so that every case counts from an
    // empty cache.
    lx::plat::UiLoop::Instance().Reset(true);
    m_spPaint->RegisterOwner(m_hA, &m_owner);
    m_spPaint->RegisterOwner(m_hA, &m_other);
    m_spPaint->SetResource(m_hA, &m_owner, 1, &a);
    m_spPaint->SetResource(m_hA, &m_owner, 3, &b);
    m_spPaint->SetResource(m_hA, &m_other, 1, &c);
    k.act(*this);
    EXPECT_EQ(k.nLeft, lx::plat::PaintCacheEntryCount());
  }
  // The last case leaves all three entries stored, so this reset has to give the references back
  // before the counts are read and before the local objects leave scope.
  lx::plat::UiLoop::Instance().Reset(true);
  EXPECT_EQ(1u, a.nRef) << "every reference given back";
  EXPECT_EQ(1u, b.nRef);
  EXPECT_EQ(1u, c.nRef);
}

// Releasing a window's resources and losing its device give different notices, and each reaches
// only owners registered under the window named. m_other sits under m_hB and so logs nothing when
// m_hA is released.
TEST_F(DrawingCachesTest, AWindowsResourcesGoingTellsItsOwners) {
  CCounted brush;
  m_spPaint->RegisterOwner(m_hA, &m_owner);
  m_spPaint->RegisterOwner(m_hB, &m_other);
  m_spPaint->SetResource(m_hA, &m_owner, 1, &brush);
  lx::plat::ReleaseWindowDrawingResources(m_hA);
  EXPECT_EQ((std::vector<std::string>{"released"}), m_owner.log);
  EXPECT_TRUE(m_other.log.empty());
  EXPECT_EQ(1u, brush.nRef);
  // The notice goes by registration and not by stored entries: m_other has stored nothing and is
  // told all the same.
  lx::plat::LoseWindowDrawingDevice(m_hB);
  EXPECT_EQ((std::vector<std::string>{"lost"}), m_other.log);
}

// The paint cache adds a reference of its own, but this cache takes the texture over and destroys
// it when it is replaced or dropped. The count is nBefore + 2 once both textures exist, nBefore +
// 1 after t2 replaces t1, and nBefore again after the owner is unregistered.
TEST_F(DrawingCachesTest, TheTextureCacheTakesOverItsTextures) {
  const std::size_t nBefore = lx::plat::GlTextureCount();
  HGLTEXTURE t1 = CreateTexture(8, 8), t2 = CreateTexture(8, 8);
  m_spTexture->RegisterOwner(m_hA, &m_owner);
  EXPECT_EQ(S_OK, m_spTexture->SetResource(m_hA, &m_owner, 0, t1));
  HGLTEXTURE got = nullptr;
  // Reading back passes no ownership to the caller: the handle is not released here, and the
  // counts below still come out even.
  EXPECT_EQ(S_OK, m_spTexture->GetResource(m_hA, &m_owner, 0, &got));
  EXPECT_EQ(t1, got);
  m_spTexture->SetResource(m_hA, &m_owner, 0, t2);  // t1 released by the cache
  EXPECT_EQ(nBefore + 1, lx::plat::GlTextureCount());
  m_spTexture->UnregisterOwner(m_hA, &m_owner);
  EXPECT_EQ(nBefore, lx::plat::GlTextureCount());
  EXPECT_EQ(S_FALSE, m_spTexture->GetResource(m_hA, &m_owner, 0, &got));
  EXPECT_EQ(nullptr, got);
}

// Every order of a few registrations, stores and drops leaves what a plain
// walk over all entries leaves.
TEST_F(DrawingCachesTest, AnyOrderOfCallsLeavesWhatAFullWalkLeaves) {
  // One stored resource. Window, owner and kind together form its key.
  struct Entry {
    HWND hWnd;
    CCacheOwner* pOwner;
    int nKind;
    CCounted* pObject;
  };
  // A plain version of the paint cache to compare with: a flat list of entries and a list of
  // owners with their windows. Each rule is written as a walk over everything, so it is slow but
  // easy to check by eye. A change to the cache's rules has to be made here too.
  struct Model {
    std::vector<Entry> entries;
    // At most one pair per owner, since Register moves an existing pair instead of adding a
    // second.
    std::vector<std::pair<CCacheOwner*, HWND>> windows;
    // With bAll set the window is ignored, which is why the step that releases everywhere can pass
    // null for it.
    void DropOwner(HWND h, CCacheOwner* o, bool bAll) {
      std::erase_if(entries, [&](const Entry& e) { return e.pOwner == o && (bAll || e.hWnd == h); });
    }
    // Removes the old entry before adding the new one, so a key never appears twice, and a null
    // object just leaves it removed. The owner's registration is not looked at: an entry may lie
    // under a window the owner is not registered under.
    void Set(HWND h, CCacheOwner* o, int k, CCounted* p) {
      std::erase_if(entries, [&](const Entry& e) { return e.hWnd == h && e.pOwner == o && e.nKind == k; });
      if (p) entries.push_back({h, o, k, p});
    }
    // Moving an owner drops only its entries under the window it leaves. On a move from A to B,
    // what it had already stored under B stays.
    void Register(HWND h, CCacheOwner* o) {
      for (auto& [owner, hw] : windows)
        if (owner == o) {
          if (hw != h) DropOwner(hw, o, false);
          hw = h;
          return;
        }
      windows.push_back({o, h});
    }
    // The entries go whether or not the owner is registered there, but the registration goes only
    // if the pair matches. After a move to B, unregistering from A drops entries under A and
    // leaves the pair with B in place.
    void Unregister(HWND h, CCacheOwner* o) {
      DropOwner(h, o, false);
      std::erase_if(windows, [&](const auto& w) { return w.first == o && w.second == h; });
    }
  };
  CCounted objects[3];
  CCacheOwner* owners[] = {&m_owner, &m_other};
  const HWND windows[] = {m_hA, m_hB};
  struct Op {
    const char* name;
    std::function<void(DrawingCachesTest&, Model&)> run;
  };
  // Each step makes the same change twice, once to the cache and once to the model. A step added
  // here needs both halves, and it multiplies the number of orders by the new number of steps.
  const Op ops[] = {
      {"set A/owner/1", [&](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->SetResource(t.m_hA, &t.m_owner, 1, &objects[0]);
         m.Set(t.m_hA, &t.m_owner, 1, &objects[0]);
       }},
      {"set B/owner/3", [&](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->SetResource(t.m_hB, &t.m_owner, 3, &objects[1]);
         m.Set(t.m_hB, &t.m_owner, 3, &objects[1]);
       }},
      {"set A/other/1", [&](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->SetResource(t.m_hA, &t.m_other, 1, &objects[2]);
         m.Set(t.m_hA, &t.m_other, 1, &objects[2]);
       }},
      {"register owner under B", [](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->RegisterOwner(t.m_hB, &t.m_owner);
         m.Register(t.m_hB, &t.m_owner);
       }},
      {"unregister owner from A", [](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->UnregisterOwner(t.m_hA, &t.m_owner);
         m.Unregister(t.m_hA, &t.m_owner);
       }},
      {"release other everywhere", [](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->ReleaseAllOwnerResources(&t.m_other, 0);
         m.DropOwner(nullptr, &t.m_other, true);
       }},
      {"release owner under B", [](DrawingCachesTest& t, Model& m) {
         t.m_spPaint->ReleaseOwnerResources(t.m_hB, &t.m_owner, 0);
         m.DropOwner(t.m_hB, &t.m_owner, false);
       }},
  };
  std::vector<int> order(std::size(ops));
  // next_permutation reaches every order only when it starts from the ascending one; it returns
  // false after the last.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  int nOrders = 0;
  do {
    // Every order starts from an empty cache and an empty model, so nothing carried over can cause
    // or hide a difference.
    lx::plat::UiLoop::Instance().Reset(true);
    // Both owners start registered under A with one entry each there.
    Model model;
    m_spPaint->RegisterOwner(m_hA, &m_owner);
    m_spPaint->RegisterOwner(m_hA, &m_other);
    model.Register(m_hA, &m_owner);
    model.Register(m_hA, &m_other);
    // Kinds 3 and 4 under A are keys that no step stores to, so the steps add entries beside these
    // instead of replacing them.
    m_spPaint->SetResource(m_hA, &m_owner, 3, &objects[2]);
    m_spPaint->SetResource(m_hA, &m_other, 4, &objects[1]);
    model.Set(m_hA, &m_owner, 3, &objects[2]);
    model.Set(m_hA, &m_other, 4, &objects[1]);
    std::string trace;
    for (int i : order) {
      // Holds the names of the steps made so far. The checks run after each step and stop at the
      // first difference, so a failure shows just the calls that led to it.
      trace += std::string(ops[i].name) + "; ";
      ops[i].run(*this, model);
      SCOPED_TRACE(trace);
      ASSERT_EQ(model.entries.size(), lx::plat::PaintCacheEntryCount());
      ASSERT_EQ(model.windows.size(), lx::plat::PaintCacheOwnerCount());
      // Asks for all twelve keys (two windows, two owners, three kinds), also those the model has
      // nothing under, so an entry wrongly kept is found as well as one wrongly lost.
      for (HWND h : windows)
        for (CCacheOwner* o : owners)
          for (int k : {1, 3, 4}) {
            IUnknown* expected = nullptr;
            for (const Entry& e : model.entries)
              if (e.hWnd == h && e.pOwner == o && e.nKind == k) expected = e.pObject;
            IUnknown* got = nullptr;
            m_spPaint->GetResource(h, o, k, &got);
            ASSERT_EQ(expected, got);
            // Given back at once, or the reference counts checked below would be one too high.
            if (got) got->Release();
          }
      for (CCounted& obj : objects) {
        // One object can be stored under several keys, so the expected count is 1 for the test's
        // own hold plus 1 per entry. With objects[2] under both A/owner/3 and A/other/1 it is 3.
        ULONG nHeld = 1;
        for (const Entry& e : model.entries) nHeld += e.pObject == &obj ? 1 : 0;
        ASSERT_EQ(nHeld, obj.nRef);
      }
    }
    ++nOrders;
  } while (std::next_permutation(order.begin(), order.end()));
  // Seven steps can be arranged in 7! = 5040 ways.
  EXPECT_EQ(5040, nOrders);
  lx::plat::UiLoop::Instance().Reset(true);
  for (CCounted& obj : objects) EXPECT_EQ(1u, obj.nRef);
}

// A window that is destroyed gives back what both caches held under it,
// and only that; its owners are not called.
TEST_F(DrawingCachesTest, ADestroyedWindowGivesBackWhatItHeld) {
  struct Case {
    const char* name;
    bool bDestroyParent;  // A is a child of the window destroyed
  };
  // In the second case hA is a child of hParent, so destroying the parent has to reach what the
  // caches hold for the child. In the first, hA has no parent and is destroyed directly.
  const Case cases[] = {{"the window itself", false}, {"its parent window", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    lx::plat::UiLoop::Instance().Reset(true);
    m_owner.log.clear();
    const HWND hParent = lx::plat::CreateHostWindow({L"parent", RECT{0, 0, 100, 100}});
    const HWND hA = lx::plat::CreateHostWindow({L"A", RECT{0, 0, 50, 50}, k.bDestroyParent ? hParent : nullptr});
    const HWND hB = lx::plat::CreateHostWindow({L"B", RECT{0, 0, 50, 50}});
    CCounted brush, kept;
    // Taken before the two textures are made; the one under hB is left at the end, hence nTextures
    // + 1 below.
    const std::size_t nTextures = lx::plat::GlTextureCount();
    m_spPaint->RegisterOwner(hA, &m_owner);
    m_spPaint->RegisterOwner(hB, &m_other);
    m_spPaint->SetResource(hA, &m_owner, 1, &brush);
    m_spPaint->SetResource(hA, &m_owner, 3, &brush);
    m_spPaint->SetResource(hB, &m_other, 1, &kept);
    // The cache lists windows apart from owners. Both are entered here so that PaintCacheWindows
    // can show afterwards that only hB is left.
    m_spPaint->RegisterWindow(hA);
    m_spPaint->RegisterWindow(hB);
    m_spTexture->RegisterOwner(hA, &m_owner);
    m_spTexture->SetResource(hA, &m_owner, 0, CreateTexture(4, 4));
    m_spTexture->RegisterOwner(hB, &m_other);
    m_spTexture->SetResource(hB, &m_other, 0, CreateTexture(4, 4));
    // 1 for the test's own hold and 1 for each of the two kinds the brush is stored under.
    ASSERT_EQ(3u, brush.nRef);

    ASSERT_TRUE(DestroyWindow(k.bDestroyParent ? hParent : hA));
    EXPECT_EQ(1u, brush.nRef) << "every reference given back";
    EXPECT_EQ(2u, kept.nRef);
    IUnknown* p = nullptr;
    EXPECT_EQ(S_OK, m_spPaint->GetResource(hB, &m_other, 1, &p));
    if (p) p->Release();
    EXPECT_EQ(1u, lx::plat::PaintCacheEntryCount());
    EXPECT_EQ(1u, lx::plat::PaintCacheOwnerCount());
    EXPECT_EQ((std::vector<HWND>{hB}), lx::plat::PaintCacheWindows());
    EXPECT_EQ(1u, lx::plat::TextureCacheEntryCount());
    EXPECT_EQ(1u, lx::plat::TextureCacheOwnerCount());
    EXPECT_EQ(nTextures + 1, lx::plat::GlTextureCount());
    EXPECT_TRUE(m_owner.log.empty());
    EXPECT_EQ(S_FALSE, m_spPaint->UnregisterOwner(hA, &m_owner)) << "the registration went with the window";
    EXPECT_EQ(S_OK, m_spPaint->UnregisterOwner(hB, &m_other)) << "the other window's stays";
    // Unregistering just above took away m_other's registration and its entry, so it has to be
    // registered again for the next call to have an owner to tell.
    m_spPaint->RegisterOwner(hB, &m_other);
    lx::plat::ReleaseWindowDrawingResources(hB);
    EXPECT_EQ(0u, lx::plat::PaintCacheEntryCount());
    EXPECT_EQ((std::vector<std::string>{"released"}), m_other.log) << "told once, as registered again";
    // The owner lives on into the second case, which again expects a single notice.
    m_other.log.clear();
    lx::plat::UiLoop::Instance().Reset(true);  // before `kept` goes
  }
}

}  // namespace
