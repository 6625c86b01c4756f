#pragma once
// The guess-chase list's content requests: the filter content request of the
// channel pages with the interface name as "intfname". The list sends
// through IGuessChaseFilterContentHelper; CGuessChaseFilterContentHelper is
// the one that asks the filter content model. Only the newest request's
// answer reaches the owner; without a model the owner hears of a failure on
// the next turn of the UI loop. UI thread only.
#include <functional>
#include <memory>

#include "Filters/FilterContentHelper.h"

class IGuessChaseFilterContentHelperCallback {
 public:
  // The newest request's answer, with the helper's copy of that request.
  virtual void OnGetFilterContentComplete(ULONG uResultCode, const stFilterContentRequest& request) = 0;

 protected:
  ~IGuessChaseFilterContentHelperCallback() = default;
};

class IGuessChaseFilterContentHelper {
 public:
  virtual ~IGuessChaseFilterContentHelper() = default;
  virtual void UpdateFilterContent(const stFilterContentRequest& request) = 0;
};

// The filter content helper whose queries carry "intfname", answering
// through the list's callback.
class CGuessChaseFilterContentHelper : private IFilterContentHelperCallback,
                                       public IGuessChaseFilterContentHelper,
                                       public CFilterContentHelper {
 public:
  explicit CGuessChaseFilterContentHelper(IGuessChaseFilterContentHelperCallback* pCallback);
  ~CGuessChaseFilterContentHelper() override;
  CGuessChaseFilterContentHelper(const CGuessChaseFilterContentHelper&) = delete;
  CGuessChaseFilterContentHelper& operator=(const CGuessChaseFilterContentHelper&) = delete;

  void UpdateFilterContent(const stFilterContentRequest& request) override {
    CFilterContentHelper::UpdateFilterContent(request);
  }

 private:
  // IFilterContentHelperCallback
  void OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) override;
  void GetFilterContentRequest(stFilterContentRequest* pOut) override;

  IGuessChaseFilterContentHelperCallback* m_pCallback = nullptr;
};

using GuessChaseHelperFactory =
    std::function<std::unique_ptr<IGuessChaseFilterContentHelper>(IGuessChaseFilterContentHelperCallback*)>;
// The maker of the lists' helpers (tests put a double in); an empty one
// makes CGuessChaseFilterContentHelper again.
void SetGuessChaseHelperFactory(GuessChaseHelperFactory factory);
std::unique_ptr<IGuessChaseFilterContentHelper> MakeGuessChaseHelper(IGuessChaseFilterContentHelperCallback* pCallback);
