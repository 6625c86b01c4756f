#include "ClientServices/PicDataNode.h"

#include <algorithm>
#include <cwchar>
#include <new>

void CopyTextToBuffer(wchar_t* szDest, const wchar_t* szSource, std::size_t n) {
  if (!szDest) return;
  std::fill(szDest, szDest + PicDataNode::kTextLength, L'\0');
  if (!szSource) return;
  const std::size_t nCopy = std::min({std::wcslen(szSource), n, std::size_t{PicDataNode::kTextLength - 1}});
  std::copy(szSource, szSource + nCopy, szDest);
}

void PicDataNode::SetText(const wchar_t* szText) { CopyTextToBuffer(m_szText, szText, kTextLength - 1); }

void CreatePicDataNode(CComPtr<PicDataNode>& spHolder) {
  spHolder.Release();
  // Out of memory leaves the holder empty: the caller asks for nothing.
  PicDataNode* p = new (std::nothrow) PicDataNode();
  if (!p) return;
  spHolder.Attach(p);  // made with its one reference
}

CComPtr<PicDataNode> PicDataNodeFrom(IUnknown* pNode) {
  CComPtr<PicDataNode> sp;
  if (pNode) pNode->QueryInterface(__uuidof(PicDataNode), reinterpret_cast<void**>(&sp));
  return sp;
}

int CompareNoCaseCString(const CString& strA, const wchar_t* pszB) {
  if (!pszB) throw static_cast<HRESULT>(E_FAIL);
  return strA.CompareNoCase(pszB);
}
