/*
 * Builds one card, feeds it its texts, sizes and cover, and turns mouse events into a brief window
 * or playback. Create must run before the setters that touch elements, since they skip whatever is
 * null. Cover addresses pass through the focus_guess rewrite to the network image loader, whose
 * loaded flag then gates the hover. Clicks inside the brief window come back through the callback
 * interface and are only reported. Destroy undoes all of this and also runs from the destructor.
 */
#include "FocusImages/FocusGuessWatchingTemplate.h"

#include <cmath>

#include "ColumnSupport/LayoutPropertySetters.h"
#include "com/ModuleNames.h"
#include "FocusImages/FocusGuessRow.h"
#include "FocusImages/UIFocusGuessTemplate.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/ReportUserAction.h"
#include "pw/PwSlots.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr int kAnchorFill = 18;  // "TOPLEFT,BOTTOMRIGHT"
constexpr int kCursorHand = 3;
constexpr LONG kCoverLayer = 11;
constexpr int kCoverResizeMethod = 4;
constexpr SIZE kCoverCornerRadius{2, 2};

// Maps a control name sent by the brief window to the label used in the click report.
struct BriefLabel {
  const wchar_t* szControl;
  const wchar_t* szLabel;
};
constexpr BriefLabel kBriefLabels[] = {
    {L"PlayRightNow", L"立即播放按钮"},
    {L"VideoVerticalImage", L"视频竖封面"},
};

// Gives null when the element is missing or is not a static, which lets the text setters below
// skip it.
CComPtr<IPwStatic> AsStatic(IPwElement* p) {
  CComPtr<IPwStatic> sp;
  if (p) p->QueryInterface(__uuidof(IPwStatic), reinterpret_cast<void**>(&sp.p));
  return sp;
}

}  // namespace

CFocusGuessWatchingTemplate::CFocusGuessWatchingTemplate() : m_eventHelper(this) {}

CFocusGuessWatchingTemplate::~CFocusGuessWatchingTemplate() { Destroy(); }

std::shared_ptr<CFocusGuessWatchingTemplate> MakeFocusGuessWatchingTemplate() {
  return std::make_shared<CFocusGuessWatchingTemplate>();
}

BOOL CFocusGuessWatchingTemplate::Create(IPwElement* pParent, IPwElement* pScrollView,
                                         IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback,
                                         IRkData* pItem, const CString& strStag) {
  SetCallbacks(pPageCallback, pColumnCallback);
  SetItem(pItem);
  m_strStag = strStag;
  m_spScrollView = pScrollView;

  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFocusGuessTemplate>();
  if (spLayout) {
    spLayout->Create(pParent);
    m_spRoot = CComQIPtr<IPwFrame>(spLayout->GetRoot());
    // The cover is built in code under the layout's root, and only when the card does not hold one
    // yet, so a second Create does not make another.
    if (m_spRoot && !m_spCoverImage) {
      CComPtr<ILxImageStatic> spCover;
      if (CreateLxImageStatic(&spCover.p) && spCover && SUCCEEDED(spCover->Create(m_spRoot, nullptr))) {
        spCover->SetName(L"FocusGuessImage");
        SetElementAnchor(spCover, kAnchorFill);
        SetElementCursor(spCover, kCursorHand);
        spCover->SetScaleMode(kCoverResizeMethod);
        spCover->SetStretch(FALSE);
        spCover->SetPaintCacheFlag(TRUE);
        spCover->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
        spCover->SetLayer(kCoverLayer);
        spCover->SetCacheFlag(TRUE);
        m_spCoverImage = spCover;
      }
    }
    if (m_spCoverImage) m_spCoverImage->SetCornerRadius(kCoverCornerRadius);
    // The loader gets the cover only now; an address set before this point would have no image to
    // show its picture on.
    m_networkImage.Init(m_spRoot, m_spCoverImage);
    m_spTitle = spLayout->Get(ui::UIFocusGuessTemplate::FocusGuessTitle);
    m_spDesc = spLayout->Get(ui::UIFocusGuessTemplate::FocusGuessDesc);
    m_spBtnPanel = spLayout->Get(ui::UIFocusGuessTemplate::FocusGuessBtnPanel);
  }
  if (m_spBtnPanel) {
    m_eventHelper.AddEventListener(m_spBtnPanel, kEventEnter, &CFocusGuessWatchingTemplate::OnBtnPanelHover);
    m_eventHelper.AddEventListener(m_spBtnPanel, kEventClick, &CFocusGuessWatchingTemplate::OnBtnPanelClick);
  }
  return TRUE;
}

