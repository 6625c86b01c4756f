#include "pw/layout/LayoutBuilder.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "pw/PwElementT.h"
#include "pw/PwNode.h"
#include "pw/PwPaint.h"
#include "pw/layout/LayoutSetters.h"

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
  if (brush) brush->SetPath(CComBSTR(picture));
  return brush;
}

// What a value object that cannot be made does: end the build (*pbStop) or
// go over empty.
struct PwFailure {
  const PwStopRule& rule;
  bool* pbStop;
};

// Size, weight and face; then the face table. A font that could not be made
// takes none of them and is handed over empty; its face table is skipped
// unless the layout's rule has it made and dropped.
HRESULT ApplyFont(IPwElement* pElement, const PwFontDesc& desc, const PwObjectCreator& creator,
                  const PwFailure& failure) {
  bool* const pbStop = failure.pbStop;
  CComPtr<IPwFont> font = MakeObject<IPwFont>(creator, __uuidof(IPwFont));
  if (!font && failure.rule.bFont) {
    *pbStop = true;
    return E_OUTOFMEMORY;
  }
  if (font) {
    // A size-only font keeps its face; a "default" one its size too.
    if (desc.dSize > 0) font->SetFontSize(desc.dSize);
    if (desc.nWeight) font->SetWeight(*desc.nWeight);
    if (!desc.strFace.empty()) font->SetFaceName(CComBSTR(desc.strFace));
  }
  if (desc.bFaceTable && (font || failure.rule.bFaceTableWithoutFont)) {
    CComPtr<IRkArray> table;
    if (FAILED(Util::Data::CreateRkArray(&table)) || !table) {
      *pbStop = true;
      return E_OUTOFMEMORY;
    }
    for (const PwFaceRecord& face : desc.faces) {
      CComPtr<IRkData> rec;
      if (FAILED(Util::Data::CreateRkData(&rec)) || !rec) continue;  // left out
      rec->SetInt(CComBSTR(L"codePage"), face.nCodePage);
      rec->SetString(CComBSTR(L"facename"), CComBSTR(face.strFaceName));
      if (face.strOs) rec->SetString(CComBSTR(L"os"), CComBSTR(*face.strOs));
      if (face.dFontSize) rec->SetDouble(CComBSTR(L"fontSize"), *face.dFontSize);
      if (face.nLineSpace) rec->SetInt(CComBSTR(L"lineSpace"), *face.nLineSpace);
      table->AppendData(rec);
    }
    if (font) font->SetFaceTable(table);
  }
  for (const PwSlotSetting& slot : desc.slots) {
    if (slot.nSlot == PwSlot::FontInt61 && slot.value.kind == PwSlotValue::Int) SetFontIntSlot61(font, slot.value.nValue);
    else if (font) font->SetSlot(slot.nSlot, slot.value);
  }
  if (CComQIPtr<IPwButton> button(pElement); button) return button->SetButtonFont(font);
  if (CComQIPtr<IPwStatic> text(pElement); text) return text->SetFont(font);
  return E_NOINTERFACE;
}

template <typename Brush>
void SetBrushSlots(Brush* brush, const std::vector<PwSlotSetting>& slots, std::size_t from, std::size_t to) {
  const CComPtr<Brush> held(brush);
  for (std::size_t i = from; i < to; ++i) {
    if (slots[i].nSlot == PwSlot::BrushSlot68 && slots[i].value.kind == PwSlotValue::Int)
      SetBrushSlot68(held, slots[i].value.nValue);
    else
      brush->SetSlot(slots[i].nSlot, slots[i].value);
  }
}

// A colour brush of desc: its settings written before the colour first.
// False when it cannot be made and the layout's rule ends the build there;
// else true, the brush left empty when it could not be made.
bool MakeColorBrush(const PwBrushDesc& desc, const PwObjectCreator& creator, const PwFailure& failure,
                    CComPtr<IPwColorBrush>& out) {
  CComPtr<IPwColorBrush> color = MakeObject<IPwColorBrush>(creator, __uuidof(IPwColorBrush));
  if (!color && failure.rule.bColorBrush) {
    *failure.pbStop = true;
    return false;
  }
  if (color) {
    const std::size_t before = std::min(desc.nSlotsBefore, desc.slots.size());
    SetBrushSlots(color.p, desc.slots, 0, before);
    color->SetColor(desc.color);
    SetBrushSlots(color.p, desc.slots, before, desc.slots.size());
  }
  out = color;
  return true;
}

