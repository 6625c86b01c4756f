#include "pw/layout/LayoutBuilder.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "pw/PwElementT.h"
#include "pw/PwNode.h"
#include "pw/PwPaint.h"
#include "pw/Resources.h"

namespace lx::plat {

namespace {

template <typename T>
CComPtr<T> MakeObject(const PwObjectCreator& creator, REFCLSID clsid) {
  CComPtr<T> sp;
  void* pv = nullptr;
  HRESULT hr = creator ? creator(clsid, clsid, &pv) : Util::Pw::CreateObject(clsid, clsid, &pv);
  if (SUCCEEDED(hr) && pv) sp.Attach(static_cast<T*>(pv));
  return sp;
}

CComPtr<IPwImageBrush> MakeImageBrush(const PwObjectCreator& creator, const std::wstring& picture) {
  CComPtr<IPwImageBrush> brush = MakeObject<IPwImageBrush>(creator, __uuidof(IPwImageBrush));
  if (brush) brush->SetPath(picture.c_str());
  return brush;
}

// Size, weight and face; then the face table, which is made even when the
// font could not be (and then given to none).
HRESULT ApplyFont(IPwElement* pElement, const PwFontDesc& desc, const PwObjectCreator& creator, bool* pbStop) {
  CComPtr<IPwFont> font = MakeObject<IPwFont>(creator, __uuidof(IPwFont));
  if (font) {
    // A size-only font keeps its face; a "default" one its size too.
    if (desc.dSize > 0) font->SetFontSize(desc.dSize);
    if (desc.nWeight) font->SetWeight(*desc.nWeight);
    if (!desc.strFace.empty()) font->SetFaceName(desc.strFace.c_str());
  }
  if (desc.bFaceTable) {
    CComPtr<IRkArray> table;
    if (FAILED(Util::Data::CreateRkArray(&table)) || !table) {
      *pbStop = true;
      return E_OUTOFMEMORY;
    }
    for (const PwFaceRecord& face : desc.faces) {
      CComPtr<IRkData> rec;
      if (FAILED(Util::Data::CreateRkData(&rec)) || !rec) continue;  // left out
      rec->SetInt(L"codePage", face.nCodePage);
      rec->SetString(L"facename", face.strFaceName.c_str());
      if (face.strOs) rec->SetString(L"os", face.strOs->c_str());
      if (face.dFontSize) rec->SetDouble(L"fontSize", *face.dFontSize);
      if (face.nLineSpace) rec->SetInt(L"lineSpace", *face.nLineSpace);
      table->AppendData(rec);
    }
    if (font) font->SetFaceTable(table);
  }
  if (font)
    for (const PwSlotSetting& slot : desc.slots) font->SetSlot(slot.nSlot, slot.value);
  if (CComQIPtr<IPwButton> button(pElement); button) return button->SetButtonFont(font);
  if (CComQIPtr<IPwStatic> text(pElement); text) return text->SetFont(font);
  return E_NOINTERFACE;
}

template <typename Brush>
void SetBrushSlots(Brush* brush, const std::vector<PwSlotSetting>& slots, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) brush->SetSlot(slots[i].nSlot, slots[i].value);
}

// The brush's settings written before its colour or picture go first (a
// gradient's mode before its two colours). A picture brush that cannot be
// made ends the build; a colour brush is handed over empty.
HRESULT ApplyBackground(IPwElement* pElement, const PwBrushDesc& desc, const PwObjectCreator& creator,
                        bool* pbStop) {
  CComPtr<IUnknown> brush;
  const std::size_t before = std::min(desc.nSlotsBefore, desc.slots.size());
  const std::size_t all = desc.slots.size();
  if (desc.bImage) {
    CComPtr<IPwImageBrush> image = MakeObject<IPwImageBrush>(creator, __uuidof(IPwImageBrush));
    if (!image) {
      *pbStop = true;
      return E_OUTOFMEMORY;
    }
    SetBrushSlots(image.p, desc.slots, 0, before);
    image->SetPath(desc.strPicture.c_str());
    SetBrushSlots(image.p, desc.slots, before, all);
    brush = image.p;
  } else {
    CComPtr<IPwColorBrush> color = MakeObject<IPwColorBrush>(creator, __uuidof(IPwColorBrush));
    if (color) {
      SetBrushSlots(color.p, desc.slots, 0, before);
      color->SetColor(desc.color);
      SetBrushSlots(color.p, desc.slots, before, all);
      brush = color.p;
    }
  }
  return pElement->SetBackground(brush);
}

using StateSetter = HRESULT (IPwButton::*)(LONG, IPwImageBrush*);

// A state picture whose brush cannot be made ends the build there: the
// button keeps the pictures handed over before it. Brush settings written
// after the list go to every picture's brush.
HRESULT ApplyStatePictures(IPwElement* pElement, const PwSetting& s, StateSetter setter,
                           const PwObjectCreator& creator, bool* pbStop) {
  const std::vector<std::wstring>& pictures = s.texts;
  CComQIPtr<IPwButton> button(pElement);
  if (!button) return E_NOINTERFACE;
  HRESULT result = S_OK;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].empty()) continue;
    CComPtr<IPwImageBrush> brush = MakeImageBrush(creator, pictures[i]);
    if (!brush) {
      *pbStop = true;
      return E_OUTOFMEMORY;
    }
    if (s.brush) SetBrushSlots(brush.p, s.brush->slots, 0, s.brush->slots.size());
    HRESULT hr = (button.p->*setter)(static_cast<LONG>(i), brush);
    if (FAILED(hr)) result = hr;
  }
  return result;
}

