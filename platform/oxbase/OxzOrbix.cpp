#include "oxbase/OxzOrbix.h"

#include <duktape.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "pw/PwElement.h"
#include "com/FileBytes.h"

namespace {

constexpr const char* kUrlScheme = "ox://";

// One page's heap. Values are kept in the heap stash under a number, so
// that they live as long as their COM holders.
class OxHeap : public std::enable_shared_from_this<OxHeap> {
 public:
  OxHeap() {
    m_ctx = duk_create_heap_default();
    duk_push_global_stash(m_ctx);
    duk_push_object(m_ctx);
    duk_put_prop_string(m_ctx, -2, "refs");
    duk_push_pointer(m_ctx, this);
    duk_put_prop_string(m_ctx, -2, "heap");
    duk_pop(m_ctx);
  }
  ~OxHeap() { duk_destroy_heap(m_ctx); }
  OxHeap(const OxHeap&) = delete;
  OxHeap& operator=(const OxHeap&) = delete;

  static OxHeap* FromContext(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, "heap");
    auto* heap = static_cast<OxHeap*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return heap;
  }

  duk_context* Ctx() const { return m_ctx; }
  bool IsOpen() const { return m_bOpen; }
  void Close() { m_bOpen = false; }

  // Keeps the value at idx and answers its number.
  int Keep(duk_idx_t idx) {
    idx = duk_normalize_index(m_ctx, idx);
    int id = m_nextId++;
    duk_push_global_stash(m_ctx);
    duk_get_prop_string(m_ctx, -1, "refs");
    duk_dup(m_ctx, idx);
    duk_put_prop_index(m_ctx, -2, static_cast<duk_uarridx_t>(id));
    duk_pop_2(m_ctx);
    return id;
  }
  void Push(int id) {
    duk_push_global_stash(m_ctx);
    duk_get_prop_string(m_ctx, -1, "refs");
    duk_get_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(id));
    duk_remove(m_ctx, -2);
    duk_remove(m_ctx, -2);
  }
  void Drop(int id) {
    duk_push_global_stash(m_ctx);
    duk_get_prop_string(m_ctx, -1, "refs");
    duk_del_prop_index(m_ctx, -1, static_cast<duk_uarridx_t>(id));
    duk_pop_2(m_ctx);
  }

 private:
  duk_context* m_ctx = nullptr;
  bool m_bOpen = true;
  int m_nextId = 1;
};

std::mutex g_pagesLock;
std::vector<std::weak_ptr<OxHeap>> g_pages;

std::shared_ptr<OxHeap> LastOpenPage() {
  std::lock_guard<std::mutex> guard(g_pagesLock);
  for (auto it = g_pages.rbegin(); it != g_pages.rend(); ++it) {
    auto heap = it->lock();
    if (heap && heap->IsOpen()) return heap;
  }
  return nullptr;
}

class CJsValue : public lx::com::TComObject<CJsValue, IOxzJsValue> {
 public:
  CJsValue(std::shared_ptr<OxHeap> heap, int id) : m_heap(std::move(heap)), m_id(id) {}
  ~CJsValue() override { m_heap->Drop(m_id); }

  // A new value holding the top of the stack, which is popped.
  static IOxzJsValue* TakeTop(const std::shared_ptr<OxHeap>& heap) {
    int id = heap->Keep(-1);
    duk_pop(heap->Ctx());
    return CreateInstance(heap, id);
  }
  static void PushValue(duk_context* ctx, IOxzJsValue* pValue) {
    auto* value = static_cast<CJsValue*>(pValue);
    if (!value || value->m_heap->Ctx() != ctx) {
      duk_push_undefined(ctx);
      return;
    }
    value->m_heap->Push(value->m_id);
  }

  STDMETHODIMP_(BOOL) IsObject() override { return Test([](duk_context* c) { return duk_is_object(c, -1) != 0; }); }
  STDMETHODIMP_(BOOL) IsArray() override { return Test([](duk_context* c) { return duk_is_array(c, -1) != 0; }); }
  STDMETHODIMP_(BOOL) IsString() override { return Test([](duk_context* c) { return duk_is_string(c, -1) != 0; }); }
  STDMETHODIMP_(BOOL) IsBoolean() override { return Test([](duk_context* c) { return duk_is_boolean(c, -1) != 0; }); }
  STDMETHODIMP_(BOOL) IsNumber() override { return Test([](duk_context* c) { return duk_is_number(c, -1) != 0; }); }
  STDMETHODIMP_(BOOL) IsNullOrUndefined() override {
    return Test([](duk_context* c) { return duk_is_null_or_undefined(c, -1) != 0; });
  }

