#pragma once

#include <QObject>

class QLineEdit;

namespace fire {

// The typing rules of the daily start time ("hh:mmAM"): after a digit only a digit, A or P
// is taken; after A or P any key gives M; letters come out in upper case.
class StartTimeKeys : public QObject {
    Q_OBJECT

public:
    // Sets the edit's mask and watches its keys; the object is a child of the edit.
    explicit StartTimeKeys(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

} // namespace fire
