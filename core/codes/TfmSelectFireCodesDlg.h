#pragma once

#include <memory>
#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace Ui {
class TfmSelectFireCodesDlg;
}

namespace fire {

// "Select Codes Dialog": a left list of what can be chosen and a right list of what is
// chosen, both sorted; items move between them with the arrow buttons, a double click or by
// dragging. OK is the descendant's to grant.
class TfmSelectFireCodesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectFireCodesDlg(QWidget* parent = nullptr);
    ~TfmSelectFireCodesDlg() override;

    QListWidget& SrcList() const;
    QListWidget& DstList() const;
    void SetCaptions(const QString& source, const QString& destination);
    // An item that sorts by its text without regard to case, carrying a value of its own.
    static QListWidgetItem* NewItem(const QString& text, const QVariant& value);

    // The selected items of the list taken from, in list order, go to the other list.
    void SrcListDblClick();
    void DstListDblClick();
    // A drop is accepted only from the other list.
    bool ListDragOver(const QObject* source, const QObject* target) const;
    void ListDragDrop(QObject* source, QObject* target);
    // Each arrow is enabled while the list it takes from holds items.
    void SetButtons();

protected:
    virtual void OKBtnClick() { accept(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveItems(QListWidget& from, QListWidget& to, bool all);
    QListWidget* listOf(const QObject* object) const;

    std::unique_ptr<Ui::TfmSelectFireCodesDlg> ui;
};

} // namespace fire
