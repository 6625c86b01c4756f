#pragma once
// ColumnMoviesControlsHolder: the group of up to six one-row poster grids
// that column mode 15 shows side by side, two per layout column pair.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"

class CMoviesControls;
class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

class ColumnMoviesControlsHolder {
 public:
  ColumnMoviesControlsHolder() = default;
  ColumnMoviesControlsHolder(const ColumnMoviesControlsHolder&) = delete;
  ColumnMoviesControlsHolder& operator=(const ColumnMoviesControlsHolder&) = delete;
  ~ColumnMoviesControlsHolder();

  BOOL Create(IPwElement* pParent, IRkData* pList, int nLayoutColumn, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider);
  // 0 without a list or unless it has 1 to 6 children.
  BOOL SetData(IRkData* pList, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
               IColumnPanelInformationProvider* pProvider);
  void Layout(int nLayoutColumn);
  void RefreshMovieTemplates();
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void RecycleMovieTemplate();
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider);
  void Reset();

  void SetColumnKey(const CString& str) { m_strColumnKey = str; }
  std::size_t GetGridCount() const { return m_vecMoviesControls.size(); }
  CMoviesControls* GetGridAt(std::size_t i) const {
    return i < m_vecMoviesControls.size() ? m_vecMoviesControls[i].get() : nullptr;
  }
  IPwElement* GetStackPanel() const { return m_spStackPanel; }

 private:
  CString m_strColumnKey;
  IChannelPageCallBack* m_pPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  IColumnPanelInformationProvider* m_pProvider = nullptr;
  std::vector<std::shared_ptr<CMoviesControls>> m_vecMoviesControls;
  int m_nLayoutColumn = 1;
  CComPtr<IPwElement> m_spStackPanel;
  CComPtr<IRkData> m_spList;
};
