#pragma once
// CGeneralFileDownloadMgrEvent: sink of the download service's events
// (_IGeneralFileDownloadManagerEvents, dispatch ids 1 to 16). Every handler
// is empty; the game row overrides the ones it follows.
#include "HostEvents/MivoDispEventSink.h"
#include "mivodownload/GeneralFileDownloadManager.h"

class CGeneralFileDownloadMgrEvent : public CMivoDispEventSinkImpl<CGeneralFileDownloadMgrEvent> {
 public:
  CGeneralFileDownloadMgrEvent() : CMivoDispEventSinkImpl(DIID__IGeneralFileDownloadManagerEvents) {}
  ~CGeneralFileDownloadMgrEvent() override = default;

  virtual void OnGeneralFileDownloadStart(IDispatch* pTask) {}                  // 1
  virtual void OnGeneralFileDownloadStop(IDispatch* pTask) {}                   // 2
  virtual void OnGeneralFileDownloadComplete(IDispatch* pTask) {}               // 3
  virtual void OnGeneralFileDownloadErr(IDispatch* pTask) {}                    // 4
  virtual void OnGeneralFileEvent5() {}                                         // 5
  virtual void OnGeneralFileEvent6(BSTR bstrText) {}                            // 6
  virtual void OnGeneralFileEvent7(BSTR bstrText) {}                            // 7
  virtual void OnGeneralFileDownloadSpeed(IDispatch* pTask, LONG lSpeed) {}     // 8
  virtual void OnGeneralFileEvent9(LONG lValue) {}                              // 9
  virtual void OnGeneralFileDownloadDelete(IDispatch* pTask) {}                 // 10
  virtual void OnGeneralFileDownloadStatusChange(IDispatch* pTask) {}           // 11
  virtual void OnGeneralFileInstallStart(IDispatch* pTask) {}                   // 12
  virtual void OnGeneralFileInstallFail(IDispatch* pTask) {}                    // 13
  virtual void OnGeneralFileInstallComplete(IDispatch* pTask) {}                // 14
  virtual void OnGeneralFileUninstallComplete(IDispatch* pTask) {}              // 15
  virtual void OnGeneralFileInstalling(IDispatch* pTask) {}                     // 16

 protected:
  friend class CMivoDispEventSinkImpl<CGeneralFileDownloadMgrEvent>;
  static const MivoEventEntry* GetEventTable();
};
