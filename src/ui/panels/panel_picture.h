#pragma once

namespace vh {

class Dialogs;
class FileSource;
class Picture;

// Reads a panel's JPEG background from the data folder into the picture. A missing or broken
// file is logged (naming the panel by `what`), an empty one is also shown in a box (when
// dialogs is given); each leaves the picture empty and gives false.
bool LoadPanelPicture(const FileSource* files, Dialogs* dialogs, const char* name, Picture& picture,
                      const char* what);

}  // namespace vh
