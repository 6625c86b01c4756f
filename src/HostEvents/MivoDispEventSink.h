#pragma once
// Base of the host's dispatch-interface event sinks. A static table of the
// derived sink maps each event's dispatch id to a thunk that converts the
// arguments and calls a virtual handler of the derived sink. The sink is not
// reference counted: its owner's lifetime governs. Connecting is the owner's:
// Advise connects once and records the connection under the owner's sink name.
#include "com/ComPtr.h"
#include "com/ConnectionPoint.h"
#include "com/Variant.h"

class CMivoDispEventSink;

// One row of an event table; a row with a null event id ends the table.
struct MivoEventEntry {
  UINT nControlId;
  const IID* piidEvent;
  DISPID dispid;
  // Calls the handler with the converted arguments (natural order).
  void (*pfnThunk)(CMivoDispEventSink* pSink, VARIANT* pArgs);
  // Argument types, natural order; null: no description (the event is ignored).
  const VARTYPE* pArgTypes;
  UINT nArgCount;
};

class CMivoDispEventSink : public IDispatch {
 public:
  CMivoDispEventSink(const CMivoDispEventSink&) = delete;
  CMivoDispEventSink& operator=(const CMivoDispEventSink&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPWSTR* names, UINT cNames, LCID lcid, DISPID* ids) override;
  // (Invoke is CMivoDispEventSinkImpl's, which knows the derived sink's table.)

  // Function information of a dispatch id: not available.
  virtual HRESULT GetFuncInfoFromId(REFIID iid, DISPID dispid, LCID lcid, void* pInfo);

  // Connects to pSource's connection point for the event interface and
  // records the connection as szSinkName (CheckAdvise; no record without a
  // name). A connected sink is never connected again (E_FAIL); no source
  // gives E_INVALIDARG.
  HRESULT Advise(IUnknown* pSource, LPCWSTR szSinkName);
  // Disconnects and records it (CheckUnadvise, as Advise); S_FALSE when not
  // connected.
  HRESULT Unadvise(IUnknown* pSource, LPCWSTR szSinkName);
  bool IsAdvised() const { return m_dwEventCookie != kUnadvisedCookie; }
  const IID& GetEventIid() const { return m_iidEvent; }

  // The type library, an interface id the sink also answers to and the
  // library's version: none of them is set (the sink is bound to its event
  // interface alone, kept below).
  GUID m_libid = GUID_NULL;
  IID m_iid = GUID_NULL;
  WORD m_wMajorVerNum = 0;
  WORD m_wMinorVerNum = 0;
  DWORD m_dwEventCookie = kUnadvisedCookie;

 protected:
  explicit CMivoDispEventSink(const IID& iidEvent) : m_iidEvent(iidEvent) {}
  virtual ~CMivoDispEventSink() = default;
  // Invoke over pEvents: the first row of control id 1 with the dispatch id
  // and the event interface.
  HRESULT InvokeEvent(const MivoEventEntry* pEvents, DISPID dispid, LCID lcid, DISPPARAMS* params, UINT* argErr);

 private:
  // The event interface: the table's rows, the connection point and QueryInterface.
  const IID m_iidEvent;
};

// The dispatch of a sink T whose static GetEventTable() gives its events.
template <typename T>
class CMivoDispEventSinkImpl : public CMivoDispEventSink {
 public:
  HRESULT Invoke(DISPID dispid, REFIID, LCID lcid, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 UINT* argErr) override {
    return InvokeEvent(T::GetEventTable(), dispid, lcid, params, argErr);
  }

 protected:
  explicit CMivoDispEventSinkImpl(const IID& iidEvent) : CMivoDispEventSink(iidEvent) {}
  ~CMivoDispEventSinkImpl() override = default;
};
