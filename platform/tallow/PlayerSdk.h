#pragma once
// The host's player kit: a service that makes windowless players, their
// attribute sets, the events they raise and the presenter through which a
// player hands over its frames. The client module hands the service out
// (GetPlayerSdkService); the plug-in implements the presenter and the event
// handler.
#include <cstdint>

#include "com/Guid.h"
#include "com/Unknown.h"
#include "com/Bstr.h"
#include "com/Types.h"

namespace LxPlayer {

struct PresentSize {
  int nWidth = 0;
  int nHeight = 0;
};

// A windowless player asks its presenter the frame size it wants and hands
// it each frame: nWidth x nHeight pixels of 4 bytes, rows nWidth x 4 bytes
// apart. Both may be called from the player's own thread.
struct IDibPresenter : IUnknown {
  virtual PresentSize GetPresentSize() = 0;
  virtual void PresentFrame(const void* pBits, int nWidth, int nHeight) = 0;
};

// Values keyed by GUID, kept for the player (an object with a reference).
struct IAttributeSet : IUnknown {
  virtual HRESULT SetBool(REFGUID key, bool bValue) = 0;
  virtual HRESULT SetInt(REFGUID key, int nValue) = 0;
  virtual HRESULT SetObject(REFGUID key, IUnknown* pValue) = 0;
};

// What the kit reports about the video of a play.
struct IVideoInformation : IUnknown {
  virtual HRESULT GetVid(BSTR* pbstrVid) = 0;
  virtual HRESULT GetCid(BSTR* pbstrCid) = 0;
  virtual HRESULT GetFormatName(BSTR* pbstrFormat) = 0;
};

struct ErrorRecord {
  std::int32_t nFirst = 0;
  std::int32_t nErrorCode = 0;
  std::int32_t nSubCode = 0;
};

// Event types.
enum : int {
  VORTA_PLAYER_EVENT_StatusChanged = 2,  // payload: int unused, int current status
  VORTA_PLAYER_EVENT_VideoInfo = 3,      // payload: IVideoInformation* (pointer size of the platform)
  VORTA_PLAYER_EVENT_Progress = 4,       // payload: int position in ms
  VORTA_PLAYER_EVENT_Complete = 5,
  VORTA_PLAYER_EVENT_Error = 6,          // the error record
  VORTA_PLAYER_EVENT_AdInfo = 7,         // payload: int kind, int value
  VORTA_PLAYER_EVENT_AdEnd = 8,
  VORTA_PLAYER_EVENT_BufferingStart = 9,
  VORTA_PLAYER_EVENT_BufferingEnd = 10,
  VORTA_PLAYER_EVENT_DownloadInfo = 11,  // payload: int speed B/s, int, int, int total, int done
};

// Player statuses.
enum : int {
  VORTA_PLAYER_STATUS_Idl = 1,
  VORTA_PLAYER_STATUS_Opening = 2,
  VORTA_PLAYER_STATUS_Prepared = 3,
  VORTA_PLAYER_STATUS_Playing = 4,
  VORTA_PLAYER_STATUS_Paused = 5,
  VORTA_PLAYER_STATUS_Shutdown = 6,
};

struct ICoreEvent : IUnknown {
  virtual int GetType() = 0;
  virtual ErrorRecord GetErrorRecord() = 0;
  // Copies the payload; 0 on success, nonzero when nSize is not its size.
  virtual int ReadPayload(void* pBuffer, int nSize) = 0;
};

struct ICoreEventHandler : IUnknown {
  virtual void OnCoreEvent(ICoreEvent* pEvent) = 0;
};

struct IVortaPlayer : IUnknown {
  virtual HRESULT SetEventHandler(ICoreEventHandler* pHandler) = 0;
  virtual HRESULT SetRenderOptions(int nReserved1, int nReserved2, IAttributeSet* pOptions) = 0;
  virtual int GetStatus() = 0;
  virtual HRESULT SetVolume(int nVolume) = 0;
  virtual HRESULT Open(LPCWSTR szCommand, int nReserved) = 0;
  virtual HRESULT Play() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Seek(std::int64_t nMs, int nReserved) = 0;
  // Property 1 is the play id.
  virtual HRESULT GetTextProperty(int nId, BSTR* pbstrValue) = 0;
};

struct GlobalService {
  virtual HRESULT CreateVortaPlayer(IAttributeSet* pAttributes, IVortaPlayer** ppPlayer) = 0;
  virtual HRESULT CreateAttributeSet(IAttributeSet** ppSet) = 0;

 protected:
  ~GlobalService() = default;
};

// Attribute keys.
inline constexpr GUID kAttrLogSink = lx::com::MakeGuid("{7741F50A-14EF-4285-B48C-D537849D2E4F}");
inline constexpr GUID kRenderMode = lx::com::MakeGuid("{4F76F4DC-3870-485A-9EE1-3D80BE4A19CD}");
inline constexpr GUID kRenderEnabled = lx::com::MakeGuid("{8F00B66C-889C-423C-93BD-73D9ACB1463F}");
inline constexpr GUID kRenderPresenter = lx::com::MakeGuid("{472CCBD6-4AD9-4610-A79F-5AF2AD8D5906}");
inline constexpr GUID kRenderMaxWidth = lx::com::MakeGuid("{836D0377-EC56-4F44-AEB0-27E28E6779D0}");
inline constexpr GUID kRenderMaxHeight = lx::com::MakeGuid("{2F2F0F0B-7001-4C37-8A31-6C0A9082447F}");

}  // namespace LxPlayer

template <>
struct lx::com::InterfaceId<LxPlayer::IDibPresenter> {
  static constexpr GUID value = lx::com::MakeGuid("{0FDC86BF-EF31-4CC6-8A98-0DA621E9293F}");
};
template <>
struct lx::com::InterfaceId<LxPlayer::ICoreEventHandler> {
  static constexpr GUID value = lx::com::MakeGuid("{1D5B5BA8-6073-4E1E-A8CF-5A49B74B558E}");
};
template <>
struct lx::com::InterfaceId<LxPlayer::IAttributeSet> {
  static constexpr GUID value = lx::com::MakeGuid("{5B0D1E72-3C44-4F0B-9E1A-7A2C61D0B311}");
};
template <>
struct lx::com::InterfaceId<LxPlayer::IVideoInformation> {
  static constexpr GUID value = lx::com::MakeGuid("{A3E51C0F-2B77-4D8E-8C19-0F6D2B4E7A52}");
};
template <>
struct lx::com::InterfaceId<LxPlayer::ICoreEvent> {
  static constexpr GUID value = lx::com::MakeGuid("{C7A4F2D1-90B3-4E6A-A1D5-3E8B7C2F1A64}");
};
template <>
struct lx::com::InterfaceId<LxPlayer::IVortaPlayer> {
  static constexpr GUID value = lx::com::MakeGuid("{E2B9D4A7-61C8-4F3E-B05A-9D7E1C3A8F25}");
};

// The kit's service (process-wide, not counted); null when the kit is not
// there.
LxPlayer::GlobalService* GetPlayerSdkService();
// A log sink for the kit, named (recorded); one reference for the caller.
IUnknown* CreateLogSink(LPCWSTR szName);