  STDMETHODIMP_(int) GetLength() override {
    duk_context* ctx = Push();
    int n = duk_is_array(ctx, -1) ? static_cast<int>(duk_get_length(ctx, -1)) : 0;
    duk_pop(ctx);
    return n;
  }
  STDMETHODIMP GetAt(int nIndex, IOxzJsValue** ppValue) override {
    if (!ppValue) return E_POINTER;
    *ppValue = nullptr;
    duk_context* ctx = Push();
    if (nIndex < 0 || !duk_is_array(ctx, -1) || static_cast<duk_size_t>(nIndex) >= duk_get_length(ctx, -1)) {
      duk_pop(ctx);
      return S_FALSE;
    }
    duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(nIndex));
    *ppValue = TakeTop(m_heap);
    duk_pop(ctx);
    return S_OK;
  }
  STDMETHODIMP GetProperty(const char* pszName, IOxzJsValue** ppValue) override {
    if (!ppValue) return E_POINTER;
    *ppValue = nullptr;
    if (!pszName) return E_INVALIDARG;
    duk_context* ctx = Push();
    if (!duk_is_object(ctx, -1) || !duk_has_prop_string(ctx, -1, pszName)) {
      duk_pop(ctx);
      return S_FALSE;
    }
    duk_get_prop_string(ctx, -1, pszName);
    *ppValue = TakeTop(m_heap);
    duk_pop(ctx);
    return S_OK;
  }
  STDMETHODIMP GetPropertyNames(IOxzJsValue** ppNames) override {
    if (!ppNames) return E_POINTER;
    *ppNames = nullptr;
    duk_context* ctx = Push();
    if (!duk_is_object(ctx, -1)) {
      duk_pop(ctx);
      return S_FALSE;
    }
    duk_idx_t arr = duk_push_array(ctx);
    duk_enum(ctx, -2, DUK_ENUM_OWN_PROPERTIES_ONLY);
    duk_uarridx_t i = 0;
    while (duk_next(ctx, -1, 0)) duk_put_prop_index(ctx, arr, i++);
    duk_pop(ctx);  // enumerator
    *ppNames = TakeTop(m_heap);
    duk_pop(ctx);
    return S_OK;
  }
  STDMETHODIMP GetBool(BOOL* pbValue) override {
    if (!pbValue) return E_POINTER;
    duk_context* ctx = Push();
    HRESULT hr = duk_is_boolean(ctx, -1) ? S_OK : E_FAIL;
    if (SUCCEEDED(hr)) *pbValue = duk_get_boolean(ctx, -1) ? TRUE : FALSE;
    duk_pop(ctx);
    return hr;
  }
  STDMETHODIMP GetInt(int* pnValue) override {
    if (!pnValue) return E_POINTER;
    double d = 0;
    HRESULT hr = GetDouble(&d);
    if (FAILED(hr)) return hr;
    if (std::isnan(d)) return E_FAIL;
    d = std::trunc(d);
    if (d > std::numeric_limits<int>::max()) d = std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min()) d = std::numeric_limits<int>::min();
    *pnValue = static_cast<int>(d);
    return S_OK;
  }
  STDMETHODIMP GetDouble(double* pdValue) override {
    if (!pdValue) return E_POINTER;
    duk_context* ctx = Push();
    HRESULT hr = duk_is_number(ctx, -1) ? S_OK : E_FAIL;
    if (SUCCEEDED(hr)) *pdValue = duk_get_number(ctx, -1);
    duk_pop(ctx);
    return hr;
  }
  STDMETHODIMP GetUtf8String(char** ppszText) override {
    if (!ppszText) return E_POINTER;
    *ppszText = nullptr;
    duk_context* ctx = Push();
    HRESULT hr = S_FALSE;
    if (!duk_is_null_or_undefined(ctx, -1)) {
      *ppszText = OxAllocUtf8String(duk_safe_to_string(ctx, -1));
      hr = S_OK;
    }
    duk_pop(ctx);
    return hr;
  }
  STDMETHODIMP Append(IOxzJsValue* pValue) override {
    duk_context* ctx = Push();
    HRESULT hr = E_FAIL;
    if (duk_is_array(ctx, -1)) {
      auto n = static_cast<duk_uarridx_t>(duk_get_length(ctx, -1));
      PushValue(ctx, pValue);
      duk_put_prop_index(ctx, -2, n);
      hr = S_OK;
    }
    duk_pop(ctx);
    return hr;
  }
  STDMETHODIMP SetProperty(const char* pszName, IOxzJsValue* pValue) override {
    if (!pszName) return E_INVALIDARG;
    duk_context* ctx = Push();
    HRESULT hr = E_FAIL;
    if (duk_is_object(ctx, -1)) {
      PushValue(ctx, pValue);
      duk_put_prop_string(ctx, -2, pszName);
      hr = S_OK;
    }
    duk_pop(ctx);
    return hr;
  }
  STDMETHODIMP SetFunction(const char* pszName, IV8Function* pFunction) override;

 private:
  duk_context* Push() {
    m_heap->Push(m_id);
    return m_heap->Ctx();
  }
  template <typename F>
  BOOL Test(F f) {
    duk_context* ctx = Push();
    bool b = f(ctx);
    duk_pop(ctx);
    return b ? TRUE : FALSE;
  }

  std::shared_ptr<OxHeap> m_heap;
  int m_id;
};

