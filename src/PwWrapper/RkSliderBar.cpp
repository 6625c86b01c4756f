/*
 * Draws a horizontal slider from textures and turns mouse, wheel and touch-pan messages into
 * slider events. One mapping ties values to positions: the thumb's centre travels from half a
 * thumb inside the left edge to half a thumb inside the right, and progress, buffer, segments and
 * dots are placed on that travel. OnMessage converts pointer points to the element's units; the
 * handlers update hover, drag and progress state, recompute rectangles, invalidate and fire events
 * with a record of the values. OnPaint then draws from the stored state.
 */
#include "PwWrapper/RkSliderBar.h"

#include <algorithm>
#include <cwchar>

#include "PwCustomClassMap.h"
#include "basalt/RkData.h"
#include "ledger/Business.h"
#include "pw/PwCanvas.h"
#include "com/Number.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_RkSliderBar, CRkSliderBar, __uuidof(IPwControl));

namespace {

// A getter's answer: E_POINTER without a place to write it.
template <typename T, typename V>
HRESULT Answer(T* pOut, V value) {
  if (!pOut) return E_POINTER;
  *pOut = static_cast<T>(value);
  return S_OK;
}

constexpr UINT kMsgMouseMove = 101;
constexpr UINT kMsgMouseEnter = 102;
constexpr UINT kMsgMouseLeave = 103;
constexpr UINT kMsgMouseWheel = 104;
constexpr UINT kMsgButtonDown = 105;
constexpr UINT kMsgButtonUp = 106;
constexpr UINT kMsgPaint = 901;
constexpr UINT kMsgSizeChanged = 1101;
constexpr UINT kMsgTouchPan = 1603;

// These are bits tested one by one, so a single pan record can do several steps: flags 3 run the
// begin step and then the move step.
constexpr int kPanBegin = 1;
constexpr int kPanMove = 2;
constexpr int kPanEnd = 4;
constexpr DWORD kDotColor = 0xFFFFFFFF;

// LoadTextures pairs these keys with its targets by index, so both lists must keep the same order.
constexpr const wchar_t* kTextureKeys[7] = {
    L"SliderBar_BG_Texture",          L"SliderBar_Progress_Texture",   L"SliderBar_BufferProgress_Texture",
    L"SliderBar_Thumb_Normal_Texture", L"SliderBar_Thumb_Over_Texture", L"SliderBar_Thumb_Down_Texture",
    L"SliderBar_Thumb_Disabled_Texture"};

// An integer attribute given as text or as an integer value.
HRESULT ReadIntAttribute(IRkData* pRecord, LPCWSTR szKey, int* pnValue) {
  // A failure leaves *pnValue as it was. LoadProperties reuses one variable for four attributes,
  // so it must test the result each time or it would apply the previous attribute's number.
  if (!pRecord || !pRecord->HasKey(szKey)) return E_FAIL;
  const int nType = pRecord->GetValueType(szKey);
  if (nType == RkValue_String) {
    CComBSTR bstr;
    if (FAILED(pRecord->GetString(szKey, &bstr)) || !bstr.m_str || !*bstr.m_str) return E_FAIL;
    long long n = 0;
    if (!lx::ParseSpacedWholeNumber(lx::com::BstrView(bstr), INT_MIN, INT_MAX, n)) return E_FAIL;
    *pnValue = static_cast<int>(n);
    return S_OK;
  }
  if (nType == RkValue_Int || nType == RkValue_Int64) {
    LONGLONG ll = 0;
    if (FAILED(pRecord->GetInt64(szKey, &ll))) return E_FAIL;
    *pnValue = static_cast<int>(ll);
    return S_OK;
  }
  return E_FAIL;
}

}  // namespace

CRkSliderBar::CRkSliderBar() {
  m_dotBtns.normalBrush = MakePwColorBrush();
  m_dotBtns.hoverBrush = MakePwColorBrush();
  // The hover brush is styled here because LayoutDotButtons restyles only the normal brush, whose
  // size follows the element's height.
  m_dotBtns.hoverBrush.SetColorBrushStyle(m_dotBtns.nHoverSize, m_dotBtns.nHoverSize, kDotColor);
}

bool CRkSliderBar::RegisterClass() {
  return s_lxObjectEntry_CRkSliderBar.IsRegistered() && lx_meta::pw::FindCustomClass(CLSID_RkSliderBar);
}

// --- framework operations ----------------------------------------------------------------

