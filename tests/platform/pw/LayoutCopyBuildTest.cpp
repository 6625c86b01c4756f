// Builds by copy: a description built from its laid-out pattern leaves the
// same tree as the per-setting build (every node's state, every rectangle,
// the messages of the first pass, the repaint requests, the tree dump), and
// falls back to the per-setting build wherever a copy could differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "PwTestSupport.h"
#include "com/Text.h"
#include "pw/PwKinds.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwNode.h"
#include "pw/PwObjects.h"
#include "pw/PwUtil.h"
#include "pw/layout/LayoutBuilder.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;
using lx::plat::CPwNode;
using lx::plat::NodeOf;
using lx::plat::PwBuildResult;
using lx::plat::PwLayoutDesc;
namespace fs = std::filesystem;

namespace {

// Hands CreatePwLayout a creator, which is what forces the per-setting way: a build given one is
// expected never to report bCopied. The lambda only reorders the arguments (iid before ppv) and
// forwards to Util::Pw::CreateObject, so the objects come from the ordinary factory.
lx::plat::PwObjectCreator PerSetting() {
  return [](REFCLSID clsid, REFIID iid, void** ppv) { return Util::Pw::CreateObject(clsid, iid, ppv); };
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. After a parse
// error the test goes on with whatever the parser left in desc.
PwLayoutDesc ParseDesc(const std::string& xml) {
  PwLayoutDesc desc;
  std::string error;
  EXPECT_TRUE(lx::plat::ParsePwLayout(xml, L"", &desc, &error)) << error;
  return desc;
}

// Parents come before their children and siblings keep their order. The position in the output
// therefore identifies the same element in two trees built from one description, which is how the
// tests pair nodes whose addresses differ.
void Preorder(CPwNode* n, std::vector<CPwNode*>* out) {
  out->push_back(n);
  for (CPwNode* c : n->Children()) Preorder(c, out);
}

std::string W(std::wstring_view s) { return lx::WideToUtf8(std::wstring(s)); }

std::string Bstr(const CComBSTR& b) { return W(lx::com::BstrView(b)); }

// An object slot is reduced to "obj" or "-": the two trees may hold different objects in the same
// slot, so printing a pointer would make equal trees look different.
void DumpSlot(std::ostream& os, const PwSlotValue& v) {
  os << "k" << int(v.kind) << ":" << v.nValue << "/" << v.dValue << "/" << v.pair.cx << "," << v.pair.cy << "/"
     << v.rect.left << "," << v.rect.top << "," << v.rect.right << "," << v.rect.bottom << "/" << v.color << "/"
     << W(v.text) << "/" << (v.object ? "obj" : "-");
}

// Probes keys 0 to 399 and prints those that answer S_OK, so an unset slot leaves no trace and a
// slot set in just one tree shows up as a difference. A slot numbered 400 or higher would go
// uncompared; raise the bound if one is added.
template <typename I>
void DumpSlots(std::ostream& os, I* p) {
  for (LONG k = 0; k < 400; ++k) {
    PwSlotValue v;
    if (p->GetSlot(k, &v) != S_OK) continue;
    os << " s" << k << "=";
    DumpSlot(os, v);
  }
}

// Takes null and prints a marker for it, so a font present in one tree and absent in the other is
// a visible difference. The face table counts by presence alone; its contents are not printed.
void DumpFont(std::ostream& os, IPwFont* f) {
  if (!f) {
    os << " font=none";
    return;
  }
  CComBSTR face;
  f->GetFaceName(&face);
  double size = 0;
  f->GetFontSize(&size);
  LONG weight = 0;
  f->GetWeight(&weight);
  CComPtr<IRkArray> table;
  f->GetFaceTable(&table);
  os << " font=" << Bstr(face) << "," << size << "," << weight << (table ? ",table" : "");
  DumpSlots(os, f);
}

// The kind of brush is found by asking for interfaces, colour first and then image. Whatever
// answers neither is printed as "other" with no detail, so two different brushes of such a kind
// would compare as equal.
void DumpBrush(std::ostream& os, IUnknown* b) {
  if (!b) {
    os << " bg=none";
    return;
  }
  if (CComQIPtr<IPwColorBrush> c(b); c) {
    DWORD color = 0;
    c->GetColor(&color);
    os << " bg=color " << color;
    for (LONG i = 1; i <= 3; ++i) {
      LONG v = 0;
      c->GetIntProp(i, &v);
      os << "," << v;
    }
    DumpSlots(os, c.p);
  } else if (CComQIPtr<IPwImageBrush> im(b); im) {
    CComBSTR path;
    im->GetPath(&path);
    LONG flag = 0;
    im->GetImageFlag(&flag);
    BOOL disabled = FALSE;
    im->GetDisabled(&disabled);
    os << " bg=image " << Bstr(path) << "," << flag << "," << disabled;
    DumpSlots(os, im.p);
  } else {
    os << " bg=other";
  }
}

// Everything a node holds but its measure memo, one line; without its
// geometry (rectangles and marks, which no caller reads before the pass lays
// them out) when bGeometry is false.
std::string DumpNode(CPwNode* n, bool bGeometry) {
  std::ostringstream os;
  IPwElement* e = n->Self();
  // PwKindName may give null; the question mark keeps a null pointer from becoming a wstring_view.
  const wchar_t* kind = lx::plat::PwKindName(n->Kind());
  os << W(kind ? kind : L"?") << " \"" << W(n->m_strName.view()) << "\"";
  // Pointers such as m_spOuter are printed as 0 or 1, for the reason given at DumpSlot. A new
  // field of the node belongs in this list, otherwise a copy that loses it passes unnoticed.
  os << " fam=" << W(n->Family()) << " created=" << n->m_bCreated << " dead=" << n->m_bDead
     << " outer=" << (n->m_spOuter ? 1 : 0) << " anchor=" << n->m_nAnchor << " pos=" << n->m_pos.x << ","
     << n->m_pos.y << " size=" << n->m_size.cx << "," << n->m_size.cy << " pair=" << n->m_sizePair.cx << ","
     << n->m_sizePair.cy << " margin=" << n->m_margin.left << "," << n->m_margin.top << "," << n->m_margin.right
     << "," << n->m_margin.bottom << " hidden=" << n->m_bHidden << " enabled=" << n->m_bEnabled
     << " alpha=" << n->m_nAlpha << " cursor=" << n->m_nCursor << " text=" << W(n->m_strText.view())
     << " image=" << W(n->m_strImage.view()) << " imageSize=" << n->m_imageSize.cx << "," << n->m_imageSize.cy
     << " layer=" << n->m_nLayer << " update=" << n->m_nUpdateDepth << " layoutFlag=" << n->m_bLayoutFlag
     << " focused=" << n->m_bFocused << " lookDirty=" << n->m_bLookDirty << " listed=" << n->m_nListed
     << " auto=" << n->m_bAutoWidth << n->m_bAutoHeight << " f143=" << n->m_bFlag143
     << " stack=" << n->m_nStackOrientation << "," << n->m_nStackFill << " lines=" << n->m_nStaticLines << ","
     << n->m_nStaticLineWidth;
  const RECT& r = n->LayoutRect();
  const RECT& l = n->ReportedRect();
  if (bGeometry)
    os << " rc=" << r.left << "," << r.top << "," << r.right << "," << r.bottom << " reported=" << l.left << ","
     << l.top << "," << l.right << "," << l.bottom << " laidOut=" << n->LaidOut()
     << " dirty=" << n->m_bArrangeDirty << n->m_bDescendantDirty << n->m_bCopiedLayout;
  // m_pRare may be null, and then nothing is printed. A node that has the block in one tree and
  // lacks it in the other therefore differs even if the block holds only defaults.
  if (n->m_pRare)
    os << " tip=" << W(n->m_pRare->strToolTip.view()) << " style=" << W(n->m_pRare->strStyle)
       << " events=" << n->m_pRare->events.size() << " destroyListeners=" << n->m_pRare->destroyListeners.size();
  DumpSlots(os, e);
  // The property bag is compared by its key count, its child count and the dock value. A differing
  // value under another key with equal counts would not show.
  if (n->m_spProps) {
    CComPtr<IRkData> attach;
    // Stays -1 both when there is no attachParam and when attachParam has no dock, since -1 is
    // also the default handed to GetInt.
    int dock = -1;
    if (SUCCEEDED(n->m_spProps->GetData(L"attachParam", &attach)) && attach) attach->GetInt(L"dock", &dock, -1);
    os << " props=" << n->m_spProps->GetKeyCount() << "," << n->m_spProps->GetChildCount() << ",dock " << dock;
  }
  CComPtr<IUnknown> bg;
  e->GetBackground(&bg);
  DumpBrush(os, bg);
  // From here on the state belongs to particular interfaces. Each block asks the element for one
  // and is skipped if it does not answer, so one node can pass through several of them.
  if (CComQIPtr<IPwStatic> text(e); text) {
    DWORD color = 0;
    text->GetTextColor(&color);
    CComPtr<IPwFont> font, alt;
    text->GetFont(&font);
    text->GetAltFont(&alt);
    os << " textColor=" << color;
    DumpFont(os, font);
    DumpFont(os, alt);
  }
  if (CComQIPtr<IPwButton> button(e); button) {
    // Three states, 0 to 2, each with a caption colour, an unchecked picture (FALSE), a checked
    // picture (TRUE) and an icon.
    for (LONG s = 0; s < 3; ++s) {
      DWORD c = 0;
      button->GetCaptionColor(s, &c);
      CComBSTR img, checked, icon;
      button->GetStateImage(s, FALSE, &img);
      button->GetStateImage(s, TRUE, &checked);
      button->GetStateIcon(s, &icon);
      os << " state" << s << "=" << c << "," << Bstr(img) << "," << Bstr(checked) << "," << Bstr(icon);
    }
    BOOL checked = FALSE;
    button->GetChecked(&checked);
    LONG state = 0;
    button->GetState(&state);
    CComBSTR caption;
    button->GetCaption(&caption);
    os << " checked=" << checked << " bstate=" << state << " caption=" << Bstr(caption);
    // The button's font is read from the implementation class, so the cast relies on an element
    // that answers IPwButton being a CPwButton.
    DumpFont(os, static_cast<lx::plat::CPwButton*>(n)->ButtonFont());
  }
  if (CComQIPtr<IPwStackPanel> stack(e); stack) {
    LONG spacing = 0;
    stack->GetSpacing(&spacing);
    os << " spacing=" << spacing;
  }
  if (CComQIPtr<IPwImageStatic> picture(e); picture) {
    SIZE s{};
    picture->GetImageSize(&s);
    os << " natural=" << s.cx << "," << s.cy;
  }
  return os.str();
}

// One string per node in tree order, so a failed comparison can be followed to a single element
// rather than to one long text.
std::vector<std::string> DumpNodes(IPwElement* root, bool bGeometry = true) {
  std::vector<CPwNode*> nodes;
  Preorder(NodeOf(root), &nodes);
  std::vector<std::string> out;
  for (CPwNode* n : nodes) out.push_back(DumpNode(n, bGeometry));
  return out;
}

// Turns on the four optional parts of the driver's dump, so text, pictures, styles and captions
// are compared along with the tree. It complements DumpNodes, which reads the nodes directly.
std::string DumpAll(IPwElement* root) {
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = all.bCaption = true;
  return lx::testing::DumpTreeUtf8(root, all);
}

// Records every message to the elements of one tree: the element's place in
// tree order, the message and its parameters.
class CTreeMessages : public TDispatchStub<IPwMessageListener> {
 public:
  explicit CTreeMessages(std::vector<std::string>* log) : m_log(log) {}
  // Every element of the tree, or every nth in tree order.
  void Watch(IPwElement* root, std::size_t nStride = 1) {
    // The place is the position in the full walk, not a count of watched elements: with a stride
    // of 7 the logged places are 0, 7, 14 and so on. It is fixed when Watch runs, so an element
    // moved later keeps its old number.
    std::vector<CPwNode*> nodes;
    Preorder(NodeOf(root), &nodes);
    for (std::size_t i = 0; i < nodes.size(); i += nStride) {
      m_index[nodes[i]->Self()] = i;
      CComQIPtr<IPwMessageSupporter> sup(nodes[i]->Self());
      sup->AddMessageListener(this);
    }
  }
  // Writes one line such as "2:5:0,0,0,0" for message 5 with zero parameters at the third element
  // of the walk; an element that was not watched gets -1. The BOOL and LRESULT out-parameters are
  // left alone, so recording does not answer the message.
  HRESULT OnMessage(IPwElement* e, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    auto it = m_index.find(e);
    m_log->push_back(std::to_string(it == m_index.end() ? -1 : long(it->second)) + ":" + std::to_string(a->uMsg) +
                     ":" + std::to_string(a->nParam1) + "," + std::to_string(a->nParam2) + "," +
                     std::to_string(a->nParam3) + "," + std::to_string(a->nParam4));
    return S_OK;
  }
  // Not recorded, so a difference confined to the PreMessage calls would not show in the logs.
  HRESULT PreMessage(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override { return S_OK; }

 private:
  // Borrowed from the test, which clears it between steps and compares it with the log of the
  // other tree.
  std::vector<std::string>* m_log;
  std::map<IPwElement*, std::size_t> m_index;
};

// The bench's card, a column, and descriptions for what a layout decides:
// anchors, margins and positions, content-sized texts, stacks and wraps,
// buttons with state pictures and fonts, hidden elements, brushes, docks.
const char* kCard =
    "<layout name=\"Card\"><StackPanel name=\"Card\" size=\"200,0\" autoHeight=\"1\" orientation=\"vertical\">"
    "<Control name=\"imgMovieBg\" size=\"200,270\" background=\"color 0xFF1F1F1F\">"
    "<ImageStatic name=\"imgMovie\" anchor=\"TOPLEFT,BOTTOMRIGHT\" picture=\"@lumenkitres:videostorepanel\\\\defaultpic.svg\"/>"
    "<Frame name=\"__Frame_1\" anchor=\"BOTTOMLEFT,RIGHT\" size=\"0,40\" background=\"color 0xB2000000\"/>"
    "<Static name=\"txtScore\" anchor=\"BOTTOMRIGHT\" margin=\"0,0,8,6\" contentSized=\"1\" text=\"9.5\"/>"
    "<ImageStatic name=\"imgTag\" anchor=\"TOPRIGHT\" contentSized=\"1\" picture=\"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry2.svg\"/>"
    "</Control>"
    "<Frame name=\"frmTitle\" size=\"200,0\" autoHeight=\"1\">"
    "<Static name=\"txtTitle\" anchor=\"TOPLEFT\" contentSized=\"1\" text=\"标题\" font=\"Microsoft YaHei,10.5,500\"/>"
    "</Frame>"
    "<StackPanel name=\"__StackPanel_1\" orientation=\"vertical\" contentSized=\"1\">"
    "<Static name=\"txtSub1\" contentSized=\"1\" text=\"影集简介\"/><Static name=\"txtSub2\" contentSized=\"1\" text=\"44.9万\"/>"
    "</StackPanel>"
    "<Button name=\"btnMore\" contentSized=\"1\" caption=\"看更多\" cursor=\"hand\"/>"
    "<Button name=\"btn_NoInsterest\" size=\"11,12\" tooltip=\"不感兴趣\"/>"
    "<Frame name=\"__Frame_2\" size=\"200,4\"/>"
    "</StackPanel></layout>";

// One description with the edits to try on it. The edits run in order on the same pair of trees,
// so each starts from what the one before it left.
struct Case {
  const char* name;
  std::string xml;
  // Changes after the build, applied the same way to both trees.
  std::vector<std::function<void(IPwElement* root)>> changes;
};

// The cases use the result without a null check, so a path given here must name an element of that
// case's layout.
CComPtr<IPwElement> Find(IPwElement* root, const wchar_t* path) { return lx::testing::FindByPath(root, path); }

std::vector<Case> Cases() {
  std::vector<Case> v;
  // The three edits touch different sources of size: a longer text in a content-sized Static, a
  // new fixed size, and a hidden child in a stack with automatic height.
  v.push_back({"card", kCard,
               {[](IPwElement* r) { CComQIPtr<IPwFrame>(Find(r, L"txtTitle").p)->SetText(L"一个长得多的标题文字"); },
                [](IPwElement* r) { Find(r, L"imgMovieBg")->SetSize(200, 300); },
                [](IPwElement* r) { Find(r, L"frmTitle")->SetHidden(TRUE); }}});
  // The widths are picked around the wrap point. In 1600 the first two frames fit together (500 +
  // 700 = 1200) and the third does not (1800). After the change to 900 no two of the three fit
  // side by side, the narrowest pair being 500 + 600 = 1100, so the rows must be formed anew.
  v.push_back({"column",
               "<layout name=\"Column\"><Frame name=\"Column\" size=\"1600,0\" autoHeight=\"1\">"
               "<StackPanel name=\"row\" orientation=\"wrap\" anchor=\"TOPLEFT,RIGHT\" autoHeight=\"1\">"
               "<Frame size=\"500,40\"/><Frame size=\"700,50\" margin=\"4\"/><Frame size=\"600,30\"/>"
               "<Frame size=\"100,10\" hidden=\"1\"/></StackPanel></Frame></layout>",
               {[](IPwElement* r) { r->SetSize(900, 0); }}});
  // Mixes corner, centre and two-sided anchors in one 300 by 200 box. Growing it to 400 by 250
  // changes both dimensions, so an anchor carried over wrongly by the copy would put its element
  // in a different place in the two trees.
  v.push_back({"anchors",
               "<layout name=\"box\"><Frame name=\"box\" size=\"300,200\">"
               "<Frame name=\"tl\" anchor=\"TOPLEFT\" size=\"10,10\" pos=\"3,4\" margin=\"1,2,3,4\"/>"
               "<Frame name=\"br\" anchor=\"BOTTOMRIGHT\" size=\"20,10\" margin=\"5\"/>"
               "<Frame name=\"c\" anchor=\"CENTER\" size=\"30,30\"/>"
               "<Frame name=\"tc\" anchor=\"TOPCENTER,BOTTOM\" size=\"30,0\"/>"
               "<Frame name=\"fill\" margin=\"7,8,9,10\" SetElementFlag143=\"1\"/>"
               "<Static name=\"rc\" anchor=\"RIGHTCENTER\" contentSized=\"1\" text=\"right\"/>"
               "<Frame name=\"stretch\" anchor=\"BOTTOMLEFT,RIGHT\" size=\"0,12\" alpha=\"128\" cursor=\"hand\"/>"
               "</Frame></layout>",
               {[](IPwElement* r) { r->SetSize(400, 250); },
                [](IPwElement* r) { Find(r, L"tl")->SetHidden(TRUE); }}});
  // Includes an empty text beside long and two-line ones. The first change gives that empty Static
  // a text, so its content size must be measured again and not kept from the pattern.
  v.push_back({"texts",
               "<layout name=\"texts\"><StackPanel name=\"texts\" orientation=\"vertical\" contentSized=\"1\">"
               "<Static name=\"a\" contentSized=\"1\" text=\"一二三四五六七八九十 and more words\" SetPwStaticIntSlot288=\"2\""
               " SetPwStaticIntSlot290=\"60\" textColor=\"0xFF112233\" font=\"Noto Sans,12\"/>"
               "<Static name=\"b\" autoWidth=\"1\" size=\"0,20\" text=\"line\\nbreak\"/>"
               "<Static name=\"c\" contentSized=\"1\" text=\"\" tooltip=\"empty\"/>"
               "</StackPanel></layout>",
               {[](IPwElement* r) { CComQIPtr<IPwFrame>(Find(r, L"c").p)->SetText(L"now with text"); },
                [](IPwElement* r) { Find(r, L"a")->SetHidden(TRUE); }}});
  // Nests vertical and wrapping stacks in a horizontal one. The wrap is 90 wide with children of
  // 40, so two fit (80) and the third (120) needs a new row.
  v.push_back({"stacks",
               "<layout name=\"h\"><StackPanel name=\"h\" orientation=\"horizontal\" size=\"400,50\""
               " SetPwControlIntSlot256=\"1\">"
               "<Frame name=\"h0\" size=\"40,0\" margin=\"2\"/><Frame name=\"h1\"/><Frame name=\"h2\" size=\"30,20\""
               " anchor=\"BOTTOMLEFT\"/>"
               "<StackPanel name=\"v\" orientation=\"vertical\" contentSized=\"1\">"
               "<Static contentSized=\"1\" text=\"x\"/><Static contentSized=\"1\" text=\"yy\" hidden=\"1\"/>"
               "<Static contentSized=\"1\" text=\"zzz\" margin=\"1,2,3,4\"/></StackPanel>"
               "<StackPanel name=\"w\" orientation=\"wrap\" size=\"90,0\" autoHeight=\"1\">"
               "<Frame size=\"40,10\"/><Frame size=\"40,20\"/><Frame size=\"40,30\"/></StackPanel>"
               "</StackPanel></layout>",
               {[](IPwElement* r) { Find(r, L"h0")->SetSize(80, 0); },
                [](IPwElement* r) { Find(r, L"v")->SetHidden(TRUE); }}});
  // The picture lists have empty entries on purpose: images leaves out the middle state,
  // checkedImages the last, and icons gives only the middle one. A copy must keep those gaps. b3
  // is built hidden and shown by the second change, so an element hidden during the first pass is
  // laid out later.
  v.push_back({"buttons",
               "<layout name=\"buttons\"><StackPanel name=\"buttons\" orientation=\"horizontal\" contentSized=\"1\">"
               "<Button name=\"b1\" caption=\"看更多\" captionColors=\"0xFFFFFFFF,0xFFFF3150,0xFFFF3150\" cursor=\"hand\""
               " images=\"@lumenkitres:videostorepanel\\\\defaultpic.svg;;@lumenkitres:a_click.svg\""
               " checkedImages=\"@lumenkitres:c.svg;@lumenkitres:d.svg;\" icons=\";@lumenkitres:i.svg;\""
               " font=\"Microsoft YaHei,14,700; SetPwFontInt61 3\" checked=\"1\"/>"
               "<Button name=\"b2\" contentSized=\"1\" caption=\"x\" captionColorHover=\"0xFF00FF00\""
               " background=\"image @lumenkitres:videostorepanel\\\\defaultpic.svg; SetBrushSlot68 2\"/>"
               "<Button name=\"b3\" size=\"11,12\" tooltip=\"不感兴趣\" hidden=\"1\""
               " background=\"color 0x80FF0000; SetBrushSlot74 5\"/>"
               "</StackPanel></layout>",
               {[](IPwElement* r) { CComQIPtr<IPwButton>(Find(r, L"b2").p)->SetCaption(L"a longer caption", 1); },
                [](IPwElement* r) { Find(r, L"b3")->SetHidden(FALSE); }}});
  // The root has no size of its own and is anchored to two opposite corners, so its rectangle
  // depends on the parent it is built into and cannot simply be taken as a fixed part of the
  // description.
  v.push_back({"stretched",
               "<layout name=\"s\"><Frame name=\"s\" anchor=\"TOPLEFT,BOTTOMRIGHT\" margin=\"10\">"
               "<Static name=\"t\" anchor=\"CENTER\" contentSized=\"1\" text=\"middle\"/>"
               "<Frame name=\"bar\" anchor=\"TOPLEFT,RIGHT\" size=\"0,8\"/></Frame></layout>",
               {[](IPwElement* r) { Find(r, L"bar")->SetMargin(4, 4, 4, 4); }}});
  // One setting here is expected to fail without failing the build, so the main test can check
  // that a copied build still reports the failures of the build it was copied from.
  v.push_back({"unbracketed",
               "<layout name=\"plain\" frameBracket=\"0\" nameLast=\"1\"><Frame name=\"plain\" size=\"50,50\""
               " SetPwFrameIntSlot162=\"3\"><Static name=\"inner\" contentSized=\"1\" text=\"t\" checked=\"1\"/>"
               "</Frame></layout>",
               {[](IPwElement* r) { r->SetPos(5, 6); }}});
  return v;
}

class LayoutCopyBuildTest : public PwFixture {
 protected:
  // The roots are destroyed before the base class tears down. The sink is cleared here as well
  // because an ASSERT can leave a test before its own reset, and that sink refers to local
  // variables of the test.
  void TearDown() override {
    for (auto& r : m_roots) r->Destroy();
    m_roots.clear();
    lx::plat::PwSetRepaintSink(nullptr);
    PwFixture::TearDown();
  }
  // Makes a root frame, keeps it in m_roots for TearDown and runs a pass at once, so the frame's
  // own first layout is finished before a test begins to count or record.
  CComPtr<IPwElement> Parent(LONG cx = 800, LONG cy = 600) {
    auto p = Make<IPwFrame>(nullptr, L"parent");
    p->SetSize(cx, cy);
    m_roots.push_back(CComPtr<IPwElement>(p.p));
    lx::plat::PwLayoutNow();
    return CComPtr<IPwElement>(p.p);
  }
  // Builds once the per-setting way so that the next build copies.
  void Warm(const PwLayoutDesc& desc) {
    // Meant for a description that has not been built yet: after one build the next would be a
    // copy and the check on bCopied would fail. The ASSERTs leave only this helper, not the
    // calling test.
    auto scratch = Parent();
    PwBuildResult r;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, scratch, &r));
    ASSERT_FALSE(r.bCopied);
  }
  // Also the expected number of root elements: the main test compares its size with PwRoots(), so
  // a parent made without Parent() would upset that check.
  std::vector<CComPtr<IPwElement>> m_roots;
};

// Takes the last child, since a build adds its tree behind what the parent already holds. Call it
// only after a build: with no children the index would be -1.
CComPtr<IPwElement> RootOf(IPwElement* parent) {
  LONG n = 0;
  parent->GetChildCount(&n);
  CComPtr<IPwElement> child;
  parent->GetChildAt(n - 1, &child);
  return child;
}

// References of two builds are different objects, so they are compared by name and order. An empty
// reference keeps its place as "(none)".
std::vector<std::wstring> RefNames(const PwBuildResult& r) {
  std::vector<std::wstring> out;
  for (auto& e : r.refs) out.push_back(e ? NameOf(e) : L"(none)");
  return out;
}

// Builds each case twice into parents of equal size, A with a creator and B as a copy, then
// compares them in three stages: after the build, after the first pass and after each edit.
TEST_F(LayoutCopyBuildTest, ACopiedBuildLeavesWhatThePerSettingBuildLeaves) {
  for (Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    PwLayoutDesc desc = ParseDesc(c.xml);
    Warm(desc);
    // Both parents are made before the counters are read, so their own creation and layout do not
    // enter the numbers below.
    auto parentA = Parent(), parentB = Parent();
    std::vector<CPwNode*> paintedA, paintedB;
    // One sink serves both builds. It captures this pointer by reference, so pointing it at
    // paintedB between the builds is enough to separate the two lists.
    std::vector<CPwNode*>* painted = &paintedA;
    lx::plat::PwSetRepaintSink([&](CPwNode* n) { painted->push_back(n); });
    // The counters run on through the test, so each build is measured as a difference. With 10
    // before, 25 after A and 40 after B, A made 15 requests and B made 40 - 10 - 15 = 15.
    const long repaintsBefore = lx::plat::PwRepaintRequestCount();
    const long liveBefore = lx::plat::PwLiveElementCount();
    PwBuildResult a, b;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentA, &a, PerSetting()));
    const long repaintsA = lx::plat::PwRepaintRequestCount() - repaintsBefore;
    const long liveA = lx::plat::PwLiveElementCount() - liveBefore;
    painted = &paintedB;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentB, &b));
    // Removed before any pass runs, so the lists hold just the requests made while building.
    lx::plat::PwSetRepaintSink(nullptr);
    EXPECT_FALSE(a.bCopied);
    EXPECT_TRUE(b.bCopied);
    EXPECT_EQ(lx::plat::PwRepaintRequestCount() - repaintsBefore - repaintsA, repaintsA);
    EXPECT_EQ(lx::plat::PwLiveElementCount() - liveBefore - liveA, liveA);
    EXPECT_EQ(a.builtCount, b.builtCount);
    EXPECT_EQ(a.settingFailures, b.settingFailures);
    // Pins the count, because two empty failure lists would also compare as equal.
    if (std::string(c.name) == "unbracketed") {
      EXPECT_EQ(a.settingFailures.size(), 1u);
    }
    EXPECT_EQ(RefNames(a), RefNames(b));
    EXPECT_EQ(lx::plat::PwRoots().size(), m_roots.size());  // no pattern among the roots

    CComPtr<IPwElement> rootA = RootOf(parentA), rootB = RootOf(parentB);
    std::vector<CPwNode*> nodesA, nodesB;
    Preorder(NodeOf(rootA), &nodesA);
    Preorder(NodeOf(rootB), &nodesB);
    // ASSERT, because the loop below indexes both vectors with one counter and the comparison of
    // repaints needs equal lengths.
    ASSERT_EQ(nodesA.size(), nodesB.size());
    // The same elements asked for a repaint, in the same order.
    auto indices = [](const std::vector<CPwNode*>& painted, const std::vector<CPwNode*>& nodes) {
      std::vector<long> out;
      // A node outside the built tree, such as the parent, is not found and gets nodes.size().
      // That number is the same for both trees, so such requests still line up.
      for (CPwNode* p : painted)
        out.push_back(long(std::find(nodes.begin(), nodes.end(), p) - nodes.begin()));
      return out;
    };
    // Without this, a sink that was never called would let the comparison of two empty lists pass.
    EXPECT_FALSE(paintedA.empty());
    EXPECT_EQ(indices(paintedA, nodesA), indices(paintedB, nodesB));
    // Nothing is shared but texts: each copy has value objects of its own.
    for (std::size_t i = 0; i < nodesA.size(); ++i) {
      EXPECT_NE(nodesA[i], nodesB[i]);
      // Both trees are known to agree on having a background only once the dumps below are
      // compared; a null in B is skipped here and shows up there.
      if (nodesB[i]->m_spBackground) {
        EXPECT_NE(nodesA[i]->m_spBackground.p, nodesB[i]->m_spBackground.p);
      }
    }

    // Listeners attached after the build see the same first pass.
    std::vector<std::string> logA, logB;
    auto watchA = MakeStub<CTreeMessages>(&logA), watchB = MakeStub<CTreeMessages>(&logB);
    watchA->Watch(rootA);
    watchB->Watch(rootB);
    // Geometry is left out at this point: the trees need to agree on it only once the pass has
    // run, and the full dump after PwLayoutNow compares it.
    EXPECT_EQ(DumpNodes(rootA, false), DumpNodes(rootB, false)) << "before the pass";
    lx::plat::PwLayoutNow();
    EXPECT_FALSE(logA.empty());
    EXPECT_EQ(logA, logB);
    EXPECT_EQ(DumpNodes(rootA), DumpNodes(rootB));
    EXPECT_EQ(DumpAll(parentA), DumpAll(parentB));

    for (std::size_t k = 0; k < c.changes.size(); ++k) {
      SCOPED_TRACE("change " + std::to_string(k));
      // Emptied before each edit so that a difference is reported under the edit that caused it
      // and not again under the later ones.
      logA.clear();
      logB.clear();
      c.changes[k](rootA);
      c.changes[k](rootB);
      lx::plat::PwLayoutNow();
      EXPECT_EQ(logA, logB);
      EXPECT_EQ(DumpNodes(rootA), DumpNodes(rootB));
      EXPECT_EQ(DumpAll(parentA), DumpAll(parentB));
    }
  }
}

