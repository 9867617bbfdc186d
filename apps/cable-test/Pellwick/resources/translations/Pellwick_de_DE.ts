<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>Bitte eine Auswahl treffen!</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>Reflektionen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR Kalibrationen</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>Auf Ergebnisse warten ...</translation>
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
        <translation>Fallende Flanke</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>Bitte eine Auswahl treffen!</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>Reflektionen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>Steigende Flanke</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR Kalibrationen</translation>
    </message>
    <message>
        <source>Vlf</source>
        <translation>Vlf</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>Auf Ergebnisse warten ...</translation>
    </message>
    <message>
        <source>flat24IconStyle</source>
        <translation>flat24IconStyle</translation>
    </message>
</context>
</TS>
