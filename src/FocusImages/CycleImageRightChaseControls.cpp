/*
 * Runs a rotating banner: a stack of pictures, a paged strip of caption buttons below and, in
 * layout mode 2, poster cards at the right. Create builds the elements, ResetChannelList fills
 * them from a record list and Layout sizes them. Timer ticks, hovers and arrow clicks lead to
 * _SwitchCycleImage, which moves the current index, requests the picture and fades it in. Pictures
 * arrive at once or later through OnGetPicDataFinished, and _PutCycleImageFile holds them back
 * while the page is not visible. One index addresses the list record, its picture and its button.
 */
#include "FocusImages/CycleImageRightChaseControls.h"

#include <algorithm>
#include <memory>

#include "basalt/RkAssert.h"
#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "FocusImages/CarouselDefaultPicture.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/UIGameCycleImagePanelNew.h"
#include "FocusImages/UIGameCycleImagePanelNew_ErrorFrame.h"

// The variadic part must hold at least the format. Callers pass the function name a second time
// there because their formats begin with a %s for it.
#define CHASE_LOG(func, ...)                                                                                 \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/CycleImageRightChaseControls", \
                    __LINE__, func, __VA_ARGS__)

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventLink = 704;
constexpr LONG kCurrentLayer = 9;
constexpr LONG kOtherLayer = 10;
constexpr int kAnchorCenter = 3;
constexpr int kAnchorRightCenter = 7;
constexpr int kAnchorTopLeft = 13;
constexpr int kCursorHand = 3;
constexpr const wchar_t* kDefaultPicture1 = L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg";
constexpr const wchar_t* kDefaultPicture2 = L"@lumenkitres:VideoStorePanel\\default_cycleImageMovie.svg";
constexpr const wchar_t* kFullColon = L"\uFF1A";

// Both tables are indexed by n - 4, so HasRow(n) has to hold first. Six columns give height 310
// and 2 cards per row.
constexpr int kHeights[] = {260, 260, 310, 400, 400};
constexpr int kCardsPerRow[] = {0, 1, 2, 3, 4};
bool HasRow(int n) { return n >= 4 && n <= 8; }

// Per-count picture scaling: scale %, left and top margins (n = 4..8).
struct ScaleRow {
  int nScale, nLeft, nTop;
};
// Negative margins pull the scaled picture left and up, so the area shows an inner part of it. The
// values are defaults: _ApplyCycleImageSize passes them to GetConfigInt, which may return
// configured ones.
constexpr ScaleRow kScaleRows[] = {{60, -140, -44}, {60, -36, -44}, {75, -48, -62}, {80, -80, -32}, {100, -80, -90}};
// Replaces the n = 4 row in layout mode 2, where the picture area is 580 x 310 and not 580 x 260.
constexpr ScaleRow kScaleRowMode2 = {56, -100, -8};

// Sizing code turns both slots off before it calls SetSize, so that the computed size is used and
// not the content's own.
void SetContentSized(IPwElement* p, BOOL bOn) {
  p->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(bOn ? 1 : 0));
  p->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(bOn ? 1 : 0));
}

// A null picture or an unset source both give an empty string, which OnNetConnectionChanged reads
// as nothing being shown.
CString SourceOf(ILxImageStatic* pPicture) {
  CComBSTR bstr;
  if (pPicture) pPicture->GetSource(&bstr);
  return bstr.m_str ? CString(bstr.m_str) : CString();
}

// A null parent gives a null result, so lookups can be chained without checks: a missing ancestor
// leaves the members below it null.
CComPtr<IPwElement> Find(IPwElement* pIn, const wchar_t* szName) {
  CComPtr<IPwElement> sp;
  if (pIn) pIn->FindChild(szName, &sp);
  return sp;
}

void Hide(IPwElement* p, BOOL bHidden) {
  if (p) p->SetHidden(bHidden);
}

// Destroy has to come before Release, which gives up the pointer needed to call it. Null is
// accepted, so a second call does nothing.
void RemoveElement(CComPtr<IPwElement>& sp) {
  if (!sp) return;
  sp->Destroy();
  sp.Release();
}

}  // namespace

// Four columns give 4 * 200 - 220 = 580 and eight give 1380. Counts outside 4..8 give 0 x 0, which
// GetRightChaseStripPage takes as no page at all.
SIZE GetRightChaseCarouselSize(int nColumnCount) {
  if (!HasRow(nColumnCount)) return SIZE{0, 0};
  return SIZE{nColumnCount * 200 - 220, kHeights[nColumnCount - 4]};
}

// Works out how many whole buttons a strip page holds and where the page counter goes. With 128
// wide buttons, 6 columns give w = 980, q = 876 / 128 = 6 and t = 7 * 128 = 896, which just fits w
// - 84 = 896, so the page holds 7. With 5 columns w = 780, q = 5 and t = 768 exceeds 696, so the
// page holds 5 and the counter moves to 780 - 768 + 44 = 56.
RightChaseStripPage GetRightChaseStripPage(int nColumnCount, int nButtonWidth) {
  RightChaseStripPage page;
  const int w = GetRightChaseCarouselSize(nColumnCount).cx;
  if (w <= 0 || nButtonWidth <= 0) return page;
  const int q = (w - 104) / nButtonWidth;
  const int t = nButtonWidth * (q + 1);
  if (t <= w - 84) {
    page.nPageSize = q + 1;
  } else if (nColumnCount > 4) {
    // The extra button does not fit beside the counter here, so it is dropped from the page.
    page.nPageSize = q;
    page.nCounterLeft = w - t + 44;
  } else {
    // At 4 columns the extra button stays and the counter shifts to -5 instead. This keeps 4
    // buttons per page for both button widths, since 476 / 128 and 476 / 145 are both 3.
    page.nPageSize = q + 1;
    page.nCounterLeft = -5;
  }
  return page;
}

CCycleImageRightChaseControls::CCycleImageRightChaseControls()
    : m_timer(this), m_eventListener(this), m_eventHelper(this) {}

CCycleImageRightChaseControls::~CCycleImageRightChaseControls() {
  // Set before teardown so that timer, element and download callbacks arriving meanwhile return
  // early.
  m_bDestroyed = true;
  _Uninit();
}

// Returns a borrowed pointer, or null when out of range. The vector keeps the reference, so the
// pointer must not be used after _RemoveItemsFrom has dropped the item.
ILxImageStatic* CCycleImageRightChaseControls::GetPicture(int i) const {
  return i >= 0 && i < GetItemCount() ? m_vecCycleImage[static_cast<size_t>(i)].p : nullptr;
}

IPwButton* CCycleImageRightChaseControls::GetBottomButton(int i) const {
  return i >= 0 && i < GetButtonCount() ? m_vecBottomButton[static_cast<size_t>(i)].p : nullptr;
}

CMovieTemplate* CCycleImageRightChaseControls::GetCard(int i) const {
  return i >= 0 && i < GetCardCount() ? m_vecMovieTemplate[static_cast<size_t>(i)].get() : nullptr;
}

// Derived anew on each call from the column count and button width, so it follows Layout without a
// cached copy. Callers test the result for > 0 before dividing by it.
int CCycleImageRightChaseControls::GetPageSize() const {
  return GetRightChaseStripPage(m_nColumnCount, m_nBottomButtonWidth).nPageSize;
}

