#pragma once
// What the picture service tests share: the service made by its class id
// over a folder of two pictures ("a.png", "b.png") and a callback of the
// test's own kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "basalt/testing/TempPath.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::testing {

template <typename TCallback>
class PictureServiceFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_dir = UniqueTempPath("lx_pictures");
    std::filesystem::create_directories(m_dir);
    for (const char* name : {"a.png", "b.png"}) std::ofstream(m_dir / name) << "png";
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kDromelModuleName, CLSID_PicDownloadService,
                                                              __uuidof(IPicDownloadService),
                                                              reinterpret_cast<void**>(&m_spService)));
    m_spCallback.Attach(TCallback::CreateInstance());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    PlatformFixture::TearDown();
  }
  std::wstring PathOf(const char* name) const { return lx::Utf8ToWide((m_dir / name).string()); }

  std::filesystem::path m_dir;
  CComPtr<IPicDownloadService> m_spService;
  CComPtr<TCallback> m_spCallback;
};

}  // namespace lx::testing
