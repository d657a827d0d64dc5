#pragma once

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditPermit;
}

namespace fire {

class RadioGroupLink;
class TPermitListDlg;
class TPersonnelBrowser;

// "Permit Record": the current permit of dmOccupancy with its holder, its lines and the
// payment collected. The window edits the permit row and leaves it for its caller to save
// or drop; adding a line stores the permit first, and every confirmed or deleted line is
// written at once with the permit's new totals.
class TfmEditPermit : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditPermit(QWidget* parent = nullptr);
    ~TfmEditPermit() override;

    // Replaced by tests: the personnel picker and the line dialog's modal run.
    std::function<bool(TPersonnelBrowser&)> RunPicker;
    std::function<int(TPermitListDlg&)> runLineDialog;

    // "I" adding a line, "E" viewing one, "D" deleting one.
    const QString& LineMode() const { return lineMode_; }
    // The lines grid has had the focus at least once.
    bool ListEntered() const { return listEntered_; }

    void sbtInspectorClick();
    void sbtCollectorClick();
    void sbInsPermitClick();
    void sbViewPermitClick();
    void sbDelPermitClick();
    void dbgPermitListDblClick();
    void bbCancelClick();
    // Cancel, Escape and the close box: a new permit stored only so that its first line could
    // be started, and left without one, is removed again.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void copyHolder();
    void dbebZipCodeChange(const QString& zip);
    void dbebFDIDEnter();
    void choosePerson(const char* keyField, const QString& prefix);
    void showPeople();
    // Whether the line dialog's line was stored.
    bool runLine();
    void dropPermitStoredForLine();
    void postCollection();

    std::unique_ptr<Ui::TfmEditPermit> ui;
    RadioGroupLink* payment_ = nullptr;
    QString lineMode_;
    bool listEntered_ = false;
    // The permit "+" stored while it was new, until its first line is stored.
    int storedForLine_ = 0;
    bool shown_ = false;
};

} // namespace fire
