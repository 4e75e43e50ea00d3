/*
 * Starts the program: it sets up style, language and message handlers, opens the database through
 * the main window and runs the event loop. The exit code tells a failed opening from a normal end.
 */
#include "app/form1.h"
#include "app/qt_texts.h"
#include "app/style.h"
#include "config/password_prompt.h"
#include "ui/qt/application.h"
#include "ui/qt/problem_windows.h"
#include "ui/qt/qt_messages.h"
#include "ui/qt/wait_cursor.h"

#include <QLocale>

int main(int argc, char** argv) {
    ui::qt::Application application(argc, argv);
    application.setOrganizationName("W3917");
    application.setApplicationName("sanvek");
    app::ApplyStyle(application);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    app::InstallQtTurkishTexts(application);

    // The handlers are registered by address and declared before the form, so they outlive it and
    // can already show FormCreate's errors.
    ui::qt::QtMessages messages;
    ui::SetMessageHandler(&messages);
    ui::qt::QtProblemWindows problemWindows;
    ui::SetProblemWindowMaker(&problemWindows);
    ui::qt::QtWaitCursor waitCursor;
    ui::SetWaitIndicator(&waitCursor);
    config::Settings settings;
    config::KeychainSecretStore secrets;
    app::TForm1 form(settings, secrets, config::AskPasswordOnScreen);
    if (!form.FormCreate())
        return app::kExitNoDatabase;
    form.CreateWindows();
    form.show();
    try {
        return application.exec();
    } catch (...) {
        ui::qt::ShowCurrentException();
    }
    return 0;
}
