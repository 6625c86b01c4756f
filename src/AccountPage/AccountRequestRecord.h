#pragma once
// AccountRequestRecord: one page request of an account's video list, passed
// by value (the id is duplicated with every copy).
#include "com/Bstr.h"
#include "com/Types.h"

struct AccountRequestRecord {
  CComBSTR accountId;
  LONG nSortType = 0;  // 0 latest first, 1 hottest first
  int nPage = 1;       // 1 is the first page
  int nPageSize = 0;
  // 1 when the request comes from a refresh of the account page.
  LONG bIsRefresh = 0;
};

// CidListRequestParam: one page request of an account's album list, passed
// by value.
struct CidListRequestParam {
  CComBSTR accountId{L""};
  int nSort = 0;        // 0 newest first, 1 most popular first
  int nPage = -1;       // 1 is the first page
  int nValue = -1;      // passed through to the model (5)
  int nPageSize = 50;
  int nFlag = 0;        // 1 when the request comes from a refresh
};
