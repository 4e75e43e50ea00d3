/*
 * Hands out problem windows from whichever maker is installed. The pointer to it is never null,
 * because a maker whose window discards everything fills in when none is set.
 */
#include "ui/problem_window.h"

namespace ui {
namespace {

class DiscardingWindow : public ProblemWindow {
public:
    void AddLine(const std::string&) override {}
    void Show() override {}
};

class DiscardingMaker : public ProblemWindowMaker {
public:
    ProblemWindow& MakeProblemWindow() override { return window_; }

private:
    DiscardingWindow window_;
};

DiscardingMaker gDefault;
ProblemWindowMaker* gMaker = &gDefault;

} // namespace

ProblemWindowMaker* SetProblemWindowMaker(ProblemWindowMaker* maker) {
    // The built-in default is reported as nullptr, so passing the result back later restores it.
    ProblemWindowMaker* previous = gMaker == &gDefault ? nullptr : gMaker;
    gMaker = maker ? maker : &gDefault;
    return previous;
}

ProblemWindow& NewProblemWindow() {
    return gMaker->MakeProblemWindow();
}

} // namespace ui