class CJsContext : public lx::com::TComObject<CJsContext, IOxzJsContext> {
 public:
  explicit CJsContext(std::shared_ptr<OxHeap> heap) : m_heap(std::move(heap)) {}
  ~CJsContext() override = default;

  STDMETHODIMP_(BOOL) IsUsable() override { return m_heap->IsOpen() ? TRUE : FALSE; }
  STDMETHODIMP NewArray(IOxzJsValue** ppValue) override {
    return Make(ppValue, [](duk_context* c) { duk_push_array(c); });
  }
  STDMETHODIMP NewObject(IOxzJsValue** ppValue) override {
    return Make(ppValue, [](duk_context* c) { duk_push_object(c); });
  }
  STDMETHODIMP NewString(const char* pszUtf8, IOxzJsValue** ppValue) override {
    return Make(ppValue, [pszUtf8](duk_context* c) { duk_push_string(c, pszUtf8 ? pszUtf8 : ""); });
  }
  STDMETHODIMP NewBool(BOOL bValue, IOxzJsValue** ppValue) override {
    return Make(ppValue, [bValue](duk_context* c) { duk_push_boolean(c, bValue ? 1 : 0); });
  }
  STDMETHODIMP NewInt(int nValue, IOxzJsValue** ppValue) override {
    return Make(ppValue, [nValue](duk_context* c) { duk_push_int(c, nValue); });
  }

 private:
  template <typename F>
  HRESULT Make(IOxzJsValue** ppValue, F push) {
    if (!ppValue) return E_POINTER;
    *ppValue = nullptr;
    if (!m_heap->IsOpen()) return E_FAIL;
    push(m_heap->Ctx());
    *ppValue = CJsValue::TakeTop(m_heap);
    return S_OK;
  }

  std::shared_ptr<OxHeap> m_heap;
};

duk_ret_t NativeFunctionFinalizer(duk_context* ctx) {
  duk_get_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("fn"));
  auto* fn = static_cast<IV8Function*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  if (fn) {
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("fn"));
    fn->Release();
  }
  return 0;
}

duk_ret_t NativeFunctionTrampoline(duk_context* ctx) {
  duk_idx_t nArgs = duk_get_top(ctx);
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("fn"));
  auto* fn = static_cast<IV8Function*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  OxHeap* raw = OxHeap::FromContext(ctx);
  if (!fn || !raw) return 0;
  std::shared_ptr<OxHeap> heap = raw->shared_from_this();
  CComPtr<IV8Function> spFn(fn);  // the call may drop the page's last hold on it
  duk_push_array(ctx);
  for (duk_idx_t i = 0; i < nArgs; ++i) {
    duk_dup(ctx, i);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
  }
  CComPtr<IOxzJsValue> spArgs;
  spArgs.Attach(CJsValue::TakeTop(heap));
  CComPtr<IOxzJsContext> spContext;
  spContext.Attach(CJsContext::CreateInstance(heap));
  CComPtr<IOxzJsValue> spResult;
  spResult.Attach(spFn->Invoke(spContext, spArgs));
  if (!spResult) return 0;
  CJsValue::PushValue(ctx, spResult);
  return 1;
}

