#pragma once
// A channel's hot categories in the filter data source, as the data manager
// keeps them: children of the channel node's "hot" (id the filter id,
// caption, "filtername", "listflag").
#include <vector>

#include "com/ComPtr.h"
#include "dromel/FilterData.h"

namespace lx::testing {

struct HotCategory {
  const wchar_t* id;
  const wchar_t* caption;
  const wchar_t* filterName;
  const wchar_t* listFlag;
};

inline void SetHotCategories(const wchar_t* szChannel, const std::vector<HotCategory>& categories) {
  CComPtr<IDromelFilterNode> spRoot, spChannel, spHot;
  lx::plat::GetFilterDataSource(&spRoot);
  if (!spRoot || FAILED(spRoot->GetNodeByName(szChannel, TRUE, &spChannel)) || !spChannel) return;
  if (FAILED(spChannel->GetNodeByName(L"hot", TRUE, &spHot)) || !spHot) return;
  spHot->RemoveAllChildren();
  for (const HotCategory& c : categories) {
    CComPtr<IDromelFilterNode> sp;
    if (FAILED(spHot->AppendChild(c.id, &sp)) || !sp) continue;
    sp->SetCaption(c.caption);
    sp->SetText(L"filtername", c.filterName);
    sp->SetText(L"listflag", c.listFlag);
  }
}

// The categories the page and column tests give "tv".
inline void SetTvHotCategories() {
  SetHotCategories(L"tv", {{L"11", L"动作", L"type", L"0"},
                           {L"12", L"电影", L"type", L"0"},
                           {L"13", L"喜剧", L"type", L"0"},
                           {L"14", L"悬疑", L"type", L"0"}});
}

}  // namespace lx::testing
