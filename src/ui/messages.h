#pragma once

#include <string>
#include <vector>

// Message boxes through one replaceable hook: the program installs boxes on screen,
// a test installs a script that records the texts and gives the answers.
namespace ui {

enum class AskKind { OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// What a plain box tells, shown by its icon:
//   Information  a result or a notice that asks nothing of the user ("ATAMA SONUCLANDI");
//   Warning      the user's input is refused and must be mended (a check's message, a
//                number field, a time that is no clock time), or data were read but had to
//                be mended or skipped (the load problems);
//   Error        something the user asked for failed or cannot be done: a database or file
//                error, an exception reaching the default error handler, a file that cannot
//                be opened.
enum class MessageKind { Information, Warning, Error };
// The icon of a question: the question mark, or the information icon where a window asks
// its confirmation with that one.
enum class AskIcon { Question, Information };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void Show(const std::string& text, const std::string& caption, MessageKind kind) = 0;
    virtual Answer Ask(const std::string& text, const std::string& caption, AskKind kind,
                       AskIcon icon) = 0;
};

// A plain box with an OK button: message is Information, warning and error the other two
// kinds. Without a caption the box reads the program's name.
void message(const std::string& text, const std::string& caption = {});
void warning(const std::string& text, const std::string& caption = {});
void error(const std::string& text, const std::string& caption = {});
// A question; OK/Cancel or Yes/No.
Answer ask(const std::string& text, AskKind kind, const std::string& caption = {},
           AskIcon icon = AskIcon::Question);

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
        MessageKind kind = MessageKind::Information;
        AskIcon icon = AskIcon::Question;
    };
    std::vector<Entry> shown;
    std::vector<Answer> answers;

    void Show(const std::string& text, const std::string& caption, MessageKind kind) override;
    Answer Ask(const std::string& text, const std::string& caption, AskKind kind,
               AskIcon icon) override;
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
