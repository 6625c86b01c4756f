// The slider wrapper over a stand-in of the plug-in's slider element: the
// textures it is created with, the style insets, the enabled cursor and the
// forwarders; and the texture holder before it is loaded.
#include "PwWrapper/JtPwSliderBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PwCustomClassMap.h"
#include "PwCustomControl.h"
#include "PwWrapper/RecordingSliderBar.h"
#include "PwWrapper/SliderTexture.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/RecordFailures.h"
#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::CRecordingSliderBar;

class JtPwSliderBarTest : public lx::plat::testing::PlatformFixture {
 protected:
  static void SetUpTestSuite() {
    lx_meta::pw::RegisterCustomClass(CLSID_RkSliderBar, L"CRkSliderBar", [](REFIID iid, void** ppv) {
      return lx_meta::pw::CreateCustomElement<CRecordingSliderBar>(__uuidof(IPwControl), iid, ppv);
    });
  }
  void SetUp() override {
    PlatformFixture::SetUp();
    CRecordingSliderBar::Calls().clear();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spParent));
    m_spParent->Create(nullptr, nullptr);
  }
  void TearDown() override {
    m_spParent->Destroy();
    PlatformFixture::TearDown();
  }

  static std::wstring Text(IRkData* p, LPCWSTR szKey) {
    CComBSTR bstr;
    p->GetString(szKey, &bstr);
    return bstr.m_str ? std::wstring(bstr.m_str) : std::wstring();
  }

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

// Without its class no slider is made; a slider whose inner element cannot be
// made is still made, and only its element operations fail. Without a
// property record Create fails but keeps the slider object, which the
// forwarders still drive and the destructor releases.
TEST_F(JtPwSliderBarTest, FailsOnlyWhenTheSliderOrItsRecordCannotBeMade) {
  enum class Fail { kClass, kInner, kRecord };
  struct Case {
    const char* what;
    Fail fail;
    bool created;
    bool kept;
    std::vector<std::wstring> asserts;
  } cases[] = {{"no class", Fail::kClass, false, false, {L"Voska/Common/Include/Util 204"}},
               {"no inner element", Fail::kInner, true, true, {L"Voska/Pw/Include/PwCustomElement 193"}},
               {"no record", Fail::kRecord, false, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> asserts;
    auto old = lx::plat::SetRkAssertHandler([&](const std::wstring&, const std::wstring& f, int l) {
      if (asserts.empty()) asserts.push_back(f + L" " + std::to_wstring(l));
      return 0;
    });
    if (c.fail == Fail::kClass) lx_meta::pw::UnregisterCustomClass(CLSID_RkSliderBar);
    else if (c.fail == Fail::kInner) lx::plat::PwFailCreate(__uuidof(IPwControl));
    else lx::plat::RkFailCreateData();
    const long nLiveData = lx::plat::LiveRkDataCount();
    CJtPwSliderBar bar;
    EXPECT_EQ(c.created, bar.Create(m_spParent, L"bg.png", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(c.kept, bar.GetSlider() != nullptr);
    EXPECT_EQ(c.asserts, asserts);
    if (c.fail == Fail::kRecord) {
      EXPECT_EQ(nLiveData, lx::plat::LiveRkDataCount());
      CComPtr<IPwElement> spParent;
      bar.GetSlider()->GetParent(&spParent);
      EXPECT_EQ(nullptr, spParent.p);
      CRecordingSliderBar::Calls().clear();
      bar.SetTotalProgress(1000);
      bar.SetProgress(250);
      EXPECT_EQ((std::vector<std::wstring>{L"total 1000", L"progress 250"}), CRecordingSliderBar::Calls());
    }
    lx::plat::SetRkAssertHandler(old);
    lx::plat::PwResetCreateFailures();
    if (c.fail == Fail::kClass) SetUpTestSuite();
  }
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
    CRecordingSliderBar::Calls().clear();
    bar.SetStyle(c.nStyle);
    EXPECT_EQ(c.nStyle, bar.GetStyle());
    if (c.insets)
      EXPECT_EQ(std::vector<std::wstring>{c.insets}, CRecordingSliderBar::Calls());
    else
      EXPECT_TRUE(CRecordingSliderBar::Calls().empty());
  }
}

TEST_F(JtPwSliderBarTest, ForwardsProgressEnabledStateVisibilityAndName) {
  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  bar.SetTotalProgress(1000);
  bar.SetProgress(250);
  bar.SetBufferProgress(600);
  EXPECT_EQ((std::vector<std::wstring>{L"total 1000", L"progress 250", L"buffer 600"}), CRecordingSliderBar::Calls());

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
  EXPECT_TRUE(CRecordingSliderBar::Calls().empty());

  CJtPwSliderBar bar;
  ASSERT_TRUE(bar.Create(m_spParent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  bar.SetName(L"slider");
  bar.Destroy();
  EXPECT_EQ(nullptr, bar.GetSlider());
  bar.SetProgress(5);
  EXPECT_TRUE(CRecordingSliderBar::Calls().empty());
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
