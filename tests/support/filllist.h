// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/checklistbox.h"
#include "browser/filelist.h"

#include <QTest>

namespace quillon::testing {

// Rebuilds a list from the current directory as the window does and gives the thread its event
// turns until the list holds every entry; false when it did not within a few seconds.
inline bool FillFileList(CheckListBox& list, const QString& pattern) {
    FileListRefresh refresh(list);
    refresh.Start(pattern);
    return QTest::qWaitFor([&] { return !refresh.Reading(); }, 10000);
}

} // namespace quillon::testing
