#include "ClientServices/PicDataNode.h"

#include <algorithm>
#include <cwchar>

HRESULT PicDataNode::QueryInterface(REFIID riid, void** ppv) {
  if (ppv && riid == __uuidof(PicDataNode)) {
    *ppv = this;
    AddRef();
    return S_OK;
  }
  return TComObject::QueryInterface(riid, ppv);
}

void PicDataNode::SetText(const wchar_t* szText) {
  std::fill(std::begin(m_szText), std::end(m_szText), L'\0');
  if (!szText) return;
  const std::size_t n = std::min<std::size_t>(std::wcslen(szText), kTextLength - 1);
  std::copy(szText, szText + n, m_szText);
}

void CreatePicDataNode(CComPtr<PicDataNode>& spHolder) {
  spHolder.Release();
  spHolder.Attach(PicDataNode::CreateInstance());
}

CComPtr<PicDataNode> PicDataNodeFrom(IUnknown* pNode) {
  CComPtr<PicDataNode> sp;
  if (pNode) pNode->QueryInterface(__uuidof(PicDataNode), reinterpret_cast<void**>(&sp));
  return sp;
}

int CompareNoCaseCString(const CString& strA, const CString& strB) { return strA.CompareNoCase(strB); }
