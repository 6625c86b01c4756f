/*
 * Tests the parser that turns layout XML into a tree of elements, each holding an ordered list of
 * settings. ParsePwLayout fills a PwLayoutDesc or returns false with a message, so the tests
 * assert success before they walk the tree. Input comes from a real layout in the source tree,
 * from the inline kCard, and from a table of one-mistake bodies. The last two tests go below whole
 * layouts, to a single font setting through ParsePwSetting and to the check for generated names.
 */
#include "pw/layout/LayoutDesc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "com/Text.h"
#include "pw/Pw.h"

using namespace lx::plat;

namespace {

// LX_SOURCE_DIR has to be defined by the build as the source root. The file is read in binary so
// its bytes arrive unchanged. If it can't be opened the result is an empty string, and the problem
// shows up at the caller's parse assertion.
std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(LX_SOURCE_DIR) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the first setting with this key, or null when there is none. The pointer refers into
// d.settings, so it is good only while that description stays alive and unchanged.
const PwSetting* FindSetting(const PwElementDesc& d, const std::string& key) {
  for (const PwSetting& s : d.settings)
    if (s.strKey == key) return &s;
  return nullptr;
}

// Keeps the order of the settings, so comparing the result with a list checks order and
// completeness at once.
std::vector<std::string> Keys(const PwElementDesc& d) {
  std::vector<std::string> keys;
  for (const PwSetting& s : d.settings) keys.push_back(s.strKey);
  return keys;
}

// "Other" stands before "Card" so that a lookup by name must pass over a layout. Card has five
// elements, two of them with generated names. The raw string keeps both backslashes in the picture
// path.
constexpr const char* kCard = R"(<?xml version="1.0" encoding="utf-8"?>
<layouts>
  <layout name="Other"><Frame name="Other"/></layout>
  <layout name="Card">
    <StackPanel name="Card" size="200,300" orientation="vertical" SetPwFrameSlot162="8">
      <DockPanel name="__Frame_1" background="color 0x00000000; SetBrushSlot68 1; SetBrushSecondColor 0x6E000000">
        <Static dock="2" anchor="TOPLEFT" name="txtTitle" text="标题" font="NumberOnly Bold,21,700"
                faceTable="936,NumberOnly Bold,vista,9.5,-2;-1,Tahoma" SetPwStaticIntSlot292="-5"/>
        <ImageStatic name="__ImageStatic_1" picture="@lumenkitres:videostorepanel\\defaultpic.svg"
                     SetPwImageDoubleSlot296="2.0" SetElementInset="9,6,9,9"/>
      </DockPanel>
      <Button name="btnMore" images="@lumenkitres:a_normal.svg;;@lumenkitres:a_click.svg" margin="4"
              SetPwScrollViewPairSlot304="0,50"/>
    </StackPanel>
  </layout>
</layouts>)";

