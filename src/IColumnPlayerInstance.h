#pragma once
// What the player container pool needs of a pooled column player container.
// The pool lies in a folder below PlayerHost, so it cannot include the
// container's class and holds its containers through this.
class IColumnPlayerInstance {
 public:
  virtual ~IColumnPlayerInstance() = default;
  // Unbinds the container from its column (called when it comes back).
  virtual int ReleaseParent() = 0;
  // Tears the container down (the pool's own end).
  virtual void Destroy() = 0;
};
