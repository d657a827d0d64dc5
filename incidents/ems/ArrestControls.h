#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace fire {

class DataSet;

// The cardiac arrest and pulse controls of the patient window, which no field binds: the
// three arrest boxes, the initial arrest rhythm, the pre-arrival details and the pulse on
// transfer, shown from the patient row and copied back into it.
class ArrestControls : public QObject {
    Q_OBJECT

public:
    struct Widgets {
        QGroupBox* arrest;
        QCheckBox* preArrival;
        QCheckBox* postArrival;
        QCheckBox* noArrest;
        QGroupBox* rhythm;
        QRadioButton* vFib;
        QRadioButton* undetermined;
        QRadioButton* other;
        QGroupBox* details;
        QCheckBox* bystander;
        QCheckBox* witnessed;
        QRadioButton* noTransfer;
        QRadioButton* pulse;
        QRadioButton* noPulse;
    };

    ArrestControls(const Widgets& widgets, DataSet& row, QObject* parent = nullptr);

    // Shows the row's values.
    void show();
    // True unless an arrest is ticked without a rhythm; then the arrest caption turns red,
    // "No Arrest" is ticked with its effects and takes the focus. A passed check with an
    // arrest turns the caption blue.
    bool checkRhythm();
    // The pulse on transfer, the rhythm and the arrest columns into the row; with "No
    // Arrest" the bystander and witnessed marks are 0.
    void writeTo();

    // The stored values of the controls as they stand.
    QString rhythmCode() const;
    QString pulseCode() const;

private:
    // One arrest box ticked: the other and "No Arrest" cleared.
    void arrestTicked(QCheckBox* other);
    void noArrestClicked(bool ticked);
    // With an arrest the details and rhythm are open; with none they are closed and no
    // rhythm is chosen.
    void applyArrest(bool arrest);
    void clearMarks();

    Widgets w_;
    DataSet& row_;
};

} // namespace fire
