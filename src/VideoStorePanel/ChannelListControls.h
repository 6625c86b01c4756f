#pragma once
// CChannelListControls: the filterable channel list of mode 31, made in the column's root frame; it
// scrolls with the page's scroll panel, view and bar.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "VideoStorePanel/ColumnContentCallBacks.h"
#include "VideoStorePanel/ColumnContentFrame.h"
#include "pw/Pw.h"

class CChannelListControls : public CColumnContentFrame {
 public:
  CChannelListControls(IChannelListControlCallback* pCallback, IColumnPanelCallBack* pColumnCallBack)
      : m_pCallback(pCallback) {
    m_pColumnPanelCallBack = pColumnCallBack;
  }
  CChannelListControls(const CChannelListControls&) = delete;
  CChannelListControls& operator=(const CChannelListControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText);
  // The page's scrolling elements, kept with a reference.
  void SetScrollPanel(IPwStackPanel* p) { m_spScrollPanel = p; }
  void SetScrollView(IPwScrollView* p) { m_spScrollView = p; }
  void SetScrollBar(IPwScrollBar* p) { m_spScrollBar = p; }
  void SetChannelPageID(const CString& str) { m_strChannelPageID = str; }
  IPwStackPanel* GetScrollPanel() const { return m_spScrollPanel; }
  IPwScrollView* GetScrollView() const { return m_spScrollView; }
  IPwScrollBar* GetScrollBar() const { return m_spScrollBar; }
  const CString& GetText() const { return m_strText; }
  IChannelListControlCallback* GetCallback() const { return m_pCallback; }

 private:
  IChannelListControlCallback* m_pCallback = nullptr;
  CString m_strText;
  CComPtr<IPwStackPanel> m_spScrollPanel;
  CComPtr<IPwScrollView> m_spScrollView;
  CComPtr<IPwScrollBar> m_spScrollBar;
};
