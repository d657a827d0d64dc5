#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmDisplayText;
}

namespace fire {

// "Edit Full Page Text Form": one large memo over a text, with no length limit of its own.
// OK keeps the edited text, Cancel drops it.
class TfmDisplayText : public QDialog {
    Q_OBJECT

public:
    explicit TfmDisplayText(QWidget* parent = nullptr);
    ~TfmDisplayText() override;

    QString Text() const;
    void SetText(const QString& text);

    // Shows the window made for this one edit; true on OK, the edited text then in text.
    static bool EditText(QString& text, QWidget* parent);

private:
    std::unique_ptr<Ui::TfmDisplayText> ui;
};

} // namespace fire
