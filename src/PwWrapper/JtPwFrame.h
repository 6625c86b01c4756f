#pragma once
// CJtPwFrame: owns one frame element, found by name inside a parent
// (attached) or made by the wrapper (created). A created frame is destroyed
// with the wrapper; an attached one is only released.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

namespace lx_meta::pw {
class UIElement;
}

class CJtPwFrame {
 public:
  CJtPwFrame();
  virtual ~CJtPwFrame();
  CJtPwFrame(const CJtPwFrame&) = delete;
  CJtPwFrame& operator=(const CJtPwFrame&) = delete;

  // Binds the frame child called szName inside pParent.
  virtual bool Attach(IPwElement* pParent, LPCWSTR szName);
  // Releases the element and leaves it in the tree.
  virtual void Detach();
  // Destroys the element (removing it from its parent) and releases it.
  virtual void Destroy();

  // A new frame under pParent at (left, top), sized right - left by bottom - top.
  bool Create(IPwElement* pParent, const RECT& rc);
  // Builds layout under pParent and binds its root; the layout object itself
  // is not kept.
  bool CreateByLayout(IPwElement* pParent, std::shared_ptr<lx_meta::pw::UIElement> layout);
  // Builds the frame from a layout-file reference ("@lumenkitxtml:file|name").
  bool CreateByXtml(IPwElement* pParent, LPCWSTR szXtml);

  bool Show(int nCmd);
  bool IsShown() const;
  BOOL GetHidden() const;
  void SetPos(int x, int y);
  void SetSize(int cx, int cy);
  void GetSize(SIZE& size) const;
  void SetRect(const RECT& rc);
  void SetMargin(const RECT& rc);
  void GetMargin(RECT* pRect) const;
  void SetAnchor(LPCWSTR szAnchor);
  void SetBackgroundColor(DWORD argb);
  HWND GetHostWindow() const;
  void SetLayoutFlag(int nFlag);

  IPwFrame* GetFrame() const { return m_pFrame.Get(); }
  IPwElement* GetElement() const { return m_pFrame.Get(); }
  bool IsAttached() const { return m_bAttached != 0; }

 protected:
  lx_meta::TComSlot<IPwFrame> m_pFrame;
  BOOL m_bAttached = FALSE;
};
