#pragma once
// What the card pool needs of a poster card: its kind, the item it last
// showed, the page it showed it on, and detaching and emptying it. The pool
// keeps cards through this and never sees the card class.
#include <cstdint>
#include <memory>

#include "com/String.h"
#include "com/Types.h"

struct IPwElement;

class IMovieTemplate {
 public:
  virtual int GetTemplateType() const = 0;
  // The bound item object's address, 0 without item.
  virtual std::uintptr_t GetDataHash() const = 0;
  virtual CString GetChannelPageID() const = 0;
  // The card's root element; null for a card that built no layout.
  virtual IPwElement* GetRootByKind() const = 0;
  // An empty parent detaches the card.
  virtual void SetParentFrame(IPwElement* pParent, BOOL bResetImage) = 0;
  virtual void SetPoolCard(BOOL bPoolCard) = 0;
  virtual void ClearImages(BOOL bClearDefault = TRUE) = 0;

 protected:
  ~IMovieTemplate() = default;
};

// Makes a detached card of a kind with its layout built, for the pool to
// keep ahead of need; empty when the kind has no layout.
using MovieTemplateFactory = std::shared_ptr<IMovieTemplate> (*)(int nTemplateType);