// Builds the element tree and wires the events, but makes no pictures or buttons; those wait for
// ResetChannelList. A FALSE return can leave part of the tree and some listeners in place, which
// _Uninit clears since it checks for null.
BOOL CCycleImageRightChaseControls::Create(IPwElement* pParent, const CString& /*strLayoutName*/,
                                           IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                           int nColumnCount, int nLayoutMode) {
  if (m_bDestroyed) return FALSE;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nLayoutMode = nLayoutMode;
  // In mode 2 four buttons of 145 fill the 580 wide picture area exactly, so its strip needs one
  // page.
  m_nBottomButtonWidth = nLayoutMode == 2 ? 145 : 128;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();

  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIGameCycleImagePanelNew>();
  m_spLayout->Create(CComQIPtr<IPwFrame>(pParent));
  m_spRoot = m_spLayout->GetRoot();
  // Without a root there is nothing to search. The other lookups may fail, and apart from the
  // strip and the bottom row their absence is tolerated.
  if (!m_spRoot) return FALSE;
  m_spPictureRow = Find(m_spRoot, L"CycleImageStackPanel");
  m_spPictureArea = Find(m_spPictureRow, L"GameCycleImageControl");
  m_spCardArea = Find(m_spPictureRow, L"MoveiStackPanel");
  m_spBottomBar = Find(m_spPictureArea, L"BottomPanel");
  m_spStripWindow = Find(m_spPictureArea, L"BottomButtonStackWrapper");
  m_spStrip = Find(m_spPictureArea, L"BottomButtonStackPanel");
  m_spBottomRow = Find(m_spPictureArea, L"BottomButtonPanel");
  m_spPageCounter = Find(m_spPictureArea, L"BottomRight");
  m_spPrevButton = Find(m_spPictureArea, L"prevButton");
  m_spNextButton = Find(m_spPictureArea, L"nextButton");
  m_spCurNumText = Find(m_spPictureArea, L"CurNumText");
  m_spTotalNumText = Find(m_spPictureArea, L"TotalNumText");
  m_spPrevImageButton = Find(m_spPictureArea, L"prevImageButton");
  m_spNextImageButton = Find(m_spPictureArea, L"nextImageButton");

  // The framework's plain click is what a user does on the page arrows.
  if (m_spPrevButton)
    m_eventHelper.AddEventListener(m_spPrevButton, kEventClick, &CCycleImageRightChaseControls::OnPrevButtonClick);
  if (m_spNextButton)
    m_eventHelper.AddEventListener(m_spNextButton, kEventClick, &CCycleImageRightChaseControls::OnNextButtonClick);
  // The arrows over the picture start hidden. Their enter and leave events go to the same listener
  // as those of the pictures, because OnEvent judges both together when it decides whether the
  // arrows stay visible.
  for (IPwElement* p : {m_spPrevImageButton.p, m_spNextImageButton.p}) {
    if (!p) continue;
    p->SetHidden(TRUE);
    if (CComQIPtr<IPwEventSupporter> s{p}) {
      s->AddEventListener(kEventEnter, m_eventListener.Get());
      s->AddEventListener(kEventLeave, m_eventListener.Get());
    }
  }
  if (m_spPrevImageButton)
    m_eventHelper.AddEventListener(m_spPrevImageButton, kEventClick,
                                   &CCycleImageRightChaseControls::OnPrevImageButtonClick);
  if (m_spNextImageButton)
    m_eventHelper.AddEventListener(m_spNextImageButton, kEventClick,
                                   &CCycleImageRightChaseControls::OnNextImageButtonClick);
  // The strip is the parent of the caption buttons and the bottom row is shown or hidden with the
  // item count, so creation stops without them, before the timer is started.
  if (!m_spStrip || !m_spBottomRow) return FALSE;
  m_eventListener->BindOnPwEvent(&CCycleImageRightChaseControls::OnEvent);
  m_timer->BindOnTimer(&CCycleImageRightChaseControls::OnTimer);
  // A service from an earlier call is kept. A new one goes through a local pointer first, so the
  // member stays null when creation fails.
  if (!m_spPicService) {
    CComPtr<IPicDownloadService> sp;
    if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                                    __uuidof(IPicDownloadService), reinterpret_cast<void**>(&sp))) ||
        !sp)
      return FALSE;
    m_spPicService = sp;
  }
  _RestartTimer();
  // Set as the last step: ResetChannelList refuses to run until Create has succeeded in full.
  m_bCreated = TRUE;
  return TRUE;
}

// Binds a list, reusing the pictures and buttons that already exist: surplus ones are removed,
// kept ones get new captions and missing ones are created. Calling it again with a longer or
// shorter list is therefore a normal case.
BOOL CCycleImageRightChaseControls::ResetChannelList(IRkData* pModule, int nColumnCount,
                                                     IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  if (!m_bCreated || m_bDestroyed || !pModule) return FALSE;
  // The list is the first child of the module's first child. A module without children leaves the
  // previous list in use, while one whose first entry is empty clears it and the call returns
  // FALSE.
  if (pModule->GetChildCount() > 0) {
    CComPtr<IRkData> spEntry, spList;
    pModule->GetChildAt(0, &spEntry);
    if (spEntry) spEntry->GetChildAt(0, &spList);
    m_spCycleList.Release();
    m_spCycleList = spList;
  }
  if (!m_spCycleList) return FALSE;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  // Goes back to the first picture while the old items still exist. It does nothing if index 0 is
  // current already or there are no items yet, which is why picture 0 is put again further down.
  _SwitchCycleImage(0, TRUE);
  _RestartTimer();

  CComPtr<IRkData> spParent;
  m_spCycleList->GetParent(&spParent);
  CComBSTR bstrCrop;
  GetCommonParseAttribute(nullptr, bstrCrop, L"useCenterCrop", L"", m_nLayoutMode,
                          rk_record::Text(spParent, L"strEname"));
  m_bUseConfigSize =
      CycleImagePerCountScaling(bstrCrop.m_str ? CString(bstrCrop.m_str) : CString(), m_bUseConfigSize);

  const int nCount = _ListCount();
  CString strShown;
  strShown.Format(L"轮播图展示%ld张", static_cast<long>(nCount));
  _Report(strShown.GetString());

  int k = nCount;
  if (m_nLayoutMode == 2) {
    // Mode 2 gives records 0..3 to the banner and hands the following ones to the cards, which
    // start at record 4.
    k = std::min(4, nCount);
    _ResetRightMovieTemplates(4);
  }
  // A shorter list takes its surplus pictures and buttons away: they would
  // rotate and page with the old captions and play nothing.
  _RemoveItemsFrom(k);
  for (int i = 0; i < GetItemCount() && i < k; ++i) _SetBottomButtonText(i, _ItemAt(i));
  // Starts at the present button count, so just the missing tail is made. With 3 buttons kept and
  // k = 5, records 3 and 4 get new items.
  for (int i = GetButtonCount(); i < k; ++i) {
    CComPtr<IRkData> spItem = _ItemAt(i);
    if (!spItem) continue;
    _CreateCycleImageItem(spItem, i);
    if (i == 0 && GetPicture(0)) GetPicture(0)->SetLayer(kCurrentLayer);
  }
  // Keeps the index within the pictures that exist now; it becomes 0 when there are none.
  if (m_nCurIndex >= GetItemCount()) m_nCurIndex = 0;
  if (nCount > 0) {
    _ShowErrorFrame(FALSE);
  } else {
    _ShowErrorFrame(TRUE);
  }
  const RightChaseStripPage page = GetRightChaseStripPage(m_nColumnCount, m_nBottomButtonWidth);
  if (m_spPageCounter) m_spPageCounter->SetMargin(page.nCounterLeft, 0, 0, 4);
  if (nCount > 1) {
    // Rounds up: 10 buttons at 4 per page give (10 + 3) / 4 = 3 pages.
    const int nPages = page.nPageSize > 0 ? (GetButtonCount() + page.nPageSize - 1) / page.nPageSize : 0;
    _SetNumber(m_spTotalNumText, nPages);
    Hide(m_spBottomRow, FALSE);
  } else {
    // A single picture has nothing to switch to, so captions and paging are hidden with the row.
    Hide(m_spBottomRow, TRUE);
  }
  // Needed even when index 0 was current all along, because the record behind it may have changed.
  _PutOrDownloadCycleImage(0, FALSE);
  // Buttons created above took the normal style name as it stood then. The names are set for the
  // layout mode first, and then each button is styled again.
  _UpdateBottomButtonStyleNames();
  for (int i = 0; i < GetButtonCount(); ++i)
    m_vecBottomButton[static_cast<size_t>(i)]->SetStyle(i == m_nCurIndex ? m_strCurrentStyle : m_strNormalStyle);
  return TRUE;
}

