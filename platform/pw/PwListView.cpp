// The list view: one row element per item from a row template; with style
// 0x10000 only the rows in view (and one on either side) have an element,
// and elements of rows that leave the view are filled again for rows that
// come in.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pw/PwCanvas.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwLayout.h"
#include "pw/PwObjectsImpl.h"
#include "pw/PwPaint.h"
#include "pw/PwUtil.h"

namespace lx::plat {
namespace {

long g_nRowTableMoves = 0;

// One of a list view's tables beside its rows. Removals count the entries
// they move; while the list view takes its rows down, the front one is
// dropped in place (its value reset) instead of erased, and the storage goes
// at once when the list view is done.
template <class T>
class RowTable {
 public:
  size_t size() const { return m_v.size() - m_front; }
  bool empty() const { return size() == 0; }
  decltype(auto) operator[](size_t i) { return m_v[m_front + i]; }
  decltype(auto) operator[](size_t i) const { return m_v[m_front + i]; }
  decltype(auto) front() { return m_v[m_front]; }
  auto begin() { return m_v.begin() + static_cast<std::ptrdiff_t>(m_front); }
  auto end() { return m_v.end(); }
  void push_back(T v) { m_v.push_back(std::move(v)); }
  void pop_back() { m_v.pop_back(); }
  void resize(size_t n, const T& v = T{}) { m_v.resize(m_front + n, v); }
  void clear() {
    m_v.clear();
    m_front = 0;
  }
  void EraseAt(size_t i) {
    g_nRowTableMoves += static_cast<long>(size() - i - 1);
    m_v.erase(begin() + static_cast<std::ptrdiff_t>(i));
  }
  void DropFront() {
    if (empty()) return;
    m_v[m_front] = T{};
    ++m_front;
  }

 private:
  std::vector<T> m_v;
  size_t m_front = 0;
};

class CPwListView : public TPwElement<CPwListView, IPwListView> {
 public:
  static constexpr const wchar_t* kFamily = L"listview";
  CPwListView() {
    m_bWatchesChildren = true;
    m_spBar.Attach(new CPwScrollBar());
    m_spBar->AddRef();
    m_spBar->m_strName = PwText(L"scrollbar");
    m_spBar->m_scrollTo = [this](LONG y) { return ScrollTo(y); };
  }
  ~CPwListView() override {
    if (m_spBar) m_spBar->m_scrollTo = nullptr;
  }

