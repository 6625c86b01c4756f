/*
 * Creates the record sent along with a picture request and recovers it from the answer.
 */
#include "FocusImages/CycleImageDataNode.h"

#include <new>

CComPtr<CycleImageDataNode> CycleImageDataNode::Make(int nRowIndex, int nApply, const CString& strItemKey) {
  CComPtr<CycleImageDataNode> sp;
  sp.Attach(new (std::nothrow) CycleImageDataNode());
  if (!sp) return sp;
  sp->m_nRowIndex = nRowIndex;
  sp->m_nApply = nApply;
  sp->m_strItemKey = strItemKey;
  return sp;
}

CComPtr<CycleImageDataNode> CycleImageDataNode::From(IUnknown* pNode) {
  CComPtr<CycleImageDataNode> sp;
  // On a failed query sp stays null, which callers must expect.
  if (pNode) pNode->QueryInterface(__uuidof(CycleImageDataNode), reinterpret_cast<void**>(&sp));
  return sp;
}