// The brush's settings written before its colour or picture go first (a
// gradient's mode before its two colours). A brush that cannot be made ends
// the build where the layout's rule says so, else it is handed over empty.
HRESULT ApplyBackground(IPwElement* pElement, const PwBrushDesc& desc, const PwObjectCreator& creator,
                        const PwFailure& failure) {
  CComPtr<IUnknown> brush;
  const std::size_t before = std::min(desc.nSlotsBefore, desc.slots.size());
  const std::size_t all = desc.slots.size();
  if (desc.bImage) {
    CComPtr<IPwImageBrush> image = MakeObject<IPwImageBrush>(creator, __uuidof(IPwImageBrush));
    if (!image && failure.rule.bPictureBrush) {
      *failure.pbStop = true;
      return E_OUTOFMEMORY;
    }
    if (image) {
      SetBrushSlots(image.p, desc.slots, 0, before);
      image->SetPath(CComBSTR(desc.strPicture));
      SetBrushSlots(image.p, desc.slots, before, all);
      brush = image.p;
    }
  } else {
    CComPtr<IPwColorBrush> color;
    if (!MakeColorBrush(desc, creator, failure, color)) return E_OUTOFMEMORY;
    brush = color.p;
  }
  return SetElementBackground(CComPtr<IPwElement>(pElement), brush);
}

// The three faces of one colour: a brush each, made and set as a background's.
HRESULT ApplyStateColors(IPwButton* button, const PwBrushDesc& desc,
                         HRESULT (IPwButton::*setter)(LONG, IUnknown*), const PwObjectCreator& creator,
                         const PwFailure& failure) {
  HRESULT result = S_OK;
  for (LONG state = PwButton_Normal; state <= PwButton_Pressed; ++state) {
    CComPtr<IPwColorBrush> color;
    if (!MakeColorBrush(desc, creator, failure, color)) return E_OUTOFMEMORY;
    HRESULT hr = (button->*setter)(state, color);
    if (FAILED(hr)) result = hr;
  }
  return result;
}

// A state picture whose brush cannot be made ends the build there when the
// layout says so (the button keeps the pictures handed over before it); else
// that state is handed an empty brush and the others still come. Brush
// settings written after the list go to every picture's brush.
template <typename Brush>
HRESULT ApplyStatePictures(IPwElement* pElement, const PwSetting& s, HRESULT (IPwButton::*setter)(LONG, Brush*),
                           const PwObjectCreator& creator, const PwFailure& failure) {
  const std::vector<std::wstring>& pictures = s.texts;
  CComQIPtr<IPwButton> button(pElement);
  if (!button) return E_NOINTERFACE;
  if constexpr (std::is_same_v<Brush, IUnknown>) {
    if (s.brush && !s.brush->bImage && pictures.empty())
      return ApplyStateColors(button, *s.brush, setter, creator, failure);
  }
  HRESULT result = S_OK;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].empty()) continue;
    CComPtr<IPwImageBrush> brush = MakeImageBrush(creator, pictures[i]);
    if (!brush && failure.rule.bPictureBrush) {
      *failure.pbStop = true;
      return E_OUTOFMEMORY;
    }
    if (brush && s.brush) SetBrushSlots(brush.p, s.brush->slots, 0, s.brush->slots.size());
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

// The attach parameter of a dock-panel child ("dock") or a grid-panel child
// ("row", "column"); null without one (or when the outer record cannot be
// made). When only the inner record cannot be made, the outer one goes
// without "attachParam".
CComPtr<IRkData> AttachProps(const PwElementDesc& d) {
  CComPtr<IRkData> props;
  const bool bGrid = d.nRow >= 0 || d.nColumn >= 0;
  if (d.nDock < 0 && !bGrid) return props;
  if (FAILED(Util::Data::CreateRkData(&props)) || !props) {
    props.Release();
    return props;
  }
  CComPtr<IRkData> attach;
  if (SUCCEEDED(Util::Data::CreateRkData(&attach)) && attach) {
    if (d.nDock >= 0) attach->SetInt(CComBSTR(L"dock"), d.nDock);
    if (bGrid) {
      attach->SetInt(CComBSTR(L"row"), std::max(0, d.nRow));
      attach->SetInt(CComBSTR(L"column"), std::max(0, d.nColumn));
    }
    props->SetData(CComBSTR(L"attachParam"), attach);
  }
  return props;
}

