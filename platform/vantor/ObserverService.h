#pragma once
// The host's observer service: named topics sent to the observers that
// registered for them.
//
// Registrations are process-wide; every service object created from
// "Vantor.dll" is a handle on them. A send is delivered on the next turn of
// the UI loop, in registration order, to the observers registered for the
// topic when it was sent. An observer that is no longer registered when its
// turn comes is skipped (its owner may be gone); one added meanwhile waits
// for the next send. The service holds a counted reference to every
// registered observer and to those a pending delivery still has to call.
#include <string>
#include "com/ModuleNames.h"
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"

struct IObserver : IUnknown {
  // Topic and parameter as BSTRs, and a number (0 from this service).
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) = 0;
};
LX_DECLARE_IID(IObserver, "{2030D5BA-C2C9-4A34-B132-332D8B896A07}");

struct IObserverService : IUnknown {
  // S_FALSE when the observer is already registered for the topic.
  // E_INVALIDARG for a null or empty topic, the topic "*" or a null observer.
  STDMETHOD(AddObserver)(LPCWSTR szTopic, IObserver* pObserver) = 0;
  // The topic "*" removes the observer from every topic. S_FALSE when
  // nothing was registered.
  STDMETHOD(RemoveObserver)(LPCWSTR szTopic, IObserver* pObserver) = 0;
  // Sends the topic with its parameter (null is empty). The sender and the
  // further value are the callers' to give; the service does not use them.
  STDMETHOD(NotifyObservers)(LPCWSTR szTopic, LPCWSTR szParam, IUnknown* pSender, IUnknown* pOther) = 0;
};
LX_DECLARE_IID(IObserverService, "{753EAE1B-7514-41B6-846E-2FC9D8E54DD8}");

inline constexpr CLSID CLSID_ObserverService = lx::com::MakeGuid("{1FC3F690-77B0-49F0-B288-CCF94A7DD323}");

namespace lx::plat {

struct SentTopic {
  std::wstring topic;
  std::wstring param;
};
// Every send in order while recording (the host's topic dump, tests'
// assertions).
std::vector<SentTopic> SentTopics();
void ClearSentTopics();
// Whether sends are kept for SentTopics (on unless switched off; switching
// off forgets the kept ones). A host that never dumps them keeps none, so a
// long run does not grow by its sends.
void SetTopicRecording(bool recording);
// Observers registered for topic now.
std::size_t ObserverCount(const std::wstring& topic);
// Every topic observer is registered for, in registration order.
std::vector<std::wstring> ObserverTopics(IObserver* observer);
// Sends as NotifyObservers does (the host's "topic" step).
void SendTopic(const std::wstring& topic, const std::wstring& param);

// Registers the service class under "Vantor.dll" in the class registry
// (done at load; again after a registry reset).
void RegisterObserverService();
// Drops every registration, pending delivery and record, records again, and
// registers the class again with "Vantor.dll" present.
void ResetObserverService();

}  // namespace lx::plat
