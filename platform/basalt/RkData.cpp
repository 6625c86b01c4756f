/*
 * Implements the in-memory records and arrays that the factories at the end hand out. A record
 * keeps two ordered lists, keyed values and named child records; an array keeps one list of
 * values. Writes wrap their argument in a Value and go through Put or Push, and typed reads go
 * through the shared Read helpers, which answer S_FALSE and the default on a miss. Parents own
 * children by counted reference and children point back with a plain pointer, so each change of
 * place must update both sides under DataLock. Tests can queue creation failures, which the
 * factories use up.
 */
#include "basalt/RkData.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/testing/RecordFailures.h"
#include "com/ComPtr.h"

namespace {

// One lock for every record and array: parent links cross objects, and a
// record dies under it, so a parent read through a child is never half gone.
std::recursive_mutex& DataLock() {
  // Recursive because locked methods call each other (GetData, GetChild, InsertChild) and because
  // dropping a child inside one of them enters that child's Release and destructor, which lock
  // again.
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

// Counts records and arrays together.
std::atomic<long> g_liveData{0};
// Raised before use, so the first id is 1, 0 is never handed out, and an id is not reused when its
// record dies.
std::atomic<ULONGLONG> g_lastNodeId{0};

// A counted reference that containers may move freely.
template <typename T>
class Held {
 public:
  Held() = default;
  // Adds a reference of its own and does not take over the caller's. It is implicit, so a plain
  // pointer can be assigned straight to a Held field or slot.
  Held(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  Held(const Held& o) : Held(o.m_p) {}
  // Leaves the source null, so its destructor releases nothing; DetachAt relies on this when it
  // empties a slot before erasing it.
  Held(Held&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  // Taking the argument by value covers copy and move alike. After the swap the old pointer sits
  // in the parameter and is released when that dies, so self-assignment is harmless too.
  Held& operator=(Held o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~Held() {
    if (m_p) m_p->Release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  operator T*() const { return m_p; }

 private:
  T* m_p = nullptr;
};

// Passes the length, so text with embedded nulls is copied whole. The caller owns the result and
// frees it with SysFreeString.
BSTR AllocText(const std::wstring& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

// The type says which field counts; the others keep their defaults. Arrays use arr, while
// interface pointers and records stored in an array share unk and are told apart by type alone.
struct Value {
  int type = RkValue_None;
  bool b = false;
  int i = 0;
  LONGLONG ll = 0;
  double d = 0.0;
  std::wstring s;
  Held<IRkArray> arr;
  Held<IUnknown> unk;
};

// A value of one kind in the field that kind keeps.
template <typename Field, typename T>
Value MakeValue(int type, Field Value::*field, T v) {
  Value x;
  x.type = type;
  // For arr and unk this assignment builds a Held, which is where the container's own reference is
  // taken.
  x.*field = v;
  return x;
}

// Null is stored as an empty string, so a later read finds a value and answers S_OK with empty
// text, not the caller's default.
Value MakeString(LPCWSTR v) { return MakeValue(RkValue_String, &Value::s, v ? v : L""); }

// Typed reads shared by records and arrays; a null value means "missing".
HRESULT ReadString(const Value* v, BSTR* out, LPCWSTR def) {
  if (!out) return E_POINTER;
  // Only a stored string matches: a number is not turned into text. With no match and a null
  // default the output is a null BSTR.
  if (v && v->type == RkValue_String) {
    *out = AllocText(v->s);
    return S_OK;
  }
  *out = def ? SysAllocString(def) : nullptr;
  return S_FALSE;
}
HRESULT ReadInt(const Value* v, int* out, int def) {
  if (!out) return E_POINTER;
  // Exact type only, so nothing is narrowed: a 5 stored with SetInt64 and read with GetInt gives
  // the default and S_FALSE.
  if (v && v->type == RkValue_Int) {
    *out = v->i;
    return S_OK;
  }
  *out = def;
  return S_FALSE;
}
HRESULT ReadInt64(const Value* v, LONGLONG* out, LONGLONG def) {
  if (!out) return E_POINTER;
  // Widening is allowed here: a 5 stored with SetInt reads back as 5 with S_OK.
  if (v && (v->type == RkValue_Int64 || v->type == RkValue_Int)) {
    *out = v->type == RkValue_Int64 ? v->ll : v->i;
    return S_OK;
  }
  *out = def;
  return S_FALSE;
}
HRESULT ReadDouble(const Value* v, double* out, double def) {
  if (!out) return E_POINTER;
  // Either integer kind is accepted as well. A 64-bit value beyond 2^53 may be rounded to the
  // nearest double.
  if (v && (v->type == RkValue_Double || v->type == RkValue_Int || v->type == RkValue_Int64)) {
    *out = v->type == RkValue_Double ? v->d : v->type == RkValue_Int ? v->i : static_cast<double>(v->ll);
    return S_OK;
  }
  *out = def;
  return S_FALSE;
}
HRESULT ReadBool(const Value* v, BOOL* out, BOOL def) {
  if (!out) return E_POINTER;
  if (v && v->type == RkValue_Bool) {
    *out = v->b ? TRUE : FALSE;
    return S_OK;
  }
  *out = def;
  return S_FALSE;
}
HRESULT ReadArray(const Value* v, IRkArray** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // On success the caller gets a reference of its own to the stored array itself, not a copy, so
  // changes made through it show up in the container.
  if (v && v->type == RkValue_Array && v->arr) {
    *out = v->arr;
    (*out)->AddRef();
    return S_OK;
  }
  return S_FALSE;
}

// A read with a null key answers the default but reports the bad key.
HRESULT KeyResult(LPCWSTR key, HRESULT hr) { return (key || FAILED(hr)) ? hr : E_INVALIDARG; }


// Values and children are separate lists, so one name can stand in both. Lookups are linear,
// case-sensitive and stop at the first match, and the order of insertion is what the index-based
// methods expose. Helpers in the private part expect DataLock to be held, except Put and
// RemoveValue, which take it themselves.
class CRkData : public lx::com::TComObject<CRkData, IRkData> {
 public:
  CRkData() { ++g_liveData; }
  ~CRkData() override {
    std::lock_guard g(DataLock());
    // A child may outlive this record if someone else holds it. Without this its parent pointer
    // would dangle and GetParent would hand out a dead object.
    for (auto& c : m_children) c->m_parent = nullptr;
    m_children.clear();
    m_values.clear();
    --g_liveData;
  }

  ULONG Release() override {
    // Taken before the count drops, so another thread in GetParent cannot add a reference to a
    // parent whose last one is just going. The lock is a global, not a member, so the guard can
    // still unlock after the object has deleted itself.
    std::lock_guard g(DataLock());
    return TComObject::Release();
  }

  STDMETHODIMP GetName(BSTR* pName) override {
    if (!pName) return E_POINTER;
    std::lock_guard g(DataLock());
    *pName = AllocText(m_name);
    return S_OK;
  }
  STDMETHODIMP SetName(LPCWSTR pszName) override {
    std::lock_guard g(DataLock());
    // Siblings are not checked for the same name; if two match, lookups by key find the one
    // earlier in the list.
    m_name = pszName ? pszName : L"";
    return S_OK;
  }
  STDMETHODIMP GetParent(IRkData** ppParent) override {
    if (!ppParent) return E_POINTER;
    std::lock_guard g(DataLock());
    *ppParent = m_parent;
    if (!m_parent) return S_FALSE;
    // The reference is added while the lock still keeps the parent from dying.
    m_parent->AddRef();
    return S_OK;
  }
  STDMETHODIMP_(int) GetIndex() override {
    std::lock_guard g(DataLock());
    return m_parent ? m_parent->IndexOf(this) : -1;
  }
  STDMETHODIMP_(ULONGLONG) GetNodeId() override { return m_nNodeId; }
  STDMETHODIMP Prepare() override {
    // Does no work beyond counting, so that RkPrepareCount can tell how often it was called.
    ++m_nPrepared;
    return S_OK;
  }
  int PrepareCount() const { return m_nPrepared.load(); }

  STDMETHODIMP_(BOOL) HasKey(LPCWSTR pszKey) override {
    if (!pszKey) return FALSE;
    std::lock_guard g(DataLock());
    return (FindValue(pszKey) || FindChild(pszKey) >= 0) ? TRUE : FALSE;
  }
  STDMETHODIMP_(int) GetValueType(LPCWSTR pszKey) override {
    if (!pszKey) return RkValue_None;
    std::lock_guard g(DataLock());
    // A value hides a child of the same name, here as in RemoveKey.
    if (const Value* v = FindValue(pszKey)) return v->type;
    return FindChild(pszKey) >= 0 ? RkValue_Data : RkValue_None;
  }
  STDMETHODIMP RemoveKey(LPCWSTR pszKey) override {
    if (!pszKey) return E_INVALIDARG;
    std::lock_guard g(DataLock());
    // Values go first and one call removes one thing: if both a value and a child are named "a",
    // the first call drops the value, the second the child, and the third answers S_FALSE.
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](auto& kv) { return kv.first == pszKey; });
    if (it != m_values.end()) {
      // Moved out before the erase, so whatever its release sets off finds the list already whole
      // and without the key.
      Value dropped = std::move(it->second);
      m_values.erase(it);
      return S_OK;
    }
    int idx = FindChild(pszKey);
    if (idx < 0) return S_FALSE;
    DetachAt(idx);
    return S_OK;
  }
  STDMETHODIMP_(int) GetKeyCount() override {
    std::lock_guard g(DataLock());
    // Children are not counted, nor do GetKeyAt and GetKeyList show them.
    return static_cast<int>(m_values.size());
  }
  STDMETHODIMP GetKeyAt(int nIndex, BSTR* pKey) override {
    if (!pKey) return E_POINTER;
    std::lock_guard g(DataLock());
    *pKey = nullptr;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_values.size())) return E_INVALIDARG;
    *pKey = AllocText(m_values[static_cast<std::size_t>(nIndex)].first);
    return S_OK;
  }
  STDMETHODIMP GetKeyList(BSTR* pKeys) override {
    if (!pKeys) return E_POINTER;
    std::lock_guard g(DataLock());
    std::wstring text;
    // Each key is followed by a semicolon, the last one too: keys a and b give "a;b;", and a
    // record without values gives an empty text.
    for (auto& kv : m_values) text += kv.first + L";";
    *pKeys = AllocText(text);
    return S_OK;
  }
  STDMETHODIMP Clear() override {
    std::lock_guard g(DataLock());
    std::vector<std::pair<std::wstring, Value>> values;
    // The list is emptied before any value is released, so code run by a release sees no
    // half-cleared record. Children then go from the back, which spares shifting the rest. Name
    // and parent stay as they are.
    values.swap(m_values);
    while (!m_children.empty()) DetachAt(static_cast<int>(m_children.size()) - 1);
    return S_OK;
  }

  STDMETHODIMP GetString(LPCWSTR k, BSTR* p, LPCWSTR def) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadString(k ? FindValue(k) : nullptr, p, def));
  }
  STDMETHODIMP SetString(LPCWSTR k, LPCWSTR v) override { return Put(k, MakeString(v)); }
  STDMETHODIMP GetInt(LPCWSTR k, int* p, int def) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadInt(k ? FindValue(k) : nullptr, p, def));
  }
  STDMETHODIMP SetInt(LPCWSTR k, int v) override {
    return Put(k, MakeValue(RkValue_Int, &Value::i, v));
  }
  STDMETHODIMP GetInt64(LPCWSTR k, LONGLONG* p, LONGLONG def) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadInt64(k ? FindValue(k) : nullptr, p, def));
  }
  STDMETHODIMP SetInt64(LPCWSTR k, LONGLONG v) override {
    return Put(k, MakeValue(RkValue_Int64, &Value::ll, v));
  }
  STDMETHODIMP GetDouble(LPCWSTR k, double* p, double def) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadDouble(k ? FindValue(k) : nullptr, p, def));
  }
  STDMETHODIMP SetDouble(LPCWSTR k, double v) override {
    return Put(k, MakeValue(RkValue_Double, &Value::d, v));
  }
  STDMETHODIMP GetBool(LPCWSTR k, BOOL* p, BOOL def) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadBool(k ? FindValue(k) : nullptr, p, def));
  }
  STDMETHODIMP SetBool(LPCWSTR k, BOOL v) override {
    // Any nonzero BOOL becomes true, so a stored 2 reads back as TRUE, which is 1.
    return Put(k, MakeValue(RkValue_Bool, &Value::b, v != FALSE));
  }
  STDMETHODIMP GetArray(LPCWSTR k, IRkArray** pp) override {
    std::lock_guard g(DataLock());
    return KeyResult(k, ReadArray(k ? FindValue(k) : nullptr, pp));
  }
  STDMETHODIMP SetArray(LPCWSTR k, IRkArray* a) override {
    if (!k) return E_INVALIDARG;
    // Null means remove: the value under the key goes whatever its type, and S_FALSE says there
    // was none. A child of that name stays.
    if (!a) return RemoveValue(k);
    return Put(k, MakeValue(RkValue_Array, &Value::arr, a));
  }
  STDMETHODIMP GetInterface(LPCWSTR k, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!k) return E_INVALIDARG;
    CComPtr<IUnknown> unk;
    {
      std::lock_guard g(DataLock());
      const Value* v = FindValue(k);
      if (!v || v->type != RkValue_Unknown) return S_FALSE;
      // The extra reference keeps the object alive once the lock is gone. QueryInterface is then
      // called unlocked, because it runs the stored object's own code.
      unk = v->unk.get();
    }
    return unk ? unk->QueryInterface(riid, ppv) : S_FALSE;
  }
  STDMETHODIMP SetInterface(LPCWSTR k, REFIID riid, IUnknown* pUnk) override {
    if (!k) return E_INVALIDARG;
    if (!pUnk) return RemoveValue(k);
    return Put(k, MakeValue(RkValue_Unknown, &Value::unk, pUnk));
  }
  // Never creates: a missing child gives S_FALSE and a null output.
  STDMETHODIMP GetData(LPCWSTR k, IRkData** pp) override { return GetChild(k, FALSE, pp); }
  STDMETHODIMP SetData(LPCWSTR k, IRkData* pData) override {
    if (!k) return E_INVALIDARG;
    std::lock_guard g(DataLock());
    int idx = FindChild(k);
    if (!pData) {
      if (idx < 0) return S_FALSE;
      DetachAt(idx);
      return S_OK;
    }
    CRkData* child = Own(pData);
    // Refuses objects of another implementation, and also this record or one above it. Such a link
    // would close a ring of references that never reach zero, and the walk up the parents would
    // not end.
    if (!child || IsSelfOrAncestor(child)) return E_INVALIDARG;
    // Already in place under this name; going on would detach it and move it to the end.
    if (idx >= 0 && m_children[static_cast<std::size_t>(idx)] == child) return S_OK;
    // The old parent may hold the only counted reference, so leaving it could delete the child
    // before it is placed here.
    CComPtr<CRkData> keep(child);
    child->LeaveParent();
    child->m_name = k;
    // Looked up again because the child may have left this same list. With children a, b, c,
    // setting a under "c" first finds index 2, but once a is out, c stands at 1.
    idx = FindChild(k);
    if (idx >= 0) {
      m_children[static_cast<std::size_t>(idx)]->m_parent = nullptr;
      // The replaced record is released at the end of this block, when the slot already holds the
      // new child. The new one thus takes over the old one's position.
      Held<CRkData> old = std::move(m_children[static_cast<std::size_t>(idx)]);
      m_children[static_cast<std::size_t>(idx)] = child;
    } else {
      m_children.push_back(child);
    }
    child->m_parent = this;
    return S_OK;
  }

  STDMETHODIMP_(int) GetChildCount() override {
    std::lock_guard g(DataLock());
    return static_cast<int>(m_children.size());
  }
  STDMETHODIMP GetChildAt(int nIndex, IRkData** pp) override {
    if (!pp) return E_POINTER;
    std::lock_guard g(DataLock());
    *pp = nullptr;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_children.size())) return E_INVALIDARG;
    *pp = m_children[static_cast<std::size_t>(nIndex)];
    (*pp)->AddRef();
    return S_OK;
  }
  STDMETHODIMP GetChild(LPCWSTR k, BOOL bCreate, IRkData** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!k) return E_INVALIDARG;
    std::lock_guard g(DataLock());
    int idx = FindChild(k);
    if (idx >= 0) {
      *pp = m_children[static_cast<std::size_t>(idx)];
      (*pp)->AddRef();
      return S_OK;
    }
    if (!bCreate) return S_FALSE;
    // Creation on demand appends the new child at the end.
    return InsertChild(k, -1, pp);
  }
  // Inserts without looking for an existing child of that name, so duplicates are possible;
  // GetChild with bCreate is the way to find or create. The output pointer may be null.
  STDMETHODIMP InsertChild(LPCWSTR k, int nIndex, IRkData** pp) override {
    if (pp) *pp = nullptr;
    std::lock_guard g(DataLock());
    CComPtr<CRkData> child;
    // Attach takes over the reference that comes with the new object; Place then adds the
    // parent's, and the output below gets a third.
    child.Attach(CRkData::CreateInstance());
    child->m_name = k ? k : L"";
    Place(child, nIndex);
    if (pp) {
      *pp = child;
      child->AddRef();
    }
    return S_OK;
  }
  STDMETHODIMP AppendChild(IRkData* pChild) override { return MoveChild(pChild, -1); }
  // Works for a child of this record, of another one, or of none. The index counts positions after
  // the child has left its old place: in a, b, c, moving a to 1 gives b, a, c, and to 2 gives b,
  // c, a.
  STDMETHODIMP MoveChild(IRkData* pChild, int nIndex) override {
    std::lock_guard g(DataLock());
    CRkData* child = Own(pChild);
    if (!child || IsSelfOrAncestor(child)) return E_INVALIDARG;
    CComPtr<CRkData> keep(child);
    child->LeaveParent();
    Place(child, nIndex);
    return S_OK;
  }
  STDMETHODIMP RemoveChild(IRkData* pChild) override {
    std::lock_guard g(DataLock());
    CRkData* child = Own(pChild);
    // Only a direct child qualifies; a grandchild or a stranger gives S_FALSE and stays where it
    // is.
    if (!child || child->m_parent != this) return S_FALSE;
    DetachAt(IndexOf(child));
    return S_OK;
  }
  STDMETHODIMP RemoveChildAt(int nIndex) override {
    std::lock_guard g(DataLock());
    if (nIndex < 0 || nIndex >= static_cast<int>(m_children.size())) return E_INVALIDARG;
    DetachAt(nIndex);
    return S_OK;
  }

 private:
  // The tree code reaches into the fields of CRkData, so any other implementation of the interface
  // yields null and is turned down by the callers.
  static CRkData* Own(IRkData* p) { return p ? dynamic_cast<CRkData*>(p) : nullptr; }

  const Value* FindValue(LPCWSTR k) const {
    for (auto& kv : m_values)
      if (kv.first == k) return &kv.second;
    return nullptr;
  }
  int FindChild(LPCWSTR k) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
      if (m_children[i]->m_name == k) return static_cast<int>(i);
    return -1;
  }
  int IndexOf(const CRkData* c) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
      if (m_children[i] == c) return static_cast<int>(i);
    return -1;
  }
  bool IsSelfOrAncestor(const CRkData* c) const {
    // Starts at this record itself, so adding a record to itself is caught along with adding one
    // of its ancestors.
    for (const CRkData* p = this; p; p = p->m_parent)
      if (p == c) return true;
    return false;
  }
  HRESULT Put(LPCWSTR k, Value v) {
    if (!k) return E_INVALIDARG;
    // Declared before the guard and so destroyed after it: the replaced value is released once
    // this guard has let go of the lock.
    Value old;
    std::lock_guard g(DataLock());
    for (auto& kv : m_values)
      if (kv.first == k) {
        old = std::move(kv.second);
        // Replaced in place, so a key keeps its index when its value or type changes.
        kv.second = std::move(v);
        return S_OK;
      }
    m_values.emplace_back(k, std::move(v));
    return S_OK;
  }
  HRESULT RemoveValue(LPCWSTR k) {
    std::lock_guard g(DataLock());
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](auto& kv) { return kv.first == k; });
    if (it == m_values.end()) return S_FALSE;
    Value dropped = std::move(it->second);
    m_values.erase(it);
    return S_OK;
  }
  void Place(CRkData* child, int nIndex) {
    // Negative or too large means append: with three children, -1, 3 and 7 all put the new one
    // last, while 2 puts it before the third. The child must have left its former parent by now,
    // or it would stand in two lists.
    if (nIndex < 0 || nIndex > static_cast<int>(m_children.size())) nIndex = static_cast<int>(m_children.size());
    m_children.insert(m_children.begin() + nIndex, Held<CRkData>(child));
    child->m_parent = this;
  }
  void DetachAt(int idx) {
    // Takes the reference out of the slot so that the child lives until its parent pointer is
    // cleared; it may be deleted when this returns. The index must be valid.
    Held<CRkData> c = std::move(m_children[static_cast<std::size_t>(idx)]);
    m_children.erase(m_children.begin() + idx);
    c->m_parent = nullptr;
  }
  void LeaveParent() {
    if (m_parent) m_parent->DetachAt(m_parent->IndexOf(this));
  }

  const ULONGLONG m_nNodeId = ++g_lastNodeId;
  std::atomic<int> m_nPrepared{0};
  std::wstring m_name;
  // Not counted, since parent and child holding each other would keep both alive for good. The
  // destructor, DetachAt and SetData clear it whenever the link ends.
  CRkData* m_parent = nullptr;
  std::vector<std::pair<std::wstring, Value>> m_values;
  std::vector<Held<CRkData>> m_children;
};

