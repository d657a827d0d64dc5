/*
 * Swaps any earlier picture window for a fresh one on the caller's current row and shows it at
 * once; a failure while building it reaches the caller as one fixed message.
 */
#include "core/imaging/TImageForm.h"

#include "core/imaging/TfmImage.h"

#include <stdexcept>

namespace fire {

TImageForm::~TImageForm()
{
    // The QPointer is null once the window's parent has destroyed it, so this delete cannot free
    // it twice.
    delete window_;
}

bool TImageForm::CanEdit() const
{
    return DescDataSource && !DescDataField.isEmpty() && ImageDatasource &&
           !ImageDataField.isEmpty();
}

bool TImageForm::Execute(QWidget* parent)
{
    if (!CanEdit())
        return false;
    try {
        // Freed without its Cancel: the rows stay in edit, and the new window shows them.
        if (window_)
            window_->KeepEdits();
        delete window_;
        window_ = new TfmImage(parent);
        window_->SetSources(
            {DescDataSource, ImageDatasource, DescDataField, ImageDataField, IsReadOnly, SaveStep});
        window_->setWindowState(Qt::WindowNoState);
        window_->show();
    } catch (const std::exception&) {
        throw std::runtime_error("Imaging Form Error.... Contact Support");
    }
    return true;
}

} // namespace fire
