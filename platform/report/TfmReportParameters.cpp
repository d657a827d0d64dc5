/*
 * Builds a dialog with one editor per parameter and hands back what was entered. The constructor
 * fills parameters_ and editors_ in step, and values pairs them again by index, so the two lists
 * must keep the same order and length. OK first takes over the typed dates and closes the dialog
 * only if that succeeds; values is meant to be read after that.
 */
#include "platform/report/TfmReportParameters.h"

#include "platform/ui/NumberKeys.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmReportParameters.h"

#include <QDateEdit>
#include <QLineEdit>

namespace fire {

TfmReportParameters::TfmReportParameters(const QString& title,
                                         const std::vector<ReportParameter>& parameters,
                                         QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmReportParameters>()), parameters_(parameters)
{
    ui->setupUi(this);
    ui->laReport->setText(title);
    for (const ReportParameter& p : parameters_) {
        QWidget* editor = nullptr;
        if (p.type == ReportParameter::Type::Date) {
            auto* date = new QDateEdit(this);
            date->setCalendarPopup(true);
            date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            TypedDateReader::on(date);
            // A date box cannot be left blank like a text box, so a parameter without a default
            // starts at today.
            date->setDate(p.defaultValue.isValid() ? p.defaultValue.toDate()
                                                   : QDate::currentDate());
            editor = date;
        } else {
            auto* line = new QLineEdit(this);
            if (p.type == ReportParameter::Type::Integer)
                NumberKeys::keep(line, NumberKeys::Rule{0, std::nullopt});
            line->setText(p.defaultValue.toString());
            editor = line;
        }
        // The name follows the parameter, so "From" gives an editor called "edFrom".
        editor->setObjectName(QStringLiteral("ed") + p.name);
        ui->layParameters->addRow(p.prompt, editor);
        editors_.push_back(editor);
    }
    connect(ui->bbOK, &QPushButton::clicked, this, [this] {
        // A typed date that cannot be read is refused, not run as the one shown before.
        const bool taken = RunUserAction([this] {
            for (QWidget* editor : editors_)
                if (auto* date = qobject_cast<QDateEdit*>(editor))
                    TypedDateReader::on(date)->take();
        });
        // When a date is refused the dialog stays open, with the other entries kept for another
        // try.
        if (taken)
            accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TfmReportParameters::~TfmReportParameters() = default;

QVariantMap TfmReportParameters::values() const
{
    QVariantMap values;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const ReportParameter& p = parameters_[i];
        if (auto* date = qobject_cast<QDateEdit*>(editors_[i])) {
            values.insert(p.name, date->date());
            continue;
        }
        // The cast relies on the constructor making only two kinds of editor; a third kind needs
        // its own branch before this line.
        const QString text = static_cast<QLineEdit*>(editors_[i])->text().trimmed();
        // The name is still entered, with a NULL value, so the result has an entry for an empty
        // box too.
        if (text.isEmpty())
            values.insert(p.name, QVariant());
        else if (p.type == ReportParameter::Type::Integer)
            values.insert(p.name, text.toInt());
        else
            values.insert(p.name, text);
    }
    return values;
}

} // namespace fire
