// The poster card's pictures: which URL each picture comes from, the
// requests to the picture service, their answers, the retry of a failing
// poster, reloads, download priority by visibility and the shown-picture
// test. The item record is the cache: its local path, its running mark and
// (numbered and head pictures) its last URL, so a recycled card or another
// card of the same item finds a downloaded picture at once.
#include <fmt/format.h>
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include <fmt/xchar.h>

#include <cwctype>
#include <filesystem>
#include <string>

#include "basalt/RkTimer.h"
#include "com/Text.h"
#include "com/WinFormat.h"
#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"
#include "ClientServices/PicDownloadMgr.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/Statistic.h"
#include "UtilPw.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnSupport/ElementHelpers.h"
#include "dromel/WatchHistoryMgr.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"

namespace {

constexpr const wchar_t* kLogTag = L"VideoStore";
constexpr const char* kSourceFile = "VideoStorePanel/MovieTemplate/MovieTemplateImages.cpp";
// Timer of the failed-poster retry.
constexpr UINT TIME_ID_DELAY_ImageLoadedRetry = 34;
constexpr LONG kPictureLevel = 10;
constexpr LONG kTagPictureLevel = 3;
// Upper limit of m_lImageRetryCount. It goes back to 0 when _LoadMovieImage sees a new poster URL.
constexpr LONG kMaxImageRetry = 3;

void LogText(int nLine, LPCWSTR szFunction, const std::wstring& text) {
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, nLine, szFunction,
                       fmt::format(L"[{}]{}", szFunction, text).c_str());
}

// A macro rather than a function because __LINE__ has to expand at the place of the call. The
// format is printf style, so wide strings go in as raw pointers.
#define LX_PIC_LOG(szFunction, szFormat, ...) \
  KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, szFunction, szFormat, ##__VA_ARGS__)



std::wstring Text(const CComBSTR& bstr) { return std::wstring(lx::com::BstrView(bstr)); }

// The address of a failed picture request as the log shows it: host and
// path, no query.
std::wstring LogUrl(const wchar_t* szUrl) {
  return lx::Utf8ToWide(UtilZr::Network::UrlHostAndPath(lx::WideToUtf8(szUrl ? szUrl : L"")));
}

// A downloaded picture counts only as a file that exists and is not empty.
bool IsUsableFile(LPCWSTR szPath) {
  return szPath && *szPath && base::CheckFileExist(szPath) && base::GetFileSize(szPath) > 0;
}

// Keys of a numbered (3) or head (4) picture on the item.
struct PictureKeys {
  // The local file, the URL that file was asked for under, and a mark that is non-zero while a
  // request runs.
  std::wstring path, lastUrl, downloading;
};
// Numbered picture 2, for example, uses ImagePath2, lastImageURL2 and ImageDLing2. Poster and tag
// kinds return false and leave keys untouched; their key names are written out where they are
// used.
bool KeysOf(LONG lKind, LONG lIndex, PictureKeys& keys) {
  if (lKind == CMovieTemplate::Pic_Numbered) {
    keys = {fmt::format(L"ImagePath{}", lIndex), fmt::format(L"lastImageURL{}", lIndex),
            fmt::format(L"ImageDLing{}", lIndex)};
    return true;
  }
  if (lKind == CMovieTemplate::Pic_Head) {
    keys = {L"headImagePath", L"headLastImageURL", L"headImageDLing"};
    return true;
  }
  return false;
}

// The running mark a request of that kind set on the record it carries.
std::wstring DownloadingKeyOf(LONG lKind, LONG lIndex) {
  PictureKeys keys;
  if (KeysOf(lKind, lIndex, keys)) return keys.downloading;
  return L"ImageDLing";  // poster, and the tag record's own mark
}

// Looks at the last four characters only and ignores case, so "a.GIF" counts; a shorter path
// cannot match.
bool EndsWithGif(const std::wstring& path) {
  if (path.size() < 4) return false;
  std::wstring ext = path.substr(path.size() - 4);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  return ext == L".gif";
}

std::wstring ImageOf(IPwElement* p) { return GetPwElementString(p, CString()).strText.GetString(); }

// The blurred and round layers show their image path; other elements their
// frame picture.
void SetFrameImage(IPwElement* p, LPCWSTR szPicture) {
  // The first interface the element answers to wins, with the plain frame as the last resort. Null
  // becomes an empty path for the layers, while a frame receives the caller's pointer unchanged.
  const CComBSTR bstrPath(szPicture ? szPicture : L"");
  if (CComQIPtr<ILxBlurImageStatic> spBlur{p}) spBlur->SetSource(bstrPath);
  else if (CComQIPtr<ILxShadowBlurImageStatic> spShadow{p}) spShadow->SetSource(bstrPath);
  else if (CComQIPtr<ILxEllipseImageStatic> spEllipse{p}) spEllipse->SetSource(bstrPath);
  else if (CComQIPtr<IPwFrame> sp = CComQIPtr<IPwFrame>(p)) sp->SetImage(szPicture);
}