// "TopFilterFrame anchor: 0x80070057": a refused setting or attach.
void NoteFailure(PwBuildResult* pResult, const PwElementDesc& d, const std::string& what, HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  std::string name = d.strName.empty() ? "<" + d.strKind + ">" : lx::WideToUtf8(d.strName);
  pResult->settingFailures.push_back(name + " " + what + ": " + code);
}

// The dock attach parameter of a dock-panel child; null without one (or
// when the record cannot be made).
CComPtr<IRkData> AttachProps(const PwElementDesc& d) {
  CComPtr<IRkData> props;
  if (d.nDock >= 0) {
    CComPtr<IRkData> attach;
    if (SUCCEEDED(Util::Data::CreateRkData(&props)) && props && SUCCEEDED(Util::Data::CreateRkData(&attach)) &&
        attach) {
      attach->SetInt(L"dock", d.nDock);
      props->SetData(L"attachParam", attach);
    } else {
      props.Release();
    }
  }
  return props;
}

// The bracket's values, made once.
const PwSlotValue kBracketOpen = PwSlotValue::MakeInt(1), kBracketClosed = PwSlotValue::MakeInt(0);

class CLayoutBuild {
 public:
  CLayoutBuild(const PwLayoutDesc& desc, PwBuildResult* pResult, const PwObjectCreator& creator)
      : m_desc(desc), m_result(*pResult), m_creator(creator) {
    UiLoop::Instance().AssertUiThread("BuildPwLayout");
  }

  // The first element made: the root of the tree.
  IPwElement* Root() const { return m_root; }

