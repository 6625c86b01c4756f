#pragma once
// The game list of the live page ("GameListView"): game streams under day
// headers; a live one plays, others can be added to the favourites after a
// login check.
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/MatchLiveListCtrl.h"

class CGameLiveListCtrl : public CMatchLiveListCtrl {
 public:
  CGameLiveListCtrl() = default;
  ~CGameLiveListCtrl() override { CGameLiveListCtrl::Destroy(); }

  int LiveKind() const override { return CLiveKboRequestHelper::kKindGame; }
  int OnFavoriteClick(const LiveListItem& item) override;

 protected:
  const wchar_t* PlayTag() const override { return L"channel.live.game.new"; }
  const wchar_t* PlayReportName() const override { return L"游戏视频播放"; }
  const wchar_t* ReportElementId() const override { return L"live_channel_game"; }
  const wchar_t* LogName() const override { return L"CGameLiveListCtrl"; }
};
