#pragma once
// lumetra-view's main window: the image control's window as the central
// widget, a status line with the image, its scrolled rows and the zoom (as
// the control reports them), the control's modes and the last defect event,
// and the viewer's keys for what the control leaves to its host: Up/Down and
// Left/Right scroll while held, Space pages automatically, PageUp/PageDown
// move a screen, Home/End go to the ends, +/- zoom, M, R and L switch mark
// mode, ruler mode and the read-only lock. The wheel works through the
// control itself. Defects the operator adds, changes or deletes go to a
// FaultKeeper: into the defect file of the options, or memory without one.
//
// The loader lends the tracks their readers and must outlive the window.
// Threads: the user-interface thread. Errors: Start answers false with a
// line of text when the control's window cannot be made or the defect file
// cannot be opened for storing.

#include "BaseDataRecords.h"
#include "FaultKeeper.h"
#include "IImageNotifyInterface.h"
#include "ViewOptions.h"
#include "ViewerControl.h"

#include <QMainWindow>
#include <vector>

class ChannelTrackLoader;
class QLabel;

class ViewerWindow : public QMainWindow, public IImageNotifyInterface
{
    Q_OBJECT

public:
    ViewerWindow(const ViewOptions& options, const ChannelTrackLoader& loader, QWidget* parent = nullptr);
    ~ViewerWindow() override;

    // The entries of the control's defect type menu; before Start.
    void SetFaultTypes(std::vector<_FAULTY_STANDER_STRUCT_> types) { faultTypes_ = std::move(types); }
    bool Start(QString* error);
    const ViewerControl& Control() const { return control_; }
    QString StatusText() const;

    // IImageNotifyInterface
    void OnCurrentImageChanged(unsigned image, int offsetRows) override;
    void OnZoomChanged(double zoom) override;
    int OnFaultAdded(_FAULT_* fault) override;
    void OnFaultModified(_FAULT_ fault) override;
    void OnFaultDeleted(int faultId) override;
    void OnFaultSelected(int trackId, int faultId) override;
    void OnSaveFaultImage(int faultId, int mode) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(int key);
    void GoToImage(int image);
    void ToggleMarkMode();
    void ToggleRulerMode();
    void ToggleReadOnly();
    QString ModeText() const;
    void ShowStatus();

    const ViewOptions& options_;
    const ChannelTrackLoader& loader_;
    ViewerControl control_;
    FaultKeeper keeper_;
    std::vector<_FAULTY_STANDER_STRUCT_> faultTypes_;
    QLabel* status_ = nullptr;
    unsigned image_ = 1;
    int offsetRows_ = 0;
    double zoom_ = 0.0;
};
