#pragma once
// The channel's filter definitions: CFilterDataHelper asks the filter
// definition models for them (the multi-level one for "mulfilter" channels,
// the single-level one for channels with a "sourcetype") and says when they
// have arrived; the static readers give the channel's filter attributes, its
// filter key and its fixed filter pairs and names. The channel pages hold one
// without callback to load the definitions ahead. UI thread only.
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "HostEvents/MivoCommandEvent.h"

struct IDromelFilterNode;
struct IRkData;
struct IKboFilterListModel;
struct IKboMulFilterListModel;
struct IMivoCommand;

// The channel's filter key: its "filtername" before the first "&" when there
// is one and that text is not empty, else the channel id.
void GetChannelFilterKey(CComBSTR& bstrOut, const CComBSTR& bstrChannelId);

class IFilterDataHelperCallback {
 public:
  // The definitions of that channel arrived (or failed); the id is the
  // request's own, also when a later request asked for another channel.
  // The callee frees the id.
  virtual void OnGetFilterDataComplete(BSTR bstrChannelId, BOOL bSuccess) = 0;

 protected:
  ~IFilterDataHelperCallback() = default;
};

class CFilterDataHelper : public CMivoCommandEvent {
 public:
  explicit CFilterDataHelper(IFilterDataHelperCallback* pCallback);
  ~CFilterDataHelper() override;
  CFilterDataHelper(const CFilterDataHelper&) = delete;
  CFilterDataHelper& operator=(const CFilterDataHelper&) = delete;

  // Kind 2 is an ordinary request, 3 a forced one; the query may be empty.
  void RequestFilterData(BSTR bstrChannelId, BSTR bstrQuery, int nKind);
  bool IsFilterDataLoaded() const;
  const CComBSTR& GetCurrentID() const { return m_bstrCurrentID; }

  // These three read the channel list taken at construction and make a
  // missing channel item (empty) in it; the version and the pairs only read.
  CComBSTR GetMulFilter(const CComBSTR& bstrChannelId) const;
  CComBSTR GetSourceType(const CComBSTR& bstrChannelId) const;
  bool IsOldType(const CComBSTR& bstrChannelId) const;
  static CComBSTR GetFilterVersion(const CComBSTR& bstrChannelId);
  // What follows the first "&" of "filtername" (empty without one).
  static CComBSTR GetFixedFilterPairs(const CComBSTR& bstrChannelId);
  // One entry per "&"-piece of the pairs: its name, or the whole piece for
  // "sort"; no pairs give one empty entry.
  static std::vector<CComBSTR> GetFixedFilterNames(const CComBSTR& bstrChannelId);
  static std::vector<CComBSTR> SplitFixedFilterNames(const CComBSTR& bstrPairs);

  // CMivoCommandEvent
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;

  // An answer of the request made for bstrChannelId.
  void OnRequestAnswered(const CComBSTR& bstrChannelId, int nMethod, int nResultCode);

 private:
  class CRequestSink;
  void NotifyFilterDataComplete(const CComBSTR& bstrChannelId, BOOL bSuccess);
  CString _ChannelAttr(const CComBSTR& bstrChannelId, const wchar_t* szKey) const;
  CComPtr<IKboModelCallback> _MakeSink();

  IFilterDataHelperCallback* m_pCallback = nullptr;
  CComBSTR m_bstrCurrentID;
  CComPtr<IRkData> m_spChannelListData;
  CComPtr<IDromelFilterNode> m_spFilterDataSource;
  CComPtr<IMivoCommand> m_spCommand;
  CComPtr<IKboFilterListModel> m_spFilterModel;
  CComPtr<IKboMulFilterListModel> m_spMulFilterModel;
  // The sinks of the requests still unanswered; cut off when the helper goes.
  std::vector<CComPtr<IKboModelCallback>> m_vecSinks;
};
