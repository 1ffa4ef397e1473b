#pragma once
// The modeless search by kilometre ("里程查询"): lists the image numbers the
// open task recorded at a kilometre and metre, and selecting one posts
// message 1034 to the main window, which goes to that image; the window stays
// open. Created hidden with the main window; the last search survives hiding.
// User-interface thread.

#include "CBaseDialog.h"

class CGlobalObject;
class QLineEdit;
class QListWidget;

class CImageSearch_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    // Item data of the entry that says nothing was found.
    static constexpr int NothingFound = -1;

    // The image numbers go to `frame` (the parent), when there is one.
    CImageSearch_Dlg(CGlobalObject& global, QWidget* frame = nullptr);

    // "查询": the list filled anew from the two edits.
    void Search();

private:
    QLineEdit* createNumberEdit(const QString& name);
    void goToSelectedImage();

    CGlobalObject& global_;
    QLineEdit* kilometre_ = nullptr;
    QLineEdit* metre_ = nullptr;
    QListWidget* results_ = nullptr;
};