STDMETHODIMP CJsValue::SetFunction(const char* pszName, IV8Function* pFunction) {
  if (!pszName || !pFunction) return E_INVALIDARG;
  duk_context* ctx = Push();
  HRESULT hr = E_FAIL;
  if (duk_is_object(ctx, -1)) {
    duk_push_c_function(ctx, NativeFunctionTrampoline, DUK_VARARGS);
    pFunction->AddRef();
    duk_push_pointer(ctx, pFunction);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("fn"));
    duk_push_c_function(ctx, NativeFunctionFinalizer, 1);
    duk_set_finalizer(ctx, -2);
    duk_put_prop_string(ctx, -2, pszName);
    hr = S_OK;
  }
  duk_pop(ctx);
  return hr;
}

class CPageHost : public lx::com::TComObject<CPageHost, IOxzPageHost> {
 public:
  CPageHost(std::shared_ptr<OxHeap> heap, IPwElement* pContainer) : m_heap(std::move(heap)), m_spContainer(pContainer) {}
  // The page ends with its host; values still held stay readable.
  ~CPageHost() override { m_heap->Close(); }

  STDMETHODIMP CallFunction(const char* pszName, IOxzJsValue** ppArgs, int nArgs, IOxzJsValue** ppResult) override {
    if (ppResult) *ppResult = nullptr;
    if (!pszName || nArgs < 0 || (nArgs > 0 && !ppArgs)) return E_INVALIDARG;
    if (!m_heap->IsOpen()) return E_FAIL;
    std::shared_ptr<OxHeap> heap = m_heap;  // the page may release its host from inside the call
    duk_context* ctx = heap->Ctx();
    duk_get_global_string(ctx, pszName);
    if (!duk_is_function(ctx, -1)) {
      duk_pop(ctx);
      return S_FALSE;
    }
    for (int i = 0; i < nArgs; ++i) CJsValue::PushValue(ctx, ppArgs[i]);
    if (duk_pcall(ctx, nArgs) != DUK_EXEC_SUCCESS) {
      duk_pop(ctx);
      return E_FAIL;
    }
    if (ppResult) {
      *ppResult = CJsValue::TakeTop(heap);
    } else {
      duk_pop(ctx);
    }
    return S_OK;
  }

  STDMETHODIMP RegisterJsInterface(IOxzJSHandlerProtocol* pProtocol, const char* pszName) override {
    if (!pProtocol || !pszName || !*pszName) return E_INVALIDARG;
    if (!m_heap->IsOpen()) return E_FAIL;
    duk_context* ctx = m_heap->Ctx();
    duk_push_object(ctx);
    duk_dup(ctx, -1);
    duk_put_global_string(ctx, pszName);
    CComPtr<IOxzJsValue> spInterface;
    spInterface.Attach(CJsValue::TakeTop(m_heap));
    CComPtr<IOxzJSHandlerProtocol> spProtocol(pProtocol);
    std::weak_ptr<OxHeap> weakHeap = m_heap;
    lx::plat::UiLoop::Instance().Post([spProtocol, spInterface, weakHeap] {
      auto heap = weakHeap.lock();
      if (heap && heap->IsOpen()) spProtocol->OnRegisterJsInterface(spInterface);
    });
    return S_OK;
  }

  STDMETHODIMP GetContext(IOxzJsContext** ppContext) override {
    if (!ppContext) return E_POINTER;
    *ppContext = nullptr;
    if (!m_heap->IsOpen()) return E_FAIL;
    *ppContext = CJsContext::CreateInstance(m_heap);
    return S_OK;
  }

 private:
  std::shared_ptr<OxHeap> m_heap;
  CComPtr<IPwElement> m_spContainer;
};

// "ox://a/b" gives "a/b.js"; only plain names separated by "/".
bool PageFileOf(const std::string& url, std::string& file) {
  if (url.rfind(kUrlScheme, 0) != 0) return false;
  std::string path = url.substr(std::strlen(kUrlScheme));
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::string part;
  std::istringstream parts(path);
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.';
      if (!ok) return false;
    }
  }
  file = path + ".js";
  return true;
}