// The item's description for the picture logs.
CString ItemInfo(IRkData* pItem) {
  CString str;
  FormatPicItemInfo(pItem, str);
  return str;
}

}  // namespace

// Created at the first call and shared afterwards. The pointer stays empty when creation fails, so
// the next call tries again. Callers borrow the returned pointer and must not release it.
IWatchHistoryMgr* GetCardSideService() {
  static CComPtr<IWatchHistoryMgr> service;  // released when the process exits
  if (!service) {
    IWatchHistoryMgr* p = nullptr;
    if (SUCCEEDED(FileCoCreateInstance(kDromelModuleName, CLSID_WatchHistoryMgr, nullptr, CLSCTX_ALL,
                                       __uuidof(IWatchHistoryMgr), reinterpret_cast<void**>(&p))))
      service.Attach(p);
  }
  return service;
}

// sharpp wins when both formats are allowed; with neither, url and header stay as they are. For
// webp, "p.jpg?x=1" becomes "p.jpg?x=1&imagetype=webp" with the header "Accept:image/webp", and
// "p.jpg" gets "?" in place of "&".
void AppendPictureFormat(std::wstring& url, std::wstring& header, BOOL bUseSharpP, BOOL bUseWebP) {
  const wchar_t* szFormat = bUseSharpP ? L"sharpp" : bUseWebP ? L"webp" : nullptr;
  if (!szFormat) return;
  url += url.find(L'?') == std::wstring::npos ? L'?' : L'&';
  url += L"imagetype=";
  url += szFormat;
  header = std::wstring(L"Accept:image/") + szFormat;
}

// Sends one request and acts on its immediate outcome: a path that is already there is stored and
// painted, otherwise the placeholder shows until OnGetPicDataFinished brings the file. The node
// carries kind, index, channel and record, which that answer needs to tell whether the card still
// wants the picture. Returns the request state, or 0 when node, service or item is missing.
LONG CMovieTemplate::DownloadOrPutImage(IRkData* pItem, LPCWSTR szUrl, LONG lKind, LONG lIndex,
                                        LPCWSTR szDownloadingKey, LPCWSTR szPathKey, LPCWSTR szHeader) {
  const wchar_t* szFunction = L"CMovieTemplate::DownloadOrPutImage";
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  CComPtr<IPicDownloadService> spService = GetPicDownloadService();
  if (!spNode || !spService || !pItem) return 0;
  spNode->m_nPicType = lKind;
  spNode->m_nIndex = lIndex;
  spNode->SetText(m_bstrChannelID.m_str);
  spNode->m_spItem = pItem;
  // Preset to refused, so a call that never writes the state sets no running mark that nobody
  // would clear.
  LONG lState = PicRequest_Refused;
  CComBSTR bstrPath;
  spService->RequestPicture(spNode, szUrl, this, &lState, &bstrPath, kPictureLevel, szHeader);
  if (lState == PicRequest_Refused) {
    if (bstrPath.Length() == 0 || !szUrl || !*szUrl)
      LX_PIC_LOG(szFunction, L"[%s] 图片管理组件故障，不更新图片但是缓存图片有问题, bstrPicPath = %s, %s", szFunction,
                 Text(bstrPath).c_str(), ItemInfo(m_spItem).GetString());
  } else if (lState == PicRequest_Pending) {
    // A ready file is painted now and left unmarked, though its answer
    // follows: the loaders stop on a running mark, so every other card bound
    // to the item before that answer would keep its placeholder.
    pItem->SetInt(szDownloadingKey, 1);
    // Held until the answer or a cancel, because the node knows which record bears the mark even
    // after the card has moved to another item.
    m_vecPendingPictures.push_back(spNode);
  }
  // A refused request that still hands back a path is painted too; only a pending one or an empty
  // path falls through to the placeholder.
  if (lState != PicRequest_Pending && bstrPath.Length() != 0) {
    pItem->SetString(szPathKey, bstrPath);
    _PaintImage(bstrPath, lIndex);
  } else {
    LX_PIC_LOG(szFunction, L"[%s] 拉取图片，m_bstrChannelID=%s, strPicUrl=%s", szFunction,
               Text(m_bstrChannelID).c_str(), szUrl ? szUrl : L"");
    _ShowPlaceholder();
  }
  return lState;
}

