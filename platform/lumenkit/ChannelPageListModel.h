#pragma once
// The channel-page-list model of Lumenkit.dll: loads the channel list into
// the data manager's channel-list data (Dromel.dll, one record per channel,
// named by its "strID") and answers through IKboModelCallback on a later
// turn of the UI loop, never inside the request call.
//
// Here the channel list comes from the sample catalogue
// (host/catalog/channels.json, read by lx::plat::LoadChannelCatalog).
#include <string>
#include "com/ModuleNames.h"
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboCHPageListModel = lx::com::MakeGuid("{31F72601-CDDA-40EE-A7EA-90DD52AFC791}");

// Result codes of the answer.
enum ChannelPageListResult : int {
  ChannelPageList_Ok = 0,
  ChannelPageList_NoCatalog = 1,  // no catalogue loaded (or it did not parse)
  ChannelPageList_OffLine = 2,    // the client is off line
};

struct IKboCHPageListModel : IUnknown {
  // Sends the request: nMethod (1 first load, 2 refresh), the callback, the
  // platform (5 oversea, 2 otherwise), the current channel and its parent
  // channel (null when none). 0 when sent; E_POINTER without a callback.
  // The answer is OnRequestFinish(nMethod, result, FALSE, null, request id, 0).
  STDMETHOD(RequestChannelPageList)(int nMethod, IKboModelCallback* pCallback, int nPlatform, BSTR bstrChannel,
                                    BSTR bstrParentChannel) = 0;
};
LX_DECLARE_IID(IKboCHPageListModel, "{397BED1A-7F5A-46DA-BE9E-4C96433A3A20}");

namespace lx::plat {

// Registers the model class under "Lumenkit.dll" (done at load; tests call
// it again after resetting the class registry).
void RegisterChannelPageListModel();

// Reads <dir>/channels.json (com/CatalogDocument.h): the channels read; 0
// without the file, -1 when it is not a catalogue. Either empties the
// catalogue first.
int LoadChannelCatalog(const std::wstring& dir, std::string* error = nullptr);
// The same from JSON text (tests).
bool LoadChannelCatalogJson(const std::string& utf8);
// Number of channels of the loaded catalogue.
int ChannelCatalogCount();

// One request the model received.
struct ChannelPageListRequest {
  int nMethod = 0;
  int nPlatform = 0;
  std::wstring channel;
  std::wstring parentChannel;
};
std::vector<ChannelPageListRequest> ChannelPageListRequests();
// Makes the request call itself fail with hr (S_OK restores).
void SetChannelPageListRequestResult(HRESULT hr);
// Answers every later request with this result code and no new data
// (-1 restores the normal answer).
void SetChannelPageListForcedResult(int nResult);
// Forgets the catalogue, the requests and the forced results.
void ResetChannelPageListModel();

}  // namespace lx::plat
