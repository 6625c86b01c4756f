#pragma once
// CColumnContentFrame: what every content control of a column has in common.
// It owns one root frame made in the parent the column gives it, keeps the
// column's key and the values of the column it was made for (its record,
// page id, column count and index, the column's and the page's callbacks and
// the information provider), lays itself out by column count, is rebound to
// another page or let go, and is destroyed with its root. What a content
// shows inside its root belongs to the content's own class.
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "PwWrapper/JtPwFrame.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

class CColumnContentFrame : public CJtPwFrame {
 public:
  CColumnContentFrame() = default;

  void SetColumnKey(const CString& strKey) { m_strColumnKey = strKey; }
  const CString& GetColumnKey() const { return m_strColumnKey; }

  // Lays the content out for n poster columns of 200 pixels each.
  virtual void Layout(int nColumnCount);
  // Rebinds the content to a page and a column; with nulls the content lets
  // go of both (its root stays in the column).
  virtual void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                IColumnPanelInformationProvider* pProvider);
  // Takes the root out of its parent, destroys it and forgets the column.
  void Destroy() override;

  IRkData* GetData() const { return m_spData; }
  const CString& GetChannelPageID() const { return m_strChannelPageID; }
  int GetColumnCount() const { return m_nColumnCount; }
  LONG GetColumnIndex() const { return m_lColumnIndex; }
  IChannelPageCallBack* GetChannelPageCallBack() const { return m_pChannelPageCallBack; }
  IColumnPanelCallBack* GetColumnPanelCallBack() const { return m_pColumnPanelCallBack; }
  IColumnPanelInformationProvider* GetInformationProvider() const { return m_pInformationProvider; }

 protected:
  // Keeps the column's values; a null callback or provider is kept as null.
  void BindColumn(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                  IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelInformationProvider* pProvider);
  // Makes the root frame under pParent at rc; 0 without a parent or when the
  // frame cannot be made. A content that has its root keeps it.
  BOOL CreateContentFrame(IPwElement* pParent, const RECT& rc = RECT{});
  // A rebind to a new record: kept with the callbacks; 0 without a root.
  BOOL RebindData(IRkData* pData, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelInformationProvider* pProvider);

  CString m_strColumnKey;
  CComPtr<IRkData> m_spData;
  CString m_strChannelPageID;
  int m_nColumnCount = 0;
  LONG m_lColumnIndex = -1;
  // Not owned: the page and the column outlive the content they hold.
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;
  IColumnPanelInformationProvider* m_pInformationProvider = nullptr;
};

// The inline-player columns add the statistics tag of their play commands.
class CColumnPlayerContentFrame : public CColumnContentFrame {
 public:
  // The tag is the first part, followed by "." and the second part when that
  // is not empty.
  void SetStag(const CString& strFirst, const CString& strSecond);
  const CString& GetStag() const { return m_strStag; }

 protected:
  CString m_strStag;
};
