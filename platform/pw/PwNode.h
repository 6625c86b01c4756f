#pragma once
// Inside of the element framework: the state every element shares, the
// tree, the supporters' registrations and the kind hooks. Not for callers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"

namespace lx::plat {
class CPwNode;
}

// Answered by the framework's own elements only: their inside.
struct IPwNodeAccess : IUnknown {
  virtual lx::plat::CPwNode* GetPwNode() = 0;
};
LX_DECLARE_IID(IPwNodeAccess, "{9A3E5C11-4F0B-4E7A-8C52-1D7B6E2F0A93}");

namespace lx::plat {

// Our node of an element, or of the inner element of a custom element that
// wraps one of ours (SetOuterElement). Null for anything else.
CPwNode* NodeOf(IUnknown* pElement);

enum class PwStretch { None, Both };

class CPwNode {
 public:
  CPwNode(const CLSID& kind, const wchar_t* family);
  virtual ~CPwNode();
  CPwNode(const CPwNode&) = delete;
  CPwNode& operator=(const CPwNode&) = delete;

  // The element as an interface (no reference) and as callers see it: the
  // custom element that wraps it when there is one.
  virtual IPwElement* Self() = 0;
  IPwElement* Public() { return m_spOuter ? m_spOuter.p : Self(); }
  IPwFrame* SelfFrame();

  // --- kind hooks ---
  // Content size within the limits (-1: none).
  virtual SIZE MeasureContent(LONG cxLimit, LONG cyLimit);
  // Places the children inside a content box of cx x cy.
  virtual void ArrangeChildren(LONG cx, LONG cy);
  // Own handling of a message after the listeners; true when handled.
  virtual bool OnOwnMessage(tagBaseArg* pArg, LRESULT* plResult);
  // Extra teardown of the kind, before the node is marked dead.
  virtual void OnDestroying() {}
  // Called after the element got a parent through Create.
  virtual void OnCreated() {}
  virtual bool IsWindowKind() const { return false; }
  virtual bool TakesClicks() const { return false; }
  // Offset of the children's coordinate space (scroll views, lists).
  virtual POINT ChildOffset() const { return POINT{0, 0}; }
  // Points outside the element do not reach its children (scrolled views).
  virtual bool ClipsChildren() const { return false; }
  // Native window of a window kind; null elsewhere.
  virtual HWND NativeWindow();
  virtual void OnSizeSet() {}
  virtual void OnPosSet() {}
  virtual void OnSlotChanged(LONG) {}
  // A message posted to the element reaches it here on a later turn.
  virtual void DeliverPosted(tagBaseArg* pArg);
  // The rectangle of a root (its position and size, or its window's).
  virtual RECT RootRect();
  // Kinds that follow their own geometry (1101/1102 always sent).
  virtual bool WantsGeometryMessages() const { return false; }
  // After a layout pass changed the element's rectangle.
  virtual void OnLaidOut() {}
  virtual void OnChildRemoved(CPwNode*) {}

  // --- tree ---
  bool Alive() const { return m_bCreatedOrFree && !m_bDead; }
  bool Dead() const { return m_bDead; }
  CPwNode* Parent() const { return m_pParent; }
  const std::vector<CPwNode*>& Children() const { return m_children; }
  CPwNode* Root();
  HRESULT DoCreate(IPwElement* pParentElement, IRkData* pProps);
  HRESULT DoAddChild(CPwNode* pChild, LONG nPos);
  HRESULT DoRemoveChild(CPwNode* pChild);
  void DoDestroy();
  CPwNode* FindDescendant(const std::wstring& name);
  bool IsAncestorOf(const CPwNode* pNode) const;
  int IndexInParent() const;

  // --- visibility ---
  bool Hidden() const { return m_bHidden; }
  bool VisibleChain() const;  // not hidden, nor any ancestor
  void DoSetHidden(bool bHidden);

  // --- geometry ---
  void InvalidateLayout();
  // Runs the pending layout of this node's tree.
  void EnsureLayout();
  const RECT& LayoutRect() const { return m_rcLayout; }  // relative to the parent
  RECT WindowRect();  // relative to the host window (or the root)
  RECT ScreenRect();
  HWND HostWindow();
  // Desired size of the element itself (no margins) within limits.
  SIZE DesiredSize(LONG cxLimit, LONG cyLimit);
  void PlaceChild(CPwNode* pChild, const RECT& rc) { pChild->m_rcLayout = rc; }
  bool AutoWidth() const;
  bool AutoHeight() const;
  LONG SlotInt(LONG nSlot, LONG nDefault) const;

