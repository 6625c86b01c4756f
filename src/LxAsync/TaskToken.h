#pragma once
// lx_async::TaskToken<T>: the mark a decoder (T) gives each request it
// posts. The work checks it; a cancelled token means nobody wants the
// result any more. Cancelling is for good. Safe from any thread.
#include <memory>
#include <mutex>

namespace lx_async {

template <class T>
class TaskToken : public std::enable_shared_from_this<TaskToken<T>> {
 public:
  static std::shared_ptr<TaskToken> Create(T* pOwner) {
    return std::shared_ptr<TaskToken>(new TaskToken(pOwner));
  }
  ~TaskToken() { Cancel(); }
  TaskToken(const TaskToken&) = delete;
  TaskToken& operator=(const TaskToken&) = delete;

  void Cancel() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_pOwner = nullptr;
  }
  bool IsCancelled() const {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_pOwner == nullptr;
  }

 private:
  explicit TaskToken(T* pOwner) : m_pOwner(pOwner) {}

  T* m_pOwner;
  mutable std::recursive_mutex m_mutex;
};

}  // namespace lx_async
