/*
 * Keeps the filter data as an in-memory tree built from one node class. A node has two separate
 * sets of descendants: ordered children reached by index, and named nodes reached by key. The
 * hot-category methods are a read-only view over the children of the node's own named node "hot".
 * The shared root is made on first request and dropped by a reset, after which the next request
 * starts an empty tree.
 */
#include "dromel/FilterData.h"

#include <map>
#include <vector>

#include "com/ComPtr.h"

namespace {

class CFilterNode : public lx::com::TComObject<CFilterNode, IDromelFilterNode, IDromelHotFilterData> {
 public:
  STDMETHODIMP GetId(BSTR* p) override { return Out(m_id, p); }
  STDMETHODIMP SetId(LPCWSTR psz) override { return In(m_id, psz); }
  STDMETHODIMP GetCaption(BSTR* p) override { return Out(m_caption, p); }
  STDMETHODIMP SetCaption(LPCWSTR psz) override { return In(m_caption, psz); }
  STDMETHODIMP GetChildCount(LONG* pn) override {
    if (!pn) return E_POINTER;
    *pn = static_cast<LONG>(m_children.size());
    return S_OK;
  }
  STDMETHODIMP GetChildAt(LONG n, IDromelFilterNode** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    // With 3 children, indexes 0 to 2 pass, while -1 and 3 are refused with the out pointer
    // already null. The sign is tested before the cast to an unsigned index.
    if (n < 0 || n >= static_cast<LONG>(m_children.size())) return E_INVALIDARG;
    return m_children[static_cast<std::size_t>(n)].CopyTo(pp);
  }
  STDMETHODIMP AppendChild(LPCWSTR pszId, IDromelFilterNode** pp) override {
    CComPtr<IDromelFilterNode> sp;
    // Attach takes over the creation reference without adding one. The vector then holds its own,
    // so the child outlives this local pointer.
    sp.Attach(CFilterNode::CreateInstance());
    sp->SetId(pszId);
    m_children.push_back(sp);
    // The child is already in the list here, so a caller that passes a null out pointer still gets
    // it appended.
    return pp ? sp.CopyTo(pp) : S_OK;
  }
  STDMETHODIMP RemoveAllChildren() override {
    // Named nodes live in a separate map and stay. A removed child that a caller still references
    // lives on outside the tree.
    m_children.clear();
    return S_OK;
  }
  STDMETHODIMP GetNodeByName(LPCWSTR pszName, BOOL bCreate, IDromelFilterNode** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    // A null name is treated as the empty name, so both reach the same node.
    const std::wstring name = pszName ? pszName : L"";
    auto it = m_named.find(name);
    if (it == m_named.end()) {
      if (!bCreate) return S_FALSE;
      CComPtr<IDromelFilterNode> sp;
      sp.Attach(CFilterNode::CreateInstance());
      // A created node takes its name as id and is stored, so later lookups of that name return
      // this same node.
      sp->SetId(name.c_str());
      it = m_named.emplace(name, sp).first;
    }
    return it->second.CopyTo(pp);
  }
  STDMETHODIMP GetDefaultValue(BSTR* p) override { return Out(m_default, p); }
  STDMETHODIMP SetDefaultValue(LPCWSTR psz) override { return In(m_default, psz); }
  STDMETHODIMP GetCurrentValue(BSTR* p) override { return Out(m_current, p); }
  STDMETHODIMP SetCurrentValue(LPCWSTR psz) override { return In(m_current, psz); }
  STDMETHODIMP GetLoadState(LONG* pn) override {
    if (!pn) return E_POINTER;
    *pn = m_nLoadState;
    return S_OK;
  }
  STDMETHODIMP SetLoadState(LONG n) override {
    m_nLoadState = n;
    return S_OK;
  }
  STDMETHODIMP GetSelectionString(BSTR* p) override { return Out(m_selection, p); }
  STDMETHODIMP SetSelectionString(LPCWSTR psz) override { return In(m_selection, psz); }
  STDMETHODIMP GetLinkedMode(LONG* pn) override {
    if (!pn) return E_POINTER;
    *pn = m_nLinked;
    return S_OK;
  }
  STDMETHODIMP SetLinkedMode(LONG n) override {
    m_nLinked = n;
    return S_OK;
  }
  STDMETHODIMP GetText(LPCWSTR pszKey, BSTR* p) override {
    auto it = m_texts.find(pszKey ? pszKey : L"");
    // The lookup uses find, so asking for a missing key doesn't add it. A null out pointer fails
    // with E_POINTER before the missing key is reported as S_FALSE.
    const HRESULT hr = Out(it == m_texts.end() ? std::wstring() : it->second, p);
    return FAILED(hr) ? hr : (it == m_texts.end() ? S_FALSE : S_OK);
  }
  // Indexing the map creates the key. Setting a null text therefore stores an empty string, and
  // GetText then answers S_OK for that key rather than S_FALSE.
  STDMETHODIMP SetText(LPCWSTR pszKey, LPCWSTR psz) override { return In(m_texts[pszKey ? pszKey : L""], psz); }
  STDMETHODIMP GetInt(LPCWSTR pszKey, LONG* pn) override {
    if (!pn) return E_POINTER;
    auto it = m_ints.find(pszKey ? pszKey : L"");
    *pn = it == m_ints.end() ? 0 : it->second;
    return it == m_ints.end() ? S_FALSE : S_OK;
  }
  STDMETHODIMP SetInt(LPCWSTR pszKey, LONG n) override {
    m_ints[pszKey ? pszKey : L""] = n;
    return S_OK;
  }

