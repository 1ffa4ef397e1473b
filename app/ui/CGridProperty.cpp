/*
 * Builds a grid row with the name in column 0 and the value, repeated as its tooltip, in column 1;
 * group names are bold.
 */
#include "CGridProperty.h"

CGridProperty::CGridProperty(Kind kind, const QString& name, const QString& value, const QString& description)
    : QTreeWidgetItem(ItemType), kind_(kind), description_(description)
{
    setText(0, name);
    setText(1, value);
    setToolTip(1, value);
    if (kind == Kind::Group) {
        QFont bold = font(0);
        bold.setBold(true);
        setFont(0, bold);
    }
}
