#pragma once
// Fills the defect list from the store through the filter bar, or only
// counts again what the store gives (the rows stay). A query that fails
// while the defect file exists is reported instead of showing an empty list,
// and the rows the store skipped as unreadable are told once per refill.
// User-interface thread.

#include <functional>

class CFaultCounter;
class CFaultFilterBar;
class CFaultListModel;
class CFaultStore;
class CGlobalObject;
class QWidget;

class CFaultListFiller
{
public:
    // The counts changed while the rows did not.
    using CountsChanged = std::function<void()>;

    CFaultListFiller(CGlobalObject& global, CFaultFilterBar& filterBar, CFaultListModel& model,
                     CFaultCounter& counter, QWidget* promptParent, CountsChanged countsChanged);

    void Refill();
    void Recount();

private:
    enum class Mode { Recount, Refill };

    void refillOrRecount(Mode mode);
    bool faultFileExpected() const;
    CFaultStore* store() const;

    CGlobalObject& global_;
    CFaultFilterBar& filterBar_;
    CFaultListModel& model_;
    CFaultCounter& counter_;
    QWidget* promptParent_;
    CountsChanged countsChanged_;
};
