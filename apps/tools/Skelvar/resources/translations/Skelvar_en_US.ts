<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SkelvarSession</name>
    <message>
        <source>The SSH key pair in %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Host result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected to a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not answer within %1 s. Press Connect to log in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session to the device has ended. Press Connect to log in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Command result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Command failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Command failed: %1; output: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send file result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get file result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run command %1 with result: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send file %1 with result: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkelvarMain</name>
    <message>
        <source>Cmd=%1 Result=%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
