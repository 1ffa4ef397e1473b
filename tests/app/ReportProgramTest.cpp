// The two report commands in the running program, and lumetra-admin report
// on the same kind of stored task: options dialog, messages, pictures,
// previews one after the other, and PDF files read back with a PDF reader.

#include "CCommonDialogRecorder.h"
#include "CDialog_TrackOption.h"
#include "CFaultFilterBar.h"
#include "CFaultStore.h"
#include "CModalDialogRecorder.h"
#include "CReportCommands.h"
#include "CReportFields.h"
#include "CRibbonBar.h"
#include "CTabDialog_FaultInfo.h"
#include "CTaskManageWnd.h"
#include "FaultFileLocation.h"
#include "IImageNotifyInterface.h"
#include "MainRibbonLayout.h"
#include "ProgramFixture.h"
#include "ToolProcess.h"
#include "VCReportExport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace RibbonIds;

namespace
{
// Where the program's report pictures are written: TRACK<index>.jpg under HTMLTemple/Track_Images
// of the program directory, index counted from 0.
QString Picture(const QString& programDir, int index)
{
    return QDir(programDir).filePath(QStringLiteral("HTMLTemple/Track_Images/TRACK%1.jpg").arg(index));
}

// Fills the options dialog and presses OK.
ModalDialogHandler Options(const QString& inspector, const QString& reviewer, const QString& most = {})
{
    // Captures by value because the handler runs after Options has returned; the answer is the
    // result the OK click left on the dialog.
    return [=](QDialog& dialog) {
        auto type = [&dialog](const char* name, const QString& text) {
            auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
            EXPECT_NE(edit, nullptr) << name;
            if (edit)
                edit->setText(text);
        };
        type("edit1135", inspector);
        type("edit1136", reviewer);
        // An empty `most` leaves the dialog's own value in that field.
        if (!most.isEmpty())
            type("edit1134", most);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
        return dialog.result();
    };
}

// The preview's own "save as PDF", when the report library's preview has one.
QAction* SavePdfAction(QDialog& preview)
{
    // The first action whose text mentions PDF, or null when the preview has none.
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text().contains(QStringLiteral("PDF")))
            return action;
    return nullptr;
}

// Whether a report's wait dialog is still up.
bool WaitDialogShown()
{
    // Looks among all top-level widgets for a visible one named ReportWaitDialog.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("ReportWaitDialog") && window->isVisible())
            return true;
    return false;
}

// The text of every page, and the page count.
QString PdfText(const QString& path, int* pages)
{
    QPdfDocument document;
    // On a failed load it answers empty text and leaves *pages as the caller set it, so a caller
    // starting at 0 sees no pages.
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    *pages = document.pageCount();
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + u'\n';
    return text;
}

class ReportInProgram : public ProgramTest
{
protected:
    // Adds `added` valid defects to the open two-channel task, alternating channels: defect 0 on
    // the first file at image 2, defect 1 on the second at image 3, and so on, each with state 1.
    void OpenTaskWithValidDefects(int added)
    {
        dir.copyReportTemplates();
        Open(StoreSimulatedTask(QStringLiteral("巡检一"), 2));
        Pump();
        const auto& files = global->GetCurrentTask()->files;
        for (int i = 0; i < added; ++i) {
            _FAULT_ marked{};
            marked.FaultChannelID = files[size_t(i % 2)].ChannelID;
            marked.TrackID = files[size_t(i % 2)].TrackID;
            marked.FaultImage = 2 + i;
            marked.FaultX = 5;
            marked.FaultY = 5;
            marked.FaultCx = 30;
            marked.FaultCy = 20;
            marked.FaultState = 1;
            ASSERT_EQ(frame->Notifications()->OnFaultAdded(&marked), 1);
        }
        Pump();
    }

    std::vector<_FAULT_> Listed() const
    {
        std::vector<_FAULT_> listed;
        // What the task pane lists under its current filter, which the report commands are built
        // from.
        frame->TaskPane()->GetListedFaults(listed);
        return listed;
    }
};

