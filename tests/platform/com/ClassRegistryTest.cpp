// The class registry put back as the modules left it when they loaded: what
// a test registered, replaced or marked absent afterwards goes.
#include "com/ClassRegistry.h"

#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/Unknown.h"

struct ITaggedObject : IUnknown {
  virtual int Tag() = 0;
};
LX_DECLARE_IID(ITaggedObject, "{5B0E3C61-7A2D-4F5E-9C1B-2D6A8E4F1A01}");

namespace {

using lx::com::ClassRegistry;

constexpr CLSID kLoadedClass = lx::com::MakeGuid("{5B0E3C61-7A2D-4F5E-9C1B-2D6A8E4F1A02}");
constexpr CLSID kLaterClass = lx::com::MakeGuid("{5B0E3C61-7A2D-4F5E-9C1B-2D6A8E4F1A03}");
constexpr const wchar_t* kModule = L"RegistryLoadTest.dll";

class CTaggedObject : public lx::com::TComObject<CTaggedObject, ITaggedObject> {
 public:
  explicit CTaggedObject(int tag) : m_tag(tag) {}
  int Tag() override { return m_tag; }

 private:
  int m_tag;
};

lx::com::ClassFactory TaggedFactory(int tag) {
  return [tag]() -> IUnknown* { return static_cast<ITaggedObject*>(CTaggedObject::CreateInstance(tag)); };
}

// Registered while the test program loads, as a module registers its classes.
const bool g_registeredAtLoad = (ClassRegistry::Instance().Register(kModule, kLoadedClass, TaggedFactory(1)), true);

// The tag of the object the registry makes, or 0 with the failure.
int CreatedTag(REFCLSID clsid, HRESULT* pHr = nullptr) {
  CComPtr<ITaggedObject> obj;
  const HRESULT hr = ClassRegistry::Instance().Create(kModule, clsid, __uuidof(ITaggedObject),
                                                      reinterpret_cast<void**>(&obj));
  if (pHr) *pHr = hr;
  return obj ? obj->Tag() : 0;
}

TEST(ClassRegistryTest, RestoreLoadedBringsBackWhatTheModulesRegisteredAndDropsTheRest) {
  ASSERT_TRUE(g_registeredAtLoad);
  auto& registry = ClassRegistry::Instance();
  registry.RestoreLoaded();
  ASSERT_EQ(CreatedTag(kLoadedClass), 1);

  struct Case {
    const char* what;
    void (*spoil)();
  };
  const Case cases[] = {
      {"replaced by a double", [] { ClassRegistry::Instance().Register(kModule, kLoadedClass, TaggedFactory(2)); }},
      {"unregistered", [] { ClassRegistry::Instance().Unregister(kModule, kLoadedClass); }},
      {"class absent", [] { ClassRegistry::Instance().SetClassAbsent(kModule, kLoadedClass, true); }},
      {"module absent", [] { ClassRegistry::Instance().SetModuleAbsent(kModule, true); }},
      {"every registration dropped", [] { ClassRegistry::Instance().Reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    EXPECT_NE(CreatedTag(kLoadedClass), 1);
    registry.RestoreLoaded();
    HRESULT hr = E_FAIL;
    EXPECT_EQ(CreatedTag(kLoadedClass, &hr), 1);
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(registry.IsModulePresent(kModule));
  }
}

TEST(ClassRegistryTest, RegistrationsAfterLoadingAndRecordedRequestsDoNotSurviveARestore) {
  auto& registry = ClassRegistry::Instance();
  registry.RestoreLoaded();
  registry.Register(kModule, kLaterClass, TaggedFactory(3));
  EXPECT_EQ(CreatedTag(kLaterClass), 3);
  EXPECT_FALSE(registry.Requests().empty());
  registry.RestoreLoaded();
  EXPECT_TRUE(registry.Requests().empty());
  HRESULT hr = S_OK;
  EXPECT_EQ(CreatedTag(kLaterClass, &hr), 0);
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CreatedTag(kLoadedClass), 1);
}

// A long session makes objects without end; the record of attempts keeps the
// latest ones, in order, and stays as large however many more are made.
TEST(ClassRegistryTest, TheRecordOfRequestsKeepsTheLatestOnly) {
  auto& registry = ClassRegistry::Instance();
  registry.RestoreLoaded();
  // Every 7th attempt asks for a class nobody registered, so the order can be read back.
  std::size_t attempts = 0;
  auto attempt = [&](std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, ++attempts) CreatedTag(attempts % 7 == 6 ? kLaterClass : kLoadedClass);
  };
  attempt(20000);
  const std::size_t kept = registry.Requests().size();
  EXPECT_GT(kept, 100u);
  EXPECT_LT(kept, 20000u);
  attempt(20000);
  const auto requests = registry.Requests();
  ASSERT_EQ(requests.size(), kept);
  // The last kept is the latest attempt; each before it the one before.
  for (std::size_t k = 0; k < requests.size(); ++k) {
    const std::size_t n = attempts - requests.size() + k;
    ASSERT_EQ(requests[k].result, n % 7 == 6 ? REGDB_E_CLASSNOTREG : S_OK) << "request " << k;
    ASSERT_EQ(requests[k].clsid, n % 7 == 6 ? kLaterClass : kLoadedClass) << "request " << k;
  }
  registry.ClearRequests();
  EXPECT_TRUE(registry.Requests().empty());
}

// A host that reads no record of attempts keeps none: making and releasing
// any number of objects leaves the record as it was, and the objects are
// still made. Switched on again, attempts are recorded from then on.
TEST(ClassRegistryTest, AttemptsAreRecordedOnlyWhileRecording) {
  auto& registry = ClassRegistry::Instance();
  registry.RestoreLoaded();
  EXPECT_EQ(CreatedTag(kLoadedClass), 1);
  ASSERT_EQ(registry.Requests().size(), 1u);
  registry.SetRequestRecording(false);
  // Recording is on again for the next tests, whatever fails here.
  struct On {
    ~On() { ClassRegistry::Instance().SetRequestRecording(true); }
  } on;
  EXPECT_TRUE(registry.Requests().empty()) << "switching off forgets the recorded attempts";
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(CreatedTag(kLoadedClass), 1) << "attempt " << i;
    HRESULT hr = S_OK;
    ASSERT_EQ(CreatedTag(kLaterClass, &hr), 0);
    ASSERT_EQ(hr, REGDB_E_CLASSNOTREG);
  }
  EXPECT_TRUE(registry.Requests().empty());
  registry.SetRequestRecording(true);
  CreatedTag(kLaterClass);
  const auto requests = registry.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].clsid, kLaterClass);
  EXPECT_EQ(requests[0].result, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(requests[0].module, kModule);
  registry.RestoreLoaded();
}

}  // namespace
