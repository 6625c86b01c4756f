#pragma once
// What the load-state manager needs of the top status strip
// (CTopStateControl): made on first need under the page's scroll frame,
// told the page's load state, asked whether it shows. The manager starts
// with a creator of CTopStateControl; tests may put another in its place, and
// with an empty one the manager works without a top strip.
#include <functional>
#include <memory>

#include "com/String.h"
#include "com/Types.h"

struct IPwFrame;
class ILoadStateMgrCallBack;

class ITopStateControlCallback {
 protected:
  ~ITopStateControlCallback() = default;
};

class ITopStateStrip {
 public:
  virtual ~ITopStateStrip() = default;
  virtual BOOL Create(IPwFrame* pParent, const CString& strChannelPageID, int nColumnCount,
                      ILoadStateMgrCallBack* pCallBack, ITopStateControlCallback* pTopCallBack) = 0;
  // 0 hidden, 1 updating, 2 update failed, 3 updated.
  virtual void ShowState(int nState) = 0;
  virtual bool IsShown() const = 0;
};

using TopStateStripCreator = std::function<std::unique_ptr<ITopStateStrip>()>;
// Replaces the creator (an empty one: no top strip); returns the previous one.
TopStateStripCreator SetTopStateStripCreator(TopStateStripCreator creator);
// A new strip from the registered creator, or null.
std::unique_ptr<ITopStateStrip> CreateTopStateStrip();
