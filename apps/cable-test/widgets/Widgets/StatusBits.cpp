/*
 * Keeps the names and captions of the status bits in one table, from which Names derives the bit
 * order and Caption looks up the text. The position of a row is its bit number, so inserting or
 * moving a row renumbers the bits after it.
 */
#include "StatusBits.h"

namespace Widgets::StatusBits {

namespace {

// Both pointers refer to string literals, which live as long as the program; a null caption marks
// a bit without one.
struct StatusBitRow
{
    const char *name;
    const char *caption;
};

// Bit order; "reserved" has no caption.
constexpr StatusBitRow cStatusBitRows[] = {{"idle", "Idle"},
                                           {"charging", "Charging"},
                                           {"triggering", "Triggering"},
                                           {"done", "Measurement finished"},
                                           {"ground", "Ground"},
                                           {"hv_on", "HV On"},
                                           {"hv_ready", "HV ready"},
                                           {"key_switch", "Key Switch closed"},
                                           {"emergency_break", "Emergency Break"},
                                           {"manual_trigger_pressed", "Manual trigger"},
                                           {"start_button_pressed", "Start Button Pressed"},
                                           {"watch_dog", "Watch Dog"},
                                           {"error", "Error"},
                                           {"shut_down", "Shut Down pending"},
                                           {"invalid_config_detected", "Invalid Configuration"},
                                           {"reserved", nullptr}};

} // namespace

const QStringList &Names()
{
    // Built on the first call and then shared, so the returned reference stays valid. Index 0 is
    // "idle" and index 4 is "ground".
    static const QStringList names = [] {
        QStringList list;
        for (const StatusBitRow &row : cStatusBitRows)
            list << QLatin1String(row.name);
        return list;
    }();
    return names;
}

QString Caption(const QString &name)
{
    // "hv_on" gives "HV On". "reserved" matches its row but has a null caption, so the loop runs
    // out and the name is returned, as for an unknown name.
    for (const StatusBitRow &row : cStatusBitRows) {
        if (name == QLatin1String(row.name) && row.caption)
            return QLatin1String(row.caption);
    }
    return name;
}

QStringList StatusBitsPathElements()
{
    return {QStringLiteral("device_status"), QStringLiteral("status_bits")};
}

} // namespace Widgets::StatusBits
