#include "ui/panels/log_on_texts.h"

namespace vh {

const char* StatusText(InType type) {
  switch (type) {
    case InType::kIdCreated:
      return "ID is created.";
    case InType::kIdExists:
      return "ID is existing already.";
    case InType::kWrongPassword:
      return "Password is incorrect.";
    case InType::kNoSuchId:
    case InType::kNoSuchIdAgain:
      return "There is no such ID.";
    case InType::kAlreadyOnLine:
      return "You are already on line.";
    case InType::kIdDeleted:
      return "ID is deleted.";
    case InType::kDeleteFailed:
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

std::string WebPageFailedText(const std::string& url) {
  return "The web page could not be opened (no web browser was found).\nOpen this address in "
         "a web browser by hand:\n" +
         url;
}

}  // namespace vh
