/* Brings a database of version 1.2.0 to 1.3.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.3.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.2.0 stands here too, in the order it was made. */

/* A member's story of injury (a number kept as text) cannot be negative, as the HazMat story
   of release cannot. A stored negative becomes NULL (not known) first. The structure's story of
   fire origin stays signed: a story below grade is stored as a negative one. */
UPDATE SERVICE_CASUALTY_INCIDENT SET STORYOFINJURY = NULL WHERE TRIM(STORYOFINJURY) STARTING WITH '-';
ALTER TABLE SERVICE_CASUALTY_INCIDENT ADD CONSTRAINT CK_SVCCAS_STORYOFINJURY CHECK (TRIM(STORYOFINJURY) NOT STARTING WITH '-');

/* Rules that count what must remain (a department, a chapter, a code set or a ZIP code is
   deleted only while nothing names it) hold between workstations by one row's lock: the delete
   locks the parent's row before it counts, and every row written naming the parent locks the
   same row first, so the count and the save never pass each other: the second waits for the
   first and then sees what it did. A parent there before the lock and gone after it was deleted
   by the workstation the lock waited for, and the save is refused; a name no row held is left
   as it is. KEY_CONDITION finds the row by one or two "?" (KEY1, KEY2); only triggers write
   it, never a user's input. */
CREATE EXCEPTION RECORD_CHANGED 'The record was changed or deleted by another user.';

SET TERM ^ ;

CREATE PROCEDURE LOCK_ROW (TABLE_NAME VARCHAR(63), KEY_CONDITION VARCHAR(200),
    KEY1 VARCHAR(20), KEY2 VARCHAR(20) = NULL) AS
DECLARE WAITED SMALLINT = 0;
DECLARE DONE SMALLINT = 0;
DECLARE FOUND SMALLINT;
DECLARE STORED SMALLINT;
DECLARE SELECTED VARCHAR(300);
BEGIN
    SELECTED = 'SELECT 1 FROM ' || TABLE_NAME || ' WHERE ' || KEY_CONDITION;
    /* As committed before the lock. */
    IF (KEY2 IS NULL) THEN
        EXECUTE STATEMENT (SELECTED) (KEY1) INTO :STORED;
    ELSE
        EXECUTE STATEMENT (SELECTED) (KEY1, KEY2) INTO :STORED;
    WHILE (DONE = 0) DO
    BEGIN
        FOUND = NULL;
        IF (KEY2 IS NULL) THEN
            EXECUTE STATEMENT (SELECTED || ' WITH LOCK') (KEY1) INTO :FOUND;
        ELSE
            EXECUTE STATEMENT (SELECTED || ' WITH LOCK') (KEY1, KEY2) INTO :FOUND;
        DONE = 1;
        /* The holder committed: read committed, a second look finds the row as it left it. */
        WHEN GDSCODE deadlock, GDSCODE update_conflict DO
        BEGIN
            WAITED = WAITED + 1;
            IF (WAITED > 3) THEN
                EXCEPTION;
        END
    END
    IF (FOUND IS NULL AND (STORED IS NOT NULL OR WAITED > 0)) THEN
        EXCEPTION RECORD_CHANGED;
END^

SET TERM ; ^

/* A department is deleted only while nothing names it: every row written naming a
   department locks its row first (see LOCK_ROW). */
SET TERM ^ ;

CREATE PROCEDURE LOCK_DEPARTMENT (DEPARTMENT VARCHAR(10)) AS
BEGIN
    EXECUTE PROCEDURE LOCK_ROW ('FDID', 'FDID = ?', :DEPARTMENT);
END^

CREATE TRIGGER DISTRICT_LOCKS_DEPARTMENT FOR DISTRICT BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.FDID IS NOT NULL AND (INSERTING OR NEW.FDID IS DISTINCT FROM OLD.FDID)) THEN
        EXECUTE PROCEDURE LOCK_DEPARTMENT (NEW.FDID);
END^

CREATE TRIGGER BATALLION_LOCKS_DEPARTMENT FOR BATALLION BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.FDID IS NOT NULL AND (INSERTING OR NEW.FDID IS DISTINCT FROM OLD.FDID)) THEN
        EXECUTE PROCEDURE LOCK_DEPARTMENT (NEW.FDID);
END^

CREATE TRIGGER OVFDID_LOCKS_DEPARTMENT FOR OVFDID BEFORE INSERT OR UPDATE AS
BEGIN
    IF (INSERTING OR NEW.FDID IS DISTINCT FROM OLD.FDID) THEN
        EXECUTE PROCEDURE LOCK_DEPARTMENT (NEW.FDID);
END^

SET TERM ; ^

/* A member names his department: its row is locked as he is saved (see LOCK_DEPARTMENT). */
SET TERM ^ ;

CREATE TRIGGER PERSONNEL_LOCKS_DEPARTMENT FOR PERSONNEL BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.FDID IS NOT NULL AND (INSERTING OR NEW.FDID IS DISTINCT FROM OLD.FDID)) THEN
        EXECUTE PROCEDURE LOCK_DEPARTMENT (NEW.FDID);
