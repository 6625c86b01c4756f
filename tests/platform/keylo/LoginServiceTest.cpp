#include "keylo/LoginService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LoginSink : public lx::com::TComObject<LoginSink, IDispatch> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == DIID__IMivoAppLoginEvents) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject::QueryInterface(riid, ppv);
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Arguments arrive last first.
    const VARIANT& first = params->rgvarg[params->cArgs - 1];
    events.push_back({id, params->cArgs, first.vt, first.ulVal});
    return S_OK;
  }
  struct Event {
    DISPID id;
    UINT args;
    VARTYPE vt;
    ULONG value;
  };
  std::vector<Event> events;
};

TEST(LoginService, StateAndLoginEvents) {
  CComPtr<IMivoLoginService> login;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kKeyloModuleName, CLSID_MivoLoginService,
                                                      __uuidof(IMivoLoginService), reinterpret_cast<void**>(&login.p)),
            S_OK);
  lx::plat::SetLoginState(0, false);
  LONG state = -1;
  ASSERT_EQ(login->GetLoginState(&state), S_OK);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(login->GetLoginState(nullptr), E_POINTER);

  CComPtr<LoginSink> sink(LoginSink::CreateInstance());
  sink->Release();
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(login, static_cast<IDispatch*>(sink.p), DIID__IMivoAppLoginEvents, &cookie), S_OK);

  lx::plat::SetLoginState(3, true);
  ASSERT_EQ(login->GetLoginState(&state), S_OK);
  EXPECT_EQ(state, 3);
  lx::plat::FireLoginEvent(2, 7);
  ASSERT_EQ(sink->events.size(), 2u);
  EXPECT_EQ(sink->events[0].id, 1);
  EXPECT_EQ(sink->events[0].args, 2u);
  EXPECT_EQ(sink->events[0].vt, VT_UI4);
  EXPECT_EQ(sink->events[0].value, 3u);
  EXPECT_EQ(sink->events[1].id, 2);
  EXPECT_EQ(sink->events[1].value, 7u);

  ASSERT_EQ(AtlUnadvise(login, DIID__IMivoAppLoginEvents, cookie), S_OK);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  lx::plat::SetLoginState(0, true);
  EXPECT_EQ(sink->events.size(), 2u);
}

}  // namespace
