#pragma once
// CFocusGuessNetworkImage: the cover picture of a binge-watching card. Asks
// the picture download manager for the file at an address, shows the default
// picture while it is missing and the file once it is on disk; an answer for
// an older address is ignored. m_bLoaded turns true with the first file and
// stays so.
#include <functional>

#include "com/ComPtr.h"
#include "CustomControls/LxImageStatic.h"
#include "ClientServices/PicDownloadMgr.h"
#include "pw/Pw.h"

class CFocusGuessNetworkImage : public IPicDownloadMgrCallback {
 public:
  using Callback = std::function<void(CFocusGuessNetworkImage*)>;
  static constexpr const wchar_t* kDefaultPicture =
      L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\defalut.svg";

  CFocusGuessNetworkImage();
  virtual ~CFocusGuessNetworkImage();
  CFocusGuessNetworkImage(const CFocusGuessNetworkImage&) = delete;
  CFocusGuessNetworkImage& operator=(const CFocusGuessNetworkImage&) = delete;

  // False without a frame (nothing changes); else whether an image is held.
  bool Init(IPwFrame* pFrame, ILxImageStatic* pImage);
  // A null address is logged and ignored; the address already set is not
  // asked again and its callback is dropped. fnCallback runs once, when the
  // download ends.
  void SetNetworkImage(BSTR* pbstrUrl, Callback fnCallback);
  // Drops the callback, lets go of the frame and takes the image out of its
  // parent.
  void Clear();

  // IPicDownloadMgrCallback
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

  const CComBSTR& GetUrl() const { return m_strUrl; }
  const CComBSTR& GetLocalPath() const { return m_strLocalPath; }

 private:
  void _SetPicture(const wchar_t* szPath);
  void _RemoveImage();

  CComPtr<IPwFrame> m_spFrame;
  CComPtr<ILxImageStatic> m_spImage;
  CPicDownloadMgr m_picDownloadMgr;
  CComBSTR m_strUrl;
  CComBSTR m_strLocalPath;

 public:
  BOOL m_bLoaded = FALSE;

 private:
  Callback m_fnCallback;
};
