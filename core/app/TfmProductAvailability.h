#pragma once

#include "core/app/InstallationContent.h"

#include <memory>
#include <QDialog>
#include <QPoint>

class QTextEdit;

namespace Ui {
class TfmProductAvailability;
}

namespace fire {

// The product-information banner with its Modules, Ordering and About pages; the web and
// sales addresses on the Ordering page open when clicked.
class TfmProductAvailability : public QDialog {
    Q_OBJECT

public:
    explicit TfmProductAvailability(QWidget* parent = nullptr);
    ~TfmProductAvailability() override;

    // The word under a point of a text box: the run between the nearest tab or blank
    // before it and the nearest tab, line feed, carriage return or blank after it.
    static QString WordAtPoint(QTextEdit* edit, const QPoint& point);
    static QString WordAt(const QString& line, int position);
    // What a word opens: the web address, "mailto:" and the sales address, or nothing.
    QString LinkFor(const QString& word) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page);

    std::unique_ptr<Ui::TfmProductAvailability> ui;
    InstallationContent content_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace fire
