/*
 * Covers the way from JSON text to IRkData records and back. ParseRkDataJson and JsonToRkData
 * build a tree in which "@name" names a record, "@items" and members that are objects become
 * children, and other members become typed values; RkDataToJson writes such a tree out again. The
 * later tests give ParseJson and ParseOutsideJson broken, deeply nested and oversized text and
 * expect a message and a null root instead of an exception.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"
#include "com/Text.h"

namespace {

// Gives n copies of s, which may be one character of several bytes: 5000 copies of a three-byte
// character make 15000 bytes but 5000 characters.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Reads expected JSON with jsoncpp directly, so that a comparison does not lean on the functions
// under test. A syntax error fails the test and shows jsoncpp's message.
Json::Value Parse(const char* text) {
  Json::Value v;
  Json::CharReaderBuilder b;
  std::string err;
  std::unique_ptr<Json::CharReader> r(b.newCharReader());
  EXPECT_TRUE(r->parse(text, text + std::strlen(text), &v, &err)) << err;
  return v;
}

// One sample for the value kinds the reader tells apart: 5000000000 does not fit in 32 bits and so
// becomes an int64, and children come both from "@items" and from the member "extra".
constexpr const char* kModule = R"({
  "@name": "iStyle_2_hot",
  "strName": "热播",
  "iStyle": 2,
  "big": 5000000000,
  "ratio": 0.5,
  "bVip": true,
  "skip": null,
  "tags": ["a", 1, 2.5, false, null, {"k": "v"}, [3]],
  "extra": {"dock": 1},
  "@items": [
    {"@name": "list0", "strMore": "mivo://openchannel/tab=tv", "@items": [{"cid": "c1"}, {"cid": "c2"}]},
    {"strName": "second"}
  ]
})";

TEST(RkDataJsonTest, ObjectBecomesRecordWithTypedValuesAndOrderedChildren) {
  // Taken before the first record exists. The inner block lets go of all its smart pointers before
  // the count is read again, so a difference means a leaked reference.
  const long live = lx::plat::LiveRkDataCount();
  {
    CComPtr<IRkData> rec;
    ASSERT_EQ(lx::plat::ParseRkDataJson(kModule, &rec), S_OK);
    CComBSTR name, text;
    rec->GetName(&name);
    EXPECT_EQ(name.str(), L"iStyle_2_hot");
    rec->GetString(L"strName", &text);
    EXPECT_EQ(text.str(), L"热播");
    EXPECT_EQ(rec->GetValueType(L"iStyle"), RkValue_Int);
    EXPECT_EQ(rec->GetValueType(L"big"), RkValue_Int64);
    EXPECT_EQ(rec->GetValueType(L"ratio"), RkValue_Double);
    EXPECT_EQ(rec->GetValueType(L"bVip"), RkValue_Bool);
    EXPECT_FALSE(rec->HasKey(L"skip"));
    // The list under "@items" is turned into children and is not kept as a value as well.
    EXPECT_FALSE(rec->HasKey(L"@items"));

    CComPtr<IRkArray> tags;
    ASSERT_EQ(rec->GetArray(L"tags", &tags), S_OK);
    ASSERT_EQ(tags->GetCount(), 6);  // the null is left out
    // Inside a list an object or a list stays an element; it does not become a child of the
    // record.
    const int types[] = {RkValue_String, RkValue_Int, RkValue_Double, RkValue_Bool, RkValue_Data, RkValue_Array};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tags->GetType(i), types[i]) << i;

    // "@items" first, in order, then object members as named children.
    ASSERT_EQ(rec->GetChildCount(), 3);
    CComPtr<IRkData> list0, second, extra;
    rec->GetChildAt(0, &list0);
    rec->GetChildAt(1, &second);
    // FALSE only looks the child up; TRUE would create a missing one.
    rec->GetChild(L"extra", FALSE, &extra);
    ASSERT_TRUE(list0 && second && extra);
    EXPECT_EQ(list0->GetChildCount(), 2);
    CComPtr<IRkData> c2;
    list0->GetChildAt(1, &c2);
    CComBSTR cid;
    c2->GetString(L"cid", &cid);
    EXPECT_EQ(cid.str(), L"c2");
    int dock = 0;
    EXPECT_EQ(extra->GetInt(L"dock", &dock), S_OK);
    EXPECT_EQ(dock, 1);
    // The index is 2 although "extra" stands before "@items" in the text, because the two records
    // of "@items" are placed first.
    EXPECT_EQ(extra->GetIndex(), 2);
  }
  EXPECT_EQ(lx::plat::LiveRkDataCount(), live);
}

// A text from outside is cut once where it comes in, and a NUL in it keeps
// what follows: a title of a megabyte holds what a layout can show.
TEST(RkDataJsonTest, TextValuesAreBoundedAndKeepTheirTextPastANul) {
  // The limit counts characters, not bytes: the last case has 5000 characters of three bytes each
  // and keeps kMax of them. A text of exactly kMax characters passes uncut.
  const std::size_t kMax = lx::plat::kRkDataJsonMaxTextChars;
  struct Case {
    std::string json;
    std::wstring title;
  } cases[] = {
      {R"({"title":"a\u0000b","@name":"n\u0000m","tags":["x\u0000y"]})", std::wstring(L"a\uFFFDb")},
      {"{\"title\":\"" + std::string(1 << 20, 'x') + "\"}", std::wstring(kMax, L'x')},
      {"{\"title\":\"" + std::string(kMax, 'y') + "\"}", std::wstring(kMax, L'y')},
      // Cut between characters of several bytes, never inside one.
      {"{\"title\":\"" + [] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "\xE7\x83\xAD";
         return s;
       }() + "\"}",
       std::wstring(kMax, L'\x70ED')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 40));
    CComPtr<IRkData> rec;
    ASSERT_EQ(lx::plat::ParseRkDataJson(c.json, &rec), S_OK);
    CComBSTR title;
    rec->GetString(L"title", &title);
    EXPECT_EQ(title.str(), c.title);
  }
  // The first document is read once more for the other places a text can stand: the record's name
  // and a list element also get U+FFFD where the NUL was.
  CComPtr<IRkData> rec;
  ASSERT_EQ(lx::plat::ParseRkDataJson(cases[0].json, &rec), S_OK);
  CComBSTR name, tag;
  rec->GetName(&name);
  EXPECT_EQ(name.str(), L"n\xFFFDm");
  CComPtr<IRkArray> tags;
  ASSERT_EQ(rec->GetArray(L"tags", &tags), S_OK);
  tags->GetString(0, &tag);
  EXPECT_EQ(tag.str(), L"x\xFFFDy");
}

TEST(RkDataJsonTest, RecordWritesBackToEquivalentJson) {
  CComPtr<IRkData> rec;
  ASSERT_EQ(lx::plat::ParseRkDataJson(kModule, &rec), S_OK);
  const Json::Value out = lx::plat::RkDataToJson(rec);
  EXPECT_EQ(out["strName"].asString(), "热播");
  EXPECT_EQ(out["big"].asInt64(), 5000000000LL);
  EXPECT_TRUE(out["bVip"].asBool());
  // The member "extra" comes back as the third entry of "@items" with its key as "@name", since in
  // the record it is a named child like the others. The output therefore differs from kModule, and
  // the second round is compared with the first output instead.
  EXPECT_EQ(out["@items"].size(), 3u);
  EXPECT_EQ(out["@items"][2]["@name"].asString(), "extra");
  // Read again and written again, the text is the same.
  CComPtr<IRkData> again;
  ASSERT_EQ(lx::plat::JsonToRkData(out, &again), S_OK);
  EXPECT_EQ(lx::plat::RkDataToJson(again), out);
  // Six entries where kModule has seven, because the null was dropped on reading.
  EXPECT_EQ(out["tags"], Parse(R"(["a", 1, 2.5, false, {"k": "v"}, [3]])"));
}

TEST(RkDataJsonTest, TextThatIsNotAnObjectIsRefused) {
  struct Case {
    const char* text;
    HRESULT hr;
  };
  // Broken syntax gives E_FAIL and a message, while valid JSON whose root is not an object gives
  // E_INVALIDARG. A record is handed out only with S_OK.
  for (const Case& c : {Case{"{\"a\":", E_FAIL}, Case{"not json", E_FAIL}, Case{"[1,2]", E_INVALIDARG},
                        Case{"\"text\"", E_INVALIDARG}, Case{"{}", S_OK}}) {
    SCOPED_TRACE(c.text);
    CComPtr<IRkData> rec;
    std::string err;
    EXPECT_EQ(lx::plat::ParseRkDataJson(c.text, &rec, &err), c.hr);
    EXPECT_EQ(rec.p != nullptr, c.hr == S_OK);
    if (c.hr == E_FAIL) { EXPECT_FALSE(err.empty()); }
  }
}

TEST(RkDataJsonTest, NestingPastTheLimitIsAnErrorNotAThrow) {
  // Builds depth openings, the inner text and depth closings: depth 2 with brackets around 1 gives
  // [[1]].
  auto nested = [](int depth, const char* open, const char* close, const char* inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  // The messages put the limit at 512 levels. The second case nests 502 objects inside one more,
  // 503 in all, and is still read, while 522 lists are refused.
  struct Case {
    std::string text;
    bool ok;
    const char* error;  // part of the message
  } cases[] = {
      {nested(100, "[", "]", "1"), true, ""},
      {"{\"a\":" + nested(lx::plat::kJsonMaxDepth - 10, "{\"a\":", "}", "1") + "}", true, ""},
      {nested(lx::plat::kJsonMaxDepth + 10, "[", "]", ""), false, "nested deeper than 512 levels"},
      {nested(100000, "[", "]", ""), false, "nested deeper than 512 levels"},
      {nested(100000, "{\"a\":", "}", "1"), false, "nested deeper than 512 levels"},
      {"[1,", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Starts as 7, so that a failed parse has to reset the root to null to pass.
    Json::Value root(7);
    std::string error;
    EXPECT_EQ(lx::plat::ParseJson(c.text, root, error), c.ok);
    if (c.ok) {
      EXPECT_TRUE(error.empty()) << error;
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_TRUE(root.isNull());
    }
    CComPtr<IRkData> rec;
    std::string recordError;
    // Only refused texts are tried here, since an accepted one may have a list as its root, which
    // a record refuses with another code.
    if (!c.ok) { EXPECT_EQ(lx::plat::ParseRkDataJson(c.text, &rec, &recordError), E_FAIL); }
  }
}

TEST(RkDataJsonTest, OutsideDocumentsKeepToTheirBounds) {
  // Builds a list of n equal items without a trailing comma: 3 and "1" give [1,1,1].
  auto list = [](std::size_t n, const std::string& item) {
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + item;
    return text + "]";
  };
  const std::string megabyte(1 << 20, 'x');
  // Two kinds of limit meet here. A long text value is cut to 4096 characters and the document is
  // still read, but too many bytes or values, a long member name or deep nesting refuse the whole
  // document. The 530000 empty records are fewer than 1048576 and still too many, so an empty
  // record counts for more than one value.
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // part of the message; empty: read
    std::wstring text0;  // the first text the document holds, when read
  } cases[] = {
      {"a megabyte of title", "{\"title\":\"" + megabyte + "\"}", "", std::wstring(4096, L'x')},
      {"a long title in a list of records", "[{\"a\":[\"" + megabyte + "\"]}]", "", std::wstring(4096, L'x')},
      {"wide characters are counted as characters", "{\"t\":\"" + Repeat("\xE7\x8C\xAB", 5000) + "\"}", "",
       std::wstring(4096, L'\u732B')},
      {"a NUL stays for the reader", "{\"t\":\"a\\u0000b\"}", "", std::wstring(L"a\0b", 3)},
      {"a short title", "{\"t\":\"tea\"}", "", L"tea"},
      {"commas inside a text are no values", "{\"t\":\"" + std::string(300000, ',') + "\"}", "",
       std::wstring(4096, L',')},
      {"many values within the bound", list(200000, "1"), "", L""},
      {"too many values", list(1100000, "1"), "more than 1048576 values", L""},
      {"too many records", list(530000, "{}"), "more than 1048576 values", L""},
      {"too large", "[\"" + std::string(17u << 20, 'x') + "\"]", "larger than 16777216 bytes", L""},
      {"a long member name", "{\"" + std::string(5000, 'k') + "\":1}", "a member name longer than 4096 bytes", L""},
      {"nested too deep", std::string(600, '[') + std::string(600, ']'), "nested deeper than 512 levels", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json::Value root(7);
    std::string error;
    // For a refused text this starts false and must come back true; the syntax error at the end of
    // the test starts it true and must clear it.
    bool bBound = c.error.empty();
    EXPECT_EQ(lx::plat::ParseOutsideJson(c.text, root, error, &bBound), c.error.empty());
    if (!c.error.empty()) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_TRUE(bBound);
      EXPECT_TRUE(root.isNull());
      CComPtr<IRkData> rec;
      std::string recordError;
      EXPECT_EQ(lx::plat::ParseRkDataJson(c.text, &rec, &recordError), E_FAIL);
      // The record reader passes on the same message, so the same bounds hold there.
      EXPECT_EQ(recordError, error);
      continue;
    }
    EXPECT_TRUE(error.empty()) << error;
    // The first text, depth first.
    std::wstring first;
    // Walks the tree with a stack of pointers into root, so root must not change meanwhile.
    // Children are pushed from last to first, which makes the first one the next to be popped. For
    // [{"a":["x"]}] the visits are the list, the object, the inner list and then the text; a
    // document of numbers leaves first empty.
    std::vector<const Json::Value*> stack{&root};
    while (!stack.empty() && first.empty()) {
      const Json::Value* v = stack.back();
      stack.pop_back();
      if (v->isString()) first = lx::Utf8ToWide(v->asString());
      else if (v->isArray() || v->isObject())
        for (auto it = v->end(); it != v->begin();) stack.push_back(&*--it);
    }
    EXPECT_EQ(first, c.text0);
  }
  // Text that is not JSON passes every bound.
  Json::Value root;
  std::string error;
  bool bBound = true;
  EXPECT_FALSE(lx::plat::ParseOutsideJson("[1,", root, error, &bBound));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(bBound);
}

}  // namespace
