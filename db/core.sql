/* Application core: version, settings row, security, preferences. */

CREATE TABLE VERSION (
    APP        VARCHAR(30) NOT NULL,
    VERSION_NO VARCHAR(20),
    CONSTRAINT PK_VERSION PRIMARY KEY (APP)
);

/* The single settings row of the installation. */
CREATE TABLE SYSTEM (
    SYSTEM_ID   VARCHAR(40),
    INCIDENTNO  VARCHAR(10),
    DISPLAYLOGO VARCHAR(2)
);

/* The last upkeep of the indexes: how many search rows there were and the last incident key
   given then. Once the incidents have grown by half since, the program at start computes
   every index's statistics anew and rebuilds the search table's indexes. */
CREATE TABLE INDEX_UPKEEP (
    ID               INTEGER NOT NULL,
    INCIDENTS        INTEGER NOT NULL,
    LAST_INCIDENT_ID INTEGER NOT NULL,
    CONSTRAINT PK_INDEX_UPKEEP PRIMARY KEY (ID)
);

/* Security: accounts, their departments and their modules. */
CREATE TABLE OVUSERS (
    USERID     INTEGER NOT NULL,
    USERNAME   VARCHAR(25) NOT NULL,
    PWORD      VARCHAR(128),
    LAST_NAME  VARCHAR(30),
    FIRST_NAME VARCHAR(30),
    MI         VARCHAR(1),
    ADMINLEVEL INTEGER DEFAULT 0,
    CONSTRAINT PK_OVUSERS PRIMARY KEY (USERID),
    CONSTRAINT UQ_OVUSERS_USERNAME UNIQUE (USERNAME)
);

CREATE TABLE OVFDID (
    USERID INTEGER NOT NULL,
    FDID   VARCHAR(5) NOT NULL,
    CONSTRAINT PK_OVFDID PRIMARY KEY (USERID, FDID)
);

CREATE TABLE OVMODULES (
    USERID   INTEGER NOT NULL,
    MODULEID INTEGER NOT NULL,
    CONSTRAINT PK_OVMODULES PRIMARY KEY (USERID, MODULEID)
);

/* One preference list per database login. */
CREATE TABLE USERPREF (
    LOGIN VARCHAR(31) NOT NULL,
    PREF  BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_USERPREF PRIMARY KEY (LOGIN)
);

CREATE GENERATOR OVUSER_GEN;
CREATE GENERATOR SHOWNPRODUCTID_GEN;

SET TERM ^ ;

CREATE PROCEDURE GET_OVUSERID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(OVUSER_GEN, :STEP);
END^

/* Counts program starts for the product banner. */
CREATE PROCEDURE GET_SHOWNPRODUCTID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(SHOWNPRODUCTID_GEN, :STEP);
END^

/* The login name of the current database connection. */
CREATE PROCEDURE GET_USER RETURNS (USR VARCHAR(31)) AS
BEGIN
    USR = CURRENT_USER;
END^

SET TERM ; ^

/* ------------------------------------------------------------------------------------------
   Item permissions and their catalogue. A permission is one row per (user, module, item):
   ITEMACCESS 1 allows, 2 asks for the item's password (PWORD, a salted hash), anything else
   denies. The catalogue lists the items the administration window can grant.
   ------------------------------------------------------------------------------------------ */

CREATE TABLE OVITEMS (
    USERID     INTEGER NOT NULL,
    MODULEID   INTEGER NOT NULL,
    ITEMID     INTEGER NOT NULL,
    ITEMACCESS INTEGER,
    PWORD      VARCHAR(128),
    CONSTRAINT PK_OVITEMS PRIMARY KEY (USERID, MODULEID, ITEMID)
);

CREATE TABLE MODULETABLE (
    MODULEID    INTEGER NOT NULL,
    DESCRIPTION VARCHAR(50),
    CONSTRAINT PK_MODULETABLE PRIMARY KEY (MODULEID)
);

