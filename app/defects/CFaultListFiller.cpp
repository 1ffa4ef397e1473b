#include "CFaultListFiller.h"

#include "CFaultCounter.h"
#include "CFaultFilterBar.h"
#include "CFaultListModel.h"
#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "FaultListRules.h"
#include "ShowPrompt.h"

#include <QFileInfo>
#include <unordered_set>

CFaultListFiller::CFaultListFiller(CGlobalObject& global, CFaultFilterBar& filterBar, CFaultListModel& model,
                                   CFaultCounter& counter, QWidget* promptParent, CountsChanged countsChanged)
    : global_(global),
      filterBar_(filterBar),
      model_(model),
      counter_(counter),
      promptParent_(promptParent),
      countsChanged_(std::move(countsChanged))
{
}

CFaultStore* CFaultListFiller::store() const { return global_.GetFaultStore(); }

// A query answering 0 only means "nothing listed" when there is no defect
// file to read; the missing file was reported when the task was opened.
bool CFaultListFiller::faultFileExpected() const
{
    CFaultStore* faults = store();
    return faults && QFileInfo(faults->FaultFilePath()).isFile();
}

void CFaultListFiller::Refill()
{
    model_.Clear();
    refillOrRecount(Mode::Refill);
}

void CFaultListFiller::Recount() { refillOrRecount(Mode::Recount); }

void CFaultListFiller::refillOrRecount(Mode mode)
{
    std::vector<_FAULT_> queried;
    int unreadable = 0;
    const int read = store() ? store()->QueryFaults(filterBar_.ChannelFilter(), filterBar_.StateFilter(),
                                                    filterBar_.TypeFilter(), queried, &unreadable)
                             : 0;
    std::vector<_FAULT_> listed = FaultListRules::FilterAndCount(queried, filterBar_.Range(), counter_);
    if (mode == Mode::Recount) {
        countsChanged_();
        return;
    }
    std::unordered_set<int> typesSeen;
    for (const _FAULT_& fault : listed)
        if (typesSeen.insert(fault.FaultStandardID).second)
            filterBar_.AddTypeEntry(fault.FaultStandardID, model_.TypeName(fault.FaultStandardID));
    // The design selects row 0 only when the list already has rows, but its
    // rows arrive as posted messages after that check, so no row is ever
    // selected there and the picture stays where it is: the same here.
    model_.SetFaults(std::move(listed));
    countsChanged_();
    if (!read && faultFileExpected())
        ShowPrompt(promptParent_,
                   QStringLiteral("读取缺陷数据失败, 缺陷列表无法显示!\r\n缺陷文件: %1").arg(store()->FaultFilePath()));
    else if (unreadable > 0)
        ShowPrompt(promptParent_,
                   QStringLiteral("缺陷文件中有 %1 条缺陷记录无法读取(数值为空或不是整数), 未在列表中显示!")
                       .arg(unreadable));
}
