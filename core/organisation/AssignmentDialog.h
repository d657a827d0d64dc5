#pragma once

#include <QDialog>
#include <QVariantList>

class QAbstractButton;
class QListWidget;

namespace fire {

class PickLists;

// What the two assignment dialogs share: the lists filled as the dialog opens, OK writing the
// keys of the right list (a failure shown, the dialog left open), Cancel writing nothing,
// Help on topic 126.
class AssignmentDialog : public QDialog {
    Q_OBJECT

public:
    explicit AssignmentDialog(QWidget* parent);

protected:
    struct Controls {
        QListWidget* available;
        QListWidget* assigned;
        QAbstractButton* right;
        QAbstractButton* allRight;
        QAbstractButton* left;
        QAbstractButton* allLeft;
        QAbstractButton* ok;
        QAbstractButton* cancel;
        QAbstractButton* help;
    };
    // Called by the dialog once its form is set up.
    void attach(const Controls& controls);
    PickLists& lists() const { return *lists_; }

    virtual void FillLists() = 0;
    // Raises with the text to show when the write failed.
    virtual void Assign(const QVariantList& keys) = 0;

    void showEvent(QShowEvent* event) override;

private:
    void bbOKClick();

    PickLists* lists_ = nullptr;
    bool shown_ = false;
};

} // namespace fire
