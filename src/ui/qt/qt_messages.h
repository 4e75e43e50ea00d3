#pragma once

#include "ui/messages.h"

namespace ui::qt {

// Message boxes on screen, with Turkish button texts.
class QtMessages : public MessageHandler {
public:
    void Show(const std::string& text, const std::string& caption) override;
    Answer Ask(const std::string& text, const std::string& caption, AskKind kind) override;
};

} // namespace ui::qt
