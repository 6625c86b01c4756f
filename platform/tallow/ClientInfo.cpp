/*
 * Keeps small pieces of client state in one mutex-guarded object, created on first use and never
 * destroyed. Plain fields go through the Read and Write templates, which take the lock for a
 * single access; functions that touch a container or two fields together lock by hand. The mutex
 * is not recursive, so code already holding it must not call those helpers.
 */
#include "tallow/ClientInfo.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Info {
  std::mutex mutex;
  std::wstring sourceInfo;
  std::wstring videoStoreTab;
  std::wstring lastVideoStoreTab;
  int miniMode = 0;
  int menuState = 0;
  int continusPlayNum = 0;
  std::map<int, HWND> subWindows;
  HWND columnPlayTopWindow = nullptr;
  std::string userGuid;
  std::vector<int> playerSources;
  bool userCenterEmptyPage = false;
  int kboEnv = 1;
};

Info& I() {
  static Info* info = new Info;
  return *info;
}

// One field of the information, read or written under its lock.
template <typename T>
T Read(T Info::*field) {
  // The member pointer picks the field, and the value is copied out while the lock is held, so
  // strings and vectors are returned whole.
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.*field;
}
template <typename T, typename V>
void Write(T Info::*field, V value) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.*field = value;
}

}  // namespace

// Null is turned into empty text first, because a wide string cannot be assigned from a null
// pointer.
void Kiro_SetSourceInfo(LPCWSTR szSourceInfo) { Write(&Info::sourceInfo, szSourceInfo ? szSourceInfo : L""); }

CString Kiro_GetSourceInfo() { return CString(Read(&Info::sourceInfo)); }

void Kiro_SetVideoStoreTab(LPCWSTR szTab) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  const std::wstring tab = szTab ? szTab : L"";
  // Without this check, setting the same tab twice would overwrite the previous tab with the
  // current one. Setting A, B, B leaves B current and A as the last tab. Both fields change under
  // one lock, so no other setter can come between them.
  if (tab == i.videoStoreTab) return;
  i.lastVideoStoreTab = i.videoStoreTab;
  i.videoStoreTab = tab;
}

CString Kiro_GetVideoStoreTab() { return CString(Read(&Info::videoStoreTab)); }

CString Kiro_GetLastVideoStoreTab() { return CString(Read(&Info::lastVideoStoreTab)); }

int GetMiniModeGStatus() { return Read(&Info::miniMode); }

void SetXPMenuState(int nState) { Write(&Info::menuState, nState); }

void Lx_SetPlayerSubWindow(int nKind, HWND hWnd) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  // A null window removes the entry, so the map holds no null handles and a lookup that finds
  // nothing answers null.
  if (hWnd) i.subWindows[nKind] = hWnd;
  else i.subWindows.erase(nKind);
}

void Kiro_SetColumnPlayTopWindow(HWND hWnd) { Write(&Info::columnPlayTopWindow, hWnd); }

int Kiro_getcurPageContinusPlayNum() { return Read(&Info::continusPlayNum); }

int GetUserGuid(LPSTR szBuffer, int* pnSize) {
  // On unusable arguments neither the buffer nor the size is touched.
  if (!szBuffer || !pnSize || *pnSize <= 0) return 0;
  auto& i = I();
  std::lock_guard lock(i.mutex);
  // One place is kept for the terminator: with 36 characters stored and a size of 10, 9 are
  // copied, the zero goes to index 9 and the size becomes 9. A size of 1 yields just the
  // terminator. Since the size is overwritten, a caller must set it again before reusing the
  // buffer.
  int n = std::min(static_cast<int>(i.userGuid.size()), *pnSize - 1);
  std::memcpy(szBuffer, i.userGuid.data(), static_cast<std::size_t>(n));
  szBuffer[n] = 0;
  *pnSize = n;
  return n;
}

void SetLastOpenMainPlayerSource(int nSource) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.playerSources.push_back(nSource);
}

BOOL Kiro_IsUserCenterEmptyDataPage() { return Read(&Info::userCenterEmptyPage) ? TRUE : FALSE; }

int GetKboEnv() { return Read(&Info::kboEnv); }

namespace lx::plat {

std::vector<int> LastOpenMainPlayerSources() { return Read(&Info::playerSources); }

void SetUserCenterEmptyDataPage(bool shown) { Write(&Info::userCenterEmptyPage, shown); }

void SetKboEnv(int env) { Write(&Info::kboEnv, env); }

void SetMiniModeGStatus(int status) { Write(&Info::miniMode, status); }

int GetXPMenuState() { return Read(&Info::menuState); }

HWND GetColumnPlayTopWindow() { return Read(&Info::columnPlayTopWindow); }

HWND GetPlayerSubWindow(int kind) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  auto it = i.subWindows.find(kind);
  return it == i.subWindows.end() ? nullptr : it->second;
}

void SetUserGuid(const std::string& guid) { Write(&Info::userGuid, guid); }

void SetCurPageContinusPlayNum(int count) { Write(&Info::continusPlayNum, count); }

void ResetClientInfo() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.sourceInfo.clear();
  i.videoStoreTab.clear();
  i.lastVideoStoreTab.clear();
  i.miniMode = 0;
  i.menuState = 0;
  i.continusPlayNum = 0;
  i.subWindows.clear();
  i.columnPlayTopWindow = nullptr;
  i.userGuid.clear();
  i.playerSources.clear();
  i.userCenterEmptyPage = false;
  i.kboEnv = 1;
}

}  // namespace lx::plat