// Follows the record's locking rules. Items have no names or parent links, so the same record can
// stand in several arrays, and adding it to one leaves its place in a tree alone.
class CRkArray : public lx::com::TComObject<CRkArray, IRkArray> {
 public:
  CRkArray() { ++g_liveData; }
  ~CRkArray() override {
    std::lock_guard g(DataLock());
    m_items.clear();
    --g_liveData;
  }
  ULONG Release() override {
    std::lock_guard g(DataLock());
    return TComObject::Release();
  }

  STDMETHODIMP_(int) GetCount() override {
    std::lock_guard g(DataLock());
    return static_cast<int>(m_items.size());
  }
  STDMETHODIMP_(int) GetType(int n) override {
    std::lock_guard g(DataLock());
    const Value* v = At(n);
    return v ? v->type : RkValue_None;
  }
  STDMETHODIMP Clear() override {
    std::lock_guard g(DataLock());
    std::vector<Value> items;
    // As in the record's Clear, the array is already empty when the items are released.
    items.swap(m_items);
    return S_OK;
  }
  STDMETHODIMP RemoveAt(int n) override {
    std::lock_guard g(DataLock());
    // A bad index is an error here, whereas the typed reads treat it as a missing value and answer
    // the default with S_FALSE.
    if (!At(n)) return E_INVALIDARG;
    Value dropped = std::move(m_items[static_cast<std::size_t>(n)]);
    m_items.erase(m_items.begin() + n);
    return S_OK;
  }

