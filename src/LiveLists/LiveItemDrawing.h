#pragma once
// Drawing a sports or game live row: the frame of the item's design, its
// normal and hover looks, its texts and buttons, its logos (shown from the
// file or asked of the picture service) and the day-header rows.
#include <functional>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "dromel/PictureService.h"
#include "LiveLists/LiveListItem.h"
#include "pw/Pw.h"
#include "pw/PwCanvas.h"

namespace liveInterfaceHelper {

inline constexpr DWORD kTextColor = 0xFFEEEEEE;
inline constexpr DWORD kLiveHoverTextColor = 0xFFFF6400;
inline constexpr int kCursorArrow = 1;
inline constexpr int kCursorHand = 3;

// "_style_1" for 5, "_style_2" for 6, "" for any other style.
CComBSTR GetStyleSuffix(int nStyle);
CComBSTR GetItemStyleSuffix(const LiveListItem& item);
// The picture a logo shows until its file is there.
CComBSTR GetDefaultLivePicture();

// Fills row frame pRow with item (index nIndex); bHovered: the list's hot
// row is this one. nStatus serves only the look. The service, the brushes
// and the records are taken by value: each call holds its own reference.
void DrawCommonStyleItem(IPwElement* pRow, int nIndex, bool bHovered, const LiveListItem& item,
                         CComPtr<IPicDownloadService> spPicService, IPicDataCallback* pCallback,
                         CComPtr<IUnknown> spNormalBrush, CComPtr<IUnknown> spSecondBrush,
                         CComPtr<IUnknown> spHoverBrush, int nStatus);

// The looks of a row, applied to its blank panel: style 5 takes the first
// design's looks, style 6 the second's, other styles none.
void DrawItemHoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStyle, int nStatus);
void DrawItemNormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStyle);
void DrawStyle1HoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStatus);
void DrawStyle1NormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush);
void DrawStyle2HoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStatus);
void DrawStyle2NormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush);

void FillStyle1Item(IPwElement* pRow, BSTR bstrTitle, BSTR bstrName1, BSTR bstrName2, BSTR bstrTime, int nStatus,
                    int nFavorite);
void FillStyle2Item(IPwElement* pRow, BSTR bstrTitle, BSTR bstrSubTitle, BSTR bstrTime, int nStatus, int nFavorite);

using StatusGetter = std::function<int(CComPtr<IRkData>)>;
using StatusSetter = std::function<void(CComPtr<IRkData>, int)>;
using PathSetter = std::function<void(CComPtr<IRkData>, const CComBSTR&)>;
// Shows the logo's file, or the default picture while asking for it.
void LoadItemImage(IPwImageStatic* pImage, int nIndex, int nKind, CComPtr<IRkData> spData, BSTR bstrUrl,
                   BSTR bstrLocalPath, BSTR bstrDefault, CComPtr<IPicDownloadService> spPicService,
                   IPicDataCallback* pCallback, const StatusGetter& getStatus, const StatusSetter& setStatus,
                   const PathSetter& setPath);
void LoadPlayer1Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                     IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl);
void LoadPlayer2Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                     IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl);
void LoadStyle2Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                    IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl);
void ShowPlayer1Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData> spData, BSTR bstrPath);
void ShowPlayer2Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData> spData, BSTR bstrPath);
void ShowStyle2Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData> spData, BSTR bstrPath);

// The time icon and the day text of a header row at pOrigin on pTarget; the
// text is the call's own.
void DrawDayHeader(CComBSTR bstrDay, const POINT* pOrigin, IPwCanvas* pTarget);

// The favourite button of style 6 reads "取消收藏" while hovered, "已加入收藏"
// otherwise; other styles keep their caption.
void SetFavoriteSelectedCaption(int nStyle, int nFavorite, IPwButton* pButton, int nHovered);
void SetFavoriteButtonSelected(int nStyle, int nFavorite, IPwButton* pButton);

}  // namespace liveInterfaceHelper

struct PwButtonChecked {
  int nValue = 0;
  bool bValid = false;
};
PwButtonChecked GetPwButtonChecked(IPwButton* pButton, int nDefault);
