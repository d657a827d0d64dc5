#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TfraEditSiteLog;
}

namespace fire {

class TdmInvPersonnel;

// The site log of an investigation, hosted by the investigation editor: who did what at
// the scene and when, listed by the time of the activity. Insert and a double click open
// "Edit Log Entry"; Delete asks first. Set the module's InvestigationId and open the log
// list before making the frame.
class TfraEditSiteLog : public QFrame {
    Q_OBJECT

public:
    explicit TfraEditSiteLog(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfraEditSiteLog() override;

    void InsertEntry();
    // The entry of the current row.
    void EditEntry();
    // Asks, then deletes the entry of the current row.
    void DeleteEntry();

private:
    // The entry dialog over the open entry; OK writes it, anything else drops it.
    void runEntry();
    // The entry of the number (0: none, for a new one) opened afresh.
    void openEntry(int logId);
    // Reads the list again, standing on the entry of the number when it is still there.
    void reopenList(int logId);
    void labelColumns();

    std::unique_ptr<Ui::TfraEditSiteLog> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
