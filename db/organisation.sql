/* Departments and their companies or stations. FD and COMPANY are read-only views over
   them, so the login, the pickers and the department window list the same departments. */

CREATE TABLE FDID (
    FDID             VARCHAR(5) NOT NULL,
    STATE            VARCHAR(2),
    NAME             VARCHAR(30),
    STREETNO         VARCHAR(8),
    STREETPREFIX     VARCHAR(2),
    STREETNAME       VARCHAR(30),
    STREETTYPE       VARCHAR(4),
    STREETSUFFIX     VARCHAR(2),
    CITY             VARCHAR(20),
    ZIP              VARCHAR(9),
    PHONE            VARCHAR(10),
    FAX              VARCHAR(10),
    EMAIL            VARCHAR(45),
    COUNTY           VARCHAR(4),
    NOSTATIONS       INTEGER,
    PAID             INTEGER,
    VOLUNTEERS       INTEGER,
    VOLUNTEERSPDCALL INTEGER,
    CONSTRAINT PK_FDID PRIMARY KEY (FDID)
);

/* A department's stations go with it. DISTRICT (0 = none) belongs to the districts. */
CREATE TABLE STATION (
    COMPANYID        VARCHAR(10) NOT NULL,
    FDID             VARCHAR(5) NOT NULL,
    NAME             VARCHAR(30),
    STREETNO         VARCHAR(8),
    STREETPREFIX     VARCHAR(2),
    STREETNAME       VARCHAR(30),
    STREETTYPE       VARCHAR(4),
    STREETSUFFIX     VARCHAR(2),
    CITY             VARCHAR(20),
    ZIP              VARCHAR(9),
    PHONE            VARCHAR(10),
    FAX              VARCHAR(10),
    EMAIL            VARCHAR(45),
    COUNTY           VARCHAR(4),
    PAID             INTEGER,
    VOLUNTEERS       INTEGER,
    VOLUNTEERSPDCALL INTEGER,
    DISTRICT         INTEGER DEFAULT 0,
    CONSTRAINT PK_STATION PRIMARY KEY (FDID, COMPANYID),
    CONSTRAINT FK_STATION_FDID FOREIGN KEY (FDID) REFERENCES FDID (FDID)
        ON DELETE CASCADE ON UPDATE CASCADE
);

/* DISTINCT keeps both views read-only: departments and stations are written in their
   tables only. */
CREATE VIEW FD (FDID, NAME) AS
SELECT DISTINCT FDID, NAME FROM FDID;

CREATE VIEW COMPANY (COMPANYID, FDID, NAME) AS
SELECT DISTINCT COMPANYID, FDID, NAME FROM STATION;
