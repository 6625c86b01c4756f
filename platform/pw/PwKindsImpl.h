#pragma once
// Classes of the element kinds (inside of the framework).
#include <cstdint>
#include <map>
#include <vector>

#include "pw/PwElementT.h"
#include "pw/PwObjectsImpl.h"
#include "pw/PwPaintText.h"
#include "pw/PwRichText.h"

namespace lx::plat {

class CPwFrameElement : public TPwElement<CPwFrameElement, IPwFrame> {
 public:
  static constexpr const wchar_t* kFamily = L"element";
  CPwFrameElement();
};

class CPwControlElement : public TPwElement<CPwControlElement, IPwControl> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwControlElement();
};

class CPwStackPanel : public TPwElement<CPwStackPanel, IPwStackPanel> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwStackPanel();
  HRESULT SetOrientation(LONG n) override;
  HRESULT GetOrientation(LONG* p) override;
  HRESULT SetSpacing(LONG n) override;
  HRESULT GetSpacing(LONG* p) override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  void ArrangeChildren(LONG cx, LONG cy) override;
  void OnChildRemoved(CPwNode* c) override;
  void OnChildInvalidated(CPwNode* c) override;
  void OnChildListChanged(size_t nFirstChanged) override;

 private:
  // The children whose measure went stale since a pass; past a few, all.
  struct Changed {
    std::vector<CPwNode*> nodes;
    bool bMany = false;
    // The list changed from this index on since the pass.
    size_t nKeptBefore = SIZE_MAX;
    void Note(CPwNode* c);
    void Clear() {
      nodes.clear();
      bMany = false;
      nKeptBefore = SIZE_MAX;
    }
  };
  // What a measure of a vertical or horizontal stack found for some limits:
  // each child's main and cross extent with its margins (-1: hidden).
  struct MeasureMemo {
    bool bValid = false;
    LONG cxLimit = 0, cyLimit = 0, nOrient = 0, nSpacing = 0;
    unsigned nOwn = 0;
    struct Extent {
      LONG main = -1, cross = -1;
    };
    std::vector<Extent> childExtents;  // both in one block: one allocation a memo
    LONG nSumMain = 0, nMaxCross = 0;
    int nShown = 0;
    Changed changed;
  };
  // What the last arrange found: the running position and shown count
  // before each child (one more entry for the end).
  struct ArrangeMemo {
    bool bValid = false, bInOrder = false, bStretch = false;  // bStretch: a stretched child took the rest
    bool bFarRun = false;      // children anchored to the far end stood there
    bool bCentredRun = false;  // the shown children stood centred as one run
    LONG W = 0, H = 0, nOrient = 0, nSpacing = 0, nFill = -1;
    unsigned nOwn = 0;
    std::vector<LONG> posBefore;
    std::vector<int> shownBefore;
    Changed changed;
  };
  size_t IndexOfChild(const CPwNode* c) const;

  LONG m_nSpacing = 0;
  MeasureMemo m_measureMemo[2];
  unsigned char m_nMeasureMemoNext = 0;
  ArrangeMemo m_arrangeMemo;
};

class CPwDockPanel : public TPwElement<CPwDockPanel, IPwDockPanel> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwDockPanel();
  HRESULT SetChildDock(IPwElement* pChild, LONG nDock) override;
  HRESULT GetChildDock(IPwElement* pChild, LONG* p) override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  void ArrangeChildren(LONG cx, LONG cy) override;
  void OnChildRemoved(CPwNode* c) override;

 private:
  LONG DockOf(CPwNode* c) const;
  std::map<CPwNode*, LONG> m_docks;
};

class CPwGridPanel : public TPwElement<CPwGridPanel, IPwGridPanel> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwGridPanel();
  HRESULT SetColumns(LONG n) override;
  HRESULT GetColumns(LONG* p) override;
  HRESULT SetCellSize(LONG cx, LONG cy) override;
  HRESULT SetCellSpacing(LONG cx, LONG cy) override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  void ArrangeChildren(LONG cx, LONG cy) override;

 private:
  // H: the panel's height when placing (shared rows), -1 when measuring.
  void Lay(LONG W, LONG H, bool bPlace, SIZE* pExtent);
  LONG m_nColumns = 1;
  SIZE m_cell{};
  SIZE m_spacing{};
};