HRESULT CRkSliderBar::Create(IPwElement* pParent, IRkData* pProps) {
  if (m_spInnerElement)
    m_spInnerElement->Create(pParent, pProps);
  else
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
  if (!pProps) return E_FAIL;
  SetLayoutFlag(TRUE);
  LoadTextures(pProps);
  m_segmentTexture.Load(L"platformres:progress_slider\\bg_star.png");
  m_oppositeSegmentTexture.Load(L"platformres:progress_slider\\bg_none.png");
  // Read once per Create; while it is false OnPan ignores every pan.
  m_bGesturePan = business::GetRemoteConfigBoolean(L"pc_sliderbar_gesturepan_action", true, nullptr);
  return S_OK;
}

void CRkSliderBar::LoadTextures(IRkData* pProps) {
  SliderTexture* targets[7] = {&m_background,  &m_progressTexture, &m_bufferTexture, &m_thumbNormal,
                               &m_thumbOver,   &m_thumbDown,       &m_thumbDisabled};
  for (int i = 0; i < 7; ++i) {
    CComBSTR bstr;
    pProps->GetString(kTextureKeys[i], &bstr);
    targets[i]->Load(bstr.m_str);
  }
}

HRESULT CRkSliderBar::LoadProperties(IRkData* pProps) {
  if (!pProps) return S_FALSE;
  if (pProps->GetValueType(L"name") == RkValue_String) {
    CComBSTR bstrName;
    if (SUCCEEDED(pProps->GetString(L"name", &bstrName))) SetName(bstrName.m_str ? bstrName.m_str : L"");
  }
  int n = 0;
  if (SUCCEEDED(ReadIntAttribute(pProps, L"progress", &n))) SetProgress(n);
  if (SUCCEEDED(ReadIntAttribute(pProps, L"bufferProgress", &n))) SetBufferProgress(n);
  // Applied after the progress, and it places the thumb again, so no thumb position computed from
  // the earlier total remains.
  if (SUCCEEDED(ReadIntAttribute(pProps, L"totalProgress", &n))) SetTotalProgress(n);
  if (SUCCEEDED(ReadIntAttribute(pProps, L"bufferBoundary", &n))) SetBufferBoundary(n);
  return S_OK;
}

HRESULT CRkSliderBar::SetEnabled(BOOL bEnabled) {
  m_bEnabled = bEnabled;
  return S_OK;
}

HRESULT CRkSliderBar::GetEnabled(BOOL* pbEnabled) { return Answer(pbEnabled, m_bEnabled); }

// --- IRkSliderBar --------------------------------------------------------------------------

HRESULT CRkSliderBar::GetProgress(LONG* pnValue) { return Answer(pnValue, m_nProgress); }

HRESULT CRkSliderBar::SetProgress(LONG nValue) {
  if (nValue == m_nProgress) return S_OK;
  m_nProgress = nValue;
  // During a drag the value is stored but the thumb stays under the pointer, and a later drag step
  // sets the progress again.
  if (!m_bDragging) {
    UpdateThumbRect();
    Invalidate(0);
  }
  return S_OK;
}

HRESULT CRkSliderBar::GetBufferProgress(LONG* pnValue) { return Answer(pnValue, m_nBufferProgress); }

