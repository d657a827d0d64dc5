/*
 * Runs a modal dialog over a copy of a text: EditText fills the memo, waits for the user and
 * copies the memo back only on acceptance.
 */
#include "incidents/window/remarks/TfmDisplayText.h"

#include "ui_TfmDisplayText.h"

namespace fire {

TfmDisplayText::TfmDisplayText(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDisplayText>())
{
    ui->setupUi(this);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmDisplayText::~TfmDisplayText() = default;

QString TfmDisplayText::Text() const
{
    return ui->meText->toPlainText();
}

void TfmDisplayText::SetText(const QString& text)
{
    ui->meText->setPlainText(text);
}

bool TfmDisplayText::EditText(QString& text, QWidget* parent)
{
    TfmDisplayText window(parent);
    window.SetText(text);
    // Escape or closing the window also ends in rejection, which leaves the caller's string
    // untouched.
    if (window.exec() != QDialog::Accepted)
        return false;
    text = window.Text();
    return true;
}

} // namespace fire
