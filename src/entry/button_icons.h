#pragma once

#include <QIcon>

namespace entry {

// The pictures of the copy and paste buttons, drawn here so that they need no files.
QIcon CopyIcon();
QIcon PasteIcon();

} // namespace entry