  // pParentNode: the node of pParent when it is ours (null: not known).
  bool Build(const PwElementDesc& d, IPwElement* pParent, CPwNode* pParentNode = nullptr) {
    CComPtr<IPwElement> element;
    CPwNode* node = nullptr;
    {
      void* pv = nullptr;
      HRESULT hr = m_creator ? m_creator(d.clsid, d.clsid, &pv) : Util::Pw::CreateObject(d.clsid, d.clsid, &pv);
      if (SUCCEEDED(hr) && pv) {
        CComPtr<IUnknown> unk;
        unk.Attach(static_cast<IUnknown*>(pv));
        // One of ours answers its node, and as an element it is the node's
        // own, the very pointer made (not one wrapping it).
        CComQIPtr<IPwNodeAccess> access(unk.p);
        if (access && static_cast<IUnknown*>(access->GetPwNode()->Self()) == unk.p) {
          node = access->GetPwNode();
          element = node->Self();
        } else {
          element = CComQIPtr<IPwElement>(unk.p);
          node = NodeOf(element);
        }
      }
    }
    if (!element) {
      m_result.strFailedKind = d.strKind;
      m_result.strFailedName = d.strName;
      return false;
    }
    ++m_result.builtCount;
    if (!m_root) m_root = element;
    if (d.nRef >= 0) m_result.refs[std::size_t(d.nRef)] = element;

    CComPtr<IRkData> props = AttachProps(d);

    // A new element of ours no window shows: its look is noted before its
    // first call, as that call would, and once more when it is done.
    const bool quiet = node && node->Self() == element.p && !node->m_nListed;
    CPwNode* const outer = CPwNode::s_pBuilding;
    if (quiet) {
      PwLookChanged(node);
      CPwNode::s_pBuilding = node;
    }
    // While the builder sets up a new element of ours, the element's own
    // operations come down to these (PW_ENTER: no thread check, no look
    // note, a structure note for the ones that may move elements).
    const bool direct = quiet && node->BuildsPlainly();
    if (direct) {
      PwStructureChanged();
      if (!node->m_bDead) ++node->m_nUpdateDepth;
    } else {
      element->BeginUpdate();
    }
    // Every kind of ours is a frame.
    CComPtr<IPwFrame> frame;
    if (direct) frame = node->SelfFrame();
    else frame = CComQIPtr<IPwFrame>(element.p);
    auto setSlot = [&](LONG nSlot, const PwSlotValue& v) {
      if (!direct) frame->SetSlot(nSlot, v);
      else if (!node->m_bDead) PwOps::SetSlot(node, nSlot, v);
    };
    if (m_desc.bFrameBracket && frame) setSlot(PwSlot::PropertyBracket172, kBracketOpen);
    HRESULT hr = S_OK;
    if (direct && pParentNode) {
      PwStructureChanged();
      hr = node->m_bDead ? E_UNEXPECTED : node->DoCreateIn(pParentNode, true, props);
    } else {
      hr = element->Create(pParent, props);
    }
    bool ok = SUCCEEDED(hr);
    if (!ok) {
      // A tree that is not where it was asked to be is no success.
      Note(d, "attach", hr);
      m_result.strFailedKind = d.strKind;
      m_result.strFailedName = d.strName;
    }
    if (ok) {
      const CPwDescribedElement described(element, d.settings);
      for (std::size_t i = 0; i < d.settings.size(); ++i) {
        const PwSetting& s = d.settings[i];
        bool stop = false;
        hr = ApplyPwSetting(element, s, m_creator, &stop);
        if (stop) {
          m_result.strFailedKind = d.strKind;
          m_result.strFailedName = d.strName;
          ok = false;
          break;
        }
        if (FAILED(hr)) Note(d, s.strKey, hr);
      }
    }
    // The children come in one go: room for them at once (and for their
    // marks, which each attach leaves in the parent).
    if (ok && d.children.size() > 1)
      if (CPwNode* n = quiet ? node : NodeOf(element)) {
        n->m_children.reserve(n->m_children.size() + d.children.size());
        n->m_markedKids.reserve(n->m_markedKids.size() + d.children.size());
      }
    for (std::size_t i = 0; ok && i < d.children.size(); ++i) ok = Build(d.children[i], element, node);
    // A failed build stops where it is: the elements still open (this one
    // and its ancestors) keep their bracket and their update.
    if (ok) {
      if (m_desc.bFrameBracket && frame) {
        setSlot(PwSlot::PropertyBracket172, kBracketClosed);
        setSlot(PwSlot::FrameSlot198, kBracketClosed);
      }
      if (direct) {
        PwStructureChanged();
        if (!node->m_bDead) PwOps::EndUpdate(node);
      } else {
        element->EndUpdate();
      }
    }
    if (CPwNode* n = quiet ? node : NodeOf(element)) n->m_slots.Fit();
    if (quiet) {
      CPwNode::s_pBuilding = outer;
      PwLookChanged(node);
    }
    return ok;
  }

 private:
  void Note(const PwElementDesc& d, const std::string& what, HRESULT hr) { NoteFailure(&m_result, d, what, hr); }

