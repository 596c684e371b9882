#include "ui/panels/log_on_texts.h"

namespace vh {

const char* StatusText(uint8_t type) {
  switch (type) {
    case 1:
      return "ID is created.";
    case 3:
      return "ID is existing already.";
    case 5:
      return "Password is incorrect.";
    case 6:
    case 10:
      return "There is no such ID.";
    case 7:
      return "You are already on line.";
    case 8:
      return "ID is deleted.";
    case 9:
      return "Deleting ID is failed.";
    default:
      return nullptr;
  }
}

const char* CreateAccountRefusal(std::string_view id, std::string_view password) {
  if (id.find(',') != std::string_view::npos) return log_on_texts::kIdIncorrect;
  if (id.find(' ') != std::string_view::npos) return log_on_texts::kIdIncorrect;
  if (id.size() < 2) return log_on_texts::kIdTooShort;
  if (password.find(',') != std::string_view::npos) return log_on_texts::kPasswordIncorrect;
  if (password.size() < 4) return log_on_texts::kPasswordTooShort;
  return nullptr;
}

}  // namespace vh
