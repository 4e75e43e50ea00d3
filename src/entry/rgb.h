#pragma once

namespace entry {

// A colour as the window rules name it, without the window toolkit.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace entry
