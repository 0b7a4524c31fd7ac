<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A made-up language for the tests alone: some texts, the rest missing. -->
<TS version="2.1" language="xx" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="101">
        <source>Directory:</source>
        <translation>Xirectory:</translation>
    </message>
    <message id="116">
        <source>Drive / Directory:</source>
        <translation>Xrive / Xirectory:</translation>
    </message>
    <message id="131">
        <source>Display current path </source>
        <translation>Xisplay current path </translation>
    </message>
</context>
</TS>