// A geometry read before the first pass reports what it lays out, as the
// per-setting build's read does, to listeners attached before the read and
// to listeners attached between the read and the pass.
TEST_F(LayoutCopyBuildTest, AGeometryReadBeforeThePassReportsTheSameWay) {
  PwLayoutDesc desc = ParseDesc(kCard);
  Warm(desc);
  // The two orders check different things: the first compares the messages sent by the read
  // itself, the second that the following pass reports the same after a read that nobody watched.
  for (bool watchFirst : {true, false}) {
    SCOPED_TRACE(watchFirst ? "watched before the read" : "watched after the read");
    auto parentA = Parent(), parentB = Parent();
    PwBuildResult a, b;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentA, &a, PerSetting()));
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentB, &b));
    ASSERT_TRUE(b.bCopied);
    CComPtr<IPwElement> rootA = RootOf(parentA), rootB = RootOf(parentB);
    std::vector<std::string> logA, logB;
    auto watchA = MakeStub<CTreeMessages>(&logA), watchB = MakeStub<CTreeMessages>(&logB);
    if (watchFirst) {
      watchA->Watch(rootA);
      watchB->Watch(rootB);
    }
    // The three elements sit at different depths and in different containers. The reads build on
    // each other, since each one may lay out part of the tree the next one needs.
    for (const wchar_t* path : {L"txtScore", L"txtSub2", L"btnMore"}) {
      SCOPED_TRACE(W(path));
      EXPECT_EQ(RectOf(Find(rootA, path)), RectOf(Find(rootB, path)));
      // Compared after each read so that a mismatch is tied to its path. When the listeners come
      // later, both logs are still empty here.
      EXPECT_EQ(logA, logB);
    }
    if (!watchFirst) {
      watchA->Watch(rootA);
      watchB->Watch(rootB);
    }
    // Pumps the loop instead of calling PwLayoutNow, so the pass runs the way it was scheduled by
    // the build and the reads.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_FALSE(logA.empty());
    EXPECT_EQ(logA, logB);
    EXPECT_EQ(DumpNodes(rootA), DumpNodes(rootB));
  }
}

