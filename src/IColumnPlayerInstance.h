#pragma once
// What the player container pool needs of a pooled column player container.
class IColumnPlayerInstance {
 public:
  virtual ~IColumnPlayerInstance() = default;
  // Unbinds the container from its column (called when it comes back).
  virtual int ReleaseParent() = 0;
  // Tears the container down (the pool's own end).
  virtual void Destroy() = 0;
};
