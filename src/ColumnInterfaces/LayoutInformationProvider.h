#pragma once
// The layout questions a poster card asks about where it stands on its page.
// Content controls, column panels and pages pass them on to whoever knows.
#include <memory>

#include "com/Types.h"
#include "win/Windows.h"

struct IPwElement;
class CMovieTemplateManager;

class ILayoutInformationProvider {
 public:
  virtual RECT GetScrollPanelRect() = 0;
  virtual RECT GetScrollViewRect() = 0;
  virtual BOOL IsElementInVisibleArea(IPwElement* pElement) = 0;
  virtual std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() = 0;
  virtual int GetReservedValue1() = 0;
  virtual int GetReservedValue2() = 0;

 protected:
  // No destructor slot: nobody deletes through this interface.
  ~ILayoutInformationProvider() = default;
};