  STDMETHODIMP GetFilterRECBtnCount(LONG* pn) override {
    if (!pn) return E_POINTER;
    *pn = 0;
    // A node without a "hot" node reports 0 categories and S_OK, not an error.
    if (CComPtr<IDromelFilterNode> spHot = _Hot()) spHot->GetChildCount(pn);
    return S_OK;
  }
  STDMETHODIMP GetFilterRECBtnCaption(LONG n, BSTR* p) override {
    return _Category(n, p, [](IDromelFilterNode* c, BSTR* v) { return c->GetCaption(v); });
  }
  STDMETHODIMP GetFilterRECBtnFilterId(LONG n, BSTR* p) override {
    return _Category(n, p, [](IDromelFilterNode* c, BSTR* v) { return c->GetId(v); });
  }
  STDMETHODIMP GetFilterRECBtnFilterName(LONG n, BSTR* p) override {
    return _Category(n, p, [](IDromelFilterNode* c, BSTR* v) { return c->GetText(L"filtername", v); });
  }
  STDMETHODIMP GetFilterRECBtnListFlag(LONG n, BSTR* p) override {
    return _Category(n, p, [](IDromelFilterNode* c, BSTR* v) { return c->GetText(L"listflag", v); });
  }

 private:
  CComPtr<IDromelFilterNode> _Hot() {
    auto it = m_named.find(L"hot");
    return it == m_named.end() ? CComPtr<IDromelFilterNode>() : it->second;
  }
  // Finds hot category n and lets the given reader fetch one value from it. With 2 categories, n =
  // 2 fails in GetChildAt and the caller gets an empty text with E_INVALIDARG. For a valid n the
  // reader's own result is returned, so a category lacking "listflag" gives S_FALSE and an empty
  // text.
  template <typename Read>
  HRESULT _Category(LONG n, BSTR* p, Read read) {
    if (!p) return E_POINTER;
    CComPtr<IDromelFilterNode> spHot = _Hot(), spItem;
    if (spHot && SUCCEEDED(spHot->GetChildAt(n, &spItem)) && spItem) return read(spItem, p);
    Out(std::wstring(), p);
    return E_INVALIDARG;
  }
  // Allocates a new BSTR that the caller must free. The old content of the out pointer is
  // overwritten without being freed.
  static HRESULT Out(const std::wstring& v, BSTR* p) {
    if (!p) return E_POINTER;
    *p = SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
    return S_OK;
  }
  static HRESULT In(std::wstring& v, LPCWSTR psz) {
    v = psz ? psz : L"";
    return S_OK;
  }

  std::wstring m_id, m_caption, m_default, m_current, m_selection;
  LONG m_nLoadState = -1;
  LONG m_nLinked = 0;
  std::vector<CComPtr<IDromelFilterNode>> m_children;
  std::map<std::wstring, CComPtr<IDromelFilterNode>> m_named;
  std::map<std::wstring, std::wstring> m_texts;
  std::map<std::wstring, LONG> m_ints;
};

CComPtr<IDromelFilterNode>& Root() {
  // The holder is allocated and not deleted, so the tree isn't torn down by static destructors at
  // process exit.
  static CComPtr<IDromelFilterNode>* root = new CComPtr<IDromelFilterNode>();
  return *root;
}

}  // namespace

namespace lx::plat {

HRESULT GetFilterDataSource(IDromelFilterNode** ppRoot) {
  if (!ppRoot) return E_POINTER;
  if (!Root()) Root().Attach(CFilterNode::CreateInstance());
  return Root().CopyTo(ppRoot);
}

// Gives up the holder's reference alone: a caller that still has the old root keeps the old tree,
// while new requests get another one.
void ResetFilterData() { Root().Release(); }

}  // namespace lx::plat