// Brings the poster up to date in a fixed order: clear a picture that is not the item's, stop if a
// download runs, choose the URL, drop a stored path that belongs to another URL, then paint the
// stored file or request it. It can be called repeatedly, since the record's path and running mark
// prevent a second download.
void CMovieTemplate::_LoadMovieImage() {
  const wchar_t* szFunction = L"CMovieTemplate::_LoadMovieImage";
  // Set ahead of the early returns, so a card that stops at one of them still counts as waiting
  // for its picture.
  m_bAwaitingPicture = TRUE;
  if (IPwElement* pDefault = m_elements[CE_defaultpic]) {
    if (ImageOf(pDefault).empty()) {
      CString strDefault;
      GetDefaultPictureForKind(strDefault, m_nTemplateType);
      SetFrameImage(pDefault, strDefault.GetString());
    }
  }
  // A picture that already matches the record's path stays up, which avoids blanking the card on a
  // plain reload. FALSE keeps the default picture filled in above.
  if (!IsShownImageCurrent()) ClearImages(FALSE);
  // This comes before any look at the URL, so a set mark blocks even a changed address. OnTimer
  // and OnNetConnectionChanged therefore clear the mark before they call in here.
  if (m_spItem && rk_record::Number(m_spItem, L"ImageDLing") != 0) {
    LogText(__LINE__, szFunction, fmt::format(L"picture downloading, url={}", m_strDownloadingUrl.GetString()));
    return;
  }
  if (!m_spItem || !GetPicDownloadService()) return;
  BOOL bIgnoreCms = m_bIgnoreCmsImage;
  if (!bIgnoreCms) {
    CComBSTR bstrValue;
    // The card's own flag settles it; the item's attribute is asked only when that flag is off,
    // and only the value "1" counts.
    bIgnoreCms = GetItemCommonAttribute(m_spItem, bstrValue, L"pic_url_ignorecms", m_nTemplateType) == L"1";
  }
  CComBSTR bstrUrl;
  if (m_nTemplateType == kTemplateMovieTheater) {
    // The horizontal picture only: without one the card shows no poster.
    GetItemHorizontalPicUrl(m_spItem, bstrUrl, bIgnoreCms, m_nTemplateType);
  } else {
    if (m_nTemplateType == kTemplateNewFeedsRightMovieTwoColumn) {
      bstrUrl = rk_record::Bstr(m_spItem, L"pic_540_960");
    } else if (m_nTemplateType == kTemplateShortToLongVideo) {
      bstrUrl = rk_record::Bstr(m_spItem, L"pic_640_360");
      if (bstrUrl.Length() == 0) bstrUrl = rk_record::Bstr(m_spItem, L"pic496x280");
    } else {
      // The mode is fetched again from the column before the test below relies on it; without a
      // column the stored one is used.
      if (m_pColumnCallBack) m_nColumnMode = m_pColumnCallBack->GetColumnTemplateMode();
      if (m_nColumnMode == kColumnModeGuessChaseTopFilter && m_nTemplateType == kTemplateTopGuessChasing)
        bstrUrl = rk_record::Bstr(m_spItem, L"icon");
      else if (m_nTemplateType == kTemplateRankBigMovie)
        bstrUrl = rk_record::Bstr(m_spItem, L"new_pic_lt_hz");
    }
    // The general picker when the kind's own key gave nothing: poster keys
    // first when the CMS picture is ignored.
    ChooseItemPictureUrl(m_spItem, bstrUrl, bIgnoreCms, m_nTemplateType);
  }
  if (bstrUrl.Length() == 0) {
    _ShowPlaceholder();
    LX_PIC_LOG(szFunction, L"[%s] 后台服务器下发bstrImageUrl == NULL, %s", szFunction, ItemInfo(m_spItem).GetString());
    return;
  }
  std::wstring url = Text(bstrUrl);
  std::wstring header;
  // The format has to be added before the comparison below, as m_strLastImageUrl holds the
  // finished address. Added later, every webp or sharpp poster would look like a changed one.
  if (!m_bAlbumCard && !m_bKeepImageUrl) AppendPictureFormat(url, header, m_bUseSharpP, m_bUseWebP);
  // The stored path belongs to the previous address, so it goes, and the new address starts with a
  // fresh set of retries. With no last URL the test is skipped, which lets a card use a file that
  // another card of the same item has downloaded.
  if (!m_strLastImageUrl.IsEmpty() && m_strLastImageUrl != url.c_str()) {
    m_spItem->SetString(L"ImagePath", L"");
    m_spItem->SetInt(L"ImageDLing", 0);
    m_lImageRetryCount = 0;
    _ShowPlaceholder();
  }
  m_strLastImageUrl = url.c_str();
  CComBSTR bstrPath = rk_record::Bstr(m_spItem, L"ImagePath");
  // A stored file that has gone is fetched again.
  if (bstrPath.Length() != 0 && !IsUsableFile(bstrPath)) {
    m_spItem->SetString(L"ImagePath", L"");
    bstrPath.Empty();
  }
  if (bstrPath.Length() != 0) {
    _PaintImage(bstrPath, 0);
  } else if (rk_record::Number(m_spItem, L"ImageDLing") == 0) {
    const LONG lState = DownloadOrPutImage(m_spItem, url.c_str(), Pic_Poster, 0, L"ImageDLing", L"ImagePath",
                                           header.c_str());
    // Remembered so that OnVisibilityChanged can change the priority of this download; a
    // successful poster answer empties it again.
    if (lState != PicRequest_Refused) m_strDownloadingUrl = url.c_str();
  }
}

