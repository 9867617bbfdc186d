<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrameworkGuiLauncher</name>
    <message>
        <source>Launching application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading layout plugin %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for stalled temporary files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrameworkGuiSettingsLoader</name>
    <message>
        <source>Loading settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loading plugins from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare user interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application shutting down %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
