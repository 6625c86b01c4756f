#pragma once
// The TV list of the live page: one row per station (its high-definition
// variant in place of the plain one), stations with a programme on air first,
// each part by name; the programme texts and the logo URL are written into
// the station's record. The page gives it no list view: its rows are built
// and kept, and drawn once a list view is bound.
#include <cstdint>
#include <map>
#include <string>

#include "com/String.h"
#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LiveListCtrlBase.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

class CTVLiveListCtrl : public CLiveListCtrlBase, public IUnknownEventImpl<IObserver> {
 public:
  static constexpr const wchar_t* kHdMark = L"[高清]";

  CTVLiveListCtrl();
  ~CTVLiveListCtrl() override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  int LiveKind() const override { return CLiveKboRequestHelper::kKindTV; }
  void Destroy() override;
  void UpdatePage(BOOL bFromScratch) override;
  void OnLiveRequestFinish(std::uint32_t uResultCode) override;
  void DrawItem(int nIndex, int nValue, IPwElement* pRow) override;
  void BindItem(int nIndex, int nValue, IPwElement* pRow) override;
  HRESULT CustomDrawItem(IRkData* pDraw) override;
  BOOL CreateEmptyFrame() override;
  void UpdateListFromPageData();

  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  STDMETHODIMP Observe(BSTR, BSTR, int) override { return 0; }

  // "tv_data": "hh:mm title" of the programme on air and of the next one.
  static BOOL ParseTVPraograms(IRkData* pStation, CString& strNow, CString& strNext);
  // "images": the logo URL of the size that suits the screen.
  static BOOL ParseTVLogoImageSegment(IRkData* pStation, CString& strUrl);

  // Station names in the order of the user's locale, as the station list
  // shows them.
  struct StationNameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };
  using StationMap = std::map<std::wstring, LiveListItem, StationNameLess>;
  // One row per station: "T[高清]" takes the place of "T", whichever came first.
  static void InsertStationItem(StationMap& stations, LiveListItem&& row);

 private:
  // One row per station, on-air stations first; the list view rebound.
  void _FillStationRows();
  void DrawTVItem(int nIndex, IPwElement* pRow);
  // "imgVideo": the station's logo file, or the default image while the
  // picture service fetches strUrl.
  void DrawTVLogo(IPwElement* pRow, int nIndex, IRkData* pData, const CString& strUrl);
  bool _EnsureObserverService();

  CPwEventListenerPtr<CTVLiveListCtrl> m_spItemEventListener;
  CComPtr<IObserverService> m_spObserverService;
};
