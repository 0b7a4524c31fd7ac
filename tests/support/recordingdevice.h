// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <vector>

namespace quillon::testing {

// A piece of text as the painter handed it over: its baseline start in device pixels.
struct DrawnText {
    // The baseline start is the point the painter passed to drawTextItem, so it is in device
    // pixels after the painter's transform has been applied.
    QPointF baseline;
    QString text;
    QFont font;
};

class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any of them, so text reaches
    // drawTextItem as text items.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Returning true makes the painter active; the engine needs no setup.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // The text and font are kept as the painter gave them; state changes, pixmaps and polygons are
    // dropped.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.push_back({p, item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

// A page of the given size and resolution that keeps what is drawn on it instead of pixels.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int dpi, QSizeF inches) : m_dpi(dpi), m_inches(inches) {}
    ~RecordingDevice() override = default;

    // The method is const but returns a writable engine, which is why m_engine is mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<DrawnText>& Texts() { return m_engine.texts; }

protected:
    // Sizes come from inches times resolution: 8.5 by 11 inches at 300 dpi gives 2550 by 3300
    // pixels and 216 by 279 millimetres.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return qRound(m_inches.width() * m_dpi);
        case PdmHeight:
            return qRound(m_inches.height() * m_dpi);
        case PdmWidthMM:
            return qRound(m_inches.width() * 25.4);
        case PdmHeightMM:
            return qRound(m_inches.height() * 25.4);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        // A ratio of 1 makes device pixels equal logical pixels, so the recorded positions need no
        // scaling.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        // Any metric not listed here reads as 0.
        default:
            return 0;
        }
    }

private:
    int m_dpi;
    QSizeF m_inches;
    mutable RecordingEngine m_engine;
};

} // namespace quillon::testing