TEST_F(ReportInProgram, BothCommandsWaitForATask)
{
    CModalDialogRecorder dialogs;
    for (int id : {ID_RIBBON_1_PRINT, ID_RIBBON_1_REPORT}) {
        ASSERT_NE(frame->Ribbon()->FindAction(id), nullptr) << id;
        EXPECT_FALSE(frame->Ribbon()->FindAction(id)->isEnabled()) << id;
        EXPECT_FALSE(frame->ExecuteCommand(id)) << id;
    }
    // A disabled command opens no options dialog at all.
    EXPECT_TRUE(dialogs.Dialogs().isEmpty()) << "no options dialog without a task";
    OpenTaskWithValidDefects(1);
    for (int id : {ID_RIBBON_1_PRINT, ID_RIBBON_1_REPORT})
        EXPECT_TRUE(frame->Ribbon()->FindAction(id)->isEnabled()) << id;
}

TEST_F(ReportInProgram, TheImageReportIsPreviewedPartByPartAndSavedAsPdf)
{
    OpenTaskWithValidDefects(4);
    const int listed = int(Listed().size());
    ASSERT_GE(listed, 4);
    // most is half the listed count rounded up, so the list always splits into exactly two
    // reports: 5 listed give 3 per report, as 3 and then 2.
    const int most = (listed + 1) / 2;   // two reports

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    CModalDialogRecorder dialogs;
    CCommonDialogRecorder files;
    files.QueuePath(pdf);
    dialogs.QueueAnswer(Options(QStringLiteral("张三"), QStringLiteral("李四"), QString::number(most)));
    // The first preview comes after the wait dialog has closed and before the second report
    // exists: picture 0 is written, picture `most`, the first of the second report, is not yet.
    dialogs.QueueAnswer([&](QDialog& preview) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&preview), nullptr);
        EXPECT_FALSE(WaitDialogShown()) << "step 100 closed it before the preview";
        EXPECT_TRUE(QFile::exists(Picture(dir.path(), 0)));
        EXPECT_FALSE(QFile::exists(Picture(dir.path(), most))) << "the second report is built after the first is closed";
        // Saving from the preview asks for a file through the common dialog, answered with pdf
        // above.
        QAction* save = SavePdfAction(preview);
        EXPECT_NE(save, nullptr) << "the preview offers saving as PDF";
        if (save)
            save->trigger();
        return int(QDialog::Rejected);
    });
    // The second preview, shown once the first is closed, has the last listed defect's picture.
    dialogs.QueueAnswer([&](QDialog&) {
        EXPECT_TRUE(QFile::exists(Picture(dir.path(), listed - 1)));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_PRINT));

    // Three dialogs in all, the options and the two previews, and one prompt announcing the two
    // reports.
    ASSERT_EQ(dialogs.Dialogs().size(), 3);
    EXPECT_EQ(dialogs.Dialogs()[0], "CDialog_TrackOption");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, "本次将总共生成2份报告");
    EXPECT_EQ(prompts.Prompts()[0].caption, "提示");
    // The options dialog's values are kept in the report settings.
    const CReportSettings& settings = frame->Reports().Settings();
    EXPECT_EQ(settings.MaxFaultsPerReport, most);
    EXPECT_EQ(settings.Inspector, "张三");
    EXPECT_EQ(settings.Reviewer, "李四");
    ASSERT_EQ(files.Requests().size(), 1);
    EXPECT_EQ(files.Requests()[0].kind, CommonDialogRequest::Kind::SaveFile);
    int pages = 0;
    const QString text = PdfText(pdf, &pages);
    EXPECT_GT(pages, 0);
    // The PDF written from the first preview carries the inspector's name.
    EXPECT_TRUE(text.contains(QStringLiteral("张三"))) << "the first report, saved from its preview";
}

