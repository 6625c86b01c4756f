#pragma once
// Small client states kept by the host: the source of the next play, the
// current video-store tab, the player's mini mode, the page's continuous play count, the menu state, player
// sub-windows and the user GUID. Each answers what was last set.
#include <string>
#include <vector>

#include "com/String.h"
#include "win/Windows.h"

void Kiro_SetSourceInfo(LPCWSTR szSourceInfo);
CString Kiro_GetSourceInfo();
void Kiro_SetVideoStoreTab(LPCWSTR szTab);
CString Kiro_GetVideoStoreTab();
// The tab that was current before the current one (setting the current
// tab again changes nothing).
CString Kiro_GetLastVideoStoreTab();
// 1 while the player runs in mini mode, else 0.
int GetMiniModeGStatus();
void SetXPMenuState(int nState);
void Lx_SetPlayerSubWindow(int nKind, HWND hWnd);
// The inline player's control window that holds the focus (null: none).
void Kiro_SetColumnPlayTopWindow(HWND hWnd);
// How many videos the current page has played one after another.
int Kiro_getcurPageContinusPlayNum();
// Copies the user GUID (at most *pnSize - 1 characters and a terminator),
// sets *pnSize to the number of characters copied and answers it.
int GetUserGuid(LPSTR szBuffer, int* pnSize);
// Where the next main-player play comes from (1 a channel page, 14 "kvt").
void SetLastOpenMainPlayerSource(int nSource);
// Nonzero while the user center shows one of its empty-data pages.
BOOL Kiro_IsUserCenterEmptyDataPage();
// The server environment: nonzero for production, 0 for the test servers.
int GetKboEnv();

namespace lx::plat {

void SetMiniModeGStatus(int status);
int GetXPMenuState();
HWND GetPlayerSubWindow(int kind);
HWND GetColumnPlayTopWindow();
void SetUserGuid(const std::string& guid);
void SetCurPageContinusPlayNum(int count);
// Every source given to SetLastOpenMainPlayerSource, in order.
std::vector<int> LastOpenMainPlayerSources();
void SetUserCenterEmptyDataPage(bool shown);
// What GetKboEnv answers (1, production, by default).
void SetKboEnv(int env);
// Empties every state above.
void ResetClientInfo();

}  // namespace lx::plat
