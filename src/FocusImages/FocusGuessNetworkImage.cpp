/*
 * Keeps one image control in step with one picture address. SetNetworkImage stores the address and
 * requests the picture, and the download manager answers through OnPicDownloadFinished, which
 * matches the answer against the stored address. Both paths end in _SetPicture, which does nothing
 * until Init has supplied an image.
 */
#include "FocusImages/FocusGuessNetworkImage.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <string_view>

#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"

namespace {

std::wstring_view View(BSTR b) { return lx::com::BstrView(b); }

}  // namespace

CFocusGuessNetworkImage::CFocusGuessNetworkImage() : m_picDownloadMgr(this) {}

CFocusGuessNetworkImage::~CFocusGuessNetworkImage() {
  m_fnCallback = nullptr;
  m_spFrame.Release();
  _RemoveImage();
}

bool CFocusGuessNetworkImage::Init(IPwFrame* pFrame, ILxImageStatic* pImage) {
  if (!pFrame) return false;
  if (m_spFrame != pFrame) m_spFrame = pFrame;
  if (m_spImage != pImage) m_spImage = pImage;
  return m_spImage != nullptr;
}

void CFocusGuessNetworkImage::SetNetworkImage(BSTR* pbstrUrl, Callback fnCallback) {
  static const wchar_t* kFn = L"CFocusGuessNetworkImage::SetNetworkImage";
  if (!pbstrUrl || !*pbstrUrl) {
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/FocusGuessNetworkImage", __LINE__,
                         kFn, fmt::format(L"[{}]{}", kFn, L"url is empty").c_str());
    return;
  }
  // Returning here leaves the callback of the earlier request in place, so that one still runs
  // when its download ends.
  if (View(*pbstrUrl) == View(m_strUrl)) return;
  m_fnCallback = std::move(fnCallback);
  m_strUrl = CComBSTR(std::wstring(View(*pbstrUrl)));
  if (View(*pbstrUrl).empty()) {
    _SetPicture(L"");
    return;
  }
  // State_Ready skips the placeholder, so the picture now shown is not replaced by the default
  // one.
  const int nState = m_picDownloadMgr.RequestPic(m_strUrl, CComBSTR(L""), CComBSTR(L""));
  if (nState != CPicDownloadMgr::State_Ready) _SetPicture(kDefaultPicture);
}

void CFocusGuessNetworkImage::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  if (!pMgr) return;
  if (View(pMgr->GetPicUrl()) != View(m_strUrl)) return;
  m_strLocalPath = pMgr->GetLocalPicPath();
  if (!View(m_strLocalPath).empty()) {
    m_bLoaded = TRUE;
    _SetPicture(m_strLocalPath.m_str);
  } else {
    _SetPicture(kDefaultPicture);
  }
  // The callback is moved out and the member cleared before the call, so a callback that calls
  // SetNetworkImage can store a new one without it being wiped afterwards.
  Callback fn = std::move(m_fnCallback);
  m_fnCallback = nullptr;
  if (fn) fn(this);
}

void CFocusGuessNetworkImage::Clear() {
  m_fnCallback = nullptr;
  m_spFrame.Release();
  _RemoveImage();
}

void CFocusGuessNetworkImage::_SetPicture(const wchar_t* szPath) {
  if (!m_spImage) return;
  CComBSTR bstrNow;
  m_spImage->GetSource(&bstrNow);
  // The same picture is not set again.
  if (View(bstrNow) == std::wstring_view(szPath ? szPath : L"")) return;
  m_spImage->SetSource(CComBSTR(szPath));
}

// Detaches the image from its parent but keeps m_spImage, so a later call looks the parent up
// again and does nothing when there is none.
void CFocusGuessNetworkImage::_RemoveImage() {
  if (!m_spImage) return;
  CComQIPtr<IPwElement> spImage(m_spImage);
  CComPtr<IPwElement> spParent;
  if (spImage && SUCCEEDED(spImage->GetParent(&spParent)) && spParent) spParent->RemoveChild(spImage);
}
