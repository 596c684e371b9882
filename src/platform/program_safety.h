#pragma once
#include <string>

namespace vh {

// Whether a program may be started on the user's behalf (the update hand-over). It may not
// when anyone but the user running the client or root could have put it there or changed it:
// the program file, its folder or any folder above must belong to that user or to root and
// must not be writable by group or others. A folder above the program's own that has the
// sticky bit (as /tmp) is accepted, since no one else can rename or remove what lies in it.
// Both the path as given and the one its symbolic links lead to are checked. Empty when the
// program may start, else the reason (naming the file or folder at fault).
std::string UnsafeProgramReason(const std::string& path);

}  // namespace vh
