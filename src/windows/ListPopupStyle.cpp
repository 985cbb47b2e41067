/*
 * Wraps the application's style in a proxy that answers the combo box popup hint with 0 and passes
 * the others on to the wrapped style.
 */
#include "windows/ListPopupStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace {
class ListPopupStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void UseListPopupStyle() {
    // A repeated call finds the proxy in place and adds no second.
    if (!dynamic_cast<ListPopupStyle*>(QApplication::style()))
        QApplication::setStyle(new ListPopupStyle(QApplication::style()->name()));
}
