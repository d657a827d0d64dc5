#pragma once

#include <QStringList>

namespace fire {

// The actions of the main window whose windows are not part of the program yet. Such an
// action still asks its access pair first; then it only tells the user. Each one leaves the
// list when its window arrives.
class FeaturesToCome {
public:
    static const QStringList& Names();
    static bool Contains(const QString& actionName);
    static void ShowNotAvailable();
};

} // namespace fire
