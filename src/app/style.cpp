/*
 * Sets up the widgets' look: the Fusion style first, then a fixed palette laid over it, with
 * greyed texts for disabled controls.
 */
#include "app/style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace app {

void ApplyStyle(QApplication& application) {
    // The application takes ownership of the style object, so it is not deleted here.
    application.setStyle(QStyleFactory::create("Fusion"));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(236, 240, 246));
    palette.setColor(QPalette::WindowText, QColor(24, 36, 56));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(244, 247, 251));
    palette.setColor(QPalette::Text, QColor(24, 36, 56));
    palette.setColor(QPalette::Button, QColor(222, 229, 239));
    palette.setColor(QPalette::ButtonText, QColor(24, 36, 56));
    palette.setColor(QPalette::Highlight, QColor(38, 92, 160));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 250, 226));
    palette.setColor(QPalette::ToolTipText, QColor(24, 36, 56));
    // A control that cannot be used must look so: its texts grey.
    const QColor disabled(136, 144, 158);
    // setColor without a group writes the colour for the active, inactive and disabled groups
    // alike. The greys must therefore come after the calls above, which would otherwise overwrite
    // them.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    application.setPalette(palette);
}

} // namespace app
