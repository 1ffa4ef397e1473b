#pragma once
// The simulator's tiny preset written into a temporary program directory with
// a base database: six channels of 12 frames of 256 x 200 and their defect
// file. LUMETRA_HOME points at the directory while the object lives, so
// suites share one through TinyRunTest, made and dropped with the suite.

#include "SimulatorOptionParser.h"
#include "TaskSimulator.h"
#include "TempProgramDir.h"

#include <QStringList>
#include <gtest/gtest.h>

class TinyRun
{
public:
    TinyRun()
    {
        program.createBaseDatabase();
        QString error;
        const QStringList arguments = {"--preset", "tiny", "--seed", "5", "--out", program.filePath("task")};
        if (SimulatorOptionParser::Parse(arguments, &options, &error) != SimulatorOptionParser::Result::Run) {
            ADD_FAILURE() << "simulator options: " << error.toStdString();
            return;
        }
        ready = TaskSimulator(options).run(&summary, &error);
        EXPECT_TRUE(ready) << error.toStdString();
    }

    QStringList dataPaths() const
    {
        QStringList paths;
        for (const ChannelPlan& channel : summary.channels)
            paths << channel.dataPath;
        return paths;
    }

    TempProgramDir program;
    SimulatorOptions options;
    SimulationSummary summary;
    bool ready = false;
};

class TinyRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { run = new TinyRun; }
    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }

    static inline TinyRun* run = nullptr;
};
