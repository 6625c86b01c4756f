// The game-recommend card (kind 54): its one action button over the game's
// release, booking, download and install state, the clicks on the button,
// icon and name, the game-centre page and the booking-state request.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/Text.h"
#include "Browser/BrowserSystemHelpers.h"
#include "ClientServices/GameOperations.h"
#include "Reports/ReportUserAction.h"
#include "Reports/VideoPlayStat.h"
#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"
#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"
#include "kestle/UserData.h"
#include "keylo/LoginService.h"
#include "LxAsync/AsyncTask.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "UtilPw.h"
#include "PosterCards/CardItemText.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/OutsideJson.h"
#include "Records/RkRecord.h"

#define LX_GAME_LOG(szFunction, szFormat, ...)                                                                \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/MovieTemplate", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

using namespace UtilZr::Network;

namespace {

const wchar_t kButtonNormal[] = L"@lumenkitres:VideoStorePanel\\GameRecommend\\game_normal.svg";
const wchar_t kButtonHover[] = L"@lumenkitres:VideoStorePanel\\GameRecommend\\game_hover.svg";
const wchar_t kButtonClick[] = L"@lumenkitres:VideoStorePanel\\GameRecommend\\game_click.svg";
const wchar_t kButtonNone[] = L"@lumenkitres:VideoStorePanel\\GameRecommend\\game_none.svg";
// The game server's pages live on the production or the test host.
CString GamePageHost() { return GetLiveServerUrl(GetKboEnv() != 0 ? L"URL_GAME_PAGE_HOST" : L"URL_GAME_PAGE_HOST_TEST"); }

CString Enc(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

void SetButtonFaces(IPwButton* pButton, const wchar_t* szNormal, const wchar_t* szHover, const wchar_t* szClick) {
  const wchar_t* kPaths[] = {szNormal, szHover, szClick};
  for (LONG nState = 0; nState < 3; ++nState) {
    CComPtr<IPwImageBrush> spBrush;
    if (!CreatePwObject<IPwImageBrush>(&spBrush) || !spBrush) return;
    spBrush->SetPath(kPaths[nState]);
    pButton->SetStateImage(nState, spBrush);
  }
}

}  // namespace

int GameBookToken(const std::string& strUserKeyUtf8) {
  // Bernstein's times-33 hash over at most the first ten bytes, each taken
  // as a signed value, kept to its low 31 bits.
  std::uint32_t h = 5381;
  const std::size_t n = strUserKeyUtf8.size() < 10 ? strUserKeyUtf8.size() : 10;
  for (std::size_t i = 0; i < n; ++i) {
    const int c = static_cast<signed char>(strUserKeyUtf8[i]);
    h = h * 33u + static_cast<std::uint32_t>(c);
  }
  return static_cast<int>(h & 0x7FFFFFFFu);
}

std::wstring FillBookStateUrl(const std::wstring& strTemplate, const std::wstring& strGid,
                              const std::wstring& strPlatform, int nToken) {
  // The template's three placeholders, in order: %s gid, %s platform, %d token.
  const wchar_t kKinds[] = {L's', L's', L'd'};
  std::wstring out;
  std::size_t nUsed = 0;
  for (std::size_t i = 0; i < strTemplate.size(); ++i) {
    const wchar_t c = strTemplate[i];
    if (c != L'%' || i + 1 >= strTemplate.size()) {
      out += c;
      continue;
    }
    const wchar_t k = strTemplate[i + 1];
    if (k == L'%') {
      out += L'%';
      ++i;
      continue;
    }
    if (k != L's' && k != L'd') {
      out += c;
      continue;
    }
    if (nUsed >= 3 || kKinds[nUsed] != k) return std::wstring();
    if (nUsed == 0) out += base::FormUrlEncode(strGid.c_str(), 65001).GetString();
    if (nUsed == 1) out += base::FormUrlEncode(strPlatform.c_str(), 65001).GetString();
    if (nUsed == 2) out += std::to_wstring(nToken);
    ++nUsed;
    ++i;
  }
  return nUsed == 3 ? out : std::wstring();
}

CString CMovieTemplate::GetGameId() const { return rk_record::Text(m_spItem, L"FId"); }
CComBSTR CMovieTemplate::ReadGameId() const {
  return m_spItem ? CComBSTR(rk_record::Text(m_spItem, L"FId").GetString()) : CComBSTR();
}
CString CMovieTemplate::GetGameType() const { return rk_record::Text(m_spItem, L"GameType"); }

CString CMovieTemplate::GetGameGid() const {
  const CString strAndroid = rk_record::Text(m_spItem, L"androidGid");
  return strAndroid.IsEmpty() ? rk_record::Text(m_spItem, L"iosGid") : strAndroid;
}

bool CMovieTemplate::IsGameOnline() const {
  if (!m_spItem) return false;
  const CString strType = GetGameType();
  if (strType == L"1" || strType == L"3") return true;
  return rk_record::Text(m_spItem, L"androidIsOnline") == L"1" || rk_record::Text(m_spItem, L"iosIsOnline") == L"1";
}

bool CMovieTemplate::IsLoginComplete() const {
  CComPtr<IMivoLoginService> spLogin;
  if (FAILED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                  __uuidof(IMivoLoginService), reinterpret_cast<void**>(&spLogin))) ||
      !spLogin)
    return false;
  LONG nState = 0;
  spLogin->GetLoginState(&nState);
  return nState == 3;
}

