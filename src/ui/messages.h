#pragma once

#include <string>
#include <vector>

// Message boxes through one replaceable hook: the program installs boxes on screen,
// a test installs a script that records the texts and gives the answers.
namespace ui {

enum class AskKind { OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void Show(const std::string& text, const std::string& caption) = 0;
    virtual Answer Ask(const std::string& text, const std::string& caption, AskKind kind) = 0;
};

// A plain box with an OK button.
void message(const std::string& text, const std::string& caption = {});
// A question; OK/Cancel or Yes/No.
Answer ask(const std::string& text, AskKind kind, const std::string& caption = {});

// Installs a handler and returns the one it replaces. nullptr restores the default,
// which writes the text to standard error and answers Cancel or No.
MessageHandler* SetMessageHandler(MessageHandler* handler);

// Records every text and answers from a queue (Ok or Yes when the queue is empty).
class RecordingMessages : public MessageHandler {
public:
    struct Entry {
        std::string text;
        std::string caption;
        bool question = false;
    };
    std::vector<Entry> shown;
    std::vector<Answer> answers;

    void Show(const std::string& text, const std::string& caption) override;
    Answer Ask(const std::string& text, const std::string& caption, AskKind kind) override;
    std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }
};

// Installs a handler for the lifetime of a scope.
class ScopedMessageHandler {
public:
    explicit ScopedMessageHandler(MessageHandler* handler)
        : previous_(SetMessageHandler(handler)) {}
    ~ScopedMessageHandler() { SetMessageHandler(previous_); }
    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

private:
    MessageHandler* previous_;
};

} // namespace ui
