// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillon::testing {

// Output of a poppler tool run on a PDF file; empty when the tool fails.
inline QString RunPdfTool(const QString& tool, QStringList arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, read back with the page layout kept.
inline QStringList PdfPages(const QString& pdf) {
    QStringList pages = RunPdfTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // The last page ends in a form feed too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

inline int PdfPageCount(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const auto match = pages.match(RunPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A field of the document's information as pdfinfo shows it ("Title", "Creator"); empty where
// it has none.
inline QString PdfInfoField(const QString& pdf, const QString& field) {
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
        QRegularExpression::MultilineOption);
    return line.match(RunPdfTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// What qpdf finds wrong with the file's structure; empty for a sound PDF.
inline QString PdfStructureFaults(const QString& pdf) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (!process.waitForFinished(60000)) {
        return QStringLiteral("qpdf did not finish");
    }
    const QString output = QString::fromUtf8(process.readAll());
    return process.exitCode() == 0 && process.exitStatus() == QProcess::NormalExit
               ? QString()
               : output + QStringLiteral("(exit code %1)").arg(process.exitCode());
}

// The page number in each page's footer, in the order of the pages; 0 for a page without one.
inline QList<int> PdfPageNumbers(const QString& pdf) {
    const QRegularExpression number(QStringLiteral("Seite: (\\d+)"));
    QList<int> numbers;
    for (const QString& page : PdfPages(pdf)) {
        numbers << number.match(page).captured(1).toInt();
    }
    return numbers;
}

// A word with its box in points from the top left corner of its page.
struct PdfWord {
    int page = 0;
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

inline std::vector<PdfWord> PdfWords(const QString& pdf) {
    const QString html = RunPdfTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const auto& match : item.globalMatch(html)) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(5), match.captured(1).toDouble(),
                         match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(4).toDouble()});
    }
    return words;
}

} // namespace quillon::testing