class CPwScrollView;
class CPwScrollBar : public TPwElement<CPwScrollBar, IPwScrollBar> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwScrollBar();
  HRESULT GetScrollPos(LONG* p) override;
  HRESULT SetScrollPos(LONG n) override;
  HRESULT GetScrollRange(LONG* p) override;
  HRESULT GetPageSize(LONG* p) override;
  // Raises 1125/1127, 1133 at the bottom, then 1135.
  void FireMoved(LONG old);

  CPwScrollView* m_pView = nullptr;  // the view this bar belongs to, not referenced
  std::function<HRESULT(LONG)> m_scrollTo;  // owner other than a scroll view (list views)
  LONG m_nPos = 0, m_nRange = 0, m_nPage = 0;
};

class CPwScrollView : public TPwElement<CPwScrollView, IPwScrollView> {
 public:
  static constexpr const wchar_t* kFamily = L"scrollview";
  CPwScrollView();
  ~CPwScrollView() override;
  HRESULT SetScrollPos(LONG x, LONG y) override;
  HRESULT GetScrollPos(POINT* p) override;
  HRESULT GetScrollExtent(SIZE* p) override;
  HRESULT GetViewportSize(SIZE* p) override;
  HRESULT ScrollToBottom() override;
  HRESULT GetScrollBar(IPwScrollBar** pp) override;
  HRESULT GetPartAt(LONG i, IPwElement** pp);
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  void ArrangeChildren(LONG cx, LONG cy) override;
  bool OnOwnMessage(tagBaseArg* a, LRESULT* r) override;
  void OnDestroying() override;
  bool ClipsChildren() const override { return true; }
  HRESULT ScrollTo(LONG x, LONG y, bool bNotify);
  SIZE MaxScroll() const;

  POINT m_scroll{};
  SIZE m_extent{};
  bool m_bExtentPosted = false;
  CComPtr<CPwScrollBar> m_spBar;
};

SIZE PwStaticMeasure(CPwNode* n, IPwFont* font, LONG cxLimit);

// Texts: colour (slot 282 too), fonts, measuring by the text model.
template <typename Derived, typename I>
class TPwStaticBase : public TPwElement<Derived, I> {
 public:
  bool DrawsOwnContent() const override { return true; }
  HRESULT SetTextColor(DWORD argb) override {
    PW_ENTER("IPwStatic::SetTextColor");
    this->StoreSlot(PwSlot::StaticText282, PwSlotValue::MakeColor(argb));
    this->InvalidatePaint();
    return S_OK;
  }
  HRESULT GetTextColor(DWORD* p) override {
    PW_OUT(p);
    *p = 0;
    PW_ENTER("IPwStatic::GetTextColor");
    *p = static_cast<DWORD>(this->SlotInt(PwSlot::StaticText282, 0xFF000000));
    return S_OK;
  }
  HRESULT SetFont(IPwFont* f) override {
    PW_ENTER("IPwStatic::SetFont");
    m_spFont = f;
    this->InvalidateLayout();
    return S_OK;
  }
  HRESULT GetFont(IPwFont** pp) override {
    PW_OUT(pp);
    *pp = nullptr;
    PW_ENTER("IPwStatic::GetFont");
    if (!m_spFont) return S_FALSE;
    return m_spFont.CopyTo(pp);
  }
  HRESULT SetAltFont(IPwFont* f) override {
    PW_ENTER("IPwStatic::SetAltFont");
    m_spAltFont = f;
    return S_OK;
  }
  HRESULT GetAltFont(IPwFont** pp) override {
    PW_OUT(pp);
    *pp = nullptr;
    PW_ENTER("IPwStatic::GetAltFont");
    if (!m_spAltFont) return S_FALSE;
    return m_spAltFont.CopyTo(pp);
  }
  SIZE MeasureContent(LONG cxLimit, LONG) override { return PwStaticMeasure(this, m_spFont, cxLimit); }

  CComPtr<IPwFont> m_spFont, m_spAltFont;
};

class CPwStatic : public TPwStaticBase<CPwStatic, IPwStatic> {
 public:
  static constexpr const wchar_t* kFamily = L"static";
  CPwStatic();
  // The text is drawn inside the inset.
  bool ContentInsideInset() const override { return true; }
};

