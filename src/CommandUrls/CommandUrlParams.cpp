/*
 * Turns a client command URL into a CommandUrlParams record. A small reader looks up keys in the
 * command text, and its helpers differ in what they do when a key is absent or empty. Commands
 * that start a play reset the record and fill the play part first, unless they carry a name and
 * image pair, which ends the parse; the common part is then read on top. The end of the code looks
 * up the player module's string functions while static objects are set up.
 */
#include "CommandUrls/CommandUrlParams.h"
#include "com/ModuleNames.h"

#include <climits>
#include <cwchar>
#include <cwctype>

#include "mivobase/MivoBase.h"
#include "com/Number.h"

namespace {

// The C library's base-10 rules on a 32-bit unsigned long: a sign negates,
// overflow saturates.
UINT ToUnsigned(const CString& text) {
  // Overflow is tested before the sign, so a number too large gives 0xFFFFFFFF with or without a
  // minus. A small negative wraps instead: "-1" has magnitude 1 and 0 - 1 gives 0xFFFFFFFF as
  // well.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(text.str(), 0xFFFFFFFFull, true);
  if (n.overflow) return 0xFFFFFFFFu;
  const auto u = static_cast<std::uint32_t>(n.magnitude);
  return n.negative ? static_cast<UINT>(0u - u) : u;
}

int ToSigned(const CString& text) { return lx::LeadingInt(text.str()); }

// Looks keys up in a command it doesn't own, so the text must outlive the reader. Keys are spelled
// with their '=', some also with the separator before them. Pick a helper by what an absent or
// empty value should do to the field, since that is where they differ.
class Reader {
 public:
  explicit Reader(const wchar_t* command) : m_cmd(command) {}

  bool Has(const wchar_t* key, CString& value) const { return base::GetKeyValue(m_cmd, key, value, L'&') != FALSE; }
  // The value goes straight into the field; an absent key leaves it.
  void Text(const wchar_t* key, CString& field) const { base::GetKeyValue(m_cmd, key, field, L'&'); }
  // Unlike Text, an absent key clears the field, so a value from an earlier command doesn't
  // survive.
  void Emptied(const wchar_t* key, CString& field) const {
    field.Empty();
    Text(key, field);
  }
  bool Equals(const wchar_t* key, const wchar_t* expected) const {
    CString value;
    return Has(key, value) && value == expected;
  }
  // Present: 1 for "1", else 0. Absent: unchanged.
  void Flag(const wchar_t* key, BOOL& field) const {
    CString value;
    if (Has(key, value)) field = (value == L"1") ? 1 : 0;
  }
  // Always set: 1 exactly when the key has the value "1".
  void FlagExact(const wchar_t* key, BOOL& field) const { field = Equals(key, L"1") ? 1 : 0; }
  // Present: the unsigned number of a non-empty value, 0 for an empty one.
  void Unsigned(const wchar_t* key, UINT& field) const {
    CString value;
    if (Has(key, value)) field = value.IsEmpty() ? 0 : ToUnsigned(value);
  }
  // An empty value counts as absent and leaves the field, where Unsigned would write 0.
  void UnsignedIfValue(const wchar_t* key, UINT& field) const {
    CString value;
    if (Has(key, value) && !value.IsEmpty()) field = ToUnsigned(value);
  }
  void SignedIfPresent(const wchar_t* key, int& field) const {
    CString value;
    if (Has(key, value)) field = ToSigned(value);
  }
  void SignedIfValue(const wchar_t* key, int& field) const {
    CString value;
    if (Has(key, value) && !value.IsEmpty()) field = ToSigned(value);
  }
  void Decoded(const wchar_t* key, CString& field) const {
    CString value;
    if (Has(key, value)) field = base::UrlDecode(value);
  }
  bool Contains(const wchar_t* text) const { return std::wcsstr(m_cmd, text) != nullptr; }
  // Offset of the first occurrence in characters, or -1 when the text is not there.
  int Position(const wchar_t* text) const {
    const wchar_t* p = std::wcsstr(m_cmd, text);
    return p ? static_cast<int>(p - m_cmd) : -1;
  }

