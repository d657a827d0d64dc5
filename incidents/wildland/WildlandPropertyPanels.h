#pragma once

#include <functional>
#include <QList>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QScrollArea;

namespace fire {

class Query;

// "Property Management": one panel per property row of the wildland module ("Owner?",
// "Ownership Type", "Acres Brnd" %), three in sight and the rest scrolled to. A change in a
// panel makes its row current and is posted into the list's cache; a panel taking the focus
// makes its row current. The panels follow the list however it changes.
class WildlandPropertyPanels : public QObject {
    Q_OBJECT

public:
    // rows: the property list (OWNERSHIPFLAG, CODE, TOTALACRESPERCENTAGE); ownership: the
    // ownership codes (CODE, DESCRIPTION), open while the panels show.
    WildlandPropertyPanels(QScrollArea* area, Query& rows, Query& ownership);

    // Runs after the user clicked "Owner?" or chose an ownership type.
    std::function<void()> ownerChanged;

    // Builds the panels again from the list and the ownership codes.
    void refresh();
    // A row is a federal owner: "Owner?" ticked on land of the federal ownership code.
    static bool isFederalOwner(const Query& rows, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        QFrame* frame;
        QCheckBox* owner;
        QComboBox* type;
        QLineEdit* acres;
    };

    Panel makePanel(int row);
    void show(const Panel& panel, int row);
    void markCurrent();
    // Makes the row current (posting another row's edit) and writes the value there.
    void write(int row, const char* column, const QVariant& value);
    void makeCurrent(int row);

    QPointer<QScrollArea> area_;
    Query& rows_;
    Query& ownership_;
    QList<Panel> panels_;
    bool writing_ = false;
};

} // namespace fire
