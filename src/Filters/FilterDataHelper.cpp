#include "Filters/FilterDataHelper.h"

#include <utility>

#include "basalt/RkData.h"
#include "Include/ChannelDataLookups.h"
#include "Records/RkRecord.h"

namespace {

FilterDataHelperFactory& Factory() {
  static FilterDataHelperFactory factory;
  return factory;
}

}  // namespace

void SetFilterDataHelperFactory(FilterDataHelperFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IFilterDataHelper> MakeFilterDataHelper() { return Factory() ? Factory()() : nullptr; }

bool IsFilterOldType(const CString& strChannelId) {
  return ChannelAttribute(strChannelId, L"isOldType") == L"1";
}
