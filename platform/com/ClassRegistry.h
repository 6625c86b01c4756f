#pragma once
// The one class registry behind object creation: factories keyed by
// (module file name, class id). Modules and classes can be made absent so
// that callers' null paths can be tested.
#include <functional>
#include <string>

#include "com/Unknown.h"

namespace lx::com {

// A factory returns a new object holding one reference, or null.
using ClassFactory = std::function<IUnknown*()>;

class ClassRegistry {
 public:
  static ClassRegistry& Instance();

  // Module names compare without case, as file names do on the host.
  void Register(const std::wstring& module, REFCLSID clsid, ClassFactory factory);
  void Unregister(const std::wstring& module, REFCLSID clsid);
  void SetModuleAbsent(const std::wstring& module, bool absent);
  void SetClassAbsent(const std::wstring& module, REFCLSID clsid, bool absent);
  bool IsModulePresent(const std::wstring& module) const;

  // Creates the object and queries iid; while recording, every attempt is
  // recorded (the latest few thousand of them).
  HRESULT Create(const std::wstring& module, REFCLSID clsid, REFIID iid, void** ppv);

  struct Request {
    std::wstring module;
    CLSID clsid;
    IID iid;
    HRESULT result;
  };
  std::vector<Request> Requests() const;
  void ClearRequests();
  // Whether attempts are recorded (on unless switched off; switching off
  // forgets the recorded ones). A host that never reads them keeps none, so
  // a long run does not grow by the objects it makes.
  void SetRequestRecording(bool recording);
  // Drops every registration and absence mark.
  void Reset();
  // Puts back what the modules registered when they loaded (the first
  // factory of each class registered before the first Reset or
  // RestoreLoaded) and drops every later registration, absence mark and
  // recorded request.
  void RestoreLoaded();

 private:
  ClassRegistry();
  struct Impl;
  Impl* m_impl;
};

}  // namespace lx::com