// Loads a numbered or head picture. It follows the poster's steps, but the last URL lives on the
// item instead of the card, so whichever card loads the item next notices a changed address.
// Poster and tag kinds are turned away because KeysOf has no keys for them.
void CMovieTemplate::_DownloadImage(LPCWSTR szUrl, LONG lKind, LONG lIndex) {
  const wchar_t* szFunction = L"CMovieTemplate::_DownloadImage";
  if (!szUrl || !*szUrl) {
    _ShowPlaceholder();
    LX_PIC_LOG(szFunction, L"[%s] 后台服务器下发bstrImageUrl == NULL, %s", szFunction, ItemInfo(m_spItem).GetString());
    return;
  }
  if (!m_spItem) return;
  PictureKeys keys;
  if (!KeysOf(lKind, lIndex, keys)) return;
  CComBSTR bstrPath = rk_record::Bstr(m_spItem, keys.path.c_str());
  const CComBSTR bstrLast = rk_record::Bstr(m_spItem, keys.lastUrl.c_str());
  // With "a.jpg" stored and "b.jpg" asked for, path and mark are cleared, so the request below
  // goes out. An empty last URL is a first load and clears nothing.
  if (bstrLast.Length() != 0 && lx::com::BstrView(bstrLast) != szUrl) {
    m_spItem->SetString(keys.path.c_str(), L"");
    m_spItem->SetInt(keys.downloading.c_str(), 0);
    _ShowPlaceholder();
    bstrPath.Empty();
  }
  m_spItem->SetString(keys.lastUrl.c_str(), szUrl);
  // A recorded file that has gone or is empty is forgotten here, which leads to a new request
  // below.
  if (bstrPath.Length() != 0 && !IsUsableFile(bstrPath)) {
    m_spItem->SetString(keys.path.c_str(), L"");
    bstrPath.Empty();
  }
  if (bstrPath.Length() != 0) {
    _PaintImage(bstrPath, lIndex);
  } else if (rk_record::Number(m_spItem, keys.downloading.c_str()) == 0) {
    // No Accept header, because these addresses are used as delivered, without the image type that
    // the poster adds.
    DownloadOrPutImage(m_spItem, szUrl, lKind, lIndex, keys.downloading.c_str(), keys.path.c_str(), L"");
  }
}

// The position in the list becomes the picture's index, and with it the suffix of its record keys
// and the index handed to _PaintImage.
void CMovieTemplate::_DownloadImages(const std::vector<CComBSTR>& urls) {
  for (std::size_t i = 0; i < urls.size(); ++i) _DownloadImage(urls[i], Pic_Numbered, static_cast<LONG>(i));
}

// Runs only for the annual-check album kind, so the reload paths can call it for every card.
// Missing addresses are skipped and the rest move up: with _new_pic_vt1 empty, the picture of
// _new_pic_vt2 is loaded as index 1.
void CMovieTemplate::_LoadAlbumImage() {
  if (m_nTemplateType != kTemplateAlbumAnnualCheck || !m_spItem) return;
  std::vector<CComBSTR> urls;
  for (int n = 0; n < 3; ++n) {
    const std::wstring key = fmt::format(L"_new_pic_vt{}", n);
    CComBSTR bstrUrl = rk_record::Bstr(m_spItem, key.c_str());
    if (bstrUrl.Length() == 0) {
      LX_PIC_LOG(L"CMovieTemplate::_LoadAlbumImage", L"[%s] strPicUrl=%s is null", L"CMovieTemplate::_LoadAlbumImage",
                 key.c_str());
      continue;
    }
    urls.push_back(bstrUrl);
  }
  if (!urls.empty()) _DownloadImages(urls);
}

// Like the album loader, it leaves at once for other kinds. Match type 0 has a left and a right
// badge, type 1 a single centre badge, and other types load nothing.
void CMovieTemplate::_LoadSportMatchImage() {
  if (m_nTemplateType != kTemplateSportMatch || !m_spItem) return;
  const int nType = GetMatchType();
  std::vector<const wchar_t*> keys;
  if (nType == 0) keys = {L"left_badge", L"right_badge"};
  else if (nType == 1) keys = {L"center_badge"};
  std::vector<CComBSTR> urls;
  for (const wchar_t* szKey : keys) {
    CComBSTR bstrUrl = rk_record::Bstr(m_spItem, szKey);
    if (bstrUrl.Length() == 0) {
      LX_PIC_LOG(L"CMovieTemplate::_LoadSportMatchImage", L"[%s] strPicUrl=%s is null",
                 L"CMovieTemplate::_LoadSportMatchImage", szKey);
      continue;
    }
    urls.push_back(bstrUrl);
  }
  if (!urls.empty()) _DownloadImages(urls);
}

void CMovieTemplate::LoadTagImage() { _LoadTagImage(); }

