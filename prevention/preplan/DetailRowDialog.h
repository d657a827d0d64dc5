#pragma once

#include <functional>

namespace fire {

// A dialog over one detail row whose OK first writes the row: when the write fails (its
// failure shown) the dialog stays open with the row still pending, and the next OK tries
// again.
template <typename Dialog> class DetailRowDialog : public Dialog {
public:
    using Dialog::Dialog;

    // Set by whoever runs the dialog; empty: OK only closes.
    std::function<bool()> WriteRow;

    void accept() override
    {
        if (WriteRow && !WriteRow())
            return;
        Dialog::accept();
    }
};

} // namespace fire
