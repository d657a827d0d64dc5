#pragma once

#include <memory>
#include <QDialog>

class QPdfDocument;

namespace Ui {
class TfmViewPDF;
}

namespace fire {

// "Kestrova (.pdf)": one manual, opened maximised. A file that cannot be shown is said in the
// window itself.
class TfmViewPDF : public QDialog {
    Q_OBJECT

public:
    explicit TfmViewPDF(QWidget* parent = nullptr);
    ~TfmViewPDF() override;

    void setSource(const QString& path);
    int pageCount() const;
    // The fault shown in place of the manual; empty when it is shown.
    QString fault() const;

private:
    std::unique_ptr<Ui::TfmViewPDF> ui;
    QPdfDocument* document_;
};

} // namespace fire
