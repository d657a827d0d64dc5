/*
 * Provides a reusable block of address fields that edits one row of a query given by its owner.
 * The constructor only creates and arranges the controls; bind then ties them to the row's
 * columns, connects the code buttons and makes typing a zip code fill in the row. Until bind is
 * called the fields show no data and the buttons do nothing. The widget does not own the row, the
 * data source or the address types, so they have to outlive it.
 */
#include "prevention/investigations/InvAddressEntry.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/InvZipCodeFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace fire {

// The controls are created in the order the class declares them, and Qt's default tab order
// follows creation, so reordering the members changes how Tab moves. Passing this as parent works
// because the QWidget base is built first, and it makes the widget the owner of them all.
InvAddressEntry::InvAddressEntry(QWidget* parent)
    : QWidget(parent), addressType_(new QComboBox(this)),
      addressTypeId_(edit("dbeAddressTypeId", 10, 50)), streetNo_(edit("dbeStreetNo", 9, 80)),
      preDirectional_(edit("dbePreDirectional", 2, 40)),
      preDirectionalCodes_(codeButton("sbPreDirectional")), streetName_(edit("dbeStreetName", 30)),
      streetSuffix_(edit("dbeStreetSuffix", 4, 50)),
      streetSuffixCodes_(codeButton("sbStreetSuffix")),
      postDirectional_(edit("dbePostDirectional", 2, 40)),
      postDirectionalCodes_(codeButton("sbPostDirectional")), apt_(edit("dbeApt", 10, 80)),
      city_(edit("dbeCity", 40)), state_(edit("dbeState", 2, 40)), zip_(edit("dbeZipCode", 5, 70))
{
    addressType_->setObjectName(QStringLiteral("dblcAddressType"));
    addressType_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char* caption, QWidget* buddy) {
        auto* shown = new QLabel(QLatin1String(caption), this);
        shown->setBuddy(buddy);
        return shown;
    };
    // Grid rows come in pairs, captions above their controls, over columns 0 to 8. The street line
    // uses each column; below it the city spans columns 0 to 3, the state 4 and 5, and the zip
    // code 6 to 8.
    layout->addWidget(label("Address Type", addressType_), 0, 0);
    layout->addWidget(addressTypeId_, 1, 0);
    layout->addWidget(addressType_, 1, 1, 1, 8);

    layout->addWidget(label("Street No", streetNo_), 2, 0);
    layout->addWidget(label("Dir", preDirectional_), 2, 1, 1, 2);
    layout->addWidget(label("Street Name", streetName_), 2, 3);
    layout->addWidget(label("Suffix", streetSuffix_), 2, 4, 1, 2);
    layout->addWidget(label("Dir", postDirectional_), 2, 6, 1, 2);
    layout->addWidget(label("Apt", apt_), 2, 8);
    layout->addWidget(streetNo_, 3, 0);
    layout->addWidget(preDirectional_, 3, 1);
    layout->addWidget(preDirectionalCodes_, 3, 2);
    layout->addWidget(streetName_, 3, 3);
    layout->addWidget(streetSuffix_, 3, 4);
    layout->addWidget(streetSuffixCodes_, 3, 5);
    layout->addWidget(postDirectional_, 3, 6);
    layout->addWidget(postDirectionalCodes_, 3, 7);
    layout->addWidget(apt_, 3, 8);

    layout->addWidget(label("City", city_), 4, 0);
    layout->addWidget(label("State", state_), 4, 4, 1, 2);
    layout->addWidget(label("Zip Code", zip_), 4, 6, 1, 3);
    layout->addWidget(city_, 5, 0, 1, 4);
    layout->addWidget(state_, 5, 4, 1, 2);
    layout->addWidget(zip_, 5, 6, 1, 3);
    // Only the street name's column takes up spare width.
    layout->setColumnStretch(3, 1);
}

