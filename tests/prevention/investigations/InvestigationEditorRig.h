#pragma once

#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "tests/prevention/investigations/InvestigationSession.h"

#include <memory>
#include <QTreeWidget>

namespace fire::test {

// The investigation editor's tests: a session with one incident, the investigation module,
// and the editor shown over a stored or a new investigation as the launcher opens it.
class InvestigationEditorRig {
protected:
    std::unique_ptr<InvestigationSession> session;
    std::unique_ptr<TdmInvestigation> dm;
    std::unique_ptr<TfrmArsonInvestigation> editor;
    int incident = 0;

    // The captions of the node's children, in their order.
    static QStringList captions(const QTreeWidgetItem* parent)
    {
        QStringList shown;
        for (int i = 0; i < parent->childCount(); ++i)
            shown << parent->child(i)->text(0);
        return shown;
    }

    void startRig(const QString& incidentNo, int number, const QString& street)
    {
        session = std::make_unique<InvestigationSession>();
        incident = session->rows.incident(incidentNo, session->rows.location(number, street));
        dm = std::make_unique<TdmInvestigation>();
        dmInvestigation = dm.get();
    }
    // The editor goes first, then the module; the global is clear afterwards.
    void endRig()
    {
        editor.reset();
        dm.reset();
        session.reset();
    }
    // The editor on a stored investigation, or on a new one.
    void open(bool stored = true)
    {
        dm->IncidentId = incident;
        if (stored)
            dm->InvestigationId = session->rows.investigation(incident);
        dm->OpenFullIncident();
        dm->OpenInvestigation();
        if (!stored)
            dm->NewInvestigation();
        editor = std::make_unique<TfrmArsonInvestigation>();
        editor->show();
    }
    QTreeWidgetItem* category(int index) const
    {
        return editor->InvestigationTree()->topLevelItem(index);
    }
    void select(QTreeWidgetItem* node) { editor->InvestigationTree()->setCurrentItem(node); }
};

} // namespace fire::test
