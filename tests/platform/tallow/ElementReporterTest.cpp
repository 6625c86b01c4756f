// The host's element reporter published under this process's mapping name:
// publishing again after a reset gives the mapping it held before back.
#include <gtest/gtest.h>

#include <cstring>

#include "basalt/PlatformResets.h"
#include "com/WinFormat.h"
#include "tallow/ElementReporter.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/FileMapping.h"

namespace {

class ElementReporterTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The instance the mapping of this process's name holds (null when none).
  static SharedReportInstance* PublishedInstance() {
    const std::wstring name = lx::FormatWin(L"%s_%ld", L"{3E180BF6-4481-45EA-8E17-CEDCB6414907}",
                                            static_cast<long>(GetCurrentProcessId()));
    HANDLE h = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (!h) return nullptr;
    SharedReportInstance* published = nullptr;
    if (void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0)) {
      std::memcpy(&published, view, sizeof(published));
      UnmapViewOfFile(view);
    }
    CloseHandle(h);
    return published;
  }
};

TEST_F(ElementReporterTest, PublishingAgainAfterAResetKeepsOneMapping) {
  // The fixture published the host's instance.
  SharedReportInstance* first = PublishedInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pElementReporter, lx::plat::HostElementReporter());
  const std::size_t once = lx::plat::LiveFileMappings();
  struct Case {
    const char* what;
    void (*reset)();
  };
  const Case cases[] = {
      {"the names forgotten", [] { lx::plat::ResetFileMappingNames(); }},
      {"the whole platform reset", [] { lx::plat::ResetPlatform(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) {
      c.reset();
      EXPECT_EQ(PublishedInstance(), nullptr);
      ASSERT_TRUE(lx::plat::PublishHostElementReporter());
      EXPECT_EQ(lx::plat::LiveFileMappings(), once);
      EXPECT_EQ(PublishedInstance(), first) << "the same instance under the name again";
      EXPECT_TRUE(lx::plat::PublishHostElementReporter()) << "published already";
      EXPECT_EQ(lx::plat::LiveFileMappings(), once);
    }
  }
}

// Another module's instance took the name first: the host's publishing
// fails and leaves no mapping of its own behind.
TEST_F(ElementReporterTest, ANameTakenByAnotherInstanceIsLeftAsItIs) {
  lx::plat::ResetFileMappingNames();
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  const std::size_t once = lx::plat::LiveFileMappings();
  lx::plat::ResetFileMappingNames();
  SharedReportInstance other{nullptr, nullptr, nullptr, nullptr};
  const std::wstring name = lx::FormatWin(L"%s_%ld", L"{3E180BF6-4481-45EA-8E17-CEDCB6414907}",
                                          static_cast<long>(GetCurrentProcessId()));
  HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(void*), name.c_str());
  ASSERT_NE(h, nullptr);
  void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  SharedReportInstance* pOther = &other;
  std::memcpy(view, &pOther, sizeof(pOther));
  EXPECT_FALSE(lx::plat::PublishHostElementReporter());
  EXPECT_EQ(PublishedInstance(), &other);
  // The host's earlier mapping is still held (its name is gone, the host's
  // handle stays until it publishes again), beside the other one.
  EXPECT_EQ(lx::plat::LiveFileMappings(), once + 1);
  UnmapViewOfFile(view);
  CloseHandle(h);
}

}  // namespace
