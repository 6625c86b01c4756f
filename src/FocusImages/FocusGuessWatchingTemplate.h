#pragma once
// CFocusGuessWatchingTemplate: one card of the binge-watching row beside the
// focus-image carousel. The item's vertical cover fills the card under a
// shade with its title and watch progress; a click plays the item, the
// mouse entering the card opens the host's brief window once the cover has
// loaded and while the pointer lies inside the visible row. The card owns
// its elements and its cover loader; it holds only plain pointers to the
// page and the column.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "CustomControls/LxImageStatic.h"
#include "FocusImages/FocusGuessNetworkImage.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"

struct IRkData;
class IChannelPageCallBack;
class IColumnPanelCallBack;

class CFocusGuessWatchingTemplate : public IVideoBriefWndCallback {
 public:
  // The kind the card passes to the page's brief window and to the play.
  static constexpr int kCardKind = 57;

  CFocusGuessWatchingTemplate();
  virtual ~CFocusGuessWatchingTemplate();
  CFocusGuessWatchingTemplate(const CFocusGuessWatchingTemplate&) = delete;
  CFocusGuessWatchingTemplate& operator=(const CFocusGuessWatchingTemplate&) = delete;

  // Builds the card under pParent (the card row); pScrollView is the row's
  // visible area for the hover test. TRUE in every case: a card whose layout
  // could not be made has no elements and does nothing.
  BOOL Create(IPwElement* pParent, IPwElement* pScrollView, IChannelPageCallBack* pPageCallback,
              IColumnPanelCallBack* pColumnCallback, IRkData* pItem, const CString& strStag);
  // Nulls when the owner lets go of its parent.
  void SetCallbacks(IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback);
  void SetItem(IRkData* pItem);
  IRkData* GetItem() const { return m_spItem; }
  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }

  void SetTitle(const CString& strTitle);
  void SetDesc(const CString& strDesc);
  void SetTitleMaxWidth(int nWidth);
  void SetDescMaxWidth(int nWidth);
  // The root's size; the cover keeps the ratio height / width.
  void SetCardSize(int nWidth, int nHeight);
  // The width of the visible row of cards, in layout units.
  void SetHoverRowWidth(int nWidth);
  int GetHoverRowWidth() const { return m_nHoverRowWidth; }
  // Card size, text widths and hover width for the page's column count.
  void SetColumnCount(int nColumnCount);

  // A vertical cover on the configured picture host asks for its 450
  // variant. A non-empty address clears the pending mark.
  void SetCoverImage(BSTR* pbstrUrl);
  void SetCoverImage(const CString& strUrl);
  BOOL IsCoverPending() const { return m_bCoverPending; }
  void SetCoverPending(BOOL bPending) { m_bCoverPending = bPending; }
  // Whether the cover has shown a picture once.
  BOOL IsCoverLoaded() const { return m_networkImage.m_bLoaded; }

  // No reference added.
  IPwElement* GetRootElement() const { return m_spRoot; }
  IPwElement* GetBtnPanel() const { return m_spBtnPanel; }
  ILxImageStatic* GetCoverImage() const { return m_spCoverImage; }

  void SetShown(BOOL bShown);
  // The page is hidden or memory trimmed: the cover goes and is pending
  // again, and the card takes the owner's callbacks.
  void Recycle(IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback);

  // The page's brief window for this card now (the owner's first card).
  void ShowVideoBrief();
  void HideVideoBrief();

  void OnBtnPanelClick(IRkData* pData);
  void OnBtnPanelHover(IRkData* pData);
  void OnVideoBriefWndClick(BSTR bstrControl);

  // IVideoBriefWndCallback
  void OnBriefWndClick(BSTR bstrText) override { OnVideoBriefWndClick(bstrText); }
  void OnBriefWndNoInterest() override {}

  // The brief window forgets the card; the elements leave the row.
  void Destroy();

 private:
  template <typename I>
  void _ReleaseElement(CComPtr<I>& spElement);

  CPwEventListenerHelper<CFocusGuessWatchingTemplate> m_eventHelper;
  CComPtr<IPwFrame> m_spRoot;  // "FocusGuessTemplate"
  CComPtr<IPwElement> m_spTitle;
  CComPtr<IPwElement> m_spDesc;
  CComPtr<IPwElement> m_spBtnPanel;
  CComPtr<ILxImageStatic> m_spCoverImage;
  CComPtr<IPwElement> m_spScrollView;
  CFocusGuessNetworkImage m_networkImage;
  IChannelPageCallBack* m_pPageCallback = nullptr;
  IColumnPanelCallBack* m_pColumnCallback = nullptr;
  CComPtr<IRkData> m_spItem;
  CString m_strStag;
  int m_nHoverRowWidth = 0;
  BOOL m_bCoverPending = FALSE;
};

// A new card held by shared pointer, as the card row keeps them.
std::shared_ptr<CFocusGuessWatchingTemplate> MakeFocusGuessWatchingTemplate();
