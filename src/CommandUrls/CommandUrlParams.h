/*
 * Declares the record that a parsed command is written to, and the parser's entry point. The
 * parser works on the record in place, so one record can take several commands in turn: a play
 * command resets it first, others lay their values over what is there. The string function holder
 * is separate and has static state shared by its users.
 */
#pragma once
// The flat record of one client command URL ("mivo://...") and its parser.
#include "com/String.h"
#include "com/Types.h"
#include "win/Modules.h"

// Filled when a play command carries an image key. m_bComplete is 1 only if both the name and the
// image address are non-empty; the prefix is the command text before the first of the two keys.
struct CommandUrlImagePair {
  BOOL m_bComplete = 0;
  CString m_strPrefix;
  CString m_strName;
  CString m_strImgUrl;
};

struct CommandUrlParams {
  CommandUrlParams();
  ~CommandUrlParams() = default;
  void Reset();

  const CString& GetTraceId() const { return m_strTraceId; }
  const CString& GetSceneId() const { return m_strSceneId; }

  CString m_strPid;
  CString m_strSid;
  CString m_strChid;
  CString m_strTvid;
  CString m_strFile;
  // 0 when the command's value is not a number or is too large.
  DWORD m_dwUin = 0;
  CString m_strMinVersion;
  CString m_strVid;
  CString m_strCid;
  CString m_strTopId;
  CString m_strTraceId;
  CString m_strSceneId;
  int m_nAudio = -1;
  int m_nVFormat = 0;
  int m_nPrevFormat = 0;
  // What to open: 1 for a pid, 8 for a video id, 9 for a cover id, 10 for a local file, 0 for
  // nothing recognised.
  int m_nOpenType = 0;
  CString m_strIeParam;
  UINT m_nActive = 0;
  UINT m_nLogin = 0;
  UINT m_nSilentLogout = 0;
  UINT m_nChangeAccount = 0;
  UINT m_nLogout = 0;
  UINT m_nShowGetVipTips = 0;
  UINT m_nShowVipPromotionDlg = 0;
  UINT m_nTips = 1;
  // The default is the largest value, so a command's showsetting=0 can be told from one that
  // doesn't give it.
  UINT m_nShowSetting = 0xFFFFFFFFu;
  CString m_strOpenLocal;
  CString m_strDefn;
  UINT m_nCommand = 0;
  int m_nStart = -1;
  int m_nPay = 0;
  int m_nSkipAD = 0;
  BOOL m_bCacheSso = 0;
  CString m_strAux;
  CString m_strMiniPayUrl;
  BOOL m_bTrailer = 0;
  CommandUrlImagePair m_imagePair;
  CString m_strWithPayUrl;
  CString m_strWithYapperPayUrl;
  BOOL m_bStopLast = 0;
  BOOL m_bSwitchPortal = 0;
  BOOL m_bActiveHome = 1;
  BOOL m_bUseSimple = 0;
  BOOL m_bAutoNext = 0;
  BOOL m_bPageLoop = 0;
  BOOL m_bCidLoop = 0;
  BOOL m_bLoop = 0;
  BOOL m_bOpenMovieTheaterPlayer = 0;
  BOOL m_bMovieTheaterOnNext = 0;
  BOOL m_bMovieTheaterRefresh = 0;
  BOOL m_bPathEncoded = 0;
  BOOL m_bAutoRun = 0;
  CString m_strATag;
  CString m_strReportLogId;
  CString m_strReceiver;
  UINT m_nForceRefresh = 0;
  UINT m_nPlayFromMultiScene = 0;
  // Set to 1 with m_bOpenMovieTheaterPlayer, but not cleared with it by the parser.
  BOOL m_bTheaterPlayerSticky = 0;
  BOOL m_bInitFlag = 1;
  CString m_strQuestionFeedbackUrl;
  CString m_strHistoryFeedbackUrl;
  int m_nFeedbackTabIndex = 0;
  int m_nRepairAndFeedbackDlgTabIndex = 0;
  BOOL m_bIgnoreHistoryVid = 0;
  CString m_strPidFrom;
  CString m_strSTag;
  CString m_strRedirect;
  BOOL m_bForceUpdatePlayerTitle = 0;
  CString m_strUrl;
  // 1 if the last command read held "startpos=", whatever its value.
  BOOL m_bHasStartPos = 0;
  CString m_strMiniModeRect;
};

// The player module's UTF-8 string functions, looked up once at load; either
// may stay null, and freeing then does nothing.
struct PlayerU8StringAllocator {
  using PfnAlloc = char* (*)(const char*);
  using PfnFree = void (*)(char*);

  static void Load();
  static void Free(char* text);

  static HMODULE s_hModule;
  static PfnAlloc s_pfnAlloc;
  static PfnFree s_pfnFree;
};

// Fills `params` from `command`; `flag` is not used.
void ParseCommandUrl(CommandUrlParams& params, const wchar_t* command, int flag);