  HRESULT SetStyleWord(DWORD s) override { PW_ENTER("IPwListView::SetStyleWord"); m_style = s; return S_OK; }
  HRESULT GetStyleWord(DWORD* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwListView::GetStyleWord"); *p = m_style; return S_OK; }

  HRESULT SetItemCount(LONG n) override {
    PW_ENTER("IPwListView::SetItemCount");
    if (n < 0) return E_INVALIDARG;
    CComPtr<IPwElement> keep(Self());
    const LONG old = static_cast<LONG>(m_rows.size());
    for (LONG i = old - 1; i >= n; --i) {
      CComPtr<IPwElement> row = m_rows[i];
      m_rows.pop_back();
      m_rowNodes.pop_back();
      if (m_rowWidths.size() > m_rowNodes.size()) m_rowWidths.pop_back();
      if (InViewOnly() && row) {
        Spare(row);
        continue;
      }
      if (CPwNode* r = NodeOf(row)) r->DoDestroy();
    }
    m_selected.resize(n, false);
    m_rowCanvas.erase(m_rowCanvas.lower_bound(n), m_rowCanvas.end());
    m_rowDrawnAt.erase(m_rowDrawnAt.lower_bound(n), m_rowDrawnAt.end());
    if (InViewOnly()) {
      // Rows get their element when they come into view.
      m_rows.resize(static_cast<size_t>(n));
      m_rowNodes.resize(static_cast<size_t>(n), nullptr);
      if (m_current >= n) m_current = -1;
      if (m_hover >= n) m_hover = -1;
      InvalidateLayout();
      return S_OK;
    }
    for (LONG i = old; i < n && !m_bDead; ++i) {
      CComPtr<IPwElement> row;
      HRESULT hr = MakeRow(i, &row);
      if (FAILED(hr) || !row) {
        m_selected.resize(i);
        return FAILED(hr) ? hr : E_FAIL;
      }
      m_rows.push_back(row);
      m_rowNodes.push_back(NodeOf(row));
      FireWith(PwEvent::ListItemCreated, [&](IRkData* d) { SetRowKeys(d, i); });
      UserData(i, PwListUserData_NewRow | PwListUserData_Fill);
      if (!m_bDead) CustomDraw(i);
    }
    if (m_current >= n) m_current = -1;
    if (m_hover >= n) m_hover = -1;
    InvalidateLayout();
    return S_OK;
  }
  HRESULT GetItemCount(LONG* p) override { PW_OUT(p); *p = -1; PW_ENTER("IPwListView::GetItemCount"); *p = static_cast<LONG>(m_rows.size()); return S_OK; }
  HRESULT SetItemTemplate(LONG, LONG nKind, LPCWSTR layout, LPCWSTR text, IPwListItemFactory* f) override {
    PW_ENTER("IPwListView::SetItemTemplate");
    // Kind 0: rows from the factory when one is given, else from the layout.
    if (nKind == 0 && !f && (!layout || !*layout)) return E_INVALIDARG;
    if (nKind == 1 && !f) return E_INVALIDARG;
    if (nKind != 0 && nKind != 1) return E_INVALIDARG;
    m_nTemplateKind = nKind;
    m_strLayout = layout ? layout : L"";
    m_strRowText = text ? text : L"";
    m_spFactory = f;
    return S_OK;
  }
  HRESULT SetItemHeight(LONG cy) override { PW_ENTER("IPwListView::SetItemHeight"); m_itemHeight = std::max<LONG>(0, cy); InvalidateLayout(); return S_OK; }
  HRESULT GetItemHeight(LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwListView::GetItemHeight"); EnsureLayout(); *p = RowHeight(); return S_OK; }
  HRESULT GetItemElement(LONG i, IPwElement** pp) override {
    PW_OUT(pp);
    *pp = nullptr;
    PW_ENTER("IPwListView::GetItemElement");
    if (!ValidRow(i)) return E_INVALIDARG;
    if (InViewOnly() && !m_rows[i]) EnsureLayout();  // rows in view get theirs
    if (!ValidRow(i) || !m_rows[i]) return E_FAIL;  // out of view: no element
    CPwNode* r = NodeOf(m_rows[i]);
    *pp = r ? r->Public() : m_rows[i].p;
    (*pp)->AddRef();
    return S_OK;
  }
  HRESULT SetCurrentItem(LONG i, BOOL bNotify) override {
    PW_ENTER("IPwListView::SetCurrentItem");
    if (i != -1 && !ValidRow(i)) return E_INVALIDARG;
    SetCurrent(i, bNotify != FALSE);
    return S_OK;
  }
  HRESULT GetCurrentItem(LONG* p) override { PW_OUT(p); *p = -1; PW_ENTER("IPwListView::GetCurrentItem"); *p = m_current; return S_OK; }
  HRESULT SetItemSelected(LONG i, BOOL b) override {
    PW_ENTER("IPwListView::SetItemSelected");
    if (!ValidRow(i)) return E_INVALIDARG;
    const bool bSelected = b != FALSE;
    if (m_selected[i] == bSelected) return S_OK;
    m_selected[i] = bSelected;
    if (FlaggedRowHeight() > 0) InvalidateLayout();  // a flagged row has a height of its own
    CustomDraw(i);  // the row is painted in its new state
    return S_OK;
  }
  HRESULT GetItemSelected(LONG i, BOOL* p) override {
    PW_OUT(p);
    *p = FALSE;
    PW_ENTER("IPwListView::GetItemSelected");
    if (!ValidRow(i)) return E_INVALIDARG;
    *p = m_selected[i] ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetHoverItem(LONG* p) override { PW_OUT(p); *p = -1; PW_ENTER("IPwListView::GetHoverItem"); *p = m_hover; return S_OK; }
  HRESULT SetHoverItem(LONG i) override {
    PW_ENTER("IPwListView::SetHoverItem");
    if (i != -1 && !ValidRow(i)) return E_INVALIDARG;
    SetHover(i);
    return S_OK;
  }
  HRESULT RefreshItem(LONG i) override {
    PW_ENTER("IPwListView::RefreshItem");
    if (!ValidRow(i)) return E_INVALIDARG;
    if (!m_rows[i]) return S_OK;  // filled when it comes into view
    // The row is filled again, then drawn.
    UserData(i, PwListUserData_Fill);
    if (!m_bDead) CustomDraw(i);
    return S_OK;
  }
  HRESULT RefreshAll() override {
    PW_ENTER("IPwListView::RefreshAll");
    for (LONG i = 0; i < static_cast<LONG>(m_rows.size()) && !m_bDead; ++i) {
      if (!m_rows[i]) continue;
      UserData(i, PwListUserData_Fill);
      CustomDraw(i);
    }
    return S_OK;
  }
  HRESULT ItemFromPoint(LONG x, LONG y, LONG* pIndex, LONG* pPart) override {
    if (!pIndex || !pPart) return E_POINTER;
    *pIndex = -1;
    *pPart = 0;
    PW_ENTER("IPwListView::ItemFromPoint");
    *pIndex = RowAt(x, y);
    *pPart = *pIndex >= 0 ? 1 : 0;
    return S_OK;
  }
  HRESULT GetItemRect(LONG i, RECT* p) override {
    PW_OUT(p);
    *p = {};
    PW_ENTER("IPwListView::GetItemRect");
    if (!ValidRow(i)) return E_INVALIDARG;
    if (!InViewOnly() && !NodeOf(m_rows[i])) return E_FAIL;
    *p = RowRect(i);
    return S_OK;
  }
  HRESULT SetListViewEvent(IPwListViewEvent* s) override { PW_ENTER("IPwListView::SetListViewEvent"); m_spSink = s; return S_OK; }
  HRESULT SetItemMetric(LONG v) override { PW_ENTER("IPwListView::SetItemMetric"); m_metric = v; return S_OK; }
  HRESULT SetListOption(LONG v) override { PW_ENTER("IPwListView::SetListOption"); m_option = v; return S_OK; }
  HRESULT EnsureVisible(LONG i) override {
    PW_ENTER("IPwListView::EnsureVisible");
    if (!ValidRow(i)) return E_INVALIDARG;
    EnsureLayout();
    const std::vector<LONG> tops = RowTops();
    const LONG view = LayoutRect().bottom - LayoutRect().top;
    if (tops[i] < m_scrollY) return ScrollTo(tops[i]);
    if (tops[i + 1] > m_scrollY + view) return ScrollTo(tops[i + 1] - view);
    return S_FALSE;
  }

  HRESULT GetScrollPos(LONG* p) override {
    PW_OUT(p);
    *p = 0;
    PW_ENTER("IPwListView::GetScrollPos");
    EnsureLayout();
    *p = m_scrollY;
    return S_OK;
  }

  HRESULT GetPartAt(LONG i, IPwElement** pp) {
    if (i != 1 || !m_spBar) return E_INVALIDARG;
    *pp = m_spBar->Self();
    (*pp)->AddRef();
    return S_OK;
  }

  // Layout.
  SIZE MeasureContent(LONG cxLimit, LONG) override {
    LONG w = 0;
    // Row widths are kept for one limit; only rows that changed are measured again.
    if (cxLimit != m_nWidthLimit) {
      m_rowWidths.clear();
      m_nWidthLimit = cxLimit;
    }
    m_rowWidths.resize(m_rowNodes.size(), kStaleWidth);
    for (size_t i = 0; i < m_rowNodes.size(); ++i) {
      if (m_rowWidths[i] == kStaleWidth) m_rowWidths[i] = m_rowNodes[i] ? m_rowNodes[i]->DesiredSize(cxLimit, -1).cx : 0;
      w = std::max(w, m_rowWidths[i]);
    }
    return SIZE{w, RowTops().back()};
  }
  void ArrangeChildren(LONG W, LONG H) override {
    if (InViewOnly()) BuildRowsInView(H);
    if (m_bDead) return;
    const std::vector<LONG> tops = RowTops();
    m_scrollY = ClampedScroll(H);
    std::unordered_set<CPwNode*> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < m_rowNodes.size(); ++i) {
      CPwNode* r = m_rowNodes[i];
      if (!r || r->m_pParent != this) continue;
      rows.insert(r);
      const LONG y = tops[i] - m_scrollY;
      PlaceChild(r, RECT{0, y, W, tops[i + 1] - m_scrollY});
    }
    for (CPwNode* c : m_children)
      if (!rows.count(c) && !IsSpare(c)) PlaceChild(c, PwPlaceAnchored(c, W, H));
    const LONG extent = tops.back();
    m_spBar->m_nPage = H;
    m_spBar->m_nRange = std::max<LONG>(0, extent - H);
    m_spBar->m_nPos = m_scrollY;
  }
  bool ClipsChildren() const override { return true; }
  void OnDestroying() override {
    m_rows.clear();
    m_rowNodes.clear();
    m_rowWidths.clear();
    m_rowCanvas.clear();
    m_spare.clear();
    m_spSink.Release();
    m_spFactory.Release();
    if (m_spBar) {
      m_spBar->m_scrollTo = nullptr;
      m_spBar->DoDestroy();
    }
  }
  void OnChildRemoved(CPwNode* c) override {
    for (size_t k = 0; k < m_spare.size(); ++k)
      if (NodeOf(m_spare[k]) == c) {
        m_spare.erase(m_spare.begin() + static_cast<std::ptrdiff_t>(k));
        return;
      }
    // Taking its rows down, the list loses them one after another from the
    // front: each is dropped in place, and what a listener sees stays as if
    // the ones before were erased.
    if (m_bTearingDown && !m_rowNodes.empty() && m_rowNodes[0] == c) {
      m_rows.DropFront();
      m_rowNodes.DropFront();
      m_rowWidths.DropFront();
      m_selected.DropFront();
      return;
    }
    for (size_t i = 0; i < m_rowNodes.size(); ++i) {
      if (m_rowNodes[i] == c) {
        m_rows.EraseAt(i);
        m_rowNodes.EraseAt(i);
        if (i < m_rowWidths.size()) m_rowWidths.EraseAt(i);
        if (i < m_selected.size()) m_selected.EraseAt(i);
        break;
      }
    }
  }
  void OnChildInvalidated(CPwNode* c) override {
    if (InViewOnly()) {
      // Only the rows in view have elements.
      const size_t end = std::min(m_rowNodes.size(), m_nBuiltEnd);
      for (size_t i = m_nBuiltBegin; i < end; ++i)
        if (m_rowNodes[i] == c) {
          if (i < m_rowWidths.size()) m_rowWidths[i] = kStaleWidth;
          return;
        }
      return;
    }
    // Rows change one after another: the last one and its successor first.
    size_t i = m_nLastInvalid;
    if (!(i < m_rowNodes.size() && m_rowNodes[i] == c)) {
      if (i + 1 < m_rowNodes.size() && m_rowNodes[i + 1] == c) ++i;
      else i = static_cast<size_t>(std::find(m_rowNodes.begin(), m_rowNodes.end(), c) - m_rowNodes.begin());
    }
    if (i >= m_rowNodes.size()) return;
    m_nLastInvalid = i;
    if (i < m_rowWidths.size()) m_rowWidths[i] = kStaleWidth;
  }
  bool OnOwnMessage(tagBaseArg* a, LRESULT*) override {
    switch (a->uMsg) {
      case PwMsg::MouseMove:
        if (!(m_style & PwListStyle_2000)) SetHover(RowAt(static_cast<LONG>(a->nParam1), static_cast<LONG>(a->nParam2)));
        return false;
      case PwMsg::MouseLeave:
        SetHover(-1);
        return false;
      case PwMsg::MouseWheel: {
        const LONG delta = static_cast<LONG>(a->nParam1);
        LONG step = static_cast<LONG>(std::lround(delta / 120.0 * 40.0));
        if (step == 0 && delta != 0) step = delta > 0 ? 1 : -1;
        return ScrollTo(m_scrollY - step) == S_OK;
      }
      case PwMsg::Click: {
        LONG i = RowAt(static_cast<LONG>(a->nParam1), static_cast<LONG>(a->nParam2));
        if (i >= 0) ClickRow(i);
        return false;
      }
      default: return false;
    }
  }

  void ClickRow(LONG i) {
    CComPtr<IPwElement> keep(Self());
    FireWith(PwEvent::ListItemClick, [&](IRkData* d) { SetRowKeys(d, i); });
    if (m_bDead || !ValidRow(i)) return;
    // Where flags give rows a height of their own they mark those rows, and
    // a click does not move them.
    if ((m_style & PwListStyle_1000) && FlaggedRowHeight() <= 0)
      for (size_t k = 0; k < m_selected.size(); ++k) m_selected[k] = static_cast<LONG>(k) == i;
    SetCurrent(i, true);
  }
  LONG RowAt(LONG x, LONG y) {
    EnsureLayout();
    RECT wr = WindowRect();
    if (x < wr.left || x >= wr.right || y < wr.top || y >= wr.bottom) return -1;
    const std::vector<LONG> tops = RowTops();
    const LONG at = y - wr.top + m_scrollY;
    const auto it = std::upper_bound(tops.begin(), tops.end(), at);
    const LONG i = static_cast<LONG>(it - tops.begin()) - 1;
    return ValidRow(i) && tops[i + 1] > tops[i] ? i : -1;
  }
  HRESULT ScrollTo(LONG y) {
    EnsureLayout();
    const LONG H = LayoutRect().bottom - LayoutRect().top;
    const LONG extent = RowTops().back();
    LONG ny = std::clamp<LONG>(y, 0, std::max<LONG>(0, extent - H));
    if (ny == m_scrollY) return S_FALSE;
    LONG old = m_scrollY;
    m_scrollY = ny;
    InvalidateLayout();
    m_spBar->m_nPos = ny;
    CComPtr<IPwElement> keep(Self());
    m_spBar->FireMoved(old);
    if (!m_bDead)
      FireWith(PwEvent::ListScrolled, [&](IRkData* d) {
        d->SetInt(L"pos", ny);
        d->SetInt(L"old", old);
      });
    return S_OK;
  }

 private:
  bool ValidRow(LONG i) const { return i >= 0 && i < static_cast<LONG>(m_rows.size()); }
  LONG ClampedScroll(LONG H) {
    const LONG extent = RowTops().back();
    return std::clamp<LONG>(m_scrollY, 0, std::max<LONG>(0, extent - H));
  }
  // A row's rectangle in host-window coordinates, as the arrangement places
  // it: from the list's own rectangle, without laying out the rows.
  RECT RowRect(LONG i) {
    RECT list = WindowRect();
    const LONG W = list.right - list.left, H = list.bottom - list.top;
    const std::vector<LONG> tops = RowTops();
    const LONG y = tops[i] - ClampedScroll(H);
    return RECT{list.left, list.top + y, list.left + W, list.top + y + tops[i + 1] - tops[i]};
  }
  // The height of flagged rows (setting 300), 0 when they have the others'.
  LONG FlaggedRowHeight() const { return SlotInt(300, 0); }
  // Where each row starts, and the end of the last, in content coordinates:
  // rows flagged by SetItemSelected take the list's flagged-row height.
  std::vector<LONG> RowTops() {
    const LONG h = RowHeight(), hFlagged = FlaggedRowHeight();
    std::vector<LONG> tops(m_rows.size() + 1, 0);
    for (size_t i = 0; i < m_rows.size(); ++i)
      tops[i + 1] = tops[i] + (hFlagged > 0 && i < m_selected.size() && m_selected[i] ? hFlagged : h);
    return tops;
  }
  LONG RowHeight() {
    if (m_itemHeight > 0) return m_itemHeight;
    if (m_rowNodes.empty()) return 0;
    CPwNode* r = m_rowNodes.front();
    if (InViewOnly() && !r) {
      // Rows are alike: any row with an element gives the height.
      for (size_t i = 0; i < m_rowNodes.size() && !r; ++i) r = m_rowNodes[i];
      if (!r) return m_nBuiltRowHeight;
    }
    const LONG W = LayoutRect().right - LayoutRect().left;
    const LONG h = r ? r->DesiredSize(W > 0 ? W : -1, -1).cy : 0;
    if (InViewOnly()) m_nBuiltRowHeight = h;
    return h;
  }
  bool InViewOnly() const { return (m_style & PwListStyle_10000) != 0; }
  bool IsSpare(CPwNode* c) const {
    for (const auto& e : m_spare)
      if (NodeOf(e) == c) return true;
    return false;
  }
  // A row element out of view waits hidden for a row coming into view.
  void Spare(const CComPtr<IPwElement>& row) {
    CPwNode* r = NodeOf(row);
    if (!r || r->m_bDead) return;
    r->DoSetHidden(true);
    m_spare.push_back(row);
  }
  // Gives the rows in view, and one on either side, an element: one that
  // left the view, filled again, or a new one; rows out of that range give
  // theirs up. Rows are visited from the top, so the result depends on the
  // count, the heights and the scroll position only.
  void BuildRowsInView(LONG H) {
    const LONG n = static_cast<LONG>(m_rows.size());
    if (n == 0 || m_bBuilding) return;
    m_bBuilding = true;
    CComPtr<IPwElement> keep(Self());
    if (RowHeight() <= 0 && !m_bDead) {
      m_nBuiltBegin = 0;
      m_nBuiltEnd = 1;
      BuildRow(0);  // the first row gives the height
    }
    std::vector<LONG> tops = RowTops();
    const LONG scroll = std::clamp<LONG>(m_scrollY, 0, std::max<LONG>(0, tops.back() - H));
    const auto rowAt = [&](LONG y) {
      const LONG i = static_cast<LONG>(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
      return std::clamp<LONG>(i, 0, n - 1);
    };
    const LONG first = std::max<LONG>(0, rowAt(scroll) - 1);
    const LONG last = std::min<LONG>(n - 1, rowAt(scroll + std::max<LONG>(0, H - 1)) + 1);
    m_nBuiltBegin = static_cast<size_t>(first);
    m_nBuiltEnd = static_cast<size_t>(last) + 1;
    for (LONG i = 0; i < n; ++i) {
      if ((i >= first && i <= last) || !m_rows[i]) continue;
      CComPtr<IPwElement> row = m_rows[i];
      m_rows[i] = nullptr;
      m_rowNodes[i] = nullptr;
      if (static_cast<size_t>(i) < m_rowWidths.size()) m_rowWidths[i] = kStaleWidth;
      m_rowCanvas.erase(i);
      m_rowDrawnAt.erase(i);
      Spare(row);
    }
    for (LONG i = first; i <= last && i < static_cast<LONG>(m_rows.size()) && !m_bDead; ++i)
      if (!m_rows[i]) BuildRow(i);
    m_bBuilding = false;
  }
  void BuildRow(LONG i) {
    CComPtr<IPwElement> row;
    LONG flags = PwListUserData_Fill;
    while (!m_spare.empty() && !row) {
      row = m_spare.back();
      m_spare.pop_back();
      CPwNode* r = NodeOf(row);
      if (!r || r->m_bDead || r->m_pParent != this) row = nullptr;
    }
    if (row) {
      NodeOf(row)->DoSetHidden(false);
    } else {
      if (FAILED(MakeRow(i, &row)) || !row || !ValidRow(i)) return;
      flags |= PwListUserData_NewRow;
    }
    m_rows[i] = row;
    m_rowNodes[i] = NodeOf(row);
    ++m_nRowsBuilt;
    if (static_cast<size_t>(i) < m_rowWidths.size()) m_rowWidths[i] = kStaleWidth;
    if (flags & PwListUserData_NewRow) FireWith(PwEvent::ListItemCreated, [&](IRkData* d) { SetRowKeys(d, i); });
    if (m_bDead || !ValidRow(i)) return;
    UserData(i, flags);
    if (!m_bDead) CustomDraw(i);
  }
  HRESULT MakeRow(LONG i, IPwElement** pp) {
    *pp = nullptr;
    CComPtr<IPwElement> row;
    if ((m_nTemplateKind == 0 || m_nTemplateKind == 1) && m_spFactory) {
      HRESULT hr = m_spFactory->CreateItem(Public(), i, &row);
      if (FAILED(hr)) return hr;
    } else if (m_nTemplateKind == 0 && !m_strLayout.empty()) {
      CComBSTR ctx;
      if (IRkPlatformCore* core = Util::Core::GetPlatformCore()) core->GetContextText(&ctx);
      HRESULT hr = Util::Pw::RawCreatePwElementByXtml(m_strLayout.c_str(), &row, Public(), ctx, 0);
      if (FAILED(hr)) return hr;
    } else {
      return E_UNEXPECTED;  // no row template
    }
    CPwNode* r = NodeOf(row);
    if (!r || r->m_bDead) return E_FAIL;
    if (r->m_pParent != this) {
      if (r->m_pParent) return E_UNEXPECTED;
      HRESULT hr = DoAddChild(r, 0);
      if (FAILED(hr)) return hr;
    }
    if (!m_strRowText.empty()) {
      if (!r->m_spProps) Util::Data::CreateRkData(&r->m_spProps);
      if (r->m_spProps) r->m_spProps->SetString(L"text", m_strRowText.c_str());
    }
    *pp = row.Detach();
    return S_OK;
  }
  CComPtr<IRkData> RowRecord(LONG i) {
    CComPtr<IRkData> d;
    Util::Data::CreateRkData(&d);
    if (!d) return d;
    d->SetInt(L"index", i);
    if (ValidRow(i)) {
      CPwNode* r = NodeOf(m_rows[i]);
      d->SetInterface(L"element", __uuidof(IPwElement), r ? r->Public() : m_rows[i].p);
      d->SetInt(L"selected", m_selected[i] ? 1 : 0);
    }
    d->SetInt(L"hover", i == m_hover ? 1 : 0);
    d->SetInt(L"current", i == m_current ? 1 : 0);
    return d;
  }
  void UserData(LONG i, LONG flags) {
    if (!m_spSink) return;
    CComPtr<IPwListViewEvent> sink = m_spSink;
    CComPtr<IRkData> d = RowRecord(i);
    if (d) d->SetInt(L"flags", flags);
    sink->OnUserData(d);
  }
  // Each custom draw paints the row afresh on a new canvas, with the row's
  // rectangle in host-window coordinates.
  void CustomDraw(LONG i) {
    if (!m_spSink || !ValidRow(i)) return;
    if (InViewOnly() && !m_rows[i]) return;  // drawn when it comes into view
    CComPtr<IPwListViewEvent> sink = m_spSink;
    CComPtr<IRkData> d = RowRecord(i);
    CComPtr<IPwCanvas> canvas = PwCreateCanvas();
    if (d && canvas) {
      RECT rc{};
      if (NodeOf(m_rows[i])) rc = RowRect(i);
      d->SetInterface(L"canvas", __uuidof(IPwCanvas), canvas);
      d->SetInt(L"left", rc.left);
      d->SetInt(L"top", rc.top);
      d->SetInt(L"right", rc.right);
      d->SetInt(L"bottom", rc.bottom);
      m_rowCanvas[i] = canvas;
      m_rowDrawnAt[i] = POINT{Util::Pw::DPI::ScaleX(rc.left), Util::Pw::DPI::ScaleY(rc.top)};
    }
    sink->OnCustomDraw(d);
    // The row shows the new drawing.
    if (!m_bDead && ValidRow(i))
      if (CPwNode* r = NodeOf(m_rows[i])) PwLookChanged(r);
  }

 public:
  friend CComPtr<IPwCanvas> lx::plat::PwRowCanvasOf(CPwNode* pRow, POINT* pDrawnAt);
  CComPtr<IPwCanvas> RowCanvas(LONG i) const {
    auto it = m_rowCanvas.find(i);
    return it == m_rowCanvas.end() ? nullptr : it->second;
  }

 private:
  // Events about a row name it twice: "index" and "nItem".
  static void SetRowKeys(IRkData* d, LONG i) {
    d->SetInt(L"index", i);
    d->SetInt(L"nItem", i);
  }
  void SetHover(LONG i) {
    if (i == m_hover) return;
    CComPtr<IPwElement> keep(Self());
    LONG old = m_hover;
    m_hover = i;
    FireWith(PwEvent::ListHoverChanged, [&](IRkData* d) {
      SetRowKeys(d, i);
      d->SetInt(L"old", old);
    });
    if (!m_bDead && ValidRow(old)) CustomDraw(old);
    if (!m_bDead && ValidRow(i)) CustomDraw(i);
  }
  void SetCurrent(LONG i, bool bNotify) {
    if (i == m_current) return;
    CComPtr<IPwElement> keep(Self());
    LONG old = m_current;
    m_current = i;
    if (bNotify) {
      FireWith(PwEvent::ListCurrentChanged, [&](IRkData* d) {
        SetRowKeys(d, i);
        d->SetInt(L"old", old);
      });
    }
    if (!m_bDead && ValidRow(old)) CustomDraw(old);
    if (!m_bDead && ValidRow(i)) CustomDraw(i);
  }

  DWORD m_style = 0;
  LONG m_nTemplateKind = -1;
  std::wstring m_strLayout, m_strRowText;
  CComPtr<IPwListItemFactory> m_spFactory;
  CComPtr<IPwListViewEvent> m_spSink;
  RowTable<CComPtr<IPwElement>> m_rows;
  RowTable<CPwNode*> m_rowNodes;  // our node of each row, beside m_rows
  static constexpr LONG kStaleWidth = -2;
  RowTable<LONG> m_rowWidths;  // desired width of each row at m_nWidthLimit
  LONG m_nWidthLimit = -1;
  size_t m_nLastInvalid = 0;
  std::map<LONG, CComPtr<IPwCanvas>> m_rowCanvas;  // last custom drawing per row
  std::map<LONG, POINT> m_rowDrawnAt;              // the row's place then (device pixels)
  RowTable<bool> m_selected;
  LONG m_itemHeight = 0;
  LONG m_current = -1, m_hover = -1;
  LONG m_metric = 0, m_option = 0;
  LONG m_scrollY = 0;
  CComPtr<CPwScrollBar> m_spBar;
  std::vector<CComPtr<IPwElement>> m_spare;  // row elements out of view, hidden
  LONG m_nBuiltRowHeight = 0;
  size_t m_nBuiltBegin = 0, m_nBuiltEnd = 0;  // the rows that may have an element
  bool m_bBuilding = false;

 public:
  long m_nRowsBuilt = 0;  // rows given an element, new or reused
};

}  // namespace

long PwListRowTableMoves() { return g_nRowTableMoves; }

HRESULT PwMakeListView(REFIID iid, void** ppv) { return PwMakeElement<CPwListView>(iid, ppv); }

CComPtr<IPwCanvas> PwRowCanvasOf(CPwNode* pRow, POINT* pDrawnAt) {
  // Asked for every element painted: the kind is compared before the cast.
  CPwNode* pParent = pRow ? pRow->Parent() : nullptr;
  auto* p = pParent && pParent->Kind() == __uuidof(IPwListView) ? dynamic_cast<CPwListView*>(pParent) : nullptr;
  LONG i = -1;
  for (std::size_t k = 0; p && k < p->m_rows.size(); ++k)
    if (NodeOf(p->m_rows[k]) == pRow) i = static_cast<LONG>(k);
  if (i < 0) return nullptr;
  if (pDrawnAt) {
    auto it = p->m_rowDrawnAt.find(i);
    *pDrawnAt = it == p->m_rowDrawnAt.end() ? POINT{} : it->second;
  }
  return p->RowCanvas(i);
}

std::vector<PwCanvasDraw> PwListRowDraws(IPwListView* pList, LONG nIndex) {
  auto* p = dynamic_cast<CPwListView*>(NodeOf(pList));
  return p ? PwCanvasDraws(p->RowCanvas(nIndex)) : std::vector<PwCanvasDraw>{};
}

}  // namespace lx::plat
