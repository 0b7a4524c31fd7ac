// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/printer.h"

#include "platform/failure.h"
#include "platform/printjobmemory_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPen>
#include <QPrinter>

#include <algorithm>

namespace quillon::platform {
namespace {

// Twips convert to device pixels as twips * dpi / 1440; at 600 dpi one pixel is 2.4 twips.
constexpr double kTwipsPerInch = 1440.0;
const QLatin1String kCrLf("\r\n");

Failure PrinterFailure(const char* what) {
    return {failure::PrinterError, QStringLiteral("Printer error: %1").arg(QLatin1String(what))};
}

// One pointer shared by CurrentPrinter and DeleteCurrentPrinter; setting it back to null after the
// delete lets a later CurrentPrinter call make a new printer instead of handing out a deleted one.
QPrinter*& CurrentPrinterPointer() {
    static QPrinter* printer = nullptr;
    return printer;
}

void DeleteCurrentPrinter() {
    delete CurrentPrinterPointer();
    CurrentPrinterPointer() = nullptr;
}

} // namespace

QPrinterSurface::QPrinterSurface(QPrinter& printer, const QFont& initialFont)
    : m_printer(printer), m_font(initialFont) {}

QPrinterSurface::~QPrinterSurface() {
    KillDoc();
}

double QPrinterSurface::DpiX() const {
    return m_printer.logicalDpiX();
}

double QPrinterSurface::DpiY() const {
    return m_printer.logicalDpiY();
}

QPainter& QPrinterSurface::Open() {
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer)) {
            throw PrinterFailure("the printer could not be opened");
        }
        // Called once for each begin of the painter; EndDoc and KillDoc call ReleaseFreedMemory
        // after ending it, which keeps the shared job count balanced.
        HoldFreedMemory();
    }
    return m_painter;
}

QPainter* QPrinterSurface::hDC() {
    return &Open();
}

double QPrinterSurface::ScaleWidth() const {
    return m_printer.width() * kTwipsPerInch / DpiX();
}

double QPrinterSurface::ScaleHeight() const {
    return m_printer.height() * kTwipsPerInch / DpiY();
}

// Any unit other than vbPixels is taken as twips. At 600 dpi, 10 pixels give 24 twips; converting
// from pixels to pixels returns the value unchanged.
double QPrinterSurface::ScaleY(double value, int fromScale, int toScale) const {
    const double twipsPerPixel = kTwipsPerInch / DpiY();
    const double twips = fromScale == vbPixels ? value * twipsPerPixel : value;
    return toScale == vbPixels ? twips / twipsPerPixel : twips;
}

double QPrinterSurface::LineHeight() const {
    return QFontMetricsF(m_font, &m_printer).lineSpacing() * kTwipsPerInch / DpiY();
}

double QPrinterSurface::TextHeight(const QString& text) const {
    // One line more than there are CR LF pairs: "a\r\nb" counts two lines, and "" counts one.
    return (text.count(kCrLf) + 1) * LineHeight();
}

double QPrinterSurface::TextWidth(const QString& text) const {
    const QFontMetricsF metrics(m_font, &m_printer);
    double widest = 0;
    // The widest of the CR LF separated lines, turned from device pixels into twips.
    for (const QStringView line : QStringView(text).split(u"\r\n")) {
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    }
    return widest * kTwipsPerInch / DpiX();
}

void QPrinterSurface::Print(const QString& text) {
    QPainter& painter = Open();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(m_font, &m_printer);
    const double lineHeight = LineHeight();
    for (const QStringView line : QStringView(text).split(u"\r\n")) {
        if (!line.isEmpty()) {
            // The position is in twips and marks the top of the line, while drawText takes a
            // baseline, so the font's ascent is added after the conversion to pixels.
            const QPointF baseline(m_x * DpiX() / kTwipsPerInch,
                                   m_y * DpiY() / kTwipsPerInch + metrics.ascent());
            painter.drawText(baseline, line.toString());
        }
        // Every line, empty ones included, moves the position one line down and back to the left
        // edge.
        m_x = 0;
        m_y += lineHeight;
    }
}

void QPrinterSurface::Line(double x1, double y1, double x2, double y2) {
    QPainter& painter = Open();
    // Half a point: a fine rule that still shows on a high-resolution device, where one
    // device pixel would all but vanish.
    painter.setPen(QPen(Qt::black, std::max(1.0, DpiY() / 144.0)));
    const double sx = DpiX() / kTwipsPerInch;
    const double sy = DpiY() / kTwipsPerInch;
    painter.drawLine(QPointF(x1 * sx, y1 * sy), QPointF(x2 * sx, y2 * sy));
    // The current position is left at the line's second point.
    m_x = x2;
    m_y = y2;
}

void QPrinterSurface::NewPage() {
    Open();
    if (!m_printer.newPage()) {
        throw PrinterFailure("the next page could not be begun");
    }
    m_x = 0;
    m_y = 0;
}

void QPrinterSurface::EndDoc() {
    if (!m_painter.isActive()) {
        return;
    }
    const bool ended = m_painter.end();
    // The memory is released before the check, so a failed end still leaves the job count balanced
    // when the failure is thrown.
    ReleaseFreedMemory();
    if (!ended || m_printer.printerState() == QPrinter::Error) {
        throw PrinterFailure("the document could not be handed to the printer");
    }
}

void QPrinterSurface::KillDoc() {
    if (!m_painter.isActive()) {
        return;
    }
    if (m_printer.abort()) {
        // The painter still has to be ended after an abort that worked, so that it is no longer
        // active and the memory is released.
        m_painter.end();
        ReleaseFreedMemory();
        return;
    }
    // The PDF engine cannot abort; a document written to a file is removed once ended.
    m_painter.end();
    ReleaseFreedMemory();
    const QString file = m_printer.outputFileName();
    if (!file.isEmpty()) {
        QFile::remove(file);
    }
}

QPrinter& CurrentPrinter() {
    QPrinter*& printer = CurrentPrinterPointer();
    // Made in high resolution on the first call; every later call returns the same printer until
    // the post routine deletes it.
    if (printer == nullptr) {
        printer = new QPrinter(QPrinter::HighResolution);
        // The printer's plug-ins go with the application, so the printer must go first.
        qAddPostRoutine(DeleteCurrentPrinter);
    }
    return *printer;
}

} // namespace quillon::platform
