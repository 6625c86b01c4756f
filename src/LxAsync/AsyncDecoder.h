#pragma once
// lx_async::CAsyncDecoder<Results, Callback>: the decoder pattern of the
// picture elements. One decoder per request; its work runs on the task
// service's worker kind (4) holding only a weak pointer to the decoder,
// stores its results under the decoder's mutex and posts a completion to
// the UI thread (kind 1), which tells the callback. Painting reads the
// results by try-lock and never waits.
//
// Results: a copyable record of shared pointers. Callback: any class with
// OnDecodeFinished(bool bSuccess), not counted, set and read on the UI
// thread only. Element kinds derive their own decoders from this one.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "LxAsync/AsyncTask.h"
#include "LxAsync/TaskToken.h"

namespace lx_async {

// Blur: the work posts its completion while it holds the results. Picture:
// the work lets the results go before it posts.
enum class DecoderKind { Blur, Picture };

template <class Results, class Callback, DecoderKind Kind = DecoderKind::Blur>
class CAsyncDecoder : public std::enable_shared_from_this<CAsyncDecoder<Results, Callback, Kind>> {
 public:
  using CallbackType = Callback;
  using Token = TaskToken<CAsyncDecoder>;
  // Runs on the worker with its own copies of the request's inputs: fills
  // the results and answers the completion's success flag, or nothing to
  // stop quietly (also when it finds the token cancelled between steps).
  using Work = std::function<std::optional<bool>(const Token& token, Results& results)>;

  CAsyncDecoder() = default;
  CAsyncDecoder(const CAsyncDecoder&) = delete;
  CAsyncDecoder& operator=(const CAsyncDecoder&) = delete;

  virtual ~CAsyncDecoder() {
    {
      std::lock_guard<std::mutex> lock(m_mtxResults);
      m_results = Results{};
    }
    Cancel();
    m_spToken.reset();
  }

  // UI thread. A null callback also cancels the current request.
  void SetCallback(Callback* pCallback) {
    m_pCallback = pCallback;
    if (!pCallback) Cancel();
  }

  // Any thread: the current request's result is no longer wanted.
  void Cancel() {
    if (m_spToken) m_spToken->Cancel();
  }

  // UI thread: one request. The previous one is cancelled; the work goes to
  // the task service with the worker kind (pService, when given, instead).
  void Decode(Work work, CComPtr<IDromelDataManager> spService = nullptr) {
    Cancel();
    std::weak_ptr<CAsyncDecoder> wpSelf = this->weak_from_this();
    m_spToken = Token::Create(this);
    if (!spService) spService = *GetTaskService();
    if (!spService) return;
    auto fn = [wpSelf, work = std::move(work), spToken = m_spToken, spService]() {
      std::shared_ptr<CAsyncDecoder> spSelf = wpSelf.lock();
      if (!spSelf) return;
      Results results{};
      const std::optional<bool> bSuccess = work(*spToken, results);
      if (!bSuccess || !spToken || spToken->IsCancelled()) return;
      std::unique_lock<std::mutex> lock(spSelf->m_mtxResults);
      spSelf->m_results = std::move(results);
      CComPtr<IAsyncTask> spDone = CreateAsyncTask([spSelf, bOk = *bSuccess]() {
        if (spSelf->m_pCallback) spSelf->m_pCallback->OnDecodeFinished(bOk);
      });
      if (Kind == DecoderKind::Picture) lock.unlock();
      spService->PostToThread(spDone, DromelThread_UI);
    };
    CComPtr<IAsyncTask> spTask = CreateAsyncTask(fn);
    spService->PostToThread(spTask, DromelThread_Decode);
  }

  // UI thread, for painting: a copy of the results, or nothing while a work
  // is storing them.
  std::optional<Results> TryGetResults() {
    std::unique_lock<std::mutex> lock(m_mtxResults, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return m_results;
  }

  // The token of the latest request (empty before the first).
  std::shared_ptr<Token> CurrentToken() const { return m_spToken; }

 private:
  Results m_results{};
  std::mutex m_mtxResults;
  Callback* m_pCallback = nullptr;
  std::shared_ptr<Token> m_spToken;
};

// The results of a decoder that makes one picture.
template <class Picture>
struct PictureResults {
  std::shared_ptr<Picture> spPicture;
};

// A decoder that makes one picture; painting takes it by try-lock (empty
// while the work stores it, or before it came).
template <class Picture, class Callback>
class CPictureDecoder : public CAsyncDecoder<PictureResults<Picture>, Callback, DecoderKind::Picture> {
 public:
  std::shared_ptr<Picture> TryGetResult() {
    std::optional<PictureResults<Picture>> r = this->TryGetResults();
    return r ? r->spPicture : nullptr;
  }
};

// The element's side of a request: the old decoder loses its callback and
// its token and is let go; a new one, told of pCallback, takes its place.
template <class Decoder>
std::shared_ptr<Decoder> RenewDecoder(std::shared_ptr<Decoder>& spSlot, typename Decoder::CallbackType* pCallback) {
  if (spSlot) {
    spSlot->SetCallback(nullptr);
    spSlot->Cancel();
  }
  spSlot = std::make_shared<Decoder>();
  spSlot->SetCallback(pCallback);
  return spSlot;
}

// The element going away: nothing its decoder still does reaches it.
template <class Decoder>
void DropDecoder(std::shared_ptr<Decoder>& spSlot) {
  if (!spSlot) return;
  spSlot->SetCallback(nullptr);
  spSlot->Cancel();
  spSlot.reset();
}

}  // namespace lx_async