CREATE TABLE ITEMTABLE (
    MODULEID    INTEGER NOT NULL,
    ITEMID      INTEGER NOT NULL,
    DESCRIPTION VARCHAR(50),
    CONSTRAINT PK_ITEMTABLE PRIMARY KEY (MODULEID, ITEMID)
);

/* ------------------------------------------------------------------------------------------
   User-defined fields: per type code up to four text, four number and four date fields,
   each used while it has a label. A record's values are one USER_DEF_FIELDS row, found by
   its type (LABEL_ID) and the owning record's id (TABLE_ID).
   ------------------------------------------------------------------------------------------ */

CREATE TABLE USER_DEF_LABELS (
    LABEL_ID  INTEGER NOT NULL,
    TYPE_CODE VARCHAR(50),
    CHAR_1    VARCHAR(20),
    CHAR_2    VARCHAR(20),
    CHAR_3    VARCHAR(20),
    CHAR_4    VARCHAR(20),
    NUMBER_1  VARCHAR(20),
    NUMBER_2  VARCHAR(20),
    NUMBER_3  VARCHAR(20),
    NUMBER_4  VARCHAR(20),
    DATE_1    VARCHAR(20),
    DATE_2    VARCHAR(20),
    DATE_3    VARCHAR(20),
    DATE_4    VARCHAR(20),
    CONSTRAINT PK_USER_DEF_LABELS PRIMARY KEY (LABEL_ID)
);

CREATE TABLE USER_DEF_FIELDS (
    ID                INTEGER NOT NULL,
    LABEL_ID          INTEGER,
    TABLE_ID          INTEGER,
    USER_DEF_CHAR_1   VARCHAR(50),
    USER_DEF_CHAR_2   VARCHAR(50),
    USER_DEF_CHAR_3   VARCHAR(50),
    USER_DEF_CHAR_4   VARCHAR(50),
    USER_DEF_NUMBER_1 DOUBLE PRECISION,
    USER_DEF_NUMBER_2 DOUBLE PRECISION,
    USER_DEF_NUMBER_3 DOUBLE PRECISION,
    USER_DEF_NUMBER_4 DOUBLE PRECISION,
    USER_DEF_DATE_1   TIMESTAMP,
    USER_DEF_DATE_2   TIMESTAMP,
    USER_DEF_DATE_3   TIMESTAMP,
    USER_DEF_DATE_4   TIMESTAMP,
    CONSTRAINT PK_USER_DEF_FIELDS PRIMARY KEY (ID)
);

/* A record's row, and every row of a type, are found through one index. */
CREATE INDEX IX_USER_DEF_FIELDS_RECORD ON USER_DEF_FIELDS (LABEL_ID, TABLE_ID);

CREATE VIEW USER_DEF_LABELS_VIEW AS
SELECT LABEL_ID, TYPE_CODE, CHAR_1, CHAR_2, CHAR_3, CHAR_4, NUMBER_1, NUMBER_2, NUMBER_3,
       NUMBER_4, DATE_1, DATE_2, DATE_3, DATE_4
FROM USER_DEF_LABELS;

CREATE VIEW USER_DEF_FIELDS_VIEW AS
SELECT ID, LABEL_ID, TABLE_ID, USER_DEF_CHAR_1, USER_DEF_CHAR_2, USER_DEF_CHAR_3,
       USER_DEF_CHAR_4, USER_DEF_NUMBER_1, USER_DEF_NUMBER_2, USER_DEF_NUMBER_3,
       USER_DEF_NUMBER_4, USER_DEF_DATE_1, USER_DEF_DATE_2, USER_DEF_DATE_3, USER_DEF_DATE_4
FROM USER_DEF_FIELDS;

/* Stored drawings and pictures, shared by the records that show them. */
CREATE TABLE DIAGRAMS (
    DIAGRAM_ID INTEGER NOT NULL,
    DIAGRAM    BLOB SUB_TYPE 0,
    CONSTRAINT PK_DIAGRAMS PRIMARY KEY (DIAGRAM_ID)
);