void CMovieTemplate::ShowGameButtonNormalLook() {
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_btnGameRecommendDownload);
  if (!spButton) return;
  SetButtonFaces(spButton, kButtonNormal, kButtonHover, kButtonClick);
  // The layout's own colours: gold on the dark plate, dark on the gold hover plate.
  spButton->SetCaptionColor(PwButton_Normal, 0xFFFFDC14);
  spButton->SetCaptionColor(PwButton_Hover, 0xFF000000);
  spButton->SetCaptionColor(PwButton_Pressed, 0xFFFFDC14);
  spButton->SetEnabled(TRUE);
}

void CMovieTemplate::ShowBookedLook() {
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_btnGameRecommendDownload);
  if (!spButton) return;
  spButton->SetCaption(L"已预约", 1);
  SetButtonFaces(spButton, kButtonNone, kButtonNone, kButtonNone);
  for (LONG nState = 0; nState < 3; ++nState) spButton->SetCaptionColor(nState, 0xFF999999);
  spButton->SetEnabled(FALSE);
}

void CMovieTemplate::ShowDownloadProgress(BSTR bstrGameId) {
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_btnGameRecommendDownload);
  if (!spButton) return;
  CString strText;
  strText.Format(L"已下载%.0lf%%", game_oper::GetGameDownloadProgress(bstrGameId) * 100);
  spButton->SetCaption(strText, 1);
}

void CMovieTemplate::ShowBookState() {
  if (m_nBookState == 1) {
    ShowBookedLook();
    return;
  }
  ShowGameButtonNormalLook();
  if (CComQIPtr<IPwButton> sp = ElementAs<IPwButton>(CE_btnGameRecommendDownload)) sp->SetCaption(L"预约", 1);
}

void CMovieTemplate::SetGameRecommendButtonState() {
  static const wchar_t* kFn = L"CMovieTemplate::SetGameRecommendButtonState";
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_btnGameRecommendDownload);
  if (!spButton) return;
  if (!IsGameOnline()) {
    LX_GAME_LOG(kFn, L"[%s] Game Not Online", kFn);
    if (IsLoginComplete()) {
      LX_GAME_LOG(kFn, L"[%s] Game Not Online", kFn);
      SendBookStateRequest();
    } else {
      LX_GAME_LOG(kFn, L"[%s] Game Not Online", kFn);
      ShowGameButtonNormalLook();
      spButton->SetCaption(L"预约", 1);
    }
    return;
  }
  ShowGameButtonNormalLook();
  if (GetGameType() == L"1") {
    spButton->SetCaption(L"直接玩", 1);
    return;
  }
  // The states come from the service's task of the game at every fill, as
  // game pages see them.
  const CComBSTR bstrId = ReadGameId();
  spButton->SetEnabled(game_oper::IsGameEntryEnabled(bstrId.m_str) ? TRUE : FALSE);
  switch (game_oper::GetGameDownloadState(bstrId.m_str)) {
    case 0: spButton->SetCaption(L"下载", 1); break;
    case 1: ShowDownloadProgress(bstrId.m_str); break;
    case 2:
      switch (game_oper::GetGameInstallState(bstrId.m_str)) {
        case 0: spButton->SetCaption(L"安装", 1); break;
        case 1:
          if (GetGameType() == L"2") spButton->SetCaption(L"安装中", 1);
          break;
        case 2: spButton->SetCaption(L"打开", 1); break;
        default: break;
      }
      break;
    case 3: spButton->SetCaption(L"继续下载", 1); break;
    case 4: spButton->SetCaption(L"重新下载", 1); break;
    default: break;
  }
}

