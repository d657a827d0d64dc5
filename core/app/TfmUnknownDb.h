#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmUnknownDb;
}

namespace fire {

class FittedLabelText;

// Asks where the database lives when the stored location does not answer.
class TfmUnknownDb : public QDialog {
    Q_OBJECT

public:
    explicit TfmUnknownDb(QWidget* parent = nullptr);
    ~TfmUnknownDb() override;

    QString serverName() const;
    QString databasePath() const;
    void setLocation(const QString& serverName, const QString& databasePath);
    // The status line: why the database did not answer last time, shown fitted to the
    // window (the whole text as its tooltip); empty hides it.
    void setFailure(const QString& reason);
    QString failure() const;

    // What "Restore Defaults" puts in the path box.
    static QString defaultDataFolder();

private:
    void restoreDefaults();
    void openServices();
    void setLocalMachineAsServer();

    std::unique_ptr<Ui::TfmUnknownDb> ui;
    FittedLabelText* status_ = nullptr;
};

} // namespace fire