TEST(LayoutDescTest, ChannelPageDescriptionKeepsItsNamedElementsInBuildOrder) {
  std::string xml = ReadSource("src/ChannelPages/layouts/UIChannelPage.xml");
  PwLayoutDesc desc;
  std::string error;
  ASSERT_TRUE(ParsePwLayout(xml, L"ChannelPage", &desc, &error)) << error;
  // Names need not be unique: logoImg and EntryBtn each appear twice, and each occurrence keeps
  // its own place in the list.
  const std::vector<std::wstring> expected = {
      L"ChannelPage", L"TopFilterFrame", L"TopFilterScrollView", L"TopFilterScrollPanel", L"ChannelScrollFrame",
      L"ChannelScrollView", L"ChannelScrollPanel", L"ButtonRetry", L"ChannelStackPanelFrame", L"ChannelStackPanel",
      L"TheaterEntryPanel", L"ExpandPanel", L"TheaterEntryBg", L"logoImg", L"roomName2", L"roomName", L"textarea",
      L"bgimage", L"textPanel", L"playIcon", L"PlayingVideoNamePanel", L"PlayingVideoName", L"PlayingVideoName2",
      L"EntryBtn", L"CollapsePanel", L"logoImg", L"EntryBtn", L"ReturnTopPanel", L"ReturnTopBtn",
      L"ErrorPanelHolder", L"RankChannelListPageContainer"};
  EXPECT_EQ(desc.refNames, expected);
  // Equal to the number of expected names, so no element of this layout goes without a reference.
  // In the card the two counts differ.
  EXPECT_EQ(desc.elementCount, 31u);
  EXPECT_TRUE(desc.bNameLast);
  EXPECT_FALSE(desc.bFrameBracket);

  // Names last: the name is the final setting of every element.
  std::vector<const PwElementDesc*> stack = {&desc.root};
  // The order of the walk doesn't matter because each element is checked by itself. The raw
  // pointers stay valid since desc isn't touched meanwhile.
  while (!stack.empty()) {
    const PwElementDesc* d = stack.back();
    stack.pop_back();
    SCOPED_TRACE(lx::WideToUtf8(d->strName));
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(d->settings.empty());
    EXPECT_EQ(d->settings.back().op, PwSettingOp::Name);
    for (const PwElementDesc& c : d->children) stack.push_back(&c);
  }
  // Reached by position: fourth child of the root, then first child twice. The name check that
  // follows catches a layout whose elements have moved before the brush values are compared.
  const PwElementDesc& bg = desc.root.children[3].children[0].children[0];
  ASSERT_EQ(bg.strName, L"TheaterEntryBg");
  const PwSetting* background = FindSetting(bg, "background");
  ASSERT_TRUE(background && background->brush);
  EXPECT_FALSE(background->brush->bImage);
  EXPECT_EQ(background->brush->color, 0xFF292929u);
  ASSERT_EQ(background->brush->slots.size(), 2u);
  EXPECT_EQ(background->brush->slots[0].nSlot, 74);
  EXPECT_EQ(background->brush->slots[1].value.nValue, 21);
  const PwSetting* picture = FindSetting(bg.children[0], "picture");
  ASSERT_TRUE(picture);
  // The escapes in this literal stand for two backslashes at each separator, and the parsed text
  // is expected to hold both.
  EXPECT_EQ(picture->strText, L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry2.svg");
}

TEST(LayoutDescTest, StandardLayoutsKeepTheWrittenOrderAndSkipGeneratedNames) {
  PwLayoutDesc desc;
  std::string error;
  ASSERT_TRUE(ParsePwLayout(kCard, L"Card", &desc, &error)) << error;
  // Here names stand where the XML puts them, for example before text and font in txtTitle, in
  // contrast to the channel page.
  EXPECT_FALSE(desc.bNameLast);
  EXPECT_TRUE(desc.bFrameBracket);
  EXPECT_EQ(desc.refNames, (std::vector<std::wstring>{L"Card", L"txtTitle", L"btnMore"}));
  // Generated elements still count: five elements, but only three entries in refNames.
  EXPECT_EQ(desc.elementCount, 5u);

  const PwElementDesc& dock = desc.root.children[0];
  // nRef is the element's index in refNames. A generated name has no entry and gets -1 though
  // strName keeps the text, while txtTitle, second in the list, gets 1.
  EXPECT_EQ(dock.nRef, -1);
  EXPECT_EQ(dock.strName, L"__Frame_1");
  const PwElementDesc& title = dock.children[0];
  EXPECT_EQ(title.nRef, 1);
  EXPECT_EQ(title.nDock, 2);
  // dock is the attach parameter, not a setting; faceTable belongs to the font.
  EXPECT_EQ(Keys(title), (std::vector<std::string>{"anchor", "name", "text", "font", "SetPwStaticIntSlot292"}));
  const PwFontDesc& font = *FindSetting(title, "font")->font;
  EXPECT_EQ(font.strFace, L"NumberOnly Bold");
  EXPECT_DOUBLE_EQ(font.dSize, 21.0);
  EXPECT_EQ(font.nWeight, 700);
  // The table splits at semicolons into faces and at commas into fields. "936,NumberOnly
  // Bold,vista,9.5,-2" fills every field, while "-1,Tahoma" leaves the optional ones unset. The
  // value_or defaults below differ from the expected values, so a missing field fails the check.
  ASSERT_TRUE(font.bFaceTable);
  ASSERT_EQ(font.faces.size(), 2u);
  EXPECT_EQ(font.faces[0].nCodePage, 936);
  EXPECT_EQ(font.faces[0].strOs.value_or(L""), L"vista");
  EXPECT_DOUBLE_EQ(font.faces[0].dFontSize.value_or(0), 9.5);
  EXPECT_EQ(font.faces[0].nLineSpace.value_or(0), -2);
  EXPECT_EQ(font.faces[1].nCodePage, -1);
  EXPECT_FALSE(font.faces[1].strOs.has_value());
  EXPECT_EQ(FindSetting(title, "SetPwStaticIntSlot292")->slot.value.nValue, -5);

  const PwBrushDesc& brush = *FindSetting(dock, "background")->brush;
  // The leading colour is not a slot; only the two setters after it are. They keep their written
  // order, and SetBrushSecondColor, which carries no number, resolves to slot 64.
  ASSERT_EQ(brush.slots.size(), 2u);
  EXPECT_EQ(brush.slots[1].nSlot, 64);
  EXPECT_EQ(brush.slots[1].value.kind, PwSlotValue::Color);
  EXPECT_EQ(brush.slots[1].value.color, 0x6E000000u);

  const PwElementDesc& image = dock.children[1];
  // The setter decides the kind of value: "2.0" becomes a Double here, "9,6,9,9" a Rect and "0,50"
  // a Pair.
  EXPECT_EQ(FindSetting(image, "SetPwImageDoubleSlot296")->slot.value.kind, PwSlotValue::Double);
  const PwSlotValue& rect = FindSetting(image, "SetElementInset")->slot.value;
  EXPECT_EQ(rect.kind, PwSlotValue::Rect);
  EXPECT_EQ(rect.rect.left, 9);
  EXPECT_EQ(rect.rect.bottom, 9);

  const PwElementDesc& button = desc.root.children[1];
  // The empty part between the two semicolons is kept as an empty text, so the click picture stays
  // third instead of moving up to second.
  EXPECT_EQ(FindSetting(button, "images")->texts,
            (std::vector<std::wstring>{L"@lumenkitres:a_normal.svg", L"", L"@lumenkitres:a_click.svg"}));
  // A single margin number is repeated for all four sides. Three numbers are refused, as the table
  // of mistakes shows.
  EXPECT_EQ(FindSetting(button, "margin")->nums, (std::vector<LONG>{4, 4, 4, 4}));
  EXPECT_EQ(FindSetting(button, "SetPwScrollViewPairSlot304")->slot.value.kind, PwSlotValue::Pair);

  EXPECT_EQ(ListPwLayouts(kCard), (std::vector<std::wstring>{L"Other", L"Card"}));
  // This parse refills desc, so the references taken above into its tree (dock, title, font,
  // brush, image, button) must not be used from here on.
  ASSERT_TRUE(ParsePwLayout(kCard, L"", &desc, &error)) << error;
  EXPECT_EQ(desc.strName, L"Other");
}

TEST(LayoutDescTest, MistakesAreRefusedWithWhatAndWhere) {
  struct Case {
    const char* body;     // inside <layout name="L">
    const char* message;  // part of the error
  };
  // Roots are named L, like the layout, unless naming is the point of the row, so that another
  // refusal doesn't hide the expected one. Slot checks cover the whole setter:
  // SetPwStaticIntSlot292 is accepted on a Static in the card, yet SetPwWindowFlagSlot292 is
  // refused on a Window. A repeated name attribute must give the parser's own message about a
  // second name.
  const Case cases[] = {
      {"<Widget name=\"L\"/>", "line 2: unknown element kind <Widget>"},
      {"<Frame name=\"L\" colour=\"1\"/>", "unknown setting 'colour'"},
      {"<Frame name=\"L\" anchor=\"MIDDLE\"/>", "'MIDDLE' is not an anchor name"},
      {"<Frame name=\"L\" cursor=\"finger\"/>", "'finger' is not a cursor name"},
      {"<Frame name=\"L\" size=\"10\"/>", "needs 2 numbers"},
      {"<Frame name=\"L\" margin=\"1,2,3\"/>", "needs 4 numbers"},
      {"<Frame name=\"L\" inset=\"1,2\"/>", "needs 4 numbers"},
      {"<Frame name=\"L\" size=\"10,2x\"/>", "'2x' is not a number"},
      {"<Frame name=\"L\" pos=\"0,99999999999\"/>", "out of range"},
      {"<Frame name=\"L\" alpha=\"300\"/>", "not 0..255"},
      {"<Frame name=\"L\" hidden=\"2\"/>", "not 0 or 1"},
      {"<Frame name=\"L\" orientation=\"diagonal\"/>", "orientation"},
      {"<Frame name=\"L\" SetElementFlag999=\"1\"/>", "not in the slot catalogue"},
      {"<Window name=\"L\" SetPwWindowFlagSlot292=\"1\"/>", "not in the slot catalogue"},
      {"<Window name=\"L\" SetPwWindowRectSlot295=\"0,0,0\"/>", "needs 4 numbers"},
      {"<Frame name=\"L\" SetElementInset=\"1,2,3\"/>", "needs 4 numbers"},
      // A setter named by its effect belongs to its object only.
      {"<Frame name=\"L\" SetBrushSecondColor=\"0x6E000000\"/>", "unknown setting 'SetBrushSecondColor'"},
      {"<Frame name=\"L\" background=\"color 0x00000000; SetFontDoubleProperty 0.0\"/>", "not a brush setting"},
      {"<Static name=\"L\" font=\"Tahoma,9; SetElementInset 1,2,3,4\"/>", "not a font setting"},
      {"<Frame name=\"L\" background=\"0xFF000000\"/>", "begins with 'color' or 'image'"},
      {"<Frame name=\"L\" background=\"color 0xFF000000; SetBrushSlot74\"/>", "not a brush setting"},
      {"<Frame name=\"L\" background=\"SetBrushSlot68 1\"/>", "begins with 'color' or 'image'"},
      {"<Frame name=\"L\" background=\"color 0xFF000000; image @lumenkitres:a.svg\"/>", "one colour or picture"},
      {"<Static name=\"L\" font=\"Tahoma\"/>", "face,size[,weight]"},
      {"<Static name=\"L\" font=\"Tahoma,big\"/>", "face,size[,weight]"},
      {"<Static name=\"L\" font=\",9,400\"/>", "needs a face"},
      {"<Static name=\"L\" font=\"Tahoma,9; SetBrushSlot74 1\"/>", "not in the slot catalogue"},
      {"<Static name=\"L\" font=\"Tahoma,9; 8\"/>", "not a font setting"},
      {"<Static name=\"L\" faceTable=\"936,Tahoma\"/>", "must follow the font"},
      {"<Button name=\"L\" icons=\"a;b\"/>", "three pictures"},
      {"<Button name=\"L\" icons=\"a;b;c;d\"/>", "then brush settings"},
      {"<Button name=\"L\" icons=\"a;b;c; SetBrushSlot68\"/>", "then brush settings"},
      {"<Frame name=\"L\"><Frame dock=\"7\"/></Frame>", "dock '7'"},
      {"<Frame name=\"L\" name=\"M\"/>", "a second name"},
      {"<Frame name=\"L\"", "not well-formed"},
      {"<Frame name=\"Root\"/>", "named after the layout"},
      {"<Frame name=\"L\"/><Frame name=\"L\"/>", "exactly one root"},
      {"", "exactly one root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string xml = std::string("<layout name=\"L\">\n") + c.body + "</layout>";
    // Fresh for each row, so neither names nor an error left by an earlier row can affect the
    // result.
    PwLayoutDesc desc;
    std::string error;
    EXPECT_FALSE(ParsePwLayout(xml, L"L", &desc, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A refused layout must not leave element names behind for a caller to use.
    EXPECT_TRUE(desc.refNames.empty());
  }
  PwLayoutDesc desc;
  std::string error;
  // The tags balance, so the XML is well-formed and only the depth, 301 nested frames against a
  // limit of 200, can cause the refusal.
  std::string deep = "<layout name=\"L\"><Frame name=\"L\">";
  for (int i = 0; i < 300; ++i) deep += "<Frame>";
  for (int i = 0; i < 300; ++i) deep += "</Frame>";
  deep += "</Frame></layout>";
  EXPECT_FALSE(ParsePwLayout(deep, L"L", &desc, &error));
  EXPECT_NE(error.find("nested deeper than 200"), std::string::npos) << error;
  EXPECT_FALSE(ParsePwLayout(kCard, L"Missing", &desc, &error));
  EXPECT_NE(error.find("no layout called 'Missing'"), std::string::npos);
  EXPECT_FALSE(ParsePwLayout("<other/>", L"", &desc, &error));
  EXPECT_NE(error.find("no <layout>"), std::string::npos);
}

TEST(LayoutDescTest, FontsTakeAFaceWithCommasASizeAnOptionalWeightAndTheirOwnSettings) {
  struct Case {
    const char* font;
    const wchar_t* face;
    double size;
    // An absent weight stays distinct from any number; nullopt compares equal only to another
    // absent weight.
    std::optional<LONG> weight;
    std::size_t slots;
  };
  // Numbers count from the end and the rest is the face: "Tahoma, Arial,12,700" gives weight 700,
  // size 12 and the face "Tahoma, Arial". With one trailing number, as in "MicrosoftYaHei,10.5",
  // it is the size. Each part after a semicolon adds one slot.
  const Case cases[] = {
      {"Microsoft YaHei,9,600", L"Microsoft YaHei", 9, 600, 0},
      {"MicrosoftYaHei,10.5", L"MicrosoftYaHei", 10.5, std::nullopt, 0},
      {"Tahoma, Arial,12,700", L"Tahoma, Arial", 12, 700, 0},
      {"Microsoft YaHei,13.5,600; SetFontDoubleProperty 8", L"Microsoft YaHei", 13.5, 600, 1},
      // A setter may also go by its number.
      {"NumberOnly Bold,21; SetPwFontDoubleSlot59 100; SetFontIntSlot61 2", L"NumberOnly Bold", 21, std::nullopt, 2},
      // A font object with only a size: no face of its own.
      {"11", L"", 11, std::nullopt, 0},
      {"10.5; SetFontDoubleProperty 8", L"", 10.5, std::nullopt, 1},
      // A size and a weight, and still no face.
      {"16,500", L"", 16, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    PwSetting s;
    std::string error;
    // Ends the test on a refusal, since s.font is dereferenced right after.
    ASSERT_TRUE(ParsePwSetting("font", c.font, &s, &error)) << error;
    EXPECT_EQ(s.font->strFace, c.face);
    EXPECT_DOUBLE_EQ(s.font->dSize, c.size);
    EXPECT_EQ(s.font->nWeight, c.weight);
    EXPECT_EQ(s.font->slots.size(), c.slots);
  }
  PwSetting s;
  // Also covers a caller that passes null because it doesn't want the message.
  ASSERT_TRUE(ParsePwSetting("font", "F,9; SetFontDoubleProperty 8", &s, nullptr));
  // SetFontDoubleProperty resolves to slot 59, the number that SetPwFontDoubleSlot59 spells out.
  // Its value is stored as a double even though "8" has no decimal point.
  EXPECT_EQ(s.font->slots[0].nSlot, 59);
  EXPECT_EQ(s.font->slots[0].value, PwSlotValue::MakeDouble(8));
}

// This matters to layout writers because elements with such names are left out of refNames. One
// leading underscore is not enough to count as generated.
TEST(LayoutDescTest, GeneratedNamesAreThoseWithTwoLeadingUnderscores) {
  EXPECT_TRUE(IsGeneratedElementName(L"__Frame_1"));
  EXPECT_TRUE(IsGeneratedElementName(L"__IPwStackPanel_1"));
  EXPECT_FALSE(IsGeneratedElementName(L"_Frame"));
  EXPECT_FALSE(IsGeneratedElementName(L"logoImg"));
  EXPECT_FALSE(IsGeneratedElementName(L""));
}

}  // namespace
