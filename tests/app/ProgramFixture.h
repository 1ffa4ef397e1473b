#pragma once
// The program started in a temporary program directory with the base
// database, and stored tasks over simulated runs, so the main window can be
// driven as the user drives it: by posted messages, ribbon commands and keys.

#include "CGlobalObject.h"
#include "CLumetraApp.h"
#include "CMainFrame.h"
#include "CPromptRecorder.h"
#include "ModalDialogSeam.h"
#include "SimulatedRun.h"
#include "TempProgramDir.h"

#include <gtest/gtest.h>
#include <memory>

class ProgramTest : public ::testing::Test
{
protected:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    void SetUp() override;
    void TearDown() override;

    // Writes a tiny simulated run of `channels` channels and stores it as a
    // task named `name` with its defect file; answers the TaskID.
    int StoreSimulatedTask(const QString& name, int channels, const QStringList& extraArguments = {});
    // Stores a task whose files are the given paths (missing ones too).
    int StoreTask(Task task);
    // Posts the task list's open request and lets the window handle it and
    // the messages that follow.
    void Open(int taskId);
    void Post(int message, qintptr wParam = 0, qintptr lParam = 0);
    static void Pump();
    // An answer for the type manager: adds a type ("设备" when `device`) with
    // "增加" and closes the manager.
    static ModalDialogHandler AddingType(int standardId, const QString& name, bool device);

    ILumetraDBInterface& Store() { return *global->GetDBInterface(); }
    int TrackCount() const;
    QStringList ChannelBoxTexts() const;

    std::vector<std::unique_ptr<SimulatedRun>> runs;   // before dir: they set the program directory too
    TempProgramDir dir;
    CPromptRecorder prompts{1};
    std::unique_ptr<CGlobalObject> global;
    std::unique_ptr<CLumetraApp> app;
    CMainFrame* frame = nullptr;
};
