// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillon {

// The about window: version, credit line, the maker's web address as a link and the
// disclaimer. Each opening builds it anew; it keeps nothing.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner);
    ~frmAbout() override;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window has no cancel button, so Esc leaves it open.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void cmdOK_Click();
    void Label3_Click();
};

// Opens the about window modally over the main window.
void ShowAbout(QWidget* owner);

} // namespace quillon
