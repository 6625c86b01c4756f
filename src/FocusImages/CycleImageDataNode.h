#pragma once
// CycleImageDataNode: the record of one carousel picture request. The
// picture service keeps it with the request and hands it back with the
// answer: the row it was for, whether the file is to be put on the picture,
// and a key of the item the row held when asking (empty: not checked). A
// carousel drops an answer whose key is no longer its row's item.
//
// CLxImageDecodeListenerKey: the key a carousel registers its picture
// elements' decode-finished callables under, and removes them by.
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Unknown.h"
#include "CustomControls/LxImageStatic.h"
#include "ClientServices/PicDataNode.h"
#include "InternalInclude/UnknownEventImpl.h"

class CycleImageDataNode;
LX_DECLARE_IID(CycleImageDataNode, "{59CFDA47-9525-485C-8EA4-2A7F10AAFC16}");

class CycleImageDataNode : public PicNodeImpl<CycleImageDataNode> {
 public:
  // A new node with one reference; null when memory runs out.
  static CComPtr<CycleImageDataNode> Make(int nRowIndex, int nApply, const CString& strItemKey);
  // The node behind an answer's record; null for anything else.
  static CComPtr<CycleImageDataNode> From(IUnknown* pNode);

  // Whether the answer is for the item now keyed strCurrentKey: an empty
  // key is not checked.
  bool IsForItem(const CString& strCurrentKey) const {
    return m_strItemKey.IsEmpty() || m_strItemKey == strCurrentKey;
  }

  int m_nRowIndex = -1;
  int m_nApply = 0;
  CString m_strItemKey;
};

// Non-counting: the owner's lifetime governs; only its address is the key.
using CLxImageDecodeListenerKey = IUnknownEventImpl<ILxImageStaticEventListener>;