HRESULT CRkSliderBar::SetBufferProgress(LONG nValue) {
  m_nBufferProgress = nValue;
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::GetTotalProgress(LONG* pnValue) { return Answer(pnValue, m_nTotal); }

HRESULT CRkSliderBar::SetTotalProgress(LONG nValue) {
  // Thumb and dots are both placed relative to the total, so both are laid out again before the
  // repaint.
  m_nTotal = nValue;
  UpdateThumbRect();
  LayoutDotButtons();
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::GetBufferBoundary(BOOL* pbOn) { return Answer(pbOn, m_bBufferBoundary ? 1 : 0); }

HRESULT CRkSliderBar::SetBufferBoundary(BOOL bOn) {
  m_bBufferBoundary = bOn != FALSE;
  return S_OK;
}

HRESULT CRkSliderBar::SetReserved(LONG) { return S_OK; }

HRESULT CRkSliderBar::SetTextures(IRkData* pTextures) {
  if (!pTextures) return E_POINTER;
  LoadTextures(pTextures);
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::GetShowSegments(BOOL* pbShow) { return Answer(pbShow, m_bShowSegments); }

HRESULT CRkSliderBar::SetShowSegments(BOOL bShow) {
  m_bShowSegments = bShow;
  // AddSegment does not compute gaps, so the segments and the total have to be set before this
  // call for the gaps to match them.
  ComputeSegmentGaps(m_nTotal);
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::SetBarInsets(LONG n1, LONG n2, LONG n3, LONG n4) {
  m_nInset1 = n1;
  m_nTopInset = n2;
  m_nInset3 = n3;
  m_nBottomInset = n4;
  Invalidate(0);
  return S_OK;
}

// Limits the range to the total, puts it in order and makes it at least 1 long. With a total of
// 100, 120 to 150 becomes 99 to 100. The upper limits are written back to the caller; the raising
// of negatives to 0, the widening and the swap are not.
HRESULT CRkSliderBar::AddSegment(int* pnStart, int* pnEnd) {
  if (!pnStart || !pnEnd) return E_POINTER;
  if (*pnStart >= m_nTotal) *pnStart = static_cast<int>(m_nTotal - 1);
  if (*pnEnd >= m_nTotal) *pnEnd = static_cast<int>(m_nTotal);
  int s = std::max(*pnStart, 0);
  int e = std::max(*pnEnd, 0);
  if (e == s) e = s + 1;
  if (s > e) std::swap(s, e);
  // The comparison includes the ends, so a range that only touches a stored one is dropped too:
  // after 10 to 20, adding 20 to 30 changes nothing and still answers S_OK.
  for (const auto& [a, b] : m_segments)
    if (s <= b && e >= a) return S_OK;
  m_segments.emplace_back(s, e);
  return S_OK;
}

HRESULT CRkSliderBar::ClearSegments() {
  m_segments.clear();
  m_gaps.clear();
  return S_OK;
}

// Answers 1 or 0 as an HRESULT. Both count as success, so a caller must compare the value and not
// use SUCCEEDED.
HRESULT CRkSliderBar::IsCursorOnBar() {
  POINT pt{};
  GetCursorPos(&pt);
  Util::Pw::DPI::UnscalePOINT(&pt);
  RECT rc{};
  if (FAILED(GetScreenRect(&rc))) return 0;
  Util::Pw::DPI::UnscaleRECT(&rc);
  // The hit area is one unit larger than the bar above and below: height 20 with insets 7 and 6
  // accepts y 6 to 14, while the bar covers 7 to 13.
  rc.top += m_nTopInset - 1;
  rc.bottom -= m_nBottomInset - 1;
  return PtInRect(&rc, pt) ? 1 : 0;
}

HRESULT CRkSliderBar::AddDotButton(int* pnPos) {
  if (!pnPos) return E_POINTER;
  auto spDot = std::make_shared<tagDotBtn>();
  // The position is a value on the progress scale, not a pixel; LayoutDotButtons turns it into a
  // rectangle.
  spDot->nPos = std::max(*pnPos, 0);
  m_dotBtns.dots.push_back(spDot);
  LayoutDotButtons();
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::ClearDotButtons() {
  m_dotBtns.dots.clear();
  m_dotBtns.nNormalSize = 1;
  m_dotBtns.nHoverSize = 12;
  m_dotBtns.hoverBrush.SetColorBrushStyle(12, 12, kDotColor);
  Invalidate(0);
  return S_OK;
}

HRESULT CRkSliderBar::IsDotButtonHovered() { return HoveredDot() >= 0 ? 1 : 0; }

// Works from the current cursor position, so it needs no pointer message, and it fires no dot
// event.
HRESULT CRkSliderBar::RefreshDotHover() {
  POINT pt{};
  GetCursorPos(&pt);
  RECT rc{};
  GetScreenRect(&rc);
  pt.x -= rc.left;
  pt.y -= rc.top;
  Util::Pw::DPI::UnscalePOINT(&pt);
  UpdateDotHover(pt);
  Invalidate(0);
  return S_OK;
}

// Returns copies, so changing them does not move or alter the dots that are drawn.
std::vector<CRkSliderBar::tagDotBtn> CRkSliderBar::GetDots() const {
  std::vector<tagDotBtn> out;
  for (const auto& sp : m_dotBtns.dots) out.push_back(*sp);
  return out;
}

// --- geometry -----------------------------------------------------------------------------

SIZE CRkSliderBar::ElementSize() {
  SIZE sz{};
  GetSize(&sz);
  return sz;
}

// Maps a value to the x of the thumb's centre. With a width of 220, a thumb of 20 and a total of
// 100, value 50 gives 10 + 50 * 200 / 100 = 110. The product is 64-bit because a large value times
// the width can exceed a LONG.
LONG CRkSliderBar::TrackX(LONG nValue, LONG cx) const {
  const LONG w = ThumbWidth();
  if (m_nTotal <= 0) return w / 2;
  return static_cast<LONG>(w / 2 + static_cast<LONGLONG>(nValue) * (cx - w) / m_nTotal);
}

void CRkSliderBar::UpdateThumbRect() {
  const SIZE sz = ElementSize();
  const LONG w = m_thumbNormal.GetWidth(), h = m_thumbNormal.GetHeight();
  // A total of 0 or less puts the thumb at the start.
  const double ratio = m_nTotal > 0 ? static_cast<double>(m_nProgress) / static_cast<double>(m_nTotal) : 0.0;
  if (sz.cx >= w) {
    const LONG cxCentre = static_cast<LONG>((sz.cx - w) * ratio + w / 2);
    const LONG cyCentre = sz.cy / 2;
    // The right edge is the left edge plus w, not the centre plus w / 2, so an odd width keeps its
    // last pixel: 21 gives 10 to the left and 11 to the right.
    m_rcThumb = RECT{cxCentre - w / 2, cyCentre - h / 2, cxCentre - w / 2 + w, cyCentre - h / 2 + h};
  } else {
    // Too narrow for the thumb: the empty rectangle contains no point, so the thumb cannot be hit.
    m_rcThumb = RECT{};
  }
}

// The inverse of TrackX: with width 220, thumb 20 and total 100, x 110 gives (110 - 10) * 100 /
// 200 = 50. Points beyond the travel are limited to 0 or the total. False, with *pnValue
// untouched, when there is no travel to divide by.
bool CRkSliderBar::ProgressAtPoint(POINT pt, LONG* pnValue) {
  const SIZE sz = ElementSize();
  const LONG w = ThumbWidth();
  if (sz.cx <= w) return false;
  LONGLONG v = static_cast<LONGLONG>(pt.x - w / 2) * m_nTotal / (sz.cx - w);
  *pnValue = static_cast<LONG>(std::clamp<LONGLONG>(v, 0, std::max<LONG>(m_nTotal, 0)));
  return true;
}

void CRkSliderBar::SetProgressFromPoint(POINT pt) {
  if (!ProgressAtPoint(pt, &m_nProgress)) return;
  // With the boundary on, a drag stops at the buffered part: a point at 70 with a buffer of 60
  // gives 60. The seek value has no such limit.
  if (m_bBufferBoundary && m_nProgress > m_nBufferProgress) m_nProgress = m_nBufferProgress;
}

void CRkSliderBar::SetSeekFromPoint(POINT pt) { ProgressAtPoint(pt, &m_nSeekProgress); }

// Collects the stretches no segment covers: 10 to 20 and 40 to 50 in a total of 100 leave 0 to 10,
// 20 to 40 and 50 to 100. Moving the cursor to each end is enough, since AddSegment keeps
// overlapping ranges out and the list is sorted first.
void CRkSliderBar::ComputeSegmentGaps(LONG nTotal) {
  std::sort(m_segments.begin(), m_segments.end(),
            [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  m_gaps.clear();
  int nCursor = 0;
  for (const auto& [s, e] : m_segments) {
    if (nCursor < s) m_gaps.emplace_back(nCursor, s);
    nCursor = e;
  }
  if (nCursor < nTotal) m_gaps.emplace_back(nCursor, static_cast<int>(nTotal));
}

void CRkSliderBar::LayoutDotButtons() {
  const SIZE sz = ElementSize();
  if (m_dotBtns.dots.empty() || sz.cx < sz.cy) return;
  // A total of 0 or less places no dot: none is drawn or hit.
  if (m_nTotal <= 0) {
    for (const auto& spDot : m_dotBtns.dots) spDot->rc = RECT{};
    return;
  }
  const LONG w = ThumbWidth();
  // A normal dot is as high as the bar: height 20 with insets 7 and 6 gives 7.
  m_dotBtns.nNormalSize = sz.cy - m_nTopInset - m_nBottomInset;
  m_dotBtns.normalBrush.SetColorBrushStyle(m_dotBtns.nNormalSize, m_dotBtns.nNormalSize, kDotColor);
  // The copied list shares the dots themselves, so writing rc here changes the stored dots.
  const auto dots = m_dotBtns.dots;
  for (const auto& spDot : dots) {
    const bool bHovered = spDot->nState != 0;
    const int nSize = bHovered ? m_dotBtns.nHoverSize : m_dotBtns.nNormalSize;
    const int dy = bHovered ? (m_dotBtns.nHoverSize - m_dotBtns.nNormalSize) / 2 : 0;
    const int dx = bHovered ? (m_dotBtns.nHoverSize - m_dotBtns.nNormalSize) / 4 : 0;
    // The two quarter steps together shift a hovered dot left by about half its growth, so it
    // grows around its centre. For a track point of 110, a normal size of 7 spans 109 to 116 and a
    // hover size of 12 spans 106 to 118.
    const LONG left =
        static_cast<LONG>(w / 2 + static_cast<LONGLONG>(spDot->nPos) * (sz.cx - w) / m_nTotal - nSize / 4 - dx);
    const LONG top = m_nTopInset - dy;
    spDot->rc = RECT{left, top, left + nSize, top + nSize};
  }
}

// Decides for each dot whether pt is on it, and lays the dots out again when a state changed,
// because a hovered dot has another size.
void CRkSliderBar::UpdateDotHover(POINT pt) {
  bool bChanged = false;
  const auto dots = m_dotBtns.dots;
  for (const auto& spDot : dots) {
    const int nOld = spDot->nState;
    const RECT& rc = spDot->rc;
    // The thumb wins over the dots: while the pointer is on it, no dot is hovered.
    if (m_nThumbState != 0) {
      spDot->nState = 0;
    } else if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom - (rc.bottom - rc.top) / 2) {
      spDot->nState = 1;
    } else {
      // The radius follows the state the rectangle was laid out with, so centre and rectangle
      // agree. The circle is widened by 1: a hovered dot of size 12 accepts points up to 7 from
      // its centre.
      const double r = (spDot->nState != 0 ? m_dotBtns.nHoverSize : m_dotBtns.nNormalSize) / 2;
      const double dx = pt.x - (rc.left + r), dy = pt.y - (rc.top + r);
      spDot->nState = (dx * dx + dy * dy - (r + 1) * (r + 1) <= 0.000001) ? 1 : 0;
    }
    bChanged = bChanged || spDot->nState != nOld;
  }
  if (bChanged) LayoutDotButtons();
}

int CRkSliderBar::HoveredDot() const {
  for (std::size_t i = 0; i < m_dotBtns.dots.size(); ++i)
    if (m_dotBtns.dots[i]->nState != 0) return static_cast<int>(i);
  return -1;
}

void CRkSliderBar::SetThumbStateFromPoint(POINT pt) {
  // State 2, pressed, needs both a drag and a point on the thumb; a drag whose pointer has left
  // the thumb shows state 0.
  m_nThumbState = PtInRect(&m_rcThumb, pt) ? (m_bDragging ? 2 : 1) : 0;
}

// The platform's pointer messages carry host-window points; they become
// points of the element's own client area.
POINT CRkSliderBar::ClientPointOf(IPwFrame*, const tagBaseArg* pArg, bool bAlwaysScale) {
  POINT pt{static_cast<LONG>(pArg->nParam1), static_cast<LONG>(pArg->nParam2)};
  // The point is scaled to device units so that LocalPoint can subtract a device rectangle. At a
  // factor of 1.5, x 100 becomes 150; with the element's left edge at 30 that leaves 120, which is
  // 80 in the element's units.
  if (bAlwaysScale || !Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScalePOINT(&pt);
  return LocalPoint(pt, false);
}

POINT CRkSliderBar::LocalPoint(POINT ptDevice, bool bFromScreen) {
  {
    // This helper must be in force while the rectangle is read and gone before the point is
    // unscaled; the inner braces set that limit.
    CDPIScaleIgnoreHelper ignoreScale;
    RECT rc{};
    if (bFromScreen) GetScreenRect(&rc);
    else GetWindowRect(&rc);
    ptDevice.x -= rc.left;
    ptDevice.y -= rc.top;
  }
  Util::Pw::DPI::UnscalePOINT(&ptDevice);
  return ptDevice;
}

// The record holds the values at this moment. It is null when it cannot be made, and the events
// are then fired without data.
CComPtr<IRkData> CRkSliderBar::ProgressRecord() {
  CComPtr<IRkData> spData;
  if (FAILED(Util::Data::CreateRkData(&spData)) || !spData) return nullptr;
  spData->SetInt(L"SliderBar_Progress", m_nProgress);
  spData->SetInt(L"SliderBar_BufferProgress", m_nBufferProgress);
  spData->SetInt(L"SliderBar_TotalProgress", m_nTotal);
  spData->SetInt(L"SliderBar_SeekProgress", m_nSeekProgress);
  return spData;
}

// The centre is in the element's own units. An index out of range, such as the -1 of HoveredDot,
// gives no record.
CComPtr<IRkData> CRkSliderBar::DotRecord(int nIndex) {
  CComPtr<IRkData> spData;
  if (nIndex < 0 || nIndex >= static_cast<int>(m_dotBtns.dots.size())) return nullptr;
  if (FAILED(Util::Data::CreateRkData(&spData)) || !spData) return nullptr;
  const RECT rc = m_dotBtns.dots[static_cast<std::size_t>(nIndex)]->rc;
  spData->SetInt(L"SliderBar_DotBtnIndex", nIndex);
  spData->SetInt(L"SliderBar_DotBtnCenterX", rc.left + (rc.right - rc.left) / 2);
  spData->SetInt(L"SliderBar_DotBtnCenterY", rc.top + (rc.bottom - rc.top) / 2);
  return spData;
}

void CRkSliderBar::Fire(LONG nEvent, IRkData* pData) { FireEvent(nEvent, pData); }

bool CRkSliderBar::IsTouchInput() {
  // Compares all but the low 8 bits of the current message's extra information, so the answer
  // holds only while that input message is being handled.
  return (static_cast<std::uint32_t>(GetMessageExtraInfo()) & 0xFFFFFF00u) == static_cast<std::uint32_t>(kRkTouchSignature);
}

// --- messages -----------------------------------------------------------------------------

HRESULT CRkSliderBar::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                LONG_PTR lReserved) {
  if (!pArg || !pSender || pSender != GetOwnFrame())
    return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  switch (pArg->uMsg) {
    case kMsgMouseMove:
      if (m_bEnabled) OnPointerMove(ClientPointOf(pSender, pArg, false));
      return S_OK;
    case kMsgMouseEnter:
      if (m_bEnabled) Fire(RkSliderEvent::PointerEnter);
      return S_OK;
    case kMsgMouseLeave:
      // Called even when disabled, so that a drag does not stay open after the slider was disabled
      // during it.
      OnPointerLeave(pSender, pArg);
      return S_OK;
    case kMsgMouseWheel:
      if (m_bEnabled) {
        // The framework's wheel record carries the delta in its first parameter.
        CComPtr<IRkData> spData;
        if (SUCCEEDED(Util::Data::CreateRkData(&spData)) && spData) {
          spData->SetInt(L"SliderBar_MouseWheel_ZDelta", static_cast<int>(pArg->nParam1));
          Fire(RkSliderEvent::Wheel, spData);
        }
      }
      return S_OK;
    case kMsgButtonDown:
      if (m_bEnabled) OnButtonDown(ClientPointOf(pSender, pArg, true));
      return S_OK;
    case kMsgButtonUp:
      if (m_bEnabled) OnButtonUp(ClientPointOf(pSender, pArg, false));
      return S_OK;
    case kMsgPaint:
      OnPaint(reinterpret_cast<IUnknown*>(pArg->nParam1));
      return S_OK;
    case kMsgSizeChanged:
      // Both depend on the element's size, so they are placed again here.
      UpdateThumbRect();
      LayoutDotButtons();
      return S_OK;
    case kMsgTouchPan:
      OnPan(pArg);
      return S_OK;
    default:
      return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
}

void CRkSliderBar::OnPointerMove(POINT pt) {
  if (pt.y < m_nTopInset) return;
  // The hover before and after decides what happens: entering a dot reports the dot, being on none
  // moves the seek value and any drag, and leaving one reports that. Staying on the same dot does
  // nothing.
  const int nBefore = HoveredDot();
  UpdateDotHover(pt);
  const int nAfter = HoveredDot();
  if (nBefore < 0 && nAfter >= 0) {
    Fire(RkSliderEvent::DotHovered, DotRecord(nAfter));
    Invalidate(0);
  } else if (nBefore < 0) {
    SetSeekFromPoint(pt);
    if (m_bDragging) {
      SetProgressFromPoint(pt);
      UpdateThumbRect();
    }
    SetThumbStateFromPoint(pt);
    Invalidate(0);
    CComPtr<IRkData> spData = ProgressRecord();
    // Seek events for touch are left to OnPan, which sends its own.
    if (!IsTouchInput()) Fire(RkSliderEvent::SeekChanged, spData);
    if (m_bDragging) Fire(RkSliderEvent::ProgressChanged, spData);
  } else if (nAfter != nBefore) {
    Fire(RkSliderEvent::DotLeft, DotRecord(nBefore));
    Invalidate(0);
  }
}

void CRkSliderBar::OnPointerLeave(IPwFrame* pSender, tagBaseArg* pArg) {
  m_bDragging = FALSE;
  if (!m_bEnabled) return;
  m_nSeekProgress = 0;
  Fire(RkSliderEvent::SeekChanged);
  Fire(RkSliderEvent::PointerLeave);
  m_nThumbState = 0;
  Invalidate(0);
  // A press still open is treated as a release, which ends the drag unless the point lies on a
  // dot.
  if (m_bPressed) OnButtonUp(ClientPointOf(pSender, pArg, false));
}

void CRkSliderBar::OnButtonDown(POINT pt) {
  UpdateDotHover(pt);
  // A press on a dot starts no drag; the click is reported when the button goes up.
  if (HoveredDot() >= 0) return;
  m_bDragging = TRUE;
  SetProgressFromPoint(pt);
  UpdateThumbRect();
  SetThumbStateFromPoint(pt);
  Invalidate(0);
  Fire(RkSliderEvent::DragBegin);
  Fire(RkSliderEvent::ProgressChanged, ProgressRecord());
  m_bPressed = TRUE;
}

void CRkSliderBar::OnButtonUp(POINT pt) {
  UpdateDotHover(pt);
  const int nDot = HoveredDot();
  if (nDot >= 0) {
    Fire(RkSliderEvent::DotClicked, DotRecord(nDot));
    SetThumbStateFromPoint(pt);
    Invalidate(0);
    return;
  }
  // No open press means no drag to end, for example when the button went down on a dot and came up
  // beside it.
  if (!m_bPressed) return;
  EndDrag(pt);
  // No hover may stay behind a finger or a pen.
  if (IsTouchInput()) SetCursorPos(-1, -1);
}

void CRkSliderBar::EndDrag(POINT pt) {
  // The flags are cleared before the event goes out, so a handler of DragEnd that calls
  // SetProgress moves the thumb at once.
  m_bPressed = FALSE;
  m_bDragging = FALSE;
  SetThumbStateFromPoint(pt);
  Invalidate(0);
  Fire(RkSliderEvent::DragEnd);
}

void CRkSliderBar::OnPan(tagBaseArg* pArg) {
  if (!m_bGesturePan || !m_bEnabled) return;
  POINT pt{static_cast<LONG>(pArg->nParam2), static_cast<LONG>(pArg->nParam3)};
  Util::Pw::DPI::ScalePOINT(&pt);
  // The cursor follows the finger, because the edge test at the end of this method and
  // IsCursorOnBar read the cursor position.
  SetCursorPos(pt.x, pt.y);
  pt = LocalPoint(pt, true);
  // The flags sit in the ninth field, present only in the pan record.
  int nFlags = 0;
  if (pArg->cbSize >= sizeof(tagRkPanArg)) nFlags = static_cast<int>(static_cast<tagRkPanArg*>(pArg)->nParam6);
  if (nFlags & kPanBegin) {
    m_bDragging = TRUE;
    SetProgressFromPoint(pt);
    UpdateThumbRect();
    SetThumbStateFromPoint(pt);
    Invalidate(0);
    m_bPressed = TRUE;
    Fire(RkSliderEvent::DragBegin);
    Fire(RkSliderEvent::ProgressChanged, ProgressRecord());
  }
  // A record without flags, or one too short to carry them, counts as a move.
  if ((nFlags & kPanMove) || nFlags == 0) {
    SetSeekFromPoint(pt);
    if (m_bDragging) {
      SetProgressFromPoint(pt);
      UpdateThumbRect();
    }
    SetThumbStateFromPoint(pt);
    Invalidate(0);
    CComPtr<IRkData> spData = ProgressRecord();
    Fire(RkSliderEvent::SeekChanged, spData);
    if (m_bDragging) Fire(RkSliderEvent::ProgressChanged, spData);
  }
  // Requires an open press, so an end record without a begin fires no DragEnd here.
  if ((nFlags & kPanEnd) && m_bPressed) {
    EndDrag(pt);
    SetCursorPos(-1, -1);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  Util::Pw::DPI::UnscalePOINT(&cursor);
  RECT rc{};
  GetScreenRect(&rc);
  Util::Pw::DPI::UnscaleRECT(&rc);
  // The zones lie inside the edges: with the element from 100 to 900, x 100 to 150 and 700 to 900
  // match. Only x is compared.
  const bool bNearLeft = cursor.x >= rc.left && cursor.x - rc.left <= 50;
  const bool bNearRight = cursor.x <= rc.right && rc.right - cursor.x <= 200;
  if (bNearLeft || bNearRight) Fire(RkSliderEvent::DragEnd);
}

// --- painting -----------------------------------------------------------------------------

void CRkSliderBar::OnPaint(IUnknown* pTarget) {
  const SIZE sz = ElementSize();
  CComBSTR bstrName;
  GetName(&bstrName);
  // An element without a name draws nothing at all, so the owner must set one first.
  if (sz.cx <= 0 || sz.cy <= 0 || !bstrName.m_str || !*bstrName.m_str || !pTarget) return;
  // Create loads the textures but does not place the thumb, so the first paint makes sure its
  // rectangle exists.
  if (!m_bLaidOut) {
    UpdateThumbRect();
    m_bLaidOut = TRUE;
  }
  const LONG w = ThumbWidth();
  const LONG top = m_nTopInset, bottom = sz.cy - m_nBottomInset;
  const BOOL bDisabled = m_bEnabled ? FALSE : TRUE;
  // The right edge is written so that it equals the track position of the full total also for odd
  // thumb widths: width 220 and thumb 21 give 209 both ways.
  if (m_background.IsLoaded()) m_background.DrawInRect(pTarget, RECT{w / 2, top, sz.cx - w + w / 2, bottom}, bDisabled);
  if (m_nTotal > 0) {
    auto drawRanges = [&](SliderTexture& texture, const std::vector<std::pair<int, int>>& ranges) {
      for (const auto& [s, e] : ranges) {
        const LONG x = TrackX(s, sz.cx);
        // The length is scaled like TrackX: 25 to 75 of 100, on a width of 220 with a thumb of 20,
        // starts at 60 and is 100 long.
        const LONG len = static_cast<LONG>(static_cast<LONGLONG>(e - s) * (sz.cx - w) / m_nTotal);
        texture.DrawInRect(pTarget, RECT{x, top, x + len, bottom}, bDisabled);
      }
    };
    // Drawing order sets the layers: segments lie under the buffer and the progress, and the gaps
    // are laid over both.
    if (m_bShowSegments) drawRanges(m_segmentTexture, m_segments);
    if (m_nBufferProgress > 0 && m_bufferTexture.IsLoaded())
      m_bufferTexture.DrawInRect(pTarget, RECT{w / 2, top, TrackX(m_nBufferProgress, sz.cx), bottom}, bDisabled);
    if (m_nProgress > 0 && m_progressTexture.IsLoaded())
      m_progressTexture.DrawInRect(pTarget, RECT{w / 2, top, TrackX(m_nProgress, sz.cx), bottom}, bDisabled);
    if (m_bShowSegments) drawRanges(m_oppositeSegmentTexture, m_gaps);
  }
  CComPtr<IPwCanvas> spCanvas;
  // The result needs no check, as the loop tests the pointer: a target that is no canvas simply
  // shows no dots.
  pTarget->QueryInterface(__uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas));
  const auto dots = m_dotBtns.dots;
  for (const auto& spDot : dots) {
    const CPwColorBrushHolder& brush = spDot->nState != 0 ? m_dotBtns.hoverBrush : m_dotBtns.normalBrush;
    if (spCanvas && brush) spCanvas->FillRectangle(brush.Get(), &spDot->rc, 255);
  }
  SliderTexture* pThumb = nullptr;
  // Disabled comes before the pointer states, so a state left from earlier does not show. The
  // thumb is drawn last and covers the dots.
  if (!m_bEnabled)
    pThumb = &m_thumbDisabled;
  else if (m_nThumbState == 0)
    pThumb = &m_thumbNormal;
  else if (m_nThumbState == 1)
    pThumb = &m_thumbOver;
  else if (m_nThumbState == 2)
    pThumb = &m_thumbDown;
  if (pThumb && pThumb->IsLoaded()) pThumb->DrawInRect(pTarget, m_rcThumb, bDisabled);
}
