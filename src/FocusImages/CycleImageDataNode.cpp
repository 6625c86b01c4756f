#include "FocusImages/CycleImageDataNode.h"

HRESULT CycleImageDataNode::QueryInterface(REFIID riid, void** ppv) {
  if (ppv && riid == __uuidof(CycleImageDataNode)) {
    *ppv = this;
    AddRef();
    return S_OK;
  }
  return TComObject::QueryInterface(riid, ppv);
}

CComPtr<CycleImageDataNode> CycleImageDataNode::Make(int nRowIndex, int nApply, const CString& strItemKey) {
  CComPtr<CycleImageDataNode> sp;
  sp.Attach(CreateInstance());
  if (!sp) return sp;
  sp->m_nRowIndex = nRowIndex;
  sp->m_nApply = nApply;
  sp->m_strItemKey = strItemKey;
  return sp;
}

CComPtr<CycleImageDataNode> CycleImageDataNode::From(IUnknown* pNode) {
  CComPtr<CycleImageDataNode> sp;
  if (pNode) pNode->QueryInterface(__uuidof(CycleImageDataNode), reinterpret_cast<void**>(&sp));
  return sp;
}