// The pointers are not owned and may be null, so each use tests them first.
void CFocusGuessWatchingTemplate::SetCallbacks(IChannelPageCallBack* pPageCallback,
                                               IColumnPanelCallBack* pColumnCallback) {
  m_pPageCallback = pPageCallback;
  m_pColumnCallback = pColumnCallback;
}

void CFocusGuessWatchingTemplate::SetItem(IRkData* pItem) {
  if (m_spItem != pItem) m_spItem = pItem;
}

void CFocusGuessWatchingTemplate::SetTitle(const CString& strTitle) {
  if (CComPtr<IPwStatic> sp = AsStatic(m_spTitle)) sp->SetText(strTitle.GetString());
}

void CFocusGuessWatchingTemplate::SetDesc(const CString& strDesc) {
  if (CComPtr<IPwStatic> sp = AsStatic(m_spDesc)) sp->SetText(strDesc.GetString());
}

void CFocusGuessWatchingTemplate::SetTitleMaxWidth(int nWidth) {
  if (CComPtr<IPwStatic> sp = AsStatic(m_spTitle)) SetPwStaticMaxWidth(sp, nWidth);
}

void CFocusGuessWatchingTemplate::SetDescMaxWidth(int nWidth) {
  if (CComPtr<IPwStatic> sp = AsStatic(m_spDesc)) SetPwStaticMaxWidth(sp, nWidth);
}

// The cast forces a floating-point ratio: 220 / 158 gives about 1.39, where integer division would
// give 1. nWidth must not be zero.
void CFocusGuessWatchingTemplate::SetCardSize(int nWidth, int nHeight) {
  if (m_spRoot) m_spRoot->SetSize(nWidth, nHeight);
  if (m_spCoverImage) m_spCoverImage->SetCropAspect(static_cast<double>(nHeight) / nWidth);
}

// Stored already DPI-scaled, because the hover test adds it to screen coordinates;
// GetHoverRowWidth therefore returns the scaled value.
void CFocusGuessWatchingTemplate::SetHoverRowWidth(int nWidth) { m_nHoverRowWidth = Util::Pw::DPI::ScaleX(nWidth); }

void CFocusGuessWatchingTemplate::SetColumnCount(int nColumnCount) {
  const focus_guess::RowSizes s = focus_guess::RowSizesFor(nColumnCount);
  SetCardSize(s.nCardWidth, s.nCardHeight);
  SetTitleMaxWidth(s.nTextWidth);
  SetDescMaxWidth(s.nTextWidth);
  SetHoverRowWidth(s.nHoverRowWidth);
}

// A null address is treated as an empty one, which blanks the picture if an address was set
// before. The loader compares the rewritten address, so the same cover set twice is requested
// once.
void CFocusGuessWatchingTemplate::SetCoverImage(BSTR* pbstrUrl) {
  const CString strUrl = pbstrUrl && *pbstrUrl ? CString(*pbstrUrl) : CString();
  CComBSTR bstrCover(
      focus_guess::_GetCoverPicUrl(strUrl, focus_guess::VerticalCoverHost()).GetString());
  m_networkImage.SetNetworkImage(&bstrCover.m_str, nullptr);
  if (!strUrl.IsEmpty()) m_bCoverPending = FALSE;
}

void CFocusGuessWatchingTemplate::SetCoverImage(const CString& strUrl) {
  CComBSTR bstr(strUrl.GetString());
  SetCoverImage(&bstr.m_str);
}

void CFocusGuessWatchingTemplate::SetShown(BOOL bShown) {
  if (m_spRoot) m_spRoot->SetHidden(bShown ? FALSE : TRUE);
}

// The empty address does more than blank the cover: it replaces the loader's stored address, so
// setting the same cover again later starts a new request. It does not touch the pending mark,
// which is why that is set separately. The loaded flag stays as it was.
void CFocusGuessWatchingTemplate::Recycle(IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback) {
  SetCoverImage(CString());
  SetCoverPending(TRUE);
  SetCallbacks(pPageCallback, pColumnCallback);
}

void CFocusGuessWatchingTemplate::ShowVideoBrief() {
  if (!m_pPageCallback) return;
  m_pPageCallback->OnShowVideoBriefWnd(m_spRoot, m_spItem, m_strStag, kCardKind,
                                       static_cast<IVideoBriefWndCallback*>(this), 1);
}

void CFocusGuessWatchingTemplate::HideVideoBrief() {
  if (m_pPageCallback) m_pPageCallback->CloseVideoBriefWnd(1, kCardKind);
}