// An element taken out of a fresh build before its first pass and put
// elsewhere is reported where it lands, as a new element would be.
TEST_F(LayoutCopyBuildTest, AnElementMovedOutBeforeThePassIsReportedWhereItLands) {
  PwLayoutDesc desc = ParseDesc(kCard);
  Warm(desc);
  // Covers a container sized by its content, an anchored text inside another control, and a
  // fixed-size control with children of its own.
  for (const wchar_t* moved : {L"frmTitle", L"txtScore", L"imgMovieBg"}) {
    SCOPED_TRACE(W(moved));
    auto parentA = Parent(), parentB = Parent();
    PwBuildResult a, b;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentA, &a, PerSetting()));
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parentB, &b));
    ASSERT_TRUE(b.bCopied);
    std::vector<std::string> logA, logB;
    auto watchA = MakeStub<CTreeMessages>(&logA), watchB = MakeStub<CTreeMessages>(&logB);
    for (auto [parent, watch] : {std::make_pair(parentA, watchA), std::make_pair(parentB, watchB)}) {
      CComPtr<IPwElement> root = RootOf(parent), e = Find(root, moved), from;
      e->GetParent(&from);
      // The element is held by e, so it stays alive between leaving its old parent and joining the
      // new one. No pass runs in between.
      ASSERT_EQ(S_OK, from->RemoveChild(e));
      ASSERT_EQ(S_OK, parent->AddChild(e, 0));
      // Watching starts after the move and from the parent, so the log holds the pass alone and
      // the numbering already follows the new order, with the parent as 0.
      watch->Watch(parent);
    }
    lx::plat::PwLayoutNow();
    EXPECT_FALSE(logA.empty());
    EXPECT_EQ(logA, logB);
    EXPECT_EQ(DumpNodes(parentA), DumpNodes(parentB));
    EXPECT_EQ(DumpAll(parentA), DumpAll(parentB));
  }
}