// The grid's rows or columns as an array of records {"sizeMode", "height"
// or "width"}, handed over as setting 262 or 264. An array that cannot be
// made ends the build; a record that cannot be made is left out.
HRESULT ApplyGridDefs(IPwElement* pElement, const PwSetting& s, const PwFailure& failure) {
  const bool bRows = s.op == PwSettingOp::GridRows;
  CComPtr<IRkArray> defs;
  if (FAILED(Util::Data::CreateRkArray(&defs)) || !defs) {
    *failure.pbStop = true;
    return E_OUTOFMEMORY;
  }
  for (const PwGridDef& def : s.grid) {
    CComPtr<IRkData> rec;
    if (FAILED(Util::Data::CreateRkData(&rec)) || !rec) continue;
    rec->SetInt(CComBSTR(L"sizeMode"), def.nSizeMode);
    rec->SetDouble(CComBSTR(bRows ? L"height" : L"width"), def.dSize);
    defs->AppendData(rec);
  }
  const CComPtr<IPwElement> grid(pElement);
  if (bRows) SetGridRows(grid, defs);
  else SetGridColumns(grid, defs);
  return S_OK;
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
        hr = ApplyPwSetting(element, s, m_creator, &stop, m_desc.stops);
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

// A numbered setting; those with a setter of their own go through it.
HRESULT ApplySlot(const CComPtr<IPwElement>& element, const PwSlotSetting& slot) {
  if (slot.value.kind == PwSlotValue::Int) {
    switch (slot.nSlot) {
      case PwSlot::AutoWidth:
        return SetElementFlag97(element, slot.value.nValue);
      case PwSlot::ElementFlag143:
        SetElementFlag143(element, slot.value.nValue);
        return S_OK;
      case PwSlot::ElementFlag176:
        SetElementFlag176(element, slot.value.nValue);
        return S_OK;
      case PwSlot::ButtonInt350:
        if (CComQIPtr<IPwButton> button(element.p); button) {
          SetPwButtonIntSlot350(CComPtr<IPwButton>(button.p), slot.value.nValue);
          return S_OK;
        }
        break;
    }
  }
  return element->SetSlot(slot.nSlot, slot.value);
}

// Hands the setting's text to a setter as a framework string of its own,
// freed after the call.
template <typename Set>
HRESULT WithText(const PwSetting& s, Set set) {
  const CComBSTR bstr(s.strText);
  return set(bstr.m_str);
}

}  // namespace

