// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoutcome.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;

namespace quillon {

// What a screen reader hears of the status label. The label names every entry of a run as it is
// written, tens of thousands a second; told each one, a screen reader falls minutes behind. So
// for the length of a run the label is said at most a few times a second, its last text always,
// and at the end of the run once what the run did ("20,000 entries listed", "stopped after
// 12,707 entries"), as a notification. The label shows what it always showed; only what
// assistive tools hear of it is paced.
class StatusSpeech {
public:
    // The label is exposed to assistive tools as a notification from now on.
    static void Install(QLabel& label);

    // A run begins.
    explicit StatusSpeech(QLabel& label);
    ~StatusSpeech();
    StatusSpeech(const StatusSpeech&) = delete;
    StatusSpeech& operator=(const StatusSpeech&) = delete;

    // The run has ended: says its outcome, which stays the label's accessible name until the
    // next run.
    void Finished(const ListingOutcome& outcome);

    // Says a message once through the label, wherever the focus is (the folder just entered),
    // and keeps it as the label's accessible name until the next.
    static void Say(QLabel& label, const QString& message);

    // Most updates of the accessible name in a second of a run, the last one left aside.
    static constexpr int kMostPerSecond = 4;

private:
    void Pass();

    QPointer<QLabel> m_label;
    QTimer m_pace;
};

// The outcome of a run in a few words of the interface language, the number of entries with that
// language's digit grouping.
QString RunOutcomeText(const ListingOutcome& outcome);

} // namespace quillon