TEST_F(ReportInProgram, TheReviewReportStopsOnCancelAndWithoutValidDefects)
{
    OpenTaskWithValidDefects(2);
    CModalDialogRecorder dialogs;
    // button2 cancels the options dialog, and the report stops there with no prompt.
    dialogs.QueueAnswer([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("button2")), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_REPORT));
    EXPECT_EQ(dialogs.Dialogs(), QStringList{"CDialog_TrackOption"}) << "cancel builds nothing";
    EXPECT_TRUE(prompts.Prompts().isEmpty());

    // Only invalid defects listed: none of them is reported.
    QComboBox* state = frame->TaskPane()->FaultTab()->FilterBar()->StateCombo();
    // Filtering by state data 0 leaves nothing listed, so after its options dialog the review
    // report prompts and shows no preview.
    state->setCurrentIndex(state->findData(0));
    Pump();
    ASSERT_TRUE(Listed().empty());
    dialogs.QueueAnswer(Options(QStringLiteral("张三"), QStringLiteral("李四")));
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_REPORT));
    // Dialogs so far: the cancelled options dialog and this one.
    EXPECT_EQ(dialogs.Dialogs().size(), 2) << "no preview";
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, "至少有一个有效缺陷才能生成复核报告,请重新设置过滤条件!");
    EXPECT_EQ(prompts.Prompts()[0].caption, "提示");
    EXPECT_FALSE(WaitDialogShown()) << "the abandoned report's wait dialog is gone";

    dialogs.QueueAnswer(Options(QStringLiteral("张三"), QStringLiteral("李四")));
    // The image report refuses the same empty list with its own message.
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_PRINT));
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].text, "至少有一个有效缺陷才能生成图文报告,请重新设置过滤条件!");

    // Filtering by state 1 lists the valid defects again; the review report then shows its options
    // dialog and a preview, dialogs 4 and 5, and adds no prompt.
    state->setCurrentIndex(state->findData(1));
    Pump();
    dialogs.QueueAnswer(Options(QStringLiteral("张三"), QStringLiteral("李四")));
    dialogs.QueueAnswer([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_REPORT));
    EXPECT_EQ(dialogs.Dialogs().size(), 5) << "the options dialog and the preview";
    EXPECT_FALSE(WaitDialogShown());
    EXPECT_EQ(prompts.Prompts().size(), 2);
}

// lumetra-admin report on a stored simulated task.
class ReportAdmin : public ReportInProgram
{
protected:
    // Runs lumetra-admin from the build's tool directory with "report" in front of the arguments;
    // the ToolRun carries status, out and err.
    static ToolRun Admin(const QStringList& arguments)
    {
        return RunToolProcess(QStringLiteral(LUMETRA_TOOL_DIR "/lumetra-admin"), QStringList{"report"} + arguments);
    }

    // The stored task with `valid` valid defects of its first channel added
    // to its defect file.
    int StoreTaskWithValidDefects(int valid)
    {
        dir.copyReportTemplates();
        const int taskId = StoreSimulatedTask(QStringLiteral("巡检二"), 2);
        Task task;
        EXPECT_EQ(Store().GetTask(taskId, task), 1);
        // A separate CFaultStore opens the task's defect file directly, as no task is open in the
        // program.
        CFaultStore faults;
        EXPECT_EQ(faults.OpenTaskFaultDB(task), 1);
        std::vector<_FAULT_> stored;
        EXPECT_EQ(faults.QueryFaults(-1, -1, -1, stored), 1);
        // Only the defects added here are valid.
        for (_FAULT_& fault : stored) {
            fault.FaultState = 0;
            EXPECT_EQ(faults.UpdateFaultRecord(fault), 1);
        }
        for (int i = 0; i < valid; ++i) {
            _FAULT_ fault{};
            fault.FaultChannelID = task.files[0].ChannelID;
            fault.FaultImage = 2 + i;
            fault.FaultKM = 77;
            // Added defect i is at K77 + (100 + i), so with three defects the third reads "K77 +
            // 102".
            fault.FaultM = 100 + i;
            fault.FaultCx = 30;
            fault.FaultCy = 20;
            fault.FaultState = 1;
            EXPECT_EQ(faults.AddFaultRecord(fault), 1);
        }
        // The mileage text the task's reports are expected to show.
        mileage = CReportFields::MileageText(task);
        return taskId;
    }

    QString mileage;
    QTemporaryDir out;
};

