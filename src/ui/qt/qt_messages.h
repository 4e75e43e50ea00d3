#pragma once

#include "ui/messages.h"

namespace ui::qt {

// The caption of a box the caller gave none.
inline constexpr const char* kProgramCaption = "SANVEK";

// Message boxes on screen, through the modal hook, with Turkish button texts and the icon
// of their kind.
class QtMessages : public MessageHandler {
public:
    void Show(const std::string& text, const std::string& caption, MessageKind kind) override;
    Answer Ask(const std::string& text, const std::string& caption, AskKind kind,
               AskIcon icon) override;
};

} // namespace ui::qt
