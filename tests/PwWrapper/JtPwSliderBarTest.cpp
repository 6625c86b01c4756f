// The slider wrapper over a stand-in of the plug-in's slider element: the
// textures it is created with, the style insets, the enabled cursor and the
// forwarders; and the texture holder before it is loaded.
#include "PwWrapper/JtPwSliderBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PwCustomClassMap.h"
#include "PwCustomControl.h"
#include "PwWrapper/SliderTexture.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

struct SliderLog {
  std::vector<std::wstring> calls;
};
SliderLog* g_pLog = nullptr;

// The slider element as this test needs it: a custom control that records
// its own operations.
class CFakeRkSliderBar : public TPwCustomControl<CFakeRkSliderBar, IRkSliderBar> {
 public:
  HRESULT SetProgress(LONG n) override { return Log(L"progress " + std::to_wstring(n)); }
  HRESULT SetBufferProgress(LONG n) override { return Log(L"buffer " + std::to_wstring(n)); }
  HRESULT SetTotalProgress(LONG n) override { return Log(L"total " + std::to_wstring(n)); }
  HRESULT SetBarInsets(LONG a, LONG b, LONG c, LONG d) override {
    return Log(L"insets " + std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) + L"," +
               std::to_wstring(d));
  }
  // The wrapper does not reach these.
  HRESULT GetProgress(LONG*) override { return E_NOTIMPL; }
  HRESULT GetBufferProgress(LONG*) override { return E_NOTIMPL; }
  HRESULT GetTotalProgress(LONG*) override { return E_NOTIMPL; }
  HRESULT GetBufferBoundary(BOOL*) override { return E_NOTIMPL; }
  HRESULT SetBufferBoundary(BOOL) override { return E_NOTIMPL; }
  HRESULT SetReserved(LONG) override { return E_NOTIMPL; }
  HRESULT SetTextures(IRkData*) override { return E_NOTIMPL; }
  HRESULT GetShowSegments(BOOL*) override { return E_NOTIMPL; }
  HRESULT SetShowSegments(BOOL) override { return E_NOTIMPL; }
  HRESULT AddSegment(int*, int*) override { return E_NOTIMPL; }
  HRESULT ClearSegments() override { return E_NOTIMPL; }
  HRESULT IsCursorOnBar() override { return E_NOTIMPL; }
  HRESULT AddDotButton(int*) override { return E_NOTIMPL; }
  HRESULT ClearDotButtons() override { return E_NOTIMPL; }
  HRESULT IsDotButtonHovered() override { return E_NOTIMPL; }
  HRESULT RefreshDotHover() override { return E_NOTIMPL; }

 private:
  HRESULT Log(const std::wstring& s) {
    if (g_pLog) g_pLog->calls.push_back(s);
    return S_OK;
  }
};

class JtPwSliderBarTest : public lx::plat::testing::PlatformFixture {
 protected:
  static void SetUpTestSuite() {
    lx_meta::pw::RegisterCustomClass(CLSID_RkSliderBar, L"CRkSliderBar", [](REFIID iid, void** ppv) {
      return lx_meta::pw::CreateCustomElement<CFakeRkSliderBar>(__uuidof(IPwControl), iid, ppv);
    });
  }
  void SetUp() override {
    PlatformFixture::SetUp();
    g_pLog = &m_log;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spParent));
    m_spParent->Create(nullptr, nullptr);
  }
  void TearDown() override {
    m_spParent->Destroy();
    g_pLog = nullptr;
    PlatformFixture::TearDown();
  }

  static std::wstring Text(IRkData* p, LPCWSTR szKey) {
    CComBSTR bstr;
    p->GetString(szKey, &bstr);
    return bstr.m_str ? std::wstring(bstr.m_str) : std::wstring();
  }

  SliderLog m_log;
  CComPtr<IPwFrame> m_spParent;
};

TEST_F(JtPwSliderBarTest, CreatesTheSliderUnderTheParentWithTheTexturesGiven) {
  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, L"bg.png", L"progress.png", nullptr, nullptr, nullptr, nullptr, nullptr));
  IRkSliderBar* pSlider = bar.GetSlider();
  ASSERT_NE(nullptr, pSlider);
  CComPtr<IPwElement> spParent;
  pSlider->GetParent(&spParent);
  EXPECT_TRUE(spParent.IsEqualObject(m_spParent));
  BOOL bFlag = FALSE;
  pSlider->GetLayoutFlag(&bFlag);
  EXPECT_TRUE(bFlag);
  CComPtr<IRkData> spProps;
  ASSERT_EQ(S_OK, pSlider->GetProperties(&spProps));
  EXPECT_EQ(2, spProps->GetKeyCount());
  EXPECT_EQ(L"bg.png", Text(spProps, L"SliderBar_BG_Texture"));
  EXPECT_EQ(L"progress.png", Text(spProps, L"SliderBar_Progress_Texture"));
  EXPECT_FALSE(spProps->HasKey(L"SliderBar_Thumb_Normal_Texture"));

  CJtPwSliderBar full;
  ASSERT_TRUE(full.Create(m_spParent, L"a", L"b", L"c", L"d", L"e", L"f", L"g"));
  spProps.Release();
  full.GetSlider()->GetProperties(&spProps);
  const wchar_t* keys[] = {L"SliderBar_BG_Texture",           L"SliderBar_Progress_Texture",
                           L"SliderBar_BufferProgress_Texture", L"SliderBar_Thumb_Normal_Texture",
                           L"SliderBar_Thumb_Over_Texture",    L"SliderBar_Thumb_Down_Texture",
                           L"SliderBar_Thumb_Disabled_Texture"};
  const wchar_t* values[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(values[i], Text(spProps, keys[i])) << lx::WideToUtf8(keys[i]);
}

