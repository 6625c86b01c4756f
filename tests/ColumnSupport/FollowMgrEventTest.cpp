/*
 * Checks that events raised through IDispatch::Invoke reach the sink's named virtual handlers with
 * their arguments in the right places. Raise packs the arguments as an automation caller would,
 * RecordingSink turns each handled event into a line of text, and the test compares the whole log
 * at the end.
 */
#include "ColumnSupport/FollowMgrEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Text.h"

namespace {

class RecordingSink : public CFollowMgrEvent {
 public:
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override {
    log.push_back("follow " + std::to_string(lType) + " " + lx::WideToUtf8(lx::com::BstrView(bstrId)) + " " +
                  std::to_string(lError));
  }
  void OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG) override {
    log.push_back("unfollow " + std::to_string(lType) + " " + lx::WideToUtf8(lx::com::BstrView(bstrId)));
  }
  void OnCheck(LONG, LONG lType, BSTR bstrId, LONG, LONG lState) override {
    log.push_back("check " + std::to_string(lType) + " " + lx::WideToUtf8(lx::com::BstrView(bstrId)) + " " +
                  std::to_string(lState));
  }
  std::vector<std::string> log;
};

// DISPPARAMS holds arguments last first, so the list written in reading order is turned round
// here. The VARIANTs are plain copies that share the strings of args, which lives until Invoke has
// returned.
HRESULT Raise(IDispatch* pSink, DISPID id, std::vector<CComVariant> args) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params;
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<UINT>(reversed.size());
  return pSink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

TEST(FollowMgrEventTest, EventsReachTheNamedHandlers) {
  RecordingSink sink;
  EXPECT_FALSE(sink.IsAdvised());
  EXPECT_EQ(sink.GetEventIid(), DIID__IFollowMgrEvent);
  EXPECT_EQ(Raise(&sink, 2, {CComVariant(LONG{0}), CComVariant(LONG{2}), CComVariant(L"c1"), CComVariant(LONG{0})}), S_OK);
  EXPECT_EQ(Raise(&sink, 3, {CComVariant(LONG{0}), CComVariant(LONG{1}), CComVariant(L"v1"), CComVariant(LONG{5})}), S_OK);
  EXPECT_EQ(Raise(&sink, 4, {CComVariant(LONG{0}), CComVariant(LONG{3}), CComVariant(L"col"), CComVariant(LONG{0}), CComVariant(LONG{1})}),
            S_OK);
  // Ids 1, 5, 6 and 0 are answered with S_OK but add no line, so the log below still holds three
  // entries.
  EXPECT_EQ(Raise(&sink, 1, {CComVariant(LONG{1}), CComVariant(LONG{2})}), S_OK);
  EXPECT_EQ(Raise(&sink, 5, {CComVariant(LONG{1}), CComVariant(LONG{2})}), S_OK);
  EXPECT_EQ(Raise(&sink, 6, {CComVariant(LONG{1})}), S_OK);
  EXPECT_EQ(Raise(&sink, 0, {}), S_OK);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"follow 2 c1 0", "unfollow 1 v1", "check 3 col 1"}));
}

}  // namespace
