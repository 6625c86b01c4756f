/*
 * Provides the download manager object that clients create through the class registry, and lets
 * the host fire its events. One shared manager is made on first need by TakeService and serves
 * registry, events and sink count until a reset drops it. Its game operations go straight to the
 * game task table; what is held here is the manager pointer and the list of fired events, both
 * under one mutex. To fire an event, the arguments are built, the event is noted in the list, and
 * then the sinks are called without the lock.
 */
#include "mivodownload/GeneralFileDownloadManager.h"

#include <mutex>

namespace {

// Holds its own copy of the task's facts, so a sink may keep the object after the event and its
// values never change.
class CDownloadTask : public lx::com::TComObject<CDownloadTask, IGeneralFileDownloadTask> {
 public:
  explicit CDownloadTask(lx::plat::DownloadTaskInfo info) : m_info(std::move(info)) {}

  // The events carry the task as a plain dispatch object.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Answers IDispatch here and leaves every other interface to the base class.
    if (ppv && riid == __uuidof(IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject::QueryInterface(riid, ppv);
  }

  STDMETHODIMP get_KeyId(BSTR* p) override { return Text(m_info.keyId, p); }
  STDMETHODIMP get_ShowFileName(BSTR* p) override { return Text(m_info.showFileName, p); }
  STDMETHODIMP get_Type(LONG* p) override { return Number(m_info.type, p); }
  STDMETHODIMP get_Origin(LONG* p) override { return Number(m_info.origin, p); }

  // The task is read through its dual interface only.
  HRESULT GetTypeInfoCount(UINT* p) override {
    if (p) *p = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Late-bound calls fail, so a sink that receives the dispatch pointer must query it for
  // IGeneralFileDownloadTask to read the values.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

 private:
  static HRESULT Text(const std::wstring& s, BSTR* p) {
    if (!p) return E_POINTER;
    *p = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return S_OK;
  }
  static HRESULT Number(LONG n, LONG* p) {
    if (!p) return E_POINTER;
    *p = n;
    return S_OK;
  }
  lx::plat::DownloadTaskInfo m_info;
};

class CGeneralFileDownloadManager
    : public lx::com::TEventSourceObject<CGeneralFileDownloadManager, IGeneralFileDownloadManager> {
 public:
  CGeneralFileDownloadManager() : TEventSourceObject({DIID__IGeneralFileDownloadManagerEvents}) {}
  // The game operations run on the game task table.
  HRESULT ResumeDownload(BSTR id) override { return Table()->ResumeDownload(id); }
  HRESULT PauseDownload(BSTR id) override { return Table()->PauseDownload(id); }
  HRESULT CancelDownload(BSTR id, LONG remove, LONG flag) override { return Table()->CancelDownload(id, remove, flag); }
  HRESULT GetAllTasks(ULONG* pCount, IMivoGameTask*** ppp) override { return Table()->GetAllTasks(pCount, ppp); }
  HRESULT HasTask(BSTR id, LONG flag, LONG* pResult) override { return Table()->HasTask(id, flag, pResult); }
  HRESULT StartDownload(const GameDownloadRequest* r, LONG* pResult) override {
    return Table()->StartDownload(r, pResult);
  }
  HRESULT InstallGame(BSTR id) override { return Table()->InstallGame(id); }
  HRESULT GetTask(BSTR id, LONG flag, IMivoGameTask** pp) override { return Table()->GetTask(id, flag, pp); }
  HRESULT OpenGame(BSTR id, LONG* pResult) override { return Table()->OpenGame(id, pResult); }
  HRESULT RefreshDownload(const GameDownloadRequest* r) override { return Table()->RefreshDownload(r); }

 private:
  static IMivoGameDownloadService* Table() { return lx::plat::GameTaskTable(); }
};

struct ServiceState {
  std::mutex mutex;
  CGeneralFileDownloadManager* pService = nullptr;  // one reference
  std::vector<lx::plat::FiredDownloadEvent> fired;
};

ServiceState& State() {
  static ServiceState* s = new ServiceState;
  return *s;
}

// Creates the manager if there is none and returns an additional reference, both under the lock. A
// reset on another thread can then drop the shared reference without destroying the object in the
// caller's hands.
CComPtr<CGeneralFileDownloadManager> TakeService() {
  ServiceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.pService) s.pService = CGeneralFileDownloadManager::CreateInstance();
  return CComPtr<CGeneralFileDownloadManager>(s.pService);
}

// The comma expression runs the registration during static initialisation and yields true for the
// constant.
const bool g_registered = (lx::plat::RegisterGeneralFileDownloadManager(), true);

}  // namespace

namespace lx::plat {

void RegisterGeneralFileDownloadManager() {
  lx::com::ClassRegistry::Instance().Register(kMivoDownloadModuleName, CLSID_GeneralFileDownloadManager,
                                              []() -> IUnknown* {
                                                CComPtr<CGeneralFileDownloadManager> sp = TakeService();
                                                // Detach passes the reference from TakeService on to
                                                // the receiver, so the smart pointer does not
                                                // release it on return.
                                                return static_cast<IGeneralFileDownloadManager*>(sp.Detach());
                                              });
}

IGeneralFileDownloadTask* MakeDownloadTask(const DownloadTaskInfo& info) {
  return static_cast<IGeneralFileDownloadTask*>(CDownloadTask::CreateInstance(info));
}

HRESULT FireGeneralFileDownloadEvent(DISPID dispid, const DownloadTaskInfo& task, LONG lSpeed,
                                     const std::wstring& text) {
  if (dispid < GFD_DownloadStart || dispid > GFD_Installing) return E_INVALIDARG;
  std::vector<CComVariant> args;
  // The arguments depend on the event: Event5 has none, Event6 and Event7 carry the text, Event9
  // the speed, and the others the task, with the speed second for GFD_DownloadSpeed.
  switch (dispid) {
    case GFD_Event5: break;
    case GFD_Event6:
    case GFD_Event7: args.emplace_back(text); break;
    case GFD_Event9: args.emplace_back(lSpeed); break;
    default: {
      CComPtr<IGeneralFileDownloadTask> spTask;
      // Attach takes over the new task's first reference. The variant adds its own, so the task
      // outlives spTask at the end of this block.
      spTask.Attach(MakeDownloadTask(task));
      args.emplace_back(static_cast<IDispatch*>(spTask.p));
      if (dispid == GFD_DownloadSpeed) args.emplace_back(lSpeed);
      break;
    }
  }
  {
    // The block ends the lock before TakeService takes the same non-recursive mutex, and before
    // sinks run, which may call back into these functions. The event is recorded even when no sink
    // is connected.
    std::lock_guard lock(State().mutex);
    State().fired.push_back({dispid, task});
  }
  return TakeService()->Events()->Fire(DIID__IGeneralFileDownloadManagerEvents, dispid, args);
}

std::size_t GeneralFileDownloadSinkCount() {
  return TakeService()->Events()->SinkCount(DIID__IGeneralFileDownloadManagerEvents);
}

// Counts distinct non-empty keys among the fired events: "a", "b", "a" and "" give 2. Events whose
// arguments leave out the task count too, as the record keeps the task given.
LONG GeneralFileDownloadTaskCount() {
  std::lock_guard lock(State().mutex);
  std::vector<std::wstring> keys;
  for (const auto& e : State().fired) {
    bool known = false;
    for (const auto& k : keys) known = known || k == e.task.keyId;
    if (!known && !e.task.keyId.empty()) keys.push_back(e.task.keyId);
  }
  return static_cast<LONG>(keys.size());
}

std::vector<FiredDownloadEvent> FiredDownloadEvents() {
  std::lock_guard lock(State().mutex);
  return State().fired;
}

void ResetGeneralFileDownloadManager() {
  CGeneralFileDownloadManager* pOld = nullptr;
  {
    std::lock_guard lock(State().mutex);
    pOld = State().pService;
    State().pService = nullptr;
    State().fired.clear();
  }
  // Released outside the lock, so that whatever the object's destruction sets off cannot meet a
  // held mutex. A client that still holds the old manager keeps it alive, but later events go to
  // the sinks of the new one.
  if (pOld) pOld->Release();
  RegisterGeneralFileDownloadManager();
}

}  // namespace lx::plat