void CMovieTemplate::SendBookStateRequest() {
  static const wchar_t* kFn = L"CMovieTemplate::SendBookStateRequest";
  if (!m_spItem) return;
  const std::wstring strLoginType = GetMainLoginType().str();
  std::wstring strPlatform;
  if (strLoginType == L"kiro") strPlatform = L"kirothirdauth";
  else if (strLoginType == L"yp") strPlatform = L"yapperx";
  else return;
  CComPtr<IMivoUserData> spUser = GetUserDataService();
  CComBSTR bstrKey, bstrHeader;
  if (spUser) {
    spUser->GetUserKey(&bstrKey);
    spUser->GetUserHeaderLine(&bstrHeader);
  }
  const int nToken = GameBookToken(lx::WideToUtf8(bstrKey.str()));
  const CString strGid = GetGameGid();
  const std::wstring strTemplate = GetLiveServerUrl(L"URL_GAME_BOOK_STATE").GetString();
  const std::wstring strUrl = FillBookStateUrl(strTemplate, strGid.GetString(), strPlatform, nToken);
  // Without a server address the request goes out as it is; a template with
  // other placeholders is not filled.
  if (strUrl.empty() && !strTemplate.empty()) {
    LX_GAME_LOG(kFn, L"[%s] URL_GAME_BOOK_STATE does not take gid, platform and token", kFn);
    return;
  }
  LX_GAME_LOG(kFn, L"[%s] strUrl=%s", kFn, strUrl.c_str());
  CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(strUrl);
  if (!spRequest) return;
  spRequest->AddHeaderLine("Content-Type: multipart/form-data; boundary=----AYEETFJslwOyzxcffpJKYAKrP3dUTFjm0f");
  const std::string strHeader = lx::WideToUtf8(bstrHeader.str());
  if (!strHeader.empty()) spRequest->AddHeaderLine(strHeader.c_str());
  // Only the answer to the latest request, for the game still shown, counts.
  const unsigned nSeq = ++m_nBookRequestSeq;
  std::weak_ptr<CMovieTemplate> wpSelf = weak_from_this();
  ZrUrlManagerProxyBindReport::BeginRequest(spRequest, kUrlCallbackMainThread, [wpSelf, nSeq, strGid](IUrlTask* pTask) {
    if (std::shared_ptr<CMovieTemplate> spSelf = wpSelf.lock()) spSelf->OnBookStateResponse(pTask, strGid, nSeq);
  });
}

void CMovieTemplate::OnBookStateResponse(IUrlTask* pTask, const CString& strGid, unsigned nSequence) {
  const LONG nTaskState = GetUrlTaskState(pTask);
  // A failed request shows the state kept from before.
  int nState = -1;
  if (nTaskState == UrlTaskState_Done) {
    CComPtr<IUrlResponse> spResponse = GetUrlTaskResponse(pTask);
    const char* pData = nullptr;
    std::size_t nLen = 0;
    GetUrlResponseBody(spResponse, &pData, &nLen);
    std::string strBody = pData ? std::string(pData, nLen) : std::string();
    const std::size_t nBrace = strBody.find('{');
    if (nBrace != std::string::npos) strBody.erase(0, nBrace);
    nState = GetBookStateFromResponseJson(strBody);
  } else if (nTaskState != UrlTaskState_Failed) {
    return;
  }
  if (nSequence != m_nBookRequestSeq || strGid != GetGameGid()) return;
  if (nState >= 0) m_nBookState = nState;
  ShowBookState();
}

int CMovieTemplate::GetBookStateFromResponseJson(const std::string& strBody) const {
  static const wchar_t* kFn = L"CMovieTemplate::GetBookStateFromResponseJson";
  if (!m_spItem) return 0;
  LX_GAME_LOG(kFn, L"[%s] json = %s", kFn, CString(lx::Utf8ToWide(strBody).c_str()).GetString());
  Json::Value root;
  if (!rk_json::Read(strBody, root, kFn)) return 0;
  if (!root.isObject() || !root.isMember("data")) return 0;
  const Json::Value& data = root["data"];
  if (!data.isObject() || data.empty()) return 0;
  const CString strGid = GetGameGid();
  if (strGid.IsEmpty()) return 0;
  const std::string key = lx::WideToUtf8(strGid.GetString());
  if (!data.isMember(key)) return 0;
  const Json::Value& v = data[key];
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return 1;
}

