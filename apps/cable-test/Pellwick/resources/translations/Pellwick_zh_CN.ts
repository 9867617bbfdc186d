<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LayoutElements::Analysis::DacSingleSideAnalysisOverview</name>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概括</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>图形模式</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>请选择一个按键以显示信息！</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>反射</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR校验</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>等待結果...</translation>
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
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概括</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>图形模式</translation>
    </message>
    <message>
        <source>Please select a button to display informations!</source>
        <translation>请选择一个按键以显示信息！</translation>
    </message>
    <message>
        <source>Pulses</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>Reflections</source>
        <translation>反射</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>TDR Calibrations</source>
        <translation>TDR校验</translation>
    </message>
    <message>
        <source>Vlf</source>
        <translation>超低频</translation>
    </message>
    <message>
        <source>Waiting for results ...</source>
        <translation>等待結果...</translation>
    </message>
    <message>
        <source>flat24IconStyle</source>
        <translation>flat24IconStyle</translation>
    </message>
</context>
</TS>