CREATE TABLE PHOTOGRAPHS (
    PHOTO_ID INTEGER NOT NULL,
    DIAGRAM  BLOB SUB_TYPE 0,
    CONSTRAINT PK_PHOTOGRAPHS PRIMARY KEY (PHOTO_ID)
);

CREATE GENERATOR USER_DEF_GEN;
CREATE GENERATOR USER_DEF_FIELDS_GEN;
CREATE GENERATOR DIAGRAM_GEN;
CREATE GENERATOR PHOTO_GEN;

SET TERM ^ ;

CREATE PROCEDURE GET_USER_DEF_ID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(USER_DEF_GEN, :STEP);
END^

CREATE PROCEDURE GET_USER_DEF_FIELDS_ID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(USER_DEF_FIELDS_GEN, :STEP);
END^

CREATE PROCEDURE GET_DIAGRAMID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(DIAGRAM_GEN, :STEP);
END^

CREATE PROCEDURE GET_PHOTOID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(PHOTO_GEN, :STEP);
END^

SET TERM ; ^

/* ------------------------------------------------------------------------------------------
   Events calendar: the department's shared agenda, one row per event. The month view reads
   the days it shows by CALENDARDATE.
   ------------------------------------------------------------------------------------------ */

CREATE TABLE CALENDAR (
    CALENDARID       INTEGER NOT NULL,
    CALENDARDATE     DATE,
    CATEGORY         VARCHAR(15),
    CALTIME          VARCHAR(15),
    DESCRIPTION      VARCHAR(128),
    FULL_DESCRIPTION BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_CALENDAR PRIMARY KEY (CALENDARID)
);

CREATE INDEX IX_CALENDAR_DATE ON CALENDAR (CALENDARDATE);

CREATE GENERATOR CALENDAR_GEN;

SET TERM ^ ;

CREATE PROCEDURE GET_CALENDARID (STEP INTEGER) RETURNS (ID INTEGER) AS
BEGIN
    ID = GEN_ID(CALENDAR_GEN, :STEP);
END^

SET TERM ; ^

/* A module held by an account; ACCESS is kept for the module rows' layout and always 0. */
ALTER TABLE OVMODULES ADD ACCESS INTEGER DEFAULT 0;

SET TERM ^ ;

/* Adds an item to the catalogue of an existing module, and gives it to every account that
   holds the module: enabled when DEFAULT_ITEMACCESS is 1, else disabled. SUCCESS 1 when the
   item was added; 0 when the module does not exist or already has the item. */
CREATE PROCEDURE ADD_MODULE_ITEM (MODULEID INTEGER, ITEMID INTEGER, DESCRIPTION VARCHAR(50),
    DEFAULT_ITEMACCESS INTEGER) RETURNS (SUCCESS INTEGER) AS
BEGIN
    SUCCESS = 0;
    IF (NOT EXISTS (SELECT 1 FROM MODULETABLE M WHERE M.MODULEID = :MODULEID)) THEN
        EXIT;
    IF (EXISTS (SELECT 1 FROM ITEMTABLE I WHERE I.MODULEID = :MODULEID AND I.ITEMID = :ITEMID)) THEN
        EXIT;
    INSERT INTO ITEMTABLE (MODULEID, ITEMID, DESCRIPTION) VALUES (:MODULEID, :ITEMID, :DESCRIPTION);
    INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS)
        SELECT M.USERID, :MODULEID, :ITEMID, IIF(:DEFAULT_ITEMACCESS = 1, 1, 3)
        FROM OVMODULES M
        WHERE M.MODULEID = :MODULEID
          AND NOT EXISTS (SELECT 1 FROM OVITEMS O WHERE O.USERID = M.USERID
                          AND O.MODULEID = :MODULEID AND O.ITEMID = :ITEMID);
    SUCCESS = 1;
END^

SET TERM ; ^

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
