#pragma once
// The live lists' free functions on live items: reading and writing the
// keys of an item's record, turning a list of the server's items into rows
// grouped under day headers, and the time texts of the items.
#include <utility>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkTime.h"
#include "com/Bstr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "LiveLists/LiveListItem.h"

namespace liveInterfaceHelper {

inline constexpr UINT kCodePageUtf8 = 65001;

// The rows of a list of live items (its children), in display order: the
// dates ascending, each a day header followed by its items in list order.
// Items without a start time give no row. Every logo found is prefetched.
std::vector<LiveListItem> ParseVideoListItem2LiveCommonStyle(IRkData* pList, IPicDownloadService* pPicService);

// "player1"/"player2": the name and logo of a player. FALSE when the text is
// not JSON (outputs untouched); TRUE otherwise, also without a record.
BOOL ParsePlayerSegment(IRkData* pItem, int nPlayer, CStringW& strName, CStringW& strLogoUrl);
// "images": the square logo of at least 40 and below 120 pixels, or the
// 120 one at high resolution. The output is only assigned when one fits.
// A value of the wrong JSON type logs szFailure under szFunction.
BOOL ParseStyle2LogoImageSegment(IRkData* pItem, CStringW& strLogoUrl,
                                 const wchar_t* szFunction = L"liveInterfaceHelper::ParseStyle2LogoImageSegment",
                                 const wchar_t* szFailure = L"PraseGameLogoImageSegment failed");
// The "vid" member of "extend": FALSE with an empty vid when it is not JSON.
std::pair<BOOL, CComBSTR> ParseVid(IRkData* pItem);

// "YYYY-MM-DD hh:mm:ss", read at fixed places; missing fields read 0.
CRkTime StringToDate(const wchar_t* pszText);
CRkTime StringToTime(const wchar_t* pszText);
// "周二3月5日": the weekday, month and day of a start time.
CStringW FormatDayText(const CStringW& strStartTime);

// Asks the service for the picture without waiting for it. Always TRUE.
BOOL PrefetchPicture(IPicDownloadService* pPicService, IRkData* pItem, const CComBSTR& bstrUrl);
// UTF-8 is the one code page; any other gives an empty text.
CStringA WideToMultiByte(const wchar_t* pszText, UINT nCodePage);

// Record accessors; without a record the getters give their default and the
// setters write nothing. A missing text gives null, but an empty text for
// "start_time" and "title".
int GetIsFavorite(IRkData* pItem);
void SetIsFavorite(IRkData* pItem, int nValue);
CComBSTR GetPlayingStatusText(IRkData* pItem);
// 1 to 5 as they are, any other number 0; FALSE (output untouched) for a
// text without a number.
BOOL GetPlayingStatus(IRkData* pItem, int& nStatus);
CComBSTR GetPid(IRkData* pItem);
CComBSTR GetStartTime(IRkData* pItem);
CComBSTR GetStreamId(IRkData* pItem);
CComBSTR GetTitle(IRkData* pItem);

CComBSTR GetPlayer1Name(IRkData* pItem);
CComBSTR GetPlayer2Name(IRkData* pItem);
void SetPlayer1Name(IRkData* pItem, const CComBSTR& bstrValue);
void SetPlayer2Name(IRkData* pItem, const CComBSTR& bstrValue);
CComBSTR GetPlayer1LogoUrl(IRkData* pItem);
CComBSTR GetPlayer2LogoUrl(IRkData* pItem);
void SetPlayer1LogoUrl(IRkData* pItem, const CComBSTR& bstrValue);
void SetPlayer2LogoUrl(IRkData* pItem, const CComBSTR& bstrValue);
CComBSTR GetPlayer1LogoLocalPath(IRkData* pItem);
CComBSTR GetPlayer2LogoLocalPath(IRkData* pItem);
void SetPlayer1LogoLocalPath(IRkData* pItem, const CComBSTR& bstrValue);
void SetPlayer2LogoLocalPath(IRkData* pItem, const CComBSTR& bstrValue);
int GetPlayer1LogoDownloadingStatus(IRkData* pItem);
int GetPlayer2LogoDownloadingStatus(IRkData* pItem);
void SetPlayer1LogoDownloadingStatus(IRkData* pItem, int nValue);
void SetPlayer2LogoDownloadingStatus(IRkData* pItem, int nValue);

CComBSTR GetStyle2LogoUrl(IRkData* pItem);
void SetStyle2LogoUrl(IRkData* pItem, const CComBSTR& bstrValue);
CComBSTR GetStyle2LogoLocalPath(IRkData* pItem);
void SetStyle2LogoLocalPath(IRkData* pItem, const CComBSTR& bstrValue);
int GetStyle2LogoDownloadingStatus(IRkData* pItem);
void SetStyle2LogoDownloadingStatus(IRkData* pItem, int nValue);

}  // namespace liveInterfaceHelper
