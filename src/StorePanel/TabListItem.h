#pragma once
// CTabListItem: one tab of the native tab list. Keeps the channel record,
// fills the row frame the list view binds it to, follows the selected and
// hover states and downloads its three pictures. A row frame may be bound to
// another item later: an item paints its frame only while the frame is still
// its own.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "ClientServices/PicDownloadMgr.h"

class CTabListItem : public IPicDownloadMgrCallback, public std::enable_shared_from_this<CTabListItem> {
 public:
  explicit CTabListItem(IRkData* pRecord);
  virtual ~CTabListItem();
  CTabListItem(const CTabListItem&) = delete;
  CTabListItem& operator=(const CTabListItem&) = delete;

  // Binds the item to a row frame and marks the frame as its own.
  void SetElement(IPwElement* pFrame);
  IPwElement* GetElement() const { return m_spElement; }
  // Whether the bound frame is still this item's (no later item took it).
  bool OwnsElement() const;
  // Takes a frame away from whichever item had it (header rows).
  static void ClearElementOwner(IPwElement* pFrame);

  void UpdateUI();
  void SetSelected(BOOL bSelected);
  void SetHover(BOOL bHover);
  BOOL IsSelected() const { return m_bSelected; }
  BOOL IsHover() const { return m_bHover; }
  void SetIndent(int nIndent) { m_nIndent = nIndent; }

  CString GetID() const;
  CString GetName() const;
  int IsRecommend() const;
  IRkData* GetRecord() const { return m_spRecord; }

  void GetPicPath();
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

 private:
  CString ReadText(LPCWSTR szKey) const;
  IPwElement* FindInFrame(LPCWSTR szName) const;
  void ApplyIcon(BSTR bstrPath);
  void ApplyOpacity();

  BOOL m_bSelected = FALSE;
  BOOL m_bHover = FALSE;
  CComPtr<IRkData> m_spRecord;
  CComPtr<IPwElement> m_spElement;
  CPicDownloadMgr m_picNormal;
  CPicDownloadMgr m_picHover;
  CPicDownloadMgr m_picNavigation;
  CComBSTR m_bstrNormalIcon;
  CComBSTR m_bstrHoverIcon;
  CComBSTR m_bstrNavigationPic;
  int m_nIndent = 22;
  // Marks the frames this item binds; unique in the process.
  long long m_llOwnerToken;
};
