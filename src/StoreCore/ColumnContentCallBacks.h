#pragma once
// What four content controls tell the column panel that owns them: the hot
// filter bar, the channel list and the two guess-chase controls. The panel
// implements them. The last three start with the seven layout questions of
// the information provider, answered by the panel with the same bodies.
#include <memory>

#include "com/String.h"
#include "win/Windows.h"
#include "StoreCore/FilterMap.h"

struct IPwElement;
class CMovieTemplateManager;

class IHotFilterPanelCallback {
 public:
  virtual void OnHotFilterButtonClick(const CString& a, const CString& b) {}

 protected:
  ~IHotFilterPanelCallback() = default;
};

// The seven layout questions, declared in each interface that starts with them.
#define LX_COLUMN_PROVIDER_OPERATIONS                                            \
  virtual RECT GetScrollPanelRect() = 0;                                         \
  virtual RECT GetScrollViewRect() = 0;                                          \
  virtual BOOL IsElementInVisibleArea(IPwElement* pElement) = 0;                 \
  virtual std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() = 0;    \
  virtual int GetReservedValue1() = 0;                                           \
  virtual int GetReservedValue2() = 0;                                           \
  virtual BOOL QueryColumnPanelIsInVisibleArea() = 0;

class IChannelListControlCallback {
 public:
  LX_COLUMN_PROVIDER_OPERATIONS
  virtual void OnFocusFilterButton(int a, int b) {}
  // The top filter bar's selection changed: filter name to value and to caption.
  virtual void OnFocusFilterButton(FilterMap* pValues, FilterMap* pTexts) {}
  virtual BOOL IsTopFilterHidden() { return TRUE; }
  virtual void ShowChannelListLoading(const CString& strText) {}
  virtual void ShowChannelListTip(const CString& strText, int nDuration, int nValue) {}
  virtual void ShowChannelListLoadingEx(const CString& strText) {}
  virtual void ShowChannelListTipEx(const CString& strText, int nDuration, int nValue) {}
  virtual void OnResultCountChanged(int nValue) {}
  virtual void OnFilterFolded(BOOL bFolded) {}
  virtual void SetTopFilterValue(int nValue) {}
  virtual void OnFilterValueChanged(int nKind, const CString& strText, int nValue) {}
  virtual void ShowChannelListState(BOOL bShow) {}

 protected:
  ~IChannelListControlCallback() = default;
};

class IGuessChaseMovieListControlCallback {
 public:
  LX_COLUMN_PROVIDER_OPERATIONS

 protected:
  ~IGuessChaseMovieListControlCallback() = default;
};

class IGuessChaseControlCallback {
 public:
  LX_COLUMN_PROVIDER_OPERATIONS
  virtual void SelectBaseControlsItem(int nIndex, int nFlag) {}
  virtual void SetOffsetIndexOf(int nIndex, int nFlag) {}

 protected:
  ~IGuessChaseControlCallback() = default;
};

#undef LX_COLUMN_PROVIDER_OPERATIONS