// The column of the page with its cards built into the row: the golden dump
// of the whole page is the same both ways.
TEST_F(LayoutCopyBuildTest, APageOfCopiedCardsDumpsAsThePerSettingPage) {
  PwLayoutDesc card = ParseDesc(kCard);
  PwLayoutDesc column = ParseDesc(
      "<layout name=\"Column\"><Frame name=\"Column\" size=\"1600,0\" autoHeight=\"1\">"
      "<StackPanel name=\"row\" orientation=\"wrap\" anchor=\"TOPLEFT,RIGHT\" autoHeight=\"1\"/></Frame></layout>");
  // Every card the per-setting way, every card copied, or the two ways in
  // turn into the same rows.
  enum class Way { PerSetting, Copied, Mixed };
  // Counts the card builds made without a creator, over the pages together. In the check below, &&
  // skips the increment for per-setting cards, so the first build without a creator expects no
  // copy (0 > 0 is false) and later ones do, including those of the Mixed page.
  int built = 0;
  std::vector<std::string> log;
  // Returns a page of three columns with twelve cards each, already laid out. The log is shared
  // and cleared on entry, so a caller that needs it must copy it before building the next page.
  auto page = [&](Way way) {
    log.clear();
    auto parent = Parent(1600, 900);
    for (int c = 0; c < 3; ++c) {
      PwBuildResult col;
      EXPECT_TRUE(lx::plat::CreatePwLayout(column, parent, &col, way == Way::PerSetting ? PerSetting() : nullptr));
      for (int k = 0; k < 12; ++k) {
        // On the mixed page even cards are built per setting and odd ones copied, six of each to a
        // column, so both kinds sit next to each other in the same rows.
        const bool perSetting = way == Way::PerSetting || (way == Way::Mixed && k % 2 == 0);
        PwBuildResult r;
        // refs[1] is the wrapping stack "row": refs[0] is the column's frame, which comes first in
        // the tree.
        EXPECT_TRUE(lx::plat::CreatePwLayout(card, col.refs[1], &r, perSetting ? PerSetting() : nullptr));
        // The first build without a creator goes the per-setting way.
        EXPECT_EQ(r.bCopied, !perSetting && built++ > 0);
      }
    }
    // Listeners on every seventh element of the page see the first pass.
    auto watch = MakeStub<CTreeMessages>(&log);
    watch->Watch(parent, 7);
    lx::plat::PwLayoutNow();
    return parent;
  };
  auto a = page(Way::PerSetting);
  // A copy, because the next page clears log.
  const std::vector<std::string> logA = log;
  EXPECT_FALSE(logA.empty());
  const std::string dump = DumpAll(a);
  // Fixes one real position, so that two equally wrong pages do not pass. Eight cards of 200 fill
  // a row of 1600, so the twelfth card is the fourth of the second row: x is 3 * 200 = 600 and y
  // is one card height, 361.
  EXPECT_NE(dump.find("StackPanel \"Card\" 600,361 200x361"), std::string::npos) << dump;
  for (Way way : {Way::Copied, Way::Mixed}) {
    SCOPED_TRACE(way == Way::Copied ? "copied" : "mixed");
    auto b = page(way);
    EXPECT_EQ(logA, log);
    EXPECT_EQ(dump, DumpAll(b));
    EXPECT_EQ(DumpNodes(a), DumpNodes(b));
  }
}

