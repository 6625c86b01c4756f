#pragma once
// The client's feedback manager: whether log upload is enabled and the
// addresses of its feedback pages. The host sets the page addresses; the
// current page's address carries the caller's values as its query.
#include <string>
#include <vector>

#include "com/String.h"

namespace base::mivo_base_feedback {

class FeedbackManager {
 public:
  static FeedbackManager* GetInstance();

  int IsUploadLogEnable() const;
  // The question page for a scene and text; empty when the host set no page.
  CString GetCurrentFeedbackPageUrl(int nKind, const wchar_t* szScene, const wchar_t* szText, const wchar_t* szMode,
                                    int nDirect2DLevel, int bPlxPlayer, int bWindowless) const;
  CString GetHistoryFeedbackPageUrl() const;
};

}  // namespace base::mivo_base_feedback

namespace lx::plat {

void SetFeedbackPages(const std::wstring& strQuestionPage, const std::wstring& strHistoryPage);
void SetUploadLogEnable(bool bEnable);
// Every GetCurrentFeedbackPageUrl call: "kind|scene|text|mode|d2d|plx|windowless".
std::vector<std::wstring> FeedbackPageRequests();
void ResetFeedbackManager();

}  // namespace lx::plat
