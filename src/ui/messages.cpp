/*
 * Forwards boxes and questions to the handler that gHandler points to, which is gDefault until
 * SetMessageHandler puts another in its place. The pointer is borrowed and not locked, so a
 * handler must outlive its installation and a swap must not run beside a call from another thread.
 */
#include "ui/messages.h"

#include <cstdio>

namespace ui {
namespace {

class StderrMessages : public MessageHandler {
public:
    void Show(const std::string& text, const std::string&, MessageKind) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    Answer Ask(const std::string& text, const std::string&, AskKind kind, AskIcon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        // Nobody is asked here, so the answer is the refusal that fits the buttons.
        return kind == AskKind::OkCancel ? Answer::Cancel : Answer::No;
    }
};

StderrMessages gDefault;
MessageHandler* gHandler = &gDefault;

} // namespace

void message(const std::string& text, const std::string& caption) {
    gHandler->Show(text, caption, MessageKind::Information);
}

void warning(const std::string& text, const std::string& caption) {
    gHandler->Show(text, caption, MessageKind::Warning);
}

void error(const std::string& text, const std::string& caption) {
    gHandler->Show(text, caption, MessageKind::Error);
}

Answer ask(const std::string& text, AskKind kind, const std::string& caption, AskIcon icon) {
    return gHandler->Ask(text, caption, kind, icon);
}

MessageHandler* SetMessageHandler(MessageHandler* handler) {
    // The default is reported as nullptr, and passing nullptr back restores it, so nested swaps
    // undone in reverse order end where they began.
    MessageHandler* previous = gHandler == &gDefault ? nullptr : gHandler;
    gHandler = handler ? handler : &gDefault;
    return previous;
}

void RecordingMessages::Show(const std::string& text, const std::string& caption,
                             MessageKind kind) {
    shown.push_back({text, caption, false, kind});
}

Answer RecordingMessages::Ask(const std::string& text, const std::string& caption, AskKind kind,
                              AskIcon icon) {
    shown.push_back({text, caption, true, MessageKind::Information, icon});
    // A queued answer is returned as it stands, whatever the kind of question: a queued No also
    // answers an OkCancel question.
    if (answers.empty())
        return kind == AskKind::OkCancel ? Answer::Ok : Answer::Yes;
    const Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
}

} // namespace ui
