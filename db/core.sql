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
