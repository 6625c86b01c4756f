/*
 * Forwards game queries and operations to the download library, with a gate in front of installing
 * and opening. Pausing, resuming and the queries pass through in certification mode as well.
 */
#include "Include/GameDownloadService.h"

#include "mivodownload/GameDownloadService.h"
#include "tallow/PortingAppBusiness.h"

namespace {

// The pack test comes first, so the business singleton is consulted only in the packaged edition.
bool InCertificationMode() { return IsPortingAppPack() && PortingAppBusiness::GetInstance()->CheckCertification(); }

}  // namespace

LONG GetGameDownloadState(const CString& strGameId) { return mivodownload::GetGameDownloadState(strGameId); }
LONG GetGameInstallState(const CString& strGameId) { return mivodownload::GetGameInstallState(strGameId); }
double GetGameDownloadProgress(const CString& strGameId) { return mivodownload::GetGameDownloadProgress(strGameId); }
BOOL IsGameEntryEnabled(const CString& strGameId) { return mivodownload::IsGameEntryEnabled(strGameId); }

// A refused install is silent: the caller gets no result and has to read the state to notice.
void InstallGame(const CString& strGameId) {
  if (!InCertificationMode()) mivodownload::InstallGame(strGameId);
}

void OpenGame(const CString& strGameId) {
  if (!InCertificationMode()) mivodownload::OpenGame(strGameId);
}

void PauseGameDownload(const CString& strGameId) { mivodownload::PauseGameDownload(strGameId); }
void ResumeGameDownload(const CString& strGameId) { mivodownload::ResumeGameDownload(strGameId); }
