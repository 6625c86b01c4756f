// The album preloader asks for one album at a time, marks each with the
// index it was asked at and skips albums without a film count.
#include "DataPreLoadAlbumList.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "lumenkit/KboAlbumListModel.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

CComPtr<IRkData> Album(const wchar_t* id, const wchar_t* corner, const wchar_t* index = nullptr) {
  CComPtr<IRkData> sp;
  Util::Data::CreateRkData(&sp);
  sp->SetString(L"album_id", id);
  sp->SetString(L"_corner", corner);
  if (index) sp->SetString(L"AlbumIndex", index);
  return sp;
}

class DataPreLoadAlbumListTest : public lx::plat::testing::PlatformFixture {};

TEST_F(DataPreLoadAlbumListTest, OneAlbumAtATimeEachMarkedWithItsIndex) {
  CDataPreLoadsAlbumList preloader;
  CComPtr<IRkData> a = Album(L"a1", L"12集"), b = Album(L"b2", L"3");
  preloader.Preload(a, 0);
  EXPECT_TRUE(preloader.IsRequesting());
  preloader.Preload(b, 1);  // under way: nothing more is asked
  ASSERT_EQ(1u, lx::plat::AlbumListRequests().size());
  EXPECT_EQ(L"a1", lx::plat::AlbumListRequests()[0].albumId);
  EXPECT_EQ(12, lx::plat::AlbumListRequests()[0].lCount);
  EXPECT_EQ(1, lx::plat::AlbumListRequests()[0].lValue);
  CComBSTR index;
  a->GetString(L"AlbumIndex", &index, L"");
  EXPECT_STREQ(L"0", index.m_str);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(preloader.IsRequesting());
  preloader.Preload(b, 1);
  EXPECT_EQ(2u, lx::plat::AlbumListRequests().size());
}

TEST_F(DataPreLoadAlbumListTest, SkipsAlbumsWithoutACountOrAlreadyAskedAtThatIndex) {
  struct Case {
    const wchar_t* corner;
    const wchar_t* index;
    int at;
    bool asked;
  };
  const Case cases[] = {{L"0", nullptr, 0, false},  {L"abc", nullptr, 0, false}, {L"", nullptr, 0, false},
                        {L"12", L"3", 3, false},    {L"12", L"3", 4, true},      {L"7", nullptr, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " at " << c.at);
    lx::plat::ResetAlbumListModel();
    CDataPreLoadsAlbumList preloader;
    preloader.Preload(Album(L"x", c.corner, c.index), c.at);
    EXPECT_EQ(c.asked ? 1u : 0u, lx::plat::AlbumListRequests().size());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
}

TEST_F(DataPreLoadAlbumListTest, AFailedListEndsTheRequestAndALateAnswerReachesNobody) {
  lx::plat::SetAlbumListResult(5);
  {
    CDataPreLoadsAlbumList preloader;
    preloader.Preload(Album(L"a", L"2"), 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_FALSE(preloader.IsRequesting());
    preloader.Preload(Album(L"b", L"2"), 1);
  }  // gone before its answer
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(2u, lx::plat::AlbumListRequests().size());
}

}  // namespace
