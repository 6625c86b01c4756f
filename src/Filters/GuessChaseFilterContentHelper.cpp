/*
 * Forwards the base helper's answers to the list's callback and gives out a copy of the last
 * request.
 */
#include "Filters/GuessChaseFilterContentHelper.h"

CGuessChaseFilterContentHelper::CGuessChaseFilterContentHelper(IGuessChaseFilterContentHelperCallback* pCallback)
    : CFilterContentHelper(this, L"CGuessChaseFilterContentHelper", true), m_pCallback(pCallback) {}

CGuessChaseFilterContentHelper::~CGuessChaseFilterContentHelper() { m_pCallback = nullptr; }

void CGuessChaseFilterContentHelper::OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) {
  // A negative code wraps to a large unsigned value, so it still counts as nonzero for the
  // receiver.
  if (m_pCallback && pRequest) m_pCallback->OnGetFilterContentComplete(static_cast<ULONG>(nResultCode), *pRequest);
}

void CGuessChaseFilterContentHelper::GetFilterContentRequest(stFilterContentRequest* pOut) {
  if (pOut) *pOut = GetLastRequest();
}
