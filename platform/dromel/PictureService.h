#pragma once
// The picture service of Dromel.dll: remote pictures fetched into local
// files for their requesters. One object per process, created by class id
// through the class registry (module "Dromel.dll").
//
// Here the "remote" pictures are local files: a URL names the file of its
// last path segment in the picture folder (lx::plat::SetPictureFolder), or
// the file a test gave it (SetPictureFile). A picture fetched once is kept:
// a later request answers its path at once.
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

inline constexpr CLSID CLSID_PicDownloadService = lx::com::MakeGuid("{0D0CCA30-EF82-485F-93E6-891DF7F72223}");

// Status of RequestPicData.
enum PicRequestStatus : LONG {
  PicRequest_Ready = 0,    // *pLocalPath names the file now
  PicRequest_Pending = 1,  // OnGetPicDataFinished follows on the UI thread
  PicRequest_Refused = 2,  // not an http(s) address, or refused: no callback follows
};

struct IPicDataCallback : IUnknown {
  // lResult 0 with the file's path, non-zero with an empty path on failure.
  STDMETHOD(OnGetPicDataFinished)(LONG lResult, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) = 0;
};
// Our own id: the interface is reached only through the service's requests.
LX_DECLARE_IID(IPicDataCallback, "{6A3F2C1B-94D7-4E05-8B61-0C2E7D9A5F34}");

struct IPicDownloadService : IUnknown {
  // The local path of a picture already fetched; S_FALSE and empty otherwise.
  STDMETHOD(GetCachedPicPath)(LPCWSTR pszUrl, BSTR* pLocalPath) = 0;
  // Drops the pending request of pCallback for that URL (S_FALSE when none).
  STDMETHOD(CancelPicData)(LPCWSTR pszUrl, IPicDataCallback* pCallback) = 0;
  // Requests a picture; higher nPriority answers first. *pStatus is a
  // PicRequestStatus; *pLocalPath is set only with PicRequest_Ready.
  STDMETHOD(RequestPicData)(LONG nPriority, LPCWSTR pszUrl, IPicDataCallback* pCallback, LONG* pStatus,
                            BSTR* pLocalPath, LONG lReserved1, LONG lReserved2) = 0;
  // A new priority for the pending requests of that URL.
  STDMETHOD(SetPicPriority)(LPCWSTR pszUrl, LONG nPriority) = 0;
  // Drops every pending request of pCallback; it hears nothing more.
  STDMETHOD(RemoveCallback)(IPicDataCallback* pCallback) = 0;
};
LX_DECLARE_IID(IPicDownloadService, "{EA5257DD-191A-428D-BCA9-F35A6639E5B3}");

namespace lx::plat {

// Registers the service class under "Dromel.dll" (done at load; tests call
// it again after resetting the class registry).
void RegisterPicDownloadService();
// The folder whose files the URLs name.
void SetPictureFolder(const std::wstring& folder);
// A URL answered with that file (empty: the URL fails).
void SetPictureFile(const std::wstring& url, const std::wstring& path);
// A URL the service refuses (status 2).
void SetPictureRefused(const std::wstring& url, bool refused);
// Every URL given to RequestPicData, in order.
std::vector<std::wstring> PictureRequests();
// Pending requests not yet answered.
std::size_t PendingPictureCount();
// Forgets the folder, the files, the cache, the requests and every pending
// request.
void ResetPictureService();

}  // namespace lx::plat
