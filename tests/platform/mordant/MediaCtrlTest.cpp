/*
 * Creates the media control through the class registry and checks that values stored with the
 * platform setters come back as strings from its getters. The setters act on state outside the
 * object, so a control created beforehand sees later changes, including a reset.
 */
#include "mordant/MediaCtrl.h"

#include <gtest/gtest.h>

TEST(MediaCtrl, AnswersTheCurrentPlayCommand) {
  CComPtr<IMivoMediaCtrl> media;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kMordantModuleName, CLSID_MivoMediaCtrl, __uuidof(IMivoMediaCtrl),
                                                      reinterpret_cast<void**>(&media.p)),
            S_OK);
  lx::plat::SetCurrentPlayCommand(L"mivo://sso/vid=1&trace_id=T");
  CComBSTR command;
  // The getter writes straight into the holder's raw pointer, and the holder then owns the string
  // and frees it.
  ASSERT_EQ(media->GetCurrentPlayCommand(&command.m_str), S_OK);
  EXPECT_STREQ(command.m_str, L"mivo://sso/vid=1&trace_id=T");
  EXPECT_EQ(media->GetCurrentPlayCommand(nullptr), E_POINTER);
}

TEST(MediaCtrl, AnswersThePlayingIdsAndTheDetailId) {
  CComPtr<IMivoMediaCtrl> media;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kMordantModuleName, CLSID_MivoMediaCtrl, __uuidof(IMivoMediaCtrl),
                                                      reinterpret_cast<void**>(&media.p)),
            S_OK);
  lx::plat::SetMediaCtrlPlayingIds(L"c1", L"v1");
  lx::plat::SetMediaCtrlDetailId(L"d1");
  CComBSTR first, second, detail;
  media->GetPlayingFirstId(&first.m_str);
  media->GetPlayingSecondId(&second.m_str);
  media->GetDetailId(&detail.m_str);
  EXPECT_STREQ(first.m_str, L"c1");
  EXPECT_STREQ(second.m_str, L"v1");
  EXPECT_STREQ(detail.m_str, L"d1");
  lx::plat::ResetMediaCtrl();
  // A fresh holder is used because writing through m_str does not free a string already held
  // there; reusing `detail` would leak "d1".
  CComBSTR cleared;
  media->GetDetailId(&cleared.m_str);
  EXPECT_EQ(cleared.Length(), 0u);
}
