#pragma once
// The sports list of the live page ("SportsListView"): matches under day
// headers; a live one plays, an upcoming one can be reminded of after a
// login check. Its page-load milestones go once per result kind and process.
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/MatchLiveListCtrl.h"

class CSportsLiveListCtrl : public CMatchLiveListCtrl {
 public:
  CSportsLiveListCtrl() = default;
  ~CSportsLiveListCtrl() override { CSportsLiveListCtrl::Destroy(); }

  int LiveKind() const override { return CLiveKboRequestHelper::kKindSports; }
  int OnFavoriteClick(const LiveListItem& item) override;
  // The remind statistics (cmd 243, type 5).
  static void ReportRemindClick(const CComBSTR& bstrPid, int nInt1, int nInt2, unsigned uType);

 protected:
  const wchar_t* PlayTag() const override { return L"channel.live.sport.new"; }
  const wchar_t* PlayReportName() const override { return L"体育视频播放"; }
  const wchar_t* ReportElementId() const override { return L"live_channel_sport"; }
  const wchar_t* LogName() const override { return L"CSportsLiveListCtrl"; }
  bool LogsInvalidClick() const override { return true; }
  void OnResultMilestones(bool bLoaded) override;
};
