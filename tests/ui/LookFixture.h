#pragma once
// Skin tests run in a program directory with the project's pictures and
// leave the process in the default look whatever they switch to.

#include "CLookManager.h"
#include "TempProgramDir.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

class LookFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_.copyResources();
        CLookManager::Instance().ApplyLook(VisualStyle::Blue);
    }
    void TearDown() override { CLookManager::Instance().ApplyLook(VisualStyle::Blue); }

    static QColor pixelOf(QWidget& widget, QPoint point)
    {
        return widget.grab().toImage().pixelColor(point);
    }

    TempProgramDir dir_;
};
