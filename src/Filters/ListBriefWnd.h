#pragma once
// The brief window a channel list opens over its cards: made on first use,
// tagged by the list's channel, shown only over a card the list's view shows.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"

class CListBriefWnd {
 public:
  // Works on the owner's window and tag members.
  CListBriefWnd(CComPtr<IVideoBriefWnd>& spBriefWnd, CString& strBriefStag)
      : m_rWnd(spBriefWnd), m_rStag(strBriefStag) {}
  CListBriefWnd(const CListBriefWnd&) = delete;
  CListBriefWnd& operator=(const CListBriefWnd&) = delete;

  // Makes the window when there is none and tags it "channel.list.<id>.new";
  // false when there is no window or it does not show this kind of card.
  bool Prepare(const CString& strChannelId, IRkData* pItem, int nCardMode, LPCWSTR szOwner);
  void SetStag(const CString& strStag);
  // The card shows in the view: whole for mode 1, all but 30% of its height
  // above or below for the others. The window anchors to the view then.
  // With bUnscale both screen rectangles are turned into unscaled pixels
  // before they are compared.
  bool AnchorIfShown(IPwElement* pCard, int nCardMode, IPwElement* pView, bool bUnscale);
  static bool CardShown(const RECT& rcCard, const RECT& rcView, int nCardMode);
  // Hands the source on and shows the window for a card that names a video.
  void Open(IPwElement* pCard, IRkData* pItem, const CComBSTR& bstrCid, const CComBSTR& bstrVid,
            const CString& strClick, const CString& strSource);
  // Unhooks the window; Close also closes it.
  void Unhook();
  void Close();
  void OnHostScrolling();
  void OnHostScrollEnd();

 private:
  CComPtr<IVideoBriefWnd>& m_rWnd;
  CString& m_rStag;
};
