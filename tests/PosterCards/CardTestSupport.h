#pragma once
// Test support for poster cards: the platform a card needs (virtual clock,
// element framework without a style sheet, client services, a log capture),
// a parent frame, item records and the page and column callbacks a card asks;
// the element readers come with it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ledger/CommonInfo.h"
#include "mordant/MainMediaCtrl.h"
#include "pw/Pw.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LayoutAnswers.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "PosterCards/MovieTemplate.h"

namespace lx::testing {

using FakeColumnCallBack = ColumnCallbackDouble;

class FakePageCallBack : public IChannelPageCallBack {
 public:
  explicit FakePageCallBack(const wchar_t* szId) : m_strId(szId) {}
  CString GetChannelPageID() override { return m_strId; }
  CString m_strId;
};

// The column panel's view answers to its content control: whether the column
// and its elements lie in the visible area (as the test sets it) and the
// card pool to borrow from.
class FakeColumnProvider : public IColumnPanelInformationProvider {
 public:
  explicit FakeColumnProvider(BOOL bVisible = TRUE) : m_bVisible(bVisible) {}
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return m_bVisible; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return m_bVisible; }

  BOOL m_bVisible;
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

inline CComPtr<IRkData> MakeItem(const wchar_t* szCid) {
  CComPtr<IRkData> sp;
  Util::Data::CreateRkData(&sp);
  if (sp && szCid) sp->SetString(L"cid", szCid);
  return sp;
}

// Display attributes read straight from the item key of the same name (the
// client's common-info templates otherwise decide); lx::plat::ResetCommonInfo
// drops them again.
inline void UseItemKeysAsCommonInfo(std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) business::SetCommonInfo(name, name);
}

class CardFixture : public ParentFrameFixture {
 protected:
  CardFixture() : ParentFrameFixture(1280, 800, Styles::kNone) {}

  // A created card of that kind bound to pItem on the page, under the parent.
  std::shared_ptr<CMovieTemplate> MakeCard(int nKind, IRkData* pItem, FakePageCallBack* pPage = nullptr,
                                           LONG lItemIndex = 0) {
    auto sp = MakeSharedMovieTemplate();
    EXPECT_EQ(sp->Create(m_parent, pItem, nKind, pPage ? pPage : &m_page, &m_column, TRUE, 0, lItemIndex), 1)
        << "kind " << nKind;
    return sp;
  }

  FakePageCallBack m_page{L"tv"};
  FakeColumnCallBack m_column;
};

// A card fixture whose display attributes are the item's own keys, as the
// content fills read them.
class ContentCardFixture : public CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    UseItemKeysAsCommonInfo({L"title", L"second_title", L"third_title", L"scorepanel", L"channelListScorePanel",
                             L"expectpanel", L"score", L"HotSpots_bottom_left", L"HotSpots_bottom_right",
                             L"HotSpots_bottom_right2", L"rankMovieSecondTitle", L"description",
                             L"channelListDuration", L"duration"});
  }
};

}  // namespace lx::testing
