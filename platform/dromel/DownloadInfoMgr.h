#pragma once
// The download-information manager of the data-manager module: answers
// whether a video may be downloaded. Reached through the module's export
// "GetDownloadInfoMgr"; not reference counted.
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Types.h"

struct IDownInfoMgrCallback {
  virtual void OnGetDownInfo(LONG requestId, BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) = 0;
  virtual void OnDownInfoNotify2(BSTR* columnId, BSTR* cid, BSTR* vid, LONG value) = 0;
  virtual void OnDownInfoNotify3(LONG value, void* shared) = 0;

 protected:
  ~IDownInfoMgrCallback() = default;
};

struct IDownloadInfoMgr {
  // Returns the id of the request; the answer comes through the callback.
  virtual LONG RequestDownInfo(IDownInfoMgrCallback* callback, BSTR* columnId, BSTR* cid, BSTR* vid) = 0;
  virtual void RemoveCallback(IDownInfoMgrCallback* callback) = 0;

 protected:
  ~IDownloadInfoMgr() = default;
};

using PFN_GetDownloadInfoMgr = IDownloadInfoMgr* (*)();
extern "C" IDownloadInfoMgr* GetDownloadInfoMgr();

namespace lx::plat {

struct DownInfoRequest {
  LONG id;
  IDownInfoMgrCallback* callback;
  std::wstring columnId, cid, vid;
};

// Requests not yet answered, oldest first.
std::vector<DownInfoRequest> PendingDownInfoRequests();
// Answers one request through its callback, on the calling thread; false
// when the id is unknown or its callback was removed.
bool AnswerDownInfoRequest(LONG id, LONG right, const std::wstring& message);
void ResetDownloadInfoMgr();

}  // namespace lx::plat
