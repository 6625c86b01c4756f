#pragma once
// The host's elements: the main dialog's window element and the frame in it
// that the video store is created in; the input and the tree dump of the
// scenario steps go through them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"

namespace lx::host {

// The host's tree dumps show each element's text and what is checked or selected.
inline const lx::testing::PwDumpOptions kHostDump{false, false, false, true};

class CHostElements {
 public:
  CHostElements() = default;
  ~CHostElements() { Teardown(); }
  CHostElements(const CHostElements&) = delete;
  CHostElements& operator=(const CHostElements&) = delete;

  // The window element over hMainDialog and, filling it, the store's frame.
  bool Build(HWND hMainDialog, std::string& error);
  // Destroys both; safe to call twice.
  void Teardown();

  IPwWindow* Window() const { return m_spWindow; }
  IPwFrame* StoreFrame() const { return m_spStoreFrame; }
  // The user center's own frame over the store's, made hidden on first use
  // (the tree holds it only once a scenario asks for it); null when it
  // cannot be made.
  IPwFrame* UserCenterFrame();
  // Shows the user center's frame in place of the store's, or the other
  // way round.
  void ShowUserCenter(bool bShow);
  // The store frame's rectangle in the main dialog (all zero without one).
  RECT StoreRect() const;

  // The element at a path of names below the window, or below another
  // window whose element has the path's first name; null when absent. An
  // element found below the window is answered again without a walk while
  // no tree gained, lost or renamed an element since (a walk of the tree
  // before it would cost what the page holds).
  CComPtr<IPwElement> Find(const std::vector<std::string>& path) const;
  // How many lookups of Find walked the tree, and how many were answered
  // from what an earlier one found.
  std::uint64_t FindWalks() const { return m_nFindWalks; }
  std::uint64_t FindKept() const { return m_nFindKept; }
  std::vector<std::string> TreeLines() const;

 private:
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spStoreFrame;
  CComPtr<IPwFrame> m_spUserCenterFrame;

  mutable std::unordered_map<std::wstring, CComPtr<IPwElement>> m_found;
  mutable std::uint64_t m_nShapeEpoch = 0;  // the shape the found ones were found in
  mutable std::uint64_t m_nFindWalks = 0, m_nFindKept = 0;
};

}  // namespace lx::host
