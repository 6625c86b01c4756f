/*
 * Checks the containers behind IRkData and IRkArray: typed values under ordered keys, and named,
 * ordered children with one parent at a time. A record stored with SetData is a child too, so the
 * value calls and the child calls work on the same list. Getters answer through an output and an
 * HRESULT, where S_FALSE marks a missing key or a type that does not fit. The fixture compares the
 * number of live objects around each test, so a leaked reference fails the test that caused it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"

namespace {

// The smart pointer holds the record, so one passed straight to SetData or AppendChild lives on
// only through the reference the container takes.
CComPtr<IRkData> NewRecord() {
  CComPtr<IRkData> rec;
  EXPECT_EQ(Util::Data::CreateRkData(&rec), S_OK);
  return rec;
}

CComPtr<IRkArray> NewArray() {
  CComPtr<IRkArray> arr;
  EXPECT_EQ(Util::Data::CreateRkArray(&arr), S_OK);
  return arr;
}

std::wstring Name(IRkData* rec) {
  CComBSTR v;
  rec->GetName(&v);
  return v.str();
}

// Names of the children, in order.
std::vector<std::wstring> Children(IRkData* rec) {
  std::vector<std::wstring> names;
  for (int i = 0; i < rec->GetChildCount(); ++i) {
    CComPtr<IRkData> c;
    rec->GetChildAt(i, &c);
    names.push_back(Name(c));
  }
  return names;
}

// The count is compared after the test body has ended, when the body's own smart pointers are
// gone. A record held in a fixture member would still be alive at that point and fail the check.
class RkDataTest : public testing::Test {
 protected:
  void SetUp() override { m_live = lx::plat::LiveRkDataCount(); }
  void TearDown() override { EXPECT_EQ(lx::plat::LiveRkDataCount(), m_live); }
  long m_live = 0;
};

// Every getter against every stored type: the value when the type matches
// (integers widen to int64 and double), else the default with S_FALSE.
TEST_F(RkDataTest, TypedGettersAnswerTheDefaultForMissingKeysAndOtherTypes) {
  auto rec = NewRecord();
  rec->SetString(L"s", L"文本");
  rec->SetInt(L"i", -7);
  rec->SetInt64(L"l", 1LL << 40);
  rec->SetDouble(L"d", 2.5);
  rec->SetBool(L"b", TRUE);
  auto arr = NewArray();
  rec->SetArray(L"a", arr);
  rec->SetData(L"r", NewRecord());

  // The five results belong to GetString, GetInt, GetInt64, GetDouble and GetBool. Rows with
  // S_FALSE expect the defaults passed below, 99 and 9.5. The int64 row shows that there is no
  // narrowing: GetInt answers 99 for 2^40, while GetInt64 and GetDouble give the value.
  struct Case {
    const wchar_t* key;
    int type;
    HRESULT str, i32, i64, dbl, boolean;
    int i32Value;
    LONGLONG i64Value;
    double dblValue;
  };
  const Case cases[] = {
      {L"s", RkValue_String, S_OK, S_FALSE, S_FALSE, S_FALSE, S_FALSE, 99, 99, 9.5},
      {L"i", RkValue_Int, S_FALSE, S_OK, S_OK, S_OK, S_FALSE, -7, -7, -7.0},
      {L"l", RkValue_Int64, S_FALSE, S_FALSE, S_OK, S_OK, S_FALSE, 99, 1LL << 40, static_cast<double>(1LL << 40)},
      {L"d", RkValue_Double, S_FALSE, S_FALSE, S_FALSE, S_OK, S_FALSE, 99, 99, 2.5},
      {L"b", RkValue_Bool, S_FALSE, S_FALSE, S_FALSE, S_FALSE, S_OK, 99, 99, 9.5},
      {L"a", RkValue_Array, S_FALSE, S_FALSE, S_FALSE, S_FALSE, S_FALSE, 99, 99, 9.5},
      {L"r", RkValue_Data, S_FALSE, S_FALSE, S_FALSE, S_FALSE, S_FALSE, 99, 99, 9.5},
      {L"missing", RkValue_None, S_FALSE, S_FALSE, S_FALSE, S_FALSE, S_FALSE, 99, 99, 9.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<char>(c.key[0]));
    EXPECT_EQ(rec->GetValueType(c.key), c.type);
    CComBSTR s;
    EXPECT_EQ(rec->GetString(c.key, &s, L"def"), c.str);
    EXPECT_EQ(s.str(), c.str == S_OK ? L"文本" : L"def");
    // The numeric outputs start at 0, which no row expects, so a getter that left its output
    // untouched would fail.
    int i = 0;
    EXPECT_EQ(rec->GetInt(c.key, &i, 99), c.i32);
    EXPECT_EQ(i, c.i32Value);
    LONGLONG l = 0;
    EXPECT_EQ(rec->GetInt64(c.key, &l, 99), c.i64);
    EXPECT_EQ(l, c.i64Value);
    double d = 0;
    EXPECT_EQ(rec->GetDouble(c.key, &d, 9.5), c.dbl);
    EXPECT_EQ(d, c.dblValue);
    BOOL b = FALSE;
    EXPECT_EQ(rec->GetBool(c.key, &b, FALSE), c.boolean);
    EXPECT_EQ(b, c.boolean == S_OK ? TRUE : FALSE);
  }
  CComBSTR none;
  EXPECT_EQ(rec->GetString(L"missing", &none), S_FALSE);
  EXPECT_EQ(none.m_str, nullptr);  // no default: the BSTR stays empty
  int i = 5;
  // The default is written even when the key is refused: i goes from 5 to 3.
  EXPECT_EQ(rec->GetInt(nullptr, &i, 3), E_INVALIDARG);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(rec->GetInt(L"i", nullptr), E_POINTER);
  EXPECT_EQ(rec->SetString(nullptr, L"x"), E_INVALIDARG);
}

TEST_F(RkDataTest, KeysKeepTheirFirstOrderAndCanBeRemoved) {
  auto rec = NewRecord();
  rec->SetString(L"strID", L"tv");
  rec->SetInt(L"iType", 2);
  rec->SetString(L"strName", L"电视剧");
  rec->SetInt(L"iType", 3);  // overwritten in place
  rec->SetData(L"child", NewRecord());
  CComBSTR keys;
  // Every key in the list is followed by a semicolon, the last one too. The record under "child"
  // is missing from the list and from the count, although HasKey and RemoveKey do find it.
  rec->GetKeyList(&keys);
  EXPECT_EQ(keys.str(), L"strID;iType;strName;");
  EXPECT_EQ(rec->GetKeyCount(), 3);
  CComBSTR second;
  rec->GetKeyAt(1, &second);
  EXPECT_EQ(second.str(), L"iType");

  EXPECT_TRUE(rec->HasKey(L"child"));
  EXPECT_EQ(rec->RemoveKey(L"iType"), S_OK);
  EXPECT_EQ(rec->RemoveKey(L"child"), S_OK);
  EXPECT_EQ(rec->RemoveKey(L"child"), S_FALSE);
  // Emptied first, so that the text compared next can only come from the second call.
  keys.Empty();
  rec->GetKeyList(&keys);
  EXPECT_EQ(keys.str(), L"strID;strName;");
  EXPECT_EQ(rec->GetChildCount(), 0);

  rec->Clear();
  EXPECT_EQ(rec->GetKeyCount(), 0);
  EXPECT_FALSE(rec->HasKey(L"strID"));
}

TEST_F(RkDataTest, ChildrenKnowTheirParentNameAndIndex) {
  auto root = NewRecord();
  CComPtr<IRkData> tv, movie, found;
  // With FALSE a missing child is only reported, by S_FALSE and an empty pointer. With TRUE the
  // first call creates it and the next one finds it.
  EXPECT_EQ(root->GetChild(L"tv", FALSE, &found), S_FALSE);
  EXPECT_FALSE(found);
  ASSERT_EQ(root->GetChild(L"tv", TRUE, &tv), S_OK);
  ASSERT_EQ(root->GetChild(L"tv", TRUE, &found), S_OK);
  EXPECT_EQ(found.p, tv.p);  // made once
  root->InsertChild(L"movie", 0, &movie);
  // An index past the end means the end, and a null output is allowed when the caller does not
  // need the new child.
  root->InsertChild(L"variety", 99, nullptr);
  EXPECT_EQ(Children(root), (std::vector<std::wstring>{L"movie", L"tv", L"variety"}));
  EXPECT_EQ(tv->GetIndex(), 1);
  EXPECT_EQ(Name(tv), L"tv");
  CComPtr<IRkData> parent;
  ASSERT_EQ(tv->GetParent(&parent), S_OK);
  EXPECT_EQ(parent.p, root.p);

  // Placing: within the record, and taking a record from another parent.
  root->MoveChild(tv, 0);
  EXPECT_EQ(Children(root), (std::vector<std::wstring>{L"tv", L"movie", L"variety"}));
  auto other = NewRecord();
  // One call does both halves of the move: movie leaves root's list and joins the other, so it is
  // never in two lists.
  other->AppendChild(movie);
  EXPECT_EQ(Children(root), (std::vector<std::wstring>{L"tv", L"variety"}));
  EXPECT_EQ(movie->GetIndex(), 0);
  // Still holds root from the check above, and is released before it is filled again.
  parent.Release();
  movie->GetParent(&parent);
  EXPECT_EQ(parent.p, other.p);

  EXPECT_EQ(root->RemoveChild(movie), S_FALSE);  // not its child any more
  EXPECT_EQ(other->RemoveChild(movie), S_OK);
  parent.Release();
  EXPECT_EQ(movie->GetParent(&parent), S_FALSE);
  // Index -1 means that the record has no parent.
  EXPECT_EQ(movie->GetIndex(), -1);
  EXPECT_EQ(root->RemoveChildAt(5), E_INVALIDARG);
}

// Node ids: one per record, kept while it lives and never given again, also
// when a freed record's memory serves the next one.
TEST_F(RkDataTest, EveryRecordHasAnIdOfItsOwnThatIsNeverGivenAgain) {
  // Keeps the ids of freed records too, so an id that came back later would be noticed.
  std::set<ULONGLONG> seen;
  auto root = NewRecord();
  const ULONGLONG rootId = root->GetNodeId();
  EXPECT_NE(rootId, 0u);
  seen.insert(rootId);
  for (int i = 0; i < 50; ++i) {
    CComPtr<IRkData> child;
    ASSERT_EQ(root->InsertChild(L"c", 0, &child), S_OK);
    const ULONGLONG id = child->GetNodeId();
    EXPECT_EQ(child->GetNodeId(), id);
    EXPECT_TRUE(seen.insert(id).second) << "id " << id << " given twice";
    // Two references keep the child alive, this one and the parent's. Both must go in each round
    // for the record to be freed and its memory to be open for reuse.
    child.Release();
    root->RemoveChildAt(0);
  }
  EXPECT_EQ(root->GetNodeId(), rootId);
}

// Prepare keeps the record as it is and is counted per record.
TEST_F(RkDataTest, PrepareChangesNothingAndIsCountedPerRecord) {
  auto root = NewRecord();
  auto other = NewRecord();
  root->SetInt(L"n", 3);
  CComPtr<IRkData> child;
  ASSERT_EQ(root->InsertChild(L"c", 0, &child), S_OK);
  EXPECT_EQ(lx::plat::RkPrepareCount(root), 0);
  EXPECT_EQ(root->Prepare(), S_OK);
  EXPECT_EQ(root->Prepare(), S_OK);
  // Two calls on root count as 2 there and leave its own child at 0; a null record also reads as
  // 0.
  EXPECT_EQ(lx::plat::RkPrepareCount(root), 2);
  EXPECT_EQ(lx::plat::RkPrepareCount(other), 0);
  EXPECT_EQ(lx::plat::RkPrepareCount(child), 0);
  EXPECT_EQ(lx::plat::RkPrepareCount(nullptr), 0);
  int n = 0;
  EXPECT_EQ(root->GetInt(L"n", &n), S_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Children(root), std::vector<std::wstring>{L"c"});
}

TEST_F(RkDataTest, RecordValuesAreNamedChildren) {
  auto outer = NewRecord();
  auto inner = NewRecord();
  inner->SetInt(L"dock", 3);
  // Storing a record under a key makes it a child and gives it the key as its name, so GetData and
  // GetChild return the same pointer.
  outer->SetData(L"attachParam", inner);
  CComPtr<IRkData> got, child;
  outer->GetData(L"attachParam", &got);
  outer->GetChild(L"attachParam", FALSE, &child);
  EXPECT_EQ(got.p, inner.p);
  EXPECT_EQ(child.p, inner.p);
  EXPECT_EQ(Name(inner), L"attachParam");

  auto replacement = NewRecord();
  // This second child makes the position visible: had the old record been removed and the new one
  // appended, the new one would have index 1, not 0.
  outer->AppendChild(NewRecord());
  outer->SetData(L"attachParam", replacement);  // replaced in place
  EXPECT_EQ(replacement->GetIndex(), 0);
  EXPECT_EQ(inner->GetIndex(), -1);
  // Setting null removes the child, which leaves the one appended above.
  EXPECT_EQ(outer->SetData(L"attachParam", nullptr), S_OK);
  EXPECT_EQ(outer->GetChildCount(), 1);
}

// Each refused call would close a loop: root in itself, root below its grandchild, and child below
// its own child by way of SetData. As a parent holds references to its children, the records of
// such a loop would never be freed.
TEST_F(RkDataTest, RecordCannotContainItselfOrAnAncestor) {
  auto root = NewRecord();
  CComPtr<IRkData> child, grandchild;
  root->GetChild(L"a", TRUE, &child);
  child->GetChild(L"b", TRUE, &grandchild);
  EXPECT_EQ(root->AppendChild(root), E_INVALIDARG);
  EXPECT_EQ(grandchild->AppendChild(root), E_INVALIDARG);
  EXPECT_EQ(grandchild->SetData(L"loop", child), E_INVALIDARG);
  EXPECT_EQ(child->GetIndex(), 0);  // left where it was
  EXPECT_EQ(root->AppendChild(nullptr), E_INVALIDARG);
}

// A child does not keep its parent alive. The root is freed at the end of the block although child
// lives on, and its going clears the link, so GetParent has nothing stale to return. A counted
// link back would form a cycle and fail the fixture's count.
TEST_F(RkDataTest, ChildOutlivingItsParentHasNoParent) {
  CComPtr<IRkData> child;
  {
    auto root = NewRecord();
    root->GetChild(L"kept", TRUE, &child);
  }
  CComPtr<IRkData> parent;
  EXPECT_EQ(child->GetParent(&parent), S_FALSE);
  EXPECT_EQ(child->GetIndex(), -1);
}

TEST_F(RkDataTest, InterfaceValuesAreQueried) {
  auto rec = NewRecord();
  auto held = NewRecord();
  // The stored object is asked for the interface on each read, so the same record answers IRkData
  // and refuses IRkArray with E_NOINTERFACE. A missing key gives S_FALSE instead.
  rec->SetInterface(L"PostMessageCallback", __uuidof(IRkData), held);
  CComPtr<IRkData> asData;
  CComPtr<IRkArray> asArray;
  EXPECT_EQ(rec->GetInterface(L"PostMessageCallback", __uuidof(IRkData), reinterpret_cast<void**>(&asData)), S_OK);
  EXPECT_EQ(asData.p, held.p);
  EXPECT_EQ(rec->GetInterface(L"PostMessageCallback", __uuidof(IRkArray), reinterpret_cast<void**>(&asArray)),
            E_NOINTERFACE);
  EXPECT_EQ(rec->GetValueType(L"PostMessageCallback"), RkValue_Unknown);
  EXPECT_EQ(rec->GetInterface(L"none", __uuidof(IRkData), reinterpret_cast<void**>(&asArray)), S_FALSE);
}

TEST_F(RkDataTest, ArraysHoldTypedValuesInOrder) {
  auto arr = NewArray();
  auto rec = NewRecord();
  rec->SetString(L"facename", L"NumberOnly Bold");
  arr->AppendInt(936);
  arr->AppendString(L"vista");
  arr->AppendDouble(-2.0);
  arr->AppendData(rec);
  arr->AppendBool(TRUE);
  arr->AppendInt64(5);
  // An array holding itself would never be freed. Refused calls add nothing, so the count below is
  // that of the six appends that succeeded.
  EXPECT_EQ(arr->AppendArray(arr), E_INVALIDARG);
  EXPECT_EQ(arr->AppendData(nullptr), E_INVALIDARG);
  ASSERT_EQ(arr->GetCount(), 6);
  EXPECT_EQ(arr->GetType(3), RkValue_Data);
  // An index out of range reads as no type, or as the default with S_FALSE, whereas RemoveAt
  // answers E_INVALIDARG.
  EXPECT_EQ(arr->GetType(6), RkValue_None);

  int i = 0;
  EXPECT_EQ(arr->GetInt(0, &i), S_OK);
  EXPECT_EQ(i, 936);
  EXPECT_EQ(arr->GetInt(1, &i, -1), S_FALSE);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(arr->GetInt(-1, &i, -2), S_FALSE);
  EXPECT_EQ(i, -2);
  CComBSTR s;
  arr->GetString(1, &s);
  EXPECT_EQ(s.str(), L"vista");
  CComPtr<IRkData> got;
  arr->GetData(3, &got);
  EXPECT_EQ(got.p, rec.p);
  EXPECT_EQ(got->GetIndex(), -1);  // an array is no parent

  EXPECT_EQ(arr->RemoveAt(0), S_OK);
  EXPECT_EQ(arr->RemoveAt(9), E_INVALIDARG);
  // The rest moved down by one, so the string from index 1 is now first.
  EXPECT_EQ(arr->GetType(0), RkValue_String);
  arr->Clear();
  EXPECT_EQ(arr->GetCount(), 0);
}

}  // namespace