void CFocusGuessWatchingTemplate::OnBtnPanelClick(IRkData*) {
  // The card plays with no statistics text of its own and tells the host no
  // source: its exposure and click go through the poster report.
  Kiro_PlayChannelItem(m_spItem, m_strStag.GetString(), std::wstring(), kCardKind, CComBSTR(), FALSE);
}

// Before the first cover file has arrived, entering the card does nothing at all. Afterwards the
// cursor position decides between the brief window and a plain arrow cursor.
void CFocusGuessWatchingTemplate::OnBtnPanelHover(IRkData*) {
  if (!m_networkImage.m_bLoaded) return;
  RECT rcView{};
  if (m_spScrollView) m_spScrollView->GetScreenRect(&rcView);
  const double dScale = Util::Pw::DPI::GetDPIScale();
  // At a fractional DPI scale the test area loses 3 pixels on the right, the counterpart of the
  // extra 3 that PlacePage adds to the scroll position. With a left edge of 100 and a stored width
  // of 1000, the area ends at 1097 instead of 1100.
  const int nNarrow = std::floor(dScale) == dScale ? 0 : 3;
  const RECT rcTest{rcView.left, rcView.top, rcView.left + m_nHoverRowWidth - nNarrow, rcView.bottom};
  POINT pt{};
  ::GetCursorPos(&pt);
  // PtInRect leaves out the right and bottom edges. Without a scroll view the rectangle has no
  // height, so no point lies inside and the arrow is chosen.
  if (::PtInRect(&rcTest, pt)) {
    if (m_pPageCallback)
      m_pPageCallback->OnShowVideoBriefWnd(m_spRoot, m_spItem, m_strStag, kCardKind,
                                           static_cast<IVideoBriefWndCallback*>(this), 0);
    return;
  }
  if (m_spBtnPanel) m_spBtnPanel->SetCursor(L"arrow");
}

// Reports a click on a control listed in kBriefLabels and ignores other names. The module text
// joins page and column, so page "p1" and column "Hot" give "p1_Hot"; a null callback leaves its
// part empty.
void CFocusGuessWatchingTemplate::OnVideoBriefWndClick(BSTR bstrControl) {
  const std::wstring_view control = lx::com::BstrView(bstrControl);
  const wchar_t* szLabel = nullptr;
  for (const BriefLabel& l : kBriefLabels)
    if (control == l.szControl) szLabel = l.szLabel;
  if (!szLabel) return;
  const CString strPageId = m_pPageCallback ? m_pPageCallback->GetChannelPageID() : CString();
  const CString strColumn = m_pColumnCallback ? m_pColumnCallback->GetColumnName() : CString();
  CString strModule;
  strModule.Format(L"%s_%s", strPageId.GetString(), strColumn.GetString());
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(strPageId.GetString()), CComBSTR(strModule.GetString()),
                   CComBSTR(szLabel), CComBSTR(L"click"), CComBSTR(strPageId.GetString()));
}

// Takes the element out of its parent before dropping the reference. The pointer is null
// afterwards, so a repeated call returns at once.
template <typename I>
void CFocusGuessWatchingTemplate::_ReleaseElement(CComPtr<I>& spElement) {
  if (!spElement) return;
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(spElement->GetParent(&spParent)) && spParent) spParent->RemoveChild(spElement);
  spElement.Release();
}

// May run twice, once by the owner and again from the destructor; the null tests make the second
// pass skip the elements.
void CFocusGuessWatchingTemplate::Destroy() {
  CComPtr<IVideoBriefWnd> spBrief;
  if (SUCCEEDED(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL,
                                     __uuidof(IVideoBriefWnd), reinterpret_cast<void**>(&spBrief))) &&
      spBrief)
    spBrief->RemoveCallback(this);
  // The brief window was given a plain pointer to this card, so the callback is removed before the
  // elements are taken apart.
  _ReleaseElement(m_spRoot);
  _ReleaseElement(m_spTitle);
  _ReleaseElement(m_spDesc);
  _ReleaseElement(m_spBtnPanel);
  if (m_spCoverImage) {
    CComPtr<IPwElement> spCover(static_cast<IPwElement*>(m_spCoverImage.p));
    m_spCoverImage.Release();
    _ReleaseElement(spCover);
  }
  m_spScrollView.Release();
  m_spItem.Release();
  // The loader holds its own reference to the root frame, so the releases above do not let go of
  // it; Clear does, and it also drops any waiting callback.
  m_networkImage.Clear();
}
