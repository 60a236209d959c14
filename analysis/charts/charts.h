#pragma once

// Every chart and table of the analysis views. Each routine opens its drawing on the canvas it
// is given (clears it, measures it, draws in pixels) and closes it (scale back to twips, a
// refresh where the chart asks for one). Charts read no widget: core/ hands them the captions,
// check values and list texts in ChartInputs, the data sets and the summaries. Data sets are
// 32-bit integers; where a routine takes a writable span it sorts the set in place and the
// caller sees it sorted afterwards.

#include "analysis/chart_inputs.h"
#include "analysis/charts/grouped_classes.h"
#include "analysis/data_summary.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class ChartCanvas;

// The box plot of the Averages view (box pBox). `data` is the set that produced `summary`,
// sorted ascending, in the units of `inputs.accuracyIndex` (the summary's own accuracy when no
// index is chosen); the axis is always in hundredths. Gate: inputs.boxPlotCaption is
// "Hide Box Plot".
void Draw_BoxPlot(ChartCanvas &canvas, const ChartInputs &inputs,
                  std::span<const std::int32_t> data, const Data_Summary &summary);

// Where one of the compare view's buttons goes: top-left in the chart box's pixels.
struct ButtonPlace
{
    bool visible = false;
    QPoint topLeft;
    QString caption;

    bool operator==(const ButtonPlace &) const = default;
};

// The compare view's two buttons: cmdarr(0) "Visual" and cmdarr(1) "Audio".
struct CompareButtons
{
    ButtonPlace visual;
    ButtonPlace audio;
};

// The compare box plots (box pFR(2)): visual below, audio above, on one axis in hundredths.
// Both sets are sorted in place. Count, Lowest, Highest, Median, Q1 and Q3 of each summary are
// written whatever the gate says; an empty set leaves its summary untouched and hides its
// button. Gate: inputs.compareBoxPlotCaption is "Hide Boxplots". Returns where core/ puts the
// two buttons (both hidden while the gate is closed).
CompareButtons Draw_Compare_BoxPlots(ChartCanvas &canvas, const ChartInputs &inputs,
                                     std::span<std::int32_t> visual, std::span<std::int32_t> audio,
                                     Data_Summary &visualSummary, Data_Summary &audioSummary);

// The Groups view's four charts, each on the grouped set in hundredths, sorted in place. An
// empty set (or one with no value in 10..999) draws the frame, header and axes only.

// Tally and frequency table (box ptally). Gate: inputs.tallyCaption is "Hide Tally/Frequency".
void Draw_Tally_Chart(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data);

// Estimated mean table (box pEmean). Gate: inputs.estimatedMeanCaption is anything but
// "Show Results".
void Draw_Estimated_Mean(ChartCanvas &canvas, const ChartInputs &inputs,
                         std::span<std::int32_t> data);

// Cumulative frequency table beside a faded frequency table (box pCF). Gate:
// inputs.cfTableCaption is "Hide CF".
void Draw_CF_Table(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data);

// Cumulative frequency curve (box ppCF). Gate: inputs.cfCurveCaption is "Hide Plot"; the
// read-offs of the median and quartiles also need inputs.showQuartiles == 1. The read-off
// reads the canvas's own pixels, so the canvas must be backed by an image.
void Draw_CF_Curve(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data);

// Stem-and-leaf diagram (box PicSL) of inputs.visualResults (inputs.visualData == 1) or
// inputs.audioResults, always in hundredths. Nothing but the clearing while the visual list is
// empty. Gate: inputs.stemLeafCaption is "Hide Leaves".
void Draw_Stem_Leaf(ChartCanvas &canvas, const ChartInputs &inputs);

// Scatter graph of visual (across) against audio (up), pair i being visual[i] with audio[i]
// (box pFR(0)). Pairs are counted up to the shorter set; both sets are sorted in place. While
// the gate is open (inputs.scatterCaption is "Hide Coordinates") and there are pairs, Count,
// Lowest, Highest and Mean of each summary are written and the red mean point is drawn.
void Draw_Scatter_Graph(ChartCanvas &canvas, const ChartInputs &inputs,
                        std::span<std::int32_t> visual, std::span<std::int32_t> audio,
                        Data_Summary &visualSummary, Data_Summary &audioSummary);

// Rank-correlation scale from -1 to +1 (box pFR(1)) with a red arrow at `rs`; no arrow while no
// coefficient has been computed (std::nullopt: no rank table yet, or fewer than 2 pairs). A
// computed 0 is drawn at 0.
void Draw_Correlation_Scale(ChartCanvas &canvas, std::optional<double> rs);
