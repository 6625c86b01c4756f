// Creating an object from a module file, and the folder of a module.
#include "LxAsync/ModuleFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "basalt/testing/TempPath.h"
#include "com/ClassFactory.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"

// Answer gives the tests a value to check, so a successful creation is judged by a working object
// and not by its HRESULT alone.
struct IModuleProbe : IUnknown {
  virtual int Answer() = 0;
};
LX_DECLARE_IID(IModuleProbe, "{C3A0E3B5-6F3E-4B0A-9D7E-1A2B3C4D5E61}");

namespace {
inline constexpr CLSID CLSID_ModuleProbe = lx::com::MakeGuid("{C3A0E3B5-6F3E-4B0A-9D7E-1A2B3C4D5E62}");
inline constexpr CLSID CLSID_NullFactory = lx::com::MakeGuid("{C3A0E3B5-6F3E-4B0A-9D7E-1A2B3C4D5E63}");
// ProbeGetClassObject matches this id to nothing, so asking for it takes the
// CLASS_E_CLASSNOTAVAILABLE path.
inline constexpr CLSID CLSID_NotInModule = lx::com::MakeGuid("{C3A0E3B5-6F3E-4B0A-9D7E-1A2B3C4D5E64}");

class CModuleProbe : public lx::com::TComObject<CModuleProbe, IModuleProbe> {
 public:
  int Answer() override { return 42; }
};

class CModuleProbeFactory : public lx::com::TComObject<CModuleProbeFactory, IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override {
    if (pOuter) return E_INVALIDARG;
    CComPtr<CModuleProbe> sp;
    // Attach takes over the new object's reference without adding one. QueryInterface then adds
    // the caller's, and sp drops the first on return, so a refused interface leaves no probe
    // behind.
    sp.Attach(CModuleProbe::CreateInstance());
    return sp->QueryInterface(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

// Tells a creation that stopped before the module's export (0) from one that reached it (1).
int g_nGetClassObjectCalls = 0;

HRESULT ProbeGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  // Counted ahead of the checks, so a refused class still counts as one call.
  ++g_nGetClassObjectCalls;
  *ppv = nullptr;
  // Success with a null object: a caller that tested only the HRESULT would go on to use a null
  // factory.
  if (clsid == CLSID_NullFactory) return S_OK;
  if (clsid != CLSID_ModuleProbe) return CLASS_E_CLASSNOTAVAILABLE;
  CComPtr<IClassFactory> sp;
  // The factory's own three-argument CreateInstance hides the static one it inherits, so the base
  // template is named to reach it.
  sp.Attach(lx::com::TComObject<CModuleProbeFactory, IClassFactory>::CreateInstance());
  return sp->QueryInterface(riid, ppv);
}

// Sets up two fake modules, each needing both a registered export and a file on disk, plus a
// folder named like a module and a second folder elsewhere.
class ModuleFileTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    g_nGetClassObjectCalls = 0;
    // The process id keeps test processes running at the same time from touching each other's
    // files in the shared program folder.
    const std::string pid = std::to_string(::getpid());
    m_module = "LxProbe" + pid + ".dll";
    m_bare = "LxBare" + pid + ".dll";
    m_folderName = "LxFolder" + pid + ".dll";
    m_ownFolder = lx::WideToUtf8(GetModuleFolder(nullptr));
    lx::plat::RegisterModuleExport(lx::Utf8ToWide(m_module), "DllGetClassObject",
                                   reinterpret_cast<FARPROC>(&ProbeGetClassObject));
    // Registered under another export name, so a lookup of DllGetClassObject in this module finds
    // nothing and the counter stays at 0.
    lx::plat::RegisterModuleExport(lx::Utf8ToWide(m_bare), "SomethingElse", reinterpret_cast<FARPROC>(&ProbeGetClassObject));
    Touch(m_ownFolder + m_module);
    Touch(m_ownFolder + m_bare);
    // A directory under a module's name shows that the path merely existing is not enough.
    std::filesystem::create_directory(m_ownFolder + m_folderName);
    m_elsewhere = lx::testing::UniqueTempPath("mods");
    std::filesystem::create_directories(m_elsewhere);
  }
  void TearDown() override {
    std::filesystem::remove(m_ownFolder + m_module);
    std::filesystem::remove(m_ownFolder + m_bare);
    std::filesystem::remove(m_ownFolder + m_folderName);
    // Removed with its contents, since a test may have put a copy of the module there.
    std::filesystem::remove_all(m_elsewhere);
    PlatformFixture::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  static void Touch(const std::string& path) { std::ofstream(path) << "module"; }

  HRESULT Create(const std::string& file, REFCLSID clsid, void** ppv, REFIID iid = __uuidof(IModuleProbe)) {
    const std::wstring w = lx::Utf8ToWide(file);
    return CreateObjectFromModuleFile(w.c_str(), clsid, nullptr, CLSCTX_ALL, iid, ppv, nullptr);
  }

  std::string m_module, m_bare, m_folderName, m_ownFolder, m_elsewhere;
};

TEST_F(ModuleFileTest, OwnFolderIsTheFolderOfThisProgramsImage) {
  const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
  // Keeps everything up to and including the last slash: "/a/b/prog" gives "/a/b/". The fixture
  // relies on that slash when it appends file names directly.
  EXPECT_EQ(m_ownFolder, exe.substr(0, exe.rfind('/') + 1));
  EXPECT_EQ(m_ownFolder.back(), '/');
  // A module whose name holds no folder has none.
  HMODULE h = LoadLibraryW(lx::Utf8ToWide(m_module).c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetModuleFolder(h), L"");
}

TEST_F(ModuleFileTest, CreationByBareNamePathAndFolder) {
  struct Case {
    const char* name;
    std::string file;
    GUID clsid;
    bool bNullOut;
    HRESULT hr;
    int nClassObjectCalls;
  };
  // Only the probe module is copied here. The bare one exists just in the own folder, so its case
  // by path would get past the file check only by falling back there.
  Touch(m_elsewhere + "/" + m_module);
  const Case cases[] = {
      {"bare name: the plug-in's own folder", m_module, CLSID_ModuleProbe, false, S_OK, 1},
      {"a path is used unchanged", m_elsewhere + "/" + m_module, CLSID_ModuleProbe, false, S_OK, 1},
      {"a path without the file, though the own folder has it", m_elsewhere + "/" + m_bare, CLSID_ModuleProbe, false,
       E_FAIL, 0},
      {"a backslash makes a path too", "sub\\" + m_module, CLSID_ModuleProbe, false, E_FAIL, 0},
      {"a folder by bare name", m_folderName, CLSID_ModuleProbe, false, E_FAIL, 0},
      {"a folder by path", m_elsewhere, CLSID_ModuleProbe, false, E_FAIL, 0},
      {"an empty name: the own folder", "", CLSID_ModuleProbe, false, E_FAIL, 0},
      {"an empty name with a null out pointer: still the folder", "", CLSID_ModuleProbe, true, E_FAIL, 0},
      {"a missing file", "LxNoSuchModule.dll", CLSID_ModuleProbe, false, E_FAIL, 0},
      {"a null out pointer", m_module, CLSID_ModuleProbe, true, E_INVALIDARG, 0},
      {"a module without the class-object export", m_bare, CLSID_ModuleProbe, false, E_FAIL, 0},
      {"a class the module does not have", m_module, CLSID_NotInModule, false, CLASS_E_CLASSNOTAVAILABLE, 1},
      {"a class object answering success without an object", m_module, CLSID_NullFactory, false, E_FAIL, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_nGetClassObjectCalls = 0;
    // A non-null marker, so a cleared pointer can be told from an untouched one.
    void* pv = reinterpret_cast<void*>(0x1);
    const HRESULT hr = Create(c.file, c.clsid, c.bNullOut ? nullptr : &pv);
    EXPECT_EQ(hr, c.hr);
    EXPECT_EQ(g_nGetClassObjectCalls, c.nClassObjectCalls);
    if (c.bNullOut) continue;
    if (SUCCEEDED(hr)) {
      ASSERT_NE(pv, nullptr);
      CComPtr<IModuleProbe> sp;
      // Takes over the reference the creation handed out, releasing it at the end of the case.
      sp.Attach(static_cast<IModuleProbe*>(pv));
      EXPECT_EQ(sp->Answer(), 42);
    } else if (c.nClassObjectCalls > 0) {
      // Once the file is there, the out pointer is cleared before loading.
      EXPECT_EQ(pv, nullptr);
    } else {
      // The export was not reached, so the pointer may be cleared or untouched, but must hold
      // nothing else.
      EXPECT_TRUE(pv == nullptr || pv == reinterpret_cast<void*>(0x1));
    }
  }
  EXPECT_EQ(CreateObjectFromModuleFile(nullptr, CLSID_ModuleProbe, nullptr, CLSCTX_ALL, __uuidof(IModuleProbe),
                                       nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(ModuleFileTest, AbsentModuleAndMissingInterface) {
  void* pv = nullptr;
  // The file is still on disk; the platform's switch alone makes the module absent, and it is
  // turned back before the next creation.
  lx::plat::SetModuleFileAbsent(lx::Utf8ToWide(m_module), true);
  EXPECT_EQ(Create(m_module, CLSID_ModuleProbe, &pv), E_FAIL);
  lx::plat::SetModuleFileAbsent(lx::Utf8ToWide(m_module), false);
  // The factory makes a probe, which then refuses IClassFactory; that result comes back as it is,
  // not folded into E_FAIL.
  EXPECT_EQ(Create(m_module, CLSID_ModuleProbe, &pv, __uuidof(IClassFactory)), E_NOINTERFACE);
  EXPECT_EQ(pv, nullptr);
  // The module stays loaded after a creation.
  ASSERT_EQ(Create(m_module, CLSID_ModuleProbe, &pv), S_OK);
  static_cast<IUnknown*>(pv)->Release();
  EXPECT_NE(GetModuleHandleW(lx::Utf8ToWide(m_module).c_str()), nullptr);
  EXPECT_GE(lx::plat::ModuleLoadCount(lx::Utf8ToWide(m_module)), 1);
}

}  // namespace
