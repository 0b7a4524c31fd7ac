#pragma once

#include <QComboBox>

namespace quillon::platform {

// The drive selector: one entry per volume; Drive() is the text of the chosen one.
class DriveListBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString Drive() const;
};

} // namespace quillon::platform