// Sizes everything for a column count and realigns the strip, since a different width changes the
// page size. In mode 2 the root spans all n columns while the banner keeps 4: for n = 6 the root
// is 980 wide, the pictures take 580 and the cards 2 * 200 = 400.
void CCycleImageRightChaseControls::Layout(int nColumnCount) {
  if (m_bDestroyed || !m_spRoot) return;
  const int n = nColumnCount;
  int h = GetRightChaseCarouselSize(n).cy;
  int np = n;
  if (m_nLayoutMode == 2) {
    h = 310;
    np = 4;
  }
  // Keeps the stored column count within the rows of the size tables. The root width below still
  // uses the count that was passed in.
  np = std::clamp(np, 4, 8);
  const RightChaseStripPage page = GetRightChaseStripPage(np, m_nBottomButtonWidth);
  if (m_spPageCounter) m_spPageCounter->SetMargin(page.nCounterLeft, 0, 0, 4);
  const int pp = page.nPageSize;
  m_nColumnCount = np;
  // Page numbers start at 1. With index 5 and 4 buttons per page, c = 5 / 4 + 1 = 2 and the first
  // visible button is (2 - 1) * 4 = 4, so the current caption stays in view.
  const int c = pp > 0 ? m_nCurIndex / pp + 1 : 1;
  if (pp > 0) {
    _SetNumber(m_spTotalNumText, (GetButtonCount() + pp - 1) / pp);
    _SetNumber(m_spCurNumText, c);
  }
  m_nFirstButtonIndex = pp > 0 ? (c - 1) * pp : 0;
  _MoveStrip();
  const int w = n * 200 - 220, wp = np * 200 - 220;
  m_spRoot->SetSize(w, h);
  if (m_spPictureRow) m_spPictureRow->SetSize(w, h);
  if (m_spPictureArea) m_spPictureArea->SetSize(wp, h);
  if (m_spBottomRow) m_spBottomRow->SetSize(wp, 30);
  // Outside mode 2 the window is a whole number of buttons wide, so no caption is cut at its edge.
  if (m_spStripWindow) {
    if (m_nLayoutMode == 2)
      m_spStripWindow->SetSize(wp, 30);
    else
      m_spStripWindow->SetSize(m_nBottomButtonWidth * pp, 30);
  }
  // Has to follow the resizing of the picture area, because _CenterCropCycleImage reads that
  // area's current size.
  for (int i = 0; i < GetItemCount(); ++i) _LayoutCycleImage(i);
  if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) _PutOrDownloadCycleImage(m_nCurIndex, FALSE);
  Hide(m_spPageCounter, FALSE);
  if (m_nLayoutMode == 2) {
    const int nPerRow = HasRow(n) ? kCardsPerRow[n - 4] : 0;
    if (m_spCardArea) m_spCardArea->SetSize(nPerRow * 200, 310);
    for (int i = 0; i < GetCardCount(); ++i) {
      CMovieTemplate* pCard = GetCard(i);
      if (!pCard) continue;
      if (pCard->IsHidden()) continue;
      // A card is 180 wide, and 20 at its left makes the 200 per card used for the area's width.
      // Cards from index nPerRow on lie below the first row and get 10 above them.
      pCard->SetRect(RECT{20, i >= nPerRow ? 10 : 0, 0, 0});
    }
    // Mode 2 has at most 4 buttons and a page of 4, so there is no second page to count.
    Hide(m_spPageCounter, TRUE);
  }
}

// Hiding stops the rotation and drops the source of each picture. Showing puts back the current
// picture alone; the others get theirs when they are switched to.
void CCycleImageRightChaseControls::OnSwitchChannelPage(BOOL bShow) {
  if (m_bDestroyed) return;
  if (!bShow) {
    RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
    for (const CComPtr<ILxImageStatic>& sp : m_vecCycleImage) sp->SetSource(nullptr);
    return;
  }
  // A fade may have been cut short by hiding the page, so the alphas are set outright: 255 for the
  // current picture and 0 for the rest.
  for (int i = 0; i < GetItemCount(); ++i)
    static_cast<IPwElement*>(GetPicture(i))->SetAlpha(i == m_nCurIndex ? 255 : 0);
  // Forced, so a picture file that is at hand is put without asking the page whether it is
  // visible.
  _PutOrDownloadCycleImage(m_nCurIndex, TRUE);
  _RestartTimer();
}

// Hands the new callbacks to the cards, then removes the pictures and buttons and stops the
// rotation. The element tree itself stays until _Uninit.
void CCycleImageRightChaseControls::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                  IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const std::shared_ptr<CMovieTemplate>& sp : m_vecMovieTemplate) sp->SetCallback(pPageCallBack, pColumnCallBack);
  _ClearCycleImages();
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
}

