/*
 * Checks that FileCoCreateInstance creates a registered class by module name and class id, and
 * that each failing case in the table returns a failure code and nulls the output pointer. The
 * fixture puts a small probe class into the shared ClassRegistry before the test and takes it out
 * afterwards. The table loop repeats both steps so that each row starts from the same registry.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/FileCoCreateInstance.h"

struct IProbe : IUnknown {
  virtual int Value() = 0;
};
LX_DECLARE_IID(IProbe, "{3F0B5C62-8E1D-4C59-9D0A-2B7E61C4A913}");
struct IOther : IUnknown {};
LX_DECLARE_IID(IOther, "{3F0B5C62-8E1D-4C59-9D0A-2B7E61C4A914}");

namespace {

class CProbe : public lx::com::TComObject<CProbe, IProbe> {
 public:
  int Value() override { return 42; }
};

constexpr GUID kClsid = lx::com::MakeGuid("{3F0B5C62-8E1D-4C59-9D0A-2B7E61C4A915}");

class FileCoCreateInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    lx::com::ClassRegistry::Instance().Register(L"Probe.dll", kClsid, [] { return static_cast<IProbe*>(CProbe::CreateInstance()); });
  }
  void TearDown() override {
    auto& r = lx::com::ClassRegistry::Instance();
    r.Unregister(L"Probe.dll", kClsid);
    r.SetModuleAbsent(L"Probe.dll", false);
    // The absent marks are set apart from the registration, so taking the class out does not stand
    // in for clearing them.
    r.SetClassAbsent(L"Probe.dll", kClsid, false);
  }
};

TEST_F(FileCoCreateInstanceTest, CreatesByModuleAndClassOrYieldsNull) {
  CComPtr<IProbe> probe;
  ASSERT_EQ(FileCoCreateInstance(L"Probe.dll", kClsid, nullptr, 0x17, __uuidof(IProbe), reinterpret_cast<void**>(&probe)),
            S_OK);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->Value(), 42);

  // The first row marks "probe.DLL" absent but asks for "Probe.dll", so it also shows that module
  // names compare without regard to case.
  struct Case {
    const char* what;
    const wchar_t* module;
    GUID clsid;
    GUID iid;
    // When set, the probe created above is passed as the outer object.
    bool outer;
    std::function<void()> arrange;
  } cases[] = {
      {"absent module", L"Probe.dll", kClsid, __uuidof(IProbe), false,
       [] { lx::com::ClassRegistry::Instance().SetModuleAbsent(L"probe.DLL", true); }},
      {"absent class", L"Probe.dll", kClsid, __uuidof(IProbe), false,
       [] { lx::com::ClassRegistry::Instance().SetClassAbsent(L"Probe.dll", kClsid, true); }},
      {"unknown module", L"Nothing.dll", kClsid, __uuidof(IProbe), false, [] {}},
      {"unknown class", L"Probe.dll", __uuidof(IOther), __uuidof(IProbe), false, [] {}},
      {"missing interface", L"Probe.dll", kClsid, __uuidof(IOther), false, [] {}},
      {"outer object", L"Probe.dll", kClsid, __uuidof(IProbe), true, [] {}},
      {"no module name", L"", kClsid, __uuidof(IProbe), false, [] {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks left by the row before would make this one fail for the wrong reason.
    TearDown();
    SetUp();
    c.arrange();
    // A non-null start value means the null check passes only if the call itself wrote the
    // pointer.
    void* out = reinterpret_cast<void*>(1);
    HRESULT hr = FileCoCreateInstance(c.module, c.clsid, c.outer ? probe.p : nullptr, 0x17, c.iid, &out);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(FileCoCreateInstance(L"Probe.dll", kClsid, nullptr, 0x17, __uuidof(IProbe), nullptr), E_POINTER);
}

}  // namespace
