/*
 * Fetches the observer service once and keeps it for the scope's life, so that the closing notice
 * goes through the same service as the opening one; without the service both are skipped.
 */
#include "Dialogs/ModalWindowScope.h"
#include "com/ModuleNames.h"

#include "tallow/FileCoCreateInstance.h"

CModalWindowScope::CModalWindowScope(const wchar_t* szId) : m_strId(szId ? szId : L"") {
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&m_spObserverService));
  if (m_spObserverService) m_spObserverService->NotifyObservers(L"NewModalWindow", m_strId.c_str(), nullptr, nullptr);
}

CModalWindowScope::~CModalWindowScope() {
  if (m_spObserverService)
    m_spObserverService->NotifyObservers(L"CloseModalWindow", m_strId.c_str(), nullptr, nullptr);
  m_spObserverService.Release();
}
