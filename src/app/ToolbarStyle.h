#pragma once

#include <QProxyStyle>

// The main window's toolbar as the desktop draws it: buttons side by side with no spacing or margin,
// 6-pixel separators, on a plain background with a rule below. The system's style draws everything
// else; a style sheet would do the same but look up its rules for every button at start-up.
class ToolbarStyle : public QProxyStyle {
public:
    ToolbarStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};
