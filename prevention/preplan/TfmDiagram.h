#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "prevention/preplan/SiteDrawingScene.h"

#include <memory>
#include <QDialog>

class QAction;
class QMenu;

namespace Ui {
class TfmDiagram;
}

namespace fire {

// "Kestrova Diagram Tool": the site drawing of an occupancy, drawn with lines, shapes, texts,
// pre-plan symbols and pictures, and stored in its DIAGRAMS row. A drawing it cannot read
// is shown as unreadable and never written over. The window always ends with OK; the id
// of the drawing it saved is SavedId (0 when it saved none).
class TfmDiagram : public QDialog {
    Q_OBJECT

public:
    explicit TfmDiagram(QWidget* parent = nullptr);
    ~TfmDiagram() override;

    Query tqDiagram;
    UpdateSql uDiagram;

    // Before the window is shown: the database, and either the drawing to open or a new one.
    void SetDataBaseName(const QString& name);
    void SetDiagramId(int diagramId);
    void SetNewDrawing(bool fresh) { newDrawing_ = fresh; }

    int LoadedId() const { return loadedId_; }
    int SavedId() const { return savedId_; }
    // The stored drawing could not be read: it is kept as it is.
    bool KeepsStoredDrawing() const { return keepStored_; }
    SiteDrawingScene& Scene() { return scene_; }
    QAction* Action(const char* name) const;

    void New1Click();
    void Save1Click();
    void Print2Click();
    void Print1Click();
    void Exit1Click();
    void Paste1Click();
    void InsertNew1Click();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void btLoadClick();
    void btSaveClick();
    void finish();
    void buildMenus();
    void buildTools();
    void enableDrawing(bool on);

    std::unique_ptr<Ui::TfmDiagram> ui;
    SiteDrawingScene scene_;
    QMenu* popup_ = nullptr;
    QList<QAction*> drawingActions_;
    int loadedId_ = 0;
    int savedId_ = 0;
    bool newDrawing_ = false;
    // Something to store: a new drawing, or one read and shown.
    bool hasContent_ = false;
    // To be written when the window closes.
    bool modified_ = false;
    bool keepStored_ = false;
    bool shown_ = false;
    bool finished_ = false;
};

} // namespace fire
