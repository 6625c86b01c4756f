#pragma once
// CRkPwdSafeEdit: the password box. A custom control over the framework's
// plain control that hosts the edit window of the secure-entry component
// "KavelSafeEdit.dat" (loaded from the host executable's folder): the
// window is kept over the element, shown and hidden with it, told of the
// element's focus, and the component's notifications become framework
// events. Without the component the element is a plain control.
#include <cstdint>

#include "PwCustomControl.h"

// The edit window's creation record, in the component's field order;
// addresses are pointer-sized, the rest as the component defines it.
#pragma pack(push, 4)
struct KavelSafeEditFont {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[32] = {};
};
static_assert(sizeof(KavelSafeEditFont) == 92, "the component's font record");

struct KavelSafeEditRecord {
  HWND hHostWnd = nullptr;
  void* pfnLoadLibraryA = nullptr;
  void* pfnSendMessageA = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  char16_t chMask = 0;
  std::uint16_t wReserved = 0;
  std::uint32_t crColor1 = 0;
  std::uint32_t crColor2 = 0;
  KavelSafeEditFont font;
};
#pragma pack(pop)
static_assert(sizeof(KavelSafeEditRecord) == 132 + 3 * (sizeof(void*) - 4), "132 bytes with 32-bit addresses");

// The element's sink, handed to the component.
struct IKavelSafeEditSink {
  virtual void OnSafeEditNotify(int nType, LONG_PTR lParam1, LONG_PTR lParam2) = 0;

 protected:
  ~IKavelSafeEditSink() = default;
};

// The component's edit object, by the positions of its operations (1 to 21);
// the names say what the element uses each for.
struct IKavelSafeEdit {
  virtual LONG CreateEditWindow(const KavelSafeEditRecord* pRecord) = 0;  // 1
  virtual LONG DestroyEditWindow(int nValue) = 0;                         // 2
  virtual LONG Release() = 0;                                             // 3
  virtual LONG AfterCreate() = 0;                                         // 4
  virtual LONG SetPair(LONG_PTR lValue1, LONG_PTR lValue2) = 0;           // 5
  virtual LONG SetCreateOption(int nValue) = 0;                           // 6
  virtual LONG Reserved7() = 0;                                           // 7
  virtual LONG Reserved8() = 0;                                           // 8
  virtual LONG Focus() = 0;                                               // 9
  virtual LONG Reserved10() = 0;                                          // 10
  virtual LONG Reserved11() = 0;                                          // 11
  virtual LONG Reserved12() = 0;                                          // 12
  virtual LONG QueryState() = 0;                                          // 13
  virtual LONG SetValue(LONG_PTR lValue) = 0;                             // 14
  virtual LONG Show(BOOL bShow) = 0;                                      // 15
  virtual LONG Place(int x, int y, int cx, int cy) = 0;                   // 16
  virtual LONG Action() = 0;                                              // 17
  virtual DWORD GetData() = 0;                                            // 18
  virtual LONG SetSink(IKavelSafeEditSink* pSink) = 0;                    // 19
  virtual LONG Reserved20() = 0;                                          // 20
  virtual LONG SetOption(LONG_PTR lValue) = 0;                            // 21

 protected:
  ~IKavelSafeEdit() = default;
};

// The component's export "KavelEGetModule": the edit object with one
// reference; negative on failure.
using PFN_KavelEGetModule = LONG (*)(IKavelSafeEdit** ppEdit);

inline constexpr const wchar_t* kKavelSafeEditFile = L"KavelSafeEdit.dat";

// Events of the password box (framework event ids).
namespace RkPwdSafeEditEvent {
constexpr LONG Notify1 = 448;
constexpr LONG Key = 452;  // "key": 13 Enter, 9 Tab
constexpr LONG Focused = 456;
constexpr LONG Notify3 = 457;
}  // namespace RkPwdSafeEditEvent

struct IRkPwdSafeEdit : IPwControl {
  // VARIANT_TRUE when the component's edit object exists.
  STDMETHOD(HasSafeEdit)(VARIANT_BOOL* pbHas) = 0;
  // The component's state answer (operation 13) as a flag.
  STDMETHOD(GetSafeEditState)(VARIANT_BOOL* pbState) = 0;
  STDMETHOD(SetSafeEditPair)(LONG_PTR lValue1, LONG_PTR lValue2) = 0;
  STDMETHOD(GetSafeEditData)(DWORD* pdwData) = 0;
  STDMETHOD(SetSafeEditValue)(LONG_PTR lValue) = 0;
  STDMETHOD(RunSafeEditAction)() = 0;
  STDMETHOD(SetSafeEditOption)(LONG_PTR lValue) = 0;
};
LX_DECLARE_IID(IRkPwdSafeEdit, "{2F1E3460-C194-4586-9A7D-5017B2901AAC}");

inline constexpr CLSID CLSID_RkPwdSafeEdit = lx::com::MakeGuid("{7D87B725-66F1-434C-B93B-FB333A7D982B}");

class CRkPwdSafeEdit : public TPwCustomControl<CRkPwdSafeEdit, IRkPwdSafeEdit>, public IKavelSafeEditSink {
  using Base = TPwCustomControl<CRkPwdSafeEdit, IRkPwdSafeEdit>;

 public:
  CRkPwdSafeEdit() = default;
  // The component is given back in Destroy, which its creator calls first.
  ~CRkPwdSafeEdit() override = default;

  static bool RegisterClass();

  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  HRESULT Destroy() override;
  HRESULT LoadProperties(IRkData* pProps) override;
  HRESULT SetFocus() override;
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // IRkPwdSafeEdit
  HRESULT HasSafeEdit(VARIANT_BOOL* pbHas) override;
  HRESULT GetSafeEditState(VARIANT_BOOL* pbState) override;
  HRESULT SetSafeEditPair(LONG_PTR lValue1, LONG_PTR lValue2) override;
  HRESULT GetSafeEditData(DWORD* pdwData) override;
  HRESULT SetSafeEditValue(LONG_PTR lValue) override;
  HRESULT RunSafeEditAction() override;
  HRESULT SetSafeEditOption(LONG_PTR lValue) override;

  // IKavelSafeEditSink
  void OnSafeEditNotify(int nType, LONG_PTR lParam1, LONG_PTR lParam2) override;

 private:
  // The element's rectangle in its host window (the framework's window
  // rectangle of the element).
  HRESULT GetRectInWindow(RECT* pRect) { return GetWindowRect(pRect); }
  void PlaceEditWindow();
  KavelSafeEditRecord BuildRecord(HWND hHost, const RECT& rcInWindow) const;

  HMODULE m_hModule = nullptr;
  IKavelSafeEdit* m_pEdit = nullptr;
};
