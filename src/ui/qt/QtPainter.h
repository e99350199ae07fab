#pragma once
// The drawing calls of the panes the core paints, on a QPainter.

#include <QPainter>

#include "NativeWidget.h"

class TQtPainter : public INativePainter {
public:
    explicit TQtPainter(QPainter& painter) : painter_(painter) {}
    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int32_t left, int32_t top, const std::string& text, const TFontLook& font,
                  TColor color, TColor background) override;

private:
    QPainter& painter_;
};
