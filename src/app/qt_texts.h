#pragma once

class QCoreApplication;
class QTranslator;

namespace app {

// Puts Qt's own texts (the edit menu of every text field, standard buttons and dialogs) in
// Turkish like the rest of the program, from the Qt translations installed on the system.
// Returns the installed translator, owned by the application; without the translations
// installed it returns nullptr and those texts stay as Qt has them.
QTranslator* InstallQtTurkishTexts(QCoreApplication& application);

} // namespace app
