#pragma once
// The texts the defect overlay shows: the channel and defect tooltips and
// the measurement. Pure; any thread; cheap.

#include "ControlRecords.h"
#include "LumetraImageApi.h"

#include <QString>

class IDataReaderInterface;

// What a channel header's tooltip tells: the track's name and frame width,
// and from its reader the frame count, rail side, line, direction and
// channel id.
LUMETRAIMAGE_API QString ChannelInfoText(const QString& trackName, int frameWidth, IDataReaderInterface& reader);

// "无效", "有效", "待定" for the states 0, 1, 2; empty for any other value.
LUMETRAIMAGE_API QString FaultStateName(int faultState);

// What a defect's tooltip tells: every field the operator may check.
LUMETRAIMAGE_API QString FaultInfoText(const _FAULT_& fault, const QString& standardName);

// The measurement shown top right: the end point and the distance.
LUMETRAIMAGE_API QString MeasurementText(int x2, int y2, double millimetres);
