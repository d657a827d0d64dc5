#pragma once

#include "platform/data/Query.h"

#include <functional>
#include <memory>
#include <QDialog>
#include <QHash>
#include <QStringList>

namespace Ui {
class TfmSelectPermitCodesform;
}

namespace fire {

class TfmLookupDialog;

// "Select Permit Codes ": permit types chosen one by one from "Chapter Lookup", counted as
// they are chosen, the type last chosen shown below.
class TfmSelectPermitCodesform : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectPermitCodesform(QWidget* parent = nullptr);
    ~TfmSelectPermitCodesform() override;

    // The permit types: code-book headings of the category PERMIT.
    Query tqPermitTypes;

    // Codes in the order chosen, and the description of each.
    const QStringList& Chosen() const { return chosen_; }
    QString DescriptionOf(const QString& code) const { return descriptions_.value(code); }

    // Runs the lookup dialog; true when the user closed it with a choice. Replaced by tests.
    std::function<bool(TfmLookupDialog&)> runLookup;

    // "Chapter Lookup": the type picked joins the chosen ones.
    void ChooseType();

private:
    std::unique_ptr<Ui::TfmSelectPermitCodesform> ui;
    QStringList chosen_;
    QHash<QString, QString> descriptions_;
};

} // namespace fire