// Where a copy could differ from the per-setting build, the build goes the
// per-setting way: a creator, a class registered over one of the kinds, a
// pending creation failure, a style or a face table.
TEST_F(LayoutCopyBuildTest, ACopyIsMadeOnlyWhereItCannotDiffer) {
  // arrange and undo bracket the builds of one case; an empty function is skipped.
  struct Fallback {
    const char* name;
    std::string xml;
    std::function<void()> arrange;
    std::function<void()> undo;
  };
  std::vector<Fallback> cases = {
      {"style", "<layout name=\"f\"><Frame name=\"f\" style=\"nosuchstyle\"/></layout>", {}, {}},
      {"face table",
       "<layout name=\"t\"><Static name=\"t\" text=\"x\" font=\"Noto Sans,10\" faceTable=\"936,SimSun\"/></layout>", {}, {}},
      // A missing file outside the tree is looked for again at every build.
      {"picture outside the tree",
       "<layout name=\"p\"><ImageStatic name=\"p\" picture=\"/no/such/folder/x.png\"/></layout>", {}, {}},
      {"other kind", "<layout name=\"f\"><Frame name=\"f\"><ScrollView name=\"v\"/></Frame></layout>", {}, {}},
      {"class registered over a kind", "<layout name=\"f\"><Frame name=\"f\"><Static name=\"t\"/></Frame></layout>",
       [] {
         // Does the same as the stock maker but is a different function, so the registration
         // alone, without any change in behaviour, has to stop the copying.
         lx::plat::PwRegisterClass(__uuidof(IPwStatic), L"Static", [](REFIID iid, void** ppv) -> HRESULT {
           return lx::plat::PwMakeElement<lx::plat::CPwStatic>(iid, ppv);
         });
       },
       [] {
         // Puts the stock maker itself back. With the lambda left in place, layouts with a Static
         // would keep going the per-setting way, and the Warm and copy check below would not hold.
         lx::plat::PwRegisterClass(__uuidof(IPwStatic), L"Static", &lx::plat::PwMakeElement<lx::plat::CPwStatic>);
       }},
  };
  for (Fallback& f : cases) {
    SCOPED_TRACE(f.name);
    PwLayoutDesc desc = ParseDesc(f.xml);
    if (f.arrange) f.arrange();
    // Three builds, since the first one is never a copy; only the second and third show that no
    // pattern is used.
    for (int i = 0; i < 3; ++i) {
      auto parent = Parent();
      PwBuildResult r;
      // The result is not looked at: these cases are about the way the build takes, not whether it
      // succeeds.
      lx::plat::CreatePwLayout(desc, parent, &r);
      EXPECT_FALSE(r.bCopied) << i;
    }
    if (f.undo) f.undo();
  }
  // A pending creation failure fails the build where it would.
  PwLayoutDesc desc = ParseDesc("<layout name=\"f\"><Frame name=\"f\"><Static name=\"t\"/><Static name=\"u\"/></Frame></layout>");
  Warm(desc);
  {
    // Shows that this description does copy, so the fallback below can only come from the pending
    // failure.
    auto parent = Parent();
    PwBuildResult r;
    ASSERT_TRUE(lx::plat::CreatePwLayout(desc, parent, &r));
    ASSERT_TRUE(r.bCopied);
  }
  // Lets one Static through and fails the next. The frame f and the Static t are built, giving a
  // builtCount of 2, and u is the name reported.
  lx::plat::PwFailCreate(__uuidof(IPwStatic), 1);
  auto parent = Parent();
  PwBuildResult r;
  EXPECT_FALSE(lx::plat::CreatePwLayout(desc, parent, &r));
  EXPECT_FALSE(r.bCopied);
  EXPECT_EQ(r.builtCount, 2u);
  EXPECT_EQ(r.strFailedName, L"u");
  // A creator is always asked for every element.
  int asked = 0;
  PwBuildResult withCreator;
  auto parent2 = Parent();
  // The same factory is used here, so this build succeeding also shows that the pending failure
  // was used up by the one before.
  EXPECT_TRUE(lx::plat::CreatePwLayout(desc, parent2, &withCreator, [&](REFCLSID c, REFIID i, void** p) {
    ++asked;
    return Util::Pw::CreateObject(c, i, p);
  }));
  EXPECT_FALSE(withCreator.bCopied);
  // One call for each of the elements f, t and u, even though a pattern for the description has
  // already been used.
  EXPECT_EQ(asked, 3);
}