  const PwLayoutDesc& m_desc;
  PwBuildResult& m_result;
  const PwObjectCreator& m_creator;
  CComPtr<IPwElement> m_root;
};

// Hands the setting's text to a setter; an element of ours shares the
// description's block instead of copying it.
template <typename Set>
HRESULT WithText(const PwSetting& s, Set set) {
  if (s.text == std::wstring_view(s.strText)) {
    PwText::Offer offer(s.text);
    return set(s.text.c_str());
  }
  return set(s.strText.c_str());
}

}  // namespace

HRESULT ApplyPwSetting(IPwElement* pElement, const PwSetting& s, const PwObjectCreator& creator, bool* pbStop) {
  bool scratch = false;
  bool* stop = pbStop ? pbStop : &scratch;
  if (!pElement) return E_POINTER;
  const std::vector<LONG>& n = s.nums;
  switch (s.op) {
    case PwSettingOp::Name:
      return WithText(s, [&](const wchar_t* t) { return pElement->SetName(t); });
    case PwSettingOp::Anchor:
      return pElement->SetAnchor(s.strText.c_str());
    case PwSettingOp::Size:
      return pElement->SetSize(n[0], n[1]);
    case PwSettingOp::SizePair:
      return pElement->SetSizePair(n[0], n[1]);
    case PwSettingOp::Margin:
      return pElement->SetMargin(n[0], n[1], n[2], n[3]);
    case PwSettingOp::Inset:
      return pElement->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(n[0], n[1], n[2], n[3]));
    case PwSettingOp::Pos:
      return pElement->SetPos(n[0], n[1]);
    case PwSettingOp::AutoWidth:
      return pElement->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(n[0]));
    case PwSettingOp::AutoHeight:
      return pElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(n[0]));
    case PwSettingOp::ContentSized: {
      const PwSlotValue v = PwSlotValue::MakeInt(n[0]);
      HRESULT hr = pElement->SetSlot(PwSlot::AutoWidth, v);
      HRESULT hr2 = pElement->SetSlot(PwSlot::AutoHeight, v);
      return FAILED(hr) ? hr : hr2;
    }
    case PwSettingOp::Hidden:
      return pElement->SetHidden(n[0]);
    case PwSettingOp::Disabled:
      return pElement->SetEnabled(n[0] ? FALSE : TRUE);
    case PwSettingOp::Alpha:
      return pElement->SetAlpha(n[0]);
    case PwSettingOp::Layer:
      return pElement->SetLayer(n[0]);
    case PwSettingOp::ZOrder:
      return pElement->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(n[0]));
    case PwSettingOp::Orientation:
      return pElement->SetSlot(PwSlot::StackOrientation, PwSlotValue::MakeInt(n[0]));
    case PwSettingOp::Cursor:
      return pElement->SetCursor(s.strText.c_str());
    case PwSettingOp::ToolTip:
      return WithText(s, [&](const wchar_t* t) { return pElement->SetToolTip(t); });
    case PwSettingOp::Style:
      return pElement->SetStyle(s.strText.c_str());
    case PwSettingOp::Text: {
      CComQIPtr<IPwFrame> frame(pElement);
      return frame ? WithText(s, [&](const wchar_t* t) { return frame->SetText(t); }) : E_NOINTERFACE;
    }
    case PwSettingOp::Picture: {
      // A GIF animation's picture is its animation source.
      if (CComQIPtr<IPwGifAnimation> gif(pElement); gif)
        return WithText(s, [&](const wchar_t* t) { return gif->SetSource(t); });
      CComQIPtr<IPwFrame> frame(pElement);
      return frame ? WithText(s, [&](const wchar_t* t) { return frame->SetImage(t); }) : E_NOINTERFACE;
    }
    case PwSettingOp::TextColor: {
      CComQIPtr<IPwStatic> text(pElement);
      return text ? text->SetTextColor(static_cast<DWORD>(n[0])) : E_NOINTERFACE;
    }
    case PwSettingOp::Font:
      return ApplyFont(pElement, *s.font, creator, stop);
    case PwSettingOp::Background:
      return ApplyBackground(pElement, *s.brush, creator, stop);
    case PwSettingOp::Caption: {
      CComQIPtr<IPwButton> button(pElement);
      return button ? WithText(s, [&](const wchar_t* t) { return button->SetCaption(t, 1); }) : E_NOINTERFACE;
    }
    case PwSettingOp::CaptionColors: {
      CComQIPtr<IPwButton> button(pElement);
      if (!button) return E_NOINTERFACE;
      HRESULT result = S_OK;
      for (LONG state = PwButton_Normal; state <= PwButton_Pressed; ++state) {
        HRESULT hr = button->SetCaptionColor(state, static_cast<DWORD>(n[std::size_t(state)]));
        if (FAILED(hr)) result = hr;
      }
      return result;
    }
    case PwSettingOp::CaptionColor: {
      CComQIPtr<IPwButton> button(pElement);
      return button ? button->SetCaptionColor(n[0], static_cast<DWORD>(n[1])) : E_NOINTERFACE;
    }
    case PwSettingOp::StateImages:
      return ApplyStatePictures(pElement, s, &IPwButton::SetStateImage, creator, stop);
    case PwSettingOp::CheckedImages:
      return ApplyStatePictures(pElement, s, &IPwButton::SetCheckedStateImage, creator, stop);
    case PwSettingOp::Icons:
      return ApplyStatePictures(pElement, s, &IPwButton::SetStateIcon, creator, stop);
    case PwSettingOp::Checked: {
      CComQIPtr<IPwButton> button(pElement);
      return button ? button->SetChecked(n[0]) : E_NOINTERFACE;
    }
    case PwSettingOp::Checkable: {
      CComQIPtr<IPwButton> button(pElement);
      return button ? button->SetCheckable(n[0]) : E_NOINTERFACE;
    }
    case PwSettingOp::ScrollBarStyle: {
      CComQIPtr<IPwControl> control(pElement);
      return control ? control->SetPartStyleName(1, s.strText.c_str()) : E_NOINTERFACE;
    }
    case PwSettingOp::Slot:
      return pElement->SetSlot(s.slot.nSlot, s.slot.value);
  }
  return E_INVALIDARG;
}