  // --- messages and events ---
  HRESULT Send(tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult);
  HRESULT SendSimple(UINT uMsg, INT_PTR p1 = 0, INT_PTR p2 = 0, INT_PTR p3 = 0, INT_PTR p4 = 0);
  HRESULT Fire(LONG nEventId, IRkData* pData);
  HRESULT FireName(const std::wstring& name, IRkData* pData);
  bool HasMessageListeners() const { return !m_msgListeners.empty(); }
  size_t EventListenerCount(LONG nEventId) const;
  // Fires an event with a new record filled by the caller; answers the record.
  CComPtr<IRkData> FireWith(LONG nEventId, const std::function<void(IRkData*)>& fill);

  // --- state (the template and kinds read and write it) ---
  CLSID m_kind;
  const wchar_t* m_family;
  bool m_bCreatedOrFree = true;  // elements are usable from creation on
  bool m_bCreated = false;       // Create has run
  bool m_bDead = false;
  CPwNode* m_pParent = nullptr;
  std::vector<CPwNode*> m_children;  // each holds one reference of its Self()
  CComPtr<IPwElement> m_spOuter;
  CPwNode* m_pCreateParentHint = nullptr;  // parent given to a window kind's Create

  std::wstring m_strName;
  std::wstring m_strAnchor;
  int m_nAnchor = -1;
  POINT m_pos{};
  SIZE m_size{};
  SIZE m_sizePair{};
  RECT m_margin{};
  bool m_bHidden = false;
  bool m_bEnabled = true;
  LONG m_nAlpha = 255;
  std::wstring m_strCursor, m_strToolTip, m_strStyle, m_strText, m_strImage;
  SIZE m_imageSize{};  // natural size of m_strImage
  CComPtr<IUnknown> m_spBackground;
  LONG m_nLayer = 0;
  int m_nUpdateDepth = 0;
  bool m_bLayoutFlag = false;
  bool m_bFocused = false;
  std::map<LONG, PwSlotValue> m_slots;
  CComPtr<IRkData> m_spProps;

  RECT m_rcLayout{};
  RECT m_rcLastReported{};
  bool m_bLaidOut = false;
  bool m_bLayoutDirty = true;  // meaningful on roots

  struct EventReg {
    LONG nId;
    std::wstring name;  // named events
    CComPtr<IPwEventListener> sp;
  };
  std::vector<EventReg> m_events;
  std::vector<CComPtr<IPwMessageListener>> m_msgListeners;
  std::vector<CComPtr<IPwElementDestroyListener>> m_destroyListeners;

 protected:
  void SetImageInternal(const std::wstring& path);
};

// --- process-wide framework state ---
void PwRegisterRoot(CPwNode* pNode);
std::vector<CPwNode*> PwRoots();
void PwUnregisterNode(CPwNode* pNode);
void PwScheduleLayout();
void PwRunLayout(CPwNode* pRoot);
SIZE PwPictureSize(const std::wstring& path);
void PwNodeCreated();
void PwNodeFreed();
void PwNodeDied();

// The text model every measurement uses.
SIZE PwMeasureTextModel(const std::wstring& text, double dFontSize, LONG cxLimit, LONG nMaxLines);
LONG PwLineHeight(double dFontSize);

// Pointer state of the roots (hover chains), dropped with the node.
void PwForgetPointerState(CPwNode* pNode);

CPwNode* PwFocusedNode();
void PwForgetFocus(CPwNode* pNode);

// A user's click on an element at a host-window point (-1, -1: its centre):
// a two-state button flips and raises 290, then the element that takes
// clicks raises 4099; a modal pop-up ends on a button.
void PwPerformClick(CPwNode* pTarget, LONG x, LONG y);

// Modal runs and windows.
void PwOnClickInside(CPwNode* pClicked);
void PwOnKeyInside(CPwNode* pTarget, LONG nKey);

// Animations of a node are stopped when it dies.
void PwStopAnimationsOf(CPwNode* pNode);

}  // namespace lx::plat
