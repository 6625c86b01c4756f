#pragma once
// CJtPwListView: owns a list view, found by name inside a parent (attached)
// or made by the wrapper (created). A created list view is destroyed with the
// wrapper; an attached one is only released. Every forwarder answers its
// default without a list view.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

namespace lx_meta::pw {
class UIElement;
}

// A row maker for a list view over a generated layout: each row is a fresh
// layout object from pfnMake (null: no row), built under the row's parent;
// the object goes once its tree stands, the elements stay with the parent.
CComPtr<IPwListItemFactory> MakeLayoutRowFactory(lx_meta::pw::UIElement* (*pfnMake)());

class CJtPwListView {
 public:
  CJtPwListView();
  virtual ~CJtPwListView();
  CJtPwListView(const CJtPwListView&) = delete;
  CJtPwListView& operator=(const CJtPwListView&) = delete;

  // Destroys the element (removing it from its parent) and releases it.
  virtual void Destroy();

  bool Attach(IPwElement* pParent, LPCWSTR szName);
  bool Create(IPwElement* pParent);

  HRESULT BeginUpdate();
  HRESULT EndUpdate();
  HRESULT SetItemCount(LONG nCount);
  // -1 without a list view or when the call fails.
  LONG GetItemCount() const;
  HRESULT SetItemTemplate(LONG nKind, LPCWSTR szLayout, LPCWSTR szText, IPwListItemFactory* pFactory);
  HRESULT SetItemSelected(LONG nIndex, BOOL bSelected);
  HRESULT SetCurrentItem(LONG nIndex, BOOL bNotify);
  HRESULT RefreshItem(LONG nIndex);
  // Both out pointers are required (1 otherwise, nothing called).
  HRESULT ItemFromPoint(LONG x, LONG y, LONG* pnIndex, LONG* pnPart) const;
  void GetBoundsRect(RECT* pRect) const;
  HRESULT SetListViewEvent(IPwListViewEvent* pSink);
  HRESULT SetPartStyleName(LONG nPart, LPCWSTR szStyle);
  HRESULT SetItemMetric(LONG nValue);
  HRESULT SetListOption(LONG nValue);
  HRESULT SetStyleBit1000(BOOL bOn);
  HRESULT SetStyleBit2000Off(BOOL bOff);
  HRESULT SetStyleBit4000(BOOL bOn);
  HRESULT SetStyleBit8000Off(BOOL bOff);

  IPwListView* GetListView() const { return m_pListView.Get(); }
  bool IsAttached() const { return m_bAttached != 0; }

 protected:
  lx_meta::TComSlot<IPwListView> m_pListView;
  BOOL m_bAttached = FALSE;

 private:
  HRESULT ChangeStyleBit(DWORD dwBit, bool bSet);
};
