// The drawing-resource caches: what they keep for whom, and for how long.
#include "dromel/DrawingCaches.h"

#include <gtest/gtest.h>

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
  ULONG Release() override { return --nRef; }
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
  HWND m_hA = reinterpret_cast<HWND>(0x10), m_hB = reinterpret_cast<HWND>(0x20);
  CComPtr<IDromelPaintCache> m_spPaint;
  CComPtr<IDromelTextureCache> m_spTexture;
  CCacheOwner m_owner, m_other;
};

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
  EXPECT_EQ(0u, lx::plat::PaintCacheEntryCount());
  EXPECT_EQ(E_POINTER, m_spPaint->GetResource(m_hA, &m_owner, 1, nullptr));
  EXPECT_EQ(E_POINTER, m_spPaint->SetResource(m_hA, nullptr, 1, &brush));
}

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
    lx::plat::UiLoop::Instance().Reset(true);
    m_spPaint->RegisterOwner(m_hA, &m_owner);
    m_spPaint->RegisterOwner(m_hA, &m_other);
    m_spPaint->SetResource(m_hA, &m_owner, 1, &a);
    m_spPaint->SetResource(m_hA, &m_owner, 3, &b);
    m_spPaint->SetResource(m_hA, &m_other, 1, &c);
    k.act(*this);
    EXPECT_EQ(k.nLeft, lx::plat::PaintCacheEntryCount());
  }
  lx::plat::UiLoop::Instance().Reset(true);
  EXPECT_EQ(1u, a.nRef) << "every reference given back";
  EXPECT_EQ(1u, b.nRef);
  EXPECT_EQ(1u, c.nRef);
}

TEST_F(DrawingCachesTest, AWindowsResourcesGoingTellsItsOwners) {
  CCounted brush;
  m_spPaint->RegisterOwner(m_hA, &m_owner);
  m_spPaint->RegisterOwner(m_hB, &m_other);
  m_spPaint->SetResource(m_hA, &m_owner, 1, &brush);
  lx::plat::ReleaseWindowDrawingResources(m_hA);
  EXPECT_EQ((std::vector<std::string>{"released"}), m_owner.log);
  EXPECT_TRUE(m_other.log.empty());
  EXPECT_EQ(1u, brush.nRef);
  lx::plat::LoseWindowDrawingDevice(m_hB);
  EXPECT_EQ((std::vector<std::string>{"lost"}), m_other.log);
}

TEST_F(DrawingCachesTest, TheTextureCacheTakesOverItsTextures) {
  const std::size_t nBefore = lx::plat::GlTextureCount();
  HGLTEXTURE t1 = CreateTexture(8, 8), t2 = CreateTexture(8, 8);
  m_spTexture->RegisterOwner(m_hA, &m_owner);
  EXPECT_EQ(S_OK, m_spTexture->SetResource(m_hA, &m_owner, 0, t1));
  HGLTEXTURE got = nullptr;
  EXPECT_EQ(S_OK, m_spTexture->GetResource(m_hA, &m_owner, 0, &got));
  EXPECT_EQ(t1, got);
  m_spTexture->SetResource(m_hA, &m_owner, 0, t2);  // t1 released by the cache
  EXPECT_EQ(nBefore + 1, lx::plat::GlTextureCount());
  m_spTexture->UnregisterOwner(m_hA, &m_owner);
  EXPECT_EQ(nBefore, lx::plat::GlTextureCount());
  EXPECT_EQ(S_FALSE, m_spTexture->GetResource(m_hA, &m_owner, 0, &got));
  EXPECT_EQ(nullptr, got);
}

}  // namespace
