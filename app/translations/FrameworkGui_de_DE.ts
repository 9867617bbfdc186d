<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrameworkGuiLauncher</name>
    <message>
        <source>Launching application</source>
        <translation>Anwendung wird gestartet</translation>
    </message>
    <message>
        <source>Loading layout plugin %1</source>
        <translation>Layout-Plugin %1 wird geladen</translation>
    </message>
    <message>
        <source>Checking for stalled temporary files</source>
        <translation>Veraltete temporäre Dateien werden gesucht</translation>
    </message>
</context>
<context>
    <name>FrameworkGuiSettingsLoader</name>
    <message>
        <source>Loading settings</source>
        <translation>Einstellungen werden geladen</translation>
    </message>
    <message>
        <source>Apply settings</source>
        <translation>Einstellungen werden angewendet</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loading plugins from %1</source>
        <translation>Plugins aus %1 werden geladen</translation>
    </message>
    <message>
        <source>Prepare user interface</source>
        <translation>Benutzeroberfläche wird vorbereitet</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Application shutting down %1</source>
        <translation>Anwendung wird beendet %1</translation>
    </message>
</context>
</TS>
