#pragma once
// Free helpers that the account page and its tabs share: count captions and
// the lookup of an account's node in the data tree.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"

struct IRkData;
namespace ui {
class UIAccountPageContainer;
}

// "12345" -> "1.2万", "123456789" -> "1.2亿", "9999" -> "9999"; only the
// part before a "." counts and the digit after the point is cut, not
// rounded. Takes over bstrCount and frees it; the result is new.
BSTR FormatCountWithUnit(BSTR bstrCount);

// The node under the data root named by the first key, then by the second,
// each made when missing; null for a null or empty key or without a data
// root.
CComPtr<IRkData> GetAccountDataNode(BSTR* pFirstKey, BSTR* pSecondKey);

// A new container layout object; the holder's deleter calls its Destroy
// (the element tree it built stays).
std::shared_ptr<ui::UIAccountPageContainer> MakeSharedUIAccountPageContainer();
