#pragma once
#include "ui/toolkit/control.h"
#include "ui/toolkit/form.h"

#include <string>
#include <vector>

namespace vh::test {

// Writes every event it gets into a shared log as "<name>.<event>", so tests can compare
// whole sequences across several controls.
template <typename Base>
class Recording : public Base {
 public:
  // The log stays here and the remaining arguments go to Base. Virtual calls made while Base
  // itself is being constructed or destroyed do not reach these overrides, so they leave no entry.
  template <typename... Args>
  Recording(std::vector<std::string>& log, Args&&... args)
      : Base(std::forward<Args>(args)...), log_(log) {}

  void OnMouseDown(const MouseEvent& e) override {
    Put("down " + std::to_string(e.x) + "," + std::to_string(e.y));
    Base::OnMouseDown(e);
  }
  void OnMouseUp(const MouseEvent& e) override {
    Put("up " + std::to_string(e.x) + "," + std::to_string(e.y));
    Base::OnMouseUp(e);
  }
  void OnMouseMove(const MouseEvent& e) override {
    if (log_moves) Put("move " + std::to_string(e.x) + "," + std::to_string(e.y));
    Base::OnMouseMove(e);
  }
  void OnClick() override {
    Put("click");
    Base::OnClick();
  }
  void OnDoubleClick() override {
    Put("dblclick");
    Base::OnDoubleClick();
  }
  void OnContextMenu(const MouseEvent& e) override {
    Put("menu");
    Base::OnContextMenu(e);
  }
  void OnMouseEnter() override {
    Put("enter");
    Base::OnMouseEnter();
  }
  void OnMouseLeave() override {
    Put("leave");
    Base::OnMouseLeave();
  }
  void OnKeyDown(KeyEvent& e) override {
    Put("keydown " + std::to_string(KeyNumber(e.key)));
    Base::OnKeyDown(e);
  }
  void OnKeyUp(KeyEvent& e) override {
    Put("keyup " + std::to_string(KeyNumber(e.key)));
    Base::OnKeyUp(e);
  }
  void OnKeyPress(KeyPressEvent& e) override {
    Put("press " + std::to_string(static_cast<int>(e.ch)));
    Base::OnKeyPress(e);
  }
  void OnText(const std::string& cp949) override {
    Put("text " + cp949);
    Base::OnText(cp949);
  }
  void OnFocus() override {
    Put("focus");
    Base::OnFocus();
  }
  void OnBlur() override {
    Put("blur");
    Base::OnBlur();
  }
  void OnShow() override {
    Put("show");
    Base::OnShow();
  }
  void OnHide() override {
    Put("hide");
    Base::OnHide();
  }

  bool log_moves = false;

 private:
  // The this-> is required: name() comes from a base that depends on the template parameter, where
  // plain lookup would not find it.
  void Put(const std::string& what) { log_.push_back(this->name() + "." + what); }

  std::vector<std::string>& log_;
};

using RecordingControl = Recording<Control>;
using RecordingForm = Recording<Form>;

}  // namespace vh::test