// Tears down in dependency order: listeners are removed while their elements are still held, items
// go while the strip exists, and the root is destroyed last among the elements. Null checks let it
// run after a Create that failed midway.
void CCycleImageRightChaseControls::_Uninit() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  for (IPwElement* p : {m_spPrevImageButton.p, m_spNextImageButton.p}) {
    if (!p) continue;
    if (CComQIPtr<IPwEventSupporter> s{p}) {
      s->RemoveEventListener(kEventEnter, m_eventListener.Get());
      s->RemoveEventListener(kEventLeave, m_eventListener.Get());
    }
  }
  m_eventHelper.RemoveAllListeners();
  _ClearCycleImages();
  m_eventListener->UnbindAll();
  for (const std::shared_ptr<CMovieTemplate>& sp : m_vecMovieTemplate) sp->Destroy();
  m_vecMovieTemplate.clear();
  m_retryLink.Detach();
  m_spCycleList.Release();
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  m_timer->UnbindAll();
  if (m_spPicService) {
    // The service was given this object as its callback, so pending requests are cancelled before
    // the service is released.
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  for (CComPtr<IPwElement>* pp :
       {std::addressof(m_spPrevImageButton), std::addressof(m_spNextImageButton), std::addressof(m_spCurNumText),
        std::addressof(m_spTotalNumText), std::addressof(m_spPrevButton), std::addressof(m_spNextButton),
        std::addressof(m_spPageCounter), std::addressof(m_spStrip), std::addressof(m_spStripWindow),
        std::addressof(m_spBottomRow), std::addressof(m_spBottomBar), std::addressof(m_spErrorFrame),
        std::addressof(m_spCardArea), std::addressof(m_spPictureArea), std::addressof(m_spPictureRow)})
    pp->Release();
  RemoveElement(m_spRoot);
  m_spLayout.reset();
  m_bCreated = FALSE;
}

// Gives null for a missing list or an index outside it, negative ones included, so callers can
// pass an index unchecked and test the result.
CComPtr<IRkData> CCycleImageRightChaseControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spCycleList && nIndex >= 0 && nIndex < m_spCycleList->GetChildCount()) m_spCycleList->GetChildAt(nIndex, &sp);
  return sp;
}

int CCycleImageRightChaseControls::_ListCount() const { return m_spCycleList ? m_spCycleList->GetChildCount() : 0; }

// Appends one picture and one button for a record. Rotation needs both, as _SwitchCycleImage
// rejects an index that either vector lacks.
void CCycleImageRightChaseControls::_CreateCycleImageItem(IRkData* pItem, int nIndex) {
  CComPtr<ILxImageStatic> spPicture;
  if (m_spPictureArea && CreateLxImageStatic(&spPicture.p) && spPicture &&
      SUCCEEDED(spPicture->Create(m_spPictureArea, nullptr))) {
    SetElementAnchor(spPicture, kAnchorTopLeft);
    spPicture->SetName(L"CycleImage");
    SetElementCursor(spPicture, kCursorHand);
    // Decoded whole: a picture put after the default was sized to the area
    // would be squeezed into that area and then cropped or scaled again.
    spPicture->SetStretch(FALSE);
    spPicture->SetPaintCacheFlag(TRUE);
    // Read before push_back, so it equals the index the picture is about to get. The decode
    // handler keeps this number, which stays right because items are removed from the back.
    const int nPos = GetItemCount();
    // Layout has to wait for decoding, because both sizing methods return early while the natural
    // size is 0. The key passed here is the one _RemoveItemsFrom uses to unregister the handler.
    spPicture->AddDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this),
                                         [this, nPos](IEventSender*, LxImageStaticDecodeFinishedEventArgs*) {
                                           if (!m_bDestroyed) _LayoutCycleImage(nPos);
                                         });
    _BindItemEvents(spPicture);
    // Must come before the put calls below, which find the picture through its place in the
    // vector.
    m_vecCycleImage.push_back(spPicture);
    // The first picture is requested at once. Later ones start with an empty path, and their
    // request is made when _SwitchCycleImage reaches them.
    if (nIndex == 0)
      _PutOrDownloadCycleImage(0, FALSE);
    else
      _PutCycleImageFile(GetItemCount() - 1, CString(), FALSE);
  }
  CComPtr<IPwButton> spButton;
  if (m_spStrip && CreateCoreObject<IPwButton>(&spButton.p) && spButton &&
      SUCCEEDED(spButton->Create(m_spStrip, nullptr))) {
    SetElementAnchor(spButton, kAnchorRightCenter);
    spButton->SetName(L"CycleImageBottomButton");
    spButton->SetStyle(m_strNormalStyle);
    SetPwButtonRectValue(spButton, RECT{2, 0, 2, 0});
    spButton->SetSize(m_nBottomButtonWidth, 30);
    SetElementCursor(spButton, kCursorHand);
    _BindItemEvents(spButton);
    m_vecBottomButton.push_back(spButton);
    _SetBottomButtonText(GetButtonCount() - 1, pItem);
  }
}

// Splits a record's title into a short caption and a fuller tooltip. The caption is the part
// before a colon, full-width or plain, or the whole title if it has none. Without an update text
// of its own, the record lends the part after the colon.
void CCycleImageRightChaseControls::_SetBottomButtonText(int nIndex, IRkData* pItem) {
  IPwButton* pButton = GetBottomButton(nIndex);
  if (!pItem || !pButton) return;
  CComBSTR bstrTitle, bstrUpdate;
  GetItemTitle(pItem, bstrTitle, 0);
  GetItemUpdateText(pItem, bstrUpdate, 20);
  const CString T = bstrTitle.m_str ? CString(bstrTitle.m_str) : CString();
  CString U = bstrUpdate.m_str ? CString(bstrUpdate.m_str) : CString();
  CString C = T;
  const int nFull = T.Find(kFullColon);
  if (nFull >= 0) {
    C = T.Left(nFull);
    if (U.IsEmpty()) U = T.Mid(nFull + 1);
  }
  const int nHalf = T.Find(L':');
  if (nHalf >= 0) {
    C = T.Left(nHalf);
    if (U.IsEmpty()) U = T.Mid(nHalf + 1);
  }
  CString H;
  if (U.IsEmpty()) {
    H = C;
  } else {
    // Picks the joint between title and update text. "Night Run" with "Part 5" has no colon and
    // becomes "Night Run", a full-width colon, "Part 5". With "Part 5: End" the update text brings
    // a colon already, so a blank is used.
    const bool bBlank = nFull >= 0 || nHalf >= 0 || U.Find(kFullColon) == 0 || U.Find(L':') >= 0;
    H = T + (bBlank ? L" " : kFullColon) + U;
  }
  pButton->SetText(C.GetString());
  pButton->SetToolTip(H.GetString());
}

void CCycleImageRightChaseControls::_UpdateBottomButtonStyleNames() {
  if (m_nLayoutMode == 2) {
    m_strNormalStyle = L"CycleImageBottomButton_ImageMovie";
    m_strCurrentStyle = L"CycleImageBottomButtonHover_ImageMovie";
  } else {
    m_strNormalStyle = L"CycleImageBottomButton";
    m_strCurrentStyle = L"CycleImageBottomButtonHover";
  }
}

