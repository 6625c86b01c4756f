#pragma once
// What the live-list tests share: local time pinned to one zone, item lists
// made from JSON and a picture service that records what it is asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "dromel/PictureService.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::testing {

// Rows 40 high for a list view, m_nWidth wide (0: the list's width); with
// m_bBlankPanel each holds a "BlankPanel" of the row's size.
class ListRowFactory : public lx::com::TComObject<ListRowFactory, IPwListItemFactory> {
 public:
  HRESULT CreateItem(IPwElement* pParent, LONG, IPwElement** pp) override {
    CComPtr<IPwFrame> row;
    HRESULT hr = Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &row);
    if (FAILED(hr)) return hr;
    row->SetSize(m_nWidth, 40);
    if (FAILED(hr = row->Create(pParent, nullptr))) return hr;
    if (m_bBlankPanel) {
      CComPtr<IPwControl> panel;
      if (FAILED(hr = Util::Pw::CreateObject(__uuidof(IPwControl), __uuidof(IPwControl), &panel))) return hr;
      panel->SetSize(m_nWidth, 40);
      if (FAILED(hr = panel->Create(row, nullptr))) return hr;
      panel->SetName(L"BlankPanel");
    }
    return row->QueryInterface(__uuidof(IPwElement), reinterpret_cast<void**>(pp));
  }
  LONG m_nWidth = 0;
  bool m_bBlankPanel = false;
};

// Local time in UTC+8 without daylight saving, whatever the machine's zone.
class PinnedZone {
 public:
  PinnedZone() {
    if (const char* p = std::getenv("TZ")) m_old = p;
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
  }
  ~PinnedZone() {
    if (m_old)
      ::setenv("TZ", m_old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> m_old;
};

// A record from JSON ("@items" lists its children).
inline CComPtr<IRkData> RecordOf(const std::string& json) {
  CComPtr<IRkData> sp;
  std::string error;
  EXPECT_EQ(lx::plat::ParseRkDataJson(json, &sp, &error), S_OK) << error << "\n" << json;
  return sp;
}

class RecordingPicService : public lx::com::TComObject<RecordingPicService, IPicDownloadService> {
 public:
  std::vector<std::wstring> m_urls;
  std::vector<bool> m_withCallback;
  std::vector<bool> m_withNode;
  // The references held on the service while each request runs.
  std::vector<ULONG> m_refsAtRequest;

  STDMETHOD(GetCachedPicPath)(LPCWSTR, BSTR* pLocalPath) override {
    if (pLocalPath) *pLocalPath = nullptr;
    return S_FALSE;
  }
  STDMETHOD(CancelPicData)(LPCWSTR, IPicDataCallback*) override { return S_FALSE; }
  STDMETHOD(RequestPicture)(IUnknown* pNode, LPCWSTR pszUrl, IPicDataCallback* pCallback, LONG* pStatus,
                            BSTR* pLocalPath, LONG, LPCWSTR) override {
    m_urls.emplace_back(pszUrl ? pszUrl : L"");
    m_withCallback.push_back(pCallback != nullptr);
    m_withNode.push_back(pNode != nullptr);
    m_refsAtRequest.push_back(DebugRefCount());
    if (pStatus) *pStatus = PicRequest_Ready;
    // The caller owns the path it is given.
    if (pLocalPath) *pLocalPath = SysAllocString(L"/tmp/pic.png");
    return S_OK;
  }
  STDMETHOD(SetPicturePriority)(LPCWSTR, LONG) override { return S_OK; }
  STDMETHOD(CancelPictures)(IPicDataCallback*) override { return S_OK; }
};

class LiveFixture : public lx::plat::testing::PlatformFixture {
 protected:
  PinnedZone m_zone;
};

}  // namespace lx::testing