void RunLoad(const std::string& dir, const std::string& url, CComPtr<IPwElement> spContainer,
             CComPtr<IOxLoadPageCallback> spCallback) {
  std::string file;
  if (!PageFileOf(url, file)) {
    spCallback->OnPageLoaded(nullptr, url.c_str(), dir.c_str(), "bad page address", OxLoad_BadAddress);
    return;
  }
  std::string source;
  if (!lx::ReadFileBytes(dir + "/" + file, source)) {
    spCallback->OnPageLoaded(nullptr, url.c_str(), dir.c_str(), "page not found", OxLoad_NotFound);
    return;
  }
  auto heap = std::make_shared<OxHeap>();
  duk_context* ctx = heap->Ctx();
  duk_push_string(ctx, file.c_str());
  if (duk_pcompile_lstring_filename(ctx, 0, source.data(), source.size()) != 0 || duk_pcall(ctx, 0) != 0) {
    std::string error = duk_safe_to_string(ctx, -1);
    duk_pop(ctx);
    heap->Close();
    spCallback->OnPageLoaded(nullptr, url.c_str(), dir.c_str(), error.c_str(), OxLoad_ScriptError);
    return;
  }
  duk_pop(ctx);
  {
    std::lock_guard<std::mutex> guard(g_pagesLock);
    std::erase_if(g_pages, [](const std::weak_ptr<OxHeap>& w) { return w.expired(); });
    g_pages.push_back(heap);
  }
  CComPtr<IOxzPageHost> spHost;
  spHost.Attach(CPageHost::CreateInstance(heap, spContainer));
  spCallback->OnPageLoaded(spHost, url.c_str(), dir.c_str(), "", OxLoad_Ok);
}

class COxzOrbix : public lx::com::TComObject<COxzOrbix, IOxzOrbix> {
 public:
  ~COxzOrbix() override = default;

  STDMETHODIMP LoadPage(const char* pszDir, const char* pszUrl, int nMode, IPwElement* pContainer, int nReserved,
                        IOxLoadPageCallback* pCallback) override {
    if (!pszDir || !pszUrl || !pCallback) return E_POINTER;
    std::string dir(pszDir), url(pszUrl);
    CComPtr<IPwElement> spContainer(pContainer);
    CComPtr<IOxLoadPageCallback> spCallback(pCallback);
    lx::plat::UiLoop::Instance().Post([dir, url, spContainer, spCallback] { RunLoad(dir, url, spContainer, spCallback); });
    return S_OK;
  }
};

// A result without a JSON form (undefined, a function) encodes as "null".
duk_ret_t EncodeTop(duk_context* ctx, void*) {
  if (!duk_is_undefined(ctx, -1)) duk_json_encode(ctx, -1);
  if (!duk_is_string(ctx, -1)) {
    duk_pop(ctx);
    duk_push_string(ctx, "null");
  }
  return 1;
}

const bool g_registered = (lx::plat::RegisterOxzOrbix(), true);

}  // namespace

char* OxAllocUtf8String(const char* pszText) {
  if (!pszText) pszText = "";
  std::size_t n = std::strlen(pszText);
  char* p = new char[n + 1];
  std::memcpy(p, pszText, n + 1);
  return p;
}

void OxFreeUtf8String(char* pszText) { delete[] pszText; }

namespace lx::plat {

void RegisterOxzOrbix() {
  lx::com::ClassRegistry::Instance().Register(kOxBaseModuleName, CLSID_OxzOrbix, []() -> IUnknown* {
    return static_cast<IOxzOrbix*>(COxzOrbix::CreateInstance());
  });
}

std::string OxRunScript(const std::string& strScript) {
  auto heap = LastOpenPage();
  if (!heap) return {};
  duk_context* ctx = heap->Ctx();
  if (duk_peval_lstring(ctx, strScript.data(), strScript.size()) != 0) {
    duk_pop(ctx);
    return {};
  }
  std::string result;
  if (duk_safe_call(ctx, EncodeTop, nullptr, 1, 1) == DUK_EXEC_SUCCESS) result = duk_get_string(ctx, -1);
  duk_pop(ctx);
  return result;
}

std::size_t OxOpenPageCount() {
  std::lock_guard<std::mutex> guard(g_pagesLock);
  std::size_t n = 0;
  for (auto& w : g_pages) {
    auto heap = w.lock();
    if (heap && heap->IsOpen()) ++n;
  }
  return n;
}

}  // namespace lx::plat
