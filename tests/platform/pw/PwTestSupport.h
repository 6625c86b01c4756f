#pragma once
// Fixture and recording listeners for the element framework's tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/Resources.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Windows.h"

namespace pwtest {

class PwFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::UiLoop::Instance().SetThreadCheck(true);
    lx::plat::PwReset();
    lx::plat::ResetWindows();
    m_nLiveAtStart = lx::plat::PwLiveElementCount();
  }
  void TearDown() override {
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }

  template <typename I>
  CComPtr<I> Make(IPwElement* pParent = nullptr, const wchar_t* name = nullptr) {
    CComPtr<I> p;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &p));
    if (!p) return p;
    if (name) p->SetName(name);
    if (pParent) {
      EXPECT_EQ(S_OK, p->Create(pParent, nullptr));
    }
    return p;
  }

  long m_nLiveAtStart = 0;
};

template <typename I>
class TDispatchStub : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == __uuidof(I) || riid == __uuidof(IDispatch) || riid == __uuidof(IUnknown)) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT* p) override { *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  ULONG RefCount() const { return m_cRef; }

 private:
  ULONG m_cRef = 0;
};

inline std::wstring NameOf(IPwElement* e) {
  if (!e) return L"(null)";
  CComBSTR n;
  e->GetName(&n);
  return std::wstring(lx::com::BstrView(n));
}

// Records "tag:event:element" for every event; an optional hook runs after.
class CEventRecorder : public TDispatchStub<IPwEventListener> {
 public:
  CEventRecorder(std::vector<std::wstring>* log, std::wstring tag) : m_log(log), m_tag(std::move(tag)) {}
  HRESULT OnPwEvent(LONG id, IPwElement* e, IRkData* d) override {
    if (m_bDead) return E_UNEXPECTED;
    m_log->push_back(m_tag + L":" + std::to_wstring(id) + L":" + NameOf(e));
    if (onEvent) onEvent(id, e, d);
    return S_OK;
  }
  HRESULT OnPwNameEvent(LPCWSTR name, IPwElement* e, IRkData*) override {
    if (m_bDead) return E_UNEXPECTED;
    m_log->push_back(m_tag + L":" + name + L":" + NameOf(e));
    return S_OK;
  }
  void Kill() { m_bDead = true; }
  std::function<void(LONG, IPwElement*, IRkData*)> onEvent;

 private:
  std::vector<std::wstring>* m_log;
  std::wstring m_tag;
  bool m_bDead = false;
};

// Records "tag:pre|on:msg:element"; handles the messages named in handleAt.
class CMessageRecorder : public TDispatchStub<IPwMessageListener> {
 public:
  CMessageRecorder(std::vector<std::wstring>* log, std::wstring tag) : m_log(log), m_tag(std::move(tag)) {}
  HRESULT OnMessage(IPwElement* e, tagBaseArg* a, BOOL* h, LONG_PTR, LRESULT*, LONG_PTR) override {
    return Record(L"on", e, a, h, handleOn);
  }
  HRESULT PreMessage(IPwElement* e, tagBaseArg* a, BOOL* h, LONG_PTR, LRESULT*, LONG_PTR) override {
    return Record(L"pre", e, a, h, handlePre);
  }
  std::vector<UINT> handleOn, handlePre;
  std::vector<UINT> only;  // record only these ids when set

 private:
  HRESULT Record(const wchar_t* phase, IPwElement* e, tagBaseArg* a, BOOL* h, const std::vector<UINT>& handle) {
    if (!only.empty() && std::find(only.begin(), only.end(), a->uMsg) == only.end()) return S_OK;
    m_log->push_back(m_tag + L":" + phase + L":" + std::to_wstring(a->uMsg) + L":" + NameOf(e));
    if (std::find(handle.begin(), handle.end(), a->uMsg) != handle.end()) *h = TRUE;
    return S_OK;
  }
  std::vector<std::wstring>* m_log;
  std::wstring m_tag;
};

class CDestroyRecorder : public TDispatchStub<IPwElementDestroyListener> {
 public:
  explicit CDestroyRecorder(std::vector<std::wstring>* log) : m_log(log) {}
  HRESULT OnPwElementDestroy(IPwElement* e) override {
    m_log->push_back(L"destroy:" + NameOf(e));
    if (onDestroy) onDestroy(e);
    return S_OK;
  }
  std::function<void(IPwElement*)> onDestroy;

 private:
  std::vector<std::wstring>* m_log;
};

template <typename T, typename... Args>
CComPtr<T> MakeStub(Args&&... args) {
  return CComPtr<T>(new T(std::forward<Args>(args)...));
}

// A list view's rows: frames 30 high named "row<index>", counted as made.
class CRowFactory : public lx::com::TComObject<CRowFactory, IPwListItemFactory> {
 public:
  HRESULT CreateItem(IPwElement* pParent, LONG nIndex, IPwElement** pp) override {
    CComPtr<IPwFrame> row;
    HRESULT hr = Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &row);
    if (FAILED(hr)) return hr;
    row->SetName((L"row" + std::to_wstring(nIndex)).c_str());
    row->SetSize(0, 30);
    hr = row->Create(pParent, nullptr);
    if (FAILED(hr)) return hr;
    ++made;
    return row->QueryInterface(__uuidof(IPwElement), reinterpret_cast<void**>(pp));
  }
  int made = 0;
};

inline RECT RectOf(IPwElement* e) {
  RECT rc{};
  e->GetRect(&rc);
  return rc;
}

}  // namespace pwtest
