/*
 * Checks a new defect type or a deletion against fixed rules and answers a refusal text, an empty
 * string meaning allowed. The other functions build the new record and the question and result
 * texts. Nothing here touches a store: callers pass the listed types and the store's result.
 */
#include "CFaultTypeRules.h"

namespace {

bool idTaken(int id, const std::vector<_FAULTY_STANDER_STRUCT_>& listed)
{
    for (const auto& type : listed)
        if (type.StandardID == id)
            return true;
    return false;
}

bool nameTaken(const QString& name, const std::vector<_FAULTY_STANDER_STRUCT_>& listed)
{
    // Names clash regardless of letter case, while ids must match exactly.
    for (const auto& type : listed)
        if (type.StandardName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString CFaultTypeRules::RefusalForNewType(int id, const QString& name, int chosenClass,
                                           const std::vector<_FAULTY_STANDER_STRUCT_>& listed)
{
    // The checks run in a fixed order and the first failure wins, so an out-of-range id is
    // reported even when the name is also empty.
    if (id < MinimumID || id > MaximumID)
        return QStringLiteral("缺陷 ID 输入不合法 \r\n必须在 (1-32767之间)");
    // A device-class type must have an id above LastFaultOnlyID; ids up to it are refused for that
    // class.
    if (chosenClass == DeviceClass && id <= LastFaultOnlyID)
        return QStringLiteral("缺陷ID不能小于等于1000");
    if (name.isEmpty())
        return QStringLiteral("缺陷名称不能为空");
    if (chosenClass != FaultClass && chosenClass != DeviceClass)
        return QStringLiteral("请选择缺陷类型");
    const bool sameId = idTaken(id, listed);
    const bool sameName = nameTaken(name, listed);
    // When both id and name clash, one combined text is answered instead of the id-only one.
    if (sameId && sameName)
        return QStringLiteral("添加的缺陷ID和名称已经存在，不允许重复添加");
    if (sameId)
        return QStringLiteral("添加的缺陷ID已经存在，不允许重复添加");
    if (sameName)
        return QStringLiteral("添加的缺陷名称已经存在，不允许重复添加");
    return {};
}

QString CFaultTypeRules::RefusalForDeletion(const _FAULTY_STANDER_STRUCT_* selected)
{
    if (selected == nullptr)
        return QStringLiteral("请选择要删除的缺陷!");
    // Only a StandardSystem of exactly 1 protects a type; any other value may be deleted.
    if (selected->StandardSystem == 1)
        return QStringLiteral("系统内置缺陷不允许删除");
    return {};
}

_FAULTY_STANDER_STRUCT_ CFaultTypeRules::NewType(int id, const QString& name, int chosenClass)
{
    _FAULTY_STANDER_STRUCT_ type;
    type.StandardID = id;
    type.StandardName = name;
    type.StandardClass = chosenClass;
    type.StandardDetail = 0;
    // New types always start as non-system, so RefusalForDeletion lets them be deleted later.
    type.StandardSystem = 0;
    return type;
}

QString CFaultTypeRules::DeleteQuestion(const _FAULTY_STANDER_STRUCT_& type)
{
    return QStringLiteral("是否要删除:\r\n    ID:%1    名称:%2\r\n的缺陷信息?").arg(type.StandardID).arg(type.StandardName);
}

QString CFaultTypeRules::AddResultText(int storeResult, const QString& lastError)
{
    // Only a store result of exactly 1 counts as success; any other value gets the error text with
    // lastError appended.
    return storeResult == 1 ? QStringLiteral("添加缺陷成功!") : QStringLiteral("添加缺陷发生错误!\r\n   %1").arg(lastError);
}

QString CFaultTypeRules::DeleteResultText(int storeResult, const QString& lastError)
{
    return storeResult == 1 ? QStringLiteral("删除缺陷成功!") : QStringLiteral("删除缺陷发生错误!\r\n   %1").arg(lastError);
}

QString CFaultTypeRules::ClassText(int standardClass)
{
    // Any class other than FaultClass, invalid values included, gets the second text.
    return standardClass == FaultClass ? QStringLiteral("故障") : QStringLiteral("设备");
}