END^

SET TERM ; ^

/* An incident names its department: its row is locked as the incident is saved (see
   LOCK_DEPARTMENT). */
SET TERM ^ ;

CREATE TRIGGER INCIDENT_LOCKS_DEPARTMENT FOR FIRE_INCIDENT_MASTER BEFORE INSERT OR UPDATE AS
BEGIN
    IF (INSERTING OR NEW.FDID IS DISTINCT FROM OLD.FDID) THEN
        EXECUTE PROCEDURE LOCK_DEPARTMENT (NEW.FDID);
END^

SET TERM ; ^

/* A chapter of the code book is deleted only while it holds no code (the program counts
   them in the delete's transaction, with the chapter's row locked). A code written into a
   chapter locks the chapter's row first, so the count and the save never pass each other;
   a chapter deleted while the save waited refuses it. */
SET TERM ^ ;

CREATE PROCEDURE LOCK_CODE_CHAPTER (CODESOURCEID VARCHAR(5), CHAPTER VARCHAR(15)) AS
BEGIN
    EXECUTE PROCEDURE LOCK_ROW ('INSPECTIONCODES',
        'CATEGORY = ''VIOLATION'' AND CLASS = ''0'' AND CODESOURCEID = ? AND CODE = ?',
        :CODESOURCEID, :CHAPTER);
END^

CREATE TRIGGER CODE_LOCKS_CHAPTER FOR INSPECTIONCODES BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.CATEGORY = 'VIOLATION' AND NEW.CLASS IS DISTINCT FROM '0' AND NEW.CLASS IS NOT NULL
        AND (INSERTING OR NEW.CLASS IS DISTINCT FROM OLD.CLASS
             OR NEW.CODESOURCEID IS DISTINCT FROM OLD.CODESOURCEID)) THEN
        EXECUTE PROCEDURE LOCK_CODE_CHAPTER (NEW.CODESOURCEID, NEW.CLASS);
END^

SET TERM ; ^

/* One row per exposure with an alarm, for the reports over a span of alarm dates: the alarm
   row leads the read and its base row is joined to it by the key (every alarm row has one),
   so that a range on ALARMDATE reads the index of the alarm date and only the span's
   exposures, however many the department holds. */
CREATE VIEW VIEWINCIDENTALARM (ID, FDID, INCIDENTNO, EXPOSURE, INCIDENTTYPE, ALARMDATE) AS
SELECT A.ID, B.FDID, B.INCIDENTNO, B.EXPOSURE, B.INCIDENTTYPE, A.ALARMDATE
FROM ALARM_STATISTICS A
LEFT JOIN FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = A.ID;

/* The data rows of the hydrant tests are read through their view again, by the flow test
   module and by a department's own reports. */
CREATE VIEW HYDRANT_TEST_DATA_VIEW (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT,
                                    TEST_DATA_GAUGE, DIAMETER, DIAMETER_UNIT_CODE, COEFFICIENT,
                                    PITOT, FLOW) AS
SELECT HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID, FLOW_HYDRANT, TEST_DATA_GAUGE, DIAMETER,
       DIAMETER_UNIT_CODE, COEFFICIENT, PITOT, FLOW
FROM HYDRANT_TEST_DATA;

/* A code set is deleted only while the code book holds none of its rows: a row written into a
   set locks the set's row first (see LOCK_ROW). */
SET TERM ^ ;

CREATE TRIGGER CODE_LOCKS_CODE_SET FOR INSPECTIONCODES BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.CODESOURCEID <> '' AND (INSERTING OR NEW.CODESOURCEID IS DISTINCT FROM OLD.CODESOURCEID)) THEN
        EXECUTE PROCEDURE LOCK_ROW ('INSPECTIONCODESET', 'CODE = ?', NEW.CODESOURCEID);
END^

SET TERM ; ^

/* An address or a location naming a ZIP code locks the code's row as it is written (see
   LOCK_ROW), so a rename or delete of the code and the save never pass each other. */
SET TERM ^ ;

CREATE TRIGGER ADDRESS_LOCKS_ZIP_CODE FOR ADDRESS BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.ZIP_CODE IS NOT NULL AND (INSERTING OR NEW.ZIP_CODE IS DISTINCT FROM OLD.ZIP_CODE)) THEN
        EXECUTE PROCEDURE LOCK_ROW ('ZIP_CODE', 'ZIP_CODE = ?', NEW.ZIP_CODE);
END^

CREATE TRIGGER LOCATION_LOCKS_ZIP_CODE FOR LOCATION BEFORE INSERT OR UPDATE AS
BEGIN
    IF (NEW.ZIP_CODE IS NOT NULL AND (INSERTING OR NEW.ZIP_CODE IS DISTINCT FROM OLD.ZIP_CODE)) THEN
        EXECUTE PROCEDURE LOCK_ROW ('ZIP_CODE', 'ZIP_CODE = ?', NEW.ZIP_CODE);
END^

SET TERM ; ^
