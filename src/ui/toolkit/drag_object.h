#pragma once

namespace vh {

class Control;

// What is being dragged. Panels derive their own kinds (carrying what a drop needs) and
// targets look at the kind with As<T>() before they accept. The object is owned by whoever
// starts the drag (usually the panel of the source control) and must outlive the drag.
class DragObject {
 public:
  virtual ~DragObject() = default;

  // The control the drag started from, set by the desktop when the drag begins.
  Control* source() const { return source_; }
  void set_source(Control* source) { source_ = source; }

  template <typename T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
  template <typename T>
  const T* As() const {
    return dynamic_cast<const T*>(this);
  }

 private:
  Control* source_ = nullptr;
};

}  // namespace vh