// The length caps the characters that can be typed and the width is in pixels. A width of 0 or
// less sets no maximum, so the field can grow with its column.
QLineEdit* InvAddressEntry::edit(const char* name, int length, int width)
{
    auto* made = new QLineEdit(this);
    made->setObjectName(QLatin1String(name));
    made->setMaxLength(length);
    if (width > 0)
        made->setMaximumWidth(width);
    return made;
}

// Creates the button without any action; bind later connects it to its list of codes.
QToolButton* InvAddressEntry::codeButton(const char* name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Edit Codes"));
    button->setStatusTip(QStringLiteral("Edit Codes"));
    return button;
}

void InvAddressEntry::bind(DataSource* source, Query& row, Query& addressTypes, ZipErrors zipErrors)
{
    // The drop-down and the id field below are both bound to ADDRESS_TYPE_ID, so the field shows
    // the id of the chosen type. Call bind once per widget, since each call adds further
    // connections.
    Binder::bind(addressType_, source, QStringLiteral("ADDRESS_TYPE_ID"),
                 LookupList{&addressTypes, QStringLiteral("ADDRESS_TYPE_ID"),
                            QStringLiteral("DESCRIPTION"), 0});
    // The type's name beside the id follows a choice, so the lists show the new type.
    connect(addressType_, &QComboBox::activated, this, [this, &row]() {
        RunUserAction([&]() {
            // The name is copied only while the row is being edited and only if the query has that
            // column, so rows without an ADDRESS_TYPE column can use this widget too.
            if (onRow(row) && row.isEditing() && row.findField(QStringLiteral("ADDRESS_TYPE")))
                setChanged(row, "ADDRESS_TYPE", addressType_->currentText());
        });
    });
    const std::pair<QLineEdit*, const char*> texts[] = {{addressTypeId_, "ADDRESS_TYPE_ID"},
                                                        {streetNo_, "PRIMARY_STREET_NUMBER"},
                                                        {preDirectional_, "PRE_DIRECTIONAL"},
                                                        {streetName_, "STREET_NAME"},
                                                        {streetSuffix_, "STREET_SUFFIX"},
                                                        {postDirectional_, "POST_DIRECTIONAL"},
                                                        {apt_, "APT_ROOM_NO"},
                                                        {city_, "CITY"},
                                                        {state_, "STATE"},
                                                        {zip_, "ZIP_CODE"}};
    for (const auto& [control, column] : texts)
        Binder::bind(control, source, QString::fromLatin1(column));
    // The id follows the drop-down.
    FieldLink::of(addressTypeId_)->setReadOnly(true);
    // Both direction fields draw on the same list of street prefixes; each button differs in the
    // column it belongs to.
    InvestigationCodeButtons::connect(
        this, row,
        {{preDirectionalCodes_, "STREET PREFIX", "PRE_DIRECTIONAL"},
         {streetSuffixCodes_, "STREET TYPE", "STREET_SUFFIX"},
         {postDirectionalCodes_, "STREET PREFIX", "POST_DIRECTIONAL"}});
    // Only typing looks the code up; showing an address does not.
    connect(zip_, &QLineEdit::textEdited, this, [&row, zipErrors](const QString& zip) {
        // Runs at each keystroke, so typing a five-digit code calls Fill five times, four of them
        // with an incomplete code. Ignored keeps a failed lookup from interrupting the typing;
        // otherwise the lookup runs as a user action. The row is captured by reference, the error
        // mode by value.
        if (zipErrors == ZipErrors::Ignored) {
            try {
                InvZipCodeFill::Fill(row, zip);
            } catch (const std::exception&) {
                // The save looks the code up again and reports what is wrong with it.
            }
            return;
        }
        RunUserAction([&]() { InvZipCodeFill::Fill(row, zip); });
    });
}

void InvAddressEntry::setCityStateReadOnly(bool readOnly)
{
    // Works before and after bind: without a link the control itself is switched. To have the
    // setting reach the link, call this after bind.
    for (QLineEdit* control : {city_, state_}) {
        // Bound, the link decides what the control allows.
        if (FieldLink* link = FieldLink::of(control))
            link->setReadOnly(readOnly);
        else
            control->setReadOnly(readOnly);
    }
}

} // namespace fire
