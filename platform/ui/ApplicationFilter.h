#pragma once

#include <QCoreApplication>
#include <QObject>

namespace fire {

// Watches every event of the application with a filter the application object owns, so it
// goes when the application does and `slot` is cleared then. Once per slot: while the slot
// holds a filter, nothing new is made.
template <typename Filter, typename Make> Filter* installApplicationFilter(Filter*& slot, Make make)
{
    if (!slot) {
        slot = make();
        slot->setParent(QCoreApplication::instance());
        QObject::connect(slot, &QObject::destroyed, [&slot]() { slot = nullptr; });
        QCoreApplication::instance()->installEventFilter(slot);
    }
    return slot;
}

} // namespace fire
