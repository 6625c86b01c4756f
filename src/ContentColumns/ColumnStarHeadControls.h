#pragma once
// CColumnStarHeadControls: the star avatar row of mode 32. Circular avatar
// cards (kind 29) between a previous and a next arrow; as many avatars to a
// page as the width holds, paged by the arrows. Cards are made as the page
// grows and never removed. UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "dromel/KboModel.h"

class CMovieTemplate;
namespace ui {
class UIColumnStarHeadPanel;
}

// The column gives it no layout provider: its cards' layout questions get
// the empty answers.
class CColumnStarHeadControls : public CColumnContentFrame,
                                public IUnknownEventImpl<IKboModelCallback>,
                                public AbstractChannelControl {
 public:
  CColumnStarHeadControls();
  ~CColumnStarHeadControls() override;
  CColumnStarHeadControls(const CColumnStarHeadControls&) = delete;
  CColumnStarHeadControls& operator=(const CColumnStarHeadControls&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pModule, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, int nUnused, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  // The row asks the data model nothing: an answer changes nothing.
  STDMETHODIMP OnRequestFinish(int, ULONG, BOOL, BSTR, LONG, BSTR) override { return S_OK; }
  // Cut off by Destroy: a late answer finds no owner.
  Dromel::CKboModelCallbakProxy* GetModelCallbackProxy() const { return m_spModelCallbackProxy; }

  void ShowPage(int nFirst);
  void UpdateStarHeads(int nCount);
  CComPtr<IRkData> GetStarItem(int nIndex) const;

  const std::vector<std::shared_ptr<CMovieTemplate>>& GetCards() const { return m_vecCards; }
  int GetCardsPerPage() const { return m_nCardsPerPage; }
  int GetShownCount() const { return m_nShownCount; }
  IPwElement* GetPreviousButton() const { return m_spPreviousButton; }
  IPwElement* GetNextButton() const { return m_spNextButton; }
  IPwElement* GetCardContainer() const { return m_spCardContainer; }

 private:
  CComPtr<IRkData> _SubList() const;
  int _RowHeight() const;

  CPwEventListenerPtr<CColumnStarHeadControls> m_spClickListener;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spPreviousButton;
  CComPtr<IPwElement> m_spNextButton;
  CComPtr<IPwElement> m_spCardContainer;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecCards;
  int m_nCardsPerPage = 0;
  int m_nShownCount = 0;
  std::shared_ptr<ui::UIColumnStarHeadPanel> m_spLayout;
};
