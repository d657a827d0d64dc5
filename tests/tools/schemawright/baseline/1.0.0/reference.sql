/* Reference lists supplied from outside the department's records, read only here: the
   federal agencies a wildland fire's land may belong to, and the chemicals a HazMat release
   or an occupancy names. They start empty until a list is loaded. */

CREATE TABLE WILDLANDFEDERALAGENCYCODES (
    ID          INTEGER NOT NULL,
    CODE        VARCHAR(10) NOT NULL,
    DESCRIPTION VARCHAR(100),
    CONSTRAINT PK_WILDLANDFEDERALAGENCYCODES PRIMARY KEY (ID),
    CONSTRAINT UQ_WILDLANDFEDERALAGENCYCODES UNIQUE (CODE)
);

CREATE TABLE CHEMICALS1 (
    CHEMICALID   VARCHAR(8) NOT NULL,
    CHEMICALNAME VARCHAR(46),
    UNNO         DOUBLE PRECISION,
    CASNO        VARCHAR(10),
    CONSTRAINT PK_CHEMICALS1 PRIMARY KEY (CHEMICALID)
);
CREATE INDEX IX_CHEMICALS1_NAME ON CHEMICALS1 (CHEMICALNAME);
