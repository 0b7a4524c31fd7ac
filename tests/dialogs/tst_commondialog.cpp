// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/commondialog.h"
#include "platform/failure.h"

#include <QtTest>

using namespace quillon::dialogs;
namespace platform = quillon::platform;

class TestCommonDialog : public QObject {
    Q_OBJECT

private slots:
    // Each row splits a filter on '|' into description and pattern parts. A description that
    // already shows its patterns is kept as it is. Otherwise the patterns are appended in
    // parentheses, with ';' turned into a space, so "*.txt;*.lst" becomes "(*.txt *.lst)". An
    // empty filter gives no name filters.
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("patterns already shown")
            << "Textdateien (*.txt)|*.txt" << QStringList{"Textdateien (*.txt)"};
        QTest::newRow("patterns added")
            << "Listen|*.txt;*.lst" << QStringList{"Listen (*.txt *.lst)"};
        QTest::newRow("two types")
            << "Text|*.txt|Alle (*.*)|*.*" << QStringList{"Text (*.txt)", "Alle (*.*)"};
        QTest::newRow("none") << "" << QStringList{};
    }

    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(NameFiltersFromFilter(filter), nameFilters);
    }

    // A cancelled dialog is failure 32755 and leaves the name of the last save in place.
    void showSave_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen") << false;
        QTest::newRow("cancelled") << true;
    }

    void showSave() {
        QFETCH(bool, cancel);
        CommonDialog dialog;
        dialog.InitDir = QStringLiteral("/srv/listen");
        dialog.Filter = QStringLiteral("Textfiles (*.txt)|*.txt");
        dialog.FileName = QStringLiteral("/srv/alt.txt");
        SaveDialogSetup seen;
        // The lambda takes the place of the save dialog: it records the setup it is given and
        // answers nullopt to stand for a cancelled dialog.
        const auto answered = SaveDialogService().Replace([&](const SaveDialogSetup& setup) {
            seen = setup;
            return cancel ? std::nullopt : std::optional<QString>("/srv/listen/neu");
        });
        int number = 0;
        try {
            dialog.ShowSave();
        } catch (const platform::Failure& failure) {
            number = failure.Number;
        }
        // When a name is chosen nothing is thrown, so number keeps its starting 0.
        QCOMPARE(number, cancel ? platform::failure::CancelError : 0);
        QCOMPARE(dialog.FileName, cancel ? "/srv/alt.txt" : "/srv/listen/neu");
        QCOMPARE(seen.Directory, dialog.InitDir);
        // The setup carries the kept name as a full path in both rows, so these checks hold
        // whether the dialog was cancelled or not.
        QCOMPARE(seen.FileName, QStringLiteral("/srv/alt.txt"));
        QCOMPARE(seen.NameFilters, QStringList{"Textfiles (*.txt)"});
    }
};

QTEST_GUILESS_MAIN(TestCommonDialog)
#include "tst_commondialog.moc"
