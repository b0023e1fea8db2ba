#include "app/ToolbarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int SeparatorExtent = 6;
} // namespace

// A base of its own, of the application's kind: the application keeps its style.
ToolbarStyle::ToolbarStyle() : QProxyStyle(QApplication::style()->name()) {}

int ToolbarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
    switch (metric) {
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
    case PM_ToolBarFrameWidth:
        return 0;
    case PM_ToolBarSeparatorExtent:
        return SeparatorExtent;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void ToolbarStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
    if (element != CE_ToolBar) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Plain, not shaded: a shade as wide as the screen makes the first paint start helper threads.
    const QRect bar = option->rect;
    painter->fillRect(bar, option->palette.window());
    painter->fillRect(QRect(bar.left(), bar.bottom(), bar.width(), 1), option->palette.dark());
}