// Makes nIndex current. Indexes out of range and the index already current are ignored, so
// repeated hover events do not restart the fade. bMoveStrip is FALSE when the caller handles the
// strip itself or the button is in view already.
void CCycleImageRightChaseControls::_SwitchCycleImage(int nIndex, BOOL bMoveStrip) {
  if (nIndex < 0 || nIndex >= GetItemCount() || nIndex >= GetButtonCount() || nIndex == m_nCurIndex) return;
  const int pp = GetPageSize();
  if (pp > 0) _SetNumber(m_spCurNumText, nIndex / pp + 1);
  _PutOrDownloadCycleImage(nIndex, FALSE);
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i == nIndex) continue;
    ILxImageStatic* p = GetPicture(i);
    Util::Pw::StopLightInLightOut(p);
    // m_nCurIndex still names the outgoing picture here. It keeps its source so that something is
    // visible while the new one fades in; setting the index earlier would blank it.
    if (i != m_nCurIndex) p->SetSource(nullptr);
  }
  m_nCurIndex = nIndex;
  _LayoutCycleImage(nIndex);
  ILxImageStatic* pNew = GetPicture(nIndex);
  // The fade runs from 0 to 255, so the picture starts out transparent.
  static_cast<IPwElement*>(pNew)->SetAlpha(0);
  for (int i = 0; i < GetItemCount(); ++i) GetPicture(i)->SetLayer(i == nIndex ? kCurrentLayer : kOtherLayer);
  _UpdateBottomButtonStyleNames();
  for (int i = 0; i < GetButtonCount(); ++i)
    m_vecBottomButton[static_cast<size_t>(i)]->SetStyle(i == nIndex ? m_strCurrentStyle : m_strNormalStyle);
  Util::Pw::LightInLightOut(pNew, 0, 255, 15, 7, 0, 0, 1, 1, nullptr);
  if (!bMoveStrip || pp <= 0) return;
  // No more pictures than columns: the strip stays at its start.
  if (GetItemCount() <= m_nColumnCount) {
    m_nFirstButtonIndex = 0;
    _MoveStrip();
    return;
  }
  int first = m_nFirstButtonIndex;
  bool bMoved = false;
  // Moves in whole pages until nIndex is in view. With 4 per page, going from 3 to 4 moves first
  // from 0 to 4, and wrapping from 5 to 0 brings it back to 0.
  while (nIndex < first) {
    first = std::max(0, first - pp);
    bMoved = true;
  }
  while (nIndex >= first + pp) {
    first += pp;
    if (first >= GetItemCount()) first -= GetItemCount();
    bMoved = true;
  }
  if (!bMoved) return;
  m_nFirstButtonIndex = first;
  _MoveStrip();
}

// Advances by one and wraps to 0. A tick is skipped while the page loads, the root is not visible
// or the cursor rests on the banner. With a single picture the next index equals the current one
// and the switch does nothing.
HRESULT CCycleImageRightChaseControls::OnTimer(UINT nTimerId) {
  if (m_bDestroyed || nTimerId != TIMER_ID_CYCLE) return S_OK;
  if (m_pChannelPageCallBack && m_pChannelPageCallBack->IsPageLoading()) return S_OK;
  BOOL bVisible = FALSE;
  if (!m_spRoot || FAILED(m_spRoot->GetVisible(&bVisible)) || !bVisible) return S_OK;
  if (_IsCursorOver(m_spRoot)) return S_OK;
  const int nNext = m_nCurIndex + 1 < GetItemCount() ? m_nCurIndex + 1 : 0;
  _SwitchCycleImage(nNext, TRUE);
  return S_OK;
}

// Shared handler for pictures, caption buttons and the arrows over the picture. The sender is
// found by comparing pointers with the current items, so an element that has been removed matches
// nothing.
HRESULT CCycleImageRightChaseControls::OnEvent(LONG nEventId, IPwElement* pElement, IRkData* /*pData*/) {
  if (!pElement) {
    RkAssert("FALSE", "VideoStorePanel/CycleImageRightChaseControls", __LINE__);
    return E_FAIL;
  }
  if (m_bDestroyed) return S_OK;
  int nPicture = -1, nButton = -1;
  for (int i = 0; i < GetItemCount(); ++i)
    if (pElement == static_cast<IPwElement*>(GetPicture(i))) nPicture = i;
  for (int i = 0; i < GetButtonCount(); ++i)
    if (pElement == static_cast<IPwElement*>(GetBottomButton(i))) nButton = i;
  const bool bArrow = pElement == m_spPrevImageButton.p || pElement == m_spNextImageButton.p;
  switch (nEventId) {
    case kEventEnter:
      // Arrows appear when the pointer enters a picture, while entering a caption switches to its
      // picture. The strip is not moved, since a hovered button is already in view.
      if (nPicture >= 0) {
        Hide(m_spPrevImageButton, FALSE);
        Hide(m_spNextImageButton, FALSE);
      } else if (nButton >= 0) {
        _Report(L"hover焦点图标题");
        _SwitchCycleImage(nButton, FALSE);
      }
      return S_OK;
    case kEventLeave:
      if (nPicture >= 0 || bArrow) {
        // Going from the picture onto an arrow raises a leave event too. The cursor test keeps the
        // arrows visible then, or they would vanish just before the click.
        if (!_IsCursorOver(m_spPrevImageButton) && !_IsCursorOver(m_spNextImageButton)) {
          Hide(m_spPrevImageButton, TRUE);
          Hide(m_spNextImageButton, TRUE);
        }
      } else if (nButton >= 0) {
        _SwitchCycleImage(nButton, FALSE);
      }
      return S_OK;
    case kEventClick:
      if (nPicture >= 0) {
        _Report(L"点击焦点图封面播放");
        _PlayItem(nPicture);
      } else if (nButton >= 0) {
        // Switches before playing, so the banner shows the picture of the record that starts.
        _SwitchCycleImage(nButton, FALSE);
        _Report(L"点击焦点图标题播放");
        _PlayItem(nButton);
      }
      return S_OK;
    default:
      return S_OK;
  }
}

void CCycleImageRightChaseControls::_PlayItem(int nIndex) {
  CComPtr<IRkData> spItem = _ItemAt(nIndex);
  if (!spItem) return;
  PlayFocusItem(spItem, m_strStag, 0, m_pChannelPageCallBack, &m_strPlayStatisic, &m_strRecReport4, kFocusReportAtOnce);
}

void CCycleImageRightChaseControls::_Report(const wchar_t* szText) {
  m_reporter.Report(SysAllocString(m_strChannelPageID.GetString()), SysAllocString(L"cycle_image"),
                    SysAllocString(szText), SysAllocString(L"click"), SysAllocString(m_strChannelPageID.GetString()));
}

// Pages the strip forward and selects the first item of the new page. With 10 buttons and 4 per
// page the first index goes 0, 4, 8 and then back to 0.
void CCycleImageRightChaseControls::OnNextButtonClick(IRkData* /*pArgs*/) {
  _Report(L"后一个轮播图");
  const int pp = GetPageSize();
  if (_ListCount() <= 4 || pp <= 0) {
    m_nFirstButtonIndex = 0;
    _MoveStrip();
    _SwitchCycleImage(0, FALSE);
    return;
  }
  m_nFirstButtonIndex += pp;
  // Compares with the button count and not the list count: mode 2 has at most 4 buttons however
  // long the list is.
  if (m_nFirstButtonIndex >= GetButtonCount()) m_nFirstButtonIndex = 0;
  _SwitchCycleImage(m_nFirstButtonIndex, FALSE);
  // Set here as well because _SwitchCycleImage returns before touching the counter when the target
  // is already current.
  _SetNumber(m_spCurNumText, m_nFirstButtonIndex / pp + 1);
  _MoveStrip();
}

