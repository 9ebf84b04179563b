#pragma once
// Pointer handler interfaces. A component implements the ones it needs; an
// event goes to the topmost hit object and, when that object has no handler
// for it, to the nearest ancestor that has one.

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Goes to the object that took the down, wherever the pointer is now.
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Down and up on the same object, without a drag handled elsewhere.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // Every move while the pointer is down goes to the drag target found at
  // the down, even when the pointer has left it.
  virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
