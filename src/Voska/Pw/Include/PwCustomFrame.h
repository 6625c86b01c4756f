#pragma once
// TPwCustomFrame: the frame layer of the plug-in's own element kinds. Frame
// operations, message support, the element's own message handling and
// measuring are forwarded to the inner element (see PwCustomElement.h).
#include "PwCustomElement.h"

#define LX_PWCUSTOM_FRAME_FILE L"Voska/Pw/Include/PwCustomFrame"
#define LX_PWCUSTOM_FRAME_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerFrame.p, LX_PWCUSTOM_FRAME_FILE, 166, name, params, args)
#define LX_PWCUSTOM_MSG_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerMessages.p, LX_PWCUSTOM_FRAME_FILE, 170, name, params, args)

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
    m_spInnerMessages.Release();
    m_spInnerHandler.Release();
    if (pInner) {
      pInner->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&m_spInnerFrame));
      pInner->QueryInterface(__uuidof(IPwMessageSupporter), reinterpret_cast<void**>(&m_spInnerMessages));
      pInner->QueryInterface(__uuidof(IPwMessageHandler), reinterpret_cast<void**>(&m_spInnerHandler));
    }
    return Base::SetInnerElement(pInner);
  }

  // This element as the frame that its messages are for.
  IPwFrame* GetOwnFrame() { return static_cast<IPwFrame*>(static_cast<IOwn*>(this)); }
  // A message of that id sent by this element's own frame (the hooks take
  // only those; everything else goes to the template's default).
  bool IsOwnMessage(IPwFrame* pSender, const tagBaseArg* pArg, UINT uMsg) {
    return pArg && pSender && pSender == GetOwnFrame() && pArg->uMsg == uMsg;
  }

  // IPwFrame
  LX_PWCUSTOM_FRAME_FWD(Measure, (LONG cx, LONG cy, SIZE* pSize), (cx, cy, pSize))
  LX_PWCUSTOM_FRAME_FWD(SetText, (LPCWSTR pszText), (pszText))
  LX_PWCUSTOM_FRAME_FWD(GetText, (BSTR* pText), (pText))
  LX_PWCUSTOM_FRAME_FWD(SetImage, (LPCWSTR pszPicture), (pszPicture))
  LX_PWCUSTOM_FRAME_FWD(GetImage, (BSTR* pPicture), (pPicture))
  LX_PWCUSTOM_FRAME_FWD(SetLayoutFlag, (BOOL bFlag), (bFlag))
  LX_PWCUSTOM_FRAME_FWD(GetLayoutFlag, (BOOL* pbFlag), (pbFlag))
  LX_PWCUSTOM_FRAME_FWD(GetContentOffset, (POINT* pOffset), (pOffset))

  // IPwMessageSupporter, answered by the inner element's.
  LX_PWCUSTOM_MSG_FWD(AddMessageListener, (IPwMessageListener* pListener), (pListener))
  LX_PWCUSTOM_MSG_FWD(RemoveMessageListener, (IPwMessageListener* pListener), (pListener))
  LX_PWCUSTOM_MSG_FWD(GetMessageListenerCount, (LONG* pnCount), (pnCount))
  LX_PWCUSTOM_MSG_FWD(SendPwMessage, (tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult),
                      (pArg, pbHandled, plResult))
  LX_PWCUSTOM_MSG_FWD(PostPwMessage, (const tagBaseArg* pArg), (pArg))

  // IPwMessageHandler: the inner element's own handling, unless a derived
  // class handles a message itself.
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override {
    if (!m_spInnerHandler) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 166);
    return m_spInnerHandler->OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
  HRESULT OnPreMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                       LONG_PTR lReserved) override {
    if (!m_spInnerHandler) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 166);
    return m_spInnerHandler->OnPreMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
  HRESULT GetHandlerFlags(LONG* pnFlags) override {
    if (!m_spInnerHandler) LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 166);
    return m_spInnerHandler->GetHandlerFlags(pnFlags);
  }

  // IPwCalcSizeSupporter: the inner element's measuring.
  HRESULT CalcSize(LONG cx, LONG cy, SIZE* pSize) override {
    CComPtr<IPwCalcSizeSupporter> spCalc;
    if (!this->m_spInnerElement ||
        FAILED(this->m_spInnerElement->QueryInterface(__uuidof(IPwCalcSizeSupporter),
                                                      reinterpret_cast<void**>(&spCalc))) ||
        !spCalc)
      LX_PWCUSTOM_FAIL(LX_PWCUSTOM_FRAME_FILE, 186);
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
  CComPtr<IPwMessageSupporter> m_spInnerMessages;
  CComPtr<IPwMessageHandler> m_spInnerHandler;
};
