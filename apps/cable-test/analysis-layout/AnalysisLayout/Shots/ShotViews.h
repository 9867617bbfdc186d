#pragma once

#include <QBoxLayout>
#include <QFont>
#include <QLabel>

// The identifiers of the shot views, the attributes they share in the analysis GUI context and
// the heading of their forms.
namespace LayoutElements::Analysis::ShotViews {

inline constexpr char DacShotList[] = "DacShotList";
inline constexpr char DacShotResultsWidget[] = "DacShotResultsWidget";

inline constexpr char SelectedShotAttribute[] = "selected_dac_shot_uuid";
inline constexpr char CableCoreNameAttribute[] = "cable_core_name";

// The item data role that carries a shot row's uuid.
inline constexpr int ShotUuidRole = 257;

// A bold 10 pt label of the object name added to the layout of the form.
inline QLabel *AddHeading(QWidget *form, QBoxLayout *layout, const QString &objectName)
{
    auto *heading = new QLabel(form);
    heading->setObjectName(objectName);
    QFont font;
    font.setPointSize(10);
    font.setWeight(75);
    heading->setFont(font);
    layout->addWidget(heading);
    return heading;
}

} // namespace LayoutElements::Analysis::ShotViews
