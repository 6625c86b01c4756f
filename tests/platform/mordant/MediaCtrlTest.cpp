#include "mordant/MediaCtrl.h"

#include <gtest/gtest.h>

TEST(MediaCtrl, AnswersTheCurrentPlayCommand) {
  CComPtr<IMivoMediaCtrl> media;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kMordantModuleName, CLSID_MivoMediaCtrl, __uuidof(IMivoMediaCtrl),
                                                      reinterpret_cast<void**>(&media.p)),
            S_OK);
  lx::plat::SetCurrentPlayCommand(L"mivo://sso/vid=1&trace_id=T");
  CComBSTR command;
  ASSERT_EQ(media->GetCurrentPlayCommand(&command.m_str), S_OK);
  EXPECT_STREQ(command.m_str, L"mivo://sso/vid=1&trace_id=T");
  EXPECT_EQ(media->GetCurrentPlayCommand(nullptr), E_POINTER);
}