// Handles two records related to the item: number 1 describes the tag picture, number 2 the text
// tag. The picture's path and running mark are kept on the tag record, not on the item, so they
// stay apart from the poster's.
void CMovieTemplate::_LoadTagImage() {
  const wchar_t* szFunction = L"CMovieTemplate::_LoadTagImage";
  // Without an item both records are missing: the tag picture and the text
  // tag are hidden, so a card loaded again shows no tag of its last item.
  CComPtr<IRkData> spTag = rk_record::Related(m_spItem, 1);
  CComPtr<IRkData> spText = rk_record::Related(m_spItem, 2);
  if (rk_record::Number(spTag, L"ImageDLing") != 0 && rk_record::Number(spText, L"ImageDLing") != 0) {
    LogText(__LINE__, szFunction, L"tag picture downloading");
    return;
  }
  bool bShowTag = false;
  if (spTag) {
    int nId = 0;
    spTag->GetInt(L"Id", &nId, 0);
    const CComBSTR bstrUrl = rk_record::Bstr(spTag, L"url");
    double dScale = 0.0;
    spTag->GetDouble(L"originalScale", &dScale, 0.0);
    int nNeedMargin = 0;
    spTag->GetInt(L"needMargin", &nNeedMargin, 0);
    // As with the poster, another address makes the stored file and mark worthless; an empty last
    // address leaves them in place.
    if (!m_strLastTagImageUrl.IsEmpty() && lx::com::BstrView(bstrUrl) != m_strLastTagImageUrl.GetString()) {
      spTag->SetString(L"ImagePath", L"");
      spTag->SetInt(L"ImageDLing", 0);
    }
    m_strLastTagImageUrl = Text(bstrUrl).c_str();
    CComBSTR bstrPath = rk_record::Bstr(spTag, L"ImagePath");
    // Without a positive Id the tag is not painted or requested, whatever path or address the
    // record has.
    if (nId > 0) {
      if (bstrPath.Length() != 0) {
        _PaintTagImage(bstrPath, dScale, nNeedMargin);
        bShowTag = true;
      } else if (rk_record::Number(spTag, L"ImageDLing") == 0 && bstrUrl.Length() != 0) {
        CComPtr<IPicDownloadService> spService = GetPicDownloadService();
        CComPtr<PicDataNode> spNode;
        CreatePicDataNode(spNode);
        if (spService && spNode) {
          spNode->m_nPicType = Pic_Tag;
          spNode->SetText(m_bstrChannelID.m_str);
          // The node carries the tag record here; OnGetPicDataFinished compares it with the
          // current item's related record 1 to spot an answer for an earlier item.
          spNode->m_spItem = spTag;
          LONG lState = PicRequest_Refused;
          CComBSTR bstrReady;
          spService->RequestPicture(spNode, bstrUrl, this, &lState, &bstrReady, kTagPictureLevel, L"");
          // Every outcome except a refusal is tracked, so either the answer or
          // _CancelPictureRequests can take the mark off the record again.
          if (lState != PicRequest_Refused) {
            spTag->SetInt(L"ImageDLing", 1);
            m_vecPendingPictures.push_back(spNode);
          }
          if (lState != PicRequest_Pending && bstrReady.Length() != 0) {
            spTag->SetString(L"ImagePath", bstrReady);
            _PaintTagImage(bstrReady, dScale, nNeedMargin);
            bShowTag = true;
          }
        }
      }
    }
  }
  // Decided once for all the branches above: a tag without a picture at this moment, a pending one
  // included, is hidden.
  if (m_spTagImage) m_spTagImage->SetHidden(!bShowTag);
  // The text tag of the bottom-left frame.
  const CComBSTR bstrText = rk_record::Bstr(spText, L"Text");
  const std::wstring text = Text(bstrText);
  CComPtr<IPwElement> spFrame;
  if (m_spRoot) FindChild<IPwElement>(m_spRoot, L"tag3frame", spFrame);
  // The text "0" means no tag, just like an empty one, and hides an existing frame.
  if (!text.empty() && text != L"0") {
    _UpdateWatchedTag(text.c_str());
    // Looked up a second time because the frame may only exist after _UpdateWatchedTag.
    if (!spFrame && m_spRoot) FindChild<IPwElement>(m_spRoot, L"tag3frame", spFrame);
    // Items marked IsChannelList hide the text again unless their channelListPublishDate attribute
    // is "1".
    if (spFrame && rk_record::Number(m_spItem, L"IsChannelList") != 0) {
      CComBSTR bstrValue;
      if (GetItemCommonAttribute(m_spItem, bstrValue, L"channelListPublishDate", m_nTemplateType) != L"1")
        spFrame->SetHidden(TRUE);
    }
  } else if (spFrame) {
    spFrame->SetHidden(TRUE);
  }
}

