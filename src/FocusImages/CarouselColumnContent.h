#pragma once
// CCarouselColumnContent: what the carousel columns' contents (modes 1, 30,
// 52, 35 and 76) have in common: the statistics tag, the floating web
// advertisement over them, the page's hot filter, and the column's values
// they answer as the advertisement's column callback.
// CRebindCarouselColumnContent adds the rebinding of a pooled column for
// the contents whose ReleaseParent and ResetChannelList take the page and
// the column alone.
#include <utility>

#include "com/String.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "FocusImages/ColumnFloatAD.h"
#include "FocusImages/FloatADPanelHolder.h"

class CCarouselColumnContent : public CColumnContentFrame,
                               public IHotFilterPanelCallback,
                               public IColumnPanelCallBack {
 public:
  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }
  void SetFloatADPanelMaker(FloatADPanelMaker maker) { m_floatAD.SetMaker(std::move(maker)); }
  IFloatADPanel* GetFloatADPanel() const { return m_floatAD.Get(); }
  // The column counts as in view once it comes near the visible bottom; the
  // carousel has no cards to fill then.
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override { return IsNearView(nColumnTop, nViewBottom); }

  // IHotFilterPanelCallback: the page takes the filter's name and id.
  void OnHotFilterButtonClick(const CString& strFilterName, const CString& strFilterId) override;

  // IColumnPanelCallBack: the advertisement shows or hides itself; every
  // other question but the column's view keeps the interface's neutral
  // answer. The frame's own values keep their names on the content.
  void OnShowColumnPanel(BOOL bShow) override { m_floatAD.OnShowColumnPanel(GetElement(), bShow); }
  using CColumnContentFrame::GetChannelPageID;
  using CColumnContentFrame::GetColumnCount;
  using CColumnContentFrame::GetColumnIndex;
  using CColumnContentFrame::GetOffsetIndex;
  using CColumnContentFrame::OnStartMoviePreview;
  using CColumnContentFrame::SetOffsetIndex;

 protected:
  CCarouselColumnContent() = default;
  ~CCarouselColumnContent() override = default;

  CString m_strStag;
  CColumnFloatAD m_floatAD;
};

class CRebindCarouselColumnContent : public CCarouselColumnContent {
 public:
  virtual BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                IColumnPanelCallBack* pColumnCallBack) = 0;
  virtual void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) = 0;

  // CColumnContentFrame: the provider is kept, then the parts let go of the
  // old page and column (ReleaseParent) or bind the new record
  // (ResetChannelList); the page id given is taken only without a page.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;

 protected:
  CRebindCarouselColumnContent() = default;
  ~CRebindCarouselColumnContent() override = default;
};
