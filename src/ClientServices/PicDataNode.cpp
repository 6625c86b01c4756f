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

void PicDataNode::SetKey(const wchar_t* szKey) {
  std::fill(std::begin(m_szKey), std::end(m_szKey), L'\0');
  if (!szKey) return;
  const std::size_t n = std::min<std::size_t>(std::wcslen(szKey), kKeyLength - 1);
  std::copy(szKey, szKey + n, m_szKey);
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
