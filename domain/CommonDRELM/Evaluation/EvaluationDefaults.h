/*
 * Holds the initial values as variants, so the C++ type of each literal becomes part of the
 * default: 720u is stored as unsigned int, 0.2 as double. The evaluator lists come first because
 * the tables copy them, and objects of one unit are initialised in the order of their definition.
 * PublishedEvaluationProperty later joins such a list to a single text. The reduced tables are
 * smaller sets of values, not changes applied to the full ones here.
 */
#pragma once

// The default settings of PD evaluation, DAC analysis and the phase-resolved pattern: constant
// tables of configuration keys and their initial values. Each unit that includes this header
// holds its own copy.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace CommonDRELM::Evaluation {

// The processors that the evaluation tables switch on.
const QStringList cChannelEvaluators{QStringLiteral("displayed_period"),
                                     QStringLiteral("frequency"), QStringLiteral("qiec"),
                                     QStringLiteral("pattern"), QStringLiteral("qmax")};
// Leaves out displayed_period, pattern and qmax. It must stay above
// cChannelEvaluationReducedDefaults, which copies it while being initialised.
const QStringList cReducedChannelEvaluators{QStringLiteral("frequency"), QStringLiteral("qiec")};
// Published as "voltage;voltage_scope". RefreshProcessorMap compares the split parts exactly, so
// case and spaces count, and an identifier must not contain the separator.
const QStringList cDeviceEvaluators{QStringLiteral("voltage"), QStringLiteral("voltage_scope")};
// Without voltage_scope in the list, RefreshProcessorMap drops the processor of that name if the
// map holds one.
const QStringList cReducedDeviceEvaluators{QStringLiteral("voltage")};

// Number types differ on purpose of use: the bucket count 25 and the offset -1 are int, while the
// factor 0.0 is double. Changing a literal from 0.0 to 0 would change the stored type as well.
const QHash<QString, QVariant> cDacAnalysisDefaults{
    {QStringLiteral("current_analysis_display"), QStringLiteral("overview")},
    {QStringLiteral("cable_core_name"), QString()},
    {QStringLiteral("selected_dac_shot_uuid"), QString()},
    {QStringLiteral("selected_tdr_calibration_uuid"), QString()},
    {QStringLiteral("energy_criterion_search_time"), 2.5},
    {QStringLiteral("energy_criterion_search_ratio"), 0.4},
    {QStringLiteral("damping_curve_alpha_upper"), 0.8},
    {QStringLiteral("damping_curve_alpha_lower"), 1.2},
    {QStringLiteral("current_analysis_reflection_distance_tolerance"), 0.1},
    {QStringLiteral("current_analysis_reflection_distance_fine_tolerance"), 0.025},
    {QStringLiteral("use_relative_cable_position_calculation"), true},
    {QStringLiteral("reflection_histogram_buckets"), 25},
    {QStringLiteral("upsampling_offset"), -1},
    {QStringLiteral("upsampling_factor"), 0.0}};

// The phase-resolved pattern; "pattern_publish_time" in seconds.
const QHash<QString, QVariant> cPatternDefaults{
    {QStringLiteral("bipolar"), true},
    {QStringLiteral("pattern_scale_y"), 100.0},
    {QStringLiteral("pattern_scale_x"), 360.0},
    {QStringLiteral("pattern_axis_scaling_y"), QStringLiteral("linear")},
    {QStringLiteral("pattern_publish_time"), 0.2},
    {QStringLiteral("pattern_dimension_x"), 720u},
    {QStringLiteral("pattern_dimension_y"), 720u},
    {QStringLiteral("background_color"), QVariant::fromValue(Qt::white)}};

// Channel evaluation properties; time constants in seconds, intervals in milliseconds.
const QHash<QString, QVariant> cChannelEvaluationDefaults{
    {QStringLiteral("qiec_tau1"), 0.44},
    {QStringLiteral("qiec_tau2"), 0.5},
    {QStringLiteral("bipolar"), false},
    {QStringLiteral("pattern_scale_y"), 100.0},
    {QStringLiteral("pattern_scale_x"), 360.0},
    {QStringLiteral("pattern_axis_scaling_y"), QStringLiteral("linear")},
    {QStringLiteral("pattern_publish_time"), 0.2},
    {QStringLiteral("pattern_dimension_x"), 720u},
    {QStringLiteral("pattern_dimension_y"), 720u},
    {QStringLiteral("period_display_interval"), 150u},
    {QStringLiteral("qtut_update_rate"), 200u},
    {QStringLiteral("used_evaluators"), cChannelEvaluators},
    {QStringLiteral("gating_status"), QStringLiteral("unknown")}};

// Channel evaluation properties with fewer processors and slower updates.
const QHash<QString, QVariant> cChannelEvaluationReducedDefaults{
    {QStringLiteral("pattern_publish_time"), 5.0},
    {QStringLiteral("pattern_dimension_x"), 360u},
    {QStringLiteral("pattern_dimension_y"), 180u},
    {QStringLiteral("period_display_interval"), 500u},
    {QStringLiteral("qtut_update_rate"), 500u},
    {QStringLiteral("used_evaluators"), cReducedChannelEvaluators},
    {QStringLiteral("gating_status"), QStringLiteral("unknown")}};

// Device evaluation properties; the publishing time in milliseconds.
const QHash<QString, QVariant> cDeviceEvaluationDefaults{
    {QStringLiteral("used_evaluators"), cDeviceEvaluators},
    {QStringLiteral("voltage_scope_publishing_time"), qint64(1500)}};

// Has the same two keys as the full device table, so either can be handed to PdDeviceEvaluator
// without leaving a property out. The qint64 cast keeps the variant type equal to that of the full
// table; a bare 5000 would be stored as int.
const QHash<QString, QVariant> cDeviceEvaluationReducedDefaults{
    {QStringLiteral("used_evaluators"), cReducedDeviceEvaluators},
    {QStringLiteral("voltage_scope_publishing_time"), qint64(5000)}};

} // namespace CommonDRELM::Evaluation
