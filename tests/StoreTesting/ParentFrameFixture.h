#pragma once
// The platform with the element framework's resources dropped and a parent
// frame of the test's size, for tests that build a layout or a control
// under it; optionally without a style sheet, so that what a tree shows is
// its own values and not the looks behind its style names.
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "pw/Resources.h"
#include "pw/Styles.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::testing {

class ParentFrameFixture : public lx::plat::testing::PlatformFixture {
 protected:
  enum class Styles { kLoaded, kNone };
  explicit ParentFrameFixture(LONG cx = 1280, LONG cy = 800, Styles styles = Styles::kLoaded)
      : m_size{cx, cy}, m_styles(styles) {}

  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::CResources::Instance().Reset();
    if (m_styles == Styles::kNone) {
      ASSERT_TRUE(lx::plat::CStyles::Instance().LoadSheet("<styles/>", nullptr));
    }
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_parent), S_OK);
    m_parent->Create(nullptr, nullptr);
    m_parent->SetSize(m_size.cx, m_size.cy);
  }
  void TearDown() override {
    if (m_parent) m_parent->Destroy();
    m_parent.Release();
    if (m_styles == Styles::kNone) lx::plat::CStyles::Instance().Reset();
    PlatformFixture::TearDown();
  }

  CComPtr<IPwElement> m_parent;

 private:
  SIZE m_size;
  Styles m_styles;
};

}  // namespace lx::testing
