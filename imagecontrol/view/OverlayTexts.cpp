/*
 * Formats the overlay's tooltip and measurement strings. Each template is filled by a single
 * multi-argument arg() call, so "%1" inside a name or a reader's text stays literal.
 * ChannelInfoText queries the reader afresh on every call.
 */
#include "OverlayTexts.h"

#include "IDataReaderInterface.h"

// Every value goes in with one arg() call: a name holding "%1" must not take
// the place of the values after it.

QString ChannelInfoText(const QString& trackName, int frameWidth, IDataReaderInterface& reader)
{
    return QStringLiteral("轨道: %1\n图片数目: %2\n水平像素: %3\n轨道字符: '%4'\n线路名称: %5\n线路代码: %6\n"
                          "行车方向: %7\n文件  ID: %8")
        .arg(trackName, QString::number(reader.GetFrameCount()), QString::number(frameWidth), reader.GetRailSide(),
             reader.GetLineName(), reader.GetLineCode(), reader.GetCarDirectionText(),
             QString::number(reader.GetChannelId()));
}

// States other than the three named constants give an empty name, which leaves FaultInfoText's
// state line blank.
QString FaultStateName(int faultState)
{
    switch (faultState) {
    case FaultStateInvalid: return QStringLiteral("无效");
    case FaultStateValid: return QStringLiteral("有效");
    case FaultStatePending: return QStringLiteral("待定");
    default: return {};
    }
}

QString FaultInfoText(const _FAULT_& fault, const QString& standardName)
{
    // All ten values go through the one call; "%10" takes the tenth argument, FaultCy.
    return QStringLiteral("ID: %1\n状态: %2\n类型: %3\n图像编号: %4\n公里: %5\n米: %6\n左: %7\n顶: %8\n宽: %9\n高: %10\n")
        .arg(QString::number(fault.FaultID), FaultStateName(fault.FaultState), standardName,
             QString::number(fault.FaultImage), QString::number(fault.FaultKM), QString::number(fault.FaultM),
             QString::number(fault.FaultX), QString::number(fault.FaultY), QString::number(fault.FaultCx),
             QString::number(fault.FaultCy));
}

QString MeasurementText(int x2, int y2, double millimetres)
{
    // Chained arg() is used here because every value is a number. The distance is printed with one
    // decimal: 25.04 shows as "25.0".
    return QStringLiteral(" x=%1 y=%2 距离=%3毫米").arg(x2).arg(y2).arg(millimetres, 0, 'f', 1);
}