// Receives the answer to a request made by DownloadOrPutImage or _LoadTagImage. It first ends the
// request on the record that was asked for, then checks that the card still shows that item, and
// only then stores the path and paints. The result is 0 in every case, so the caller learns
// nothing about a failure.
HRESULT CMovieTemplate::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  const wchar_t* szFunction = L"CMovieTemplate::OnGetPicDataFinished";
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode) return 0;
  const std::wstring url = pszUrl ? pszUrl : L"";
  const std::wstring path = pszLocalPath ? pszLocalPath : L"";
  // The local spNode keeps the node alive after the list has dropped it, and the code below goes
  // on reading it.
  std::erase(m_vecPendingPictures, spNode);
  // The record carries what it was for: its running mark goes, except for
  // a tag picture the tag record no longer asks for (its own request runs).
  IRkData* pFor = spNode->m_spItem;
  const bool bOtherTagUrl = spNode->m_nPicType == Pic_Tag && pFor && [&] {
    const CComBSTR bstrTagUrl = rk_record::Bstr(pFor, L"url");
    return bstrTagUrl.Length() == 0 || lx::com::BstrView(bstrTagUrl) != url;
  }();
  // Done before the checks for an outdated answer, since the request is over for its record even
  // if this card has moved on. A mark left behind would stop later loads of that item.
  if (pFor && !bOtherTagUrl) pFor->SetInt(DownloadingKeyOf(spNode->m_nPicType, spNode->m_nIndex).c_str(), 0);
  if (!m_spItem) {
    m_bAwaitingPicture = TRUE;
    return 0;
  }
  // A tag answer carries the item's tag record, the others the item itself.
  IRkData* pExpected = spNode->m_nPicType == Pic_Tag ? rk_record::Related(m_spItem, 1).p : m_spItem.p;
  // Card and node must agree on channel and record. If a card asked for item A and now shows item
  // B, the node still holds A, so the file is not painted on B.
  if (m_bstrChannelID.Length() == 0 || lx::com::BstrView(m_bstrChannelID) != spNode->GetText() || pFor != pExpected) {
    LX_PIC_LOG(szFunction,
               L"[%s] 请求已过期 %s, szUrl = %s, szImageName = %s oldChannelId = %s currentChannelId = %s", szFunction,
               ItemInfo(m_spItem).GetString(), url.c_str(), path.c_str(), spNode->GetText(),
               Text(m_bstrChannelID).c_str());
    m_spItem->SetInt(L"ImageDLing", 0);
    m_bAwaitingPicture = TRUE;
    return 0;
  }
  CComBSTR bstrTitle;
  if (CComQIPtr<IPwFrame> spTitle = ElementAs<IPwFrame>(CE_txtTitle)) spTitle->GetText(&bstrTitle);
  LogText(__LINE__, szFunction, fmt::format(L"strTitle={}, strUrl={}, strFilePath={}", Text(bstrTitle), url, path));
  switch (spNode->m_nPicType) {
    case Pic_Poster:
      if (!IsUsableFile(path.c_str())) {
        _OnPosterFailed(m_spItem, url.c_str(), path.c_str());
        break;
      }
      // Stored before the visibility test: a pooled card out of view paints nothing now, but the
      // next _LoadMovieImage finds the path and needs no download.
      m_spItem->SetString(L"ImagePath", path.c_str());
      m_strDownloadingUrl.Empty();
      // Asked of the column now: its stored in-view flag is only what the last
      // page scroll left, and a content control's own grid never sets it.
      if (!m_bPoolCard || (m_pColumnCallBack && m_pColumnCallBack->QueryColumnPanelIsInVisibleArea())) {
        _PaintImage(path.c_str(), 0);
      } else {
        LogText(__LINE__, szFunction,
                L"GetRecycleMode has been set. but m_pColumnCallBack && "
                L"m_pColumnCallBack->QueryColumnPanelIsInVisibleArea() return FALSE");
      }
      break;
    case Pic_Tag: {
      // The tag record has a different address by now, so this file must not be stored under it.
      if (bOtherTagUrl) break;
      pFor->SetString(L"ImagePath", path.c_str());
      double dScale = 0.0;
      pFor->GetDouble(L"originalScale", &dScale, 0.0);
      int nNeedMargin = 0;
      pFor->GetInt(L"needMargin", &nNeedMargin, 0);
      _PaintTagImage(path.c_str(), dScale, nNeedMargin);
      break;
    }
    case Pic_Numbered:
    case Pic_Head: {
      PictureKeys keys;
      // The result can be ignored because both kinds that reach this case have keys.
      KeysOf(spNode->m_nPicType, spNode->m_nIndex, keys);
      m_spItem->SetString(keys.path.c_str(), path.c_str());
      _PaintImage(path.c_str(), spNode->m_nIndex);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Clears away the bad file and either arms a retry or gives up. While online, failures one to
// three arm the timer, and the fourth takes the else branch. Offline, nothing is armed or counted,
// and OnNetConnectionChanged loads again once the network is back.
void CMovieTemplate::_OnPosterFailed(IRkData* pItem, LPCWSTR szUrl, LPCWSTR szPath) {
  const wchar_t* szFunction = L"CMovieTemplate::OnGetPicDataFinished";
  LogText(__LINE__, szFunction, fmt::format(L"strFilePath = {} download failed", szPath));
  // An empty or broken file left on disk could be taken for a finished download. The error code
  // overload keeps a failed removal from throwing.
  if (szPath && *szPath && base::CheckFileExist(szPath)) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(szPath)), ec);
  }
  LX_PIC_LOG(szFunction, L"[%s] szUrl = %s, m_lImageRetryCount = %d, SetTimeout TIME_ID_DELAY_ImageLoadedRetry",
             szFunction, LogUrl(szUrl).c_str(), static_cast<int>(m_lImageRetryCount));
  if (m_lImageRetryCount < kMaxImageRetry && base::GetOnLine()) {
    ++m_lImageRetryCount;
    // Removes a retry that is still waiting, so one card never has two of them running.
    RkTimer::EraseTimerCallback(m_timerCallback, TIME_ID_DELAY_ImageLoadedRetry);
    // 10 s, 40 s, 90 s; computed in 64 bits.
    const long long delay = static_cast<long long>(m_lImageRetryCount) * m_lImageRetryCount * 10000LL;
    // The counter was raised before the delay was computed: the third failure gives 3 * 3 * 10000
    // = 90000 ms, which fits a UINT easily.
    RkTimer::SetTimeout(static_cast<UINT>(delay), m_timerCallback, TIME_ID_DELAY_ImageLoadedRetry);
    // The report goes out when the last retry is armed, not when it fails, so it is sent once per
    // series of retries. The page hears of the failure here and again if that last try fails as
    // well.
    if (m_lImageRetryCount == kMaxImageRetry) {
      ReportImageLoadFailure(szUrl);
      if (m_pPageCallBack) m_pPageCallBack->OnMovieImageLoadFailed();
    }
  } else {
    if (m_pPageCallBack) m_pPageCallBack->OnMovieImageLoadFailed();
    pItem->SetString(L"ImagePath", L"");
  }
  // The item must not look busy, or the retry would stop at the running mark in _LoadMovieImage.
  pItem->SetInt(L"ImageDLing", 0);
  LogText(__LINE__, szFunction, fmt::format(L"url={} download failed", LogUrl(m_strDownloadingUrl.GetString())));
  m_bAwaitingPicture = TRUE;
}