// --- builds by copy ---------------------------------------------------------------
// From its second build on, a description whose elements are all of the
// framework's own copyable kinds is built once more, alone, the per-setting way, and
// laid out: the pattern. Every later build into a parent copies the
// pattern's nodes (settings, value objects, laid-out geometry) instead of
// making each element and applying each setting, and leaves what the
// per-setting build leaves: the same state, the same references and setting
// failures, the same repaint requests; the first pass reports the copies'
// geometry to their listeners as it would have reported it.

struct PwBuildCache::Impl {
  std::uint64_t nClassGeneration = 0;
  std::uint64_t nTreeGeneration = 0;
  std::size_t nElements = 0;  // the description's size when the pattern was made
  unsigned nBuilds = 0;  // builds in this generation
  bool bTried = false;   // a pattern was attempted in this generation
  CComPtr<IPwElement> pattern;  // null: build the per-setting way
  std::vector<std::size_t> repaints;  // nodes (in tree order) whose repaint the build asked, in order
  std::vector<std::string> settingFailures;
  bool bValueObjects = false;  // the build made fonts or brushes
};

void PwBuildCache::Reset() noexcept {
  delete m_p;
  m_p = nullptr;
}

PwBuildCache::Impl* PwBuildCache::Get() {
  if (!m_p) m_p = new Impl();
  return m_p;
}

