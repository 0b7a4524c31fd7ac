// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPrinter;

namespace quillon::platform {

// Scale units of ScaleY and ScaleMode.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

// A printer surface measured in twips (1/1440 inch) from the top left corner of the printable
// area. Printer errors are thrown as Failure with failure::PrinterError.
class Printer {
public:
    virtual ~Printer() = default;

    // The painter the document is drawn with; the same for every page of one document.
    // Reading it opens the printer.
    virtual QPainter* hDC() = 0;
    // The printable area.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual int ScaleMode() const = 0;
    // Converts a vertical length between vbPixels (device pixels) and vbTwips.
    virtual double ScaleY(double value, int fromScale, int toScale) const = 0;
    // Size the text takes in the current font; each CR LF starts another line, so a text that
    // ends in CR LF counts the empty line after it.
    virtual double TextHeight(const QString& text) const = 0;
    virtual double TextWidth(const QString& text) const = 0;
    virtual QFont Font() const = 0;
    virtual void SetFont(const QFont& font) = 0;
    virtual double CurrentX() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentY(double y) = 0;
    // Draws the text with its top left corner at the current position; each CR LF and the end
    // of the text move the position one line down and back to the left edge.
    virtual void Print(const QString& text) = 0;
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void NewPage() = 0;
    // Ends the document and hands it to the printer.
    virtual void EndDoc() = 0;
    // Throws away the document begun so far; never throws.
    virtual void KillDoc() = 0;
};

// The surface over a Qt printer. It opens the printer on first use; a document that is neither
// ended nor killed when the surface goes away is killed.
class QPrinterSurface : public Printer {
public:
    // The surface starts in initialFont, the font all measurements use until SetFont.
    QPrinterSurface(QPrinter& printer, const QFont& initialFont);
    ~QPrinterSurface() override;
    QPrinterSurface(const QPrinterSurface&) = delete;
    QPrinterSurface& operator=(const QPrinterSurface&) = delete;

    QPainter* hDC() override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    int ScaleMode() const override { return vbTwips; }
    double ScaleY(double value, int fromScale, int toScale) const override;
    double TextHeight(const QString& text) const override;
    double TextWidth(const QString& text) const override;
    QFont Font() const override { return m_font; }
    void SetFont(const QFont& font) override { m_font = font; }
    double CurrentX() const override { return m_x; }
    void SetCurrentX(double x) override { m_x = x; }
    double CurrentY() const override { return m_y; }
    void SetCurrentY(double y) override { m_y = y; }
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

private:
    QPainter& Open();
    double LineHeight() const;
    double DpiX() const;
    double DpiY() const;

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
};

// The printer that printing draws on: the one last chosen in the printer dialog, else the
// system's default (or a PDF file when there is no printer at all).
QPrinter& CurrentPrinter();

} // namespace quillon::platform
