#pragma once
// The rules of the defect type manager without its window: which new type
// may be added, which listed type may be deleted, and the texts the operator
// is shown. Any thread; pure functions over the listed types.

#include "BaseDataRecords.h"

#include <QString>
#include <vector>

class CFaultTypeRules
{
public:
    static constexpr int NoClass = -1;
    static constexpr int FaultClass = 0;
    static constexpr int DeviceClass = 1;
    static constexpr int MinimumID = 1;
    static constexpr int MaximumID = 32767;
    // Device types take the IDs above this one.
    static constexpr int LastFaultOnlyID = 1000;

    // The refusal of a new type (ID, name, chosen class or NoClass) against
    // the listed types, checked in the dialog's order; empty when it may be added.
    static QString RefusalForNewType(int id, const QString& name, int chosenClass,
                                     const std::vector<_FAULTY_STANDER_STRUCT_>& listed);
    // The refusal of deleting the selected type (null: none selected); empty
    // when it may be deleted.
    static QString RefusalForDeletion(const _FAULTY_STANDER_STRUCT_* selected);

    // The record the store is asked to add: built-in and detail flags 0, so
    // every type added here can be deleted again.
    static _FAULTY_STANDER_STRUCT_ NewType(int id, const QString& name, int chosenClass);

    static QString DeleteQuestion(const _FAULTY_STANDER_STRUCT_& type);
    static QString AddResultText(int storeResult, const QString& lastError);
    static QString DeleteResultText(int storeResult, const QString& lastError);
    // "故障" for class 0, "设备" for any other.
    static QString ClassText(int standardClass);
};
