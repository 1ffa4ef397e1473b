#pragma once
// The problem list of the two checks ("错误的帧:", "断开的帧:"): each found
// problem's line inserted at the top, so the newest stands first, and the
// export ("导出") of the lines, oldest first, into a text file the operator
// chooses. User-interface thread.

#include <QListWidget>
#include <QStringList>

class CProblemList : public QListWidget
{
    Q_OBJECT
public:
    explicit CProblemList(QWidget* parent = nullptr);

    void AddNewest(const QString& line);
    QStringList LinesNewestFirst() const;

    // Asks for the file (proposing `fileName`), writes it and tells how that went.
    void Export(const QString& fileName);

    // The design's list scrolls sideways over at least this many pixels.
    static constexpr int HorizontalExtent = 1000;
};
