#pragma once
// TPwCustomFrame: the frame layer of the plug-in's own element kinds. Frame
// operations, message support and the element's own message handling are
// forwarded to the inner element (see PwCustomElement.h); the size query
// runs the class's own measuring with DPI handling.
#include "PwCustomElement.h"

#define LX_PWCUSTOM_FRAME_FILE L"Voska/Pw/Include/PwCustomFrame"
#define LX_PWCUSTOM_FRAME_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerFrame.p, LX_PWCUSTOM_FRAME_FILE, 166, name, params, args)
#define LX_PWCUSTOM_MSG_FWD(line, name, params, args) \
  LX_PWCUSTOM_AUX_FWD(IPwMessageSupporter, LX_PWCUSTOM_FRAME_FILE, line, name, params, args)

template <typename Derived, typename IOwn>
class TPwCustomFrame : public TPwCustomElement<Derived, IOwn>,
                       public IPwMessageSupporter,
                       public IPwMessageHandler,
                       public IPwCalcSizeSupporter {
  static_assert(std::is_base_of_v<IPwFrame, IOwn>, "a custom frame's interface derives from IPwFrame");
  using Base = TPwCustomElement<Derived, IOwn>;

 public:
  LX_PWCUSTOM_UNKNOWN_OPS(Base)

  HRESULT SetInnerElement(IPwElement* pInner) override {
    m_spInnerFrame.Release();
    if (pInner) pInner->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&m_spInnerFrame));
    return Base::SetInnerElement(pInner);
  }

  // The frame the inner element names as its outer one: an identity to
  // compare a message's sender with (no reference); null when there is none.
  IPwFrame* GetOwnFrame() {
    CComPtr<IPwElement> spOuter;
    this->GetOuterElement(&spOuter);
    if (!spOuter) return nullptr;
    CComPtr<IPwFrame> spFrame;
    spOuter->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spFrame));
    return spFrame.p;
  }
  // A message of that id sent by this element's own frame (the hooks take
  // only those; everything else goes to the template's default).
  bool IsOwnMessage(IPwFrame* pSender, const tagBaseArg* pArg, UINT uMsg) {
    return pArg && pSender && pSender == GetOwnFrame() && pArg->uMsg == uMsg;
  }

  // IPwFrame
  // The size for cx x cy (-1: no limit). Under ignored scaling the limits
  // are taken in unscaled units; the class measures with scaling in force
  // and the size comes back scaled (and unscaled again when scaling is not
  // ignored).
  HRESULT Measure(LONG cx, LONG cy, SIZE* pSize) override {
    if (Util::Pw::DPI::IsScaleIgnore()) {
      if (cx != -1) Util::Pw::DPI::UnscaleLONG(&cx);
      if (cy != -1) Util::Pw::DPI::UnscaleLONG(&cy);
    }
    HRESULT hr;
    {
      CDPIScaleIgnoreResetHelper guard;
      hr = this->OnCalcSize(cx, cy, pSize);
    }
    if (pSize) {
      Util::Pw::DPI::ScaleSIZE(pSize);
      if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(pSize);
    }
    return hr;
  }
  LX_PWCUSTOM_FRAME_FWD(SetText, (LPCWSTR pszText), (pszText))
  LX_PWCUSTOM_FRAME_FWD(GetText, (BSTR* pText), (pText))
  LX_PWCUSTOM_FRAME_FWD(SetImage, (LPCWSTR pszPicture), (pszPicture))
  LX_PWCUSTOM_FRAME_FWD(GetImage, (BSTR* pPicture), (pPicture))
  LX_PWCUSTOM_FRAME_FWD(SetLayoutFlag, (BOOL bFlag), (bFlag))
  LX_PWCUSTOM_FRAME_FWD(GetLayoutFlag, (BOOL* pbFlag), (pbFlag))
  LX_PWCUSTOM_FRAME_FWD(GetContentOffset, (POINT* pOffset), (pOffset))
  LX_PWCUSTOM_FRAME_FWD(RecalcLayout, (), ())
  LX_PWCUSTOM_FRAME_FWD(UpdateLayout, (), ())

  // IPwMessageSupporter, answered by the inner element's.
  LX_PWCUSTOM_MSG_FWD(170, AddMessageListener, (IPwMessageListener* pListener), (pListener))
  LX_PWCUSTOM_MSG_FWD(172, RemoveMessageListener, (IPwMessageListener* pListener), (pListener))
  LX_PWCUSTOM_MSG_FWD(173, GetMessageListenerCount, (LONG* pnCount), (pnCount))
  LX_PWCUSTOM_MSG_FWD(177, SendPwMessage, (tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult),
                      (pArg, pbHandled, plResult))
  LX_PWCUSTOM_MSG_FWD(181, PostPwMessage, (const tagBaseArg* pArg), (pArg))

  // IPwMessageHandler: the inner element's own handling of the message,
  // its coordinates scaled, unless a derived class handles it itself.
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override {
    CComPtr<IPwMessageHandler> spHandler = this->template InnerAux<IPwMessageHandler>();
    if (!spHandler) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 190);
    Util::Pw::DPI::HandleMessageScale(pArg);
    return spHandler->OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
  HRESULT OnPreMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                       LONG_PTR lReserved) override {
    CComPtr<IPwMessageHandler> spHandler = this->template InnerAux<IPwMessageHandler>();
    if (!spHandler) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 191);
    Util::Pw::DPI::HandleMessageScale(pArg);
    return spHandler->OnPreMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
  HRESULT GetHandlerFlags(LONG* pnFlags) override {
    if (!pnFlags) return E_FAIL;
    *pnFlags = 0;
    return S_OK;
  }

  // IPwCalcSizeSupporter: this element's own measuring.
  HRESULT CalcSize(LONG cx, LONG cy, SIZE* pSize) override {
    return static_cast<IPwFrame*>(static_cast<IOwn*>(this))->Measure(cx, cy, pSize);
  }

  // The inner element's measuring, as it stands (the size query runs it
  // with DPI handling around it).
  virtual HRESULT OnCalcSize(LONG cx, LONG cy, SIZE* pSize) {
    CComPtr<IPwCalcSizeSupporter> spCalc = this->template InnerAux<IPwCalcSizeSupporter>();
    if (!spCalc) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 186);
    return spCalc->CalcSize(cx, cy, pSize);
  }

 protected:
  void* QueryChain(REFIID riid) override {
    if (riid == __uuidof(IPwFrame)) return static_cast<IPwFrame*>(static_cast<IOwn*>(this));
    if (riid == __uuidof(IPwMessageSupporter)) return static_cast<IPwMessageSupporter*>(this);
    if (riid == __uuidof(IPwMessageHandler)) return static_cast<IPwMessageHandler*>(this);
    if (riid == __uuidof(IPwCalcSizeSupporter)) return static_cast<IPwCalcSizeSupporter*>(this);
    return Base::QueryChain(riid);
  }

  CComPtr<IPwFrame> m_spInnerFrame;
};