// Pages the strip back and, if pArgs is not null, selects the first item of that page.
// OnPrevImageButtonClick passes null because it picks its own target.
void CCycleImageRightChaseControls::OnPrevButtonClick(IRkData* pArgs) {
  _Report(L"前一个轮播图");
  const int pp = GetPageSize();
  if (_ListCount() <= 4 || pp <= 0) {
    m_nFirstButtonIndex = 0;
    _MoveStrip();
    return;
  }
  if (m_nFirstButtonIndex == 0) {
    const int m = m_nLayoutMode == 2 ? 4 : _ListCount();
    // Start of the last page: with 10 records and 4 per page, (9 / 4) * 4 = 8. Mode 2 counts 4
    // instead, as its other records belong to the cards.
    m_nFirstButtonIndex = ((m - 1) / pp) * pp;
  } else {
    m_nFirstButtonIndex = std::max(0, m_nFirstButtonIndex - pp);
  }
  _SetNumber(m_spCurNumText, m_nFirstButtonIndex / pp + 1);
  if (pArgs) _SwitchCycleImage(m_nFirstButtonIndex, FALSE);
  _MoveStrip();
}

void CCycleImageRightChaseControls::OnNextImageButtonClick(IRkData* /*pArgs*/) {
  _Report(L"向右翻页");
  const int pp = GetPageSize();
  const int nNext = m_nCurIndex + 1;
  // Within a page only the picture changes. With 4 per page, index 2 goes to 3, but from 3 the
  // next index 4 is divisible by 4 and the strip pages forward.
  if (pp > 0 && nNext % pp != 0 && nNext < GetItemCount())
    _SwitchCycleImage(nNext, FALSE);
  else
    OnNextButtonClick(nullptr);
}

// Steps back one picture and turns the page when the current one is the first of its page. With 4
// per page, index 5 goes to 4, and from 4 the strip pages back and 3 is selected.
void CCycleImageRightChaseControls::OnPrevImageButtonClick(IRkData* /*pArgs*/) {
  _Report(L"向左翻页");
  const int pp = GetPageSize();
  if (pp > 0 && m_nCurIndex != 0 && m_nCurIndex % pp != 0) {
    _SwitchCycleImage(m_nCurIndex - 1, FALSE);
    return;
  }
  const int nWasCurrent = m_nCurIndex;
  OnPrevButtonClick(nullptr);
  int nTarget = nWasCurrent - 1;
  if (nWasCurrent == 0) {
    // Wraps from the first picture to the last. With 10 pictures and 4 per page the strip is now
    // at 8, so the target 8 + 3 = 11 is cut to 9.
    nTarget = m_nFirstButtonIndex + pp - 1;
    if (nTarget >= GetItemCount()) nTarget = GetItemCount() - 1;
  }
  _SwitchCycleImage(nTarget, FALSE);
}

void CCycleImageRightChaseControls::OnRetryLinkClick(IRkData* /*pArgs*/) {
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->ReloadColumnData(-1, nullptr, FALSE);
}

// Chooses the sizing for one picture: fitted whole for the default picture, by configured
// percentage, or cropped to cover. Called after decoding, on a switch and from Layout, so it has
// to work from current state alone.
void CCycleImageRightChaseControls::_LayoutCycleImage(int nIndex) {
  ILxImageStatic* pPicture = GetPicture(nIndex);
  if (!pPicture) return;
  SIZE area = GetRightChaseCarouselSize(m_nColumnCount);
  int N = m_nColumnCount;
  if (m_nLayoutMode == 2) {
    // Same size that Layout gives the picture area in mode 2; the size table would give a height
    // of 260 for 4 columns.
    area = SIZE{580, 310};
    N = 4;
  }
  if (_ShowsDefault(pPicture)) {
    focus_images::FitDefaultPictureToArea(pPicture, area);
    return;
  }
  if (m_bUseConfigSize)
    _ApplyCycleImageSize(pPicture, N);
  else
    _CenterCropCycleImage(pPicture, N);
}

// Scales by percentage and shifts by margins. A 1000 x 500 picture at N = 4 with the built-in
// values becomes 600 x 300 at left -140 and top -44; in mode 2 it becomes 560 x 280.
void CCycleImageRightChaseControls::_ApplyCycleImageSize(ILxImageStatic* pPicture, int N) {
  SIZE natural{};
  pPicture->GetImageSize(&natural);
  // Nothing is decoded yet; the decode handler brings the picture here again.
  if (natural.cx <= 0 || natural.cy <= 0) return;
  if (!HasRow(N)) {
    pPicture->SetMargin(0, 0, 0, 0);
    return;
  }
  const ScaleRow& row = m_nLayoutMode == 2 && N == 4 ? kScaleRowMode2 : kScaleRows[N - 4];
  CString strScale, strLeft, strTop;
  strScale.Format(L"Scale_%d", N);
  strLeft.Format(L"MarginLeft_%d", N);
  strTop.Format(L"MarginTop_%d", N);
  const int S = GetConfigInt(L"CycleImageSize", strScale, row.nScale, 1);
  const int L = GetConfigInt(L"CycleImageSize", strLeft, row.nLeft, 1);
  const int T = GetConfigInt(L"CycleImageSize", strTop, row.nTop, 1);
  pPicture->SetMargin(L, T, 0, 0);
  // Multiplies before dividing, so the percentage is not lost to integer division.
  const LONG cx = S * natural.cx / 100, cy = S * natural.cy / 100;
  if (cx > 0 && cy > 0) {
    SetContentSized(pPicture, FALSE);
    pPicture->SetSize(cx, cy);
  }
}

// Covers the picture area at the size it has now.
void CCycleImageRightChaseControls::_CenterCropCycleImage(ILxImageStatic* pPicture, int /*N*/) {
  if (!m_spPictureArea) return;
  SIZE natural{}, area{};
  pPicture->GetImageSize(&natural);
  m_spPictureArea->GetSize(&area);
  if (natural.cx <= 0 || natural.cy <= 0 || area.cx <= 0 || area.cy <= 0) return;
  const double sx = static_cast<double>(area.cx) / natural.cx, sy = static_cast<double>(area.cy) / natural.cy;
  LONG cx = area.cx, cy = area.cy;
  // The larger ratio wins, so no gap is left. For an area of 580 x 260 and a picture of 1160 x
  // 580, sx = 0.5 beats sy of about 0.45 and the size becomes 580 x 290, with the extra 30 split
  // between top and bottom by the centre anchor.
  if (sx >= sy)
    cy = static_cast<LONG>(static_cast<double>(area.cx) / natural.cx * natural.cy);
  else
    cx = static_cast<LONG>(static_cast<double>(area.cy) / natural.cy * natural.cx);
  pPicture->SetMargin(0, 0, 0, 0);
  SetElementAnchor(pPicture, kAnchorCenter);
  SetContentSized(pPicture, FALSE);
  pPicture->SetSize(cx, cy);
}

