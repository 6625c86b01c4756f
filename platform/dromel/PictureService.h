#pragma once
// The picture service of Dromel.dll: remote pictures fetched into local
// files for their requesters. One object per process, created by class id
// through the class registry (module "Dromel.dll").
//
// Here the "remote" pictures are local files: a URL names the file at its
// path after the host in the picture folder (lx::plat::SetPictureFolder)
// when there is one, else the file of its last path segment there, or the
// file a test gave it (SetPictureFile). With SetPictureCopies (the host's
// runs) a picture of the folder is downloaded as a copy in the service's
// cache folder (PictureCacheFolder), at the same path under it, so the
// folder is never changed by what a requester does with its download;
// otherwise, and for a test's file, the file itself is answered.
// A picture fetched once is kept: a later request answers its path at once
// while the file is there. Failures, delays and refusals are scripted per URL.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "com/FileBytes.h"
#include "com/Unknown.h"

inline constexpr CLSID CLSID_PicDownloadService = lx::com::MakeGuid("{0D0CCA30-EF82-485F-93E6-891DF7F72223}");

// Status of RequestPicture.
enum PicRequestStatus : LONG {
  PicRequest_Ready = 0,    // *pLocalPath names the file now (a record's answer follows too)
  PicRequest_Pending = 1,  // OnGetPicDataFinished follows on the UI thread
  PicRequest_Refused = 2,  // not an http(s) address, or refused: no callback follows
};

struct IPicDataCallback : IUnknown {
  // pNode is the request record given with the request (null for a request
  // made without one), so the requester knows what the picture was for; an
  // empty path on failure.
  STDMETHOD(OnGetPicDataFinished)(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) = 0;
};
LX_DECLARE_IID(IPicDataCallback, "{27EAADF3-A14F-48F8-80E8-E6971F059510}");

struct IPicDownloadService : IUnknown {
  // The local path of a picture already fetched; S_FALSE and empty otherwise.
  STDMETHOD(GetCachedPicPath)(LPCWSTR pszUrl, BSTR* pLocalPath) = 0;
  // Drops the pending requests of pCallback for that URL (S_FALSE when none).
  STDMETHOD(CancelPicData)(LPCWSTR pszUrl, IPicDataCallback* pCallback) = 0;
  // Requests a picture, for a request record (null: none) that the service
  // keeps with a reference until it is answered or dropped. *pStatus is a
  // PicRequestStatus; *pLocalPath is set only with PicRequest_Ready, which is
  // followed by an answer with the same path when a record was given.
  // nLevel orders the answers, higher first; pszHeader is an extra request
  // header (null or empty: none). Without a callback nothing is answered.
  STDMETHOD(RequestPicture)(IUnknown* pNode, LPCWSTR pszUrl, IPicDataCallback* pCallback, LONG* pStatus,
                            BSTR* pLocalPath, LONG nLevel, LPCWSTR pszHeader) = 0;
  // A new level for the pending requests of that URL.
  STDMETHOD(SetPicturePriority)(LPCWSTR pszUrl, LONG nLevel) = 0;
  // Drops every pending request of pCallback; it hears nothing more.
  STDMETHOD(CancelPictures)(IPicDataCallback* pCallback) = 0;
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
// A URL answered only after that many milliseconds of loop time (0: on
// the next turn, as every other URL).
void SetPictureDelay(const std::wstring& url, std::int64_t delayMs);
// Every URL given to RequestPicture, in order, while recording.
std::vector<std::wstring> PictureRequests();
// One request as the service saw it.
struct PictureRequestRecord {
  std::wstring url;
  long level = 0;
  std::wstring header;  // empty: none
};
std::vector<PictureRequestRecord> PictureRequestLog();
// Every SetPicturePriority call (URL, new level), in order.
std::vector<std::pair<std::wstring, long>> PicturePriorityChanges();
// Whether the two logs above keep what comes (on until switched off, and
// again after a reset); switched off, they forget what they kept.
void SetPictureRequestRecording(bool bRecording);
// Downloads of the picture folder as copies in the cache folder (off until
// asked for, and again after a reset). A file of more than maxBytes is never
// copied: its download fails.
void SetPictureCopies(bool bCopies, std::uintmax_t maxBytes = lx::kMaxFileBytes);
// Where the downloads of the picture folder are copied (made on first use,
// removed on a reset and when the process ends).
std::wstring PictureCacheFolder();
// Pending requests not yet answered.
std::size_t PendingPictureCount();
// Forgets the folder, the files, the delays, the copies and the cache (its
// folder removed), the logs and every pending request.
void ResetPictureService();

}  // namespace lx::plat
