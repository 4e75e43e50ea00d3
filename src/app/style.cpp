#include "app/style.h"

#include "ui/qt/title_room.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <algorithm>

namespace app {
namespace {

// Fusion with room at both ends of a push button's text: a long caption otherwise runs
// almost into the button's edges, beside roomier short ones. Rows of lists and grids and
// edit fields are tall enough for the dots of Turkish capitals.
class SanvekStyle : public QProxyStyle {
public:
    SanvekStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_PushButton) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button && !button->text.isEmpty())
                result.setWidth(std::max(result.width(), size.width() + 2 * kTextRoom));
        } else if (type == CT_ItemViewItem && option) {
            result.setHeight(
                std::max(result.height(), ui::qt::TextLineHeight(option->fontMetrics) + 2));
        } else if ((type == CT_LineEdit || type == CT_SpinBox || type == CT_ComboBox) && option) {
            const int grown =
                ui::qt::TextLineHeight(option->fontMetrics) - option->fontMetrics.height();
            result.setHeight(result.height() + grown);
        }
        return result;
    }

private:
    static constexpr int kTextRoom = 12;
};

} // namespace

QStyle* CreateStyle() {
    return new SanvekStyle;
}

void ApplyStyle(QApplication& application) {
    application.setStyle(CreateStyle());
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
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    application.setPalette(palette);
}

} // namespace app
