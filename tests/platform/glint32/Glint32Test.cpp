// Textures: size and drawing mode of live textures; a gone texture answers FALSE.
#include "glint32/Glint32.h"
#include "tallow/testing/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class Glint32Test : public lx::plat::testing::PlatformFixture {};

TEST_F(Glint32Test, LiveTexturesAnswerTheirSizeAndKeepTheirMode) {
  HGLTEXTURE h = lx::plat::CreateGlTexture(64, 12);
  SIZE size{};
  ASSERT_TRUE(GetTextureSize(h, &size));
  EXPECT_EQ((SIZE{64, 12}), size);
  ASSERT_TRUE(SetTextureMode(h, 4, 1, 2, 30, 40));
  lx::plat::GlTextureMode mode = lx::plat::GetGlTextureMode(h);
  EXPECT_EQ(4, mode.nMode);
  EXPECT_EQ(30, mode.nValues[2]);
  EXPECT_FALSE(GetTextureSize(h, nullptr));

  lx::plat::DestroyGlTexture(h);
  size = SIZE{7, 7};
  EXPECT_FALSE(GetTextureSize(h, &size));
  EXPECT_EQ((SIZE{7, 7}), size);
  EXPECT_FALSE(SetTextureMode(h, 4, 0, 0, 1, 1));
  EXPECT_FALSE(GetTextureSize(nullptr, &size));
}

}  // namespace
