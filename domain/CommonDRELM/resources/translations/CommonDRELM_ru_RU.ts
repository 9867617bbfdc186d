<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommonDRELM::Connections::SSHConnection</name>
    <message>
        <source>its output exceeds %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its output could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not connected to the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no channel could be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not open a channel: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device refused the command: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit status %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