 private:
  const wchar_t* m_cmd;
};

bool IsAsciiAlnum(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// A name and image pair in place of a play command; true when it was one.
bool ReadImagePair(const Reader& r, const CString& command, CommandUrlImagePair& pair) {
  const int img = r.Position(L"&img_url=");
  // Without the image key, or with it at the very start, this is no pair and the normal parse goes
  // on.
  if (img <= 0) return false;
  const int name = r.Position(L"&name=");
  pair.m_strPrefix = name < 0 ? CString() : command.Left(std::min(img, name));
  CString value;
  if (r.Has(L"name=", value) && !value.IsEmpty()) pair.m_strName = value;
  value.Empty();
  if (r.Has(L"img_url=", value) && !value.IsEmpty()) pair.m_strImgUrl = value;
  // An incomplete pair still returns true, so the caller stops there too; m_bComplete tells the
  // two cases apart.
  pair.m_bComplete = (!pair.m_strName.IsEmpty() && !pair.m_strImgUrl.IsEmpty()) ? 1 : 0;
  return true;
}

void ReadCommandPart(const Reader& r, CommandUrlParams& p) {
  CString value;
  if (r.Has(L"kirouin=", value)) {
    const UINT uin = ToUnsigned(value);
    // Tells a real number from text that merely reads as 0: leading spaces and one sign may
    // precede the first digit. " +12" gives 12, "abc" gives 0.
    const bool digits = !value.IsEmpty() && [&] {
      const wchar_t* s = value;
      while (std::iswspace(static_cast<wint_t>(*s))) ++s;
      if (*s == L'+' || *s == L'-') ++s;
      return *s >= L'0' && *s <= L'9';
    }();
    // A saturated number is not an account, so 99999999999 becomes 0 and not 0xFFFFFFFF. "-1"
    // wraps to the same value and also becomes 0.
    p.m_dwUin = (!digits || uin == 0xFFFFFFFFu) ? 0 : uin;
  }

  // The separator is part of the key because "topid=" also ends in "pid=". The second spelling is
  // tried only while the field is empty, as with the other pairs of names below.
  r.Text(L"/pid=", p.m_strPid);
  if (p.m_strPid.IsEmpty()) r.Text(L"&pid=", p.m_strPid);
  r.Text(L"sid=", p.m_strSid);
  r.Text(L"chid=", p.m_strChid);
  if (p.m_strSid.IsEmpty()) r.Text(L"projectid=", p.m_strSid);
  r.Text(L"videoid=", p.m_strVid);
  if (p.m_strVid.IsEmpty()) r.Text(L"vid=", p.m_strVid);
  r.Text(L"vbarid=", p.m_strCid);
  if (p.m_strCid.IsEmpty()) r.Text(L"cid=", p.m_strCid);
  r.Text(L"topid=", p.m_strTopId);
  r.Text(L"trace_id=", p.m_strTraceId);
  r.Text(L"scene_id=", p.m_strSceneId);
  r.Text(L"ieparam=", p.m_strIeParam);
  r.Text(L"tvid=", p.m_strTvid);

  // Local play commands name the file with another key than the rest do.
  r.Text(r.Contains(L"mivo://playlocal/") ? L"file=" : L"localvideo=", p.m_strFile);
  p.m_bPathEncoded = r.Equals(L"pathencoded=", L"1") ? 1 : 0;
  // 65001 is the UTF-8 code page.
  if (p.m_bPathEncoded) p.m_strFile = base::UrlDecode(p.m_strFile, 65001);

  // Keeps the leading ASCII letters and digits of the video id: "abc12?x" becomes "abc12", and
  // "_abc" becomes empty. This has to run before the open type is chosen, as an id cut to nothing
  // must give way to the next kind.
  int keep = 0;
  while (keep < p.m_strVid.GetLength() && IsAsciiAlnum(p.m_strVid[keep])) ++keep;
  p.m_strVid = p.m_strVid.Left(keep);
  if (!p.m_strSid.IsEmpty() && !base::IsNumber(p.m_strSid)) p.m_strSid.Empty();

  // The first kind present wins, in the order pid, video, cover, file. A command with both vid and
  // cid therefore gets 8, and one with none of them keeps the 0 from Reset.
  if (!p.m_strPid.IsEmpty()) {
    p.m_nOpenType = 1;
  } else if (!p.m_strVid.IsEmpty()) {
    p.m_nOpenType = 8;
    // Offline, a video id may turn into a local play, type 10: either the file exists on disk, or
    // the command says is_encode_video=1, which needs no file check.
    if (!base::GetOnLine()) {
      r.Text(L"localfile=", p.m_strFile);
      if (p.m_bPathEncoded) p.m_strFile = base::UrlDecode(p.m_strFile, 65001);
      if (!p.m_strFile.IsEmpty() && base::CheckFileExist(p.m_strFile)) p.m_nOpenType = 10;
      if (r.Equals(L"is_encode_video=", L"1")) p.m_nOpenType = 10;
    }
  } else if (!p.m_strCid.IsEmpty()) {
    p.m_nOpenType = 9;
  } else if (!p.m_strFile.IsEmpty()) {
    p.m_nOpenType = 10;
  }

  r.Unsigned(L"active=", p.m_nActive);
  r.Unsigned(L"login=", p.m_nLogin);
  r.Decoded(L"withpayurl=", p.m_strWithPayUrl);
  r.Decoded(L"withyapperpayurl=", p.m_strWithYapperPayUrl);
  r.Decoded(L"redirect=", p.m_strRedirect);
  r.Unsigned(L"changeaccount=", p.m_nChangeAccount);
  r.Unsigned(L"silentlogout=", p.m_nSilentLogout);
  r.Unsigned(L"ShowVipPromotionDlg=", p.m_nShowVipPromotionDlg);
  r.Unsigned(L"ShowGetVipTips=", p.m_nShowGetVipTips);
  r.Unsigned(L"ForceRefresh=", p.m_nForceRefresh);
  r.Unsigned(L"PlayFromMultiScene=", p.m_nPlayFromMultiScene);
  r.Unsigned(L"logout=", p.m_nLogout);

  r.Flag(L"cachesso=", p.m_bCacheSso);
  r.Flag(L"trailer=", p.m_bTrailer);
  r.Flag(L"stoplast=", p.m_bStopLast);
  r.Flag(L"switchportal=", p.m_bSwitchPortal);
  r.Flag(L"activeHome=", p.m_bActiveHome);
  r.Flag(L"UseSimple=", p.m_bUseSimple);
  r.Flag(L"bAutoNext=", p.m_bAutoNext);
  // Any value other than "loop" switches it off; an absent key leaves it.
  if (r.Has(L"page=", value)) p.m_bPageLoop = (value == L"loop") ? 1 : 0;
  r.Flag(L"cidloop=", p.m_bCidLoop);
  // The leading '&' belongs to the key, as "cidloop=" above also ends in "loop=".
  r.Flag(L"&loop=", p.m_bLoop);

  r.Text(L"minversion=", p.m_strMinVersion);
}

// Runs for plain commands without a reset before it, so what an absent key does matters here: Text
// and the IfPresent and IfValue helpers keep the earlier value, Emptied and FlagExact overwrite
// it.
void ReadCommonPart(const Reader& r, CommandUrlParams& p) {
  r.Text(L"atag=", p.m_strATag);
  r.UnsignedIfValue(L"tips=", p.m_nTips);
  r.UnsignedIfValue(L"showsetting=", p.m_nShowSetting);
  r.Text(L"openlocal=", p.m_strOpenLocal);
  r.Text(L"url=", p.m_strUrl);

  CString value;
  if (r.Has(L"command=", value)) p.m_nCommand = ToUnsigned(value);
  r.SignedIfPresent(L"start=", p.m_nStart);
  r.SignedIfPresent(L"audio=", p.m_nAudio);
  r.SignedIfPresent(L"vformat=", p.m_nVFormat);
  r.SignedIfPresent(L"prevformat=", p.m_nPrevFormat);
  r.SignedIfValue(L"pay=", p.m_nPay);
  r.SignedIfValue(L"SkipAD=", p.m_nSkipAD);

  r.Emptied(L"minipayurl=", p.m_strMiniPayUrl);
  r.Emptied(L"question_feedbackurl=", p.m_strQuestionFeedbackUrl);
  r.Emptied(L"history_feedbackurl=", p.m_strHistoryFeedbackUrl);
  r.SignedIfValue(L"feedback_tab_index=", p.m_nFeedbackTabIndex);
  r.Emptied(L"defn=", p.m_strDefn);
  r.Emptied(L"reportLogID=", p.m_strReportLogId);

  if (r.Equals(L"openMovieTheaterPlayer=", L"1")) {
    p.m_bOpenMovieTheaterPlayer = 1;
    // Set together with the player flag, but the branch below doesn't clear it, so it outlasts a
    // later command without the key.
    p.m_bTheaterPlayerSticky = 1;
  } else {
    p.m_bOpenMovieTheaterPlayer = 0;
  }
  r.FlagExact(L"MovieTheaterRefresh=", p.m_bMovieTheaterRefresh);
  r.FlagExact(L"movieTheaterOnNext=", p.m_bMovieTheaterOnNext);

  // The receiver is looked at only beside a log id, which must therefore have been read above.
  // Without one the field keeps what it had.
  if (!p.m_strReportLogId.IsEmpty()) r.Emptied(L"receiver=", p.m_strReceiver);

  r.FlagExact(L"ignoreHistoryVid=", p.m_bIgnoreHistoryVid);
  r.SignedIfPresent(L"repairAndFeedbackDlgTabIndex=", p.m_nRepairAndFeedbackDlgTabIndex);

  r.Text(L"pidfrom=", p.m_strPidFrom);
  r.Text(L"stag=", p.m_strSTag);
  r.Flag(L"forceUpdatePlayerTitle=", p.m_bForceUpdatePlayerTitle);
  r.Flag(L"autoRun=", p.m_bAutoRun);

  // Records only that the key occurs in the command; its value is not read here.
  p.m_bHasStartPos = r.Contains(L"startpos=") ? 1 : 0;
  r.Text(L"miniModeRect=", p.m_strMiniModeRect);
}

}  // namespace

CommandUrlParams::CommandUrlParams() { Reset(); }

// The defaults that are not zero or empty matter: tips and the active home are on, the setting is
// 0xFFFFFFFF, and start and audio are -1. Keep them equal to the member initialisers in the
// header.
void CommandUrlParams::Reset() {
  m_strSid.Empty();
  m_strVid.Empty();
  m_strCid.Empty();
  m_strFile.Empty();
  m_dwUin = 0;
  m_nOpenType = 0;
  m_nActive = m_nLogin = m_nSilentLogout = m_nChangeAccount = m_nLogout = 0;
  m_nShowGetVipTips = m_nShowVipPromotionDlg = 0;
  m_nTips = 1;
  m_nShowSetting = 0xFFFFFFFFu;
  m_nCommand = 0;
  m_nStart = -1;
  m_nAudio = -1;
  m_nVFormat = m_nPrevFormat = m_nPay = m_nSkipAD = 0;
  m_bCacheSso = 0;
  m_imagePair = CommandUrlImagePair();
  m_strMiniPayUrl.Empty();
  m_bTrailer = 0;
  m_strWithPayUrl.Empty();
  m_strWithYapperPayUrl.Empty();
  m_bStopLast = m_bSwitchPortal = 0;
  m_bActiveHome = 1;
  m_bUseSimple = m_bAutoNext = m_bPageLoop = m_bCidLoop = m_bLoop = m_bAutoRun = 0;
  m_strReportLogId.Empty();
  m_nForceRefresh = m_nPlayFromMultiScene = 0;
  m_strQuestionFeedbackUrl.Empty();
  m_strHistoryFeedbackUrl.Empty();
  m_nFeedbackTabIndex = m_nRepairAndFeedbackDlgTabIndex = 0;
  m_strPidFrom.Empty();
  m_strSTag.Empty();
  m_bHasStartPos = 0;
}

void ParseCommandUrl(CommandUrlParams& params, const wchar_t* command, int /*flag*/) {
  // A null or empty command leaves the record exactly as it was, without a reset.
  if (!command || !*command) return;
  const Reader r(command);
  if (r.Contains(L"mivo://sso/") || r.Contains(L"mivoex://sso/") || r.Contains(L"mivo://playlocal/")) {
    params.Reset();
    // The pair needs the fresh m_imagePair that Reset has just made, since only non-empty values
    // are written to it. When it is found, neither the play part nor the common part is read.
    if (ReadImagePair(r, CString(command), params.m_imagePair)) return;
    ReadCommandPart(r, params);
  }
  ReadCommonPart(r, params);
}

// These null values are constant initialisers, set before dynamic initialisation runs, so they
// can't overwrite what Load stores while static objects are set up.
HMODULE PlayerU8StringAllocator::s_hModule = nullptr;
PlayerU8StringAllocator::PfnAlloc PlayerU8StringAllocator::s_pfnAlloc = nullptr;
PlayerU8StringAllocator::PfnFree PlayerU8StringAllocator::s_pfnFree = nullptr;

void PlayerU8StringAllocator::Load() {
  // A module already in the process is used as it is, and loaded only otherwise. A second call
  // retries just what is still null.
  if (!s_hModule) s_hModule = GetModuleHandleW(kBriscoModuleName);
  if (!s_hModule) s_hModule = LoadLibraryW(kBriscoModuleName);
  if (!s_hModule) return;
  if (!s_pfnAlloc) s_pfnAlloc = reinterpret_cast<PfnAlloc>(GetProcAddress(s_hModule, "AllocU8String"));
  if (!s_pfnFree) s_pfnFree = reinterpret_cast<PfnFree>(GetProcAddress(s_hModule, "FreeU8String"));
}

void PlayerU8StringAllocator::Free(char* text) {
  // The text must come from the same module's allocator, as a block has to be freed by the heap
  // that made it.
  if (text && s_pfnFree) s_pfnFree(text);
}

namespace {

// Filled while the plug-in loads.
const bool g_playerU8Loaded = (PlayerU8StringAllocator::Load(), true);

}  // namespace
