// The structure fire module's audit texts as the users read them, written out here on their
// own so that a test notices a changed word or blank in the rule table.
#pragma once

#include <QString>

namespace fire::test::texts {

// Gives the tests the expected messages for structure fires as inline constants, one shared object
// for all sources that include them. They need no argument, since the incident types they mention
// are written into the text. S1 and S2 speak of the module as a whole and say "The Structure Fire
// Module"; the texts from S3 on speak of fields and begin with "Critical : Structure Form - ".
inline const QString S1 = QStringLiteral("Critical : The Structure Fire Module is always "
                                         "required for Incident Types: 111-112 and 120-123.");
inline const QString S2 = QStringLiteral(
    "Critical : The Structure Fire Module is NOT allowed for Incident Types 130 and greater.");
inline const QString S3 =
    QStringLiteral("Critical : Structure Form - 'Fire Spread' must be '1 - Confined to object of "
                   "origin' if Fire Form Confined to Fire is checked.");
inline const QString S4 =
    QStringLiteral("Critical : Structure Form - 'Structure Type' is a required field.");
inline const QString S5 = QStringLiteral(
    "Critical : Structure Form - If Incident Type = 112 then Structure type cannot be a 1 or 2.");
inline const QString S6 =
    QStringLiteral("Critical : Structure Form - 'Building Status' is a required field.");
// Two sentences in one message: the second explains that either height above or height below grade
// satisfies the first.
inline const QString S7 =
    QStringLiteral("Critical : Structure Form - 'Building Height' is a required field. 'Above "
                   "Grade' or 'Below Grade' must be greater than zero.");
inline const QString S8 =
    QStringLiteral("Critical : Structure Form - 'Fire Origin' is a required field.");
inline const QString S9 =
    QStringLiteral("Critical : Structure Form - 'Fire Spread' is a required field.");
inline const QString S10 =
    QStringLiteral("Critical : Structure Form - 'Detector Presence' is a required field.");
inline const QString S11 =
    QStringLiteral("Critical : Structure Form - 'Presence of AES' is a required field.");
inline const QString S12 =
    QStringLiteral("Critical : Structure Form - Either Total Square Footage OR Building Length "
                   "and Building Width are required.");
// Two blanks stand before "J3", and the range is written "(1, 2, 3)"; both are compared as they
// are.
inline const QString S13 =
    QStringLiteral("Critical : Structure Form - if Fire Spread = (1, 2, 3) then  J3 - Damaged "
                   "floors cannot exceed 1.");
inline const QString S14 =
    QStringLiteral("Critical : Structure Form - if Fire Spread = (5) then Number of Buildings "
                   "must be greater than 1.");
// By this wording a building height of 2 allows up to 3 total floors, and 4 would be too many.
inline const QString S15 = QStringLiteral(
    "Critical : Structure Form - Total Floors cannot exceed the Building Height + 1.");
// There is no blank between "K1" or "K2" and the bracket that follows. The text is joined from
// three pieces, and the first two end in the blank that separates the words.
inline const QString S16 =
    QStringLiteral("Critical : Structure Form - if Fire Spread Flag is Checked then K1(Item "
                   "Contributing most to flame spread) and K2(Type of material contributing "
                   "most to flame spread) should be blank.");
// The limit is strict: by this wording code 69 still requires the material and 70 does not, while
// 00 is named separately.
inline const QString S17 =
    QStringLiteral("Critical : Structure Form - Type of Material Contributing to Flame Spread is "
                   "required only if Item Contributing Code is 00 or < 70.");

} // namespace fire::test::texts