// Fills the card area from record nFirst on. The first run makes eight cards in two groups of
// four, and later runs rebind them in place.
void CCycleImageRightChaseControls::_ResetRightMovieTemplates(int nFirst) {
  if (!m_spCycleList || !m_spCardArea) return;
  LONG nChildren = 0;
  m_spCardArea->GetChildCount(&nChildren);
  if (nChildren == 0 && m_vecMovieTemplate.empty()) {
    for (int r = 0; r < 2; ++r) {
      for (int j = 0; j < 4; ++j) {
        // Card i belongs to record nFirst + i: with nFirst = 4, r = 1 and j = 2 the card is number
        // 6 and shows record 10.
        const int nItem = nFirst + 4 * r + j;
        std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
        spCard->SetSize(180, 150);
        spCard->SetStag(m_strStag);
        spCard->SetRect(RECT{j == 0 ? 20 : 0, 10, 0, 0});
        if (CComPtr<IRkData> spItem = _ItemAt(nItem)) {
          spCard->Create(m_spCardArea, spItem, 1, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE, 0, nItem);
          spCard->RefreshContent(FALSE);
        }
        // Stored even when there was no record for it, so that positions keep matching record
        // numbers and a longer list can fill the card later.
        m_vecMovieTemplate.push_back(spCard);
        spCard->SetShowMore(FALSE, CString());
      }
    }
    if (CComQIPtr<IPwFrame> spCards{m_spCardArea}) spCards->UpdateLayout();
    return;
  }
  bool bMade = false;
  for (int i = 0; i < GetCardCount(); ++i) {
    CComPtr<IRkData> spItem = _ItemAt(nFirst + i);
    CMovieTemplate* pCard = GetCard(i);
    if (!spItem || !pCard) continue;
    // A card left without item by a shorter first list has no elements yet.
    if (!pCard->GetRootByKind()) {
      pCard->Create(m_spCardArea, spItem, 1, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE, 0, nFirst + i);
      pCard->RefreshContent(FALSE);
      bMade = true;
      continue;
    }
    pCard->ResetChannelList(spItem, 0, i, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
    // A filled card was refreshed by its rebinding already.
    if (!pCard->IsContentFilled()) pCard->RefreshContent(FALSE);
    pCard->SetSize(180, 150);
  }
  // One layout pass at the end, and just when cards were newly created.
  if (CComQIPtr<IPwFrame> spCards{m_spCardArea}; bMade && spCards) spCards->UpdateLayout();
}

// The frame is built the first time it is needed and then shown or hidden. The bottom bar is
// always in the opposite state.
void CCycleImageRightChaseControls::_ShowErrorFrame(BOOL bShow) {
  if (bShow && !m_spErrorFrame && m_spRoot) {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIGameCycleImagePanelNew_ErrorFrame>();
    spLayout->Create(CComQIPtr<IPwFrame>(m_spRoot));
    m_spErrorFrame = spLayout->GetRoot();
    // The link is looked up from the root, so the frame has to be created under it first.
    if (m_retryLink.Attach(m_spRoot, L"LinkRetry")) {
      m_retryLink.SetLinkText(L"点击刷新数据", 0, static_cast<int>(0xFFA0A4A9), static_cast<int>(0xFFA0A4A9),
                              static_cast<int>(0xFFA0A4A9), 0, 0);
      m_eventHelper.AddEventListener(m_retryLink.GetRichStatic(), kEventLink,
                                     &CCycleImageRightChaseControls::OnRetryLinkClick);
    }
  }
  if (bShow) {
    Hide(m_spErrorFrame, FALSE);
    Hide(Find(m_spErrorFrame, L"ErrorPanel"), FALSE);
    Hide(m_spBottomBar, TRUE);
  } else {
    Hide(m_spErrorFrame, TRUE);
    Hide(m_spBottomBar, FALSE);
  }
}

void CCycleImageRightChaseControls::_StatisicPosterInfo(IRkData* pItem, int nCmd) {
  StatisicFocusPosterInfo(pItem, nCmd, m_pChannelPageCallBack, &m_strPlayStatisic, &m_strRecReport4, kFocusReportAtOnce);
}

// Drops items from index nFirst on, 0 meaning all. Working from the back leaves the lower indexes
// unchanged, which the decode handlers and bound buttons rely on.
void CCycleImageRightChaseControls::_RemoveItemsFrom(int nFirst) {
  nFirst = std::max(nFirst, 0);
  while (GetItemCount() > nFirst) {
    CComPtr<ILxImageStatic> sp = m_vecCycleImage.back();
    // Taken out of the vector before teardown, so an event raised meanwhile no longer finds it.
    // The local pointer keeps it alive until Destroy.
    m_vecCycleImage.pop_back();
    _UnbindItemEvents(sp);
    Util::Pw::StopLightInLightOut(sp);
    // The handler captured this object, so it is unregistered before the picture is destroyed.
    sp->RemoveDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this));
    sp->Destroy();
  }
  while (GetButtonCount() > nFirst) {
    CComPtr<IPwButton> sp = m_vecBottomButton.back();
    m_vecBottomButton.pop_back();
    _UnbindItemEvents(sp);
    sp->Destroy();
  }
  // max(..., 1) lets index 0 stand when nothing is left, as 0 is also the resting value for an
  // empty banner.
  if (m_nCurIndex >= std::max(GetItemCount(), 1)) m_nCurIndex = 0;
  if (m_nFirstButtonIndex >= std::max(GetButtonCount(), 1)) {
    m_nFirstButtonIndex = 0;
    _MoveStrip();
  }
}

void CCycleImageRightChaseControls::_ClearCycleImages() {
  _RemoveItemsFrom(0);
  m_nCurIndex = 0;
}

// Puts the record's picture if the service has a file for it. Otherwise it puts the default
// picture, which also serves as placeholder while a request is pending.
void CCycleImageRightChaseControls::_PutOrDownloadCycleImage(int nIndex, BOOL bForce) {
  static const wchar_t* kFn = L"CCycleImageRightChaseControls::_PutOrDownloadCycleImage";
  CHASE_LOG(kFn, L"[%s] m_strChannelPageID=%s, index=%d", kFn, m_strChannelPageID.GetString(), nIndex);
  if (nIndex < 0 || nIndex >= GetItemCount()) return;
  CComPtr<IRkData> spItem = _ItemAt(nIndex);
  if (!spItem) return;
  CComBSTR bstrUrl;
  GetItemPictureUrl(spItem, bstrUrl, FALSE, 0);
  const CString strKey = _GetCycleImageKey(nIndex);
  if (bstrUrl.Length() > 0 && m_spPicService) {
    // The node travels with the request and holds index and record key, so a late answer can be
    // matched against the list of that time.
    CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::Make(nIndex, 1, strKey);
    if (spNode) {
      LONG lState = PicRequest_Refused;
      CComBSTR bstrPath;
      m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl, static_cast<IPicDataCallback*>(this),
                                     &lState, &bstrPath, 0, nullptr);
      // Only a pending request is answered later, and that answer clears it.
      if (lState == PicRequest_Pending) {
        spItem->SetInt(L"ImageDLing", 1);
      }
      if (lState != PicRequest_Pending && bstrPath.Length() > 0) {
        spItem->SetInt(L"ImageRetryCount", 0);
        _PutCycleImageFile(nIndex, CString(bstrPath.m_str), bForce);
        return;
      }
    }
  }
  _PutCycleImageFile(nIndex, _DefaultPicture(), FALSE);
}

