#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmFireCodeTransfer;
}

class QLineEdit;

namespace fire {

// The dialog the exchange file goes through in either direction: a file box with its file
// dialog, a progress bar, Create (the transfer, then the dialog closes), Cancel and Help.
class TfmFireCodeTransfer : public QDialog {
    Q_OBJECT

public:
    ~TfmFireCodeTransfer() override;

    QString DataBaseName = fireDatabase;
    QLineEdit* ebFileName() const;
    // "FireCodes.Txt" in the user's home folder, proposed by the file dialog.
    static QString ProposedFile();

protected:
    TfmFireCodeTransfer(const QString& caption, const QString& explanation, QWidget* parent);
    // The file dialog of the direction; empty when cancelled.
    virtual QString ChooseFile() = 0;
    // Runs the transfer of the named file; false when the dialog stays open for another
    // file (the named one cannot be read).
    virtual bool Transfer(const QString& fileName) = 0;
    void SetProgress(int percent);
    static const QString& Filter();

private:
    void bbCreateClick();
    void sbtFileNameClick();

    std::unique_ptr<Ui::TfmFireCodeTransfer> ui;
};

} // namespace fire