HRESULT ApplyPwSetting(IPwElement* pElement, const PwSetting& s, const PwObjectCreator& creator, bool* pbStop,
                       const PwStopRule& rule) {
  bool scratch = false;
  const PwFailure failure{rule, pbStop ? pbStop : &scratch};
  if (!pElement) return E_POINTER;
  const std::vector<LONG>& n = s.nums;
  const CComPtr<IPwElement> held(pElement);
  switch (s.op) {
    case PwSettingOp::Name:
      return WithText(s, [&](const wchar_t* t) { return pElement->SetName(t); });
    case PwSettingOp::Anchor: {
      // A name of the anchor table goes by its value; any other as written.
      for (const PwNamePair& pair : GetAnchorNameTable())
        if (s.strText == pair.bstrName.m_str) {
          SetElementAnchor(held, pair.nValue);
          return S_OK;
        }
      return pElement->SetAnchor(CComBSTR(s.strText));
    }
    case PwSettingOp::Size:
      SetElementSize(held, SIZE{n[0], n[1]});
      return S_OK;
    case PwSettingOp::SizePair:
      return pElement->SetSizePair(n[0], n[1]);
    case PwSettingOp::Margin:
      return pElement->SetMargin(n[0], n[1], n[2], n[3]);
    case PwSettingOp::Inset:
      return pElement->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(n[0], n[1], n[2], n[3]));
    case PwSettingOp::Pos:
      return pElement->SetPos(n[0], n[1]);
    case PwSettingOp::AutoWidth:
      return SetElementFlag97(held, n[0]);
    case PwSettingOp::AutoHeight:
      return pElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(n[0]));
    case PwSettingOp::ContentSized: {
      HRESULT hr = SetElementFlag97(held, n[0]);
      HRESULT hr2 = pElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(n[0]));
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
      return pElement->SetCursor(CComBSTR(s.strText));
    case PwSettingOp::ToolTip:
      return WithText(s, [&](const wchar_t* t) { return pElement->SetToolTip(t); });
    case PwSettingOp::Style:
      return pElement->SetStyle(CComBSTR(s.strText));
    case PwSettingOp::Text: {
      if (!CComQIPtr<IPwImageStatic>(pElement)) return SetElementTextOrImage(held, CComBSTR(s.strText));
      CComQIPtr<IPwFrame> frame(pElement);
      return frame ? WithText(s, [&](const wchar_t* t) { return frame->SetText(t); }) : E_NOINTERFACE;
    }
    case PwSettingOp::Picture: {
      // A GIF animation's picture is its animation source.
      if (CComQIPtr<IPwGifAnimation> gif(pElement); gif)
        return WithText(s, [&](const wchar_t* t) { return gif->SetSource(t); });
      if (CComQIPtr<IPwImageStatic>(pElement)) return SetElementTextOrImage(held, CComBSTR(s.strText));
      CComQIPtr<IPwFrame> frame(pElement);
      return frame ? WithText(s, [&](const wchar_t* t) { return frame->SetImage(t); }) : E_NOINTERFACE;
    }
    case PwSettingOp::TextColor: {
      CComQIPtr<IPwStatic> text(pElement);
      return text ? text->SetTextColor(static_cast<DWORD>(n[0])) : E_NOINTERFACE;
    }
    case PwSettingOp::Font:
      return ApplyFont(pElement, *s.font, creator, failure);
    case PwSettingOp::Background:
      return ApplyBackground(pElement, *s.brush, creator, failure);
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
      return ApplyStatePictures(pElement, s, &IPwButton::SetStateImage, creator, failure);
    case PwSettingOp::CheckedImages:
      return ApplyStatePictures(pElement, s, &IPwButton::SetCheckedStateImage, creator, failure);
    case PwSettingOp::Icons:
      return ApplyStatePictures(pElement, s, &IPwButton::SetStateIcon, creator, failure);
    case PwSettingOp::CheckedIcons:
      return ApplyStatePictures(pElement, s, &IPwButton::SetCheckedStateIcon, creator, failure);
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
      return control ? control->SetPartStyleName(1, CComBSTR(s.strText)) : E_NOINTERFACE;
    }
    case PwSettingOp::GridRows:
    case PwSettingOp::GridColumns:
      return ApplyGridDefs(pElement, s, failure);
    case PwSettingOp::Slot:
      return ApplySlot(held, s.slot);
  }
  return E_INVALIDARG;
}

bool BuildPwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                   const PwObjectCreator& creator) {
  if (!pResult) return false;
  *pResult = PwBuildResult{};
  pResult->refs.resize(desc.refNames.size());
  if (desc.elementCount == 0) return false;  // an empty description has no root
  CLayoutBuild build(desc, pResult, creator);
  pResult->bOk = build.Build(desc.root, pParent);
  return pResult->bOk;
}

bool RunPwLayoutCreate(IPwElement* pParent, const std::function<bool()>& build) {
  bool bOpened = false;
  if (pParent) {
    BOOL bUpdating = FALSE;
    pParent->IsUpdating(&bUpdating);
    if (!bUpdating) bOpened = SUCCEEDED(pParent->BeginUpdate());
  }
  Util::Pw::ImageAsyncLoaderBeginGroup();
  bool ok = build();
  Util::Pw::ImageAsyncLoaderEndGroup();
  if (bOpened) pParent->EndUpdate();
  return ok;
}

bool CreatePwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                    const PwObjectCreator& creator) {
  return RunPwLayoutCreate(pParent, [&] { return BuildPwLayout(desc, pParent, pResult, creator); });
}

}  // namespace lx::plat
