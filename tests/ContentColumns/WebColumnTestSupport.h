#pragma once
// What the web column tests share: the content fixture with a scripted web
// engine, the current tab, a column list whose first entry carries a URL,
// the loop clock and readers of what the browser was asked.
#include <memory>
#include <string>
#include <vector>

#include "pw/PwIds.h"
#include "pw/PwWeb.h"
#include "UtilMsgEvt.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/ClientInfo.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "tallow/Config.h"

namespace lx::testing {

inline const wchar_t* const kWebAd = L"http://127.0.0.1:8080/web/ad.html";
inline const wchar_t* const kWebAd2 = L"http://127.0.0.1:8080/web/ad2.html";

// Records the wheel messages that reach an element.
class WebColumnWheelRecorder {
 public:
  WebColumnWheelRecorder() : m_listener(this) { m_listener->BindPreMessage(&WebColumnWheelRecorder::OnPre); }
  ~WebColumnWheelRecorder() { Stop(); }
  void Listen(IPwElement* p) {
    m_sp = p;
    if (CComQIPtr<IPwMessageSupporter> s{p}) s->AddMessageListener(m_listener.Get());
  }
  void Stop() {
    if (CComQIPtr<IPwMessageSupporter> s{m_sp}) s->RemoveMessageListener(m_listener.Get());
    m_sp.Release();
  }
  HRESULT OnPre(IPwElement*, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
    if (a && a->uMsg == PwMsg::MouseWheel) wheels.push_back({a->nParam1, a->nParam2, a->nParam3, a->nParam4});
    return S_OK;
  }
  std::vector<std::vector<INT_PTR>> wheels;

 private:
  CPwMessageListenerPtr<WebColumnWheelRecorder> m_listener;
  CComPtr<IPwElement> m_sp;
};

class WebColumnFixture : public ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    // The test pages' own address is listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1:8080");
    Kiro_SetVideoStoreTab(L"tv");
    m_spStack->SetSize(1200, 600);
  }
  void TearDown() override {
    Kiro_SetVideoStoreTab(L"");
    ContentColumnFixture::TearDown();
  }

  // A module whose entries carry the URLs (null: no "strUrl").
  static CComPtr<IRkData> Module(std::initializer_list<const wchar_t*> urls) {
    CComPtr<IRkData> spList = MakeRecord(nullptr);
    for (const wchar_t* url : urls) {
      CComPtr<IRkData> spEntry = MakeRecord(spList);
      if (url) spEntry->SetString(L"strUrl", url);
    }
    return spList;
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  static void Advance(std::int64_t ms) { lx::plat::UiLoop::Instance().Advance(ms); }

  // What the page was asked to do, in order ("navigate URL", "call F()").
  static std::vector<std::wstring> Asked(lx::plat::testing::ScriptedWebView* v, const wchar_t* prefix) {
    std::vector<std::wstring> out;
    if (!v) return out;
    for (const auto& a : v->m_asked)
      if (a.rfind(prefix, 0) == 0) out.push_back(a);
    return out;
  }

  lx::plat::testing::ScopedScriptedWebEngine m_engine;
};

// The web column fixture over one web control of its own: the control goes
// (Destroy, then what it posted runs) before the platform does.
template <typename TControl>
class WebControlFixture : public WebColumnFixture {
 protected:
  void TearDown() override {
    if (m_control) m_control->Destroy();
    m_control.reset();
    Pump();
    WebColumnFixture::TearDown();
  }

  CComPtr<IRkData> m_spList;
  std::unique_ptr<TControl> m_control;
};

}  // namespace lx::testing
