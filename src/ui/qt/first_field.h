#pragma once

class QWidget;

namespace ui::qt {

// Puts the focus in the window's first field in Tab order, as a dialog opens: a text or
// number field, a list or a choice takes it, a push button does not, and neither does a
// field that is hidden, disabled or read-only. Reached as by Tab, a text field's text is
// selected, so that typing replaces it. A window without such a field keeps its focus.
void FocusFirstField(QWidget& window);

} // namespace ui::qt
