#pragma once

#include <QRect>
#include <span>

namespace app {

class TForm1;

// One entry of the picture menu: its hot spot's name and rectangle in client coordinates
// of the main window, the caption painted under it, and what a press on it does (nothing
// while its window is not part of the program).
struct MenuEntry {
    const char* name;
    QRect rect;
    const char* caption;
    void (*press)(TForm1& menu);
};

// Every entry, in the order the hot spots are created. The table is kept with the main
// window (form1.cpp), next to the windows it opens: a new window's entry is one line there.
std::span<const MenuEntry> MenuEntries();

} // namespace app