// Last gate before a picture is put: unless forced, it needs a page callback that reports the page
// visible. Whatever is held back here is put again by OnSwitchChannelPage if it is the current
// picture.
void CCycleImageRightChaseControls::_PutCycleImageFile(int nIndex, const CString& strPath, BOOL bForce) {
  const CString P = m_pChannelPageCallBack ? m_pChannelPageCallBack->GetChannelPageID() : CString();
  if (!bForce && (!m_pChannelPageCallBack || !m_pChannelPageCallBack->IsPageVisible())) {
    static const wchar_t* kFn = L"CCycleImageRightChaseControls::_PutCycleImageFile";
    CHASE_LOG(kFn, L"[%s]%s is not visible, do not put image", kFn, P.GetString());
    return;
  }
  ILxImageStatic* pPicture = GetPicture(nIndex);
  if (!pPicture) return;
  focus_images::PutCarouselPicture(pPicture, strPath);
}

// Identifies a record across list changes by the first value that is not empty, with the record's
// name as last resort. An empty key turns off the comparison in OnGetPicDataFinished.
CString CCycleImageRightChaseControls::_GetCycleImageKey(int nIndex) const {
  CComPtr<IRkData> spItem = _ItemAt(nIndex);
  if (!spItem) return CString();
  CString strKey;
  GetItemPcUrl(spItem, strKey);
  if (!strKey.IsEmpty()) return strKey;
  CComBSTR bstr;
  GetItemCid(spItem, bstr);
  if (bstr.Length() == 0) GetItemVid(spItem, bstr);
  if (bstr.Length() == 0) GetItemLinkAddr(spItem, bstr);
  if (bstr.Length() > 0) return CString(bstr.m_str);
  return rk_record::Name(spItem);
}

// Answer to a pending request. The list may have changed since, so the index is checked again and
// the answer is dropped if both keys are known and differ. A usable file is put and resets the
// retry count.
HRESULT CCycleImageRightChaseControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath,
                                                            LONG /*lFlag*/) {
  static const wchar_t* kFn = L"CCycleImageRightChaseControls::OnGetPicDataFinished";
  if (m_bDestroyed) return S_OK;
  CHASE_LOG(kFn, L"[%s] strUrl=%s, szImageName=%s", kFn, pszUrl ? pszUrl : L"", pszLocalPath ? pszLocalPath : L"");
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::From(pNode);
  if (!spNode) return S_OK;
  const int nIndex = spNode->m_nRowIndex;
  CComPtr<IRkData> spItem = _ItemAt(nIndex);
  // Also covers negative indexes, which is why the check against the item count needs just the
  // upper bound.
  if (!spItem) return S_OK;
  spItem->SetInt(L"ImageDLing", 0);
  if (nIndex >= GetItemCount()) return S_OK;
  const CString strKey = _GetCycleImageKey(nIndex);
  if (!spNode->m_strItemKey.IsEmpty() && !strKey.IsEmpty() && spNode->m_strItemKey != strKey) return S_OK;
  if (pszLocalPath && *pszLocalPath && base::CheckFileExist(pszLocalPath) && base::GetFileSize(pszLocalPath) > 0) {
    spItem->SetInt(L"ImageRetryCount", 0);
    _PutCycleImageFile(nIndex, pszLocalPath, FALSE);
    return S_OK;
  }
  int r = 0;
  spItem->GetInt(L"ImageRetryCount", &r, 0);
  // Raised before the retry, because a retry that gets a file at once sets the count back to 0.
  // The first failure stores 1 and asks again; a second stores 2 and stops, leaving the item to
  // OnNetConnectionChanged.
  spItem->SetInt(L"ImageRetryCount", r + 1);
  if (r == 0) {
    CHASE_LOG(kFn, L"[%s] try image retry, strUrl=%s", kFn, pszUrl ? pszUrl : L"");
    _PutOrDownloadCycleImage(nIndex, FALSE);
  }
  return S_OK;
}

// When the network returns, asks again for pictures with a recorded failure that show nothing or
// the default. Others are left alone.
void CCycleImageRightChaseControls::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  static const wchar_t* kFn = L"CCycleImageRightChaseControls::OnNetConnectionChanged";
  if (m_bDestroyed || bConnected != VARIANT_TRUE) return;
  CHASE_LOG(kFn, L"[%s] m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
  for (int i = 0; i < GetItemCount(); ++i) {
    CComPtr<IRkData> spItem = _ItemAt(i);
    int r = 0;
    if (spItem) spItem->GetInt(L"ImageRetryCount", &r, 0);
    if (r <= 0) continue;
    ILxImageStatic* pPicture = GetPicture(i);
    if (!SourceOf(pPicture).IsEmpty() && !_ShowsDefault(pPicture)) continue;
    CHASE_LOG(kFn, L"[%s] _GetCycleImagePicData %d", kFn, i);
    _PutOrDownloadCycleImage(i, FALSE);
  }
}

void CCycleImageRightChaseControls::_MoveStrip() {
  if (!m_spStrip) return;
  // One long row of every button: the window shows a page of it.
  m_spStrip->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  m_spStrip->SetSize(std::max(1, GetButtonCount()) * m_nBottomButtonWidth, 30);
  // Shifts the row left so that the first button of the page meets the window's edge: first index
  // 4 with 128 wide buttons gives -512.
  m_spStrip->SetPos(-(m_nFirstButtonIndex * m_nBottomButtonWidth), 0);
}

// Accepts null, so callers pass text elements that may not have been found in the layout.
void CCycleImageRightChaseControls::_SetNumber(IPwElement* pText, int n) {
  CComQIPtr<IPwFrame> spFrame(pText);
  if (!spFrame) return;
  CString str;
  str.Format(L"%d", n);
  spFrame->SetText(str.GetString());
}

void CCycleImageRightChaseControls::_BindItemEvents(IPwElement* pElement) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->AddEventListener(id, m_eventListener.Get());
}

// Mirrors _BindItemEvents: the event ids and the listener must be the same in both, or a
// registration stays behind.
void CCycleImageRightChaseControls::_UnbindItemEvents(IPwElement* pElement) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->RemoveEventListener(id, m_eventListener.Get());
}

// Erases first, so repeated calls leave one interval running and the next switch is a full period
// away.
void CCycleImageRightChaseControls::_RestartTimer() {
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
  RkTimer::SetInterval(kCycleMs, m_timer.Get(), TIMER_ID_CYCLE);
}

bool CCycleImageRightChaseControls::_IsCursorOver(IPwElement* pElement) const { return IsCursorOverElement(pElement); }

const wchar_t* CCycleImageRightChaseControls::_DefaultPicture() const {
  return m_nLayoutMode == 2 ? kDefaultPicture2 : kDefaultPicture1;
}

// Recognises the default by file name within the source. The names must match the ends of
// kDefaultPicture1 and kDefaultPicture2; otherwise the default would be scaled like a real picture
// and not asked for again when the network returns.
bool CCycleImageRightChaseControls::_ShowsDefault(ILxImageStatic* pPicture) const {
  return SourceOf(pPicture).Find(m_nLayoutMode == 2 ? L"default_cycleImageMovie.svg" : L"defaultpic_CycleImage.svg") >=
         0;
}
