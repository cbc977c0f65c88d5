#pragma once

#include "ChartModel.h"
#include "DateKit.h"
#include "TempWorkDir.h"

#include <memory>

// Two lines of 10 and 20 days without fraction points, whose points meet every 5 days, on a chart of 20
// pixels a day from 25 December 1999 for a person born on 1 January 2000.
inline std::unique_ptr<TChartModel> TwoLineChart(const TempWorkDir& dir)
{
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\nMashtab=20\n[Line_21]\nName=Десять\nPeriod=10\nVisible=1\nColor=255\nflDopLine_8=0\n"
        "flDopLine_16=0\nflDopLine_32=0\n[Line_22]\nName=Двадцать\nPeriod=20\nVisible=1\nColor=65280\n"
        "flDopLine_8=0\nflDopLine_16=0\nflDopLine_32=0\n");
    dir.WritePicture(QStringLiteral("default.bmp"));
    auto model = std::make_unique<TChartModel>(dir.Path());
    model->ReadScaleSettings();
    model->LoadLines();
    model->SetGeometry(ComputeGeometry(1000, 532, 30));
    TInitialData data;
    data.Title = QStringLiteral("Проба");
    data.Birth = Date(2000, 1, 1);
    data.Current = Date(1999, 12, 25);
    model->SetInitialData(data);
    return model;
}
