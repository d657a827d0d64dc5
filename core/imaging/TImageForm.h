#pragma once

#include <functional>
#include <QPointer>
#include <QString>

class QWidget;

namespace fire {

class DataSource;
class TfmImage;

// Opens "Edit Image" on the caller's current row, without waiting. At most one window per
// launcher: a new Execute replaces it, and the launcher frees it when it goes.
class TImageForm {
public:
    TImageForm() = default;
    ~TImageForm();
    TImageForm(const TImageForm&) = delete;
    TImageForm& operator=(const TImageForm&) = delete;

    DataSource* DescDataSource = nullptr;
    DataSource* ImageDatasource = nullptr;
    QString DescDataField;
    QString ImageDataField;
    bool IsReadOnly = false;
    // Run by OK after the posts: the caller writes what was posted.
    std::function<void()> SaveStep;

    // Both data sources and both fields are set.
    bool CanEdit() const;
    // False without CanEdit; raises "Imaging Form Error.... Contact Support" when the window
    // cannot be made.
    bool Execute(QWidget* parent = nullptr);

    TfmImage* Window() const { return window_; }

private:
    QPointer<TfmImage> window_;
};

} // namespace fire
