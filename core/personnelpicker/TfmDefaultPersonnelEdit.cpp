/*
 * Hands the parent to TfmDefaultEdit and adds nothing else.
 */
#include "core/personnelpicker/TfmDefaultPersonnelEdit.h"

namespace fire {

TfmDefaultPersonnelEdit::TfmDefaultPersonnelEdit(QWidget* parent) : TfmDefaultEdit(parent) {}

} // namespace fire
