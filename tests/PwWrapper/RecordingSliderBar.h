// The plug-in's slider element as tests of its callers need it: a custom
// control that records the progress and inset calls it is given, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PwCustomControl.h"
#include "PwWrapper/IRkSliderBar.h"

namespace lx::testing {

class CRecordingSliderBar : public TPwCustomControl<CRecordingSliderBar, IRkSliderBar> {
 public:
  // Every call of every slider made since the last clear ("progress 250").
  static std::vector<std::wstring>& Calls() {
    static std::vector<std::wstring> calls;
    return calls;
  }

  HRESULT SetProgress(LONG n) override { return Note(L"progress " + std::to_wstring(n)); }
  HRESULT SetBufferProgress(LONG n) override { return Note(L"buffer " + std::to_wstring(n)); }
  HRESULT SetTotalProgress(LONG n) override { return Note(L"total " + std::to_wstring(n)); }
  HRESULT SetBarInsets(LONG a, LONG b, LONG c, LONG d) override {
    return Note(L"insets " + std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) + L"," +
                std::to_wstring(d));
  }
  // The callers under test do not reach these.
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
  static HRESULT Note(std::wstring s) {
    Calls().push_back(std::move(s));
    return S_OK;
  }
};

}  // namespace lx::testing
