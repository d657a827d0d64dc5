#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace fire {

class DataSource;
class Query;

// The fields of an address a person of an investigation links to: "Address Type" (id and
// drop-down), "Street No", "Dir", "Street Name", "Suffix", "Dir", "Apt", "City", "State"
// and "Zip Code", bound to a row of ADDRESS columns. The street codes have their "Edit
// Codes" buttons ("STREET PREFIX", "STREET TYPE"), which write only a chosen code; a ZIP
// code typed while the row is edited fills city and state when the code is known.
class InvAddressEntry : public QWidget {
    Q_OBJECT

public:
    // What a failed ZIP look-up while typing does: shown to the user, or passed over (the
    // save checks the code again).
    enum class ZipErrors { Shown, Ignored };

    explicit InvAddressEntry(QWidget* parent = nullptr);

    // The type drop-down lists the address types (ADDRESS_TYPE_ID, DESCRIPTION).
    void bind(DataSource* source, Query& row, Query& addressTypes, ZipErrors zipErrors);
    // City and state follow the ZIP code only, the user does not type them (after bind).
    void setCityStateReadOnly(bool readOnly);

private:
    QLineEdit* edit(const char* name, int length, int width = 0);
    QToolButton* codeButton(const char* name);

    QComboBox* addressType_;
    QLineEdit* addressTypeId_;
    QLineEdit* streetNo_;
    QLineEdit* preDirectional_;
    QToolButton* preDirectionalCodes_;
    QLineEdit* streetName_;
    QLineEdit* streetSuffix_;
    QToolButton* streetSuffixCodes_;
    QLineEdit* postDirectional_;
    QToolButton* postDirectionalCodes_;
    QLineEdit* apt_;
    QLineEdit* city_;
    QLineEdit* state_;
    QLineEdit* zip_;
};

} // namespace fire
