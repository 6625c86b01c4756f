#pragma once
// CPicDownloadMgr: fetches one remote picture for one requester through the
// picture service of Dromel.dll, falls back to a backup URL, answers a
// repeated request for the same URL from what it has, and asks again when
// the network comes back after a failure. The requester is told
// synchronously, from inside the operation that changed the state, so it may
// hear the answer before its own RequestPic returned.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "dromel/PictureService.h"
#include "tallow/MivoCommand.h"
#include "HostEvents/MivoCommandEvent.h"
#include "InternalInclude/UnknownEventImpl.h"

class CPicDownloadMgr;

class IPicDownloadMgrCallback {
 public:
  // Read GetLocalPicPath (empty: failed) and, to check that the answer
  // still belongs to the current item, GetPicUrl.
  virtual void OnPicDownloadFinished(CPicDownloadMgr* pMgr) = 0;

 protected:
  ~IPicDownloadMgrCallback() = default;
};

// The process-wide picture service with one added reference; null (and
// tried again next time) when it cannot be made.
CComPtr<IPicDownloadService> GetPicDownloadService();

class CPicDownloadMgr : public IUnknownEventImpl<IPicDataCallback>, public CMivoCommandEvent {
 public:
  enum State { State_None = 0, State_Pending = 1, State_Ready = 2, State_Failed = 3 };

  explicit CPicDownloadMgr(IPicDownloadMgrCallback* pCallback);
  ~CPicDownloadMgr() override;
  CPicDownloadMgr(const CPicDownloadMgr&) = delete;
  CPicDownloadMgr& operator=(const CPicDownloadMgr&) = delete;

  // The state after the call. bstrDefaultPic names the requester's own
  // placeholder and is not used here.
  int RequestPic(CComBSTR bstrUrl, CComBSTR bstrBackupUrl, CComBSTR bstrDefaultPic);
  CComBSTR GetLocalPicPath() const;
  CComBSTR GetPicUrl() const;
  int GetState() const { return m_nState; }

  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;

 private:
  void _Request(CComBSTR bstrUrl);
  void _Notify();

  CComPtr<IPicDownloadService> m_spService;
  CComPtr<IMivoCommand> m_spCommand;
  IPicDownloadMgrCallback* m_pCallback;
  CComBSTR m_bstrUrl;
  CComBSTR m_bstrBackupUrl;
  CComBSTR m_bstrLocalPath;
  int m_nState = State_None;
};