// Two copies hold value objects of their own: a change to one copy's font
// or background leaves the other as built.
TEST_F(LayoutCopyBuildTest, CopiesShareNoFontOrBrush) {
  PwLayoutDesc desc = ParseDesc(
      "<layout name=\"t\"><Static name=\"t\" text=\"x\" font=\"Noto Sans,10\" background=\"color 0xFF010203\"/></layout>");
  Warm(desc);
  auto p1 = Parent(), p2 = Parent();
  PwBuildResult r1, r2;
  ASSERT_TRUE(lx::plat::CreatePwLayout(desc, p1, &r1));
  ASSERT_TRUE(lx::plat::CreatePwLayout(desc, p2, &r2));
  ASSERT_TRUE(r1.bCopied && r2.bCopied);
  CComQIPtr<IPwStatic> t1(r1.refs[0].p), t2(r2.refs[0].p);
  CComPtr<IPwFont> f1, f2;
  t1->GetFont(&f1);
  t2->GetFont(&f2);
  // Checked before use, since the lines below call through both pointers.
  ASSERT_TRUE(f1 && f2);
  EXPECT_NE(f1.p, f2.p);
  f1->SetFontSize(20);
  // Starts at a value other than the expected 10, so a read that fails cannot pass as an unchanged
  // font.
  double size = 0;
  f2->GetFontSize(&size);
  EXPECT_EQ(size, 10);
  CComPtr<IUnknown> b1, b2;
  t1->GetBackground(&b1);
  t2->GetBackground(&b2);
  CComQIPtr<IPwColorBrush> c1(b1.p), c2(b2.p);
  ASSERT_TRUE(c1 && c2);
  c1->SetColor(0xFFFFFFFF);
  DWORD color = 0;
  c2->GetColor(&color);
  EXPECT_EQ(color, 0xFF010203u);
}

