#pragma once

#include "ui/qt/modal.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

namespace testing_support {

// Stands in for the modal loop: shows the dialog without blocking, runs the script on
// it, and closes it with Rejected when the script left it open. Records the dialogs.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QDialog&)> script = {})
        : hook_([this, script](QDialog& dialog) {
              shown.push_back(dialog.objectName());
              dialog.show();
              if (script)
                  script(dialog);
              if (dialog.isVisible())
                  dialog.reject();
              return dialog.result();
          }) {}
    std::vector<QString> shown;

private:
    ui::ScopedModalHook hook_;
};

} // namespace testing_support