class CPwRichStatic : public TPwStaticBase<CPwRichStatic, IPwRichStaticEx>, public IPwRichTextRuns {
 public:
  static constexpr const wchar_t* kFamily = L"static";
  using Base = TPwStaticBase<CPwRichStatic, IPwRichStaticEx>;
  CPwRichStatic();
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Base::QueryInterface(riid, ppv); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  void* QueryExtra(REFIID riid) {
    return riid == __uuidof(IPwRichTextRuns) ? static_cast<IPwRichTextRuns*>(this) : nullptr;
  }
  HRESULT AddLink(LPCWSTR text, LONG x, LONG y, LONG cx, LONG cy, LPCWSTR target, LPCWSTR cursor, LONG a,
                  LONG b) override;
  HRESULT ClearLinks() override;
  HRESULT GetLinkCount(LONG* p) override;
  HRESULT AppendTextRun(const PwTextRun& run, LONG a, LONG b) override;
  HRESULT ClearTextRuns() override;
  HRESULT GetTextRunCount(LONG* p) override;
  HRESULT GetTextRun(LONG i, PwTextRun* p) override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  bool TakesClicks() const override { return !m_links.empty(); }
  // The link under a point of the element (the first link when none is).
  int LinkAt(LONG x, LONG y) const;
  void ClickLink(int i);

  struct Link {
    std::wstring text, target, cursor;
    LONG nFirst;                    // passed through unchanged
    DWORD normal, hover, pressed;   // ARGB per state
    LONG a, b;
  };
  // One piece of the line: a text run, the element's own text or a link,
  // with its look and its place.
  struct LinePiece {
    std::wstring_view text;
    PwTextLook look;
    SIZE size{};
    RECT rc{};
    int nLink = -1;  // the link's index; -1 for text
  };
  // Runs or links make the element's content: one line of pieces, each in
  // its own colour and font.
  bool HasLine() const { return !m_runs.empty() || !m_links.empty(); }
  // The pieces placed in rc by the element's alignment (bottoms in line, cut
  // at rc); the measure and the paint both take them from here.
  std::vector<LinePiece> PlanLine(const RECT& rc) const;
  std::vector<Link> m_links;
  std::vector<PwTextRun> m_runs;

 private:
  std::vector<LinePiece> LinePieces() const;
};

template <typename Derived, typename I>
class TPwImageBase : public TPwElement<Derived, I> {
 public:
  bool DrawsOwnContent() const override { return true; }
  HRESULT GetImageSize(SIZE* p) override {
    PW_OUT(p);
    *p = {};
    PW_ENTER("IPwImageStatic::GetImageSize");
    *p = this->m_imageSize;
    return S_OK;
  }
  HRESULT SetImageBrush(IPwImageBrush* b) override {
    PW_ENTER("IPwImageStatic::SetImageBrush");
    CComBSTR path;
    if (b) b->GetPath(&path);
    this->SetImageInternal(lx::com::BstrView(path));
    return S_OK;
  }
};

class CPwImageStatic : public TPwImageBase<CPwImageStatic, IPwImageStatic> {
 public:
  static constexpr const wchar_t* kFamily = L"image";
  CPwImageStatic();
};

class CPwPictureElement : public TPwImageBase<CPwPictureElement, IPwPicture> {
 public:
  static constexpr const wchar_t* kFamily = L"image";
};

class CPwLoadingImage : public TPwImageBase<CPwLoadingImage, IPwLoadingImage> {
 public:
  static constexpr const wchar_t* kFamily = L"image";
  CPwLoadingImage();
  HRESULT Start() override;
  HRESULT Stop() override;
  HRESULT IsRunning(BOOL* p) override;

 private:
  bool m_bRunning = false;
};

class CPwGifAnimation : public TPwElement<CPwGifAnimation, IPwGifAnimation> {
 public:
  static constexpr const wchar_t* kFamily = L"gif";
  CPwGifAnimation();
  bool DrawsOwnContent() const override { return true; }
  HRESULT SetSource(LPCWSTR p) override;
  HRESULT GetSource(BSTR* p) override;
  HRESULT Play() override;
  HRESULT Stop() override;
  HRESULT IsPlaying(BOOL* p) override;
  // The paint clock when the renderer first showed this play (-1: not yet):
  // the element's own, so a GIF made later in its memory starts afresh.
  std::int64_t m_nPlayShownAt = -1;

 private:
  bool m_bPlaying = false;
};