// A new resource tree makes the pattern again: the copies see the pictures
// the tree now holds.
TEST_F(LayoutCopyBuildTest, ANewResourceTreeMakesThePatternAgain) {
  // The process id keeps test runs at the same time from sharing a folder. The subfolder made next
  // is where an @lumenkitres: path is looked up under the root set below.
  const fs::path dir = fs::temp_directory_path() / ("lf-copy-build-" + std::to_string(::getpid()));
  fs::create_directories(dir / "lumenkit");
  // A 7 x 5 PNG header.
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0,    0,   0,   7,   0,    0,    0,    5,    8, 6, 0, 0, 0};
  lx::plat::CResources& res = lx::plat::CResources::Instance();
  // The resource object is shared by the whole process, so the old root is kept here and put back
  // at the end for the tests that follow.
  const std::string oldRoot = res.Root();
  PwLayoutDesc desc =
      ParseDesc("<layout name=\"p\"><ImageStatic name=\"p\" contentSized=\"1\" picture=\"@lumenkitres:x.png\"/></layout>");
  Warm(desc);
  // Builds the same description each time and returns whether it was copied, together with the
  // size the picture gave the element. The layout pass has to come before the rectangle is read.
  auto size = [&] {
    auto parent = Parent();
    PwBuildResult r;
    EXPECT_TRUE(lx::plat::CreatePwLayout(desc, parent, &r));
    lx::plat::PwLayoutNow();
    RECT rc = RectOf(r.refs[0]);
    return std::make_pair(r.bCopied, SIZE{rc.right - rc.left, rc.bottom - rc.top});
  };
  auto before = size();
  EXPECT_TRUE(before.first);
  // The old tree has no x.png, so the content size is empty. The pattern made here thus holds a
  // width of 0, which must not survive the change of root.
  EXPECT_EQ(before.second.cx, 0);
  // The stream is a temporary and closes at the end of this statement, so the file is complete on
  // disk before the new root is set.
  std::ofstream(dir / "lumenkit" / "x.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  res.SetRoot(dir.string());
  auto first = size();  // the first build of the new tree goes the per-setting way
  auto second = size();
  EXPECT_FALSE(first.first);
  EXPECT_TRUE(second.first);
  EXPECT_EQ(first.second.cx, 7);
  // This is the main check: the copy reports 7 by 5, so it comes from a pattern made under the new
  // root and not from the earlier one with width 0.
  EXPECT_EQ(second.second.cx, 7);
  EXPECT_EQ(second.second.cy, 5);
  res.SetRoot(oldRoot);
  fs::remove_all(dir);
}

}  // namespace
