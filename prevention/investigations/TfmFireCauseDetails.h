#pragma once

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmFireCauseDetails;
}

namespace fire {

// "Fire Cause Details" / "Notes and Remarks": the investigation's note of one type. OK
// keeps it, Cancel drops the changes, "Delete" (closing with DeleteResult) removes it.
class TfmFireCauseDetails : public QDialog {
    Q_OBJECT

public:
    static constexpr int DeleteResult = 2;

    explicit TfmFireCauseDetails(QWidget* parent = nullptr);
    ~TfmFireCauseDetails() override;

    // The note of the type of the current investigation in the window, placed over the
    // details panel of the editor; what the user chose is done with it. deleteOnOther: any
    // result other than OK and Cancel deletes the note, not only "Delete".
    static void RunNote(QWidget* panel, const QString& type, const QString& caption,
                        bool deleteOnOther);
    // The window's modal run; replaced by tests.
    static std::function<int(TfmFireCauseDetails&)> runWindow;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateDelete();

    std::unique_ptr<Ui::TfmFireCauseDetails> ui;
};

} // namespace fire