TEST_F(ReportAdmin, WritesTheReviewReportAsPdf)
{
    const int taskId = StoreTaskWithValidDefects(3);
    const QString pdf = out.filePath(QStringLiteral("review.pdf"));
    const ToolRun run = Admin({"--task", QString::number(taskId), "--kind", "review", "--inspector", "张三",
                               "--reviewer", "李四", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // On success the tool prints only the path written.
    EXPECT_EQ(run.lines(), QStringList{pdf});
    int pages = 0;
    const QString text = PdfText(pdf, &pages);
    EXPECT_GT(pages, 0);
    EXPECT_TRUE(text.contains(mileage)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("K77 + 102"))) << text.toStdString();
}

TEST_F(ReportAdmin, SplitsTheImageReportIntoNumberedFiles)
{
    const int taskId = StoreTaskWithValidDefects(3);
    const QString pdf = out.filePath(QStringLiteral("image.pdf"));
    // Three valid defects at most two per report give two files, named after --pdf with -1 and -2
    // before the extension; the name given is not itself written.
    const ToolRun run = Admin({"--task", QString::number(taskId), "--kind", "image", "--inspector", "张三",
                               "--reviewer", "李四", "--max", "2", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList written = {out.filePath("image-1.pdf"), out.filePath("image-2.pdf")};
    EXPECT_EQ(run.lines(), written);
    // The report count goes to stderr, leaving stdout for the paths.
    EXPECT_TRUE(run.err.contains(QStringLiteral("本次将总共生成2份报告")));
    EXPECT_FALSE(QFile::exists(pdf));
    int pages = 0;
    // The second file holds the third defect, K77 + 102, since the first holds two.
    EXPECT_TRUE(PdfText(written[1], &pages).contains(QStringLiteral("K77 + 102")));
    EXPECT_GT(pages, 0);
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("HTMLTemple"))).exists())
        << "the tool's pictures never replace those of a running program";
}

TEST_F(ReportAdmin, TakesThePdfNameAsItIsAndFailsCleanlyInAMissingFolder)
{
    const int taskId = StoreTaskWithValidDefects(3);
    const QStringList request = {"--task", QString::number(taskId), "--kind", "image", "--inspector", "张三",
                                 "--reviewer", "李四", "--max", "2", "--pdf"};

    // A path is never a format: "%1" and "%2" stay in the names written.
    const ToolRun run = Admin(request + QStringList{out.filePath(QStringLiteral("报表%2第%1.pdf"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The -1 and -2 go before ".pdf", after the literal "%2" and "%1".
    const QStringList written = {out.filePath(QStringLiteral("报表%2第%1-1.pdf")),
                                 out.filePath(QStringLiteral("报表%2第%1-2.pdf"))};
    EXPECT_EQ(run.lines(), written);
    for (const QString& path : written)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();

    const QString missing = out.filePath(QStringLiteral("没有的目录/报表.pdf"));
    // A folder that does not exist gives status 1, "cannot write" on stderr and nothing on stdout,
    // and leaves only the two files of the first request in out.
    const ToolRun refused = Admin(request + QStringList{missing});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("cannot write"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2)
        << "nothing left behind";
}

TEST_F(ReportAdmin, RefusesWhatItCannotReport)
{
    // No valid defects at all, so each report kind is refused.
    const int taskId = StoreTaskWithValidDefects(0);
    const QString pdf = out.filePath(QStringLiteral("none.pdf"));
    const QStringList names = {"--inspector", "张三", "--reviewer", "李四", "--pdf", pdf};
    struct Case
    {
        QStringList arguments;
        int status;
        QString message;
    };
    // Status 1 is for a request the tool accepts but cannot serve, no valid defects or the unknown
    // task 999; status 2 for bad arguments, an unknown kind, --max 0 or no --inspector.
    const Case cases[] = {
        {QStringList{"--task", QString::number(taskId), "--kind", "image"} + names, 1,
         QStringLiteral("至少有一个有效缺陷才能生成图文报告,请重新设置过滤条件!")},
        {QStringList{"--task", QString::number(taskId), "--kind", "review"} + names, 1,
         QStringLiteral("至少有一个有效缺陷才能生成复核报告,请重新设置过滤条件!")},
        {QStringList{"--task", "999", "--kind", "review"} + names, 1, QStringLiteral("no task 999")},
        {QStringList{"--task", QString::number(taskId), "--kind", "table"} + names, 2, QStringLiteral("--kind")},
        {QStringList{"--task", QString::number(taskId), "--kind", "image", "--max", "0"} + names, 2,
         QStringLiteral("--max")},
        {QStringList{"--task", QString::number(taskId), "--kind", "image"}, 2, QStringLiteral("--inspector")},
    };
    for (const Case& c : cases) {
        const ToolRun run = Admin(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // No case writes the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}
} // namespace
