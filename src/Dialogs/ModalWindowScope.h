#pragma once
// CModalWindowScope: brackets a modal dialog for the host's observers, who
// hear "NewModalWindow" with the dialog's id when the scope opens and
// "CloseModalWindow" with the same id when it closes.
#include <string>

#include "com/ComPtr.h"
#include "vantor/ObserverService.h"

class CModalWindowScope {
 public:
  explicit CModalWindowScope(const wchar_t* szId);
  ~CModalWindowScope();
  CModalWindowScope(const CModalWindowScope&) = delete;
  CModalWindowScope& operator=(const CModalWindowScope&) = delete;

 private:
  CComPtr<IObserverService> m_spObserverService;
  std::wstring m_strId;
};