namespace {

// Every element of a kind a copy can take over, every setting one whose
// result lives in the element alone.
bool NoObjects(const std::vector<PwSlotSetting>& slots) {
  for (const PwSlotSetting& s : slots)
    if (s.value.object) return false;
  return true;
}

bool CopyableDesc(const PwElementDesc& d, bool* pbValueObjects) {
  if (!PwIsOwnClass(d.clsid) || !PwKindCopyable(d.clsid)) return false;
  for (const PwSetting& s : d.settings) {
    switch (s.op) {
      case PwSettingOp::Style:           // the style sheet may change
      case PwSettingOp::ScrollBarStyle:  // parts of other kinds
        return false;
      case PwSettingOp::Font:
        if (s.font->bFaceTable || !NoObjects(s.font->slots)) return false;
        *pbValueObjects = true;
        break;
      case PwSettingOp::Background:
        if (!NoObjects(s.brush->slots)) return false;
        [[fallthrough]];
      case PwSettingOp::StateImages:
      case PwSettingOp::CheckedImages:
      case PwSettingOp::Icons:
        *pbValueObjects = true;
        break;
      case PwSettingOp::Slot:
        if (s.slot.value.object) return false;
        break;
      default:
        break;
    }
  }
  for (const PwElementDesc& c : d.children)
    if (!CopyableDesc(c, pbValueObjects)) return false;
  return true;
}

// The pattern has the description's shape and every node can be copied.
bool CopyablePattern(const PwElementDesc& d, CPwNode* n, std::vector<CPwNode*>* pOrder) {
  if (!n || n->m_children.size() != d.children.size()) return false;
  CPwNode* trial = n->NewCopy();
  if (!trial) return false;
  trial->Self()->Release();
  pOrder->push_back(n);
  for (std::size_t i = 0; i < d.children.size(); ++i)
    if (!CopyablePattern(d.children[i], n->m_children[i], pOrder)) return false;
  return true;
}

void MarkPattern(CPwNode* n) {
  n->m_bPrototype = true;
  if (!n->m_bDead) {
    n->m_bDead = true;
    PwNodeDied();
  }
  for (CPwNode* c : n->m_children) MarkPattern(c);
}

// Builds and lays out the pattern, with nobody watching.
bool MakePattern(const PwLayoutDesc& desc, PwBuildCache::Impl* pCache) {
  if (!PwIsOwnClass(__uuidof(IPwFont)) || !PwIsOwnClass(__uuidof(IPwColorBrush)) ||
      !PwIsOwnClass(__uuidof(IPwImageBrush)))
    return false;
  bool valueObjects = false;
  if (!CopyableDesc(desc.root, &valueObjects)) return false;
  CResources& res = CResources::Instance();
  const std::uint64_t misses = res.UncachedMisses();
  PwLayoutObserver* observer = PwGetLayoutObserver();
  PwSetLayoutObserver(nullptr);
  std::vector<CPwNode*> repaints;
  PwCaptureRepaints(&repaints);
  PwBuildResult scratch;
  scratch.refs.resize(desc.refNames.size());
  const PwObjectCreator none;
  CLayoutBuild build(desc, &scratch, none);
  const bool built = build.Build(desc.root, nullptr);
  CComPtr<IPwElement> root(build.Root());
  CPwNode* node = NodeOf(root);
  PwCaptureRepaints(nullptr);
  if (node && !node->m_bDead) PwRunLayout(node);
  PwSetLayoutObserver(observer);
  std::vector<CPwNode*> order;
  bool ok = built && node && !node->m_bDead && scratch.builtCount == desc.elementCount &&
            res.UncachedMisses() == misses && CopyablePattern(desc.root, node, &order);
  std::unordered_map<CPwNode*, std::size_t> place;
  for (std::size_t i = 0; ok && i < order.size(); ++i) place.emplace(order[i], i);
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; ok && i < repaints.size(); ++i) {
    auto it = place.find(repaints[i]);
    if (it == place.end()) ok = false;  // something outside the pattern asked
    else indices.push_back(it->second);
  }
  if (!node) return false;
  if (!ok) {
    root->Destroy();
    return false;
  }
  PwUnregisterNode(node);
  MarkPattern(node);
  pCache->pattern = root;
  pCache->repaints = std::move(indices);
  pCache->settingFailures = std::move(scratch.settingFailures);
  pCache->bValueObjects = valueObjects;
  return true;
}

class CCopyBuild {
 public:
  CCopyBuild(PwBuildResult& result, std::size_t nElements) : m_result(result) { m_made.reserve(nElements); }