TEST_F(JtPwSliderBarTest, FailsWhenTheSliderCannotBeMade) {
  std::vector<int> lines;
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring&, const std::wstring& f, int l) {
    if (f == L"Voska/Common/Include/Util") lines.push_back(l);
    return 0;
  });
  lx::plat::PwFailCreate(__uuidof(IPwControl));
  CJtPwSliderBar bar;
  EXPECT_FALSE(bar.Create(m_spParent, L"bg.png", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, bar.GetSlider());
  EXPECT_EQ(std::vector<int>{204}, lines);
  lx::plat::SetRkAssertHandler(old);
}

TEST_F(JtPwSliderBarTest, StylesSetTheBarInsetsAndAnyStyleIsRemembered) {
  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  struct Case {
    BYTE nStyle;
    const wchar_t* insets;  // null: unchanged
  };
  const Case cases[] = {{0, L"insets 1,7,1,6"}, {1, L"insets 0,12,0,12"}, {2, L"insets 0,9,0,9"},
                        {3, L"insets 4,7,4,6"}, {4, L"insets 0,9,0,9"},   {5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.nStyle));
    m_log.calls.clear();
    bar.SetStyle(c.nStyle);
    EXPECT_EQ(c.nStyle, bar.GetStyle());
    if (c.insets)
      EXPECT_EQ(std::vector<std::wstring>{c.insets}, m_log.calls);
    else
      EXPECT_TRUE(m_log.calls.empty());
  }
}

TEST_F(JtPwSliderBarTest, ForwardsProgressEnabledStateVisibilityAndName) {
  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  bar.SetTotalProgress(1000);
  bar.SetProgress(250);
  bar.SetBufferProgress(600);
  EXPECT_EQ((std::vector<std::wstring>{L"total 1000", L"progress 250", L"buffer 600"}), m_log.calls);

  IRkSliderBar* pSlider = bar.GetSlider();
  CComBSTR bstrCursor;
  bar.SetEnabled(FALSE);
  EXPECT_FALSE(bar.IsEnabled());
  pSlider->GetCursor(&bstrCursor);
  EXPECT_STREQ(L"arrow", bstrCursor);
  bar.SetEnabled(TRUE);
  EXPECT_TRUE(bar.IsEnabled());
  bstrCursor.Empty();
  pSlider->GetCursor(&bstrCursor);
  EXPECT_STREQ(L"hand", bstrCursor);

  BOOL bHidden = FALSE;
  bar.SetVisible(FALSE);
  pSlider->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  bar.SetVisible(TRUE);
  pSlider->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);

  bar.SetName(L"ColumnPlayerProgressSliderBar");
  CComPtr<IPwElement> spFound;
  ASSERT_EQ(S_OK, m_spParent->FindChild(L"ColumnPlayerProgressSliderBar", &spFound));
  EXPECT_TRUE(spFound.IsEqualObject(pSlider));
}

TEST_F(JtPwSliderBarTest, WithoutASliderEveryForwarderDoesNothingAndDestroyLeavesTheElement) {
  CJtPwSliderBar unbound;
  unbound.SetProgress(1);
  unbound.SetEnabled(TRUE);
  unbound.SetStyle(2);
  EXPECT_FALSE(unbound.IsEnabled());
  EXPECT_EQ(2, unbound.GetStyle());
  EXPECT_TRUE(m_log.calls.empty());

  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  bar.SetName(L"slider");
  bar.Destroy();
  EXPECT_EQ(nullptr, bar.GetSlider());
  bar.SetProgress(5);
  EXPECT_TRUE(m_log.calls.empty());
  CComPtr<IPwElement> spFound;
  EXPECT_EQ(S_OK, m_spParent->FindChild(L"slider", &spFound));
}

TEST_F(JtPwSliderBarTest, ATextureDrawsNothingBeforeItIsLoaded) {
  SliderTexture texture;
  EXPECT_FALSE(texture.IsLoaded());
  RECT src{0, 0, 10, 10};
  EXPECT_FALSE(texture.Draw(nullptr, POINT{1, 2}, &src, 0, FALSE));
  ASSERT_TRUE(texture.Load(L"@lumenkitres:player\\thumb.png"));
  EXPECT_TRUE(texture.IsLoaded());
  CComBSTR bstrPath;
  texture.GetImage()->GetPath(&bstrPath);
  EXPECT_STREQ(L"@lumenkitres:player\\thumb.png", bstrPath);
}

}  // namespace
