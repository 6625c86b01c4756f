#pragma once
// Test doubles and the fixture of the video store tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "pavise/SetupShell.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/testing/PlatformFixture.h"
#include "Public/VideoStoreInterface.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "tallow/Config.h"

namespace lx::testing {

// An element that is not a frame: it answers IUnknown, IDispatch and
// IPwElement, nothing else, and does nothing.
class CNotAFrameElement : public IPwElement {
 public:
  // Clears the out pointer before looking at riid, so a refused query leaves null and not an old
  // value. A query for IPwFrame ends in E_NOINTERFACE, which makes a CComQIPtr<IPwFrame> built
  // from this element null.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(IDispatch) && riid != __uuidof(IPwElement))
      return E_NOINTERFACE;
    *ppv = static_cast<IPwElement*>(this);
    return S_OK;
  }
  // Counts are constant and Release deletes nothing. The object can live on the stack or as a
  // member, but it must outlast the pointers that refer to it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // From here on each method fails and leaves its out parameters untouched. A caller that ignores
  // the HRESULT goes on with the value it initialised itself, so code under test has to start from
  // sensible defaults.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override { return E_NOTIMPL; }
  HRESULT Destroy() override { return E_NOTIMPL; }
  HRESULT Teardown() override { return E_NOTIMPL; }
  HRESULT AddChild(IPwElement* pChild, LONG nPos) override { return E_NOTIMPL; }
  HRESULT RemoveChild(IPwElement* pChild) override { return E_NOTIMPL; }
  HRESULT GetParent(IPwElement** ppParent) override { return E_NOTIMPL; }
  HRESULT GetChildCount(LONG* pnCount) override { return E_NOTIMPL; }
  HRESULT GetChildAt(LONG nIndex, IPwElement** ppChild) override { return E_NOTIMPL; }
  HRESULT FindChild(LPCWSTR pszName, IPwElement** ppChild) override { return E_NOTIMPL; }
  HRESULT SetName(LPCWSTR pszName) override { return E_NOTIMPL; }
  HRESULT GetName(BSTR* pName) override { return E_NOTIMPL; }
  HRESULT GetKind(CLSID* pKind) override { return E_NOTIMPL; }
  HRESULT SetOuterElement(IPwElement* pOuter) override { return E_NOTIMPL; }
  HRESULT GetOuterElement(IPwElement** ppOuter) override { return E_NOTIMPL; }
  HRESULT LoadProperties(IRkData* pProps) override { return E_NOTIMPL; }
  HRESULT SetProperties(IRkData* pProps) override { return E_NOTIMPL; }
  HRESULT GetProperties(IRkData** ppProps) override { return E_NOTIMPL; }
  HRESULT SetHidden(BOOL bHidden) override { return E_NOTIMPL; }
  HRESULT GetHidden(BOOL* pbHidden) override { return E_NOTIMPL; }
  HRESULT GetVisible(BOOL* pbVisible) override { return E_NOTIMPL; }
  HRESULT Show(int nCmdShow) override { return E_NOTIMPL; }
  HRESULT SetEnabled(BOOL bEnabled) override { return E_NOTIMPL; }
  HRESULT GetEnabled(BOOL* pbEnabled) override { return E_NOTIMPL; }
  HRESULT SetPos(LONG x, LONG y) override { return E_NOTIMPL; }
  HRESULT GetPos(POINT* pPos) override { return E_NOTIMPL; }
  HRESULT SetSize(LONG cx, LONG cy) override { return E_NOTIMPL; }
  HRESULT GetSize(SIZE* pSize) override { return E_NOTIMPL; }
  HRESULT SetSizePair(LONG cx, LONG cy) override { return E_NOTIMPL; }
  HRESULT GetSizePair(SIZE* pSize) override { return E_NOTIMPL; }
  HRESULT SetMargin(LONG left, LONG top, LONG right, LONG bottom) override { return E_NOTIMPL; }
  HRESULT GetMargin(RECT* pMargin) override { return E_NOTIMPL; }
  HRESULT SetAnchor(LPCWSTR pszAnchor) override { return E_NOTIMPL; }
  HRESULT GetAnchor(BSTR* pAnchor) override { return E_NOTIMPL; }
  HRESULT GetRect(RECT* pRect) override { return E_NOTIMPL; }
  HRESULT GetWindowRect(RECT* pRect) override { return E_NOTIMPL; }
  HRESULT GetScreenRect(RECT* pRect) override { return E_NOTIMPL; }
  HRESULT GetHostWindow(HWND* phWnd) override { return E_NOTIMPL; }
  HRESULT SetAlpha(LONG nAlpha) override { return E_NOTIMPL; }
  HRESULT GetAlpha(LONG* pnAlpha) override { return E_NOTIMPL; }
  HRESULT SetCursor(LPCWSTR pszCursor) override { return E_NOTIMPL; }
  HRESULT GetCursor(BSTR* pCursor) override { return E_NOTIMPL; }
  HRESULT SetToolTip(LPCWSTR pszText) override { return E_NOTIMPL; }
  HRESULT GetToolTip(BSTR* pText) override { return E_NOTIMPL; }
  HRESULT SetStyle(LPCWSTR pszStyle) override { return E_NOTIMPL; }
  HRESULT GetStyle(BSTR* pStyle) override { return E_NOTIMPL; }
  HRESULT SetBackground(IUnknown* pBrush) override { return E_NOTIMPL; }
  HRESULT GetBackground(IUnknown** ppBrush) override { return E_NOTIMPL; }
  HRESULT SetLayer(LONG nLayer) override { return E_NOTIMPL; }
  HRESULT GetLayer(LONG* pnLayer) override { return E_NOTIMPL; }
  HRESULT Redraw() override { return E_NOTIMPL; }
  HRESULT Invalidate(LONG nFlags) override { return E_NOTIMPL; }
  HRESULT BeginUpdate() override { return E_NOTIMPL; }
  HRESULT EndUpdate() override { return E_NOTIMPL; }
  HRESULT IsUpdating(BOOL* pbUpdating) override { return E_NOTIMPL; }
  HRESULT SetSlot(LONG nSlot, const PwSlotValue& value) override { return E_NOTIMPL; }
  HRESULT GetSlot(LONG nSlot, PwSlotValue* pValue) override { return E_NOTIMPL; }
  // The listener is not kept, so it gets no notice when this element goes away.
  HRESULT AddDestroyListener(IPwElementDestroyListener* pListener) override { return E_NOTIMPL; }
  HRESULT RemoveDestroyListener(IPwElementDestroyListener* pListener) override { return E_NOTIMPL; }
};

