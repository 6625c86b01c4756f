#include "LiveLists/LiveListItem.h"

namespace {

template <typename T>
void SetAt(std::vector<CComPtr<T>>& vec, T* p, int nIndex) {
  if (nIndex < 0) return;
  const auto index = static_cast<std::size_t>(nIndex);
  if (index >= vec.size()) vec.resize(index + 1);
  if (vec[index].p != p) vec[index] = p;
}

}  // namespace

void LiveListItem::SetItemData(IRkData* pData, int nIndex) { SetAt(m_vecItemData, pData, nIndex); }

void LiveListItem::SetRowFrame(IPwFrame* pFrame, int nIndex) { SetAt(m_vecRowFrames, pFrame, nIndex); }
