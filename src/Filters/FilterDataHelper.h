#pragma once
// The channel's filter definitions as the channel page sees them: it asks
// for them ahead on a filtered channel-list channel and reads the channel's
// old-type flag. The definitions' models belong to the filter panels; until
// they are here, no helper is made and the page loads without asking ahead.
#include <functional>
#include <memory>

#include "com/Bstr.h"
#include "com/String.h"

class IFilterDataHelper {
 public:
  virtual ~IFilterDataHelper() = default;
  // Kind 2 is an ordinary request, 3 a forced one; the query may be empty.
  virtual void RequestFilterData(BSTR bstrChannelId, BSTR bstrQuery, int nKind) = 0;
};

using FilterDataHelperFactory = std::function<std::unique_ptr<IFilterDataHelper>()>;
// The maker of the process's helpers; an empty one makes none.
void SetFilterDataHelperFactory(FilterDataHelperFactory factory);
std::unique_ptr<IFilterDataHelper> MakeFilterDataHelper();

// The channel record's "isOldType" is "1" (a missing record or attribute: false).
bool IsFilterOldType(const CString& strChannelId);
