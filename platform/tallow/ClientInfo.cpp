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

}  // namespace

void Kiro_SetSourceInfo(LPCWSTR szSourceInfo) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.sourceInfo = szSourceInfo ? szSourceInfo : L"";
}

CString Kiro_GetSourceInfo() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return CString(i.sourceInfo);
}

void Kiro_SetVideoStoreTab(LPCWSTR szTab) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.videoStoreTab = szTab ? szTab : L"";
}

CString Kiro_GetVideoStoreTab() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return CString(i.videoStoreTab);
}

int GetMiniModeGStatus() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.miniMode;
}

void SetXPMenuState(int nState) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.menuState = nState;
}

void Lx_SetPlayerSubWindow(int nKind, HWND hWnd) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  if (hWnd) i.subWindows[nKind] = hWnd;
  else i.subWindows.erase(nKind);
}

void Kiro_SetColumnPlayTopWindow(HWND hWnd) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.columnPlayTopWindow = hWnd;
}

int Kiro_getcurPageContinusPlayNum() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.continusPlayNum;
}

int GetUserGuid(LPSTR szBuffer, int nSize) {
  if (!szBuffer || nSize <= 0) return 0;
  auto& i = I();
  std::lock_guard lock(i.mutex);
  int n = std::min(static_cast<int>(i.userGuid.size()), nSize - 1);
  std::memcpy(szBuffer, i.userGuid.data(), static_cast<std::size_t>(n));
  szBuffer[n] = 0;
  return n;
}

void SetLastOpenMainPlayerSource(int nSource) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.playerSources.push_back(nSource);
}

BOOL Kiro_IsUserCenterEmptyDataPage() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.userCenterEmptyPage ? TRUE : FALSE;
}

int GetKboEnv() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.kboEnv;
}

namespace lx::plat {

std::vector<int> LastOpenMainPlayerSources() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.playerSources;
}

void SetUserCenterEmptyDataPage(bool shown) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.userCenterEmptyPage = shown;
}

void SetKboEnv(int env) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.kboEnv = env;
}

void SetMiniModeGStatus(int status) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.miniMode = status;
}

int GetXPMenuState() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.menuState;
}

HWND GetColumnPlayTopWindow() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  return i.columnPlayTopWindow;
}

HWND GetPlayerSubWindow(int kind) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  auto it = i.subWindows.find(kind);
  return it == i.subWindows.end() ? nullptr : it->second;
}

void SetUserGuid(const std::string& guid) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.userGuid = guid;
}

void SetCurPageContinusPlayNum(int count) {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.continusPlayNum = count;
}

void ResetClientInfo() {
  auto& i = I();
  std::lock_guard lock(i.mutex);
  i.sourceInfo.clear();
  i.videoStoreTab.clear();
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
