/*
 * Adds one item to a module's catalogue through the stored procedure ADD_MODULE_ITEM. The Add
 * button passes the typed fields as parameters, and the procedure's SUCCESS value decides which
 * message the user sees. The window stays open after each attempt, so several items can be added
 * in turn.
 */
#include "core/security/TfmAddModuleItem.h"
#include "platform/data/Database.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"
#include "ui_TfmAddModuleItem.h"

#include <QLoggingCategory>

namespace fire {

namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "fire.security")

constexpr int addModuleItemHelp = 154;

// Surrounding blanks are dropped and the rest must be a number as a whole: " 12 " gives 12, while
// "12a", an empty box or a value too large for int gives 0.
int numberOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TfmAddModuleItem::TfmAddModuleItem(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmAddModuleItem>())
{
    ui->setupUi(this);
    setProperty("helpContext", addModuleItemHelp);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnAddNewItem, &QPushButton::clicked, this, [this]() { btnAddNewItemClick(); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmAddModuleItem::~TfmAddModuleItem() = default;

void TfmAddModuleItem::btnAddNewItemClick()
{
    // Stays false when the call raises a DatabaseError or SUCCESS is not 1, so both cases end in
    // the same warning; the error's own text goes to the log.
    bool added = false;
    try {
        StoredProc add(fireDatabase, QStringLiteral("ADD_MODULE_ITEM"));
        add.prepare();
        add.paramByName(QStringLiteral("MODULEID")).setValue(numberOf(ui->edModuleID->text()));
        add.paramByName(QStringLiteral("ITEMID")).setValue(numberOf(ui->edItemID->text()));
        add.paramByName(QStringLiteral("DESCRIPTION")).setValue(ui->edDescription->text());
        add.paramByName(QStringLiteral("DEFAULT_ITEMACCESS"))
            .setValue(ui->cbDefaultAccess->isChecked() ? 1 : 0);
        add.execProc();
        added = add.paramByName(QStringLiteral("SUCCESS")).value().toInt() == 1;
    } catch (const DatabaseError& e) {
        qCWarning(lcCatalogue) << "adding a catalogue item failed:" << e.message();
    }
    if (added)
        Messages::information(QStringLiteral("New Item Has Been Created!"));
    else
        Messages::warning(QStringLiteral("Could Not Add This Item!"));
}

} // namespace fire
