#pragma once

#include <functional>
#include <memory>
#include <QDialog>
#include <QStringList>

namespace Ui {
class TfmSelectViolationCodesform;
}

namespace fire {

class TfmLookupDialog;

// "Select Violation Codes ": a code set, a chapter of it, and the codes of that chapter the
// user chooses one by one, kept in the order chosen. Changing the code set starts over.
class TfmSelectViolationCodesform : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectViolationCodesform(const QString& codeSet, QWidget* parent = nullptr);
    ~TfmSelectViolationCodesform() override;

    const QString& CodeSet() const { return codeSet_; }
    const QStringList& Chosen() const { return chosen_; }

    // Runs a lookup dialog; true when the user closed it with a choice. Replaced by tests.
    std::function<bool(TfmLookupDialog&)> runLookup;

    // Makes the code set current, clearing everything chosen so far.
    void SetCodeSet(const QString& codeSet);
    // "Chapter Lookup" and "Violation Code Lookup".
    void ChooseChapter();
    void ChooseCode();

private:
    void FormShow();
    void fillCodeSets();

    std::unique_ptr<Ui::TfmSelectViolationCodesform> ui;
    QString codeSet_;
    QStringList chosen_;
    bool filling_ = false;
};

} // namespace fire
