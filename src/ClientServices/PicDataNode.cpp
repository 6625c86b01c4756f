#include "ClientServices/PicDataNode.h"

#include <algorithm>
#include <cwchar>
#include <new>

void PicDataNode::SetText(const wchar_t* szText) {
  std::fill(std::begin(m_szText), std::end(m_szText), L'\0');
  if (!szText) return;
  const std::size_t n = std::min<std::size_t>(std::wcslen(szText), kTextLength - 1);
  std::copy(szText, szText + n, m_szText);
}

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

int CompareNoCaseCString(const CString& strA, const CString& strB) { return strA.CompareNoCase(strB); }
