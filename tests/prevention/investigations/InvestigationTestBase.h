#pragma once

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "tests/prevention/investigations/InvestigationFixture.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <QObject>
#include <QStringList>

namespace fire::test {

// What the investigation module's tests share: a fresh database with an incident of 24-0001
// (and, unless asked otherwise, a stored investigation of it), scripted message answers, and
// the investigation module with its sub-modules.
class InvestigationTestBase : public QObject {
protected:
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    std::unique_ptr<InvestigationFixture> fixture;
    std::unique_ptr<TdmInvestigation> dm;
    int incident = 0;
    int investigation = 0;

    // before runs once the incident is stored, before the investigation is.
    void startSession(const std::function<void()>& before = {}, bool withInvestigation = true)
    {
        tdb = std::make_unique<TestDatabase>();
        answerer = std::make_unique<ScriptedAnswerer>();
        scoped = std::make_unique<ScopedAnswerer>(*answerer);
        fixture = std::make_unique<InvestigationFixture>(*tdb);
        incident = fixture->incident(QStringLiteral("24-0001"), fixture->location(12, "ELM"));
        if (before)
            before();
        if (withInvestigation)
            investigation = fixture->investigation(incident);
        dm = std::make_unique<TdmInvestigation>();
        if (withInvestigation) {
            dm->IncidentId = incident;
            dm->InvestigationId = investigation;
        }
    }
    void endSession()
    {
        dm.reset();
        fixture.reset();
        scoped.reset();
        answerer.reset();
        tdb.reset();
    }
    // Address type 1 "Home" and 2 "Work", phone type 1 "Home".
    void addTypes()
    {
        tdb->exec(QStringLiteral("INSERT INTO ADDRESS_TYPE (ADDRESS_TYPE_ID, DESCRIPTION) VALUES "
                                 "(1, 'Home')"));
        tdb->exec(QStringLiteral("INSERT INTO ADDRESS_TYPE (ADDRESS_TYPE_ID, DESCRIPTION) VALUES "
                                 "(2, 'Work')"));
        tdb->exec(QStringLiteral("INSERT INTO PHONE_TYPE (PHONE_TYPE_ID, DESCRIPTION) VALUES "
                                 "(1, 'Home')"));
    }
    // A stored person of the investigation the people module is on, named when last is given;
    // its PERSONID.
    int storedPerson(const QString& last = {}, const QString& first = {},
                     const QString& middle = {})
    {
        dmInvPeople->AddPerson();
        if (!last.isEmpty()) {
            setChanged(dmInvPeople->tqPerson, "NONAME", 0);
            setChanged(dmInvPeople->tqPerson, "LAST_NAME", last);
            setChanged(dmInvPeople->tqPerson, "FIRST_NAME", first);
            setChanged(dmInvPeople->tqPerson, "MIDDLE_NAME", middle);
        }
        dmInvPeople->SavePerson();
        return dmInvPeople->PersonId;
    }
    // A stored phone "(919) 555-1234" of type 1 on the person the people module shows.
    void storedPhone()
    {
        dmInvPeople->AddPhone();
        setChanged(dmInvPeople->tqPhones, "PHONE_TYPE_ID", 1);
        setChanged(dmInvPeople->tqPhones, "AREA_CODE", QStringLiteral("919"));
        setChanged(dmInvPeople->tqPhones, "PHONE_NUMBER", QStringLiteral("5551234"));
        dmInvPeople->SavePhones();
    }
    // A code of the code list with the title.
    void titleGetsCode(const QString& title, const QString& code, const QString& description)
    {
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, '%2', '%3' FROM FIRECODEHEADING WHERE TITLE = '%1'")
                      .arg(title, code, description));
    }
    QStringList rows(const QString& sql) { return rowsAsText(tdb->db(), sql); }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return fixture->count(table, where).toInt();
    }
};

} // namespace fire::test
