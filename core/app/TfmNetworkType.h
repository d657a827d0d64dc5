#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmNetworkType;
}

namespace fire {

// Asks once per machine how the database server is reached.
class TfmNetworkType : public QDialog {
    Q_OBJECT

public:
    static constexpr int helpContext = 157;

    explicit TfmNetworkType(QWidget* parent = nullptr);
    ~TfmNetworkType() override;

    // 0 TCP/IP, 1 NetBEUI, 2 Novell SPX; -1 when none is chosen.
    int itemIndex() const;
    void setItemIndex(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmNetworkType> ui;
};

} // namespace fire
