#pragma once
// The colours of the statistics slices: states in the colours the operator
// knows from the rest of the program (low material red), groups from one
// palette in size order, the rest in grey.
#include <QColor>
#include <QString>

#include "ui/views/realtime_statistics/fleet_statistics.h"

namespace quarnel::ui {

QColor SliceColour(FleetTopic topic, const QString& label, int index);

// Black or white, whichever reads better on the colour.
QColor TextColourOn(const QColor& fill);

}  // namespace quarnel::ui
