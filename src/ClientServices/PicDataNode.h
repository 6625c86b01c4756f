#pragma once
// PicDataNode: the record of one picture request. The picture service keeps
// it with the request and hands it back with the answer, so the requester
// knows what the picture was for (its kind, text, indexes and item).
#include <cstddef>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Unknown.h"
#include "InternalInclude/ZrDataPlugin/UnknownObjectImpl.h"

struct IPicNode : IUnknown {};
LX_DECLARE_IID(IPicNode, "{B3B663F1-9F67-420C-A2D0-E593B5274230}");

// Base of a kind of picture-request record: one reference when made, freed
// at the last Release; answers IPicNode, IUnknown and the kind's own id, the
// last with the record itself, which is how an answer's callback reaches
// its fields.
template <typename Derived>
class PicNodeImpl : public UtilZr::Base::UnknownObjectImpl<IPicNode> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == __uuidof(Derived)) {
      *ppv = static_cast<Derived*>(this);
      AddRef();
      return S_OK;
    }
    return IUnknownImpl::QueryInterface(riid, ppv);
  }

 protected:
  PicNodeImpl() = default;
  ~PicNodeImpl() override = default;
};

class PicDataNode;
LX_DECLARE_IID(PicDataNode, "{96519F5F-4DFB-4F2B-9056-07DCB4B464C9}");

class PicDataNode : public PicNodeImpl<PicDataNode> {
 public:
  static constexpr int kTextLength = 1300;

  // The requester's text, cut to fit.
  void SetText(const wchar_t* szText);
  const wchar_t* GetText() const { return m_szText; }

  LONG m_nPicType = 0;

 private:
  // Written through SetText only.
  wchar_t m_szText[kTextLength] = {};

 public:
  LONG m_nIndex = 0;
  LONG m_nIndex2 = 0;
  CComBSTR m_strText;
  // The item the picture is for, so that its answer reaches that item alone.
  CComPtr<IRkData> m_spItem;
};

// Copies at most n characters of szSource (null: none) and a terminating
// zero into szDest, a buffer of PicDataNode::kTextLength characters whose
// rest it zeroes; a longer text is cut to fit.
void CopyTextToBuffer(wchar_t* szDest, const wchar_t* szSource, std::size_t n);

// A new record (kind 0, indexes 0, empty texts) in the holder, which
// releases what it held.
void CreatePicDataNode(CComPtr<PicDataNode>& spHolder);
// The record behind an answer's node; null for anything else.
CComPtr<PicDataNode> PicDataNodeFrom(IUnknown* pNode);

// 0 when the two texts are equal ignoring case; otherwise the sign of their
// order ignoring case (both folded to lower case). A null pszB raises
// E_FAIL: the callers test the answer's URL first.
int CompareNoCaseCString(const CString& strA, const wchar_t* pszB);
