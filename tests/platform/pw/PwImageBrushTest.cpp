/*
 * Checks an image brush through its COM interfaces: it measures its picture, hands out one texture
 * of that size until the path changes, and leaves a record of its draws with path, position and
 * disabled look. The fixture empties the shared draw record and makes a new brush before each
 * test, so the draw test can count its records from zero.
 */
#include <gtest/gtest.h>

#include "PwTestSupport.h"
#include "glint32/Glint32.h"

namespace {

class PwImageBrushTest : public pwtest::PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    lx::plat::PwClearImageDraws();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &m_spImage));
  }
  CComPtr<IPwImageBrush> m_spImage;
};

constexpr const wchar_t* kPicture = L"@lumenkitres:VideoStorePanel\\TheaterEntry\\entry2.svg";

TEST_F(PwImageBrushTest, MeasuresItsPictureAndHandsOutATextureOfThatSize) {
  m_spImage->SetPath(kPicture);
  CComQIPtr<IPwCalcSizeSupporter> calc(static_cast<IUnknown*>(m_spImage.p));
  ASSERT_TRUE(calc);
  SIZE size{};
  ASSERT_EQ(S_OK, calc->CalcSize(-1, -1, &size));
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);

  CComQIPtr<IGlTextureSource> source(static_cast<IUnknown*>(m_spImage.p));
  ASSERT_TRUE(source);
  HGLTEXTURE texture = nullptr;
  ASSERT_EQ(S_OK, source->GetTexture(&texture));
  SIZE textureSize{};
  ASSERT_TRUE(GetTextureSize(texture, &textureSize));
  EXPECT_EQ(textureSize.cx, size.cx);
  EXPECT_EQ(textureSize.cy, size.cy);
  HGLTEXTURE again = nullptr;
  source->GetTexture(&again);
  EXPECT_EQ(again, texture);

  // Another picture drops the old texture.
  m_spImage->SetPath(L"@lumenkitres:no\\such\\picture.png");
  // The old handle is dead as soon as the path changes, so a holder has to ask the brush again
  // after SetPath.
  EXPECT_FALSE(GetTextureSize(texture, &textureSize));
  HGLTEXTURE none = nullptr;
  // A path without a picture is no failure: the call succeeds with S_FALSE and a null handle.
  EXPECT_EQ(S_FALSE, source->GetTexture(&none));
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(S_OK, calc->CalcSize(-1, -1, &size));
  EXPECT_EQ(size.cx, 0);
}

TEST_F(PwImageBrushTest, DrawsAreRecordedWithTheDisabledLook) {
  m_spImage->SetPath(kPicture);
  CComPtr<IPwFrame> target = Make<IPwFrame>();
  ASSERT_EQ(S_OK, m_spImage->Draw(target, 3, 4));
  m_spImage->SetDisabled(TRUE);
  BOOL disabled = FALSE;
  m_spImage->GetDisabled(&disabled);
  EXPECT_TRUE(disabled);
  ASSERT_EQ(S_OK, m_spImage->Draw(target, 5, 6));
  // A null target is refused and must leave no record: the size of 2 below counts just the two
  // good draws.
  EXPECT_EQ(E_POINTER, m_spImage->Draw(nullptr, 0, 0));

  const auto draws = lx::plat::PwImageDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].strPath, kPicture);
  EXPECT_EQ(draws[0].x, 3);
  EXPECT_FALSE(draws[0].bDisabled);
  EXPECT_EQ(draws[1].y, 6);
  EXPECT_TRUE(draws[1].bDisabled);
}

}  // namespace
