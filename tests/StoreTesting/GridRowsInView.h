#pragma once
// What a poster grid of six cards a row binds: every item whose row lies in
// the view has its card, bound to that item.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PosterCards/MovieTemplate.h"
#include "pw/Pw.h"

namespace lx::testing {

// Rows are nCell high from rcList's top; item i's cid is "c<i>". Counts the
// items in view into *pInView and hands each one's card to check.
inline void ExpectRowsInViewBound(const std::map<int, std::shared_ptr<CMovieTemplate>>& cards, int nItems,
                                  const RECT& rcList, const RECT& rcView, LONG nCell, int* pInView,
                                  const std::function<void(LONG nTop, CMovieTemplate& card)>& check = {}) {
  *pInView = 0;
  for (int i = 0; i < nItems; ++i) {
    const LONG nTop = rcList.top + (i / 6) * nCell;
    if (nTop + nCell <= rcView.top || nTop >= rcView.bottom) continue;
    ++*pInView;
    SCOPED_TRACE(i);
    auto it = cards.find(i);
    ASSERT_NE(it, cards.end()) << "no card for an item in view";
    ASSERT_TRUE(it->second->GetItem());
    CComBSTR bstrCid;
    it->second->GetItem()->GetString(L"cid", &bstrCid);
    EXPECT_EQ(std::wstring(bstrCid.m_str ? bstrCid.m_str : L""), L"c" + std::to_wstring(i));
    if (check) check(nTop, *it->second);
  }
}

}  // namespace lx::testing
