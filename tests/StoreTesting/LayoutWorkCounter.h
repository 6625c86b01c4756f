#pragma once
// Counts the framework's layout work while alive: every arrangement of an
// element's children and every measure of content. A geometry read after a
// change lays out the path to the element it asks about, so the count tells
// whether (and how much) a read had to lay out.
#include "pw/PwNode.h"

namespace lx::testing {

class LayoutWorkCounter : public lx::plat::PwLayoutObserver {
 public:
  LayoutWorkCounter() { lx::plat::PwSetLayoutObserver(this); }
  ~LayoutWorkCounter() { lx::plat::PwSetLayoutObserver(nullptr); }
  LayoutWorkCounter(const LayoutWorkCounter&) = delete;
  LayoutWorkCounter& operator=(const LayoutWorkCounter&) = delete;

  void OnMeasured(lx::plat::CPwNode*) override { ++m_nMeasures; }
  void OnArranged(lx::plat::CPwNode*) override { ++m_nArrangements; }

  int Arrangements() const { return m_nArrangements; }
  int Measures() const { return m_nMeasures; }

 private:
  int m_nArrangements = 0;
  int m_nMeasures = 0;
};

}  // namespace lx::testing
