#pragma once

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

#include <QString>

namespace Data {

// Turns the preferences element's value (a SettingsData, or a pointer to one) into the
// data-stream bytes of its table and back. Keeps no state: the data repository calls it from
// any of its threads.
class SettingsDataParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
public:
    ~SettingsDataParser() override;

    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override;
    // A new value holding a SettingsDataConstPtr; an empty table for damaged bytes.
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override;
};

// The category detail of the preferences element: the program's name and "_gui_settings".
QString SettingsDataCategoryDetail();
// Registers the parser with the data repository once per process; nothing without repository.
void RegisterSettingsDataParser();

} // namespace Data
