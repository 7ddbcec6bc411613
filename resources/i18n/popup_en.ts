<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CompanionToken</name>
    <message>
        <source>请通过QuillMark启动本程序。</source>
        <translation>Please start this program from QuillMark.</translation>
    </message>
</context>
<context>
    <name>popup</name>
    <message>
        <source>QuillMark公告</source>
        <translation>QuillMark notice</translation>
    </message>
    <message>
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
</context>
</TS>
