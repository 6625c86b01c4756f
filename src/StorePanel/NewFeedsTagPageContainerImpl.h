#pragma once
// The feed tag page container the panel makes for "mivo://openNewFeedsTagPage/":
// the tag page container over the page area, with the tag's page marked as
// the feed channel's. InstallNewFeedsTagPageContainer makes it the one the
// panel's maker hands out.
#include "FeedColumns/NewFeedsTagPageContainer.h"
#include "StorePanel/TagPageContainer.h"

class CNewFeedsTagPageContainer final : public INewFeedsTagPageContainer {
 public:
  CNewFeedsTagPageContainer() : m_container(TRUE) {}

  BOOL Create(IPwFrame* pParent, CVideoStorePanel* pPanel) override { return m_container.Create(pParent, pPanel); }
  BOOL HasFrameElement() override { return m_container.GetFrame() ? TRUE : FALSE; }
  BOOL IsShown() override { return m_container.IsShown() ? TRUE : FALSE; }
  void Show(int nCmd) override { m_container.Show(nCmd); }
  void SetFromTab(const CString& strTab) override { m_container.SetFromTab(strTab); }
  CString GetFromTab() override { return m_container.GetFromTab(); }
  BOOL OpenTagPage(LPCWSTR pszTagId, LPCWSTR pszTagName) override {
    return m_container.OpenTagPage(pszTagId, pszTagName);
  }
  void RefreshPage() override { m_container.RefreshPage(); }
  void Return() override { m_container.Return(); }

  CTagPageContainer& GetContainer() { return m_container; }

 private:
  CTagPageContainer m_container;
};

void InstallNewFeedsTagPageContainer();
