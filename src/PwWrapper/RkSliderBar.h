#pragma once
// CRkSliderBar: the inline players' progress slider, a custom control over
// the framework's plain control. It draws its track layers, segments, dots
// and thumb from texture holders and colour brushes, follows the pointer,
// the wheel and touch pans, and reports through framework events whose
// records carry the positions.
#include <memory>
#include <utility>
#include <vector>

#include "PwCustomControl.h"
#include "PwWrapper/IRkSliderBar.h"
#include "PwWrapper/SliderTexture.h"
#include "UtilPw.h"

// Events of the slider (framework event ids).
namespace RkSliderEvent {
constexpr LONG ProgressChanged = 65636;  // progress record
constexpr LONG SeekChanged = 65639;      // progress record; on leave none
constexpr LONG DragBegin = 65640;
constexpr LONG DragEnd = 65641;
constexpr LONG PointerEnter = 65642;
constexpr LONG PointerLeave = 65643;
constexpr LONG Wheel = 65644;            // "SliderBar_MouseWheel_ZDelta"
constexpr LONG DotHovered = 65645;       // dot record
constexpr LONG DotClicked = 65646;       // dot record
constexpr LONG DotLeft = 65647;          // dot record
}  // namespace RkSliderEvent

// The touch-pan message (1603): a screen point in the fifth and sixth
// fields, the pan flags (1 begin, 2 move, 4 end) in the ninth.
struct tagRkPanArg : tagBaseArg {
  INT_PTR nParam5 = 0;
  INT_PTR nParam6 = 0;
  tagRkPanArg() { cbSize = sizeof(tagRkPanArg); }
};

// Touch and pen input carry this signature in the upper 24 bits of the
// message extra information.
inline constexpr LPARAM kRkTouchSignature = 0xFF515700;

class CRkSliderBar : public TPwCustomControl<CRkSliderBar, IRkSliderBar> {
  using Base = TPwCustomControl<CRkSliderBar, IRkSliderBar>;

 public:
  struct tagDotBtn {
    int nState = 0;  // 0 normal, 1 hovered
    int nPos = 0;    // progress units, never negative
    RECT rc{};
  };
  struct tagDotBtnsInfo {
    std::vector<std::shared_ptr<tagDotBtn>> dots;
    int nNormalSize = 1;
    int nHoverSize = 12;
    CPwColorBrushHolder normalBrush;
    CPwColorBrushHolder hoverBrush;
  };

  CRkSliderBar();
  ~CRkSliderBar() override = default;

  static bool RegisterClass();

  // IPwElement
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  HRESULT LoadProperties(IRkData* pProps) override;
  HRESULT SetEnabled(BOOL bEnabled) override;
  HRESULT GetEnabled(BOOL* pbEnabled) override;
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // IRkSliderBar
  HRESULT GetProgress(LONG* pnValue) override;
  HRESULT SetProgress(LONG nValue) override;
  HRESULT GetBufferProgress(LONG* pnValue) override;
  HRESULT SetBufferProgress(LONG nValue) override;
  HRESULT GetTotalProgress(LONG* pnValue) override;
  HRESULT SetTotalProgress(LONG nValue) override;
  HRESULT GetBufferBoundary(BOOL* pbOn) override;
  HRESULT SetBufferBoundary(BOOL bOn) override;
  HRESULT SetReserved(LONG nValue) override;
  HRESULT SetTextures(IRkData* pTextures) override;
  HRESULT GetShowSegments(BOOL* pbShow) override;
  HRESULT SetShowSegments(BOOL bShow) override;
  HRESULT SetBarInsets(LONG n1, LONG n2, LONG n3, LONG n4) override;
  HRESULT AddSegment(int* pnStart, int* pnEnd) override;
  HRESULT ClearSegments() override;
  HRESULT IsCursorOnBar() override;
  HRESULT AddDotButton(int* pnPos) override;
  HRESULT ClearDotButtons() override;
  HRESULT IsDotButtonHovered() override;
  HRESULT RefreshDotHover() override;

  // What painting and hit-testing use, for tests.
  RECT GetThumbRect() const { return m_rcThumb; }
  int GetThumbState() const { return m_nThumbState; }
  LONG GetSeekProgress() const { return m_nSeekProgress; }
  bool IsDragging() const { return m_bDragging != FALSE; }
  const std::vector<std::pair<int, int>>& GetSegments() const { return m_segments; }
  const std::vector<std::pair<int, int>>& GetSegmentGaps() const { return m_gaps; }
  std::vector<tagDotBtn> GetDots() const;

 private:
  void LoadTextures(IRkData* pProps);
  SIZE ElementSize();
  LONG ThumbWidth() const { return m_thumbNormal.GetWidth(); }
  LONG TrackX(LONG nValue, LONG cx) const;
  void UpdateThumbRect();
  // The progress under a point of the element; false on a bar no wider than the thumb.
  bool ProgressAtPoint(POINT pt, LONG* pnValue);
  void SetProgressFromPoint(POINT pt);
  void SetSeekFromPoint(POINT pt);
  // A device-pixel point of the host window (or the screen) as a point of the element.
  POINT LocalPoint(POINT ptDevice, bool bFromScreen);
  // Press and drag end at pt.
  void EndDrag(POINT pt);
  void ComputeSegmentGaps(LONG nTotal);
  void LayoutDotButtons();
  void UpdateDotHover(POINT pt);
  int HoveredDot() const;
  void SetThumbStateFromPoint(POINT pt);
  POINT ClientPointOf(IPwFrame* pSender, const tagBaseArg* pArg, bool bAlwaysScale);
  CComPtr<IRkData> ProgressRecord();
  CComPtr<IRkData> DotRecord(int nIndex);
  void Fire(LONG nEvent, IRkData* pData = nullptr);
  static bool IsTouchInput();

  void OnPaint(IUnknown* pTarget);
  void OnPointerMove(POINT pt);
  void OnPointerLeave(IPwFrame* pSender, tagBaseArg* pArg);
  void OnButtonDown(POINT pt);
  void OnButtonUp(POINT pt);
  void OnPan(tagBaseArg* pArg);

  SliderTexture m_background;
  SliderTexture m_progressTexture;
  SliderTexture m_bufferTexture;
  SliderTexture m_segmentTexture;
  SliderTexture m_oppositeSegmentTexture;
  SliderTexture m_thumbNormal;
  SliderTexture m_thumbOver;
  SliderTexture m_thumbDown;
  SliderTexture m_thumbDisabled;
  int m_nThumbState = 0;
  RECT m_rcThumb{};
  LONG m_nTotal = 100;
  LONG m_nProgress = 0;
  LONG m_nBufferProgress = 0;
  LONG m_nSeekProgress = 0;
  bool m_bBufferBoundary = false;
  BOOL m_bDragging = FALSE;
  BOOL m_bLaidOut = FALSE;
  BOOL m_bEnabled = TRUE;
  // Kept as (first, third, top, bottom) of SetBarInsets.
  LONG m_nInset1 = 1;
  LONG m_nInset3 = 1;
  LONG m_nTopInset = 5;
  LONG m_nBottomInset = 5;
  bool m_bGesturePan = true;
  BOOL m_bPressed = FALSE;
  BOOL m_bShowSegments = FALSE;
  std::vector<std::pair<int, int>> m_segments;
  std::vector<std::pair<int, int>> m_gaps;
  tagDotBtnsInfo m_dotBtns;
};
