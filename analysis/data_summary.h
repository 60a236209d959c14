#pragma once

#include <QString>

#include <cstdint>

// The summary of one analysis data set, in the scaled units of that set (hundredths,
// thousandths or ten-thousandths of a second). The field order is the order the Averages view
// fills and lists them in.
struct Data_Summary
{
    std::int32_t Count = 0;
    // 64-bit: 32,767 results of 9.99 s at ten-thousandths already pass 2^31.
    std::int64_t Sum = 0;
    std::int32_t Lowest = 0;
    std::int32_t Highest = 0;
    std::int32_t Range = 0;
    double Mean = 0.0;
    double Median = 0.0;
    // "N/A", one whole number, or tied whole numbers joined by ", ".
    QString Mode;
    double Q1 = 0.0;
    double Q3 = 0.0;
    double IQR = 0.0;
    // 0 hundredths, 1 thousandths, 2 ten-thousandths.
    std::int16_t Accuracy_Index = 0;
    double Variance = 0.0;
    double SD = 0.0;
    double Lower_Outlier_Limit = 0.0;
    double Upper_Outlier_Limit = 0.0;
    double Spearman_rs = 0.0;
};