// Fires once per armed retry and loads everything again unless the poster has arrived in the
// meantime. Offline it ends without arming a new timer; the return of the network takes over from
// there.
HRESULT CMovieTemplate::OnTimer(UINT nTimerId) {
  if (nTimerId != TIME_ID_DELAY_ImageLoadedRetry) return 0;
  const wchar_t* szFunction = L"CMovieTemplate::OnTimer";
  LX_PIC_LOG(szFunction, L"[%s] m_lImageRetryCount = %d, TIME_ID_DELAY_ImageLoadedRetry", szFunction,
             static_cast<int>(m_lImageRetryCount));
  if (!base::GetOnLine()) return 0;
  // The poster as the rounded poster shows it once the card has one, else
  // as "imgMovie" shows it.
  const std::wstring strShown = m_spImgMovieLx ? ImageOf(m_spImgMovieLx) : ImageOf(m_elements[CE_imgMovie]);
  // A shown picture whose file exists means the poster came by another way, so the retry has
  // nothing left to do.
  if (!strShown.empty() && base::CheckFileExist(strShown.c_str())) return 0;
  if (m_spItem) m_spItem->SetInt(L"ImageDLing", 0);
  _LoadMovieImage();
  _LoadAlbumImage();
  _LoadSportMatchImage();
  return 0;
}

// Leaves the running mark alone, so a reload during a download does not start a second one. The
// album and match loaders return by themselves when the card is of another kind.
void CMovieTemplate::ReloadImage() {
  if (m_lImageRetryCount > 0)
    LogText(__LINE__, L"CMovieTemplate::ReloadImage",
            fmt::format(L"url={} download failed, retry", m_strDownloadingUrl.GetString()));
  _LoadMovieImage();
  _LoadAlbumImage();
  _LoadSportMatchImage();
}

void CMovieTemplate::OnNetConnectionChanged(VARIANT_BOOL vbOnline) {
  // VARIANT_TRUE is -1, so a caller passing 1 for "online" would be ignored.
  if (vbOnline != VARIANT_TRUE || !m_spItem) return;
  const CComBSTR bstrPath = rk_record::Bstr(m_spItem, L"ImagePath");
  // An existing poster file ends the work here, for the album and match pictures too.
  if (bstrPath.Length() != 0 && base::CheckFileExist(bstrPath)) return;
  const wchar_t* szFunction = L"CMovieTemplate::OnNetConnectionChanged";
  LX_PIC_LOG(szFunction, L"[%s] _LoadMovieImage, %s", szFunction, ItemInfo(m_spItem).GetString());
  // A request cut off by the lost connection may have left its mark behind, and _LoadMovieImage
  // would stop at it.
  m_spItem->SetInt(L"ImageDLing", 0);
  _LoadMovieImage();
  _LoadAlbumImage();
  _LoadSportMatchImage();
}

void CMovieTemplate::OnVisibilityChanged(bool bVisible) {
  // Sends the card statistic once per item change, at the first time the card is visible with its
  // content filled in; clearing the flag keeps later scrolling from sending it again.
  if (bVisible && m_bItemChanged && m_bContentFilled) {
    m_bItemChanged = FALSE;
    _ReportCardStat(1, CString());
  }
  CComPtr<IPicDownloadService> spService = GetPicDownloadService();
  // A priority can only be changed for a poster that is still downloading and whose address this
  // card knows. The mark alone is not enough, because another card of the same item may have set
  // it.
  if (!spService || !m_spItem || rk_record::Number(m_spItem, L"ImageDLing") == 0 || m_strDownloadingUrl.IsEmpty()) return;
  spService->SetPicturePriority(m_strDownloadingUrl.GetString(), bVisible ? 0 : 2);
}

