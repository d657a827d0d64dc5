/*
 * Shows one audit error in a modal dialog, its text put together once at construction by FullText.
 */
#include "incidents/audit/TfmDisplayError.h"

#include "ui_TfmDisplayError.h"

namespace fire {

TfmDisplayError::TfmDisplayError(const AuditError& error, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfmDisplayError>())
{
    ui->setupUi(this);
    ui->meError->setPlainText(FullText(error));
    connect(ui->btOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfmDisplayError::~TfmDisplayError() = default;

QString TfmDisplayError::FullText(const AuditError& error)
{
    QString text = error.text;
    // The blank line belongs to the rule part; an error with fields but no rule has its field line
    // directly below the text.
    if (!error.rule.isEmpty())
        text += QStringLiteral("\n\nRule: ") + error.rule;
    if (!error.fields.isEmpty())
        text += QStringLiteral("\nField: ") + error.fields.join(QStringLiteral(", "));
    return text;
}

} // namespace fire