// A host callback that records nothing and answers 0.
class CQuietHostCallback : public IVideoStoreHostCallBack {
 public:
  // Column play is refused by default; a test that needs a playing column overrides this, as
  // TrailerHostDouble does.
  BOOL CanColumnPlay() override { return FALSE; }
  void OnChannelListPageOpened() override {}
  void OnChannelListPageOpening() override {}
  // FALSE means the command was not taken, which leaves opening it to the plug-in.
  BOOL OpenCommand(LPCWSTR) override { return FALSE; }
  void UpdateFollowList() override {}
  BOOL IsFollowed(LPCWSTR) override { return FALSE; }
  BOOL IsColumnPlayBlocked() override { return FALSE; }
  void GetPlayerLimitRect(RECT* pRect) override {
    // Writes an empty rectangle instead of leaving the caller's untouched, so the result is 0, 0,
    // 0, 0 and not stale data.
    if (pRect) *pRect = RECT{};
  }
  void OnLiveListRowsArrived() override {}
  void SetFollowAfterLogin(int, LPCWSTR) override {}
  void Reserved11() override {}
  void Reserved12() override {}
  int QueryNoticeFirst() override { return 0; }
  void SendPlayerNotice() override {}
  int QueryNoticeSecond() override { return 0; }
  BOOL IsCurTabSelectable() override { return FALSE; }
  void Reserved17() override {}
  void Reserved18() override {}
  void Reserved19() override {}
  void OnCurTabNotSelected() override {}
  void OnPageNotify(int) override {}
  void OnTabListLoaded(int) override {}
};

// A host callback that records every command it is asked to open and takes
// none, so the plug-in's own opener runs next.
class CCommandRecordingHost : public CQuietHostCallback {
 public:
  std::vector<std::wstring> opened;
  BOOL OpenCommand(LPCWSTR sz) override {
    // A null command is recorded as an empty string: it still counts as one request, and a wstring
    // is not built from a null pointer.
    opened.push_back(sz ? sz : L"");
    return FALSE;
  }
};

// The platform with the host's main dialog, a window element bound to it and
// a frame "HostFrame" filling it: the parent the host hands to Create.
class VideoStoreFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    // Comes first because the configuration and the main dialog used below belong to the platform.
    PlatformFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    // Each ASSERT ends SetUp on failure; the test body is then skipped, but TearDown still runs.
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->BindNativeWindow(m_hMainDialog)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spHostFrame.p)));
    ASSERT_TRUE(SUCCEEDED(m_spHostFrame->Create(m_spWindow, nullptr)));
    m_spHostFrame->SetName(L"HostFrame");
    // Anchoring both corners ties the frame's size to the window's, so a test resizes the window
    // and the frame follows.
    m_spHostFrame->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    // Taken after the window and frame are made and before any store. With a baseline of 2, a
    // count of 5 means three elements belong to the store; once it is destroyed the count should
    // be back at 2.
    m_nBaseElements = lx::plat::PwLiveElementCount();
  }
  void TearDown() override {
    // Undoes what a test that marked the module absent left behind, so the next one finds it
    // again; it runs whether or not the test did so.
    lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, false);
    // Destroyed while both pointers are still held, then released before the platform goes down.
    // The check covers a SetUp that failed before the window was made.
    if (m_spWindow) m_spWindow->Destroy();
    m_spHostFrame.Release();
    m_spWindow.Release();
    PlatformFixture::TearDown();
    // The hot-spots managers the pages borrowed go with the test, once
    // nothing queued can reach them.
    CHotSpotsPlayerInstanceManager::GetInstance()->ResetForTests();
  }

  // Child elements of the host frame.
  LONG HostChildCount() const {
    // Stays 0 when the call fails, since the HRESULT is not looked at.
    LONG n = 0;
    m_spHostFrame->GetChildCount(&n);
    return n;
  }
  // Returns whole log lines in the order written, so a test can check how far a panel's creation
  // got.
  std::vector<std::wstring> StageLines() const {
    std::vector<std::wstring> out;
    for (const auto& line : m_log.Lines())
      if (line.text.rfind(L"[CVideoStorePanel::Create]stage", 0) == 0) out.push_back(line.text);
    return out;
  }

  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spHostFrame;
  // Elements alive besides the store: the window and the host frame.
  long m_nBaseElements = 0;
};

// A store that lets every page go and does nothing else.
class CStoreCallbackDouble : public IVideoStoreCallBack {
 public:
  // TRUE lets the page be destroyed; the double keeps no record of which page asked.
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
};

}  // namespace lx::testing
