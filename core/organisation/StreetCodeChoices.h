#pragma once

class QComboBox;

namespace fire {

class DataSource;
class TdmDepartments;

// The street prefix and street type choices of an address, as codes with their description.
class StreetCodeChoices {
public:
    static void bind(QComboBox* prefix, QComboBox* type, DataSource* source, TdmDepartments& dm);
};

} // namespace fire