  STDMETHODIMP AppendString(LPCWSTR v) override { return Push(MakeString(v)); }
  STDMETHODIMP AppendInt(int v) override {
    return Push(MakeValue(RkValue_Int, &Value::i, v));
  }
  STDMETHODIMP AppendInt64(LONGLONG v) override {
    return Push(MakeValue(RkValue_Int64, &Value::ll, v));
  }
  STDMETHODIMP AppendDouble(double v) override {
    return Push(MakeValue(RkValue_Double, &Value::d, v));
  }
  STDMETHODIMP AppendBool(BOOL v) override {
    return Push(MakeValue(RkValue_Bool, &Value::b, v != FALSE));
  }
  STDMETHODIMP AppendData(IRkData* p) override {
    if (!p) return E_INVALIDARG;
    // Kept as a plain IUnknown under the record type, so unlike SetData this takes any
    // implementation of IRkData.
    return Push(MakeValue(RkValue_Data, &Value::unk, p));
  }
  STDMETHODIMP AppendArray(IRkArray* p) override {
    // An array holding itself would keep its own count above zero and never be freed.
    if (!p || p == static_cast<IRkArray*>(this)) return E_INVALIDARG;
    return Push(MakeValue(RkValue_Array, &Value::arr, p));
  }

  STDMETHODIMP GetString(int n, BSTR* p, LPCWSTR def) override {
    std::lock_guard g(DataLock());
    return ReadString(At(n), p, def);
  }
  STDMETHODIMP GetInt(int n, int* p, int def) override {
    std::lock_guard g(DataLock());
    return ReadInt(At(n), p, def);
  }
  STDMETHODIMP GetInt64(int n, LONGLONG* p, LONGLONG def) override {
    std::lock_guard g(DataLock());
    return ReadInt64(At(n), p, def);
  }
  STDMETHODIMP GetDouble(int n, double* p, double def) override {
    std::lock_guard g(DataLock());
    return ReadDouble(At(n), p, def);
  }
  STDMETHODIMP GetBool(int n, BOOL* p, BOOL def) override {
    std::lock_guard g(DataLock());
    return ReadBool(At(n), p, def);
  }
  STDMETHODIMP GetData(int n, IRkData** pp) override {
    if (!pp) return E_POINTER;
    std::lock_guard g(DataLock());
    *pp = nullptr;
    const Value* v = At(n);
    if (!v || v->type != RkValue_Data) return S_FALSE;
    // Turns the stored IUnknown back into a record interface and gives the caller its own
    // reference.
    return v->unk->QueryInterface(__uuidof(IRkData), reinterpret_cast<void**>(pp));
  }
  STDMETHODIMP GetArray(int n, IRkArray** pp) override {
    std::lock_guard g(DataLock());
    return ReadArray(At(n), pp);
  }