  // Copies the pattern node below its parent; false when the copy or the
  // attach fails (what was made stays, as a failed build leaves it).
  bool Copy(const PwElementDesc& d, CPwNode* pPattern, CPwNode* pParent, bool bTop) {
    CPwNode* n = pPattern->NewCopy();
    if (!n) {
      m_result.strFailedKind = d.strKind;
      m_result.strFailedName = d.strName;
      return false;
    }
    ++m_result.builtCount;
    if (d.nRef >= 0) m_result.refs[std::size_t(d.nRef)] = n->Self();
    if (d.nDock >= 0) n->m_spProps = AttachProps(d);
    if (bTop) {
      const HRESULT hr = pParent->AddCopiedChild(n);
      n->Self()->Release();
      if (FAILED(hr)) {
        NoteFailure(&m_result, d, "attach", hr);
        m_result.strFailedKind = d.strKind;
        m_result.strFailedName = d.strName;
        return false;
      }
    } else {
      pParent->AppendCopiedChild(n);
    }
    m_made.push_back(n);
    if (d.children.size() > 1) n->m_children.reserve(d.children.size());
    for (std::size_t i = 0; i < d.children.size(); ++i)
      if (!Copy(d.children[i], pPattern->m_children[i], n, false)) return false;
    return true;
  }
  const std::vector<CPwNode*>& Made() const { return m_made; }

 private:
  PwBuildResult& m_result;
  std::vector<CPwNode*> m_made;  // in tree order
};

// Builds by copy when the description, the parent and the framework allow
// it; false (and nothing done) otherwise.
bool CopyBuild(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult) {
  CPwNode* parent = NodeOf(pParent);
  if (!parent || parent->m_bDead || PwCreateFailuresPending()) return false;
  PwBuildCache::Impl& cache = *desc.buildCache.Get();
  const std::uint64_t classes = PwClassGeneration(), tree = CResources::Instance().TreeGeneration();
  if (cache.nClassGeneration != classes || cache.nTreeGeneration != tree || cache.nElements != desc.elementCount) {
    cache = PwBuildCache::Impl{};
    cache.nClassGeneration = classes;
    cache.nTreeGeneration = tree;
    cache.nElements = desc.elementCount;
  }
  if (!cache.pattern) {
    if (cache.bTried || ++cache.nBuilds < 2) return false;
    cache.bTried = true;
    if (!MakePattern(desc, &cache)) return false;
  }
  UiLoop::Instance().AssertUiThread("BuildPwLayout");
  CCopyBuild copy(*pResult, desc.elementCount);
  const bool ok = copy.Copy(desc.root, NodeOf(cache.pattern), parent, true);
  const std::vector<CPwNode*>& made = copy.Made();
  if (!made.empty()) {
    for (std::size_t i : cache.repaints)
      if (i < made.size()) PwRequestRepaint(made[i]);
    PwLookChanged(made.front());
    if (cache.bValueObjects) PwPaintRequested();
  }
  if (ok) pResult->settingFailures = cache.settingFailures;
  pResult->bOk = ok;
  pResult->bCopied = true;
  return true;
}

}  // namespace

bool BuildPwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                   const PwObjectCreator& creator) {
  if (!pResult) return false;
  *pResult = PwBuildResult{};
  pResult->refs.resize(desc.refNames.size());
  if (desc.elementCount == 0) return false;  // an empty description has no root
  if (!creator && CopyBuild(desc, pParent, pResult)) return pResult->bOk;
  CLayoutBuild build(desc, pResult, creator);
  pResult->bOk = build.Build(desc.root, pParent);
  return pResult->bOk;
}

bool CreatePwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                    const PwObjectCreator& creator) {
  bool bOpened = false;
  if (pParent) {
    BOOL bUpdating = FALSE;
    pParent->IsUpdating(&bUpdating);
    if (!bUpdating) bOpened = SUCCEEDED(pParent->BeginUpdate());
  }
  Util::Pw::ImageAsyncLoaderBeginGroup();
  bool ok = BuildPwLayout(desc, pParent, pResult, creator);
  Util::Pw::ImageAsyncLoaderEndGroup();
  if (bOpened) pParent->EndUpdate();
  return ok;
}

}  // namespace lx::plat
