// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"
#include "platform/printer.h"
#include "support/recordingdevice.h"

#include <QFontMetricsF>

#include <optional>
#include <vector>

namespace quillon::testing {

// One call on the printer surface, with what the surface held at that moment.
struct PrinterCall {
    // Each kind matches the printer method that records it; Open is recorded on every hDC call.
    enum Kind { Open, Print, Line, NewPage, EndDoc, KillDoc };
    Kind kind = Open;
    QString text;
    QPointF from;
    QPointF to;
    QFont font;
    // How many pieces of text had been drawn on the device before this call.
    std::size_t drawnBefore = 0;
};

// A printer surface that keeps every call instead of printing, measures like a real one on a
// recording page, and fails on request.
class RecordingPrinter : public platform::Printer {
public:
    // The device uses the same dpi, so font metrics and scale conversions agree.
    RecordingPrinter(QSizeF inches, const QFont& initialFont, int dpi = 300)
        : m_device(dpi, inches), m_font(initialFont), m_dpi(dpi) {}

    // The occurrence-th call of that kind (counting from 1) throws failure instead.
    void FailAt(PrinterCall::Kind kind, int occurrence, platform::Failure failure) {
        // Only one failure is armed at a time, and a later call replaces it; m_seen counts only
        // calls of the armed kind.
        m_failKind = kind;
        m_failOccurrence = occurrence;
        m_failure = failure;
    }

    // The painter is begun only once, so repeated calls return the same active painter while each
    // call is still recorded.
    QPainter* hDC() override {
        Record(PrinterCall::Open);
        if (!m_painter.isActive()) {
            m_painter.begin(&m_device);
        }
        return &m_painter;
    }
    // Pixels become twips at 1440 per inch: 2550 pixels at 300 dpi give 2550 × 1440 / 300 = 12240.
    double ScaleWidth() const override { return m_device.width() * 1440.0 / m_dpi; }
    double ScaleHeight() const override { return m_device.height() * 1440.0 / m_dpi; }
    int ScaleMode() const override { return platform::vbTwips; }
    // Only pixels and twips are told apart; any other scale is taken as twips.
    double ScaleY(double value, int fromScale, int toScale) const override {
        const double twips = fromScale == platform::vbPixels ? value * TwipsPerPixel() : value;
        return toScale == platform::vbPixels ? twips / TwipsPerPixel() : twips;
    }
    // Lines are counted by CRLF: "a\r\nb" is 2 lines, each one LineHeight of the current font.
    double TextHeight(const QString& text) const override {
        return (text.count(QLatin1String("\r\n")) + 1) * LineHeight(m_font);
    }
    // The widest line, measured in device pixels on the recording page, is converted to twips.
    double TextWidth(const QString& text) const override {
        double widest = 0;
        for (const QString& line : text.split(QLatin1String("\r\n"))) {
            widest = std::max(widest, QFontMetricsF(m_font, &m_device).horizontalAdvance(line));
        }
        return widest * TwipsPerPixel();
    }
    QFont Font() const override { return m_font; }
    void SetFont(const QFont& font) override { m_font = font; }
    double CurrentX() const override { return m_x; }
    void SetCurrentX(double x) override { m_x = x; }
    double CurrentY() const override { return m_y; }
    void SetCurrentY(double y) override { m_y = y; }
    // The text is recorded at the current position, which then moves to column 0 and down by the
    // text's height in twips.
    void Print(const QString& text) override {
        Record(PrinterCall::Print, text, {m_x, m_y});
        m_x = 0;
        m_y += TextHeight(text);
    }
    void Line(double x1, double y1, double x2, double y2) override {
        Record(PrinterCall::Line, {}, {x1, y1}, {x2, y2});
    }
    void NewPage() override { Record(PrinterCall::NewPage); }
    void EndDoc() override { Record(PrinterCall::EndDoc); }
    // KillDoc skips Record, so it never throws and records no font, text or drawn count.
    void KillDoc() override {
        PrinterCall call;
        call.kind = PrinterCall::KillDoc;
        calls.push_back(call);
    }

    // At 300 dpi this is 4.8 twips per pixel.
    double TwipsPerPixel() const { return 1440.0 / m_dpi; }
    double LineHeight(const QFont& font) const {
        return QFontMetricsF(font, &m_device).lineSpacing() * TwipsPerPixel();
    }
    RecordingDevice& Device() { return m_device; }

    std::vector<PrinterCall> calls;

private:
    void Record(PrinterCall::Kind kind, const QString& text = {}, QPointF from = {},
                QPointF to = {}) {
        // The failing call throws before it is recorded, so it never appears in calls.
        if (m_failKind == kind && ++m_seen == m_failOccurrence) {
            throw m_failure;
        }
        PrinterCall call;
        call.kind = kind;
        call.text = text;
        call.from = from;
        call.to = to;
        call.font = m_font;
        call.drawnBefore = m_device.Texts().size();
        calls.push_back(call);
    }

    RecordingDevice m_device;
    // Declared after m_device, the painter is destroyed first and ends while the device still
    // exists.
    QPainter m_painter;
    QFont m_font;
    int m_dpi;
    // The current position is in twips, the unit ScaleMode reports.
    double m_x = 0;
    double m_y = 0;
    std::optional<PrinterCall::Kind> m_failKind;
    int m_failOccurrence = 0;
    int m_seen = 0;
    platform::Failure m_failure;
};

} // namespace quillon::testing