 private:
  const Value* At(int n) const {
    // The pointer is good only while the lock is held and the list unchanged, as a push may move
    // the items.
    return (n >= 0 && n < static_cast<int>(m_items.size())) ? &m_items[static_cast<std::size_t>(n)] : nullptr;
  }
  HRESULT Push(Value v) {
    std::lock_guard g(DataLock());
    m_items.push_back(std::move(v));
    return S_OK;
  }

  std::vector<Value> m_items;
};

// Array and record creations the tests asked to fail: skips left before
// each failure.
std::mutex g_failLock;
std::vector<int>& ArrayFailures() {
  static auto* failures = new std::vector<int>;
  return *failures;
}
std::vector<int>& DataFailures() {
  static auto* failures = new std::vector<int>;
  return *failures;
}

// Only the front entry counts down, so each skip starts after the failure before it. With 1 and 0
// queued, the first creation passes, the second and third fail, and the fourth passes again.
bool TakeFailure(std::vector<int>& failures) {
  std::lock_guard<std::mutex> lock(g_failLock);
  if (failures.empty()) return false;
  if (failures.front() > 0) {
    --failures.front();
    return false;
  }
  failures.erase(failures.begin());
  return true;
}

bool TakeArrayFailure() { return TakeFailure(ArrayFailures()); }
bool TakeDataFailure() { return TakeFailure(DataFailures()); }