// Empties every layer that can carry the poster, not just the one in use, since a recycled card
// may show its next item on a different one.
void CMovieTemplate::ClearImages(BOOL bClearDefault) {
  for (IPwElement* p : {static_cast<IPwElement*>(m_spLaminatedTop.p), static_cast<IPwElement*>(m_spLaminatedBottom.p),
                        m_elements[CE_imgMovie].p, static_cast<IPwElement*>(m_spBlurLayer.p),
                        static_cast<IPwElement*>(m_spEllipse.p), static_cast<IPwElement*>(m_spAlbumBlur.p)}) {
    if (p) SetFrameImage(p, L"");
  }
  // The image statics show their source, not their frame picture.
  for (ILxImageStatic* p : {m_spImgMovieLx.p, m_spRectangle.p}) {
    if (p) p->SetSource(nullptr);
  }
  if (m_spGif) m_spGif->SetSource(L"");
  // The default picture goes only when the caller asks for it and the card is set to blank on
  // reset; _LoadMovieImage passes FALSE and keeps it.
  if (bClearDefault && m_bBlankTextOnReset && m_elements[CE_defaultpic]) SetFrameImage(m_elements[CE_defaultpic], L"");
  if (m_spRoot) {
    // These two are found by name under the root at each call; a card without them is left as it
    // is.
    for (const wchar_t* szName : {L"albumnImageLeft", L"albumnImageRight"}) {
      CComPtr<IPwFrame> sp;
      if (FindChild<IPwFrame>(m_spRoot, szName, sp)) sp->SetImage(L"");
    }
  }
  m_bAwaitingPicture = TRUE;
}

// Asks the layer that currently carries the poster for its path. The first match wins: laminated
// top, animated picture, own poster image, ellipse, rectangle, and at last the plain poster
// element. Without an item the result is empty.
CString CMovieTemplate::GetShownImagePath() const {
  if (!m_spItem) return CString();
  IPwElement* pWrapper = m_elements[CE_imgMovieGifWrapper];
  if (m_bAlbumCard && m_elements[CE_LaminatedpicTop] && m_elements[CE_LaminatedpicBottom] && m_spLaminatedTop)
    return ImageOf(m_spLaminatedTop).c_str();
  // The item's path only decides that this is a gif; the answer is read from the gif player, which
  // may still hold an earlier source.
  if (pWrapper && EndsWithGif(Text(rk_record::Bstr(m_spItem, L"ImagePath"))) && m_spGif) {
    CComBSTR bstr;
    m_spGif->GetSource(&bstr);
    return Text(bstr).c_str();
  }
  if (pWrapper && (m_bUseOwnPosterImage || m_bAlbumItemCard)) return ImageOf(m_spImgMovieLx).c_str();
  if (m_spEllipse && m_bPosterOnEllipse) return ImageOf(m_spEllipse).c_str();
  if (m_spRectangle && m_bPosterOnRectangle) return ImageOf(m_spRectangle).c_str();
  return ImageOf(m_elements[CE_imgMovie]).c_str();
}

// An item without a stored path is never current, even when the card shows nothing either. The
// paths are compared exactly, upper and lower case included.
bool CMovieTemplate::IsShownImageCurrent() const {
  const CComBSTR bstrPath = rk_record::Bstr(m_spItem, L"ImagePath");
  return bstrPath.Length() != 0 && GetShownImagePath() == lx::com::BstrView(bstrPath).data();
}

void CMovieTemplate::ReportImageLoadFailure(LPCWSTR szUrl) {
  CComPtr<IStatistic> spStat;
  if (FAILED(GetStatisticInst(&spStat)) || !spStat) return;
  // The address is encoded because its own "&" and "=" would otherwise split the report into extra
  // fields: "a?x=1&y=2" goes in as "a%3Fx%3D1%26y%3D2". A null address gives an empty field.
  const std::wstring text = fmt::format(L"cmd=284&url={}&", base::FormUrlEncode(szUrl ? szUrl : L"").GetString());
  CComBSTR bstr(text.c_str());
  spStat->SendStatistic(5, bstr);
}

// Makes the next load fetch the poster afresh. A request that is already running is not cancelled
// by this; that is the work of _CancelPictureRequests.
void CMovieTemplate::_ResetItemPictureMarks() {
  if (!m_spItem) return;
  m_spItem->SetString(L"ImagePath", L"");
  m_spItem->SetInt(L"ImageDLing", 0);
}

// Cancels at the service first, then clears the mark on the record each node carries, which may
// belong to an item the card no longer shows. A cancelled request gets no answer to do this, and a
// mark left set would keep other cards of that item from loading the picture.
void CMovieTemplate::_CancelPictureRequests() {
  if (CComPtr<IPicDownloadService> spService = GetPicDownloadService()) spService->CancelPictures(this);
  for (const CComPtr<PicDataNode>& spNode : m_vecPendingPictures) {
    if (spNode->m_spItem) spNode->m_spItem->SetInt(DownloadingKeyOf(spNode->m_nPicType, spNode->m_nIndex).c_str(), 0);
  }
  m_vecPendingPictures.clear();
}
