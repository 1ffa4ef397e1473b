#pragma once
// One row of a CPropertyGrid: a group, a plain value, or a file whose value
// is set only through the browse button. Owned by the grid's tree.

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

struct FileDialogChoice
{
    QString title;             // the file dialog's caption
    QString filter;            // the design's form, "(大文件)(*.bimf)|*.bimf||"
    QString defaultExtension;  // "*.BIMF"
};

class CGridProperty : public QTreeWidgetItem
{
public:
    enum class Kind { Group, Value, File };
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;

    CGridProperty(Kind kind, const QString& name, const QString& value, const QString& description);

    Kind PropertyKind() const { return kind_; }
    bool IsGroup() const { return kind_ == Kind::Group; }
    QString Name() const { return text(0); }
    QString Value() const { return text(1); }
    QString Description() const { return description_; }
    // Read-only rows show their value but cannot be edited; file rows cannot
    // be typed into, only browsed.
    bool IsReadOnly() const { return readOnly_; }
    bool IsTypable() const { return kind_ == Kind::Value && !readOnly_; }
    const FileDialogChoice& FileDialog() const { return fileDialog_; }
    // Whatever the owner wants to find again (a channel definition, a key).
    QVariant Data() const { return data_; }
    void SetData(const QVariant& data) { data_ = data; }

private:
    friend class CPropertyGrid;

    Kind kind_;
    QString description_;
    bool readOnly_ = false;
    FileDialogChoice fileDialog_;
    QVariant data_;
};