// The initialiser exists for its side effect: it registers the clean-up when the module loads, so
// ResetPlatform also drops failures a test left queued.
const bool g_failReset = (lx::plat::AddPlatformReset("basalt array failures", [] { lx::plat::RkResetCreateFailures(); }), true);

}  // namespace

namespace Util::Data {

HRESULT CreateRkData(IRkData** ppData) {
  if (!ppData) return E_POINTER;
  *ppData = nullptr;
  // Only creations through this factory use up a queued failure; InsertChild makes its records
  // directly and is not affected.
  if (TakeDataFailure()) return E_OUTOFMEMORY;
  *ppData = CRkData::CreateInstance();
  return S_OK;
}

HRESULT CreateRkArray(IRkArray** ppArray) {
  if (!ppArray) return E_POINTER;
  *ppArray = nullptr;
  if (TakeArrayFailure()) return E_OUTOFMEMORY;
  *ppArray = CRkArray::CreateInstance();
  return S_OK;
}

}  // namespace Util::Data

namespace lx::plat {
// Includes arrays, and children still held only by their parents.
long LiveRkDataCount() { return g_liveData.load(); }
// The cast is unchecked: the pointer must be a record made by this module. Null answers 0.
int RkPrepareCount(IRkData* pData) { return pData ? static_cast<CRkData*>(pData)->PrepareCount() : 0; }
void RkFailCreateArray(int nSkip) {
  std::lock_guard<std::mutex> lock(g_failLock);
  // The number of creations to let through first: 2 makes the third fail, while 0 or a negative
  // number makes the next one fail, if nothing is queued ahead.
  ArrayFailures().push_back(nSkip < 0 ? 0 : nSkip);
}
void RkFailCreateData(int nSkip) {
  std::lock_guard<std::mutex> lock(g_failLock);
  DataFailures().push_back(nSkip < 0 ? 0 : nSkip);
}
void RkResetCreateFailures() {
  std::lock_guard<std::mutex> lock(g_failLock);
  ArrayFailures().clear();
  DataFailures().clear();
}
}  // namespace lx::plat