void CMovieTemplate::_ReportGameClick(const wchar_t* szLabel) {
  CString strElement;
  strElement.Format(szLabel, GetGameId().GetString());
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(L"choice"), CComBSTR(L"game_recommend_column"),
                   CComBSTR(strElement.GetString()), CComBSTR(L"click"), CComBSTR(L"游戏推荐通栏曝光"));
}

void CMovieTemplate::OpenGameCenterPage(bool bDownload) {
  if (!m_spItem) return;
  if (IsPortingAppPack() && PortingAppBusiness::GetInstance()->CheckCertification()) return;
  CString strUrl = GetLiveServerUrl(GetKboEnv() != 0 ? L"URL_GAMECENTER_PAGE" : L"URL_GAMECENTER_PAGE_TEST");
  CString strTail;
  strTail.Format(L"game?id=%s&src=gamerecommend", Enc(GetGameId()).GetString());
  strUrl += strTail;
  if (bDownload) strUrl += L"&download=1";
  CString strCmd;
  strCmd.Format(L"mivo://openWebpage/url=%s", Enc(strUrl).GetString());
  OpenMivo(strCmd);
}

void CMovieTemplate::OnGameButtonClick(IRkData*) {
  if (!m_spItem) return;
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_btnGameRecommendDownload);
  const CString strId = GetGameId();
  auto setCaption = [&spButton](const wchar_t* szText) {
    if (spButton) spButton->SetCaption(szText, 1);
  };
  if (!IsGameOnline()) {
    if (!IsLoginComplete()) {
      OpenMivo(L"mivo://sso/login=1");
      return;
    }
    _ReportGameClick(L"点击游戏按钮预约_%s");
    CString strPage;
    strPage.Format(L"%s/gamepc/action?type=book&gameId=%s", GamePageHost().GetString(), Enc(strId).GetString());
    CString strCmd;
    strCmd.Format(L"mivo://openhintbrowsedlg/noborder=1&hintbrowseurl=%s&parent=main&width=1&height=1&domodal=0",
                  Enc(strPage).GetString());
    OpenMivo(strCmd);
    return;
  }
  if (GetGameType() == L"1") {
    _ReportGameClick(L"点击游戏按钮直接玩_%s");
    setCaption(L"直接玩");
    CString strPage;
    strPage.Format(L"%s/wgl/html/index.html?gameUrl=%s&title=%s", GamePageHost().GetString(),
                   Enc(rk_record::Text(m_spItem, L"FStartGame")).GetString(),
                   Enc(rk_record::Text(m_spItem, L"FGameName")).GetString());
    base::OpenUrlW(strPage);
    return;
  }
  const CComBSTR bstrId = ReadGameId();
  switch (game_oper::GetGameDownloadState(bstrId.m_str)) {
    case 0:
      _ReportGameClick(L"点击游戏按钮下载_%s");
      OpenGameCenterPage(true);
      break;
    case 1:
      _PauseGameDownload();
      setCaption(L"继续下载");
      break;
    case 2:
      switch (game_oper::GetGameInstallState(bstrId.m_str)) {
        case 0:
          _ReportGameClick(L"点击游戏按钮安装_%s");
          _InstallGame();
          if (GetGameType() == L"2") {
            setCaption(L"安装中");
            if (spButton) spButton->SetEnabled(FALSE);
          }
          break;
        case 2:
          _ReportGameClick(L"点击游戏按钮打开_%s");
          _OpenGame();
          setCaption(L"打开");
          break;
        default: break;
      }
      break;
    case 3: _ResumeGameDownload(); break;
    case 4: OpenGameCenterPage(false); break;
    default: break;
  }
}

void CMovieTemplate::_InstallGame() {
  if (m_spItem) game_oper::InstallGame(ReadGameId());
}

void CMovieTemplate::_OpenGame() {
  if (m_spItem) game_oper::OpenGame(ReadGameId());
}

void CMovieTemplate::_PauseGameDownload() {
  if (m_spItem) game_oper::PauseGameDownload(ReadGameId());
}

void CMovieTemplate::_ResumeGameDownload() {
  if (m_spItem) game_oper::ResumeGameDownload(ReadGameId());
}

void CMovieTemplate::OnGameIconClick(IRkData*) {
  _ReportGameClick(L"点击游戏icon_%s");
  OpenGameCenterPage(false);
}

void CMovieTemplate::OnGameNameClick(IRkData*) {
  _ReportGameClick(L"点击游戏名_%s");
  OpenGameCenterPage(false);
}
