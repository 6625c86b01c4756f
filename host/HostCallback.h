#pragma once
// The callback the host hands to the video store's Create. Operations are
// numbered 1..23 in their order; every call is recorded with its number and
// arguments, and the answer of each numbered query can be set.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VideoStoreInterface.h"
#include "win/Windows.h"

namespace lx::host {

struct HostCallbackCall {
  int op = 0;             // 1-based position of the operation
  std::string name;
  std::string args;       // the arguments as text, UTF-8
  bool answered = false;  // a query: answer holds what it returned
  int answer = 0;
};

class CHostCallback final : public IVideoStoreHostCallBack {
 public:
  using CommandSink = std::function<void(const std::wstring&)>;

  CHostCallback();
  virtual ~CHostCallback() = default;

  // Sets the answer of a query (ops 1, 4, 6, 7, 13, 15, 16). False for any
  // other op, which answers nothing.
  bool SetAnswer(int op, int value);
  int Answer(int op) const;
  // Op 8 fills the rectangle this answers (all zero without one).
  void SetPlayerLimitRectSource(std::function<RECT()> source) { m_playerLimitRect = std::move(source); }
  // Op 4: a command the host handles (answer nonzero) goes here.
  void SetCommandSink(CommandSink sink) { m_commandSink = std::move(sink); }
  // Hears every call as it is recorded (the host logs them).
  void SetCallObserver(std::function<void(const HostCallbackCall&)> observer) { m_observer = std::move(observer); }

  const std::vector<HostCallbackCall>& Calls() const { return m_calls; }
  // "op 16 IsCurTabSelectable() -> 1", one line a call.
  std::vector<std::string> CallLines() const;
  static std::string CallLine(const HostCallbackCall& call);

  BOOL CanColumnPlay() override;
  void OnChannelListPageOpened() override;
  void OnChannelListPageOpening() override;
  BOOL OpenCommand(LPCWSTR lpszCommand) override;
  void UpdateFollowList() override;
  BOOL IsFollowed(LPCWSTR lpszPid) override;
  BOOL IsColumnPlayBlocked() override;
  void GetPlayerLimitRect(RECT* pRect) override;
  void OnLiveListRowsArrived() override;
  void SetFollowAfterLogin(int nType, LPCWSTR lpszKey) override;
  void Reserved11() override;
  void Reserved12() override;
  int QueryNoticeFirst() override;
  void SendPlayerNotice() override;
  int QueryNoticeSecond() override;
  BOOL IsCurTabSelectable() override;
  void Reserved17() override;
  void Reserved18() override;
  void Reserved19() override;
  void OnCurTabNotSelected() override;
  void OnPageNotify(int nArg) override;
  void OnTabListLoaded(int nArg) override;
  // The watch record text of the page's video id, from the main module.
  CString QueryWatchHistory(LPCWSTR lpszText) override;

 private:
  int Record(int op, const char* name, std::string args = {});

  std::map<int, int> m_answers;
  std::function<RECT()> m_playerLimitRect;
  CommandSink m_commandSink;
  std::function<void(const HostCallbackCall&)> m_observer;
  std::vector<HostCallbackCall> m_calls;
};

}  // namespace lx::host
