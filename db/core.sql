/* Application core: version, and (as the core grows) security, preferences, codes,
   lookups and department organisation. */

CREATE TABLE VERSION (
    APP        VARCHAR(30) NOT NULL,
    VERSION_NO VARCHAR(20),
    CONSTRAINT PK_VERSION PRIMARY KEY (APP)
);
