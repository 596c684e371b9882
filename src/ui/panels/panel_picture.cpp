#include "ui/panels/panel_picture.h"

#include "data/file_source.h"
#include "data/load_report.h"
#include "platform/log.h"
#include "ui/controls/jpeg_picture.h"

#include <optional>
#include <string>
#include <utility>

namespace vh {

bool LoadPanelPicture(const FileSource* files, Dialogs* dialogs, const char* name, Picture& picture,
                      const char* what) {
  const auto bytes = files != nullptr ? files->ReadWhole(name) : std::nullopt;
  if (!bytes) {
    Log(LogLevel::kWarning, "%s is missing; %s shows no picture", name, what);
    return false;
  }
  if (!CheckNotEmpty(dialogs, name, *bytes).ok()) return false;
  std::string error;
  std::optional<Bitmap555> decoded = DecodeJpeg(*bytes, &error);
  if (!decoded) {
    Log(LogLevel::kWarning, "%s cannot be decoded (%s); %s shows no picture", name, error.c_str(),
        what);
    return false;
  }
  picture.SetBitmap(std::move(*decoded));
  return true;
}

}  // namespace vh
