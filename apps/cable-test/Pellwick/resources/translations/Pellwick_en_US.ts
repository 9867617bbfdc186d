<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LayoutElements::Analysis::DacSingleSideAnalysisOverview</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>Please select a button!</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>Reflections</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR Calibrations</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>Waiting for results ...</translation>
    </message>
    <message>
        <source>flat24IconStyle</source>
        <translation>flat24IconStyle</translation>
    </message>
</context>
<context>
    <name>LayoutElements::Analysis::DacVlfAnalysisOverview</name>
    <message>
        <source>Falling Edge</source>
        <translation>Falling Edge</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>Please select a button!</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>Reflections</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Rising Edge</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR Calibrations</translation>
    </message>
    <message>
        <source>Vlf</source>
        <translation>Vlf</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>Waiting for results ...</translation>
    </message>
    <message>
        <source>flat24IconStyle</source>
        <translation>flat24IconStyle</translation>
    </message>
</context>
</TS>
