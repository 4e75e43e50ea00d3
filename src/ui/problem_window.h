#pragma once

#include <string>

// The plain window a check lists its problems in, one per line. A check makes a new one
// each time; the window shows without blocking and stays until the user closes it, so
// the program (not the check) owns it.
namespace ui {

class ProblemWindow {
public:
    virtual ~ProblemWindow() = default;
    virtual void AddLine(const std::string& line) = 0;
    // Shows the window modeless and brings it to the front.
    virtual void Show() = 0;
};

// Where problem windows come from: the program installs one that makes real windows.
class ProblemWindowMaker {
public:
    virtual ~ProblemWindowMaker() = default;
    // The window lives as long as the maker keeps it; the caller only borrows it.
    virtual ProblemWindow& MakeProblemWindow() = 0;
};

// Installs a maker and returns the one it replaces. nullptr restores the default, whose
// windows keep nothing and show nothing.
ProblemWindowMaker* SetProblemWindowMaker(ProblemWindowMaker* maker);
ProblemWindow& NewProblemWindow();

// Installs a maker for the lifetime of a scope.
class ScopedProblemWindowMaker {
public:
    explicit ScopedProblemWindowMaker(ProblemWindowMaker* maker)
        : previous_(SetProblemWindowMaker(maker)) {}
    ~ScopedProblemWindowMaker() { SetProblemWindowMaker(previous_); }
    ScopedProblemWindowMaker(const ScopedProblemWindowMaker&) = delete;
    ScopedProblemWindowMaker& operator=(const ScopedProblemWindowMaker&) = delete;

private:
    ProblemWindowMaker* previous_;
};

} // namespace ui
