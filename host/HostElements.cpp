/*
 * Keeps the window element laid over the main dialog, with the store's frame and the user center's
 * frame created under it. Build makes the window and the store's frame and publishes them only
 * once both exist; the user center's frame comes later, on demand, and showing it hides the
 * store's. Find answers path lookups from a cache that holds for one shape epoch of the element
 * trees.
 */
#include "HostElements.h"

#include <sstream>

#include "com/Text.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"

namespace lx::host {

bool CHostElements::Build(HWND hMainDialog, std::string& error) {
  Teardown();
  CComPtr<IPwWindow> spWindow;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spWindow)) || !spWindow ||
      FAILED(spWindow->BindNativeWindow(hMainDialog))) {
    error = "cannot make the main dialog's window element";
    return false;
  }
  spWindow->SetName(L"MainDialog");
  CComPtr<IPwFrame> spFrame;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spFrame)) || !spFrame ||
      FAILED(spFrame->Create(spWindow, nullptr))) {
    // Teardown cannot reach this window, as m_spWindow is not set yet, so it is destroyed here.
    spWindow->Destroy();
    error = "cannot make the video store's frame";
    return false;
  }
  spFrame->SetName(L"VideoStoreFrame");
  spFrame->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  m_spWindow = spWindow;
  m_spStoreFrame = spFrame;
  return true;
}

IPwFrame* CHostElements::UserCenterFrame() {
  // A frame made earlier is returned again; without a built window there is no parent for one, so
  // the answer is null.
  if (m_spUserCenterFrame || !m_spWindow) return m_spUserCenterFrame;
  CComPtr<IPwFrame> spFrame;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spFrame)) || !spFrame ||
      FAILED(spFrame->Create(m_spWindow, nullptr)))
    return nullptr;
  spFrame->SetName(L"UserCenterFrame");
  spFrame->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  spFrame->SetHidden(TRUE);
  m_spUserCenterFrame = spFrame;
  return m_spUserCenterFrame;
}

void CHostElements::ShowUserCenter(bool bShow) {
  // Until the user center's frame exists nothing is swapped, so the store's frame is not hidden
  // with nothing in its place.
  if (!m_spUserCenterFrame) return;
  m_spUserCenterFrame->SetHidden(bShow ? FALSE : TRUE);
  if (m_spStoreFrame) m_spStoreFrame->SetHidden(bShow ? TRUE : FALSE);
}

void CHostElements::Teardown() {
  // The cached elements go first, so the map holds none of them once the window is destroyed.
  m_found.clear();
  m_spUserCenterFrame = nullptr;
  if (m_spWindow) m_spWindow->Destroy();
  m_spStoreFrame = nullptr;
  m_spWindow = nullptr;
}

RECT CHostElements::StoreRect() const {
  RECT rc{};
  if (m_spStoreFrame) m_spStoreFrame->GetWindowRect(&rc);
  return rc;
}

CComPtr<IPwElement> CHostElements::Find(const std::vector<std::string>& path) const {
  if (!m_spWindow || path.empty()) return nullptr;
  std::wstring joined;
  for (const auto& name : path) joined += (joined.empty() ? L"" : L"/") + lx::Utf8ToWide(name);
  // A changed epoch empties the whole cache, since a kept path may now lead elsewhere; only an
  // unchanged one allows a kept answer.
  if (const std::uint64_t nEpoch = lx::plat::PwShapeEpoch(); nEpoch != m_nShapeEpoch) {
    m_found.clear();
    m_nShapeEpoch = nEpoch;
  } else if (auto it = m_found.find(joined); it != m_found.end()) {
    ++m_nFindKept;
    return it->second;
  }
  ++m_nFindWalks;
  CComPtr<IPwElement> spFound = lx::testing::FindByPath(m_spWindow, joined);
  // Only hits below the main window are kept: a miss is walked again next time, and so is an
  // element of another window.
  if (spFound) m_found[joined] = spFound;
  if (spFound || path.size() < 2) return spFound;
  // A window of its own (an inline player's control window): the first name
  // is the window's, the rest a path inside it.
  std::wstring rest;
  for (std::size_t i = 1; i < path.size(); ++i) rest += (rest.empty() ? L"" : L"/") + lx::Utf8ToWide(path[i]);
  for (HWND hWnd : lx::plat::LiveWindows()) {
    CComPtr<IPwElement> spWindow = lx::plat::PwWindowOfNative(hWnd);
    if (!spWindow || spWindow == m_spWindow.p) continue;
    CComBSTR bstrName;
    spWindow->GetName(&bstrName);
    if (bstrName.str() != lx::Utf8ToWide(path[0])) continue;
    if (CComPtr<IPwElement> sp = lx::testing::FindByPath(spWindow, rest)) return sp;
  }
  return nullptr;
}

std::vector<std::string> CHostElements::TreeLines() const {
  std::vector<std::string> lines;
  if (!m_spWindow) return lines;
  std::istringstream in(lx::testing::DumpTreeUtf8(m_spWindow, kHostDump));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lx::host