class CPwButton : public TPwElement<CPwButton, IPwButton> {
 public:
  static constexpr const wchar_t* kFamily = L"button";
  CPwButton();
  bool DrawsOwnContent() const override { return true; }
  HRESULT SetCaption(LPCWSTR t, LONG n) override;
  HRESULT GetCaption(BSTR* p) override;
  // While checked, the checked tooltip (slot 290) when one is set.
  HRESULT GetToolTip(BSTR* p) override;
  HRESULT SetCaptionColor(LONG s, DWORD c) override;
  HRESULT GetCaptionColor(LONG s, DWORD* p) override;
  HRESULT SetButtonFont(IPwFont* f) override;
  HRESULT SetStateImage(LONG s, IUnknown* b) override;
  HRESULT SetCheckedStateImage(LONG s, IUnknown* b) override;
  HRESULT SetStateIcon(LONG s, IPwImageBrush* b) override;
  HRESULT SetCheckedStateIcon(LONG s, IPwImageBrush* b) override;
  HRESULT GetStateImage(LONG s, BOOL bChecked, BSTR* p) override;
  HRESULT GetStateIcon(LONG s, BSTR* p) override;
  HRESULT SetChecked(BOOL b) override;
  HRESULT GetChecked(BOOL* p) override;
  HRESULT SetCheckable(BOOL b) override;
  HRESULT GetState(LONG* p) override;
  HRESULT SetState(LONG n) override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  bool OnOwnMessage(tagBaseArg* a, LRESULT* r) override;
  bool TakesClicks() const override { return true; }
  // A click flips a two-state button; true when it is one.
  bool FlipForClick();
  bool Checked() const { return m_bChecked; }
  IPwFont* ButtonFont() const { return m_spFont; }
  // The icon of a state while selected: the picture of its image brush
  // (SetCheckedStateIcon), else of numbered text settings 314, 315 and 317
  // (normal, hover, pressed); empty when unset.
  std::wstring CheckedIcon(LONG nState) const;
  // The colour brush a state's face is filled with; null when it has none.
  IPwColorBrush* StateFill(LONG nState, bool bChecked) const;

 private:
  // Shows the selected caption (numbered text setting 282) while selected,
  // the caption otherwise.
  void SyncCaption();
  // A new selected caption shows at once while the button is selected.
  void OnSlotChanged(LONG nSlot) override;
  DWORD m_captionColor[3] = {0xFF000000, 0xFF000000, 0xFF000000};
  PwText m_images[3], m_checkedImages[3], m_icons[3], m_checkedIcons[3];
  CComPtr<IPwColorBrush> m_fills[3], m_checkedFills[3];
  SIZE m_normalSize{};
  CComPtr<IPwFont> m_spFont;
  bool m_bChecked = false;
  bool m_bCheckable = false;
  LONG m_nState = PwButton_Normal;
  // While the selected caption shows, the caption to show again.
  bool m_bShowsCheckedCaption = false;
  PwText m_strUncheckedCaption;
};

class CPwSliderBar : public TPwElement<CPwSliderBar, IPwSliderBar> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwSliderBar();
  bool DrawsOwnContent() const override { return true; }
  HRESULT SetRange(LONG a, LONG b) override;
  HRESULT SetValue(LONG v) override;
  HRESULT GetValue(LONG* p) override;

 private:
  LONG m_nMin = 0, m_nMax = 100, m_nValue = 0;
};

class CPwMenu : public TPwElement<CPwMenu, IPwMenuEx> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwMenu();
  ~CPwMenu() override;
  HRESULT SetMenuOption(LONG i, LONG v) override;
  HRESULT CreateItem(IPwButton** pp) override;
  HRESULT AppendItem(IPwElement* pItem, BOOL bSeparator) override;
  HRESULT GetItemCount(LONG* p) override;
  HRESULT SetMenuMetric(LONG v) override;
  HRESULT SetMenuTarget(IPwEventListener* pListener, LONG nEventId) override;
  HRESULT TrackPopup(LONG flags, LONG x, LONG y) override;
  HRESULT IsTracking(BOOL* p) override;
  HRESULT EndTrack() override;
  SIZE MeasureContent(LONG cxLimit, LONG cyLimit) override;
  void ArrangeChildren(LONG cx, LONG cy) override;
  void OnDestroying() override;
  bool Tracking() const { return m_bTracking; }
  // An item of this menu was clicked: the menu closes, then raises its
  // subscribed events with the item's name (a separator raises none).
  void Pick(CPwNode* pItem);
  // Shown no more, without a change of look (the platform's reset).
  void ForgetShown() { m_bTracking = false; }

 private:
  std::map<LONG, LONG> m_options;
  std::vector<bool> m_separators;
  LONG m_nMetric = 0;
  std::vector<LONG> m_pickEvents;
  bool m_bTracking = false;
};

// Closes every shown menu (the platform's reset).
void PwResetMenus();

}  // namespace lx::plat
